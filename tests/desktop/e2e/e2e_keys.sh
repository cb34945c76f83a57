#!/bin/sh
# The keyboard through the menus and a level, as replay key lines played through
# the player's own key mapping: the first arrow shows the focus ring on the main
# menu's play button, arrows to the right leave it there, Enter opens the level select and
# starts level 1, W walks the hero up, Escape opens the pause panel.
# Usage: e2e_keys.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=headless
. "$(dirname "$0")/e2e_lib.sh"
fresh_work
W="1280 720"
yellow="255,214,0~10"
hero="323,354:233,26,26~30"  # the hero's red stripe after walking up (spawn x 322)

# keys_script OUT WALK: the replay, shooting into OUT; WALK=no leaves out the W key.
keys_script() {
    out=$1
    mkdir -p "$out"
    cat <<SCRIPT
5 shot $out/plain.png
6 key Down down
6 key Down up
10 shot $out/first.png
11 key Right down
11 key Right up
12 key Right down
12 key Right up
15 shot $out/play.png
16 key Return down
16 key Return up
60 key Return down
60 key Return up
65 shot $out/select.png
66 key Return down
66 key Return up
SCRIPT
    [ "$2" = yes ] && printf '110 key W down\n150 key W up\n'
    cat <<SCRIPT
151 shot $out/walked.png
160 key Escape down
160 key Escape up
170 shot $out/paused.png
171 quit
SCRIPT
}

keys_script "$work/walk" yes > "$work/keys.txt"
run_ok 1280x720 "$work/keys.txt" "$work/data"
if "$pngcheck" "$work/walk/plain.png" $W 927,360:$yellow >/dev/null 2>&1; then
    echo "FAIL: a focus ring shows before any key" >&2
    exit 1
fi
echo "ok: no focus ring before the first key"
shot_is "the first ring on the play button" "$work/walk/first.png" $W 927,360:$yellow
shot_is "the ring still on the play button" "$work/walk/play.png" $W 927,360:$yellow
shot_is "the level select with level 1 focused" "$work/walk/select.png" $W \
    180,180:255,236,170~24 213,150:0,0,255~40 147,180:$yellow
shot_is "the hero walked up" "$work/walk/walked.png" $W $hero
shot_is "the pause panel" "$work/walk/paused.png" $W 640,100:210,210,210~22
settings_are "$work/data/settings.json" level=1

# Without the W key the hero stays at its spawn point, away from the probe.
keys_script "$work/still" no > "$work/still.txt"
run_ok 1280x720 "$work/still.txt" "$work/data_still"
if "$pngcheck" "$work/still/walked.png" $W $hero >/dev/null 2>&1; then
    echo "FAIL: the probe finds the hero without the W key" >&2
    exit 1
fi
echo "ok: without W the hero did not walk there"
