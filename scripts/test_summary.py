#!/usr/bin/env python3
"""The verdict of scripts/test.sh over all its builds.

    test_summary.py [--ctest LABEL=JUNIT.xml]... [--fuzz LABEL=RESULTS.txt]...
                    [--step-failed TEXT]...

Reads ctest's JUnit files (ctest --output-junit) and scripts/fuzz.sh's results,
prints each build's counts, every skipped test with its reason (the message of
GTEST_SKIP, or the "SKIP: ..." line of a script) and every failure, and ends with
one line "N passed, N failed" (", N skipped" when any was skipped). A step that
could not run (a build that failed, a missing results file) counts as one failure.
Exit status 0 when nothing failed, else 1.
"""
import argparse
import sys
import xml.etree.ElementTree as ET


def skip_reason(testcase):
    out = testcase.findtext("system-out") or ""
    lines = out.splitlines()
    for i, line in enumerate(lines):
        # GTEST_SKIP() << "why": "file:line: Skipped" and the message below it.
        if line.endswith(": Skipped"):
            message = []
            for text in lines[i + 1:]:
                # The message ends at the test's end, a trace or the next skip.
                if (text.startswith("[") or text.startswith("Google Test trace:")
                        or text.endswith(": Skipped")):
                    break
                message.append(text.strip())
            reason = " ".join(m for m in message if m)
            if reason:
                return reason
    for line in lines:
        if line.startswith("SKIP:"):
            return line[len("SKIP:"):].strip()
    skipped = testcase.find("skipped")
    if skipped is not None and skipped.get("message"):
        return skipped.get("message")
    return "no reason given"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ctest", action="append", default=[])
    parser.add_argument("--fuzz", action="append", default=[])
    parser.add_argument("--step-failed", action="append", default=[])
    args = parser.parse_args()

    passed = failed = skipped = 0
    skips, failures = [], []
    counts = []
    unprivileged = []
    for entry in args.ctest:
        label, path = entry.split("=", 1)
        try:
            suite = ET.parse(path).getroot()
        except (OSError, ET.ParseError) as e:
            failures.append(f"{label}: no test results ({e})")
            failed += 1
            continue
        p = f = s = 0
        for case in suite.iter("testcase"):
            name = case.get("name")
            status = case.get("status")
            if status == "run":
                p += 1
                if name.startswith("unprivileged."):
                    unprivileged.append(f"{label}: {name}")
            elif status in ("notrun", "disabled") or case.find("skipped") is not None:
                s += 1
                skips.append(f"{label}: {name}: {skip_reason(case)}")
            else:
                f += 1
                failures.append(f"{label}: {name}")
        counts.append(f"{label}: {p} passed, {f} failed, {s} skipped")
        passed, failed, skipped = passed + p, failed + f, skipped + s
    for entry in args.fuzz:
        label, path = entry.split("=", 1)
        try:
            with open(path) as results:
                verdicts = [line.split() for line in results if line.strip()]
        except OSError as e:
            failures.append(f"{label}: no fuzz results ({e})")
            failed += 1
            continue
        p = sum(1 for v in verdicts if v[0] == "passed")
        f = len(verdicts) - p
        failures.extend(f"{label}: {v[1]}" for v in verdicts if v[0] != "passed")
        counts.append(f"{label}: {p} passed, {f} failed")
        passed, failed = passed + p, failed + f
    for step in args.step_failed:
        failures.append(step)
        failed += 1

    print("== Summary")
    for line in counts:
        print(line)
    if skips:
        print("Skipped:")
        for line in skips:
            print("  " + line)
    if unprivileged:
        print("The cases that skip as root ran as the user nobody in:")
        for line in unprivileged:
            print("  " + line)
    if failures:
        print("Failed:")
        for line in failures:
            print("  " + line)
    verdict = f"{passed} passed, {failed} failed"
    if skipped:
        verdict += f", {skipped} skipped"
    print(verdict)
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
