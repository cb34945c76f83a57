#!/usr/bin/env bash
# Builds the default preset and runs every benchmark: frame update and whole
# tick with zombie scaling, drawing (engine vs bare SDL vs SFML on each SDL
# renderer, on all cores and pinned to two), level load, start-up, and memory
# headless and in a real window. Prints the table and writes
# bench/results/latest.md. Not part of the test command.
#
# BENCH_BUILD_DIR picks another, already configured build folder (default: the
# preset's build/default). BENCH_SMALL_CPUS names the two cores of the small
# machine rows (default 0,1); the X servers of those rows are pinned there too.
# BENCH_REPEATS (default 4): that many more runs of each figure with a target
# after the main run, to say how often each verdict held.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
results="$root/bench/results"
raw="$results/raw"
small="${BENCH_SMALL_CPUS:-0,1}"
draw_rounds=6
draw_processes=2
# How many more runs of each verdict's figure tell how often it holds.
repeats="${BENCH_REPEATS:-4}"
servers=()

# start_display CPUS: starts an Xvfb of 1920 x 1080 on a free display (pinned
# to CPUS unless empty) and sets `display`; the server names its display on
# -displayfd once it takes clients.
start_display() {
    local cpus="$1" fifo pin=()
    fifo="$(mktemp -u)"
    mkfifo "$fifo"
    [[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
    "${pin[@]}" Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -noreset 3>"$fifo" \
        </dev/null >/dev/null 2>&1 &
    servers+=($!)
    local number=""
    read -r number <"$fifo" || true
    rm -f "$fifo"
    if [[ -z "$number" ]]; then
        echo "bench.sh: Xvfb did not start" >&2
        exit 1
    fi
    display=":$number"
}

stop_displays() {
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    servers=()
}
trap stop_displays EXIT

# draw_runs LABEL CPUS: every drawing way, each side on its own display.
draw_runs() {
    local label="$1" cpus="$2" pin=() sdl_display sfml_display
    [[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
    for renderer in auto software opengl; do
        for i in $(seq "$draw_processes"); do
            start_display "$cpus"
            sdl_display="$display"
            start_display "$cpus"
            sfml_display="$display"
            local sdl_out="$raw/draw_${label}_${renderer}_sdl_$i"
            DISPLAY="$sdl_display" "${pin[@]}" "$bin/bench_draw" "$renderer" "$draw_rounds" sdl \
                >"$sdl_out.md" 2>"$sdl_out.log"
            # SFML filters like the renderer the SDL side drew with (for
            # `auto`, the one the game picked: its probe is in the .log).
            local filtering="$renderer"
            if [[ "$renderer" == auto ]]; then
                filtering="$(sed -n 's/^RESULT .* renderer=\([a-z0-9]*\).*/\1/p' "$sdl_out.md")"
            fi
            DISPLAY="$sfml_display" "${pin[@]}" "$bin/bench_draw" "${filtering:-opengl}" \
                "$draw_rounds" sfml >"$raw/draw_${label}_${renderer}_sfml_$i.md" 2>/dev/null
            stop_displays
        done
    done
}

# time_startup NAME COMMAND...: 30 runs of the command, with hyperfine when it
# is installed (scripts/packages.txt lists it), else a plain timing loop.
time_startup() {
    local name="$1"
    shift
    if command -v hyperfine >/dev/null; then
        hyperfine --warmup 3 --runs 30 --export-json "$raw/$name.json" "$*" >/dev/null
    else
        echo "   (hyperfine missing: timed by bench/report.py instead)"
        python3 "$root/bench/report.py" --time-startup "$raw/$name.json" "$@"
    fi
}

build="${BENCH_BUILD_DIR:-$root/build/default}"
cd "$root"
targets=(bench_update bench_load bench_draw bench_memory bench_stress_draw bench_gl_calls morvanta)
if [[ -z "${BENCH_BUILD_DIR:-}" ]]; then
    cmake --preset default >/dev/null
    cmake --build --preset default --target "${targets[@]}"
else
    cmake --build "$build" --target "${targets[@]}"
fi
bin="$build/bench"
mkdir -p "$raw"
rm -rf "$raw"/*.md "$raw"/*.log "$raw"/*.json "$raw/data" "$raw/data-x" "$raw/conditions.txt"
printf '1 quit\n' >"$raw/quit.replay"
printf '600 quit\n' >"$raw/idle.replay"
export SDL_AUDIODRIVER=dummy
{
    echo "start $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)"
    echo "cpus $(nproc), small rows pinned to $small"
} >"$raw/conditions.txt"

echo "== frame update, whole tick, probes, camera, scaling"
SDL_VIDEODRIVER=dummy "$bin/bench_update" --benchmark_repetitions=3 \
    --benchmark_out="$raw/update.json" --benchmark_out_format=json >/dev/null
echo "== level load"
SDL_VIDEODRIVER=dummy "$bin/bench_load" --benchmark_repetitions=3 \
    --benchmark_out="$raw/load.json" --benchmark_out_format=json >/dev/null
echo "== memory, headless (about two minutes)"
SDL_VIDEODRIVER=dummy "$bin/bench_memory" 60 >"$raw/memory.md"
echo "== memory, in a window"
for renderer in software opengl auto; do
    start_display ""
    DISPLAY="$display" "$bin/bench_memory" 10 "$renderer" 6000 >"$raw/memory_window_$renderer.md"
    stop_displays
done
# The game's own pick on the small machine: the benchmark and its X server on 2 cores.
start_display "$small"
DISPLAY="$display" taskset -c "$small" "$bin/bench_memory" 10 auto 6000 \
    >"$raw/memory_window_auto_small.md"
stop_displays
echo "== start-up"
time_startup startup_headless "$build/desktop/morvanta" --headless --mute --replay \
    "$raw/quit.replay" --data-dir "$raw/data"
start_display ""
DISPLAY="$display" time_startup startup_window "$build/desktop/morvanta" --mute --replay \
    "$raw/quit.replay" --data-dir "$raw/data-x"
echo "== the main menu left alone for 10 s, in a window"
for run in idle_menu:idle idle_quit:quit; do
    DISPLAY="$display" python3 "$root/bench/report.py" --cpu-time "$raw/${run%%:*}.json" \
        "$build/desktop/morvanta" --mute --window 1920x1080 --replay "$raw/${run##*:}.replay" \
        --data-dir "$raw/data-x"
done
stop_displays
echo "== drawing, all cores"
draw_runs all ""
echo "== drawing, two cores ($small)"
draw_runs small "$small"
echo "== GL calls per frame on SDL's GL renderers, all cores"
start_display ""
for renderer in opengl opengles2; do
    DISPLAY="$display" "$bin/bench_gl_calls" "$renderer" 30 >"$raw/gl_calls_$renderer.md" \
        2>"$raw/gl_calls_$renderer.log" || true
done
stop_displays
echo "== the stress map in a window: 32 and 2048 zombies, the game's pick, 2 cores ($small)"
# Spread over the map (many come into view), then starting out of view.
for start in spread away; do
    name="stress_draw_"
    [[ "$start" == away ]] && name="stress_draw_away_"
    for zombies in 32 2048; do
        start_display "$small"
        DISPLAY="$display" taskset -c "$small" "$bin/bench_stress_draw" auto "$zombies" 600 \
            "$start" >"$raw/$name$zombies.md" 2>"$raw/$name$zombies.log" || true
        stop_displays
    done
done
echo "== how often each verdict holds: $repeats more runs of each verdict's figure"
for run in $(seq "$repeats"); do
    for label in small all; do
        cpus="$small"
        [[ "$label" == all ]] && cpus=""
        pin=()
        [[ -n "$cpus" ]] && pin=(taskset -c "$cpus")
        start_display "$cpus"
        DISPLAY="$display" "${pin[@]}" "$bin/bench_draw" auto 4 sdl \
            >"$raw/repeat_draw_${label}_$run.md" 2>/dev/null || true
        DISPLAY="$display" "${pin[@]}" "$bin/bench_memory" 10 auto 6000 \
            >"$raw/repeat_memory_${label}_$run.md" 2>/dev/null || true
        stop_displays
    done
    for start in spread away; do
        name="repeat_stress_"
        [[ "$start" == away ]] && name="repeat_stress_away_"
        for zombies in 32 2048; do
            start_display "$small"
            DISPLAY="$display" taskset -c "$small" "$bin/bench_stress_draw" auto "$zombies" \
                600 "$start" >"$raw/$name${zombies}_$run.md" 2>/dev/null || true
            stop_displays
        done
    done
    start_display ""
    DISPLAY="$display" python3 "$root/bench/report.py" --time-startup \
        "$raw/repeat_startup_$run.json" "$build/desktop/morvanta" --mute --replay \
        "$raw/quit.replay" --data-dir "$raw/data-x"
    DISPLAY="$display" python3 "$root/bench/report.py" --cpu-time "$raw/repeat_idle_$run.json" \
        "$build/desktop/morvanta" --mute --window 1920x1080 --replay "$raw/idle.replay" \
        --data-dir "$raw/data-x"
    stop_displays
done
echo "end $(date -u '+%Y-%m-%d %H:%M UTC'), load average $(cut -d' ' -f1-3 /proc/loadavg)" \
    >>"$raw/conditions.txt"

python3 "$root/bench/report.py" "$raw" >"$results/latest.md"
cat "$results/latest.md"
