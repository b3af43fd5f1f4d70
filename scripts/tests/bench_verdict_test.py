#!/usr/bin/env python3
"""The verdicts of scripts/bench: a goal's median, its repetitions' spread
and the margin it must beat its bound by."""
import importlib.machinery
import importlib.util
import pathlib
import unittest

BENCH = pathlib.Path(__file__).resolve().parent.parent / "bench"


def load_bench():
    loader = importlib.machinery.SourceFileLoader("bench", str(BENCH))
    description = importlib.util.spec_from_loader("bench", loader)
    module = importlib.util.module_from_spec(description)
    loader.exec_module(module)
    return module


bench = load_bench()

# name, the figure of each repetition, the bound, whether it is an upper
# bound, the verdict.
CASES = [
    ("upper bound beaten by more than the margin", [0.50, 0.51, 0.52], 1.0, True, "met"),
    # 0.997 beats 1.1 by 9.4 % of the bound: a copy that costs a bare copy.
    ("median within 10 % of an upper bound", [0.995, 0.997, 1.0], 1.1, True,
     "not met (inside the margin of 10 %)"),
    ("spread wider than the margin widens it", [0.70, 0.80, 0.90], 1.0, True,
     "not met (inside the margin of 25 %)"),
    ("median over an upper bound", [1.2, 1.3, 1.4], 1.0, True, "not met"),
    ("lower bound beaten by more than the margin", [3.4, 3.5, 3.6], 3.0, False, "met"),
    ("median within 10 % of a lower bound", [3.1, 3.2, 3.2], 3.0, False, "not met (inside the margin of 10 %)"),
    ("median under a lower bound", [2.0, 2.1, 2.2], 3.0, False, "not met"),
]


class GoalVerdicts(unittest.TestCase):
    def test_cases(self):
        for name, values, limit, upper, verdict in CASES:
            with self.subTest(name):
                goal = bench.Goal(name, lambda runs: runs["figure"], limit, upper=upper)
                _, _, judged = goal.judge([{"figure": value} for value in values])
                self.assertEqual(judged, verdict)

    def test_rows_of_fewer_repetitions_are_named(self):
        runs = {"Open/1": [{}] * 5, "Open/2": [{}] * 3, "Export": [{}] * 3}
        self.assertEqual(bench.fewer_repetitions(runs, 5), ", 3 for Open/2, Export")
        self.assertEqual(bench.fewer_repetitions({"Open/1": [{}] * 5}, 5), "")


if __name__ == "__main__":
    unittest.main()
