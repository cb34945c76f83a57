#!/bin/sh
# The same script, seed and fresh data give the same frames: two headless
# runs of a level with taps must save byte-identical screenshots.
# Usage: e2e_determinism.sh MORVANTA WORK_DIR
set -u
morvanta=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
for run in a b; do
    cat > "$work/script_$run.txt" <<SCRIPT
5 tap 700 200
60 tap 300 400
90 shot $work/$run.png
90 quit
SCRIPT
    "$morvanta" --headless --mute --window 960x540 --seed 42 --level 2 \
        --data-dir "$work/data_$run" --replay "$work/script_$run.txt" || exit 1
done
if ! cmp "$work/a.png" "$work/b.png"; then
    echo "FAIL: two runs of the same replay drew different frames" >&2
    exit 1
fi
echo "both runs drew the same frame 90"
