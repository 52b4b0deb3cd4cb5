# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""GNOME's compositor with a seat: mutter nested (`mutter --nested --wayland`, no Xwayland) in a
private Xvfb, on a session bus of its own. As on the weston desktop, keys and clicks are X input
sent to mutter's X window, which mutter hands to the Wayland client under the pointer or with
the keyboard; and what the compositor did is read from its own protocol log (libwayland's
WAYLAND_DEBUG=server on mutter's standard error): which toplevels exist, which surface has the
keyboard and the pointer, which keys and buttons it sent there.

That log names no client, so the desktop serves one client at a time: the program under test."""

import re
import shutil
import subprocess

from desktop import DesktopError, wait_until
from processes import die_with_parent
from wayland_desktop import WaylandDesktop, WestonLog, missing_parts as wayland_missing_parts

TOOLS = ("mutter", "dbus-daemon", "Xvfb", "xdotool", "xwininfo", "import", "convert")
# libwayland's debug line: "[  1234.567]  -> wl_keyboard@9.enter(38, wl_surface@23, array[0])"
# for an event sent, without the arrow for a request received.
_LINE = re.compile(r"^\[\s*[\d.]+\] ( -> )?(\w+)@(\d+)\.(\w+)\((.*)\)$")
CLIENT = "client"


def missing_parts():
    return [t for t in TOOLS if shutil.which(t) is None] + [
        p for p in wayland_missing_parts() if p.startswith("Qt")]


class MutterLog(WestonLog):
    """mutter's protocol log, read into the same state as weston's."""

    def _fields(self, line):
        m = _LINE.match(line)
        if not m:
            return None
        arrow, interface, oid, message, args = m.groups()
        return CLIENT, "ev" if arrow else "rq", interface, oid, message, args


class MutterDesktop(WaylandDesktop):
    """A private Xvfb with a nested mutter as its only X client; the Wayland clients run on
    mutter's socket with no DISPLAY."""

    def __init__(self, workdir, width=1280, height=1024):
        super().__init__(workdir, width, height)
        self.mutter = None
        self.output = (width - 256, height - 256)
        self._pointer_at = None  # where the pointer was last moved to, in output coordinates

    def start(self):
        runtime, log_path = self._start_x_and_name(missing_parts(), "quorlane-e2e-mutter", "mutter.log")
        # mutter asserts a session bus; a bus of the desktop's own, ended with it.
        bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
                               stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                               env=self.env(), preexec_fn=die_with_parent)
        self._procs.append(bus)
        address = bus.stdout.readline().decode().strip()
        if not address:
            raise DesktopError(f"dbus-daemon gave no address (exit {bus.poll()})")
        # No animations: a window zooms in as it maps, and until it has the pictures and the
        # pointer see it elsewhere. The settings are mutter's own, in a keyfile of the desktop's.
        keyfile = self.workdir / "xdg" / "config" / "glib-2.0" / "settings" / "keyfile"
        keyfile.parent.mkdir(parents=True, exist_ok=True)
        keyfile.write_text("[org/gnome/desktop/interface]\nenable-animations=false\n")
        env = self.env({"DBUS_SESSION_BUS_ADDRESS": address, "WAYLAND_DEBUG": "server", "GSETTINGS_BACKEND": "keyfile",
                        "MUTTER_DEBUG_DUMMY_MODE_SPECS": f"{self.output[0]}x{self.output[1]}"})
        self.mutter = self._spawn(["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={self.socket}"],
                                  "mutter.log", env=env)
        self.log = MutterLog(log_path)

        def output_window():
            if self.mutter.poll() is not None:
                raise DesktopError(f"mutter exited at start with status {self.mutter.returncode}:\n"
                                   + self.weston_messages())
            if not (runtime / self.socket).exists():
                return None
            # Its output's window is named in _NET_WM_NAME alone, which xdotool's search skips.
            found = re.search(r'^\s*(0x[0-9a-f]+) "mutter":', self.run(["xwininfo", "-root", "-children"], check=False), re.M)
            return found and int(found.group(1), 16)

        self.weston_window = wait_until("mutter's X window and Wayland socket", output_window, 20)
        # The X input focus on mutter's window: the seat's keyboard is what that window is sent.
        self.xdotool("windowfocus", "--sync", self.weston_window)
        # mutter 43's nested backend reports no pointer motion before it has seen a button: one
        # click on the bare desktop, where it does nothing, once mutter has drawn it.
        wait_until("mutter to draw its desktop",
                   lambda: self.drawn(self.screenshot_screen(self.workdir / "desktop.png")), 20)
        self.park_pointer()
        self.xdotool("click", 1)
        return self

    def weston_messages(self):
        """mutter's own messages, without the protocol log."""
        path = self.workdir / "mutter.log"
        if not path.exists():
            return ""
        return "".join(l for l in path.read_text(errors="replace").splitlines(keepends=True) if not _LINE.match(l))

    def weston_state(self):
        log = self.log.update()
        keyboard = log.keyboard_toplevel()
        return "\n".join([f"mutter {'runs' if self.mutter.poll() is None else f'exited ({self.mutter.returncode})'}; "
                          f"windows: {[t.title for t in log.live()]}; keyboard on: "
                          f"{keyboard.title if keyboard else 'nothing'!r}",
                          "mutter said (the end):", *self.weston_messages().rstrip().splitlines()[-20:]])

    # --- the pointer ---------------------------------------------------------------------

    def move_pointer(self, x, y, timeout=20):
        """Moves the pointer to output coordinates (x, y) over one of the client's surfaces, from
        somewhere else; returns the pointer event mutter sent for it (the surface and the
        surface coordinates)."""
        log = self.log.update()
        if (int(x), int(y)) == self._pointer_at and log.pointer_events:
            return log.pointer_events[-1]  # a motion to where it is need not be reported
        before = len(log.pointer_events)
        self.xdotool("mousemove", "--window", self.weston_window, int(x), int(y))
        self._pointer_at = (int(x), int(y))

        def moved():
            log = self.log.update()
            return log.pointer_events[-1] if len(log.pointer_events) > before else None
        return wait_until(f"mutter to report the pointer at {int(x)}, {int(y)} on a window", moved, timeout)

    def click_here(self, timeout=20):
        """Clicks the first button where the pointer is; returns the surface mutter sent the press
        to once it has sent both press and release."""
        before = len(self.log.update().pointer_events)
        self.xdotool("click", 1)

        def clicked():
            buttons = [e for e in self.log.update().pointer_events[before:] if e.kind == "button"]
            return len(buttons) >= 2 and buttons[0]
        return wait_until("mutter to send the click", clicked, timeout)

    # --- pictures ------------------------------------------------------------------------

    def _difference(self, before, after):
        """convert's arguments for the picture of where two pictures of the output differ."""
        return ["convert", str(before), str(after), "-compose", "difference", "-composite",
                "-colorspace", "gray", "-threshold", "2%"]

    def changed_box(self, before, after):
        """The box (x, y, width, height) in which two pictures of the output differ, or None."""
        out = self.run([*self._difference(before, after), "-format", "%@", "info:"])
        m = re.fullmatch(r"(\d+)x(\d+)\+(\d+)\+(\d+)", out.strip())
        if not m:
            return None
        w, h, x, y = map(int, m.groups())
        return None if (w, h) == (0, 0) else (x, y, w, h)

    def largest_change(self, before, after):
        """The box (x, y, width, height) of the largest connected part in which two pictures of
        the output differ (a window shown between them, not the pointer drawn elsewhere), or None."""
        out = self.run([*self._difference(before, after), "-define", "connected-components:verbose=true",
                        "-connected-components", "8", "null:"])
        parts = [(int(area), tuple(map(int, (x, y, w, h))))
                 for w, h, x, y, area in re.findall(r"^\s*\d+: (\d+)x(\d+)\+(\d+)\+(\d+) \S+ (\d+) gray\(255\)",
                                                    out, re.M)]
        return max(parts)[1] if parts else None

    def drawn(self, picture):
        """Whether mutter has drawn anything in a picture of its output: it starts black."""
        return float(self.run(["convert", str(picture), "-format", "%[fx:maxima]", "info:"]).strip() or 0) > 0

    def park_pointer(self):
        """The pointer in the output's bottom right corner, out of the pictures' way."""
        self._pointer_at = (self.output[0] - 1, self.output[1] - 1)
        self.xdotool("mousemove", "--window", self.weston_window, *self._pointer_at)
