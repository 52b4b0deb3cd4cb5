# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""What every journey builds on: failing and skipping, the expected texts, and the context that
starts the programs a journey drives and ends them after it."""

import contextlib
import subprocess
from pathlib import Path

from desktop import DesktopError
from quorlane import Quorlane
import report as rpt

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
EXPECTED = HERE / "expected"


class Failure(AssertionError):
    pass


class Skip(Exception):
    """The machine lacks what a journey needs; the journey is skipped, not failed."""


SKIPPED = 77  # CTest's SKIP_RETURN_CODE for the journeys


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_text(expected, got, what):
    if got != expected:
        raise Failure(f"{what}: {rpt.first_difference(expected, got)}")


@contextlib.contextmanager
def step(what):
    """A desktop error (a wait that timed out, a tool that failed) inside the block fails the
    journey with `what` named: the case and the step, not a traceback."""
    try:
        yield
    except DesktopError as error:
        raise Failure(f"{what}: {error}") from None


def exit_status(app, timeout, what):
    try:
        return app.proc.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"quorlane still runs {timeout:g} s after {what}") from None


def default_report():
    return (EXPECTED / "default-report.txt").read_text()


def catalogue():
    return (EXPECTED / "catalogue.txt").read_text().splitlines()


class Context:
    def __init__(self, desktop, prefix, forms, workdir):
        self.desktop = desktop
        self.prefix = prefix
        self.forms = forms
        self.workdir = workdir
        self.apps = []

    def app(self, env=None, scale=1):
        env = dict(env or {})
        env.setdefault("LC_ALL", "C.UTF-8")
        app = Quorlane(self.desktop, self.prefix, self.forms, scale, env, name=f"quorlane-{len(self.apps) + 1}")
        self.apps.append(app)
        return app.start()

    def close_all(self):
        """Ends every program the journey started; returns what would not end when asked."""
        problems = []
        for app in self.apps:
            try:
                app.stop()
            except DesktopError as error:
                problems.append(str(error))
        return problems


def check_alive(app, what):
    """The program has handled `what` (it answers a ping sent after it) and still runs."""
    try:
        app.sync()
    except DesktopError as error:
        check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) after {what}")
        raise Failure(f"after {what}: {error}") from None
