#!/bin/sh
# The Debian package: cpack makes morvanta_<version>_amd64.deb from the build;
# unpacked with dpkg-deb into a temporary folder it holds the program, the
# assets, the menu entry, the icons and the fonts' licences, depends on the SDL2
# libraries, and its program shows the main menu from another folder, finding
# the assets beside itself rather than in the source tree and keeping its
# store in the XDG data folder.
# Usage: e2e_package.sh BUILD_DIR VERSION PNG_CHECK WORK_DIR
set -u
build=$1 version=$2 pngcheck=$3 work=$4
rm -rf "$work" && mkdir -p "$work/elsewhere" || exit 1
fail() {
    echo "FAIL: $*" >&2
    exit 1
}

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack did not make the package"; }
deb="$work/out/morvanta_${version}_amd64.deb"
[ -f "$deb" ] || { ls "$work/out" >&2; fail "no $deb"; }
echo "ok: cpack made $(basename "$deb")"

depends=$(dpkg-deb -f "$deb" Depends)
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
echo "ok: Depends names the SDL2 libraries"

root="$work/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb cannot unpack the package"
for file in usr/games/morvanta \
    usr/share/games/morvanta/TileGameResources/TileMap_14.tmx \
    usr/share/games/morvanta/background.jpg \
    usr/share/games/morvanta/fonts/DIGITALDREAM.ttf \
    usr/share/doc/morvanta/fonts/DIGITALDREAM.LICENSE.txt \
    usr/share/doc/morvanta/fonts/menu.LICENSE.txt \
    usr/share/icons/hicolor/16x16/apps/morvanta.png \
    usr/share/icons/hicolor/48x48/apps/morvanta.png \
    usr/share/icons/hicolor/256x256/apps/morvanta.png; do
    [ -f "$root/$file" ] || fail "the package lacks /$file"
done
entry="$root/usr/share/applications/morvanta.desktop"
grep -qx "Categories=Game;ActionGame;" "$entry" || fail "the menu entry is not in category Game"
grep -qx "Icon=morvanta" "$entry" || fail "the menu entry names no icon"
"$pngcheck" "$root/usr/share/icons/hicolor/48x48/apps/morvanta.png" 48 48 ||
    fail "the 48 x 48 icon is not a 48 x 48 picture"
echo "ok: program, assets, menu entry, icons and licences are in place"

program="$root/usr/games/morvanta"
[ "$("$program" --version)" = "morvanta $version" ] || fail "--version does not print $version"
cat > "$work/menu.txt" <<SCRIPT
30 shot $work/menu.png
31 quit
SCRIPT
# From another folder, storing its progress in the XDG data folder.
(cd "$work/elsewhere" && XDG_DATA_HOME="$work/xdg" "$program" --headless --mute --seed 1 \
    --window 1280x720 --replay "$work/menu.txt") >"$work/run.log" 2>&1 ||
    { cat "$work/run.log" >&2; fail "the unpacked program did not run"; }
grep -q "assets in $root/usr/share/games/morvanta" "$work/run.log" ||
    { cat "$work/run.log" >&2; fail "the unpacked program did not use its own assets"; }
"$pngcheck" "$work/menu.png" 1280 720 970,300:100,200,109~24 ||
    fail "the unpacked program does not show the main menu"
[ -f "$work/xdg/morvanta/settings.json" ] ||
    fail "the unpacked program stored no settings in \$XDG_DATA_HOME/morvanta"
echo "ok: the unpacked program shows the main menu from another folder"
