#!/bin/sh
# The screen shots behind docs/screens: every screen is drawn on a small
# shape, and the result screen shows the stand-in banner along the top.
# Usage: screen_shots_check.sh SCREEN_SHOTS PNG_CHECK ASSETS WORK_DIR
set -u
shots=$1 pngcheck=$2 assets=$3 work=$4
rm -rf "$work" && mkdir -p "$work" || exit 1
"$shots" "$assets" "$work" 640x360 en > "$work/log.txt" 2>&1 || {
    echo "FAIL: screen_shots failed" >&2
    cat "$work/log.txt" >&2
    exit 1
}
count=$(ls "$work"/*.png | wc -l)
if [ "$count" -ne 12 ]; then
    echo "FAIL: $count screens drawn, not 12" >&2
    exit 1
fi
# 640 x 360: the banner is 320 x 50 from x 160 at the top
"$pngcheck" "$work/07_result_won.png" 640 360 170,10:24,24,28~10 || exit 1
echo "ok: every screen drawn"
