#!/usr/bin/env python3
"""Flags lambdas that capture by value inside a co_await expression.

g++ 12 destroys such a closure temporary twice (a use-after-free), so the
sources must capture by reference there or name the lambda first.
"""
import re
import sys
from pathlib import Path

FOLDERS = ["engine", "core", "battle", "run", "ui", "overlays", "scenes", "app", "tests", "bench", "tools"]
# A capture list is safe when every capture is by reference or `this`.
SAFE_CAPTURE = re.compile(r"^\s*(|&|this|\*this|&\s*\w+)(\s*,\s*(&|this|&\s*\w+))*\s*$")


def co_await_expressions(text):
    """Yields (line number, expression) for each co_await up to its ';'."""
    for m in re.finditer(r"\bco_await\b", text):
        end = text.find(";", m.end())
        if end < 0:
            end = len(text)
        yield text.count("\n", 0, m.start()) + 1, text[m.end():end]


def main(root):
    problems = []
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            text = path.read_text(encoding="utf-8", errors="replace")
            # Comments may show the pattern; keep line numbers intact.
            text = re.sub(r"//[^\n]*", "", text)
            for line, expr in co_await_expressions(text):
                for cap in re.finditer(r"\[([^\[\]]*)\]\s*(\(|\{|mutable|->)", expr):
                    if not SAFE_CAPTURE.match(cap.group(1)):
                        problems.append(f"{path.relative_to(root)}:{line}: lambda capturing [{cap.group(1)}] inside co_await")
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(Path(sys.argv[1] if len(sys.argv) > 1 else ".").resolve()))
