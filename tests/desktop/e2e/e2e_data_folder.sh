#!/bin/sh
# The program's own files as a player's machine meets them: a second game on
# the same data folder writes nothing there; a relative XDG_DATA_HOME is
# ignored; a recording or an activity log on a full disk is reported once and
# the run ends as failed.
# Usage: e2e_data_folder.sh MORVANTA WORK_DIR
set -u
morvanta=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0
fail() {
    echo "FAIL: $1" >&2
    [ -f "$work/out.txt" ] && cat "$work/out.txt" >&2
    status=1
}
printf '5 quit\n' > "$work/quit.txt"

# A second game: the first holds the folder's lock (flock(1) takes the same
# lock the game does) for as long as the second runs.
data=$work/data
mkdir -p "$data"
flock "$data" "$morvanta" --headless --data-dir "$data" --replay "$work/quit.txt" \
    >"$work/out.txt" 2>&1 || fail "second game: exit code $?"
grep -q "another game is using this data folder" "$work/out.txt" ||
    fail "second game: not told that another game uses the folder"
[ -z "$(ls -A "$data")" ] || fail "second game wrote into the folder: $(ls -A "$data")"
# Alone on it, the same run writes its first-run values.
"$morvanta" --headless --data-dir "$data" --replay "$work/quit.txt" >"$work/out.txt" 2>&1 ||
    fail "alone: exit code $?"
[ -f "$data/settings.json" ] || fail "alone: no settings.json written"

# A relative XDG_DATA_HOME is ignored: the data goes under HOME.
mkdir -p "$work/home" "$work/cwd"
(cd "$work/cwd" && HOME="$work/home" XDG_DATA_HOME=relative \
    "$morvanta" --headless --replay "$work/quit.txt") >"$work/out.txt" 2>&1 ||
    fail "relative XDG_DATA_HOME: exit code $?"
[ -f "$work/home/.local/share/morvanta/settings.json" ] ||
    fail "relative XDG_DATA_HOME: the data is not under HOME"
[ ! -e "$work/cwd/relative" ] || fail "relative XDG_DATA_HOME was used as a folder"

# A full disk: a small file system filled to the last byte when we may mount
# one, else a file size limit of nothing (each write fails the same way).
disk=$work/disk
mkdir -p "$disk"
limit=""
if mount -t tmpfs -o size=256k,mode=0777 tmpfs "$disk" 2>/dev/null; then
    trap 'umount "$disk" 2>/dev/null' EXIT
    dd if=/dev/zero of="$disk/filler" bs=4k 2>/dev/null
    : > "$disk/record.txt" && : > "$disk/activity.txt" || fail "full disk: cannot make the files"
else
    limit="ulimit -f 0; trap '' XFSZ;"
fi
full_run() {
    sh -c "$limit exec \"\$@\"" sh "$morvanta" --headless --data-dir "$work/fulldata" "$@" \
        >"$work/out.txt" 2>&1
}
full_run --replay "$work/quit.txt" --record "$disk/record.txt"
code=$?
[ "$code" -eq 1 ] || fail "record on a full disk: exit code $code, expected 1"
[ "$(grep -c "record.txt: cannot be written" "$work/out.txt")" -eq 1 ] ||
    fail "record on a full disk: not reported exactly once"
printf '0 tap 640 400\n60 back\n120 quit\n' > "$work/taps.txt"
full_run --level 1 --replay "$work/taps.txt" --activity-log "$disk/activity.txt"
[ "$(grep -c "cannot append to the activity log" "$work/out.txt")" -eq 1 ] ||
    fail "activity log on a full disk: not reported exactly once"
exit $status
