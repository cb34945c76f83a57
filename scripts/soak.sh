#!/usr/bin/env bash
# The monkey soak under AddressSanitizer and UndefinedBehaviorSanitizer with
# leak checking: a million frames of seeded random play by default.
#   bash scripts/soak.sh [FRAMES] [SEED]
# Builds its own folder build/soak-asan; prints the soak's report and exits
# with its status (0 passed, 1 a check failed, other: a sanitizer stopped it).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
frames="${1:-1000000}"
seed="${2:-1}"
build="$root/build/soak-asan"
sanitize="-fsanitize=address,undefined"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANTA_BENCH=OFF \
  -DCMAKE_CXX_FLAGS="$sanitize -fno-sanitize-recover=undefined -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_EXE_LINKER_FLAGS="$sanitize" >/dev/null
ninja -C "$build" soak

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:halt_on_error=1:quarantine_size_mb=32"
export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# ASan keeps freed memory in a quarantine; with 32 MiB it is full well within
# the warm-up, so the resident memory after it is flat unless something leaks.
warmup=$((frames / 10))
exec "$build/tools/soak/soak" --frames "$frames" --seed "$seed" --warmup "$warmup" \
  --memory-margin-mb 64
