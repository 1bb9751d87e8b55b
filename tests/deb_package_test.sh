#!/usr/bin/env bash
# Builds the .deb of this build, unpacks it with dpkg -x into a temporary root
# (as dpkg would install it, without touching the system) and plays the game
# from there headless: the package must hold everything the game reads.
#   deb_package_test.sh BUILD_DIR [CPACK]
set -euo pipefail
build="$1" cpack="${2:-cpack}"
source "$(dirname "$0")/install_test_kit.sh"

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/out" 2>&1 ||
    fail "cpack -G DEB"
debs=("$tmp"/pkg/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "not one .deb: ${debs[*]}"
deb="${debs[0]}"

# The libraries come from dpkg-shlibdeps; the text font is read at run time.
depends="$(dpkg-deb -f "$deb" Depends)"
for needed in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 \
    libsqlite3-0 fonts-dejavu-core; do
    [[ ",$depends" == *", $needed"* || "$depends" == "$needed"* ]] ||
        fail "Depends lacks $needed: $depends"
done
[ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the section is not games"

root="$tmp/root"
dpkg -x "$deb" "$root"
id=org.dicesquad.DiceSquad
for file in usr/bin/dicesquad usr/share/dicesquad/data/records usr/share/dicesquad/assets/sprites \
    usr/share/applications/$id.desktop usr/share/metainfo/$id.metainfo.xml \
    usr/share/icons/hicolor/64x64/apps/$id.png usr/share/icons/hicolor/512x512/apps/$id.png \
    usr/share/man/man6/dicesquad.6 usr/share/doc/dicesquad/copyright \
    usr/share/doc/dicesquad/LICENSE usr/share/doc/dicesquad/NOTICES.md; do
    [ -e "$root/$file" ] || fail "the package lacks /$file"
done
# The developer tool stays out of the players' package.
if find "$root" -name 'dicesquad-autoplay' | grep -q .; then fail "the autoplayer is packaged"; fi

# Played from the unpacked root, in another folder, its log in a state folder of its own.
play_installed "$root/usr/bin/dicesquad" "$root/usr/share/dicesquad"
head -n1 "$tmp/state/dicesquad/dicesquad.log" | grep -qF "Dice Squad $(dpkg-deb -f "$deb" Version)" ||
    fail "the log file does not begin with the package's version"
echo "$(basename "$deb") plays from $root"
