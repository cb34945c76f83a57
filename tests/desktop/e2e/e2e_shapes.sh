#!/bin/sh
# A narrow level 1 on a wide phone (2340 x 1080): the map is narrower than the
# screen (the shipped maps all fill this screen, so level 1 cut to its first 20
# columns stands in, given with --assets); its right edge meets the screen's
# and the band left of it shows sand, never black. Its pause panel with the
# banner: the banner lies in the top band, clear of the panel's buttons, and
# takes a tap on it.
# Usage: e2e_shapes.sh MORVANTA PNG_CHECK WORK_DIR
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=headless
. "$(dirname "$0")/e2e_lib.sh"
fresh_work
# 2340 x 1080: a design point (X, Y) is the window pixel (X, 1080 - Y).
cat > "$work/script.txt" <<SCRIPT
10 shot $work/level.png
# pause button: h/10 wide in the top right corner
15 tap 2286 54
20 shot $work/pause.png
# a tap on the banner's middle stays on the banner
22 tap 1170 75
25 quit
SCRIPT
small="$work/narrow"
mkdir -p "$small/TileGameResources"
/usr/bin/python3 - "$(dirname "$0")/../../../assets/TileGameResources" "$small/TileGameResources" <<'CUT'
import os, sys, xml.etree.ElementTree as ET
source, target, columns = sys.argv[1], sys.argv[2], 20
root = ET.parse(os.path.join(source, "TileMap_1.tmx")).getroot()
for node in [root] + root.findall("layer"):
    node.set("width", str(columns))
for data in root.iter("data"):
    rows = [r.rstrip(",").split(",") for r in data.text.strip().split("\n")]
    data.text = "\n" + ",\n".join(",".join(r[:columns]) for r in rows) + "\n"
# the zombies beyond the cut move to the last column of grass inside the wall
last = (columns - 2) * int(root.get("tilewidth"))
for item in root.iter("object"):
    if float(item.get("x")) > last:
        item.set("x", str(last))
ET.ElementTree(root).write(os.path.join(target, "TileMap_1.tmx"), encoding="UTF-8", xml_declaration=True)
for image in ("tiles.png", "meta_tiles.png"):
    os.symlink(os.path.abspath(os.path.join(source, image)), os.path.join(target, image))
CUT
run_ok 2340x1080 "$work/script.txt" "$work/data" --level 1 --assets "$small" > "$work/run.log" 2>&1
if ! grep -q "banner tapped" "$work/run.log"; then
    echo "FAIL: the banner did not take the tap on it" >&2
    cat "$work/run.log" >&2
    exit 1
fi
S="2340 1080"
# the map is 1840 points wide: it ends at the screen's right edge, 500 of sand left of it
sand="20,540:215,197,138~4 20,1060:215,197,138~4 240,20:215,197,138~4 480,540:215,197,138~4"
shot_is "the sand beside a narrow map" "$work/level.png" $S $sand
for x in 520 1170 2320; do
    if "$pngcheck" "$work/level.png" $S $x,540:215,197,138~4 >/dev/null 2>&1; then
        echo "FAIL: no map at x $x, right of the sand" >&2
        exit 1
    fi
done
banner="700,10:24,24,28~10 1640,140:24,24,28~10"
# the home and resume buttons at (w/5, h/2) and (4w/5, h/2) and the music toggle
# at 3h/4 stay visible below the banner
shot_is "the pause panel with the banner on top" "$work/pause.png" $S $banner \
    260,540:59,136,228~30 1700,540:70,190,80~30 1170,250:40,30,36~30
exit 0
