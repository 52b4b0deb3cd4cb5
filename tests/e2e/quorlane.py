# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Quorlane as a person at the desktop meets it: the installed program started on our desktop,
its windows found by title, its controls hit where the forms put them, and its report read
back from the pane through the clipboard."""

import re
import subprocess
import time
from pathlib import Path

from desktop import DesktopError, wait_until

MAIN_TITLE = "Quorlane (Kelvaro) (v1.0)"
ADD_TITLE = "Add Country"
EDIT_TITLE = "Edit Country"
CONFIRM_TITLE = "Confirm"
# Seconds from an access key's being handled to its button's click: Qt's animation takes 100 ms.
ACCESS_KEY_CLICK = 0.5


def title_pattern(title):
    """An anchored xdotool (POSIX extended) pattern for exactly this title."""
    return "^" + re.sub(r"([.\[\]()*+?{}|^$\\])", r"\\\1", title) + "$"


def process_threads(pid):
    """Each thread of a running process: its name, its scheduler state and the kernel function it
    sleeps in (a thread blocked in poll waits for events; one in a futex waits for another thread)."""
    threads = []
    for task in sorted(Path(f"/proc/{pid}/task").glob("*"), key=lambda t: int(t.name)):
        try:
            name = (task / "comm").read_text().strip()
            state = re.search(r"^State:\s*(.*)$", (task / "status").read_text(), re.M).group(1)
            wchan = (task / "wchan").read_text().strip() or "-"
        except (OSError, AttributeError):
            continue  # the thread ended meanwhile
        threads.append(f"{task.name} {name}: {state}, waiting in {wchan}")
    return threads


class Quorlane:
    def __init__(self, desktop, prefix, forms, scale=1, env=None, name="quorlane"):
        self.desktop = desktop
        self.executable = Path(prefix) / "bin" / "quorlane"
        self.forms = forms
        self.scale = scale
        self.env = dict(env or {})
        if scale != 1:
            self.env["QT_SCALE_FACTOR"] = str(scale)
        self.env.setdefault("QT_QPA_PLATFORM", "xcb")
        self.name = name
        self.proc = None
        self.main = None

    # --- life ----------------------------------------------------------------------------

    def start(self, timeout=30):
        if not self.executable.is_file():
            raise DesktopError(f"{self.executable} is not installed")
        self.proc = self.desktop.spawn([str(self.executable)], f"{self.name}.log", self.env)

        def main_window():
            if self.proc.poll() is not None:
                raise DesktopError(f"quorlane exited at start with status {self.proc.returncode}:\n{self.log()}")
            return self.desktop.visible_windows(pid=self.proc.pid)

        windows = wait_until("quorlane's first window", main_window, timeout)
        if len(windows) != 1:
            raise DesktopError(f"quorlane showed {len(windows)} windows at start, not one")
        self.main = windows[0]
        return self

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
                raise DesktopError(f"{self.name} did not end within 10 s of SIGTERM") from None

    def describe(self):
        """What the program is doing, for a failure message: alive or its exit status, each of its
        threads with what it waits in, the windows on the display, and what it wrote."""
        lines = []
        if not self.proc:
            lines.append(f"{self.name} was not started")
        elif self.proc.poll() is not None:
            lines.append(f"{self.name} had exited with status {self.proc.returncode}")
        else:
            lines.append(f"{self.name} (pid {self.proc.pid}) is running; its threads:")
            lines += [f"  {t}" for t in process_threads(self.proc.pid)]
        lines.append("the windows on the display:")
        lines += [f"  {w}" for w in self.desktop.window_tree()]
        log = self.log().strip()
        lines.append(f"{self.name} said:\n{log}" if log else f"{self.name} wrote nothing")
        return "\n".join(lines)

    def log(self):
        path = self.desktop.workdir / f"{self.name}.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()

    # --- aiming ----------------------------------------------------------------------------

    def point(self, window, form, control, fx=0.5, fy=0.5):
        """Absolute screen coordinates of a point in a control of the form shown in window."""
        x, y, _, _ = self.desktop.geometry(window)
        cx, cy = self.forms[form].rect(control).point(fx, fy)
        return x + cx * self.scale, y + cy * self.scale

    def click(self, window, form, control, fx=0.5, fy=0.5, button=1):
        self.desktop.click(*self.point(window, form, control, fx, fy), button)

    def point_at(self, window, form, control, dx, dy):
        """The point dx, dy form pixels from the control's top left corner."""
        x, y, _, _ = self.desktop.geometry(window)
        r = self.forms[form].rect(control)
        return x + (r.x + dx) * self.scale, y + (r.y + dy) * self.scale

    def click_at(self, window, form, control, dx, dy):
        self.desktop.click(*self.point_at(window, form, control, dx, dy))

    def window(self, title, timeout=20):
        return self.desktop.wait_window(title_pattern(title), timeout, pid=self.proc.pid)

    def windows_titled(self, title):
        return self.desktop.visible_windows(name=title_pattern(title), pid=self.proc.pid)

    def press(self, window, *keys):
        self.desktop.activate(window)
        self.desktop.key(*keys)

    # --- lists ---------------------------------------------------------------------------

    def copy_current_item(self):
        """The list with the focus copies its current row's text on Ctrl+C."""
        return self.desktop.copy(lambda: self.desktop.key("ctrl+c"))

    def pick_row(self, window, form, row):
        """Clicks into the list, goes to its first row and down `row` rows; returns the row's text."""
        self.desktop.activate(window)
        self.click_at(window, form, "ListBox1", 20, 6)  # on the first row
        self.desktop.key("Home")
        if row:
            self.desktop.xdotool("key", "--delay", 10, "--repeat", row, "Down")
        return self.copy_current_item()

    def pick_by_typing(self, window, form, text):
        """Clicks into the list, goes to its first row and types the start of a row's text."""
        self.desktop.activate(window)
        x, y = self.point_at(window, form, "ListBox1", 20, 6)
        self.desktop.xdotool("mousemove", round(x), round(y), "click", 1, "key", "Home",
                             "type", "--delay", 15, "--", text)
        return self.copy_current_item()

    def pick_client(self, row):
        return self.pick_row(self.main, "Unit1", row)

    # --- the report pane -------------------------------------------------------------------

    def _copy_pane(self):
        def keys():
            self.desktop.activate(self.main)
            self.click(self.main, "Unit1", "RichEdit1", 0.4, 0.5)
            self.desktop.key("ctrl+a", "ctrl+c")
        return self.desktop.copy(keys, self.sync)

    def clear_pane(self):
        self.desktop.activate(self.main)
        self.click(self.main, "Unit1", "RichEdit1", 0.4, 0.5)
        self.desktop.key("ctrl+a", "Delete")

    def read_pane(self, timeout=60):
        """The pane's whole text once it has some (an empty pane copies nothing)."""
        return wait_until("text in the report pane", self._copy_pane, timeout)

    def process(self, by="key"):
        """Empties the pane, presses Process (Alt+P or a click) and reads the report back."""
        self.clear_pane()
        if by == "key":
            self.press(self.main, "alt+p")
        else:
            self.click(self.main, "Unit1", "BitBtn4")
        return self.read_pane()

    # --- the dialogs -----------------------------------------------------------------------

    def open_dialog(self, key, title, timeout=20):
        self.press(self.main, key)
        window = self.window(title, timeout)
        self.desktop.activate(window)
        return window

    def field_text(self, window, form, control):
        """What a spin edit shows, through select-all and copy."""
        def keys():
            self.click(window, form, control, 0.3, 0.5)
            self.desktop.key("ctrl+a", "ctrl+c")
        return self.desktop.copy(keys)

    def type_into(self, window, form, control, text):
        self.click(window, form, control, 0.3, 0.5)
        self.desktop.key("ctrl+a", "BackSpace")
        self.desktop.type(text)

    def paste_into(self, window, form, control, text):
        owner = self.desktop.set_clipboard(text)
        self.click(window, form, control, 0.3, 0.5)
        self.desktop.key("ctrl+a", "ctrl+v")
        self.desktop.wait_served(owner)

    # --- knowing that the program has acted ------------------------------------------------

    def sync(self, window=None, timeout=30):
        """Returns once the program has handled every event sent to it so far, and whatever it
        asked of the X server while handling them has reached the server (a ping of `window`,
        the main window unless given). Fails when it does not answer or ends meanwhile."""
        self.desktop.ping(window or self.main, timeout, alive=lambda: self.proc.poll() is None)

    def after_access_key(self, window=None):
        """Returns once what an access key typed so far has done has reached the X server. Its
        button clicks about 100 ms after the key, on a timer of Qt's own that nothing outside the
        program can see: once the key is known to be handled, that click is waited for with room
        to spare, and then known to be done by a second ping."""
        self.sync(window)
        time.sleep(ACCESS_KEY_CLICK)
        self.sync(window)

    def still_open_after(self, window, access_key=True):
        """Whether `window` is still shown once the input just sent to it has been handled. The
        program unmaps a window itself (no window manager in between), so the X server's answer
        is final once the program's requests have reached it."""
        if access_key:
            self.after_access_key(window)
        else:
            self.sync(window)
        return self.desktop.is_visible(window)

    def opened_nothing(self, title):
        """Whether the program has made no window titled `title` after an access key: checked
        before the window has ever been shown, so that a window it made, mapped or not yet, is one
        the key opened."""
        self.after_access_key()
        return not self.desktop.windows_made(name=title_pattern(title), pid=self.proc.pid)
