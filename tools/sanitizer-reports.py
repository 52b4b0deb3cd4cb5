#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Names the sanitizer report behind each failed test, from the report's own text.

    tools/sanitizer-reports.py RESULTS.xml      (CTest's --output-junit file)

AddressSanitizer, LeakSanitizer and UndefinedBehaviorSanitizer end a process with one shared exit
status, so the status cannot tell them apart; the first line of each report does. Prints one line
per failed test that carries a report and nothing for the others; exits 0 either way.
"""
import re
import sys
import xml.etree.ElementTree as ElementTree

# "==123==ERROR: AddressSanitizer: heap-use-after-free on address 0x... at pc 0x... bp ..."
ERROR_LINE = re.compile(r"ERROR: (AddressSanitizer|LeakSanitizer|ThreadSanitizer|MemorySanitizer): (.*)")
# "file.cpp:8:71: runtime error: signed integer overflow: ..." (UBSan has no ERROR line)
UB_LINE = re.compile(r"(\S+:\d+(?::\d+)?): runtime error: (.*)")
# Addresses and registers differ from run to run and say nothing about the kind of fault.
NOISE = re.compile(r"\s*(\(pc 0x[0-9a-f]+.*\)|at pc 0x[0-9a-f]+.*)$")


def first_report(text):
    for line in text.splitlines():
        if m := ERROR_LINE.search(line):
            return f"{m.group(1)}: {NOISE.sub('', m.group(2))}"
        if m := UB_LINE.search(line):
            return f"UndefinedBehaviorSanitizer: {m.group(2)} ({m.group(1)})"
    return None


def main(path):
    try:
        suite = ElementTree.parse(path).getroot()
    except (OSError, ElementTree.ParseError) as error:
        print(f"sanitizer-reports: cannot read {path}: {error}", file=sys.stderr)
        return 0
    found = []
    for case in suite.iter("testcase"):
        if case.get("status") != "fail":
            continue
        out = case.find("system-out")
        report = first_report(out.text or "" if out is not None else "")
        if report:
            found.append((case.get("name"), report))
    if found:
        print("sanitizer reports in the failed tests:")
        for name, report in found:
            print(f"  {name}: {report}")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__.strip(), file=sys.stderr)
        sys.exit(2)
    sys.exit(main(sys.argv[1]))
