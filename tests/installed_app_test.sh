#!/usr/bin/env bash
# Installs the current build into a temporary prefix and plays the installed
# game from another folder: it must read its own files, never the source tree.
#   installed_app_test.sh BUILD_DIR SOURCE_DIR [CMAKE]
set -euo pipefail
build="$1" source="$2" cmake="${3:-cmake}"
source "$(dirname "$0")/install_test_kit.sh"

"$cmake" --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log" >&2; fail "cmake --install"; }
share="$tmp/prefix/share/dicesquad"
mkdir -p "$tmp/elsewhere"
cd "$tmp/elsewhere"

# The game for N frames on the battle; its output lands in $tmp/out.
play() {
    set +e
    "$tmp/prefix/bin/dicesquad" --headless --frames 60 --scene Main --save-dir "$tmp/save" "$@" \
        >"$tmp/out" 2>&1
    status=$?
    set -e
}
event_count() { sed -n 's/.*Loaded \([0-9]*\) records with label: event$/\1/p' "$tmp/out"; }

play
[ "$status" -eq 0 ] || fail "the installed game exited with $status"
grep -q '\[error\]' "$tmp/out" && fail "the installed game logged an error"
grep -qi 'not found' "$tmp/out" && fail "the installed game missed a file"
grep -qF "Content from $share, assets from $share/assets" "$tmp/out" ||
    fail "the installed game did not read its own share/dicesquad"
grep -qF "$source" "$tmp/out" && fail "the installed game named the source tree"
installed_events="$(event_count)"
[ -n "$installed_events" ] || fail "no event records loaded"

# --data-dir: a copy of the data is played, and a fault put into the copy is found there.
mkdir -p "$tmp/copy"
cp -r "$share/data" "$tmp/copy/data"
play --data-dir "$tmp/copy"
[ "$status" -eq 0 ] || fail "the game on a copied data folder exited with $status"
grep -qF "Content from $tmp/copy," "$tmp/out" || fail "--data-dir was not used"
[ "$(event_count)" -eq "$installed_events" ] || fail "the copy loaded $(event_count) events"
sed -i '0,/"labels": \["event"\]/s//"labels": ["retired"]/' "$tmp/copy/data/records/events.json"
set +e
"$tmp/prefix/bin/dicesquad" --check-content --data-dir "$tmp/copy" >"$tmp/out" 2>&1
status=$?
set -e
[ "$status" -eq 1 ] || fail "the content check of the changed copy gave status $status, not 1"
grep -qF "events.json" "$tmp/out" || fail "the changed record of the copy was not seen"

# A --data-dir without data/ in it is refused by name.
play --data-dir "$tmp/nowhere"
[ "$status" -eq 2 ] || fail "a missing --data-dir gave status $status, not 2"
grep -qF -- "--data-dir $tmp/nowhere" "$tmp/out" || fail "the refusal does not name the folder"

# An install without its data says where it looked and stops.
mv "$share/data" "$tmp/moved-data"
play
[ "$status" -eq 1 ] || fail "missing content gave status $status, not 1"
for place in "$tmp/prefix/bin" "$tmp/prefix" "$share"; do
    grep -qF "$place" "$tmp/out" || fail "the error does not name $place"
done
mv "$tmp/moved-data" "$share/data"

# A --data-dir holding data/ and assets/ gives the art too: the install's own art moved away.
cp -r "$share" "$tmp/whole"
mv "$share/assets" "$tmp/moved-assets"
play --data-dir "$tmp/whole"
[ "$status" -eq 0 ] || fail "the game on a copied data and assets folder exited with $status"
grep -qF "Content from $tmp/whole, assets from $tmp/whole/assets" "$tmp/out" ||
    fail "--data-dir did not give the art"
grep -q '\[error\]' "$tmp/out" && fail "the game on a copied data and assets folder logged an error"
mv "$tmp/moved-assets" "$share/assets"

# The autoplayer is a developer tool: off the PATH, and it finds the same files.
[ -e "$tmp/prefix/bin/dicesquad-autoplay" ] && fail "the autoplayer was installed into bin/"
if [ -x "$tmp/prefix/libexec/dicesquad/dicesquad-autoplay" ]; then
    "$tmp/prefix/libexec/dicesquad/dicesquad-autoplay" --battles 1 --seed 2 >"$tmp/out" 2>&1 ||
        fail "the installed autoplayer failed"
else
    fail "the autoplayer is not in libexec/dicesquad"
fi
echo "installed game plays from $tmp/elsewhere"
