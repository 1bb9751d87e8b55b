#!/bin/bash
# Takes the pictures in docs/screenshots again: every one already there comes
# from the gallery (or, for the map's walk and pan limits, from map_shots), and
# the gallery's contact sheet is added. Pictures no tool takes are left alone.
# Usage: tools/refresh_screenshots.sh [BUILD_DIR] [DOCS_DIR]
set -euo pipefail
build=${1:-build}
docs=${2:-docs/screenshots}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/tools/map_shots" "$dir/map" >"$dir/map.log" 2>&1 || { cat "$dir/map.log"; exit 1; }
"$build/tools/gallery" "$dir/gallery" >"$dir/gallery.log" 2>&1 || { cat "$dir/gallery.log"; exit 1; }
# The gallery's last: where both take a picture, its row is the one kept.
for shot in "$dir"/map/*.png "$dir"/gallery/*.png; do
    name=$(basename "$shot")
    if [[ -e "$docs/$name" || $name == contact_sheet.png ]]; then
        cp "$shot" "$docs/$name"
        echo "$docs/$name"
    fi
done
