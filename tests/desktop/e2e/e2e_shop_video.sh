#!/bin/sh
# Watches a rewarded video from the shop: the offer button, the watch item,
# the stand-in video's card with its countdown, its reward after 120 frames,
# plus one reward reported by the script; each adds 5 coins to the store.
# With --no-ads (in a smaller window, to keep the run short) the card is not
# shown but the reward still comes. Five offer/watch pairs during one video
# pay once: the card takes the taps while it plays, and without the card the
# activity has no second video ready.
# Usage: e2e_shop_video.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=headless
. "$(dirname "$0")/e2e_lib.sh"
fresh_work

# video_script W H: the replay for a W x H window, where the design point
# (X, Y) is the window pixel (X, H - Y).
video_script() {
    w=$1 h=$2
    cat <<SCRIPT
# shop button at (w/2, h/2); the flip to the shop takes 30 frames
10 tap $((w / 2)) $((h / 2))
# video-offer button at (w/2, h/8), its displayed height; the panel opens at once
50 tap $((w / 2)) $((h * 7 / 8))
# the watch item at the panel's centre (w/2, h/2)
55 tap $((w / 2)) $((h / 2))
60 shot $work/video_$w.png
# the video's reward comes 120 frames after frame 55
176 shot $work/after_$w.png
180 reward
185 quit
SCRIPT
}

video_script 1280 720 > "$work/shown.txt"
run_ok 1280x720 "$work/shown.txt" "$work/data_shown"
card="330,190:12,12,12~10"  # a corner of the video card in the middle of the screen
shot_is "the video card" "$work/video_1280.png" 1280 720 $card
shot_is "the shop after the video" "$work/after_1280.png" 1280 720 330,190:69,114,47~30
settings_are "$work/data_shown/settings.json" coins=10
activity_called isRewardedReady showRewarded

rm -f "$work/activity.log"
video_script 640 360 > "$work/none.txt"
run_ok 640x360 "$work/none.txt" "$work/data_none" --no-ads
shot_is "the shop" "$work/video_640.png" 640 360
if "$pngcheck" "$work/video_640.png" 640 360 170,100:12,12,12~10 >/dev/null 2>&1; then
    echo "FAIL: --no-ads still showed the video card" >&2
    exit 1
fi
settings_are "$work/data_none/settings.json" coins=10
activity_called isRewardedReady showRewarded

# five_pairs_script W H: five offers and watches, ten frames apart, all within one video
five_pairs_script() {
    w=$1 h=$2
    echo "10 tap $((w / 2)) $((h / 2))"
    for frame in 50 60 70 80 90; do
        echo "$frame tap $((w / 2)) $((h * 7 / 8))"
        echo "$((frame + 5)) tap $((w / 2)) $((h / 2))"
    done
    echo "200 quit"
}
five_pairs_script 640 360 > "$work/five.txt"
for ads in with no; do
    flag=""
    [ "$ads" = no ] && flag="--no-ads"
    # shellcheck disable=SC2086
    run_ok 640x360 "$work/five.txt" "$work/data_five_$ads" $flag
    settings_are "$work/data_five_$ads/settings.json" coins=5
done
exit 0
