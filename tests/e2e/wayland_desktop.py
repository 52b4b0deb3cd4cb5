# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""A Wayland desktop of our own with a seat: weston's X11 backend inside a private Xvfb. Keys
are X key events sent with xdotool to weston's X window, which weston hands to the Wayland
client that has its keyboard; the clipboard is read and written with wl-clipboard.

A Wayland client cannot ask where windows are or which one is active. What this desktop reads
instead is weston's own protocol log (its "proto" log scope): which client made which toplevel
with which title, which surface weston gave the keyboard to, which keys it sent there, and who
set the selection. That is the compositor's own view, the one a person's keyboard follows."""

import re
import shutil
import subprocess
from dataclasses import dataclass, field
from pathlib import Path

from desktop import Desktop, DesktopError, wait_until
from processes import die_with_parent
from quorlane import MAIN_TITLE, Quorlane

# Without these the journey is skipped; the X side (Xvfb, xdotool, import) is the suite's own.
WAYLAND_TOOLS = ("weston", "wl-copy", "wl-paste")
X_TOOLS = ("Xvfb", "xdotool", "import")

_LINE = re.compile(r"\]\[proto\] client (0x[0-9a-f]+) (rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)$")
_OBJECT = re.compile(r"(\w+)@(\d+)")
# wl-clipboard's own window: on a compositor without a data-control protocol it shows one for
# a moment to get the keyboard, as weston hands the clipboard only to the client that has it.
# Its client quits without destroying it, so it stays in the log's list of windows.
CLIPBOARD_TITLE = "wl-clipboard"


def missing_parts():
    """What this desktop needs and the machine lacks: weston, Qt's Wayland platform plugin, wl-clipboard."""
    missing = [t for t in WAYLAND_TOOLS if shutil.which(t) is None]
    qtpaths = shutil.which("qtpaths6")
    plugins = None
    if qtpaths:
        result = subprocess.run([qtpaths, "--query", "QT_INSTALL_PLUGINS"], capture_output=True, text=True)
        plugins = result.stdout.strip() if result.returncode == 0 else None
    plugins = Path(plugins or "/usr/lib/x86_64-linux-gnu/qt6/plugins")
    if not list((plugins / "platforms").glob("libqwayland-*.so")):
        missing.append("Qt's Wayland platform plugin (qt6-wayland)")
    return missing


@dataclass
class Toplevel:
    client: str
    surface: int
    title: str = ""
    gone: bool = False


@dataclass
class Key:
    """A key weston sent to a client: its evdev code, pressed or released, and the surface."""
    client: str
    surface: int
    code: int
    pressed: bool


@dataclass
class Pointer:
    """A pointer event the compositor sent a client: enter, motion or button, on the surface the
    pointer was on, at surface coordinates (enter and motion) or pressed (button)."""
    client: str
    surface: int
    kind: str
    x: float = 0.0
    y: float = 0.0
    pressed: bool = False


@dataclass
class _Client:
    xdg_surfaces: dict = field(default_factory=dict)   # xdg_surface id -> wl_surface id
    toplevels: dict = field(default_factory=dict)      # xdg_toplevel id -> Toplevel


class WestonLog:
    """Reads weston's protocol log as it grows and keeps the state it describes."""

    def __init__(self, path):
        self.path = Path(path)
        self._offset = 0
        self._rest = b""
        self._clients = {}
        self.toplevels = []      # every toplevel ever made, in order
        self.keyboard = None     # (client, surface) that has the seat's keyboard
        self.keyboard_enters = []  # every (client, surface) the keyboard entered, in order
        self.keys = []
        self.pointer = None      # (client, surface) the pointer is on
        self.pointer_events = []
        self._last_pointer = None
        self.selections = []     # set_selection requests: (client, True for a source, False for nil)

    def update(self):
        if not self.path.exists():
            return self
        with open(self.path, "rb") as f:
            f.seek(self._offset)
            data = f.read()
        self._offset += len(data)
        lines = (self._rest + data).split(b"\n")
        self._rest = lines.pop()  # weston may be in the middle of a line
        for raw in lines:
            fields = self._fields(raw.decode("utf-8", errors="replace"))
            if fields:
                self._take(*fields)
        return self

    def _fields(self, line):
        """(client, "rq" or "ev", interface, object id, message, arguments) of a protocol line."""
        m = _LINE.search(line)
        return m and m.groups()

    def _take(self, client, kind, interface, oid, message, args):
        c = self._clients.setdefault(client, _Client())
        oid = int(oid)
        objects = [(i, int(n)) for i, n in _OBJECT.findall(args)]
        if kind == "rq":
            if interface == "xdg_wm_base" and message == "get_xdg_surface":
                c.xdg_surfaces[objects[0][1]] = objects[1][1]
            elif interface == "xdg_surface" and message == "get_toplevel":
                top = Toplevel(client, c.xdg_surfaces.get(oid, 0))
                c.toplevels[objects[0][1]] = top
                self.toplevels.append(top)
            elif interface == "xdg_toplevel" and message == "set_title" and oid in c.toplevels:
                c.toplevels[oid].title = args.strip()[1:-1].replace('\\"', '"')
            elif interface == "xdg_toplevel" and message == "destroy" and oid in c.toplevels:
                c.toplevels.pop(oid).gone = True
            elif interface == "wl_data_device" and message == "set_selection":
                self.selections.append((client, not args.startswith("nil")))
        elif interface == "wl_keyboard":
            if message == "enter":
                self.keyboard = (client, objects[0][1])
                self.keyboard_enters.append(self.keyboard)
            elif message == "leave" and self.keyboard == (client, objects[0][1]):
                self.keyboard = None
            elif message == "key" and self.keyboard and self.keyboard[0] == client:
                code, state = (int(a) for a in args.split(", ")[2:4])
                self.keys.append(Key(client, self.keyboard[1], code, state == 1))
        elif interface == "wl_pointer":
            self._take_pointer(client, message, args, objects)

    def _take_pointer(self, client, message, args, objects):
        # A client with several wl_pointer objects (Qt makes three: its own and two for
        # gestures) is sent each event on each: one is kept, known by its serial or time.
        values = args.split(", ")
        if message in ("enter", "motion", "button"):
            if (client, message, values[0]) == self._last_pointer:
                return
            self._last_pointer = (client, message, values[0])
        if message == "enter":
            self.pointer = (client, objects[0][1])
            x, y = (float(a) for a in args.split(", ")[2:4])
            self.pointer_events.append(Pointer(client, self.pointer[1], "enter", x, y))
        elif message == "leave" and self.pointer == (client, objects[0][1]):
            self.pointer = None
        elif message in ("motion", "button") and self.pointer and self.pointer[0] == client:
            if message == "motion":
                self.pointer_events.append(Pointer(client, self.pointer[1], "motion", float(values[1]), float(values[2])))
            else:
                self.pointer_events.append(Pointer(client, self.pointer[1], "button", pressed=values[3] == "1"))

    def live(self, client=None):
        return [t for t in self.toplevels if not t.gone and (client is None or t.client == client)]

    def keyboard_toplevel(self):
        """The live toplevel whose surface has the keyboard, or None."""
        if not self.keyboard:
            return None
        client, surface = self.keyboard
        return next((t for t in self.live(client) if t.surface == surface), None)


class WaylandDesktop(Desktop):
    """A private Xvfb with weston's X11 backend as its only client; Wayland clients run with no
    DISPLAY, on weston's socket and a runtime directory of their own. Of the X desktop it keeps
    the X server, the process handling and the X tools; its clipboard is wl-clipboard's."""

    def __init__(self, workdir, width=1280, height=1024):
        super().__init__(workdir, width, height)
        self.socket = None
        self.weston = None
        self.weston_window = None
        self.log = None
        self._copies = []
        self.watch = None  # called by every wait: raises when the program waited on has gone

    def _start_x_and_name(self, missing, socket, log_name):
        """The private X server for the compositor, once nothing it needs is missing; names its
        Wayland socket and empties its log. Returns (the runtime directory, the log's path)."""
        if missing:
            raise DesktopError("missing: " + ", ".join(missing) + " (run tools/install-deps.sh)")
        self._start_x_server()
        self.socket = f"{socket}-{self.display[1:]}"
        log_path = self.workdir / log_name
        log_path.unlink(missing_ok=True)
        return self.workdir / "xdg" / "runtime", log_path

    def start(self):
        runtime, log_path = self._start_x_and_name(missing_parts() + [t for t in X_TOOLS if shutil.which(t) is None],
                                                   "quorlane-e2e", "weston.log")
        # No on-screen keyboard: Qt would hand every key to it through the text-input protocol.
        config = self.workdir / "weston.ini"
        config.write_text("[core]\nidle-time=0\n\n[input-method]\npath=\n")
        self.weston = self._spawn(["weston", "--backend=x11-backend.so", "--use-pixman", "--idle-time=0",
                                   f"--socket={self.socket}", f"--config={config}",
                                   f"--width={self.width - 64}", f"--height={self.height - 64}",
                                   "--logger-scopes=log,proto", f"--log={log_path}"],
                                  "weston.out", env=self.env())
        self.log = WestonLog(log_path)

        def output_window():
            if self.weston.poll() is not None:
                raise DesktopError(f"weston exited at start with status {self.weston.returncode}:\n"
                                   + self.weston_messages())
            m = re.search(r"x11 output \d+x\d+, window id (\d+)", self.weston_messages())
            return (runtime / self.socket).exists() and m and int(m.group(1))

        self.weston_window = wait_until("weston's X window and Wayland socket", output_window, 20)
        # The X input focus on weston's window: the seat's keyboard is what that window is sent.
        self.xdotool("windowfocus", "--sync", self.weston_window)
        return self

    def stop(self):
        for proc in self._copies:
            if proc.poll() is None:
                proc.kill()
                proc.wait()
        self._copies.clear()
        super().stop()

    def wayland_env(self, extra=None):
        """For a pure Wayland client: no DISPLAY, weston's socket, Qt's Wayland platform."""
        env = self.env(extra)
        del env["DISPLAY"]
        env["WAYLAND_DISPLAY"] = self.socket
        env["QT_QPA_PLATFORM"] = "wayland"
        return env

    def spawn_client(self, argv, log_name, extra_env=None):
        return self._spawn(argv, log_name, env=self.wayland_env(extra_env))

    def weston_messages(self):
        """weston's log without its protocol dump."""
        path = self.workdir / "weston.log"
        if not path.exists():
            return ""
        return "".join(l for l in path.read_text(errors="replace").splitlines(keepends=True) if "][proto]" not in l)

    def weston_state(self):
        """What weston shows: its windows, which has the keyboard, and its own messages."""
        log = self.log.update()
        keyboard = log.keyboard_toplevel()
        lines = [f"weston {'runs' if self.weston.poll() is None else f'exited ({self.weston.returncode})'}; "
                 f"windows: {[t.title for t in log.live() if t.title != CLIPBOARD_TITLE]}; keyboard on: "
                 f"{keyboard.title if keyboard else 'nothing'!r}",
                 "weston said (the end):", *self.weston_messages().rstrip().splitlines()[-20:]]
        return "\n".join(lines)

    # --- input ---------------------------------------------------------------------------

    def window_tree(self):
        """The live toplevels weston knows, one line each, the one with the keyboard marked (a
        Wayland client cannot list other clients' windows; weston's log can)."""
        log = self.log.update()
        return [f"{t.title!r} (client {t.client}, surface {t.surface})"
                + (" has the keyboard" if log.keyboard_toplevel() is t else "") for t in log.live()]

    def key(self, *keys):
        # Sent to weston's X window, which has the X input focus.
        self.xdotool("key", "--delay", 12, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 15, "--", text)

    def wait_keyboard(self, what, toplevel_probe, timeout=20):
        """Waits until weston gives the keyboard to the toplevel toplevel_probe(log) names."""
        def probe():
            if self.watch:
                self.watch(f"while waiting for {what}")
            self.log.update()
            return toplevel_probe(self.log)
        return wait_until(what, probe, timeout)

    # --- the clipboard -------------------------------------------------------------------

    def _wait_selection_by_other(self, before, timeout=20):
        def probe():
            log = self.log.update()
            ours = {t.client for t in log.toplevels if t.title == CLIPBOARD_TITLE}
            return any(client in ours and has_source for client, has_source in log.selections[before:])
        wait_until("wl-copy to set the selection", probe, timeout)

    def set_clipboard(self, text):
        """wl-copy owns the clipboard with text, until it is replaced or the desktop stops.
        Returns once weston has the selection set and the keyboard is back where it was (wl-copy
        takes it for a moment: weston hands the selection only to a client with the keyboard)."""
        back = self.log.update().keyboard_toplevel()
        before = len(self.log.selections)
        proc = subprocess.Popen(["wl-copy", "--foreground", "--", text], env=self.wayland_env(),
                                stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                preexec_fn=die_with_parent)
        self._copies.append(proc)
        self._wait_selection_by_other(before)
        self._wait_back(back)

    def paste_text(self):
        """What wl-paste reads from the clipboard, or None when it holds nothing."""
        back = self.log.update().keyboard_toplevel()
        try:
            result = subprocess.run(["wl-paste", "--no-newline"], env=self.wayland_env(), capture_output=True,
                                    timeout=30)
        except subprocess.TimeoutExpired:
            raise DesktopError("wl-paste did not finish within 30 s") from None
        self._wait_back(back)
        return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None

    def _wait_back(self, toplevel):
        if toplevel is not None:
            self.wait_keyboard(f"the keyboard to come back to {toplevel.title!r} after wl-clipboard",
                               lambda log: log.keyboard_toplevel() is toplevel)

    # --- pictures ------------------------------------------------------------------------

    def screenshot_screen(self, path):
        """weston's output as drawn into its X window."""
        self.run(["import", "-window", str(self.weston_window or "root"), str(path)], check=False)
        return path


# evdev codes of the keys the journeys send, for failure messages that name them.
KEY_NAMES = {1: "Escape", 14: "BackSpace", 15: "Tab", 28: "Return", 29: "Ctrl", 30: "a", 31: "s", 32: "d",
             18: "e", 25: "p", 21: "y", 46: "c", 47: "v", 35: "h", 42: "Shift", 56: "Alt", 57: "space",
             102: "Home", 103: "Up", 107: "End", 108: "Down", 110: "Insert", 111: "Delete",
             2: "1", 3: "2", 4: "3", 5: "4", 6: "5", 7: "6", 8: "7", 9: "8", 10: "9", 11: "0"}


def key_names(keys):
    """The presses among keys, by name."""
    return " ".join(KEY_NAMES.get(k.code, f"<{k.code}>") for k in keys if k.pressed)


class WaylandQuorlane(Quorlane):
    """The installed quorlane as a pure Wayland client of a WaylandDesktop; its windows are the
    toplevels weston's log names, the keyboard is where weston says it is."""

    def __init__(self, desktop, prefix, forms, env=None, name="quorlane-wayland"):
        super().__init__(desktop, prefix, forms, 1, env, name)
        self.env["QT_QPA_PLATFORM"] = "wayland"
        self.client = None

    def start(self, timeout=30):
        if not self.executable.is_file():
            raise DesktopError(f"{self.executable} is not installed")
        log = self.desktop.log.update()
        known = len(log.toplevels)
        self.proc = self.desktop.spawn_client([str(self.executable)], f"{self.name}.log", self.env)

        def main_window():
            if self.proc.poll() is not None:
                raise DesktopError(f"quorlane exited at start with status {self.proc.returncode}:\n{self.log()}")
            log = self.desktop.log.update()
            return next((t for t in log.toplevels[known:] if t.title == MAIN_TITLE and not t.gone
                         and log.keyboard_toplevel() is t), None)

        self.main = wait_until("quorlane's main window to take weston's keyboard", main_window, timeout)
        self.client = self.main.client
        self.desktop.watch = self._running
        return self

    def state(self):
        """Alive or its exit status (the suite prints its stderr log after a failure)."""
        status = "still runs" if self.proc.poll() is None else f"exited with status {self.proc.returncode}"
        return f"quorlane {status}, " + ("its stderr log below" if self.log().strip() else "nothing on its stderr")

    def _running(self, doing):
        """Fails at once when the program has gone: no wait can end well then."""
        if self.proc.poll() is not None:
            raise DesktopError(f"quorlane exited with status {self.proc.returncode} {doing}")

    def key_mark(self):
        return len(self.desktop.log.update().keys)

    def keys_since(self, mark):
        return self.desktop.log.update().keys[mark:]

    def keys_to(self, window, mark):
        """The keys since mark that weston sent to window."""
        return [k for k in self.keys_since(mark) if k.client == window.client and k.surface == window.surface]

    def open_dialog(self, keys, title, timeout=20):
        """Presses keys on the main window; returns the dialog titled title once weston has
        given it the keyboard (from then on what is typed goes to it)."""
        mark = self.key_mark()
        self.desktop.key(*keys)

        def probe(log):
            top = log.keyboard_toplevel()
            return top if top and top.client == self.client and top.title == title else None
        try:
            return self.desktop.wait_keyboard(f"{title} to open and take the keyboard", probe, timeout)
        except DesktopError as error:
            log = self.desktop.log.update()
            top = log.keyboard_toplevel()
            raise DesktopError(f"{error} after {', '.join(keys)}: weston shows quorlane's windows "
                               f"{[t.title for t in log.live(self.client)]}, the keyboard on "
                               f"{top.title if top else 'nothing'!r}; weston sent quorlane the keys "
                               f"{self.describe_keys(self.keys_since(mark))} (a key taken for plain text "
                               "or lost opens nothing)") from None

    def wait_closed(self, dialog, after, mark, timeout=20):
        """Waits until dialog is gone and the keyboard is back on the main window."""
        def probe(log):
            return dialog.gone and log.keyboard_toplevel() is self.main
        try:
            self.desktop.wait_keyboard(f"{dialog.title} to close and the main window to have the keyboard",
                                       probe, timeout)
        except DesktopError as error:
            raise DesktopError(f"{error} after {after} ({dialog.title} {'closed' if dialog.gone else 'still open'}); "
                               f"weston sent quorlane the keys {self.describe_keys(self.keys_since(mark))}") from None

    def describe_keys(self, keys):
        """Keys by the window weston sent them to: "Edit Country: Tab 7; ...: ..."."""
        def window(key):
            tops = [t for t in self.desktop.log.toplevels if t.client == key.client and t.surface == key.surface]
            return tops[-1].title if tops else f"surface {key.surface}"
        runs = []
        for key in keys:
            if runs and runs[-1][0] == window(key):
                runs[-1][1].append(key)
            else:
                runs.append((window(key), [key]))
        return "; ".join(f"{name}: {key_names(ks)}" for name, ks in runs) or "none"

    def copy(self, do_copy, timeout=20):
        """Runs do_copy() (keys that copy) and returns the clipboard's text through wl-paste once
        quorlane has set the selection; None if it set none within timeout seconds."""
        log = self.desktop.log.update()
        before = len(log.selections)
        do_copy()

        def copied():
            self._running("while a copy was awaited")
            return any(c == self.client and has_source for c, has_source in self.desktop.log.update().selections[before:])
        try:
            wait_until("quorlane to set the selection", copied, timeout)
        except DesktopError:
            self._running("after the keys that copy")
            return None
        return self.desktop.paste_text()
