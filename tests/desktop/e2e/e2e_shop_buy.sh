#!/bin/sh
# Buys hero model 2 with coins put into the store before the run: 15 coins,
# model 1 chosen; afterwards the store holds model 2 bought and chosen and
# 5 coins left.
# Usage: e2e_shop_buy.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=headless
. "$(dirname "$0")/e2e_lib.sh"
fresh_work
mkdir -p "$work/data" || exit 1
write_settings "$work/data/settings.json" not_first_read=true coins=15 tank=1 unlocked=1 \
    level=1 sound=true music=true coinsCollected=0 won=false showAd=false tank2=false \
    tank3=false radar=false
# 1280 x 720: a design point (X, Y) is the window pixel (X, 720 - Y).
cat > "$work/script.txt" <<SCRIPT
# shop button at (w/2, h/2); the flip to the shop takes 30 frames
10 tap 640 360
50 shot $work/shop.png
# model 2 at (2w/5, h/2)
55 tap 512 360
80 shot $work/bought.png
85 quit
SCRIPT
run_ok 1280x720 "$work/script.txt" "$work/data"
# The yellow selector stands under the chosen model, 0.75 button heights below it.
shot_is "the shop, model 1 chosen" "$work/shop.png" 1280 720 256,500:255,214,40~24 \
    512,500:80,135,52~30
shot_is "the shop, model 2 chosen" "$work/bought.png" 1280 720 512,500:255,214,40~24 \
    256,500:60,102,39~30
settings_are "$work/data/settings.json" tank2=true tank=2 coins=5 tank3=false radar=false
exit 0
