#!/usr/bin/env python3
"""cmake/QuarnTestDiscovery.cmake over a fake test executable: the CTest
tests it writes are run by CTest, and each case's outcome must come through
as the executable reported it (a passing case passes, a skipped one is
skipped, a failing one fails), whether its cases share a process or not."""
import pathlib
import re
import subprocess
import tempfile
import textwrap
import unittest

DISCOVERY = pathlib.Path(__file__).resolve().parent.parent.parent / "cmake" / "QuarnTestDiscovery.cmake"

# Answers as a GoogleTest executable does: its listing, then each filter's
# run with the case's own result line and exit code.
FAKE_EXECUTABLE = textwrap.dedent("""\
    #!/bin/sh
    case "$1" in
    --gtest_list_tests) printf 'Lone.\\n  Passes\\n  Skips\\n  Fails\\nShared.\\n  Passes\\n' ;;
    --gtest_filter=Lone.Passes|--gtest_filter=Shared.*) echo '[       OK ] passed' ;;
    --gtest_filter=Lone.Skips) echo '[  SKIPPED ] skipped' ;;
    --gtest_filter=Lone.Fails) echo '[  FAILED  ] failed'; exit 1 ;;
    *) exit 2 ;;
    esac
    """)

CASES = [
    {
        "name": "a process per case",
        "settings": {"QUARN_TEST_GROUP": "case"},
        "outcomes": {"Lone.Passes": "Passed", "Lone.Skips": "Skipped", "Lone.Fails": "Failed",
                     "Shared.Passes": "Passed"},
    },
    {
        "name": "a process per suite but for the suite named",
        "settings": {"QUARN_TEST_GROUP": "suite", "QUARN_TEST_CASE_SUITES": "Lone"},
        "outcomes": {"Lone.Passes": "Passed", "Lone.Skips": "Skipped", "Lone.Fails": "Failed",
                     "Shared": "Passed"},
    },
]


def run_discovered(folder, settings):
    executable = folder / "fake_tests"
    executable.write_text(FAKE_EXECUTABLE)
    executable.chmod(0o755)
    list_file = folder / "fake_tests_list.cmake"
    values = {
        "QUARN_TEST_EXECUTABLE": str(executable),
        "QUARN_TEST_WRAPPER": "",
        "QUARN_TEST_NAME": "fake",
        "QUARN_TEST_CASE_SUITES": "",
        "QUARN_TEST_LABELS": "unit",
        "QUARN_TEST_ENVIRONMENT": "",
        "QUARN_TEST_WORKING_DIRECTORY": str(folder),
        "QUARN_TEST_LIST_FILE": str(list_file),
        **settings,
    }
    subprocess.run(["cmake", *[f"-D{key}={value}" for key, value in values.items()], "-P", str(DISCOVERY)],
                   check=True, capture_output=True)
    (folder / "CTestTestfile.cmake").write_text(f"include([==[{list_file}]==])\n")
    run = subprocess.run(["ctest", "--test-dir", str(folder)], capture_output=True, text=True)
    return {name: outcome for name, outcome in
            re.findall(r"Test +#\d+: fake\.(\S+) \.+\**\s*(Passed|Failed|Skipped|Not Run)", run.stdout)}


class TestDiscoveryTest(unittest.TestCase):
    def test_cases(self):
        for case in CASES:
            with self.subTest(case["name"]), tempfile.TemporaryDirectory() as folder:
                self.assertEqual(run_discovered(pathlib.Path(folder), case["settings"]), case["outcomes"])


if __name__ == "__main__":
    unittest.main()
