#!/bin/sh
# Runs the real program with a replay that shoots frame 30 and quits at 40,
# then checks the exit code, the screenshot and the activity log.
# Usage: e2e_run.sh MORVANTA PNG_CHECK WORK_DIR headless|xvfb WIDTHxHEIGHT [more options]
set -u
morvanta=$1 pngcheck=$2 work=$3 mode=$4 size=$5
shift 5
. "$(dirname "$0")/e2e_lib.sh"
need_display
rm -rf "$work" && mkdir -p "$work" || exit 1
width=${size%x*} height=${size#*x}
cat > "$work/script.txt" <<SCRIPT
# shoot frame 30, quit at 40
30 shot $work/frame30.png
40 quit
SCRIPT
set -- --mute --data-dir "$work/data" --replay "$work/script.txt" \
    --activity-log "$work/activity.log" --window "$size" --seed 1 "$@"
case $mode in
headless)
    "$morvanta" --headless "$@"
    ;;
xvfb)
    run_in_window "$size" "$morvanta" "$@"
    ;;
*)
    echo "unknown mode '$mode'" >&2
    exit 2
    ;;
esac
code=$?
if [ "$code" -ne 0 ]; then
    echo "FAIL: morvanta exited with $code" >&2
    exit 1
fi
"$pngcheck" "$work/frame30.png" "$width" "$height" || exit 1
if [ ! -f "$work/data/settings.json" ]; then
    echo "FAIL: no settings.json in the data folder" >&2
    exit 1
fi
echo "activity calls:"
cat "$work/activity.log" 2>/dev/null
# E2E_EXPECT_ACTIVITY names a method the game must have called.
if [ -n "${E2E_EXPECT_ACTIVITY:-}" ] && ! grep -qx "$E2E_EXPECT_ACTIVITY" "$work/activity.log"; then
    echo "FAIL: the game did not call $E2E_EXPECT_ACTIVITY" >&2
    exit 1
fi
exit 0
