#!/bin/sh
# From the main menu into level 1 and back, checked by a screenshot of each
# screen: main menu, level select, level, pause panel (with the banner), the
# level resumed, the pause panel again (back key) and the main menu (back key).
# Usage: e2e_menus.sh MORVANTA PNG_CHECK WORK_DIR headless|xvfb
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=$4
. "$(dirname "$0")/e2e_lib.sh"
need_display
fresh_work
# 1280 x 720: a design point (X, Y) is the window pixel (X, 720 - Y).
cat > "$work/script.txt" <<SCRIPT
5 shot $work/menu.png
# play button at (4w/5, h/2); the flip to the level select takes 30 frames
10 tap 1024 360
50 shot $work/select.png
# level button 1 at (w/6, 3h/4)
55 tap 213 180
100 shot $work/level.png
# pause button: h/10 wide in the top right corner
105 tap 1208 72
110 shot $work/pause.png
# resume button at (4w/5, h/2)
115 tap 1024 360
120 shot $work/resumed.png
125 back
130 shot $work/pause2.png
135 back
175 shot $work/main.png
180 quit
SCRIPT
run_ok 1280x720 "$work/script.txt" "$work/data"
W="1280 720"
# Probes X,Y:R,G,B~TOLERANCE; a window may filter a little differently.
play="970,300:100,200,109~24"    # the green play button at (4w/5, h/2)
shop="600,300:187,126,63~24"     # the orange shop button at (w/2, h/2)
grey="640,100:210,210,210~22"    # the pause panel over the grass
banner="330,10:24,24,28~10"      # the 320 x 50 banner centred along the top
pause_button="1180,72:60,140,235~30"
shot_is "the main menu" "$work/menu.png" $W $play $shop
shot_is "the level select" "$work/select.png" $W 180,180:255,236,170~24 213,150:0,0,255~40 426,180:190,190,196~24
shot_is "level 1" "$work/level.png" $W $pause_button 700,300:204,176,115~24 640,360:90,156,61~24
shot_is "the pause panel with the banner" "$work/pause.png" $W $grey $banner \
    1180,72:193,201,210~24 1024,300:40,30,36~30
shot_is "the level again" "$work/resumed.png" $W $pause_button 700,300:204,176,115~24 \
    10,715:146,142,152~30
shot_is "the pause panel again" "$work/pause2.png" $W $grey $banner
# Leaving a paused level keeps the banner shown.
shot_is "the main menu again" "$work/main.png" $W $play $shop $banner
activity_called setAdMobHidden setAdMobVisible

# Without a link opener on the PATH the privacy button shows the policy's text
# on a page of its own, never a path; its close button brings the menu back.
if [ "$mode" = headless ]; then
    mkdir -p "$work/nobin"
    cat > "$work/privacy.txt" <<SCRIPT
# privacy button at (h/10, h/10)
5 tap 72 648
10 shot $work/privacy.png
# the page's close button at the foot of the page
15 tap 640 636
20 shot $work/privacy_closed.png
25 quit
SCRIPT
    PATH="$work/nobin" "$morvanta" --headless --mute --seed 1 --window 1280x720 \
        --data-dir "$work/data_privacy" --replay "$work/privacy.txt" > "$work/privacy.log" 2>&1
    if grep -q "notice:" "$work/privacy.log"; then
        echo "FAIL: a notice instead of the privacy page" >&2
        cat "$work/privacy.log" >&2
        exit 1
    fi
    # the light page over the whole screen, its yellow close button at the foot
    shot_is "the privacy page" "$work/privacy.png" $W 20,20:248,246,240~6 1260,700:248,246,240~6 \
        560,600:255,193,7~20
    shot_is "the menu after the privacy page" "$work/privacy_closed.png" $W $play $shop
fi
exit 0
