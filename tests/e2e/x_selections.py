# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Who owns a selection, as the X server itself answers (libX11 through ctypes).

Asking an owner for its contents goes through that owner: one that is busy (xclip sends nothing
else while it hands a large selection over in pieces) or has just gone never answers, and the
asker waits for ever. The server's answer is the owning window, at once."""

import contextlib
import ctypes
import ctypes.util

_CREATE_NOTIFY = 16
_SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
_NO_EVENT_MASK = 0

_Window = ctypes.c_ulong
_Atom = ctypes.c_ulong


class _XCreateWindowEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("parent", _Window), ("window", _Window),
                ("x", ctypes.c_int), ("y", ctypes.c_int), ("width", ctypes.c_int), ("height", ctypes.c_int),
                ("border_width", ctypes.c_int), ("override_redirect", ctypes.c_int)]


class _XEvent(ctypes.Union):
    _fields_ = [("type", ctypes.c_int), ("xcreatewindow", _XCreateWindowEvent), ("pad", ctypes.c_long * 24)]


def _libx11():
    lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
    lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    lib.XOpenDisplay.restype = ctypes.c_void_p
    lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    lib.XDefaultRootWindow.restype = _Window
    lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
    lib.XInternAtom.restype = _Atom
    lib.XGetSelectionOwner.argtypes = [ctypes.c_void_p, _Atom]
    lib.XGetSelectionOwner.restype = _Window
    lib.XSelectInput.argtypes = [ctypes.c_void_p, _Window, ctypes.c_long]
    lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
    lib.XCheckTypedEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.POINTER(_XEvent)]
    lib.XCheckTypedEvent.restype = ctypes.c_int
    return lib


class SelectionOwners:
    """A connection of our own to one X display, asking only who owns what."""

    SELECTIONS = {"clipboard": b"CLIPBOARD", "primary": b"PRIMARY"}

    def __init__(self, display_name):
        self._x = _libx11()
        self._display = self._x.XOpenDisplay(display_name.encode())
        if not self._display:
            raise OSError(f"cannot open X display {display_name}")
        self._root = self._x.XDefaultRootWindow(self._display)
        self._atoms = {name: self._x.XInternAtom(self._display, atom, 0) for name, atom in self.SELECTIONS.items()}

    def close(self):
        if self._display:
            self._x.XCloseDisplay(self._display)
            self._display = None

    def owner(self, selection):
        """The window that owns `selection` ("clipboard" or "primary"), or 0 for none."""
        return self._x.XGetSelectionOwner(self._display, self._atoms[selection])

    @contextlib.contextmanager
    def windows_created(self):
        """Within the block, created() is every top-level window made since the block began.
        A program that takes a selection (xclip) makes the window it owns it with: this is how
        that window is told from those of the programs that were there before."""
        created = set()
        self._x.XSelectInput(self._display, self._root, _SUBSTRUCTURE_NOTIFY_MASK)
        self._x.XSync(self._display, 0)  # the server now reports every window made after this

        def windows():
            event = _XEvent()
            self._x.XSync(self._display, 0)
            while self._x.XCheckTypedEvent(self._display, _CREATE_NOTIFY, ctypes.byref(event)):
                created.add(event.xcreatewindow.window)
            return created

        try:
            yield windows
        finally:
            self._x.XSelectInput(self._display, self._root, _NO_EVENT_MASK)
            self._x.XSync(self._display, 1)  # and drop what came meanwhile
