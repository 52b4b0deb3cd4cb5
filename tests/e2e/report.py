# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The report as the user expects to read it, block by block."""

import re
from dataclasses import dataclass
from pathlib import Path

RULE = "-" * 29
DEFAULT_REPORT = Path(__file__).resolve().parent / "expected" / "default-report.txt"


@dataclass
class Client:
    name: str
    level: int = 1
    tax: int = 0          # Tax Collection Amount (level 2)
    requests: int = 0     # Additional Amount Requested (level 2)
    citizens: int = 0     # Total Citizens Amount (level 3)
    additional: int = 0   # Additional Amount Requested (level 3)


def clients_of(text):
    """The clients a report was made of, read back from its blocks (amounts comma-separated)."""
    def amount(line, label):
        found = re.fullmatch(re.escape(label) + r": (-?[\d,]+) Million", line)
        if not found:
            raise ValueError(f"not a {label!r} line: {line!r}")
        return int(found.group(1).replace(",", ""))

    clients = []
    for blk in blocks_of(text)[0]:
        lines = blk.split("\n")
        c = Client(lines[1])
        if "Processing: Level 2" in lines:
            at = lines.index("Processing: Level 2")
            c.level = 2
            c.tax = amount(lines[at + 1], "Tax Collection Amount")
            c.requests = amount(lines[at + 2], "Additional Amount Requested")
        if "Processing: Level 3" in lines:
            at = lines.index("Processing: Level 3")
            c.level = 3
            c.citizens = amount(lines[at + 1], "Total Citizens Amount")
            c.additional = amount(lines[at + 2], "Additional Amount Requested")
        clients.append(c)
    return tuple(clients)


def amount(n, sep):
    return f"{n:,}".replace(",", sep)


def block(c, sep=","):
    lines = [RULE, c.name, "Processing: Level 1", f"Default Transfer Amount: {amount(1000, sep)} Million"]
    total = 1000
    if c.level in (2, 3):
        lines += ["", "Processing: Level 2",
                  f"Tax Collection Amount: {amount(c.tax, sep)} Million",
                  f"Additional Amount Requested: {amount(c.requests, sep)} Million"]
        total += c.tax + c.requests
    if c.level == 3:
        lines += ["", "Processing: Level 3",
                  f"Total Citizens Amount: {amount(c.citizens, sep)} Million",
                  f"Additional Amount Requested: {amount(c.additional, sep)} Million"]
        total += c.citizens + c.additional
    lines += ["",
              f"Kelvaro :: Account Balance Reset to Value/Amount: {amount(total, sep)} Million.....Done",
              f"Kelvaro :: Amount Ready for International Wire Transfer: {amount(total, sep)} Million.",
              RULE, ""]
    return "".join(line + "\n" for line in lines)


def report(clients, sep=","):
    return "".join(block(c, sep) for c in clients)


def blocks_of(text):
    """Splits a report into its blocks (each from the opening rule to the empty line after the closing one)."""
    lines = text.split("\n")
    out, current = [], []
    for line in lines:
        current.append(line)
        if len(current) >= 2 and current[-2] == RULE and line == "" and len(current) > 3:
            out.append("\n".join(current) + "\n")
            current = []
    return out, "\n".join(current)


def first_difference(expected, got):
    """Where two texts part, for a failure message that points at the line."""
    e, g = expected.split("\n"), got.split("\n")
    for i, (a, b) in enumerate(zip(e, g)):
        if a != b:
            return f"line {i + 1}: expected {a!r}, got {b!r}"
    if len(e) != len(g):
        return f"expected {len(e)} lines, got {len(g)} (first extra or missing: {(e[len(g):] or g[len(e):])[0]!r})"
    return "texts differ only in line ends"


# The start-up register, read from the default report: that file is where it is written down.
DEFAULT_CLIENTS = clients_of(DEFAULT_REPORT.read_text())
