#!/usr/bin/env bash
# Builds the default preset and runs every benchmark: frame update, drawing
# (engine vs bare SDL vs SFML, software and OpenGL), level load, start-up,
# memory and zombie scaling. Prints the table and writes bench/results/latest.md.
# Not part of the test command. BENCH_BUILD_DIR picks another, already
# configured build folder (default: the preset's build/default).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
results="$root/bench/results"
raw="$results/raw"

run_x_part() {
    # Runs inside one Xvfb server: OpenGL drawing and the windowed start-up.
    local bin="$1" build="$2"
    for i in 1 2 3; do
        SDL_AUDIODRIVER=dummy "$bin/bench_draw" opengl 9 > "$raw/draw_opengl_$i.md"
        SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$bin/bench_draw" software 9 > "$raw/draw_software_$i.md"
    done
    if command -v hyperfine > /dev/null; then
        hyperfine --warmup 3 --runs 30 --export-json "$raw/startup_xvfb.json" \
            "$build/desktop/morvanta --mute --replay $raw/quit.replay --data-dir $raw/data-x" > /dev/null
    fi
}

if [[ "${1:-}" == "--x-part" ]]; then
    run_x_part "$2" "$3"
    exit 0
fi

build="${BENCH_BUILD_DIR:-$root/build/default}"
cd "$root"
if [[ -z "${BENCH_BUILD_DIR:-}" ]]; then
    cmake --preset default > /dev/null
    cmake --build --preset default --target bench_update bench_load bench_draw bench_memory morvanta
else
    cmake --build "$build" --target bench_update bench_load bench_draw bench_memory morvanta
fi
bin="$build/bench"
mkdir -p "$raw"
rm -rf "$raw/data" "$raw/data-x"
printf '1 quit\n' > "$raw/quit.replay"
export SDL_AUDIODRIVER=dummy

echo "== frame update, probes, camera, scaling"
SDL_VIDEODRIVER=dummy "$bin/bench_update" --benchmark_repetitions=3 \
    --benchmark_out="$raw/update.json" --benchmark_out_format=json > /dev/null
echo "== level load"
SDL_VIDEODRIVER=dummy "$bin/bench_load" --benchmark_repetitions=3 \
    --benchmark_out="$raw/load.json" --benchmark_out_format=json > /dev/null
echo "== memory (about two minutes)"
SDL_VIDEODRIVER=dummy "$bin/bench_memory" 60 > "$raw/memory.md"
echo "== start-up, headless"
if command -v hyperfine > /dev/null; then
    hyperfine --warmup 3 --runs 30 --export-json "$raw/startup_headless.json" \
        "$build/desktop/morvanta --headless --mute --replay $raw/quit.replay --data-dir $raw/data" > /dev/null
else
    python3 "$root/bench/report.py" --time-startup "$raw/startup_headless.json" \
        "$build/desktop/morvanta" --headless --mute --replay "$raw/quit.replay" --data-dir "$raw/data"
fi
echo "== drawing and windowed start-up under Xvfb"
xvfb-run -a -s "-screen 0 1920x1080x24" bash "$0" --x-part "$bin" "$build"

python3 "$root/bench/report.py" "$raw" > "$results/latest.md"
cat "$results/latest.md"
