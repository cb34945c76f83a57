#!/usr/bin/env bash
# The Debian packages: builds the source package and both binary packages in a
# temporary copy of the tree (the work tree is not touched), checks them with
# lintian (pedantic) and appstreamcli, checks the program's hardening and its
# build flags, then unpacks both packages (installing nothing) and plays level
# 1's winning replay with the unpacked program from another folder.
# MORVANTA_KEEP_PACKAGE_WORK=1 keeps the temporary folder (its logs) for a look.
set -euo pipefail
cd "$(dirname "$0")/.."
tree=$PWD
jobs=${MORVANTA_JOBS:-$(nproc)}
work=$(mktemp -d "${TMPDIR:-/tmp}/morvanta-package.XXXXXX")
trap '[ "${MORVANTA_KEEP_PACKAGE_WORK:-0}" = 1 ] || rm -rf "$work"' EXIT
fail() {
    echo "test-package: FAIL: $*" >&2
    exit 1
}

version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
src=$work/morvanta-$version
mkdir "$src"
# The files git knows of (committed or not, less the ignored ones), as a fresh
# clone with the work tree's changes would have them.
git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -e "$f" ] && printf '%s\0' "$f"; done |
    tar --null -T - -cf - | tar -xf - -C "$src"

echo "test-package: dpkg-buildpackage -us -uc (log: build.log)"
(cd "$src" && dpkg-buildpackage -us -uc "-j$jobs") >"$work/build.log" 2>&1 ||
    { tail -n 60 "$work/build.log" >&2; fail "dpkg-buildpackage failed"; }
changes=$work/morvanta_${version}_${arch}.changes
deb=$work/morvanta_${version}_${arch}.deb
data=$work/morvanta-data_${version}_all.deb
for f in "$changes" "$deb" "$data" "$work/morvanta_${version}.dsc"; do
    [ -f "$f" ] || { ls "$work" >&2; fail "no $(basename "$f")"; }
done

# Every object of the program is compiled with Debian's hardening flags and
# without floating-point contraction.
compiles=$(grep -E '(c\+\+|g\+\+|gcc|cc) .* -c .*\.cpp' "$work/build.log" || true)
[ -n "$compiles" ] || fail "the build log shows no compile lines"
for flag in -ffp-contract=off -fstack-protector-strong -D_FORTIFY_SOURCE=2; do
    without=$(grep -v -e "$flag" <<<"$compiles" || true)
    [ -z "$without" ] || { head -n 3 <<<"$without" >&2; fail "objects compiled without $flag"; }
done
echo "ok: every object is compiled with the hardening flags and -ffp-contract=off"

# Every tag from pedantic up, experimental ones too; overridden tags are shown
# as O: lines, which also prove that lintian looked into the packages.
status=0
lintian -EIL '+>=pedantic' --pedantic --show-overrides --tag-display-limit 0 \
    "$changes" >"$work/lintian.log" 2>&1 || status=$?
[ "$status" -le 1 ] || { cat "$work/lintian.log" >&2; fail "lintian failed to run ($status)"; }
if grep -E '^[EWIPX]: ' "$work/lintian.log" >&2; then
    fail "lintian reports the tags above (fix them, or override them with a reason in debian/*.lintian-overrides)"
fi
for package in "morvanta source" morvanta-data; do
    grep -q "^O: $package: " "$work/lintian.log" ||
        { cat "$work/lintian.log" >&2; fail "lintian did not check $package"; }
done
echo "ok: lintian --pedantic reports nothing on the source and both binary packages"

[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "morvanta is not in section games"
depends=$(dpkg-deb -f "$deb" Depends)
echo "$depends" | grep -q "morvanta-data (= $version)" ||
    fail "morvanta does not depend on morvanta-data of exactly its version: $depends"
for lib in libsdl2-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 libsdl2-ttf-2.0-0; do
    echo "$depends" | grep -q "$lib" || fail "Depends lacks $lib: $depends"
done
[ "$(dpkg-deb -f "$data" Architecture)" = all ] || fail "morvanta-data is not Architecture: all"
echo "ok: morvanta depends on morvanta-data (= $version) and the SDL2 libraries"

root=$work/root
dpkg-deb -x "$deb" "$root" && dpkg-deb -x "$data" "$root" || fail "dpkg-deb cannot unpack the packages"
program=$root/usr/games/morvanta
in_package() {
    dpkg-deb -c "$1" >"$work/contents.txt"
    grep -q -F " ./$2" "$work/contents.txt" || fail "$(basename "$1") lacks /$2"
}
for file in usr/games/morvanta usr/share/man/man6/morvanta.6.gz \
    usr/share/applications/io.github.morvanta.morvanta.desktop \
    usr/share/metainfo/io.github.morvanta.morvanta.metainfo.xml \
    usr/share/doc/morvanta/copyright usr/share/doc/morvanta/changelog.gz; do
    in_package "$deb" "$file"
done
for file in usr/share/games/morvanta/TileGameResources/TileMap_14.tmx \
    usr/share/games/morvanta/background.jpg usr/share/games/morvanta/fonts/DIGITALDREAM.ttf \
    usr/share/icons/hicolor/48x48/apps/morvanta.png usr/share/doc/morvanta-data/copyright; do
    in_package "$data" "$file"
done
echo "ok: program, manual page, menu entry and AppStream data in morvanta; assets and icons in morvanta-data"

appstreamcli validate-tree --pedantic --no-net "$root" >"$work/appstream.log" 2>&1 ||
    { cat "$work/appstream.log" >&2; fail "appstreamcli validate-tree failed"; }
if grep -E '^ *[EWIP]: ' "$work/appstream.log" >&2; then
    fail "appstreamcli validate-tree --pedantic reports the issues above"
fi
echo "ok: appstreamcli validate-tree --pedantic accepts the unpacked packages"

# Control-flow protection is no feature of bookworm's dpkg-buildflags (trixie's
# adds it to hardening=+all on amd64 by itself), so it is not asked for here.
hardening-check --nocfprotection "$program" >"$work/hardening.log" 2>&1 ||
    { cat "$work/hardening.log" >&2; fail "hardening-check rejects /usr/games/morvanta"; }
echo "ok: hardening-check passes (fortify, stack protector, PIE, full RELRO, BIND_NOW)"

# A package carries no path of the machine it was built on, so the program can
# only find the assets unpacked beside it.
if grep -a -q "$src" "$program"; then
    fail "the program holds the build tree's path $src"
fi
# One version everywhere: debian/changelog, CMake's project version (which
# --version prints), the newest release of the AppStream data, the manual page.
[ "$("$program" --version)" = "morvanta $version" ] ||
    fail "--version prints '$("$program" --version)', the package is $version"
metainfo=$root/usr/share/metainfo/io.github.morvanta.morvanta.metainfo.xml
newest=$(grep -o -m 1 '<release version="[^"]*"' "$metainfo" | cut -d'"' -f2)
[ "$newest" = "$version" ] || fail "the newest release in the AppStream data is $newest, the package is $version"
manpage=$(zcat "$root/usr/share/man/man6/morvanta.6.gz")
grep -q "^\.TH MORVANTA 6 .* \"Morvanta $version\"" <<<"$manpage" ||
    fail "the manual page's .TH line does not name Morvanta $version"
echo "ok: the program, the AppStream data and the manual page are of version $version"
mkdir "$work/elsewhere"
(cd "$work/elsewhere" && /usr/bin/python3 "$tree/tests/tools/replays/check_replay.py" "$program" \
    "$tree/assets/replays/level_1.replay" "$work/replay") ||
    fail "the unpacked program does not win level 1 with its replay"
echo "ok: the unpacked program wins level 1 with its replay"
