#!/usr/bin/env python3
"""Flags game code that reaches the save store itself.

The run's facts have one owner, core/run_state: every other screen and manager
calls it, so a fact is read and written one way. Only the owner, the play
clock, the settings and the engine may name engine::SaveStore or open a store.
Folders that are not game code (app, tests, bench, tools, fuzz) are not looked
at: app hands the store to the game.
"""
import re
import sys
from pathlib import Path

NOT_GAME_CODE = {"app", "tests", "bench", "tools", "fuzz", "build", "docs", "data", "assets"}
# Paths relative to the root; a name ending in '*' covers every file it starts.
ALLOWED = [
    "engine/*",
    "core/run_state*",
    "core/time_manager.*",
    "run/settings_menu.*",
    "core/full_screen_key.*",  # the settings' full-screen choice, from F11 and Alt+Enter
]
# The store's type, or the engine's call that opens one and hands it back.
STORE = re.compile(r"\b(?:SaveStore|OpenGameStore)\b")
# Comments and string literals may name the store.
NOT_CODE = re.compile(r'//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"', re.S)


def allowed(relative):
    return any(relative.startswith(p[:-1]) if p.endswith("*") else relative == p
               for p in ALLOWED)


def blank(match):
    # Keeps the line numbers of what follows.
    return "\n" * match.group(0).count("\n")


def main(root):
    problems = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".h", ".cpp") or not path.is_file():
            continue
        relative = path.relative_to(root).as_posix()
        top = relative.split("/")[0]
        if (top in NOT_GAME_CODE or (root / top / "CMakeCache.txt").exists()
                or top.startswith(".") or allowed(relative)):
            continue
        source = path.read_text(encoding="utf-8", errors="replace")
        lines = source.splitlines()
        code = NOT_CODE.sub(blank, source)
        for number, line in enumerate(code.splitlines(), 1):
            if STORE.search(line):
                problems.append(f"{relative}:{number}: {lines[number - 1].strip()}")
    for p in problems:
        print(p)
    if problems:
        print(f"Found {len(problems)} direct store call(s) outside core/run_state; "
              "call run_state instead")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
