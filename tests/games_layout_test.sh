#!/usr/bin/env bash
# Configures the source as a distribution would for the Debian games layout
# (the binary in games/, the data in share/games/dicesquad), builds the game in
# a tree of its own (kept, so a second run only rebuilds what changed),
# installs it into a temporary prefix and plays it from there, and again after
# the prefix was moved.
#   games_layout_test.sh SOURCE_DIR WORK_DIR [CMAKE] [COMPILER_LAUNCHER]
set -euo pipefail
source="$1" work="$2" cmake="${3:-cmake}" launcher="${4:-}"
source "$(dirname "$0")/install_test_kit.sh"

# Only the game: the layout is what is tested, so no tests, benchmarks or sanitizers.
"$cmake" -S "$source" -B "$work" -DCMAKE_BUILD_TYPE=Release -DDICESQUAD_BUILD_TESTS=OFF \
    -DDICESQUAD_BUILD_BENCH=OFF -DDICESQUAD_SANITIZE=OFF \
    ${launcher:+-DCMAKE_CXX_COMPILER_LAUNCHER=$launcher} \
    -DDICESQUAD_INSTALL_BINDIR=games -DDICESQUAD_INSTALL_DATADIR=share/games/dicesquad \
    >"$tmp/out" 2>&1 || fail "configure"
"$cmake" --build "$work" -j "$(nproc)" --target app man_page >"$tmp/out" 2>&1 || fail "build"
"$cmake" --install "$work" --prefix "$tmp/usr" --component Runtime >"$tmp/out" 2>&1 ||
    fail "cmake --install"

[ -x "$tmp/usr/games/dicesquad" ] || fail "no games/dicesquad"
[ -e "$tmp/usr/bin" ] && fail "an install into the games layout made bin/"
[ -d "$tmp/usr/share/games/dicesquad/data/records" ] || fail "no share/games/dicesquad/data"
[ -f "$tmp/usr/share/applications/org.dicesquad.DiceSquad.desktop" ] ||
    fail "the desktop entry left share/applications"

play_installed "$tmp/usr/games/dicesquad" "$tmp/usr/share/games/dicesquad"
mv "$tmp/usr" "$tmp/moved"
play_installed "$tmp/moved/games/dicesquad" "$tmp/moved/share/games/dicesquad"
echo "the games layout plays, also moved"
