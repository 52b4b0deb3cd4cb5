#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The program's command line and its start without a display, run on the built executable:

    command_line.py QUORLANE VERSION

--help and --version answer without a display and exit 0; anything else on the command line is
refused with status 1; with no usable display the program says so in one line and exits 1,
where Qt on its own aborts. Prints one line per case and fails when any case fails."""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

EXPECTED_HELP = """Usage: {exe} [options]
Quorlane keeps a register of the Kelvaro bank's clients and reports on it.

Options:
  -h, --help     Displays help on commandline options.
  -v, --version  Displays version information.
"""


def bare_env(**extra):
    """The environment without any display, plus `extra` (None removes a name)."""
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE")}
    for k, v in extra.items():
        if v is None:
            env.pop(k, None)
        else:
            env[k] = v
    return env


def free_display_number():
    """A display number with no X server behind it (no socket)."""
    n = 150
    while Path(f"/tmp/.X11-unix/X{n}").exists() or Path(f"/tmp/.X{n}-lock").exists():
        n += 1
    return n


def run(exe, args, env, timeout=30):
    return subprocess.run([exe, *args], env=env, capture_output=True, text=True, timeout=timeout)


def stays_up(exe, env, name, case):
    """Starts the program; it must still run after a few seconds, and end on SIGTERM."""
    proc = subprocess.Popen([exe], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    try:
        proc.wait(3)
        case(name, False, f"exited with {proc.returncode}: {proc.stderr.read()!r}")
        return None
    except subprocess.TimeoutExpired:
        proc.terminate()
        status = proc.wait(10)
        case(name, True)
        return status


def main(argv):
    exe, version = argv[1], argv[2]
    failures = []

    def case(name, ok, detail=""):
        print(f"{'ok  ' if ok else 'FAIL'} {name}{'' if ok else ': ' + detail}", flush=True)
        if not ok:
            failures.append(name)

    for args in (["--help"], ["-h"]):
        r = run(exe, args, bare_env())
        case(f"{args[0]} without a display", r.returncode == 0 and r.stdout == EXPECTED_HELP.format(exe=exe)
             and r.stderr == "", f"status {r.returncode}, stdout {r.stdout!r}, stderr {r.stderr!r}")
    for args in (["--version"], ["-v"]):
        r = run(exe, args, bare_env())
        case(f"{args[0]} without a display", r.returncode == 0 and r.stdout == f"quorlane {version}\n" and r.stderr == "",
             f"status {r.returncode}, stdout {r.stdout!r}, stderr {r.stderr!r}")

    refused = [(["--bogus"], "Unknown option 'bogus'.\n"),
               (["-platform", "xcb"], "Unknown option 'platform'.\n"),
               (["--help-all"], "Unknown option 'help-all'.\n"),
               (["report.txt"], "Unexpected argument 'report.txt'.\n")]
    for args, message in refused:
        r = run(exe, args, bare_env())
        case(f"{' '.join(args)} refused", r.returncode == 1 and r.stderr == message and r.stdout == "",
             f"status {r.returncode}, stderr {r.stderr!r}")

    with tempfile.TemporaryDirectory(prefix="quorlane-no-display-") as runtime:
        os.chmod(runtime, 0o700)
        # What each line must say: what is missing, and how to get a display (a virtual X server
        # that picks a free display number, never a fixed one that may be taken).
        no_x, no_x_empty = "DISPLAY is not set", "DISPLAY is empty"
        no_wayland, x_server = "cannot reach the Wayland display", "xvfb-run -a quorlane"
        no_display = [
            ("DISPLAY unset", bare_env(), (no_x, x_server), (no_wayland,)),
            ("DISPLAY empty", bare_env(DISPLAY=""), (no_x_empty, x_server), (no_x, no_wayland)),
            ("DISPLAY naming no server", bare_env(DISPLAY=f":{free_display_number()}"),
             ("cannot open the X display", x_server), (no_wayland,)),
            ("DISPLAY on an unknown host", bare_env(DISPLAY="quorlane-no-such-host.invalid:0"),
             ("cannot open the X display", x_server), ()),
            ("Wayland with no compositor", bare_env(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY="quorlane-none",
                                                    XDG_RUNTIME_DIR=runtime),
             (no_wayland + ' "quorlane-none"', "WAYLAND_DISPLAY at a running compositor"), (no_x, x_server)),
            ("Wayland session, nothing running", bare_env(XDG_SESSION_TYPE="wayland", XDG_CURRENT_DESKTOP="KDE",
                                                          XDG_RUNTIME_DIR=runtime), (no_wayland,), (no_x,)),
            # Neither platform named: X is tried first, and the Wayland socket the user named is
            # missing too.
            ("WAYLAND_DISPLAY with no compositor, no X", bare_env(WAYLAND_DISPLAY="quorlane-none",
                                                                  XDG_RUNTIME_DIR=runtime),
             (no_x, no_wayland + ' "quorlane-none"', x_server, "WAYLAND_DISPLAY at a running compositor"), ()),
        ]
        for name, env, said, unsaid in no_display:
            r = run(exe, [], env)
            lines = r.stderr.splitlines()
            case(f"{name}: one line, status 1", r.returncode == 1 and len(lines) == 1
                 and all(s in lines[0] for s in said) and not any(s in lines[0] for s in unsaid)
                 and "quorlane" in lines[0] and "Reinstalling" not in r.stderr,
                 f"status {r.returncode}, stderr {r.stderr!r}")

    # A Wayland compositor of our own (headless weston): the check lets the program start there.
    if shutil.which("weston"):
        with tempfile.TemporaryDirectory(prefix="quorlane-wayland-") as runtime:
            os.chmod(runtime, 0o700)
            socket = f"quorlane-cli-{os.getpid()}"
            weston = subprocess.Popen(["weston", "--backend=headless-backend.so", f"--socket={socket}",
                                       "--use-pixman", "--idle-time=0"], env=bare_env(XDG_RUNTIME_DIR=runtime),
                                      stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            try:
                deadline = time.monotonic() + 20
                while not Path(runtime, socket).exists() and time.monotonic() < deadline and weston.poll() is None:
                    time.sleep(0.05)
                env = bare_env(QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=runtime)
                stays_up(exe, env, "starts on a Wayland compositor", case)
                # Only a compositor, no X server and no platform named: Qt falls back to Wayland.
                env = bare_env(WAYLAND_DISPLAY=socket, XDG_RUNTIME_DIR=runtime)
                stays_up(exe, env, "starts on a Wayland compositor with nothing but WAYLAND_DISPLAY", case)
            finally:
                weston.terminate()
                weston.wait(10)
    else:
        case("starts on a Wayland compositor", False, "weston is not installed (tools/install-deps.sh installs it)")

    # A platform that needs no display still starts (it runs until it is stopped).
    status = stays_up(exe, bare_env(QT_QPA_PLATFORM="offscreen"), "starts offscreen", case)
    if status is not None:
        case("SIGTERM ends it with the signal's status", status == -15, f"status {status}")

    print(f"{len(failures)} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
