#!/usr/bin/env python3
"""The layer check fails on a planted fault and passes a sound tree."""
import subprocess
import sys
import tempfile
import unittest
from pathlib import Path

CHECK = Path(__file__).with_name("check_layers.py")

# One include down the layers, and the link graph that goes with it; a test
# program's edge to itself, as `cmake --graphviz` shows it, is no cycle.
SOUND_SOURCES = {
    "engine/log.h": "#pragma once\n",
    "ui/tabs.cpp": '#include "ui/tabs.h"\n#include "engine/log.h"\n',
    "scenes/map.cpp": '#include "ui/tabs.h"\n#include <vector>\n',
}
SOUND_GRAPH = """digraph links {
  "ui" -> "engine";
  "scenes" -> "ui";
  "game_tests" -> "scenes";
  "game_tests" -> "game_tests";
}
"""


class LayerCheck(unittest.TestCase):
    def run_check(self, sources, graph):
        with tempfile.TemporaryDirectory() as root:
            for name, text in sources.items():
                path = Path(root, name)
                path.parent.mkdir(parents=True, exist_ok=True)
                path.write_text(text)
            Path(root, "graph.dot").write_text(graph)
            done = subprocess.run([sys.executable, str(CHECK), root, str(Path(root, "graph.dot"))],
                                  capture_output=True, text=True)
        return done.returncode, done.stdout

    def test_a_sound_tree_passes(self):
        code, out = self.run_check(SOUND_SOURCES, SOUND_GRAPH)
        self.assertEqual(code, 0, out)
        self.assertIn("0 problem(s)", out)

    def test_a_planted_cycle_fails_in_either_graph_format(self):
        ours = SOUND_GRAPH.replace("}", '  "run" -> "ui";\n  "ui" -> "battle";\n'
                                        '  "battle" -> "run";\n}')
        # As `cmake --graphviz` writes it: node ids with the target in a label.
        graphviz = """digraph "DiceSquad" {
    "node0" [ label = "ui", shape = octagon ];
    "node1" [ label = "run", shape = octagon ];
    "node2" [ label = "battle", shape = octagon ];
    "node0" -> "node2"  // ui -> battle
    "node1" -> "node0" [ style = dotted ] // run -> ui
    "node2" -> "node1"  // battle -> run
}
"""
        for name, graph in (("ours", ours), ("graphviz", graphviz)):
            with self.subTest(name):
                code, out = self.run_check(SOUND_SOURCES, graph)
                self.assertEqual(code, 1, out)
                self.assertIn("library cycle: battle <-> run <-> ui", out)

    def test_a_link_up_the_layers_fails_without_a_cycle(self):
        code, out = self.run_check(SOUND_SOURCES, SOUND_GRAPH.replace("}", '  "ui" -> "run";\n}'))
        self.assertEqual(code, 1, out)
        self.assertIn("library ui links run, a layer above it", out)
        self.assertNotIn("cycle", out)

    def test_a_planted_upward_include_fails_with_its_place(self):
        sources = dict(SOUND_SOURCES)
        sources["ui/tooltip.cpp"] = '#include "engine/log.h"\n  #  include "battle/character.h"\n'
        sources["battle/dice.cpp"] = '#include "tests/support/app_fixture.h"\n'
        # Above the game too: a benchmark may use a tool, a tool no benchmark.
        sources["bench/map_bench.cpp"] = '#include "tools/headless_game/headless_game.h"\n'
        sources["tools/map_shots/main.cpp"] = '#include "bench/headless_game.h"\n'
        code, out = self.run_check(sources, SOUND_GRAPH)
        self.assertEqual(code, 1, out)
        self.assertIn("ui/tooltip.cpp:2: ui/ includes battle/, a layer above it", out)
        self.assertIn("battle/dice.cpp:1: battle/ includes tests/, a layer above it", out)
        self.assertIn("tools/map_shots/main.cpp:1: tools/ includes bench/, a layer above it", out)
        self.assertIn("3 problem(s)", out)


if __name__ == "__main__":
    unittest.main()
