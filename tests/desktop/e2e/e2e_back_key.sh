#!/bin/sh
# The back key on every screen: the main menu ends the program (exit 0);
# the level select and the shop return to the main menu; a level opens its
# pause panel and, pressed again, leaves for the main menu; the result screen
# goes to the main menu once its interstitial is closed (the back key closes
# the interstitial without reaching the game).
# Usage: e2e_back_key.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=headless
. "$(dirname "$0")/e2e_lib.sh"
fresh_work
W="1280 720"
play="970,300:100,200,109~24"    # the main menu's green play button at (4w/5, h/2)
grey="640,100:210,210,210~22"    # the pause panel over the grass

# The main menu: back ends the program, so the later shot is never taken.
cat > "$work/menu.txt" <<SCRIPT
5 back
60 shot $work/late.png
60 quit
SCRIPT
run_ok 1280x720 "$work/menu.txt" "$work/data_menu"
if [ -e "$work/late.png" ]; then
    echo "FAIL: the program went on after the back key on the main menu" >&2
    exit 1
fi
echo "ok: back on the main menu ended the program"

# The level select and the shop pop back to the main menu, with no transition.
cat > "$work/screens.txt" <<SCRIPT
10 tap 1024 360
50 shot $work/select.png
55 back
60 shot $work/from_select.png
65 tap 640 360
105 shot $work/shop.png
110 back
115 shot $work/from_shop.png
120 quit
SCRIPT
run_ok 1280x720 "$work/screens.txt" "$work/data_screens"
shot_is "the level select" "$work/select.png" $W 180,180:255,236,170~24 213,150:0,0,255~40
shot_is "the main menu after the level select" "$work/from_select.png" $W $play
shot_is "the shop" "$work/shop.png" $W 256,500:255,214,40~24
shot_is "the main menu after the shop" "$work/from_shop.png" $W $play

# A level: the first back opens the pause panel, the second leaves for the menu.
cat > "$work/level.txt" <<SCRIPT
10 back
15 shot $work/paused.png
20 back
60 shot $work/from_level.png
65 quit
SCRIPT
run_ok 1280x720 "$work/level.txt" "$work/data_level" --level 1
shot_is "the pause panel" "$work/paused.png" $W $grey
shot_is "the main menu after the level" "$work/from_level.png" $W $play

# The result screen: level 1 won by the solver's committed winning replay
# (made again with the maps, so this run follows any redesign of level 1).
replay="$(dirname "$0")/../../../assets/replays/level_1.replay"
won=$(sed -n 's/^# won-at-frame //p' "$replay")
{
    grep -E '^[0-9]+ tap ' "$replay"
    echo "$((won + 250)) shot $work/interstitial.png"
    echo "$((won + 252)) back"
    echo "$((won + 257)) shot $work/result.png"
    echo "$((won + 262)) back"
    echo "$((won + 300)) shot $work/from_result.png"
    echo "$((won + 305)) quit"
} > "$work/result.txt"
run_ok 1280x720 "$work/result.txt" "$work/data_result" --level 1
navy="40,680:16,40,88~10 640,660:16,40,88~10"  # the interstitial covers the screen
banner="340,20:24,24,28~10"                    # the result screen shows the banner
shot_is "the interstitial" "$work/interstitial.png" $W $navy
shot_is "the result screen" "$work/result.png" $W 320,600:60,140,235~30 $banner
shot_is "the main menu after the result screen" "$work/from_result.png" $W $play
settings_are "$work/data_result/settings.json" won=true unlocked=2
activity_called showInterstitialAd
exit 0
