#!/bin/sh
# The install tree the Debian packages are made from: `cmake --install` of the
# build into a temporary folder holds the program, its manual page, the menu
# entry named by the AppStream id, the AppStream data, the assets, the icons and
# the fonts' licences, and its program shows the main menu from another folder,
# finding the assets beside itself rather than in the source tree and keeping
# its store in the XDG data folder. (scripts/test-package.sh checks the
# packages themselves.)
# Usage: e2e_install.sh BUILD_DIR VERSION PNG_CHECK WORK_DIR
set -u
build=$1 version=$2 pngcheck=$3 work=$4
rm -rf "$work" && mkdir -p "$work/elsewhere" || exit 1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

root="$work/root"
DESTDIR="$root" cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1 ||
    { cat "$work/install.log" >&2; fail "cmake --install failed"; }
for file in usr/games/morvanta \
    usr/share/man/man6/morvanta.6 \
    usr/share/metainfo/io.github.morvanta.morvanta.metainfo.xml \
    usr/share/games/morvanta/TileGameResources/TileMap_14.tmx \
    usr/share/games/morvanta/background.jpg \
    usr/share/games/morvanta/fonts/DIGITALDREAM.ttf \
    usr/share/doc/morvanta/fonts/DIGITALDREAM.LICENSE.txt \
    usr/share/doc/morvanta/fonts/menu.LICENSE.txt \
    usr/share/icons/hicolor/16x16/apps/morvanta.png \
    usr/share/icons/hicolor/48x48/apps/morvanta.png \
    usr/share/icons/hicolor/256x256/apps/morvanta.png; do
    [ -f "$root/$file" ] || fail "the install tree lacks /$file"
done
[ ! -e "$root/usr/share/games/morvanta/replays" ] || fail "the winning replays are installed"
entry="$root/usr/share/applications/io.github.morvanta.morvanta.desktop"
grep -qx "Categories=Game;ActionGame;" "$entry" || fail "the menu entry is not in category Game"
grep -qx "Icon=morvanta" "$entry" || fail "the menu entry names no icon"
grep -qx "Exec=morvanta" "$entry" || fail "the menu entry does not start morvanta"
"$pngcheck" "$root/usr/share/icons/hicolor/48x48/apps/morvanta.png" 48 48 ||
    fail "the 48 x 48 icon is not a 48 x 48 picture"
echo "ok: program, manual page, menu entry, AppStream data, assets, icons and licences are in place"

program="$root/usr/games/morvanta"
[ "$("$program" --version)" = "morvanta $version" ] || fail "--version does not print $version"
cat > "$work/menu.txt" <<SCRIPT
30 shot $work/menu.png
31 quit
SCRIPT
# From another folder, storing its progress in the XDG data folder.
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg" "$program" --headless --mute --seed 1 \
    --window 1280x720 --replay "$work/menu.txt") >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "the installed program did not run"; }
grep -q "assets in $root/usr/share/games/morvanta" "$work/run.log" ||
    { cat "$work/run.log" >&2; fail "the installed program did not use its own assets"; }
"$pngcheck" "$work/menu.png" 1280 720 970,300:100,200,109~24 ||
    fail "the installed program does not show the main menu"
[ -f "$work/xdg/morvanta/settings.json" ] ||
    fail "the installed program stored no settings in \$XDG_DATA_HOME/morvanta"
echo "ok: the installed program shows the main menu from another folder"
