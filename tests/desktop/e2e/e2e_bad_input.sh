#!/bin/sh
# A bad option and a bad script line each end the program with exit code 2
# and a message naming the problem (the script's line number). A level map
# given with --assets and --level that cannot be played is named by its path,
# the game falls back to the menu, and the run ends with exit code 1.
# Usage: e2e_bad_input.sh MORVANTA WORK_DIR
set -u
morvanta=$1 work=$2
rm -rf "$work" && mkdir -p "$work" || exit 1
status=0

# expect CODE PATTERN -- ARGS...: runs morvanta, checks its exit code and stderr.
expect() {
    want=$1 pattern=$2
    shift 3
    "$morvanta" "$@" >"$work/out.txt" 2>"$work/err.txt"
    got=$?
    if [ "$got" -ne "$want" ]; then
        echo "FAIL: morvanta $* exited with $got, expected $want" >&2
        cat "$work/err.txt" >&2
        status=1
    elif ! grep -q -- "$pattern" "$work/err.txt" "$work/out.txt"; then
        echo "FAIL: morvanta $* did not say '$pattern'" >&2
        cat "$work/err.txt" >&2
        status=1
    fi
}

printf '0 tap 10 10\n# a comment\n5 explode\n' > "$work/bad.txt"
printf '7 back\n3 back\n' > "$work/order.txt"
common="--headless --mute --data-dir $work/data"
expect 2 "unknown option '--bogus'" -- --bogus
expect 2 "--window needs WIDTHxHEIGHT" -- --window 12
expect 2 "--level needs a level from 1 to 14" -- --level 99
expect 2 "bad.txt: line 3: unknown event 'explode'" -- $common --replay "$work/bad.txt"
expect 2 "order.txt: line 2: frame 3 comes after frame 7" -- $common --replay "$work/order.txt"
expect 2 "cannot read the replay script" -- $common --replay "$work/missing.txt"
expect 2 "--assets folder" -- $common --assets "$work/no-such-folder"
expect 0 "--replay FILE" -- --help

# broken_map KIND: puts a broken level 1 into the --assets folder.
maps="$work/assets/TileGameResources"
broken_map() {
    rm -rf "$maps" && mkdir -p "$maps" || exit 1
    case $1 in
        text) printf '<map orientation="orthogonal"' > "$maps/TileMap_1.tmx" ;;
        folder) mkdir "$maps/TileMap_1.tmx" ;;
        loop) ln -s TileMap_1.tmx "$maps/TileMap_1.tmx" ;;
    esac
}
printf '5 quit\n' > "$work/quit.txt"
level="$common --assets $work/assets --level 1 --replay $work/quit.txt"
broken_map text
expect 1 "$maps/TileMap_1.tmx: bad XML" -- $level
expect 1 "level 1 cannot be played" -- $level
broken_map folder
expect 1 "$maps/TileMap_1.tmx: is a folder, not a file" -- $level
broken_map loop
expect 1 "$maps/TileMap_1.tmx: cannot be followed" -- $level
exit $status
