#!/usr/bin/env bash
# Builds the libFuzzer targets (the "fuzz" preset) and runs every one of them at
# the same time, each single-threaded, for SECONDS_PER_TARGET (default 600) over
# a fresh copy of its corpus in build/fuzz/corpus-<name>. Prints per target the
# executions, exec/s, corpus size and crashes; a crash, leak, timeout or
# out-of-memory input is kept under fuzz/<name>/crashes/ and the script exits 1.
# Usage: bash scripts/fuzz.sh [SECONDS_PER_TARGET]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
build=build/fuzz

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"

mapfile -t targets < <(for d in fuzz/*/; do
  n=$(basename "$d")
  [ -x "$build/fuzz/$n/fuzz_$n" ] && echo "$n"
done)
if [ ${#targets[@]} -eq 0 ]; then
  echo "fuzz: no fuzz targets were built" >&2
  exit 1
fi

# Saves the crashes of one target under fuzz/<name>/crashes/ and counts them.
run_target() {
  local name=$1 corpus="$build/corpus-$1" log="$build/fuzz-$1.log"
  local artifacts="$build/artifacts-$1"
  rm -rf "$corpus" "$artifacts"
  mkdir -p "$corpus" "$artifacts"
  cp fuzz/"$name"/corpus/* "$corpus"/
  [ -d fuzz/"$name"/regressions ] && find fuzz/"$name"/regressions -type f ! -name '.*' \
    -exec cp {} "$corpus"/ \;
  local dict=()
  for f in fuzz/"$name"/*.dict; do [ -e "$f" ] && dict=("-dict=$f"); done
  "$build/fuzz/$name/fuzz_$name" "${dict[@]}" -max_total_time="$seconds" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/" \
    "$corpus" >"$log" 2>&1 || true
}

echo "fuzz: running ${targets[*]} for ${seconds}s each, in parallel"
pids=()
for name in "${targets[@]}"; do
  ASAN_OPTIONS=detect_leaks=1 run_target "$name" &
  pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

status=0
passed=0
failed=0
printf '%-10s %14s %10s %12s %8s\n' target executions exec/s corpus crashes
for name in "${targets[@]}"; do
  log="$build/fuzz-$name.log"
  execs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
  rate=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$log" | grep -oE '[0-9]+$' || echo '?')
  size=$(find "$build/corpus-$name" -type f | wc -l)
  crashes=$(find "$build/artifacts-$name" -type f | wc -l)
  before=$status
  if ! grep -q '^Done [0-9]* runs' "$log" && [ "$crashes" -eq 0 ]; then
    echo "fuzz: $name stopped without finishing or crashing; see $log" >&2
    status=1
  fi
  if [ "$crashes" -gt 0 ]; then
    mkdir -p fuzz/"$name"/crashes
    cp "$build/artifacts-$name"/* fuzz/"$name"/crashes/
    status=1
  fi
  printf '%-10s %14s %10s %12s %8s\n' "$name" "$execs" "$rate" "$size" "$crashes"
  if [ "$status" -eq "$before" ]; then passed=$((passed + 1)); else failed=$((failed + 1)); fi
done
if [ "$status" -ne 0 ]; then
  echo "fuzz: crashes saved under fuzz/<name>/crashes/; logs in $build/fuzz-<name>.log" >&2
fi
echo "fuzz: $passed passed, $failed failed"
exit "$status"
