#!/usr/bin/env bash
# Sets up a fresh machine, builds, and runs every test: the unit and screenshot
# tests, the asset and level checks, and the end-to-end runs of the real binary.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh default
ctest --preset default
[ "${MORVANTA_SKIP_PACKAGE:-0}" = 1 ] || bash scripts/test-package.sh
bash scripts/test-android-library.sh
if [ "${MORVANTA_SKIP_ASAN:-0}" != 1 ]; then
  bash scripts/build.sh asan
  ctest --preset asan
fi
[ "${MORVANTA_SKIP_ARM:-0}" = 1 ] || bash scripts/test-arm.sh  # arm64 and armv7 under qemu
# A short run of every fuzz target (a minute at most each); crashes fail the run.
if [ "${MORVANTA_SKIP_FUZZ:-0}" != 1 ]; then
  bash scripts/fuzz.sh "${MORVANTA_FUZZ_SMOKE_SECONDS:-20}"
fi
