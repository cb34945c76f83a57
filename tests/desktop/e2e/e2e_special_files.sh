#!/bin/sh
# A pipe or a device in the place of any file the program opens: the
# program answers at once (never waits for a writer or reader), names the
# file in one line and goes on or ends as it would with an unusable file.
# A run that does not end within the timeout is a hang; no sleeps anywhere.
# Usage: e2e_special_files.sh MORVANTA WORK_DIR
set -u
morvanta=$1 work=$2
limit=${E2E_SPECIAL_TIMEOUT:-5}
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
printf '5 quit\n' > "$work/quit.txt"
printf '5 shot %s\n6 quit\n' "$work/shot.png" > "$work/shot.txt"

# special KIND PATH: makes PATH a pipe, or a link to a device.
special() {
    mkdir -p "$(dirname "$2")" || exit 1
    case $1 in
        pipe) mkfifo "$2" ;;
        zero) ln -s /dev/zero "$2" ;;
        full) ln -s /dev/full "$2" ;;
    esac
}

# check NAME KIND PATH CODE PATTERN ARGS...: a fresh data and assets folder,
# PATH made special, the program run with ARGS; checks the exit code and
# that the output names the fault.
check() {
    name=$1 kind=$2 target=$3 want=$4 pattern=$5
    shift 5
    rm -rf "$work/data" "$work/assets" "$work/shot.png"
    mkdir -p "$work/data" "$work/assets" || exit 1
    special "$kind" "$target"
    timeout -k 2 "$limit" "$morvanta" --data-dir "$work/data" --assets "$work/assets" "$@" \
        >"$work/out.txt" 2>&1
    got=$?
    if [ "$got" -eq 124 ] || [ "$got" -eq 137 ]; then
        echo "FAIL: $name: the program hung on $target ($limit s)" >&2
        status=1
    elif [ "$got" -ne "$want" ]; then
        echo "FAIL: $name: exit code $got, expected $want" >&2
        cat "$work/out.txt" >&2
        status=1
    elif ! grep -q -- "$pattern" "$work/out.txt"; then
        echo "FAIL: $name: the output does not say '$pattern'" >&2
        cat "$work/out.txt" >&2
        status=1
    fi
    rm -f "$target"
}

data=$work/data assets=$work/assets
run="--headless --replay $work/quit.txt"
check store pipe "$data/settings.json" 0 "settings.json: is a pipe" $run
check backup pipe "$data/settings.json.bak" 0 "settings.json.bak is unusable too (is a pipe" $run
check window pipe "$data/window.json" 0 "window.json: is a pipe" --replay "$work/quit.txt"
check window-zero zero "$data/window.json" 0 "window.json: is a device" --replay "$work/quit.txt"
check replay pipe "$work/script.txt" 2 "script.txt: is a pipe" --headless --replay "$work/script.txt"
check record pipe "$work/record.txt" 1 "record.txt: is a pipe" $run --record "$work/record.txt"
check record-full full "$work/record.txt" 1 "record.txt: is a device" $run --record "$work/record.txt"
check activity pipe "$work/activity.txt" 1 "activity.txt: is a pipe" $run --activity-log "$work/activity.txt"
check shot pipe "$work/shot.png" 1 "shot.png: is a pipe" --headless --replay "$work/shot.txt"
check map pipe "$assets/TileGameResources/TileMap_1.tmx" 1 "TileMap_1.tmx: is not a regular file" \
    $run --level 1
check picture pipe "$assets/background.jpg" 0 "background.jpg: is not a regular file" $run
check music pipe "$assets/audio/tank background.mp3" 0 "tank background.mp3: is not a regular file" \
    $run --level 1
check font pipe "$assets/fonts/DIGITALDREAM.ttf" 0 "DIGITALDREAM.ttf" $run --level 1

# A progressive JPEG scan bomb as the menu background (4096 x 4096, 20,000
# scans, about 700 KB, made here; decoding it takes half a minute): refused
# before decoding, and start-up goes on.
rm -rf "$work/data" "$assets" && mkdir -p "$work/data" "$assets" || exit 1
python3 "$(dirname "$0")/make_scan_bomb.py" "$assets/background.jpg" 4096 20000 || exit 1
timeout -k 2 "$limit" "$morvanta" --data-dir "$work/data" --assets "$assets" $run \
    >"$work/out.txt" 2>&1
got=$?
if [ "$got" -ne 0 ] || ! grep -q "background.jpg: has more than 32 scans" "$work/out.txt"; then
    echo "FAIL: scan bomb: exit code $got (124: it hung)" >&2
    cat "$work/out.txt" >&2
    status=1
fi
exit $status
