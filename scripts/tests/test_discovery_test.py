#!/usr/bin/env python3
"""cmake/QuarnTestDiscovery.cmake over a fake test executable: the CTest
tests it writes are run by CTest. Each test's outcome must come through as
the executable reported it (a passing case passes, a skipped one is skipped,
a failing one fails; a skipped case's process that reports a leak at its
end fails), and every case must run exactly once, whether the cases share a
process or not. A process that ends before all its cases ran
(exit code 0 half-way, or a crash) fails its test, which names the cases
that did not run."""
import pathlib
import re
import shutil
import subprocess
import tempfile
import textwrap
import unittest

DISCOVERY = pathlib.Path(__file__).resolve().parent.parent.parent / "cmake" / "QuarnTestDiscovery.cmake"

# Answers as a GoogleTest executable does: its listing, and for a filter
# ("Suite.*:Suite.Case") a result line per case it runs and the exit code.
# Each case it runs is noted in ran.txt beside it.
FAKE_EXECUTABLE = textwrap.dedent("""\
    #!/usr/bin/env python3
    import fnmatch, os, pathlib, signal, sys
    SUITES = {suites!r}
    RESULTS = {{"Lone.Skips": "[  SKIPPED ]", "Leaks.Skips": "[  SKIPPED ]", "Lone.Fails": "[  FAILED  ]", "Small3.Fails": "[  FAILED  ]"}}
    # A case that ends the process as it starts, as exit(0) in a case would,
    # or crashes it.
    ENDINGS = {{"Ends.Early": lambda: sys.exit(0), "Ends.Crash": lambda: os.kill(os.getpid(), signal.SIGSEGV)}}
    # Cases that leave a leak behind: the leak checker reports it when the
    # process ends, after every result line, and ends the process with 23.
    LEAKING = {{"Leaks.Skips", "Leaks.Passes"}}
    if sys.argv[1] == "--gtest_list_tests":
        for suite, cases in SUITES.items():
            print(suite + ".")
            for case in cases:
                print("  " + case)
        sys.exit(0)
    patterns = sys.argv[1].removeprefix("--gtest_filter=").split(":")
    failed = False
    leaked = False
    with open(pathlib.Path(sys.argv[0]).parent / "ran.txt", "a") as ran:
        for suite, cases in SUITES.items():
            for name in (suite + "." + case for case in cases):
                if any(fnmatch.fnmatchcase(name, pattern) for pattern in patterns):
                    ran.flush()
                    ENDINGS.get(name, lambda: None)()
                    result = RESULTS.get(name, "[       OK ]")
                    print(result, name)
                    ran.write(name + "\\n")
                    failed = failed or "FAILED" in result
                    leaked = leaked or name in LEAKING
    if leaked:
        print("ERROR: LeakSanitizer: detected memory leaks")
        sys.exit(23)
    sys.exit(1 if failed else 0)
    """)

LONE_AND_SHARED = {"Lone": ["Passes", "Skips", "Fails"], "Shared": ["Passes"]}
# Eight cases: with two processes the first holds Big's four, the second
# the three small suites.
BIG_FIRST = {"Big": ["A", "B", "C", "D"], "Small1": ["A"], "Small2": ["A"], "Small3": ["A", "Fails"]}
# Ten cases in the last suite: the two before it still get a process each.
BIG_LAST = {"Small1": ["A"], "Small2": ["A"], "Big": [str(n) for n in range(10)]}

CASES = [
    {
        "name": "a process per case",
        "suites": LONE_AND_SHARED,
        "settings": {"QUARN_TEST_GROUP": "case"},
        "outcomes": {"Lone.Passes": "Passed", "Lone.Skips": "Skipped", "Lone.Fails": "Failed",
                     "Shared.Passes": "Passed"},
    },
    {
        "name": "a process per suite but for the suite named",
        "suites": LONE_AND_SHARED,
        "settings": {"QUARN_TEST_GROUP": "suite", "QUARN_TEST_CASE_SUITES": "Lone"},
        "outcomes": {"Lone.Passes": "Passed", "Lone.Skips": "Skipped", "Lone.Fails": "Failed",
                     "Shared": "Passed"},
    },
    {
        "name": "a case's process that reports a leak at its end fails, a skipped case's too",
        "suites": {"Leaks": ["Skips", "Passes"], "Shared": ["Passes"]},
        "settings": {"QUARN_TEST_GROUP": "case"},
        "outcomes": {"Leaks.Skips": "Failed", "Leaks.Passes": "Failed", "Shared.Passes": "Passed"},
    },
    {
        "name": "shared processes hold neighbouring suites with about as many cases each",
        "suites": BIG_FIRST,
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "2"},
        "outcomes": {"Big": "Passed", "Small1..Small3": "Failed"},
    },
    {
        "name": "every shared process holds a suite, however the cases lie",
        "suites": BIG_LAST,
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "3"},
        "outcomes": {"Small1": "Passed", "Small2": "Passed", "Big": "Passed"},
    },
    {
        "name": "fewer suites than processes: a process each",
        "suites": LONE_AND_SHARED,
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "4"},
        "outcomes": {"Lone": "Failed", "Shared": "Passed"},
    },
    {
        "name": "the suite named keeps a process per case beside the shared ones",
        "suites": {**LONE_AND_SHARED, **BIG_FIRST},
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "2",
                     "QUARN_TEST_CASE_SUITES": "Lone"},
        "outcomes": {"Lone.Passes": "Passed", "Lone.Skips": "Skipped", "Lone.Fails": "Failed",
                     "Shared..Big": "Passed", "Small1..Small3": "Failed"},
    },
]

# Processes that end before all their cases ran: the test fails and names
# the cases that did not run; the cases before the ending one still ran.
ENDED_EARLY = [
    {
        "name": "a case ends the shared process with exit code 0",
        "suites": {"Before": ["A"], "Ends": ["Early", "After"], "Later": ["A", "B"]},
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "1"},
        "outcomes": {"Before..Later": "Failed"},
        "not_run": ["Ends.Early", "Ends.After", "Later.A", "Later.B"],
    },
    {
        "name": "a case crashes the shared process",
        "suites": {"Before": ["A"], "Ends": ["Crash", "After"], "Later": ["A"]},
        "settings": {"QUARN_TEST_GROUP": "shared", "QUARN_TEST_PROCESSES": "1"},
        "outcomes": {"Before..Later": "Failed"},
        "not_run": ["Ends.Crash", "Ends.After", "Later.A"],
    },
    {
        "name": "a case ends a suite's process with exit code 0",
        "suites": {"Ends": ["Early", "After"], "Later": ["A"]},
        "settings": {"QUARN_TEST_GROUP": "suite"},
        "outcomes": {"Ends": "Failed", "Later": "Passed"},
        "not_run": ["Ends.Early", "Ends.After"],
    },
]


def run_discovered(folder, suites, settings):
    """The outcome of each CTest test, and the cases the fake ran, sorted."""
    executable = folder / "fake_tests"
    executable.write_text(FAKE_EXECUTABLE.format(suites=suites))
    executable.chmod(0o755)
    list_file = folder / "fake_tests_list.cmake"
    values = {
        "QUARN_TEST_EXECUTABLE": str(executable),
        "QUARN_TEST_WRAPPER": "",
        "QUARN_TEST_NAME": "fake",
        "QUARN_TEST_CASE_SUITES": "",
        "QUARN_TEST_PROCESSES": "4",
        "QUARN_TEST_LABELS": "unit",
        "QUARN_TEST_ENVIRONMENT": "",
        "QUARN_TEST_WORKING_DIRECTORY": str(folder),
        "QUARN_TEST_LIST_FILE": str(list_file),
        "QUARN_TEST_CMAKE": shutil.which("cmake"),
        **settings,
    }
    subprocess.run(["cmake", *[f"-D{key}={value}" for key, value in values.items()], "-P", str(DISCOVERY)],
                   check=True, capture_output=True)
    (folder / "CTestTestfile.cmake").write_text(f"include([==[{list_file}]==])\n")
    run = subprocess.run(["ctest", "--test-dir", str(folder), "--output-on-failure"], capture_output=True, text=True)
    outcomes = {name: outcome for name, outcome in
                re.findall(r"Test +#\d+: fake\.(\S+) \.+\**\s*(Passed|Failed|Skipped|Not Run)", run.stdout)}
    ran_file = folder / "ran.txt"
    ran = sorted(ran_file.read_text().split()) if ran_file.exists() else []
    return outcomes, ran, run.stdout


def named_as_not_run(output):
    """The cases a failed test's output lists as not run."""
    listed = re.search(r"before \d+ of its cases ran:\n((?:  \S+\n?)+)", output)
    return sorted(listed.group(1).split()) if listed else []


class TestDiscoveryTest(unittest.TestCase):
    def test_cases(self):
        for case in CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as folder:
                outcomes, ran, _ = run_discovered(pathlib.Path(folder), case["suites"], case["settings"])
                self.assertEqual(outcomes, case["outcomes"])
                every_case = sorted(f"{suite}.{name}" for suite, names in case["suites"].items() for name in names)
                self.assertEqual(ran, every_case)

    def test_processes_that_end_early(self):
        for case in ENDED_EARLY:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as folder:
                outcomes, ran, output = run_discovered(pathlib.Path(folder), case["suites"], case["settings"])
                self.assertEqual(outcomes, case["outcomes"])
                self.assertEqual(named_as_not_run(output), sorted(case["not_run"]), output)
                every_case = sorted(f"{suite}.{name}" for suite, names in case["suites"].items() for name in names)
                self.assertEqual(sorted(set(ran) | set(case["not_run"])), every_case)


if __name__ == "__main__":
    unittest.main()
