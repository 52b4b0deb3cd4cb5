# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Whether a window manager has begun managing windows, as a window of our own finds out.

A window manager names itself on the root window (_NET_SUPPORTING_WM_CHECK) while it is still
starting; a window mapped in that moment can be asked for (a MapRequest) and never be mapped:
the program then waits with its window in the tree but not on the screen. Seen with openbox:
a window mapped as soon as the name appears was never mapped, 100 times in 100; asked again a
tenth of a second later, it was, every time. A window that the window manager has mapped is the
proof that it handles map requests."""

import ctypes
import time

from x_selections import _libx11, _Window

_IS_VIEWABLE = 2


class _XWindowAttributes(ctypes.Structure):
    _fields_ = [("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("depth", ctypes.c_int), ("visual", ctypes.c_void_p),
                ("root", _Window), ("class", ctypes.c_int), ("bit_gravity", ctypes.c_int),
                ("win_gravity", ctypes.c_int), ("backing_store", ctypes.c_int),
                ("backing_planes", ctypes.c_ulong), ("backing_pixel", ctypes.c_ulong),
                ("save_under", ctypes.c_int), ("colormap", ctypes.c_ulong), ("map_installed", ctypes.c_int),
                ("map_state", ctypes.c_int), ("all_event_masks", ctypes.c_long),
                ("your_event_mask", ctypes.c_long), ("do_not_propagate_mask", ctypes.c_long),
                ("override_redirect", ctypes.c_int), ("screen", ctypes.c_void_p)]


def wait_until_managing(display_name, timeout, ask_again=0.25):
    """Maps a small window of ours until the window manager has mapped it (asking again every
    `ask_again` seconds, as a request made too early is lost), then destroys it. Returns the
    seconds it took; raises TimeoutError after `timeout` seconds."""
    x = _libx11()
    x.XCreateSimpleWindow.argtypes = [ctypes.c_void_p, _Window, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                      ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_ulong]
    x.XCreateSimpleWindow.restype = _Window
    for name in ("XMapWindow", "XUnmapWindow", "XDestroyWindow"):
        getattr(x, name).argtypes = [ctypes.c_void_p, _Window]
    x.XGetWindowAttributes.argtypes = [ctypes.c_void_p, _Window, ctypes.POINTER(_XWindowAttributes)]
    display = x.XOpenDisplay(display_name.encode())
    if not display:
        raise OSError(f"cannot open X display {display_name}")
    try:
        window = x.XCreateSimpleWindow(display, x.XDefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0)
        started = time.monotonic()
        asked = None
        attributes = _XWindowAttributes()
        while True:
            now = time.monotonic()
            if asked is None or now - asked >= ask_again:
                x.XUnmapWindow(display, window)
                x.XMapWindow(display, window)
                asked = now
            x.XSync(display, 0)
            if x.XGetWindowAttributes(display, window, ctypes.byref(attributes)) and attributes.map_state == _IS_VIEWABLE:
                x.XDestroyWindow(display, window)
                x.XSync(display, 0)
                return now - started
            if now - started > timeout:
                raise TimeoutError(f"the window manager mapped no window within {timeout:g} s")
            time.sleep(0.02)
    finally:
        x.XCloseDisplay(display)
