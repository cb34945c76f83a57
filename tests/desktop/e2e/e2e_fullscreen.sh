#!/bin/sh
# F11 and Alt+Enter in a window under Xvfb (and the focus ring drawn there):
# F11 covers the screen and the
# state is remembered beside the settings; the next run without --window opens
# full screen again, Alt+Enter brings the remembered window size back, and that
# is remembered too. A broken window file is named and the default window used.
# Usage: e2e_fullscreen.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=xvfb
. "$(dirname "$0")/e2e_lib.sh"
need_display
fresh_work
screen=1024x768

# in_window SCRIPT [options]: the replay in a window on a 1024 x 768 screen.
in_window() {
    script=$1
    shift
    env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 ${screen}x24" "$morvanta" --mute --seed 1 \
        --renderer "$window_renderer" --data-dir "$work/data" --replay "$script" "$@" \
        2>"$work/stderr.txt"
    code=$?
    if [ "$code" -ne 0 ]; then
        cat "$work/stderr.txt" >&2
        echo "FAIL: morvanta exited with $code" >&2
        exit 1
    fi
}

cat > "$work/one.txt" <<SCRIPT
5 shot $work/window.png
6 key Down down
6 key Down up
8 shot $work/ring.png
10 key F11 down
10 key F11 up
40 shot $work/full.png
41 quit
SCRIPT
in_window "$work/one.txt" --window 800x600
shot_is "the window" "$work/window.png" 800 600
# the first focus: the play button at (4w/5, h/2)
shot_is "the focus ring in the window" "$work/ring.png" 800 600 558,300:255,214,0~10
shot_is "the main menu covering the screen" "$work/full.png" 1024 768
settings_are "$work/data/window.json" width=800 height=600 fullscreen=true
if grep -q fullscreen "$work/data/settings.json"; then
    echo "FAIL: the window state went into settings.json" >&2
    exit 1
fi

cat > "$work/two.txt" <<SCRIPT
20 shot $work/restored.png
21 key Alt+Return down
21 key Alt+Return up
50 shot $work/windowed.png
51 quit
SCRIPT
in_window "$work/two.txt"
shot_is "full screen again in the next run" "$work/restored.png" 1024 768
shot_is "the remembered window size" "$work/windowed.png" 800 600
settings_are "$work/data/window.json" width=800 height=600 fullscreen=false

echo '{"width": "wide"}' > "$work/data/window.json"
cat > "$work/three.txt" <<SCRIPT
5 shot $work/default.png
6 quit
SCRIPT
in_window "$work/three.txt"
shot_is "the default window" "$work/default.png" 1280 720
grep -q "window.json: needs \"width\" and \"height\"" "$work/stderr.txt" || {
    cat "$work/stderr.txt" >&2
    echo "FAIL: the broken window file was not named" >&2
    exit 1
}
echo "ok: a broken window file is named and the default window used"
