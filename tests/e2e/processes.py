# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The processes a suite starts around the program: its X server among them, each tied to the
suite's life, and their end."""

import contextlib
import ctypes
import os
import signal
import subprocess

_PR_SET_PDEATHSIG = 1
_libc = ctypes.CDLL(None, use_errno=True)


def die_with_parent():
    """For preexec_fn: whatever ends the suite (a CTest timeout kills it outright), what it
    started goes with it."""
    _libc.prctl(_PR_SET_PDEATHSIG, signal.SIGTERM)


def stop_processes(procs, grace=5):
    """Ends each process still running, the last started first: asked to, then killed after
    `grace` seconds."""
    for proc in reversed(procs):
        if proc.poll() is None:
            proc.terminate()
            try:
                proc.wait(grace)
            except subprocess.TimeoutExpired:
                proc.kill()
                proc.wait()


class XvfbError(RuntimeError):
    pass


def start_xvfb(width, height, log=subprocess.DEVNULL, env=None, extra=("-noreset",)):
    """Xvfb on a free display of its own: (its DISPLAY, its process). -displayfd: the server takes
    the first free display number itself and tells us which, so no one can take it between a
    check and the start. -noreset unless `extra` says otherwise: a server with no client left
    resets, and a client that connects during the reset fails to open the display. `log` is a
    file object or subprocess.DEVNULL."""
    read_end, write_end = os.pipe()
    try:
        xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                                 "-nolisten", "tcp", *extra],
                                stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT, env=env,
                                pass_fds=(write_end,), preexec_fn=die_with_parent)
    finally:
        os.close(write_end)
    # The read ends with the number once the server accepts connections, or empty when it fails.
    with os.fdopen(read_end, "rb") as pipe:
        number = pipe.readline().strip().decode()
    if not number:
        raise XvfbError(f"Xvfb did not start (exit {xvfb.poll()})")
    return ":" + number, xvfb


@contextlib.contextmanager
def xvfb(width, height, **kwargs):
    """start_xvfb for the length of a block, which gets (DISPLAY, process); the server ends with
    the block unless the block has ended it."""
    display, proc = start_xvfb(width, height, **kwargs)
    try:
        yield display, proc
    finally:
        stop_processes([proc], grace=10)
