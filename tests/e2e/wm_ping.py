# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The window manager's ping (_NET_WM_PING), sent to a program's window as a window manager sends
it: the program answers it from its event loop, after every event that came before it. An answer
proves that the program has handled the input sent before the ping, and that whatever it asked of
the X server while doing so has reached the server."""

import ctypes
import itertools
import select
import time

from wm_delete import Event
from x_selections import _libx11, _Window

_CLIENT_MESSAGE = 33
_STRUCTURE_NOTIFY_MASK = 1 << 17
_NO_EVENT_MASK = 0

_stamps = itertools.count(1)


class NoAnswer(Exception):
    pass


def ping(display_name, window, timeout=20, alive=None):
    """Pings `window` and returns once its answer has come back to the root window. Raises NoAnswer
    when none has after `timeout` seconds (a program that does not handle events), or at once when
    `alive()` says that the program has ended."""
    x = _libx11()
    x.XSendEvent.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_long, ctypes.POINTER(Event)]
    x.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(Event)]
    x.XPending.argtypes = [ctypes.c_void_p]
    x.XConnectionNumber.argtypes = [ctypes.c_void_p]
    x.XFlush.argtypes = [ctypes.c_void_p]
    display = x.XOpenDisplay(display_name.encode())
    if not display:
        raise OSError(f"cannot open X display {display_name}")
    try:
        root = x.XDefaultRootWindow(display)
        protocols = x.XInternAtom(display, b"WM_PROTOCOLS", 0)
        net_wm_ping = x.XInternAtom(display, b"_NET_WM_PING", 0)
        # The answer goes to the root window, to those who select StructureNotify there.
        x.XSelectInput(display, root, _STRUCTURE_NOTIFY_MASK)
        stamp = next(_stamps)
        event = Event()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = protocols
        event.xclient.format = 32
        event.xclient.data[0] = net_wm_ping
        event.xclient.data[1] = stamp
        event.xclient.data[2] = window
        x.XSendEvent(display, window, 0, _NO_EVENT_MASK, ctypes.byref(event))
        x.XFlush(display)
        deadline = time.monotonic() + timeout
        answer = Event()
        while True:
            while x.XPending(display):
                x.XNextEvent(display, ctypes.byref(answer))
                m = answer.xclient
                if (m.type == _CLIENT_MESSAGE and m.window == root and m.message_type == protocols
                        and m.data[0] == net_wm_ping and m.data[1] == stamp):
                    return
            if alive and not alive():
                raise NoAnswer(f"the program of window {window:#x} ended before it answered the window manager's ping")
            left = deadline - time.monotonic()
            if left <= 0:
                raise NoAnswer(f"window {window:#x} did not answer the window manager's ping within {timeout:g} s")
            # In slices only to notice a program that ended: the answer itself wakes the wait.
            select.select([x.XConnectionNumber(display)], [], [], min(left, 0.1))
    finally:
        x.XCloseDisplay(display)
