# Helpers shared by the end-to-end replays; sourced by each script after it
# has set `morvanta`, `pngcheck`, `work` and `mode` (headless or xvfb).

python=${PYTHON3:-python3}

# Starts a fresh work folder.
fresh_work() {
    rm -rf "$work" && mkdir -p "$work" || exit 1
}

# Fails when a window is wanted and xvfb-run is missing: a window test is
# never skipped for want of a display.
need_display() {
    if [ "$mode" = xvfb ] && ! command -v xvfb-run >/dev/null 2>&1; then
        echo "FAIL: xvfb-run is not installed (package xvfb)" >&2
        exit 1
    fi
}

# The renderer of window runs that name none: the automatic choice may time
# both renderers at start, and a test's pictures must not hang on how busy the
# machine is. SDL's software renderer is what that choice takes on llvmpipe.
window_renderer=software

# run_in_window WIDTHxHEIGHT MORVANTA ARGS...: runs the program in a window on a
# fresh Xvfb of that screen size (on `window_renderer` unless ARGS name one);
# returns its exit code. A run whose window did not open (server not
# started, or the game fell back to off-screen drawing) is tried once more,
# then fails: it would test no window at all.
run_in_window() {
    window_screen=$1
    shift
    case " $* " in
        *" --renderer "*) ;;
        *) set -- "$@" --renderer "$window_renderer" ;;
    esac
    for attempt in 1 2; do
        env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 ${window_screen}x24" "$@" 2>"$work/window.log"
        window_code=$?
        cat "$work/window.log" >&2
        if ! grep -q "rendering off-screen instead\|Xvfb failed to start" "$work/window.log"; then
            return $window_code
        fi
        echo "no window opened (attempt $attempt)" >&2
    done
    echo "FAIL: no window could be opened under Xvfb" >&2
    return 1
}

# run_game SIZE SCRIPT DATA_DIR [more options]: runs the replay, headless or
# in a window under Xvfb, with sound off and seed 1; returns the exit code.
run_game() {
    size=$1 script=$2 data=$3
    shift 3
    set -- --mute --seed 1 --window "$size" --data-dir "$data" --replay "$script" \
        --activity-log "$work/activity.log" "$@"
    if [ "$mode" = xvfb ]; then
        run_in_window "$size" "$morvanta" "$@"
    else
        "$morvanta" --headless "$@"
    fi
}

# run_ok SIZE SCRIPT DATA_DIR [more options]: run_game that must exit with 0.
run_ok() {
    run_game "$@"
    code=$?
    if [ "$code" -ne 0 ]; then
        echo "FAIL: morvanta exited with $code" >&2
        exit 1
    fi
}

# shot_is WHAT FILE.png WIDTH HEIGHT PROBE...: the screenshot shows WHAT.
shot_is() {
    what=$1
    shift
    if ! "$pngcheck" "$@" >"$work/png.txt" 2>&1; then
        cat "$work/png.txt" >&2
        echo "FAIL: $1 does not show $what" >&2
        exit 1
    fi
    echo "ok: $1 shows $what"
}

# write_settings FILE KEY=JSON...: a settings.json with just these keys.
write_settings() {
    "$python" - "$@" <<'PY' || exit 1
import json, sys
values = {k: json.loads(v) for k, v in (a.split("=", 1) for a in sys.argv[2:])}
with open(sys.argv[1], "w") as f:
    json.dump(values, f, indent=4)
PY
}

# settings_are FILE KEY=JSON...: each key in the stored settings holds that value.
settings_are() {
    settings=$1
    "$python" - "$@" <<'PY' || exit 1
import json, sys
with open(sys.argv[1]) as f:
    stored = json.load(f)
bad = []
for key, text in (a.split("=", 1) for a in sys.argv[2:]):
    if stored.get(key) != json.loads(text):
        bad.append("%s is %r, expected %s" % (key, stored.get(key), text))
for line in bad:
    print("FAIL: " + line, file=sys.stderr)
sys.exit(1 if bad else 0)
PY
    shift
    echo "ok: $settings holds $*"
}

# activity_called METHOD...: the activity log lists each method.
activity_called() {
    for method in "$@"; do
        if ! grep -qx "$method" "$work/activity.log"; then
            echo "FAIL: the game did not call $method; the activity log:" >&2
            cat "$work/activity.log" >&2
            exit 1
        fi
    done
    echo "ok: the activity heard $*"
}
