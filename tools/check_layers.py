#!/usr/bin/env python3
"""Checks that the game's folders are layers.

usage: check_layers.py ROOT LINK_GRAPH.dot

The link graph is the one CMake writes at configure time (build/link_graph.dot)
or the output of `cmake --graphviz`. It fails on any cycle among the targets,
on a folder's library that links a library of a folder above it, and on an
#include from one folder into a folder above it.
"""
import re
import sys
from pathlib import Path

# Lowest first: each folder may use only those before it.
LAYERS = ["engine", "core", "ui", "run", "battle", "overlays", "scenes", "app"]
# Above every layer: they may use the game, the game never uses them. The
# tools (the autoplayer, the headless game) serve the benchmarks and the tests.
ON_TOP = ["tools", "bench", "fuzz", "tests"]
RANK = {name: i for i, name in enumerate(LAYERS + ON_TOP)}

NODE = re.compile(r'^\s*"([^"]+)"\s*\[\s*label\s*=\s*"([^"]+)"')
EDGE = re.compile(r'^\s*"([^"]+)"\s*->\s*"([^"]+)"')
INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')


def read_graph(path):
    """The edges of a graphviz file, by target name."""
    labels, edges = {}, []
    for line in Path(path).read_text(encoding="utf-8").splitlines():
        if m := EDGE.match(line):
            edges.append((m.group(1), m.group(2)))
        elif m := NODE.match(line):
            labels[m.group(1)] = m.group(2)
    graph = {}
    for a, b in edges:
        # `cmake --graphviz` shows a test program depending on itself (its test
        # discovery runs it); CMake refuses a target that links itself anyway.
        if a != b:
            graph.setdefault(labels.get(a, a), set()).add(labels.get(b, b))
    return graph


def cycles(graph):
    """The groups of targets that reach each other through their links."""
    index, low, stack, on_stack, groups = {}, {}, [], set(), []
    nodes = sorted(set(graph) | {b for deps in graph.values() for b in deps})

    def visit(v):
        # Tarjan's walk, iterative so a deep graph cannot overflow the stack.
        work = [(v, iter(sorted(graph.get(v, ()))))]
        index[v] = low[v] = len(index)
        stack.append(v)
        on_stack.add(v)
        while work:
            node, children = work[-1]
            child = next(children, None)
            if child is None:
                work.pop()
                if work:
                    low[work[-1][0]] = min(low[work[-1][0]], low[node])
                if low[node] == index[node]:
                    group = []
                    while True:
                        w = stack.pop()
                        on_stack.discard(w)
                        group.append(w)
                        if w == node:
                            break
                    if len(group) > 1:
                        groups.append(sorted(group))
            elif child not in index:
                index[child] = low[child] = len(index)
                stack.append(child)
                on_stack.add(child)
                work.append((child, iter(sorted(graph.get(child, ())))))
            elif child in on_stack:
                low[node] = min(low[node], index[child])

    for v in nodes:
        if v not in index:
            visit(v)
    return groups


def upward_links(graph):
    return [(a, b) for a, deps in sorted(graph.items()) for b in sorted(deps)
            if a in RANK and b in RANK and RANK[b] > RANK[a]]


def upward_includes(root):
    found = []
    for folder in LAYERS + ON_TOP:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix not in (".h", ".cpp"):
                continue
            lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
            for number, line in enumerate(lines, 1):
                m = INCLUDE.match(line)
                if m and m.group(1) in RANK and RANK[m.group(1)] > RANK[folder]:
                    found.append(f"{path.relative_to(root)}:{number}: {folder}/ includes "
                                 f"{m.group(1)}/, a layer above it")
    return found


def main(root, graph_file):
    graph = read_graph(graph_file)
    problems = [f"library cycle: {' <-> '.join(group)}" for group in cycles(graph)]
    problems += [f"library {a} links {b}, a layer above it" for a, b in upward_links(graph)]
    problems += upward_includes(root)
    for p in problems:
        print(p)
    print(f"layers {' <- '.join(LAYERS)}: {len(problems)} problem(s)")
    return 1 if problems else 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(Path(sys.argv[1]).resolve(), sys.argv[2]))
