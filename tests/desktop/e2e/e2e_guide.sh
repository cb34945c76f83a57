#!/bin/sh
# The player's guide in a real window under Xvfb: F1 on the main menu covers
# the screen with the guide (in Lithuanian here), any key closes it and the
# menu is back; '?' (Shift and '/') opens it too, and the Escape that closes
# it does not end the program, as Escape on the menu would.
# Usage: e2e_guide.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=xvfb
. "$(dirname "$0")/e2e_lib.sh"
need_display
fresh_work
cat > "$work/script.txt" <<SCRIPT
5 key F1 down
5 key F1 up
10 shot $work/guide.png
12 key Q down
12 key Q up
16 shot $work/closed.png
18 key Shift+/ down
18 key Shift+/ up
22 shot $work/again.png
24 key Escape down
24 key Escape up
28 shot $work/menu.png
30 quit
SCRIPT
env -u SDL_VIDEODRIVER xvfb-run -a -s "-screen 0 1280x720x24" "$morvanta" --mute --seed 1 \
    --renderer "$window_renderer" --window 1280x720 --lang lt --data-dir "$work/data" \
    --replay "$work/script.txt" 2>"$work/stderr.txt"
code=$?
if [ "$code" -ne 0 ]; then
    cat "$work/stderr.txt" >&2
    echo "FAIL: morvanta exited with $code" >&2
    exit 1
fi
W="1280 720"
page="5,5:19,23,27~12 1275,400:19,23,27~12"
play="970,300:100,200,109~24"
shot_is "the guide over the menu" "$work/guide.png" $W $page
shot_is "the menu after any key" "$work/closed.png" $W $play
shot_is "the guide on '?'" "$work/again.png" $W $page
shot_is "the menu after Escape closed the guide" "$work/menu.png" $W $play
