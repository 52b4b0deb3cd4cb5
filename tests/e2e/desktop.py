# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""A desktop of our own: an X server (Xvfb) with a window manager (openbox), real input through
xdotool (XTEST), and only what a person can see or copy coming back: window titles and geometry
from the X server, text through the clipboard (xclip), pictures through ImageMagick, and, for
text that cannot be copied, tesseract reading a picture of it."""

import os
import re
import shutil
import subprocess
import sys
import time
import uuid
from dataclasses import dataclass
from pathlib import Path

from processes import XvfbError, die_with_parent, start_xvfb, stop_processes
from wm_ping import NoAnswer, ping
from wm_ready import wait_until_managing
from x_selections import SelectionOwners


class DesktopError(AssertionError):
    pass


def wait_until(what, probe, timeout, interval=0.05):
    """Polls probe() until it returns something true; fails after timeout seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = probe()
        if value:
            return value
        if time.monotonic() > deadline:
            raise DesktopError(f"timed out after {timeout:g} s waiting for {what}")
        time.sleep(interval)


@dataclass
class Owner:
    """An xclip of ours owning a selection, and the window the X server named as its owner (0 if
    it had lost the selection again before that was seen). Its log tells how many requests for
    its data it has answered."""
    proc: subprocess.Popen
    selection: str
    window: int
    log: Path

    def served(self):
        """How many requests for the data (not for the list of targets) xclip has answered: it
        says "Waiting for selection request number N" before the first and after each one."""
        text = self.log.read_text(errors="replace") if self.log.exists() else ""
        return max(0, text.count("Waiting for selection request number") - 1)


REQUIRED_TOOLS = ("Xvfb", "openbox", "xdotool", "xclip", "xwininfo", "xprop", "xrandr", "import", "convert",
                  "tesseract")


class Desktop:
    """One X display with openbox running on it."""

    def __init__(self, workdir, width=1920, height=1200):
        self.workdir = Path(workdir)
        self.workdir.mkdir(parents=True, exist_ok=True)
        self.width, self.height = width, height
        self.display = None
        self._procs = []
        self._clipboard_owner = None
        self._owners = None
        self._owner_logs = 0

    # --- starting and stopping -------------------------------------------------------------

    def start(self):
        missing = [t for t in REQUIRED_TOOLS if shutil.which(t) is None]
        if missing:
            raise DesktopError("missing tools: " + ", ".join(missing) + " (run tools/install-deps.sh)")
        self._start_x_server()
        self._owners = SelectionOwners(self.display)
        self._spawn(["openbox", "--sm-disable", *self._openbox_config()], "openbox.log", env=self.env())
        wait_until("openbox to manage the screen", self._wm_running, 20)
        # Named on the root window is not yet managing: a window mapped too early stays unmapped.
        try:
            wait_until_managing(self.display, 20)
        except TimeoutError as error:
            raise DesktopError(f"openbox: {error}") from None
        return self

    def start_x_server_only(self):
        """The X server without a window manager, for clients that need a display and nothing else
        (the accessibility tree's test); stop() ends it as it ends a whole desktop."""
        self._start_x_server()
        return self

    def _start_x_server(self):
        """Xvfb on a free display of its own, and the XDG directories its clients use."""
        with open(self.workdir / "xvfb.log", "ab") as log:
            try:
                self.display, xvfb = start_xvfb(self.width, self.height, log=log, env=self._base_env())
            except XvfbError as error:
                raise DesktopError(f"{error}, see {self.workdir / 'xvfb.log'}") from None
        self._procs.append(xvfb)
        for d in ("config", "cache", "data", "runtime"):
            (self.workdir / "xdg" / d).mkdir(mode=0o700, parents=True, exist_ok=True)

    def _openbox_config(self):
        """Debian's openbox settings, except that a window the program does not place itself goes
        to the top left corner rather than the centre: a centred window is the program's doing."""
        system = Path("/etc/xdg/openbox/rc.xml")
        if not system.is_file():
            return []
        ours = self.workdir / "openbox-rc.xml"
        ours.write_text(re.sub(r"(<placement>.*?<center>)yes(</center>)", r"\1no\2", system.read_text(), flags=re.S))
        return ["--config-file", str(ours)]

    def stop(self):
        if self._clipboard_owner and self._clipboard_owner.proc.poll() is None:
            self._clipboard_owner.proc.kill()
        if self._owners:
            self._owners.close()
            self._owners = None
        stop_processes(self._procs)
        self._procs.clear()

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    def _base_env(self):
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "XDG_", "WAYLAND_")) and k not in (
                   "DISPLAY", "XAUTHORITY", "BROWSER", "DEFAULT_BROWSER", "DESKTOP_SESSION",
                   "SESSION_MANAGER", "DBUS_SESSION_BUS_ADDRESS", "GNOME_DESKTOP_SESSION_ID", "KDE_FULL_SESSION")}
        env["LC_ALL"] = "C.UTF-8"
        return env

    def env(self, extra=None):
        env = self._base_env()
        env["DISPLAY"] = self.display
        env["XDG_CONFIG_HOME"] = str(self.workdir / "xdg" / "config")
        env["XDG_CACHE_HOME"] = str(self.workdir / "xdg" / "cache")
        env["XDG_DATA_HOME"] = str(self.workdir / "xdg" / "data")
        env["XDG_RUNTIME_DIR"] = str(self.workdir / "xdg" / "runtime")
        env.update(extra or {})
        return env

    def _spawn(self, argv, log_name, env, cwd=None):
        log = open(self.workdir / log_name, "ab")
        proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                                env=env, cwd=cwd, preexec_fn=die_with_parent)
        log.close()
        self._procs.append(proc)
        return proc

    def spawn(self, argv, log_name, extra_env=None, cwd=None):
        """Starts a program on this display."""
        return self._spawn(argv, log_name, env=self.env(extra_env), cwd=cwd)

    def _wm_running(self):
        out = self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False)
        return "window id #" in out

    # --- talking to the X server -------------------------------------------------------------

    def run(self, argv, check=True, input_bytes=None, timeout=30):
        try:
            result = subprocess.run(argv, env=self.env(), input=input_bytes, capture_output=True, timeout=timeout)
        except subprocess.TimeoutExpired:
            raise DesktopError(f"{' '.join(argv)} did not finish within {timeout:g} s") from None
        if check and result.returncode != 0:
            raise DesktopError(f"{' '.join(argv)} failed ({result.returncode}): {result.stderr.decode(errors='replace')}")
        return result.stdout.decode(errors="replace")

    def xdotool(self, *args):
        return self.run(["xdotool", *map(str, args)])

    def visible_windows(self, *, name=None, pid=None):
        argv = ["xdotool", "search", "--onlyvisible", "--all"]  # --all: pid and name both, not either
        if pid is not None:
            argv += ["--pid", str(pid)]
        if name is not None:
            argv += ["--name", name]
        out = self.run(argv, check=False)
        return [int(w) for w in out.split()]

    def wait_window(self, name, timeout=20, pid=None):
        """The window whose title matches the regular expression `name`, once it is mapped."""
        windows = wait_until(f"a window titled /{name}/", lambda: self.visible_windows(name=name, pid=pid), timeout)
        if len(windows) != 1:
            raise DesktopError(f"{len(windows)} windows titled /{name}/")
        return windows[0]

    def wait_gone(self, window, timeout=20):
        wait_until(f"window {window:#x} to go", lambda: not self.is_visible(window), timeout)

    def is_visible(self, window):
        """Mapped and viewable (a hidden or destroyed window is not)."""
        out = self.run(["xwininfo", "-id", str(window)], check=False)
        return "Map State: IsViewable" in out

    def window_tree(self):
        """The X server's named windows, one line each (openbox's frames among them), as
        xwininfo prints them: id, name, class, geometry."""
        out = self.run(["xwininfo", "-root", "-tree"], check=False, timeout=10)
        return [line.strip() for line in out.splitlines()
                if re.match(r"\s+0x[0-9a-f]+ ", line) and "(has no name)" not in line]

    def title(self, window):
        out = self.run(["xprop", "-id", str(window), "-notype", "_NET_WM_NAME"])
        m = re.search(r'= "(.*)"$', out.strip())
        return m.group(1).replace('\\"', '"').replace("\\\\", "\\") if m else None

    def prop(self, window, name):
        return self.run(["xprop", "-id", str(window), name], check=False)

    def client_leader(self, window):
        m = re.search(r"window id # (0x[0-9a-f]+)", self.prop(window, "WM_CLIENT_LEADER"))
        return int(m.group(1), 16) if m else None

    def geometry(self, window):
        """The client area: absolute x, y, width, height."""
        out = self.run(["xwininfo", "-id", str(window)])
        get = lambda label: int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (get("Absolute upper-left X"), get("Absolute upper-left Y"), get("Width"), get("Height"))

    def frame_extents(self, window):
        """left, right, top, bottom: what the window manager's frame adds around the client."""
        out = self.prop(window, "_NET_FRAME_EXTENTS")
        m = re.search(r"= (\d+), (\d+), (\d+), (\d+)", out)
        return tuple(int(g) for g in m.groups()) if m else (0, 0, 0, 0)

    def screen_size(self):
        out = self.run(["xwininfo", "-root"])
        return (int(re.search(r"Width: (\d+)", out).group(1)), int(re.search(r"Height: (\d+)", out).group(1)))

    def frame_rect(self, window):
        """The window with the window manager's frame: x, y, width, height."""
        x, y, w, h = self.geometry(window)
        left, right, top, bottom = self.frame_extents(window)
        return (x - left, y - top, w + left + right, h + top + bottom)

    def set_screen_size(self, width, height):
        """Switches the screen to width x height through RandR, as a monitor of that size would:
        the output's mode and the screen with it (Xvfb takes any mode it is given)."""
        out = self.run(["xrandr"])
        output = re.search(r"^(\S+) connected", out, re.M).group(1)
        mode = f"{width}x{height}"
        if not re.search(rf"^\s+{mode}\s", out, re.M):
            # Timings mean nothing to Xvfb; a mode needs some all the same.
            self.run(["xrandr", "--newmode", mode, "60", str(width), str(width + 16), str(width + 112),
                      str(width + 160), str(height), str(height + 10), str(height + 12), str(height + 45)])
            self.run(["xrandr", "--addmode", output, mode])
        self.run(["xrandr", "--output", output, "--mode", mode, "--fb", mode])
        self.width, self.height = width, height

    def ping(self, window, timeout=30, alive=None):
        """Returns once the program showing `window` has handled every event sent to it before
        (wm_ping.py); fails when it does not answer."""
        try:
            ping(self.display, window, timeout, alive)
        except NoAnswer as error:
            raise DesktopError(str(error)) from None

    def windows_made(self, *, name, pid):
        """The windows titled `name` that the program has made, shown or not: a window shown for
        the first time is made (and titled) before it is asked to map, so this needs no wait for
        the window manager to map it."""
        out = self.run(["xdotool", "search", "--all", "--pid", str(pid), "--name", name], check=False)
        return [int(w) for w in out.split()]

    def active_window(self):
        out = self.run(["xdotool", "getactivewindow"], check=False).strip()
        return int(out) if out else None

    # --- input -------------------------------------------------------------------------------

    def activate(self, window):
        if self.active_window() == window:
            return
        self.xdotool("windowactivate", "--sync", window)
        wait_until(f"window {window:#x} to take the focus", lambda: self.active_window() == window, 10)

    def key(self, *keys):
        self.xdotool("key", "--delay", 12, *keys)

    def type(self, text):
        self.xdotool("type", "--delay", 15, "--", text)

    def click(self, x, y, button=1):
        # No --sync: xdotool 3.2016's waits out a long timeout when the pointer is there already.
        # The server takes the move and the click in the order they are sent.
        self.xdotool("mousemove", round(x), round(y), "click", button)

    def ask_to_close(self, window):
        """Sends the window WM_DELETE_WINDOW, as a window manager's close button does, whatever
        the window manager would allow."""
        self.run([sys.executable, str(Path(__file__).with_name("wm_delete.py")), str(window)])

    def park_pointer(self):
        """Moves the pointer out of every window, so nothing shows a hover highlight."""
        self.xdotool("mousemove", self.width - 1, self.height - 1)

    # --- the clipboard -----------------------------------------------------------------------

    def _clipboard_text(self):
        """What the clipboard's owner hands over as text, or None if it has none. Only for an
        owner known to answer: ours (see set_clipboard) or the program after a copy."""
        argv = ["xclip", "-o", "-selection", "clipboard"]
        try:
            result = subprocess.run(argv, env=self.env(), capture_output=True, timeout=30)
        except subprocess.TimeoutExpired:
            raise DesktopError(f"{' '.join(argv)}: the clipboard's owner "
                               f"(window {self._owners.owner('clipboard'):#x}) did not answer within 30 s") from None
        return result.stdout.decode("utf-8", errors="replace") if result.returncode == 0 else None

    def selection_owner(self, selection, data, target=None, timeout=30):
        """Makes an xclip of ours own `selection` ("clipboard" or "primary") with `data` (bytes)
        offered as `target` (xclip's text targets when None). Returns once the X server names
        the xclip's window as the owner, not before: until then a paste or a read reaches the
        owner before it, which may be busy or gone. Pass the result to drop_selection."""
        argv = ["xclip", "-quiet", "-verbose", "-selection", selection, "-i"]
        if target:
            argv[-1:-1] = ["-t", target]
        self._owner_logs += 1
        log_path = self.workdir / f"selection-owner-{self._owner_logs}.log"
        with self._owners.windows_created() as created, open(log_path, "wb") as log:
            proc = subprocess.Popen(argv, env=self.env(), stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                    stderr=log, preexec_fn=die_with_parent)
            self._procs.append(proc)
            proc.stdin.write(data)
            proc.stdin.close()

            def owned():
                """(the owning window,) once xclip owns the selection; (0,) when it already lost
                it again (xclip leaves with status 0 only when someone takes it over)."""
                window = self._owners.owner(selection)
                # xclip's window is new; the program's, and the windows of earlier owners, are not.
                if window and window in created():
                    return (window,)
                if proc.poll() is None:
                    return None
                if proc.returncode == 0:
                    return (0,)
                raise DesktopError(f"xclip ended (status {proc.returncode}) before it owned the {selection} selection")

            (window,) = wait_until(f"xclip to own the {selection} selection", owned, timeout, interval=0.005)
        return Owner(proc, selection, window, log_path)

    def wait_served(self, owner, count=1, timeout=30):
        """Returns once `owner` has answered `count` requests for its data: a paste has its text
        then, and the owner may be replaced. Without this wait a copy made right after a paste can
        end the owner while the program is still asking it, and the paste gets nothing."""
        def served():
            # Whether it has ended is asked first: its log is whole then, and a request it
            # answered just before it left (xclip leaves once someone else takes the selection)
            # still counts.
            ended = owner.proc.poll() is not None
            if owner.served() >= count:
                return True
            if ended:
                raise DesktopError(f"the {owner.selection} selection's owner ended (status "
                                   f"{owner.proc.returncode}) after answering {owner.served()} of {count} requests")
            return False
        wait_until(f"the {owner.selection} selection's owner to answer {count} request(s) for its data",
                   served, timeout, interval=0.01)

    def drop_selection(self, owner):
        """Ends a selection's owner, and returns once the X server has given the selection up
        (to no one, or to whoever took it since)."""
        if owner.proc.poll() is not None:
            return  # it left when someone took the selection over
        owner.proc.kill()
        owner.proc.wait()
        # Waited for before anything else starts: the server hands a gone client's window
        # numbers to the next client, so a later owner may well have the same one.
        if owner.window:
            wait_until(f"the X server to see the {owner.selection} selection's owner gone",
                       lambda: self._owners.owner(owner.selection) != owner.window, 10, interval=0.005)

    def set_clipboard(self, text):
        """Puts text on the clipboard, owned by an xclip of ours until someone else copies."""
        self.drop_clipboard_owner()
        self._clipboard_owner = self.selection_owner("clipboard", text.encode(), timeout=10)
        return self._clipboard_owner

    def drop_clipboard_owner(self):
        """Ends our own clipboard owner, if one is running (see set_clipboard)."""
        if self._clipboard_owner:
            self.drop_selection(self._clipboard_owner)
            self._clipboard_owner = None

    def copy(self, do_copy, handled=None):
        """Runs do_copy() (the keys that copy something) and returns what it put on the
        clipboard, or None when the keys copied nothing. Known once the program has handled them:
        `handled()`, or by default a ping of the active window (the one the keys went to); a copy
        takes the clipboard while the key is handled, so the X server names the new owner by then."""
        owner = self.set_clipboard("quorlane-e2e-" + uuid.uuid4().hex)
        do_copy()
        if handled:
            handled()
        else:
            self.ping(self.active_window())
        if owner.window and self._owners.owner("clipboard") == owner.window:
            return None
        text = self._clipboard_text()
        if text is None:
            raise DesktopError("the clipboard could not be read after a copy")
        return text

    # --- pictures ----------------------------------------------------------------------------

    def screenshot(self, window, path, frame=True):
        """The window as it is on screen, with the window manager's frame unless frame=False.
        Written without time stamps, so that the same picture gives the same file."""
        argv = ["import", "-window", str(window)]
        if frame:
            argv.insert(1, "-frame")
        self.run(argv + ["-strip", "-define", "png:exclude-chunks=date,time", str(path)])
        return path

    def screenshot_screen(self, path):
        self.run(["import", "-window", "root", str(path)], check=False)
        return path

    def read_text(self, window, name="ocr"):
        """What a person reads in the window: the client area, enlarged, through tesseract. Its own
        page layout (psm 3), not one block of text: read as one block, a row of buttons with a
        focus ring round one of them was dropped whole."""
        shot = self.workdir / f"{name}.png"
        big = self.workdir / f"{name}-x3.png"
        self.screenshot(window, shot, frame=False)
        self.run(["convert", str(shot), "-colorspace", "Gray", "-filter", "point", "-resize", "300%", str(big)])
        return self.run(["tesseract", str(big), "-", "--psm", "3"])
