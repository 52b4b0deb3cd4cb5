#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""End-to-end journeys through the installed Quorlane on a desktop of their own.

    quorlane_e2e.py install --build BUILD --prefix PREFIX
    quorlane_e2e.py run --prefix PREFIX [--work DIR] [JOURNEY...]
    quorlane_e2e.py screenshots --build BUILD --out DIR [--work DIR]

`run` starts Xvfb and openbox, then for each journey a fresh quorlane, driven only with X input
(xdotool) and read only through the X server, the clipboard and pictures; the wayland journeys
bring their own desktops (weston, or mutter, in an Xvfb of its own). Without journey names it runs them all.
It prints one line per journey and a closing count; it exits 77 when every journey run was
skipped for want of what it needs.
"""

import argparse
import contextlib
import os
import shutil
import subprocess
import sys
import time
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # the suite runs from the source tree: leave no __pycache__ there
sys.path.insert(0, str(HERE))

from desktop import Desktop, DesktopError  # noqa: E402
from forms import load_forms  # noqa: E402
from journey_support import SKIPPED, SOURCE, Context, Failure, Skip, catalogue, check, check_text, default_report  # noqa: E402
from journeys_add_country import TYPING_SLICES, journey_add, journey_full_register, journey_typing_slice  # noqa: E402
from journeys_desktop import journey_keys_at_window_change, journey_screen_shrink, journey_window_manager  # noqa: E402
from journeys_edit_country import journey_edit  # noqa: E402
from journeys_main_window import journey_delete, journey_keyboard, journey_link, journey_locale, journey_start  # noqa: E402
from journeys_paste import journey_paste_pane, journey_paste_spin_edit  # noqa: E402
from journeys_wayland import journey_wayland, journey_wayland_modal  # noqa: E402
import report as rpt  # noqa: E402
from report import DEFAULT_CLIENTS  # noqa: E402
from screenshots import take_screenshots  # noqa: E402


JOURNEYS = {
    "start": journey_start,
    "add": journey_add,
    "edit": journey_edit,
    "delete": journey_delete,
    "link": journey_link,
    "locale": journey_locale,
    "full-register": journey_full_register,
    **{f"typing-{i + 1}": journey_typing_slice(i) for i in range(TYPING_SLICES)},
    "keyboard": journey_keyboard,
    "paste-pane": journey_paste_pane,
    "paste-spin-edit": journey_paste_spin_edit,
    "window-manager": journey_window_manager,
    "screen-shrink": journey_screen_shrink,
    "keys-at-window-change": journey_keys_at_window_change,
    "wayland": journey_wayland,
    "wayland-modal": journey_wayland_modal,
}
# Journeys that bring a desktop of their own: the X desktop is not started for them.
OWN_DESKTOP = {"wayland", "wayland-modal"}


def self_check():
    """The blocks the journeys build from the clients read back from the default report must give
    that report exactly (so the builder and the reader agree with the file)."""
    check_text(default_report(), rpt.report(DEFAULT_CLIENTS), "expected-report builder against default-report.txt")
    check(len(set(catalogue())) == len(catalogue()), "catalogue.txt must hold distinct names")


def run_journeys(prefix, names, workdir):
    self_check()
    forms = load_forms(SOURCE)
    passed, failed, skipped = [], [], []
    workdir.mkdir(parents=True, exist_ok=True)
    with contextlib.ExitStack() as stack:
        desktop = None
        if any(name not in OWN_DESKTOP for name in names):
            desktop = stack.enter_context(Desktop(workdir / "desktop"))
            print(f"desktop on {desktop.display}, {desktop.width}x{desktop.height}", flush=True)
        for name in names:
            ctx = Context(desktop, prefix, forms, workdir)
            started = time.monotonic()
            try:
                JOURNEYS[name](ctx)
                problems = ctx.close_all()
                check(not problems, "; ".join(problems))
            except Skip as reason:
                skipped.append(name)
                print(f"skip {name}: {reason}", flush=True)
            except (Failure, DesktopError) as error:
                failed.append(name)
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {error}", flush=True)
                if desktop and name not in OWN_DESKTOP:
                    print(f"  screen: {desktop.screenshot_screen(workdir / f'{name}-failure.png')}", flush=True)
                # What each program was doing when the journey gave up: a hang looks other than
                # a wrong display or a crash.
                for app in ctx.apps:
                    print(app.describe(), flush=True)
                if not isinstance(error, Failure):
                    traceback.print_exc()
            else:
                passed.append(name)
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
            finally:
                for problem in ctx.close_all():
                    print(f"  {problem}", flush=True)
    print(f"{len(passed)} passed, {len(failed)} failed" + (f", {len(skipped)} skipped" if skipped else ""))
    if failed:
        return 1
    return SKIPPED if skipped and not passed else 0


# --- installing ---------------------------------------------------------------------------------

def install(build, prefix):
    """Installs the build into prefix, afresh, as a user would with cmake --install."""
    if prefix.exists():
        shutil.rmtree(prefix)
    result = subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        return result.returncode
    executable = prefix / "bin" / "quorlane"
    if not os.access(executable, os.X_OK):
        print(f"{executable} was not installed", file=sys.stderr)
        return 1
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("install")
    p.add_argument("--build", type=Path, required=True)
    p.add_argument("--prefix", type=Path, required=True)
    p = sub.add_parser("run")
    p.add_argument("--prefix", type=Path, required=True)
    p.add_argument("--work", type=Path)
    p.add_argument("journeys", nargs="*", metavar="JOURNEY", help="of: " + ", ".join(JOURNEYS))
    p = sub.add_parser("screenshots")
    p.add_argument("--build", type=Path, required=True)
    p.add_argument("--out", type=Path, required=True)
    p.add_argument("--work", type=Path)
    args = parser.parse_args(argv)

    if args.command == "install":
        return install(args.build.resolve(), args.prefix.resolve())
    if args.command == "run":
        names = args.journeys or list(JOURNEYS)
        unknown = [n for n in names if n not in JOURNEYS]
        if unknown:
            parser.error("no journey " + ", ".join(unknown))
        work = (args.work or args.prefix.parent / "work").resolve()
        return run_journeys(args.prefix.resolve(), names, work)
    work = (args.work or args.build / "e2e-screenshots").resolve()
    prefix = work / "prefix"
    status = install(args.build.resolve(), prefix)
    return status or take_screenshots(prefix, args.out.resolve(), work)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
