#!/bin/bash
# The battle with every enhancer in its bar, at 16:9 and 4:3, for
# docs/screenshots: seeds a fresh store with the run's enhancers, then lets
# the app take the pictures. Usage: tools/enhancer_shots.sh BUILD_DIR OUT_DIR
set -euo pipefail
build=${1:-build}
out=${2:-docs/screenshots}
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/app" --headless --scene Title --save-dir "$dir" --frames 1 >/dev/null
python3 - "$dir/save.db" <<'PY'
import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = [("BattleDataEnhancersCollected", "enum_list", "[" + ",".join(map(str, range(25))) + "]"),
        ("HasTutorialShown", "bool", 1)]
db.executemany("INSERT OR REPLACE INTO kv(key, type, value) VALUES(?, ?, ?)", rows)
db.commit()
PY
"$build/app" --headless --scene Main --save-dir "$dir" --seed 3 --frames 1000 \
    --screenshot "$out/battle_enhancers.png"
"$build/app" --headless --scene Main --save-dir "$dir" --seed 3 --frames 1000 --size 1024x768 \
    --screenshot "$out/battle_enhancers_4x3.png"
