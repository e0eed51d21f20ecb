#!/usr/bin/env python3
"""Checks that threaded_tests holds every game test that the ThreadSanitizer run selects.

The ThreadSanitizer build (scripts/tsan) compiles only the test files of threaded_tests and
runs the tests of the filter below it; a test of that filter added to any other file would
silently never run under ThreadSanitizer. This lists the game tests that the filter selects
and finds the file that defines each one:

    python3 tools/threadedtests.py GAME_TESTS FILTER SOURCE...

GAME_TESTS is the game_tests program, FILTER the gtest filter, SOURCE the test files of
threaded_tests (relative to the repository). Exits 1, naming the test and its file, when a
selected test is defined elsewhere, and when the filter selects nothing.
"""
import pathlib
import re
import subprocess
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent


def selected_tests(program, gtest_filter):
    """(suite, test) for each test the filter selects, without instance prefixes or parameters."""
    listing = subprocess.run([program, "--gtest_list_tests", f"--gtest_filter={gtest_filter}"],
                             check=True, capture_output=True, text=True).stdout
    tests, suite = set(), None
    for line in listing.splitlines():
        if not line.strip() or line.startswith("Running main()"):
            continue
        if not line.startswith(" "):
            suite = line.strip().rstrip(".").split("/")[-1]
        elif suite:
            name = line.split("#")[0].strip().split("/")[0]
            tests.add((suite, name))
    return tests


def defining_files(suite, name):
    pattern = re.compile(r"\b(?:TEST|TEST_F|TEST_P|TYPED_TEST|TYPED_TEST_P)\(\s*" + re.escape(suite) +
                         r"\s*,\s*" + re.escape(name) + r"\s*\)")
    return sorted(str(path.relative_to(ROOT)) for path in (ROOT / "tests").rglob("*.cpp")
                  if pattern.search(path.read_text(encoding="utf-8")))


def main():
    if len(sys.argv) < 4:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    program, gtest_filter, sources = sys.argv[1], sys.argv[2], set(sys.argv[3:])
    tests = selected_tests(program, gtest_filter)
    if not tests:
        print(f"the filter {gtest_filter} selects no game test")
        return 1
    missing = 0
    for suite, name in sorted(tests):
        files = defining_files(suite, name)
        if not files:
            print(f"{suite}.{name}: no test file defines it")
            missing += 1
        elif not any(f in sources for f in files):
            print(f"{suite}.{name} is in {', '.join(files)}, which threaded_tests does not build")
            missing += 1
    print(f"{len(tests)} tests selected (each parameterised test once), {missing} outside threaded_tests")
    return 1 if missing else 0


if __name__ == "__main__":
    sys.exit(main())
