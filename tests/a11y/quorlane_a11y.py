#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Quorlane as a screen reader reads it: the accessibility tree over AT-SPI.

    dbus-run-session -- quorlane_a11y.py --program PREFIX/bin/quorlane --work DIR

Run inside a private session bus (dbus-run-session). Starts its own X server (Xvfb) and the
accessibility bus, runs the program with accessibility on, and reads every window and the Confirm
box through pyatspi: role, name, description, value, text and states of every control against the
tables below. It works the program only as a screen-reader user can: through AT-SPI actions
(press, toggle, step, the link's action), text edits over AT-SPI, and Tab keys on the X server,
whose events (focus, enabled state, value) it listens to.
"""

import argparse
import os
import subprocess
import sys
import time
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the source tree: leave no __pycache__ there

HERE = Path(__file__).resolve().parent
SOURCE = HERE.parent.parent
EXPECTED = SOURCE / "tests" / "e2e" / "expected"
STAND_INS = SOURCE / "tests" / "e2e" / "stand-ins"

INT32_MIN, INT32_MAX = -2**31, 2**31 - 1
MAIN_TITLE = "Quorlane (Kelvaro) (v1.0)"
LINK = "https://example.org/d7Kx"
LINK_HINT = "https://example.org/articles/how-to-solve-the-current-dravenfall"
INTRO = ("This application is based on the following article on \n"
         "how to solve the current Dravenfall.\nPlease Share With Everyone.")
NOTE = "Amount Signifies Millions\nEx: 12 = 12 Million"
AMOUNT_HINT = "Amount Signifies Millions. Ex: 12 = 12 Million"
DEFAULT_CLIENTS = ["South-Africa", "U.S.A", "Australia"]
AMOUNTS = ["Tax Collection Amount", "Additional Requests", "Total Citizens Amount", "Additional Amount"]

# Every control shows and works unless its row says otherwise ("!enabled").
USUAL_STATES = ("enabled", "sensitive", "showing", "visible")


# The end-to-end suite's failure and polling, shared rather than written again.
sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "e2e"))
from desktop import Desktop, DesktopError as Failure, wait_until  # noqa: E402
from processes import die_with_parent, stop_processes  # noqa: E402


# --- the tables -----------------------------------------------------------------------------------

class Node:
    """One expected object: role and name always; the rest only where given.

    states: words that must be set, "!word" for those that must not be, "?word" for one of the usual
    states that may or may not be (a list row scrolled out of view is not showing).
    children: None leaves them unread (Qt's own scroll machinery under the report pane);
    a list must match the object's children one for one.
    """

    def __init__(self, role, name, states="", children=(), description=None, value=None, text=None,
                 actions=None, labelled_by=None, items=None):
        self.role, self.name = role, name
        words = states.split()
        cleared = {w[1:] for w in words if w[0] in "!?"}
        self.required = {s for s in USUAL_STATES if s not in cleared} | {w for w in words if w[0] not in "!?"}
        self.forbidden = {w[1:] for w in words if w[0] == "!"}
        self.children = None if children is None else list(children)
        self.description, self.value, self.text = description, value, text
        self.actions, self.labelled_by, self.items = actions, labelled_by, items


def button(name, states=""):
    return Node("push button", name, "focusable " + states, actions=["Press", "SetFocus"])


def list_of(name, rows, selected=None, states=""):
    """A list whose items are exactly `rows`, in order; only the row `selected` is selected."""
    return Node("list", name, "focusable " + states, items=[
        Node("list item", row, "selectable ?showing ?visible " + ("selected" if row == selected else "!selected"))
        for row in rows])


def main_window(clients, selected=None, report="", states="!modal"):
    return Node("frame", MAIN_TITLE, states, [
        Node("filler", "", "!focusable", [  # the bevelled panels: fillers, passed over unspoken
            Node("link", LINK, "focusable", description=LINK_HINT, actions=["Press", "SetFocus"]),
            Node("label", INTRO),
        ]),
        Node("filler", "", "!focusable", [
            list_of("Clients", clients, selected),
            button("Add"), button("Edit"), button("Delete"),
        ]),
        Node("filler", "", "!focusable", [
            button("Process"),
            Node("text", "Report", "editable focusable", None, description="Process writes the report here",
                 text=report),
        ]),
    ])


def add_country(selected=None):
    return Node("dialog", "Add Country", "modal", [
        list_of("Countries", (EXPECTED / "catalogue.txt").read_text().splitlines(), selected),
        button("Select"), button("Cancel"),
    ])


def spin(label, group, amount, states="", text=None, reads=True):
    """Named by its label; Qt names the box around it as a second label. A disabled one cannot take
    the focus; its steps (which Qt's bridge offers for any value) change nothing. Text that does not
    read is told first in the description, with what Accept stores."""
    hint = AMOUNT_HINT if reads else f"Not a number: Accept stores {amount}. {AMOUNT_HINT}"
    return Node("spin button", label, "focusable " + states, [], description=hint,
                value=(amount, INT32_MIN, INT32_MAX), text=str(amount) if text is None else text,
                labelled_by=[label, group],
                actions=["Increase", "Decrease"] if "!enabled" in states else ["SetFocus", "Increase", "Decrease"])


def edit_country(level, amounts, texts=(None,) * 4, unreadable=()):
    level2, level3 = level >= 2, level >= 3
    on = lambda enabled: "" if enabled else "!enabled !sensitive"
    return Node("dialog", "Edit Country", "modal", [
        Node("panel", "Level Status", "", [
            Node("radio button", f"Level {n}", "checked" if n == level else "!checked") for n in (1, 2, 3)
        ]),
        # A disabled box reports so; its labels keep their own (enabled) state.
        Node("panel", "Level 2 Data", on(level2), [
            Node("label", AMOUNTS[0]), Node("label", AMOUNTS[1]), Node("label", NOTE),
            spin(AMOUNTS[0], "Level 2 Data", amounts[0], on(level2), texts[0], 0 not in unreadable),
            spin(AMOUNTS[1], "Level 2 Data", amounts[1], on(level2), texts[1], 1 not in unreadable),
        ]),
        Node("panel", "Level 3 Data", on(level3), [
            Node("label", AMOUNTS[2]), Node("label", NOTE), Node("label", AMOUNTS[3]),
            spin(AMOUNTS[2], "Level 3 Data", amounts[2], on(level3), texts[2], 2 not in unreadable),
            spin(AMOUNTS[3], "Level 3 Data", amounts[3], on(level3), texts[3], 3 not in unreadable),
        ]),
        button("Accept"), button("Cancel"),
    ])


def confirm(name):
    return Node("alert", "Confirm", "", [
        Node("image", ""),
        Node("label", f"Are you sure you want to delete: {name}"),
        Node("panel", "", "", [button("Yes", "focused"), button("No", "!focused")]),
    ])


# --- reading the tree -----------------------------------------------------------------------------

def state_names(acc):
    import pyatspi
    return {pyatspi.stateToString(s) for s in acc.getState().getStates()}


def compare(acc, want, path, problems):
    """Appends to `problems` every way in which `acc` and its subtree differ from `want`."""
    here = f"{path}/{acc.getRoleName()} {acc.name!r}"
    if (acc.getRoleName(), acc.name) != (want.role, want.name):
        problems.append(f"{path}: {acc.getRoleName()} {acc.name!r}, expected {want.role} {want.name!r}")
        return
    states = state_names(acc)
    if missing := want.required - states:
        problems.append(f"{here}: lacks {sorted(missing)} (has {sorted(states)})")
    if wrong := want.forbidden & states:
        problems.append(f"{here}: is {sorted(wrong)}, which it must not be")
    if want.description is not None and acc.description != want.description:
        problems.append(f"{here}: description {acc.description!r}, expected {want.description!r}")
    if want.value is not None:
        try:
            v = acc.queryValue()
            got = (v.currentValue, v.minimumValue, v.maximumValue)
        except NotImplementedError:
            got = None
        if got != want.value:
            problems.append(f"{here}: value (value, min, max) {got}, expected {want.value}")
    if want.text is not None:
        t = acc.queryText()
        got = t.getText(0, -1)
        if got != want.text:
            problems.append(f"{here}: text {got[:80]!r}..., expected {want.text[:80]!r}... "
                            f"({len(got)} vs {len(want.text)} characters)")
    if want.actions is not None:
        a = acc.queryAction()
        got = [a.getName(i) for i in range(a.nActions)]
        if got != want.actions:
            problems.append(f"{here}: actions {got}, expected {want.actions}")
    if want.labelled_by is not None:
        import pyatspi
        labels = [r.getTarget(i).name for r in acc.getRelationSet()
                  if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]
        if labels != want.labelled_by:
            problems.append(f"{here}: labelled by {labels}, expected {want.labelled_by}")
    children = want.items if want.items is not None else want.children
    if children is None:
        return
    got = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    if len(got) != len(children):
        problems.append(f"{here}: {len(got)} children, expected {len(children)}: "
                        + ", ".join(f"{c.getRoleName()} {c.name!r}" for c in got[:12]))
    for child, w in zip(got, children):
        compare(child, w, here, problems)


def describe(acc, depth=0):
    """The tree as read, one line an object, for the log (and the record of what a listener gets)."""
    line = f"{'  ' * depth}{acc.getRoleName()} {acc.name!r}"
    if acc.description:
        line += f" ({acc.description!r})"
    try:
        v = acc.queryValue()
        line += f" value {v.currentValue:.0f} of {v.minimumValue:.0f}..{v.maximumValue:.0f}"
    except NotImplementedError:
        pass
    interesting = sorted(state_names(acc) - set(USUAL_STATES) - {"read only", "transient", "manages descendants"})
    lacking = [s for s in ("enabled", "showing") if s not in state_names(acc)]
    if interesting or lacking:
        line += " [" + " ".join(interesting + ["not " + s for s in lacking]) + "]"
    lines = [line]
    kids = [acc.getChildAtIndex(i) for i in range(acc.childCount)]
    if acc.getRoleName() == "list" and len(kids) > 4:
        lines += [describe(k, depth + 1) for k in kids[:3]] + [f"{'  ' * (depth + 1)}... {len(kids)} list items"]
    elif acc.getRoleName() != "text":
        lines += [describe(k, depth + 1) for k in kids]
    return "\n".join(lines)


# --- the session ----------------------------------------------------------------------------------

class Session:
    def __init__(self, program, work):
        self.program, self.work = program, work
        self.procs = []
        self.opened = work / "opened.txt"

    def spawn(self, argv, log, env, **kwargs):
        with open(self.work / log, "ab") as out:
            proc = subprocess.Popen(argv, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                    env=env, preexec_fn=die_with_parent, **kwargs)
        self.procs.append(proc)
        return proc

    def start(self, before_program=None):
        """Starts the X server, the accessibility bus and the program; `before_program(env)` runs
        once the bus is up, before the program starts (a screen reader that must hear it start)."""
        if not os.environ.get("DBUS_SESSION_BUS_ADDRESS"):
            raise Failure("no session bus: run under dbus-run-session")
        self.work.mkdir(parents=True, exist_ok=True)
        runtime = self.work / "runtime"
        runtime.mkdir(mode=0o700, exist_ok=True)
        self.opened.unlink(missing_ok=True)
        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("QT_", "WAYLAND_")) and k not in ("DISPLAY", "BROWSER", "XAUTHORITY")}
        env.update(LC_ALL="C.UTF-8", XDG_RUNTIME_DIR=str(runtime))

        # The end-to-end desktop's X server, without its window manager.
        self.x_server = Desktop(self.work / "x", 1280, 1024).start_x_server_only()
        env["DISPLAY"] = self.x_server.display
        self.env = env

        self.spawn(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"], "at-spi.log", env)
        wait_until("the accessibility bus", self.a11y_bus_up, 20)
        if before_program:
            before_program(env)

        app_env = dict(env, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb",
                       PATH=f"{STAND_INS}:{env.get('PATH', '/usr/bin:/bin')}", QUORLANE_E2E_OPENED=str(self.opened))
        self.app_proc = self.spawn([str(self.program)], "quorlane.log", app_env)
        import pyatspi  # after the bus is up: it connects when first used
        self.pyatspi = pyatspi
        self.app = wait_until("quorlane on the accessibility bus", self.find_app, 30)
        # Read every property afresh from the program, never from a cache that an event missed.
        from gi.repository import Atspi
        Atspi.Accessible.set_cache_mask(self.app, Atspi.Cache.NONE)
        return self

    def a11y_bus_up(self):
        from gi.repository import Gio, GLib
        bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        reply = bus.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "NameHasOwner",
                              GLib.Variant("(s)", ("org.a11y.Bus",)), None, Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    def find_app(self):
        if self.app_proc.poll() is not None:
            raise Failure(f"quorlane exited with status {self.app_proc.returncode}")
        for acc in self.pyatspi.Registry.getDesktop(0):
            try:
                if acc and acc.get_process_id() == self.app_proc.pid and self.window(MAIN_TITLE, acc):
                    return acc
            except Exception:
                continue
        return None

    def stop(self):
        stop_processes(self.procs)
        if getattr(self, "x_server", None):
            self.x_server.stop()

    # --- finding and working things -------------------------------------------------------------

    def window(self, name, app=None):
        """The showing top-level window of that name, or None."""
        app = app or self.app
        for i in range(app.childCount):
            w = app.getChildAtIndex(i)
            if w and w.name == name and "showing" in state_names(w):
                return w
        return None

    def wait_window(self, name):
        return wait_until(f"the window {name!r}", lambda: self.window(name), 20)

    def wait_gone(self, name):
        wait_until(f"the window {name!r} to go", lambda: self.window(name) is None, 20)

    def find(self, root, role, name):
        if root.getRoleName() == role and root.name == name:
            return root
        for i in range(root.childCount):
            if found := self.find(root.getChildAtIndex(i), role, name):
                return found
        return None

    def get(self, root, role, name):
        found = self.find(root, role, name)
        if found is None:
            raise Failure(f"no {role} {name!r} in {root.getRoleName()} {root.name!r}")
        return found

    def act(self, acc, action):
        a = acc.queryAction()
        names = [a.getName(i) for i in range(a.nActions)]
        if action not in names:
            raise Failure(f"{acc.getRoleName()} {acc.name!r} offers {names}, not {action!r}")
        a.doAction(names.index(action))

    def press(self, window, name):
        self.act(self.get(window, "push button", name), "Press")

    def select_client(self, name):
        main = self.window(MAIN_TITLE)
        self.act(self.get(main, "list item", name), "Toggle")
        wait_until(f"{name} to be selected", lambda: "selected" in state_names(self.get(main, "list item", name)), 10)

    def check(self, window, want, what):
        problems = []
        compare(window, want, "", problems)
        if problems:
            raise Failure(f"{what}:\n  " + "\n  ".join(problems) + "\nread:\n" + describe(window))

    def settle(self, window, want, what, timeout=10):
        """Checks once the tree has had the time to take what was just done: also a window just
        shown, whose focus comes to its control a moment after the window is in the tree."""
        deadline = time.monotonic() + timeout
        while True:
            problems = []
            compare(window, want, "", problems)
            if not problems:
                return
            if time.monotonic() > deadline:
                self.check(window, want, what)
            time.sleep(0.05)


# --- events ---------------------------------------------------------------------------------------

class EventListener:
    """The events a screen reader gets: focus, enabled state, value and description changes, each
    named by the control it is about."""

    TYPES = ("object:state-changed:focused", "object:state-changed:enabled", "object:property-change:accessible-value",
             "object:property-change:accessible-description")

    def __init__(self, pyatspi):
        from gi.repository import GLib
        self.context = GLib.MainContext.default()
        self.events = []
        self.rows_focused = []  # (list, row) of each row that took the focus
        self.last_focused = None  # the role of what took the focus last, a row not mapped to its list
        self.pyatspi = pyatspi
        pyatspi.Registry.registerEventListener(self.on_event, *self.TYPES)

    def on_event(self, event):
        source = event.source
        role, name = source.getRoleName(), source.name
        if event.type.endswith(":focused") and event.detail1:
            self.last_focused = role
        if role == "list item":  # the list speaks for its current row
            parent = source.parent
            if event.type.endswith(":focused") and event.detail1:
                self.rows_focused.append((parent.name, name))
            role, name = parent.getRoleName(), parent.name
        self.events.append((event.type, role, name, event.detail1))

    def pump(self):
        while self.context.pending():
            self.context.iteration(False)

    def clear(self):
        self.pump()
        self.events.clear()
        self.rows_focused.clear()
        self.last_focused = None

    def focused(self):
        return [(role, name) for kind, role, name, on in self.events if kind.endswith(":focused") and on]

    def close(self):
        self.pyatspi.Registry.deregisterEventListener(self.on_event, *self.TYPES)

    def expect(self, wanted, what):
        """Waits for every event of `wanted` (type, role, name, detail1) to have arrived."""
        missing = lambda: [w for w in wanted if w not in self.events]
        try:
            wait_until(what, lambda: self.pump() or not missing(), 10)
        except Failure:
            raise Failure(f"{what}: no event {missing()}; got {self.events}")

    def tab_through(self, session, expected, what):
        """Presses Tab once per entry of `expected` and checks the control each one focused (a list
        with its row: the row is announced after the list)."""
        for want in expected:
            self.clear()
            session_key(session, "Tab")
            # A list that takes the focus hands it on to its row, so that the row is read out:
            # the last focus event is the row's.
            row_wanted = want[0] == "list"
            arrived = lambda: (self.focused() and self.focused()[-1] == want
                               and (not row_wanted or (self.last_focused == "list item"
                                                       and any(l == want[1] for l, _ in self.rows_focused))))
            try:
                wait_until(f"a focus event for {want}", lambda: self.pump() or arrived(), 10)
            except Failure:
                raise Failure(f"{what}: Tab should focus {want}" + (" and then a row of it" if row_wanted else "")
                              + f"; the focus events were {self.focused()}, rows {self.rows_focused}")
            self.pump()
            if set(self.focused()) != {want}:  # one Tab, one control announced
                raise Failure(f"{what}: Tab should focus {want} alone; the focus events were {self.focused()}")


def session_key(session, key):
    subprocess.run(["xdotool", "key", "--clearmodifiers", key], env=session.env, check=True, timeout=30)


# --- the checks -----------------------------------------------------------------------------------

def check_main_window(s):
    main = s.window(MAIN_TITLE)
    s.check(main, main_window(DEFAULT_CLIENTS), "main window at start")
    print(describe(main), flush=True)

    # Process through its action: the pane's text is the report, as the pane shows it.
    s.press(main, "Process")
    report = (EXPECTED / "default-report.txt").read_text()
    s.settle(main, main_window(DEFAULT_CLIENTS, report=report), "main window after Process")


def check_link(s):
    main = s.window(MAIN_TITLE)
    s.act(s.get(main, "link", LINK), "Press")
    wait_until("the desktop's opener (the stand-in xdg-open) to be called",
               lambda: s.opened.exists() and s.opened.read_text(), 20)
    time.sleep(1.0)  # room for a second, unwanted start
    if s.opened.read_text().splitlines() != [LINK]:
        raise Failure(f"the link's action opened {s.opened.read_text()!r}, expected {LINK!r} once")


def check_add_country(s):
    s.press(s.window(MAIN_TITLE), "Add")
    dialog = s.wait_window("Add Country")
    s.settle(dialog, add_country(), "Add Country")
    print(describe(dialog), flush=True)
    s.press(dialog, "Cancel")
    s.wait_gone("Add Country")
    s.settle(s.window(MAIN_TITLE), Node("frame", MAIN_TITLE, "!modal", None), "main window after Add Country")


def check_edit_country(s, events):
    # South-Africa: level 3, both boxes enabled.
    s.select_client("South-Africa")
    s.press(s.window(MAIN_TITLE), "Edit")
    dialog = s.wait_window("Edit Country")
    amounts = [45500, 32922, 95654, 45000]
    s.settle(dialog, edit_country(3, amounts), "Edit Country on South-Africa")
    print(describe(dialog), flush=True)

    # Tab from the checked level: each amount by its label, then the buttons, round to the start.
    events.tab_through(s, [("spin button", a) for a in AMOUNTS]
                      + [("push button", "Accept"), ("push button", "Cancel"), ("radio button", "Level 3")],
                      "Edit Country")

    # The value is the number the text reads as, whatever the text (set here over AT-SPI).
    field = s.get(dialog, "spin button", AMOUNTS[0])
    events.clear()
    field.queryEditableText().setTextContents("314")
    events.expect([("object:property-change:accessible-value", "spin button", AMOUNTS[0], 0)],
                  "a new amount is announced")
    read_before = True
    for text, value, reads in [("-12", -12, True), ("$FF", 255, True), ("0x7FFFFFFF", INT32_MAX, True),
                               ("  42", 42, True), ("abc", 0, False), ("", 0, False), ("2147483648", 0, False),
                               ("12,5", 0, False), ("+7", 7, True)]:
        events.clear()
        field.queryEditableText().setTextContents(text)
        s.settle(dialog, edit_country(3, [value] + amounts[1:], texts=(text, None, None, None),
                                      unreadable=() if reads else (0,)),
                 f"Edit Country with {text!r} in {AMOUNTS[0]}")
        if reads != read_before:  # the note comes and goes with a description change
            events.expect([("object:property-change:accessible-description", "spin button", AMOUNTS[0], 0)],
                          f"the description of {text!r} is announced")
        read_before = reads
    # Stepping through the actions goes from the value read.
    s.act(field, "Increase")
    s.settle(dialog, edit_country(3, [8] + amounts[1:]), "after Increase on 7")
    s.act(field, "Decrease")
    s.act(field, "Decrease")
    s.settle(dialog, edit_country(3, [6] + amounts[1:]), "after Decrease twice on 8")

    # Level 1 disables both boxes and the program disables the amounts; the labels stay enabled.
    events.clear()
    s.act(s.get(dialog, "radio button", "Level 1"), "Toggle")
    s.settle(dialog, edit_country(1, [6] + amounts[1:]), "Edit Country after Level 1")
    events.expect([("object:state-changed:enabled", "panel", box, 0) for box in ("Level 2 Data", "Level 3 Data")]
                  + [("object:state-changed:enabled", "spin button", a, 0) for a in AMOUNTS],
                  "the disabled boxes and amounts are announced")
    # A disabled amount cannot be stepped or set, through its actions or its value.
    s.act(field, "Increase")
    s.act(s.get(dialog, "spin button", AMOUNTS[3]), "Decrease")
    field.queryValue().currentValue = 99
    s.check(dialog, edit_country(1, [6] + amounts[1:]), "Edit Country after steps on disabled amounts")
    print(describe(dialog), flush=True)
    s.press(dialog, "Cancel")
    s.wait_gone("Edit Country")

    # U.S.A: level 2, the level 3 box disabled, the dialog reloaded (Cancel stored nothing).
    s.select_client("U.S.A")
    s.press(s.window(MAIN_TITLE), "Edit")
    dialog = s.wait_window("Edit Country")
    s.settle(dialog, edit_country(2, [1723000, 450543, 0, 0]), "Edit Country on U.S.A")
    s.press(dialog, "Cancel")
    s.wait_gone("Edit Country")


def check_confirm(s):
    s.select_client("Australia")
    s.press(s.window(MAIN_TITLE), "Delete")
    box = s.wait_window("Confirm")
    s.settle(box, confirm("Australia"), "the Confirm box")
    print(describe(box), flush=True)
    s.press(box, "No")
    s.wait_gone("Confirm")
    s.settle(s.window(MAIN_TITLE), main_window(DEFAULT_CLIENTS, selected="Australia", report=None),
             "main window after No")


def check_main_focus(s, events):
    main = s.window(MAIN_TITLE)
    wait_until("the main window to be active", lambda: "active" in state_names(main), 10)
    s.act(s.get(main, "push button", "Process"), "SetFocus")
    wait_until("Process to take the focus", lambda: "focused" in state_names(s.get(main, "push button", "Process")), 10)
    events.tab_through(s, [("text", "Report"), ("link", LINK), ("list", "Clients"), ("push button", "Add"), ("push button", "Edit"),
                          ("push button", "Delete"), ("push button", "Process")], "main window")


# In this order: the focus check needs the main window active, as the Edit dialog leaves it.
CHECKS = ["main", "link", "add", "edit", "focus", "confirm"]


def run(program, work, only):
    session = Session(program, work).start()
    events = EventListener(session.pyatspi)
    failed = []
    try:
        steps = {
            "main": lambda: check_main_window(session),
            "link": lambda: check_link(session),
            "add": lambda: check_add_country(session),
            "edit": lambda: check_edit_country(session, events),
            "confirm": lambda: check_confirm(session),
            "focus": lambda: check_main_focus(session, events),
        }
        for name in only or CHECKS:
            started = time.monotonic()
            try:
                steps[name]()
            except Failure as error:
                failed.append(name)
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {error}", flush=True)
                # Leave no dialog open for the next check.
                for title in ("Confirm", "Add Country", "Edit Country"):
                    if w := session.window(title):
                        session.press(w, {"Confirm": "No"}.get(title, "Cancel"))
                        session.wait_gone(title)
            else:
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
    finally:
        events.close()
        log = (work / "quorlane.log").read_text(errors="replace") if (work / "quorlane.log").exists() else ""
        session.stop()
        if failed and log.strip():
            print("quorlane said:\n" + log, flush=True)
    print(f"{len(CHECKS if not only else only) - len(failed)} passed, {len(failed)} failed", flush=True)
    return 1 if failed else 0


def command_line(argv, doc, run, add_arguments=None):
    """What both accessibility scripts take and do: --program and --work (and what
    `add_arguments(parser)` adds), then `run(program, work, args)` with a Failure told, not raised."""
    parser = argparse.ArgumentParser(description=doc, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", type=Path, required=True)
    parser.add_argument("--work", type=Path, required=True)
    if add_arguments:
        add_arguments(parser)
    args = parser.parse_args(argv)
    if not os.access(args.program, os.X_OK):
        print(f"{args.program} is not an installed program", file=sys.stderr)
        return 1
    try:
        return run(args.program.resolve(), args.work.resolve(), args, parser)
    except Failure as error:
        print(f"FAIL: {error}", flush=True)
        return 1


def main(argv):
    def checks(parser):
        parser.add_argument("checks", nargs="*", metavar="CHECK", help="of: " + ", ".join(CHECKS))

    def run_checks(program, work, args, parser):
        if unknown := [c for c in args.checks if c not in CHECKS]:
            parser.error("no check " + ", ".join(unknown))
        return run(program, work, args.checks)

    return command_line(argv, __doc__, run_checks, checks)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
