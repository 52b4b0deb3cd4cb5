#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""End-to-end journeys through the installed Quorlane on a desktop of their own.

    quorlane_e2e.py install --build BUILD --prefix PREFIX
    quorlane_e2e.py run --prefix PREFIX [--work DIR] [JOURNEY...]
    quorlane_e2e.py screenshots --build BUILD --out DIR [--work DIR]

`run` starts Xvfb and openbox, then for each journey a fresh quorlane, driven only with X input
(xdotool) and read only through the X server, the clipboard and pictures; the wayland journey
brings its own desktop (weston in an Xvfb of its own). Without journey names it runs them all.
It prints one line per journey and a closing count; it exits 77 when every journey run was
skipped for want of what it needs.
"""

import argparse
import contextlib
import os
import re
import shutil
import signal
import subprocess
import sys
import time
import traceback
from pathlib import Path

HERE = Path(__file__).resolve().parent
sys.dont_write_bytecode = True  # the suite runs from the source tree: leave no __pycache__ there
sys.path.insert(0, str(HERE))

from desktop import Desktop, DesktopError, wait_until  # noqa: E402
from forms import load_forms  # noqa: E402
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE, MAIN_TITLE, Quorlane  # noqa: E402
import report as rpt  # noqa: E402
from report import Client, DEFAULT_CLIENTS  # noqa: E402
import wayland_desktop  # noqa: E402
from wayland_desktop import WaylandDesktop, WaylandQuorlane  # noqa: E402

SOURCE = HERE.parent.parent
EXPECTED = HERE / "expected"


class Failure(AssertionError):
    pass


class Skip(Exception):
    """The machine lacks what a journey needs; the journey is skipped, not failed."""


SKIPPED = 77  # CTest's SKIP_RETURN_CODE for the journeys


def check(condition, message):
    if not condition:
        raise Failure(message)


def check_text(expected, got, what):
    if got != expected:
        raise Failure(f"{what}: {rpt.first_difference(expected, got)}")


@contextlib.contextmanager
def step(what):
    """A desktop error (a wait that timed out, a tool that failed) inside the block fails the
    journey with `what` named: the case and the step, not a traceback."""
    try:
        yield
    except DesktopError as error:
        raise Failure(f"{what}: {error}") from None


def exit_status(app, timeout, what):
    try:
        return app.proc.wait(timeout)
    except subprocess.TimeoutExpired:
        raise Failure(f"quorlane still runs {timeout:g} s after {what}") from None


def default_report():
    return (EXPECTED / "default-report.txt").read_text()


def catalogue():
    return (EXPECTED / "catalogue.txt").read_text().splitlines()


class Context:
    def __init__(self, desktop, prefix, forms, workdir):
        self.desktop = desktop
        self.prefix = prefix
        self.forms = forms
        self.workdir = workdir
        self.apps = []

    def app(self, env=None, scale=1):
        env = dict(env or {})
        env.setdefault("LC_ALL", "C.UTF-8")
        app = Quorlane(self.desktop, self.prefix, self.forms, scale, env, name=f"quorlane-{len(self.apps) + 1}")
        self.apps.append(app)
        return app.start()

    def close_all(self):
        """Ends every program the journey started; returns what would not end when asked."""
        problems = []
        for app in self.apps:
            try:
                app.stop()
            except DesktopError as error:
                problems.append(str(error))
        return problems


# --- the journeys -------------------------------------------------------------------------------

def journey_start(ctx):
    """The main window as it first shows, and the default report byte for byte."""
    app = ctx.app()
    d, main, form = ctx.desktop, app.main, ctx.forms["Unit1"]
    check(d.title(main) == MAIN_TITLE, f"main window title {d.title(main)!r}")
    x, y, w, h = d.geometry(main)
    check((w, h) == (674, 346) == (form.width, form.height), f"client area {w}x{h}, form {form.width}x{form.height}")
    sw, sh = d.screen_size()
    left, right, top, bottom = d.frame_extents(main)
    dx, dy = x + w / 2 - sw / 2, y + h / 2 - sh / 2
    check(abs(dx) <= left + right + 2 and abs(dy) <= top + bottom + 2,
          f"main window not centred: client at {x},{y} on {sw}x{sh}, off centre by {dx:+g},{dy:+g} "
          f"(frame {left},{right},{top},{bottom})")
    hints = d.prop(main, "WM_NORMAL_HINTS")
    check("minimum size: 674 by 346" in hints and "maximum size: 674 by 346" in hints,
          f"the main window can be resized:\n{hints}")
    icon = d.prop(main, "_NET_WM_ICON")
    check("Icon (16 x 16)" in icon and "Icon (32 x 32)" in icon, "the main window has no 16 and 32 pixel icon")

    check_text(default_report(), app.process(by="key"), "report after Alt+P")
    # Process again, by mouse: the pane shows one report, not two.
    check_text(default_report(), app.process(by="click"), "report after a second Process")

    # Alt+F4 (openbox closes the active window) ends the program.
    app.press(main, "alt+F4")
    try:
        status = app.proc.wait(15)
    except subprocess.TimeoutExpired:
        raise Failure("quorlane still runs 15 s after its main window was closed")
    check(status == 0, f"quorlane exited with status {status}")


def journey_add(ctx):
    """Add Country: nothing without a row, never a second Australia, South Africa goes in."""
    app = ctx.app()
    d = ctx.desktop
    dlg = app.open_dialog("alt+a", ADD_TITLE)
    check(d.title(dlg) == ADD_TITLE, f"dialog title {d.title(dlg)!r}")
    check(d.geometry(dlg)[2:] == (171, 209), f"Add Country client area {d.geometry(dlg)[2:]}")
    check("_NET_WM_STATE_MODAL" in d.prop(dlg, "_NET_WM_STATE"), "Add Country is not modal")

    # No row selected yet: Select by key and by mouse does nothing.
    d.key("alt+s")
    check(app.still_open_after(dlg), "Alt+S with no row selected closed the dialog")
    app.click(dlg, "Unit2", "BitBtn1")
    check(app.still_open_after(dlg, 0.3), "Select with no row selected closed the dialog")

    # The catalogue, row by row with the arrow keys, each row copied out of the list.
    names = [app.pick_row(dlg, "Unit2", 0)]
    while len(names) <= 300:
        name = d.copy(lambda: d.key("Down", "ctrl+c"))
        check(name is not None, f"Ctrl+C in the list after row {len(names) - 1} copied nothing")
        if name == names[-1]:
            break  # the last row: Down went nowhere
        names.append(name)
    expected = catalogue()
    check(names == expected, f"the catalogue holds {len(names)} names; first difference: " +
          next((f"row {i}: {a!r} vs {b!r}" for i, (a, b) in enumerate(zip(names, expected)) if a != b), "length"))

    # Australia is a client already: refused, by key and by mouse, and the dialog stays.
    check(app.pick_by_typing(dlg, "Unit2", "Australia") == "Australia", "typing Australia did not select it")
    d.key("alt+s")
    check(app.still_open_after(dlg), "a second Australia was accepted (the dialog closed)")
    app.click(dlg, "Unit2", "BitBtn1")
    check(app.still_open_after(dlg, 0.3), "a second Australia was accepted by a click on Select")

    # Esc closes no window; South Africa, selected by typing, goes in with a click on Select.
    d.key("Escape")
    check(app.still_open_after(dlg, 0.3), "Esc closed Add Country")
    check(app.pick_by_typing(dlg, "Unit2", "South Africa") == "South Africa", "typing South Africa did not select it")
    app.click(dlg, "Unit2", "BitBtn1")
    d.wait_gone(dlg)
    clients = list(DEFAULT_CLIENTS) + [Client("South Africa")]
    check_text(rpt.report(clients), app.process(), "report after adding South Africa")

    # Cancel adds nothing, even with a row selected.
    dlg = app.open_dialog("alt+a", ADD_TITLE)
    check(app.pick_by_typing(dlg, "Unit2", "Chad") == "Chad", "typing Chad did not select it")
    d.key("alt+c")
    d.wait_gone(dlg)
    check_text(rpt.report(clients), app.process(), "report after Cancel")


AMOUNTS_BY_LEVEL = {
    "RadioButton1": [],
    "RadioButton2": ["SpinEdit1", "SpinEdit2"],
    "RadioButton3": ["SpinEdit1", "SpinEdit2", "SpinEdit3", "SpinEdit4"],
}


def amounts_taking_input(app, dlg, level_button):
    """The spin edits a click puts the keyboard in, with `level_button` checked. A click on a
    disabled one leaves the focus on the level button, where Ctrl+C copies nothing."""
    taking = []
    for control in AMOUNTS_BY_LEVEL["RadioButton3"]:
        app.click(dlg, "Unit3", level_button, 0.2, 0.5)
        if app.field_text(dlg, "Unit3", control) is not None:
            taking.append(control)
    return taking


def check_amounts_for_level(app, dlg, level_button):
    taking = amounts_taking_input(app, dlg, level_button)
    check(taking == AMOUNTS_BY_LEVEL[level_button],
          f"with {level_button} checked the amounts taking input are {taking}, not {AMOUNTS_BY_LEVEL[level_button]}")


def journey_edit(ctx):
    """Edit Country: a level by radio button, amounts typed and pasted, Accept and Cancel."""
    app = ctx.app()
    d = ctx.desktop
    clients = list(DEFAULT_CLIENTS)

    # No client selected at start: Alt+E opens nothing.
    app.press(app.main, "alt+e")
    time.sleep(0.6)
    check(not app.windows_titled(EDIT_TITLE), "Alt+E with no client selected opened Edit Country")

    check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    check(d.title(dlg) == EDIT_TITLE, f"dialog title {d.title(dlg)!r}")
    check(d.geometry(dlg)[2:] == (263, 328), f"Edit Country client area {d.geometry(dlg)[2:]}")
    check("_NET_WM_STATE_MODAL" in d.prop(dlg, "_NET_WM_STATE"), "Edit Country is not modal")
    shown = [app.field_text(dlg, "Unit3", f"SpinEdit{i}") for i in (1, 2)]
    check(shown == ["1723000", "450543"], f"U.S.A's level 2 amounts show as {shown}")
    check_amounts_for_level(app, dlg, "RadioButton2")

    app.click(dlg, "Unit3", "RadioButton3", 0.2, 0.5)
    check_amounts_for_level(app, dlg, "RadioButton3")
    values = {"SpinEdit1": 2500000, "SpinEdit2": 125, "SpinEdit3": 3000000, "SpinEdit4": 42}
    for control, value in values.items():
        app.type_into(dlg, "Unit3", control, str(value))
    shown = [app.field_text(dlg, "Unit3", c) for c in values]
    check(shown == [str(v) for v in values.values()], f"typed amounts show as {shown}")
    app.click(dlg, "Unit3", "BitBtn1")
    d.wait_gone(dlg)
    clients[1] = Client("U.S.A", 3, 2500000, 125, 3000000, 42)
    check_text(rpt.report(clients), app.process(), "report after editing U.S.A")

    # Text that does not read as a number, pasted: the amount stored is 0.
    check(app.pick_client(2) == "Australia", "the third client is not Australia")
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    app.click(dlg, "Unit3", "RadioButton2", 0.2, 0.5)
    check_amounts_for_level(app, dlg, "RadioButton2")
    app.paste_into(dlg, "Unit3", "SpinEdit1", "abc")
    check(app.field_text(dlg, "Unit3", "SpinEdit1") == "abc", "pasted text did not go into the field as it is")
    app.type_into(dlg, "Unit3", "SpinEdit2", "77")
    app.click(dlg, "Unit3", "BitBtn1")
    d.wait_gone(dlg)
    clients[2] = Client("Australia", 2, 0, 77)
    check_text(rpt.report(clients), app.process(), "report after pasting abc for Australia")

    # Cancel keeps the client as it was.
    check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    app.click(dlg, "Unit3", "RadioButton1", 0.2, 0.5)
    check_amounts_for_level(app, dlg, "RadioButton1")
    app.type_into(dlg, "Unit3", "SpinEdit1", "1")
    app.click(dlg, "Unit3", "BitBtn2")
    d.wait_gone(dlg)
    check_text(rpt.report(clients), app.process(), "report after Cancel")


def journey_delete(ctx):
    """Delete: nothing without a row; the Confirm box; No and Esc keep, Enter (Yes is the focused
    default) and Yes remove."""
    app = ctx.app()
    d = ctx.desktop

    # No client selected at start: Alt+D brings no box, and Process still works.
    app.press(app.main, "alt+d")
    time.sleep(0.6)
    check(not app.windows_titled(CONFIRM_TITLE), "Alt+D with no client selected asked to confirm")
    check_text(default_report(), app.process(), "report after Alt+D with nothing selected")

    # The answer, the row it is given for, and the clients left after it.
    answers = [("alt+n", 2, DEFAULT_CLIENTS), ("Escape", 2, DEFAULT_CLIENTS),
               ("Return", 2, DEFAULT_CLIENTS[:2]), ("alt+y", 1, DEFAULT_CLIENTS[:1])]
    for answer, row, clients in answers:
        name = DEFAULT_CLIENTS[row].name
        check(app.pick_client(row) == name, f"row {row} is not {name}")
        app.press(app.main, "alt+d")
        box = app.window(CONFIRM_TITLE)
        check(d.title(box) == CONFIRM_TITLE, f"box title {d.title(box)!r}")
        check("_NET_WM_STATE_MODAL" in d.prop(box, "_NET_WM_STATE"), "the Confirm box is not modal")
        # Transient for the main window, or for the program's window group (a box without a parent).
        owners = {f"window id # {w:#x}" for w in (app.main, d.client_leader(app.main)) if w}
        transient = d.prop(box, "WM_TRANSIENT_FOR")
        check(any(o in transient for o in owners), f"the Confirm box does not belong to quorlane: {transient.strip()}")
        lines = [" ".join(l.split()) for l in d.read_text(box, f"confirm-{answer}").splitlines() if l.strip()]
        check(any(f"Are you sure you want to delete: {name}" in l for l in lines), f"the box reads {lines}")
        words = re.findall(r"[A-Za-z]+", lines[-1]) if lines else []
        check("Yes" in words and "No" in words and words.index("Yes") < words.index("No"),
              f"the box's buttons read {lines[-1:]} (Yes, then No)")
        app.press(box, answer)
        d.wait_gone(box)
        check_text(rpt.report(clients), app.process(), f"report after answering {answer}")


def journey_link(ctx):
    """The link label hands its address to the desktop's opener (a stand-in here: no network)."""
    opened = ctx.workdir / "opened.txt"
    opened.unlink(missing_ok=True)
    stand_ins = HERE / "stand-ins"
    env = {"PATH": f"{stand_ins}:{os.environ.get('PATH', '/usr/bin:/bin')}", "QUORLANE_E2E_OPENED": str(opened)}
    app = ctx.app(env)
    caption = ctx.forms["Unit1"].texts["Label1"]
    check(caption.startswith("https://example.org/"), f"the link reads {caption!r}")

    app.desktop.activate(app.main)
    app.click_at(app.main, "Unit1", "Label2", 30, 6)  # the text above the link opens nothing
    app.click_at(app.main, "Unit1", "Label1", 30, 6)
    wait_until("the stand-in xdg-open to be called", lambda: opened.exists() and opened.read_text(), 20)
    time.sleep(1.0)  # room for a second, unwanted start
    check(opened.read_text().splitlines() == [caption], f"xdg-open was called with {opened.read_text()!r}")


def journey_locale(ctx):
    """The report's thousands separator follows LC_ALL."""
    available = subprocess.run(["locale", "-a"], capture_output=True, text=True).stdout.lower().replace("utf-8", "utf8")
    cases = [("de_DE.UTF-8", "."), ("en_US.UTF-8", ","), ("fr_FR.UTF-8", ",")]
    for locale, sep in cases:
        check(locale.lower().replace("utf-8", "utf8") in available.split(), f"locale {locale} is not generated")
        app = ctx.app({"LC_ALL": locale})
        got = app.process()
        check_text(default_report().replace(",", sep), got, f"report under {locale}")
        if locale.startswith("de_DE"):
            check("220.076 Million" in got, "no 220.076 in the German report")
        app.stop()


def journey_full_register(ctx):
    """Every catalogue country added through the dialog, then the whole report read back."""
    app = ctx.app()
    d = ctx.desktop
    names = catalogue()
    started, walked = time.monotonic(), 0
    for row, name in enumerate(names):
        dlg = app.open_dialog("alt+a", ADD_TITLE)
        picked = app.pick_by_typing(dlg, "Unit2", name)
        if picked != name:  # type-ahead landed elsewhere: walk down to the row instead
            walked += 1
            picked = app.pick_row(dlg, "Unit2", row)
        check(picked == name, f"row {row} of Add Country is {picked!r}, not {name!r}")
        d.key("alt+s")
        if name == "Australia":
            check(app.still_open_after(dlg), "a second Australia was accepted")
            d.key("alt+c")
        d.wait_gone(dlg)
    added = time.monotonic() - started
    got = app.process(by="click")
    clients = list(DEFAULT_CLIENTS) + [Client(n) for n in names if n != "Australia"]
    blocks, rest = rpt.blocks_of(got)
    check(len(blocks) == 238 and rest == "", f"the report has {len(blocks)} blocks and {len(rest)} characters after them")
    check_text(rpt.report(clients), got, "report of the full register")
    check(got.endswith(rpt.block(Client("Zimbabwe"))), "the report does not end with Zimbabwe's block")
    print(f"  {len(names)} rows through Add Country in {added:.0f} s ({walked} reached with the arrow keys "
          f"instead of by typing), report of {len(got)} characters", flush=True)


def journey_keyboard(ctx):
    """Add, edit, delete and Process by key alone (no pointer), each step read back from the report."""
    app = ctx.app()
    d = ctx.desktop
    d.activate(app.main)

    def list_row():
        """What the focused client list copies on Ctrl+C: its current row."""
        return d.copy(lambda: d.key("ctrl+c"))

    def report(what):
        """From the list: Tab to the pane, empty it, Alt+P, copy the report, Tab round (past the
        link) to the list."""
        d.key("Tab", "Tab", "Tab", "Tab", "Tab")  # Add, Edit, Delete, Process, the pane
        d.key("ctrl+a", "Delete", "alt+p")
        text = wait_until(f"the report {what}", lambda: d.copy(lambda: d.key("ctrl+a", "ctrl+c"), 1.0), 60, interval=0)
        d.key("Tab", "Tab")  # the link, the list
        check(list_row() is not None, f"Tab from the pane past the link did not reach the client list ({what})")
        return text

    # The list has the focus, on a row that is current but not selected: Alt+E opens nothing.
    check(list_row() == "South-Africa", "the client list does not have the focus at start")
    d.key("alt+e")
    time.sleep(0.6)
    check(not app.windows_titled(EDIT_TITLE), "Alt+E with no client selected opened Edit Country")
    clients = list(DEFAULT_CLIENTS)
    check_text(rpt.report(clients), report("at start"), "report at start")

    # The catalogue's first name: its first row is current when the dialog opens; Home selects it.
    first = catalogue()[0]
    dlg = app.open_dialog("alt+a", ADD_TITLE)
    d.key("Home", "alt+s")
    try:
        d.wait_gone(dlg, 10)
    except DesktopError:
        raise Failure(f"Alt+A, Home, Alt+S did not add {first}: Add Country is still open")
    clients.append(Client(first))
    check_text(rpt.report(clients), report(f"after adding {first}"), f"report after adding {first}")

    # The first client: Home selects it; in Edit Country the focus is on its level, Level 3.
    d.key("Home")
    check(list_row() == "South-Africa", "Home did not go to the first client")
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    d.key("Up")  # Level 3 to Level 2: the level 3 amounts go disabled
    d.key("space")  # on the checked button: nothing changes
    d.key("Tab")  # the tax collection amount, all of it selected
    d.type("777")
    check(d.copy(lambda: d.key("ctrl+a", "ctrl+c")) == "777", "the typed amount did not replace the tax collection amount")
    d.key("Tab", "Tab")  # past the additional requests to Accept
    d.key("Return")
    try:
        d.wait_gone(dlg, 10)
    except DesktopError:
        raise Failure("Up, Tab, 777, Tab, Tab, Enter did not end Edit Country on Accept")
    clients[0] = Client("South-Africa", 2, 777, 32922, 95654, 45000)
    check_text(rpt.report(clients), report("after the edit"), "report after editing South-Africa by keyboard")

    # Delete it: the selection stayed on it; Enter answers the confirmation's default, Yes.
    check(list_row() == "South-Africa", "the first client is no longer the current row after the edit")
    d.key("Home", "alt+d")
    box = app.window(CONFIRM_TITLE)
    d.activate(box)
    d.key("Return")
    d.wait_gone(box)
    del clients[0]
    check_text(rpt.report(clients), report("after the delete"), "report after deleting South-Africa")
# --- pasting from other programs -------------------------------------------------------------
# The other program is xclip, owning the clipboard or the primary selection (the middle click's)
# with what each case needs. Every paste must leave the program running and insert exactly the
# text offered, or nothing.

# A 1x1 PNG: a clipboard holding a picture and no text.
PNG = bytes.fromhex("89504e470d0a1a0a0000000d49484452000000010000000108060000001f15c489"
                    "0000000d49444154789c6360f8cf000002030101a5e3d1e80000000049454e44ae426082")
FILE_ADDRESS = "file:///tmp/quorlane-e2e.txt"
HUGE = 50 * 1024 * 1024
SPIN_EDIT_LIMIT = 8192  # the most characters a spin edit holds

PASTES = (("key", "ctrl+v", "clipboard"), ("key", "shift+Insert", "clipboard"), ("middle click", None, "primary"))


def offer(d, case, selection):
    """Makes `selection` hold what `case` names; returns the text a paste of it inserts, and the
    owner to end once the case is over (None when the selection has none)."""
    if case == "never copied":
        return "", None
    if case == "owner gone":
        d.drop_selection(d.selection_owner(selection, b"from a program that has quit"))
        return "", None
    if case == "empty text":
        return "", d.selection_owner(selection, b"")
    if case == "picture only":
        return "", d.selection_owner(selection, PNG, "image/png")
    if case == "file list":
        # Qt reads a file list as text too: its addresses, as a text editor pastes them.
        return FILE_ADDRESS, d.selection_owner(selection, (FILE_ADDRESS + "\r\n").encode(), "text/uri-list")
    if case == "text":
        return "pasted 12", d.selection_owner(selection, b"pasted 12")
    if case == "50 MB of text":
        return None, d.selection_owner(selection, b"9" * HUGE)
    raise ValueError(case)


# "never copied" must come first: nothing may have been copied on the display before it. Its
# pastes all run before anything is read back (reading copies).
PASTE_CASES = ("never copied", "owner gone", "empty text", "picture only", "file list", "text", "50 MB of text")
# The cases whose owner is asked for its data by a paste: the read-back waits until it answered.
DATA_ASKED_FOR = ("file list", "text", "50 MB of text")


def paste(app, window, form, control, how, key):
    d = app.desktop
    d.activate(window)
    if how == "key":
        d.key(key)
    else:
        app.click(window, form, control, 0.6, 0.5, button=2)


def check_alive(app, what):
    time.sleep(0.3)
    check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) after {what}")


def journey_paste_pane(ctx):
    """Pasting into the report pane by key and by middle click, from every kind of owner."""
    app = ctx.app()
    d = app.desktop
    app.clear_pane()
    d.type("ab")
    for how, key, selection in PASTES:
        paste(app, app.main, "Unit1", "RichEdit1", how, key)
        check_alive(app, f"a paste ({key or how}) before anything was copied on the display")
    with step("reading the pane back after pastes with nothing ever copied"):
        got = app.read_pane(timeout=20)
    check_text("ab", got, "the pane after pastes with nothing ever copied")
    for case in PASTE_CASES[1:]:
        for how, key, selection in PASTES:
            what = f"a paste ({key or how}) with {case} on the {selection} selection"
            with step(f"{what}, emptying the pane"):
                app.clear_pane()
                d.type("ab")
            with step(f"{what}, offering it"):
                inserted, owner = offer(d, case, selection)
            with step(f"{what}, pasting"):
                paste(app, app.main, "Unit1", "RichEdit1", how, key)
                if case in DATA_ASKED_FOR:
                    d.wait_served(owner)
            check_alive(app, what)
            # The pane's limits refuse 50 MB whole.
            expected = "ab" + (inserted or "")
            with step(f"{what}, reading the pane back"):
                got = app.read_pane(timeout=20)
            check(got == expected, f"after {what} the pane holds {got[:80]!r}... ({len(got)} characters), "
                                   f"not {expected!r}")
            if owner:
                with step(f"{what}, ending the owner"):
                    d.drop_selection(owner)
    with step("reading the report after the pastes"):
        got = app.process()
    check_text(default_report(), got, "report after the pastes")


def journey_paste_spin_edit(ctx):
    """Pasting into a spin edit of Edit Country by key and by middle click, from every kind of
    owner; then pastes that fill the field to its limit with blanks and a digit, which read as the
    digit, and one of 50 MB, which is refused."""
    app = ctx.app()
    d = app.desktop
    # Nothing copied yet: the first client opened without reading its name back (that copies).
    d.activate(app.main)
    app.click_at(app.main, "Unit1", "ListBox1", 20, 6)
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    app.click(dlg, "Unit3", "SpinEdit1", 0.3, 0.5)
    d.key("End")
    for how, key, selection in PASTES:
        paste(app, dlg, "Unit3", "SpinEdit1", how, key)
        check_alive(app, f"a paste ({key or how}) before anything was copied on the display")
    with step("reading the field back after pastes with nothing ever copied"):
        got = app.field_text(dlg, "Unit3", "SpinEdit1")
    check_text("45500", got, "the field after pastes with nothing ever copied")
    app.click(dlg, "Unit3", "BitBtn2")
    d.wait_gone(dlg)

    check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
    dlg = app.open_dialog("alt+e", EDIT_TITLE)
    for case in PASTE_CASES[1:-1]:
        for how, key, selection in PASTES:
            what = f"a paste ({key or how}) with {case} on the {selection} selection"
            with step(f"{what}, typing 7 into the field"):
                app.type_into(dlg, "Unit3", "SpinEdit1", "7")
            with step(f"{what}, offering it"):
                inserted, owner = offer(d, case, selection)
            with step(f"{what}, pasting"):
                paste(app, dlg, "Unit3", "SpinEdit1", how, key)
                if case in DATA_ASKED_FOR:
                    d.wait_served(owner)
            check_alive(app, what)
            with step(f"{what}, reading the field back"):
                got = app.field_text(dlg, "Unit3", "SpinEdit1")
            check(got == "7" + inserted, f"after {what} the field holds {got!r}, not {'7' + inserted!r}")
            if owner:
                with step(f"{what}, ending the owner"):
                    d.drop_selection(owner)
    app.click(dlg, "Unit3", "BitBtn2")
    d.wait_gone(dlg)

    # Long pastes: a spin edit holds at most SPIN_EDIT_LIMIT characters. A paste that fills it
    # exactly goes in and reads by the rule (blanks and then a digit, into an empty field); a
    # longer one is refused whole and the field keeps what it had (50 MB is too much to copy back
    # out; what Accept stores shows what the field held). Each way of pasting fills it once; 50 MB
    # goes once, by Ctrl+V, as the way of pasting does not change what a size does.
    clients = list(DEFAULT_CLIENTS)
    longs = [("the limit", SPIN_EDIT_LIMIT, "ctrl+v", "key", "clipboard"),
             ("the limit", SPIN_EDIT_LIMIT, "shift+Insert", "key", "clipboard"),
             ("the limit", SPIN_EDIT_LIMIT, None, "middle click", "primary"),
             ("50 MB", HUGE, "ctrl+v", "key", "clipboard")]
    for n, (size, length, key, how, selection) in enumerate(longs):
        digit = str(n + 2)
        taken = length <= SPIN_EDIT_LIMIT
        what = f"a paste ({key or how}) of {size} in blanks and a {digit}"
        with step(f"{what}, opening Edit Country"):
            check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
            dlg = app.open_dialog("alt+e", EDIT_TITLE)
            app.type_into(dlg, "Unit3", "SpinEdit1", "" if taken else "7")
        with step(f"{what}, offering it"):
            owner = d.selection_owner(selection, b" " * (length - 1) + digit.encode())
        started = time.monotonic()
        with step(f"{what}, pasting"):
            paste(app, dlg, "Unit3", "SpinEdit1", how, key)
            if taken:
                # The paste goes in once all of it has come, while the window goes on: Accept
                # waits for the owner to have sent it all (the program takes the last piece as it
                # comes, before Accept's click, and inserts it first).
                d.wait_served(owner, timeout=120)
            # A paste larger than a spin edit may take is refused as its size is announced, and
            # never read: whether Accept comes before or after the refusal, the field keeps what
            # it had.
        check_alive(app, what)
        with step(f"{what}, accepting"):
            app.click(dlg, "Unit3", "BitBtn1")
            d.wait_gone(dlg, timeout=60)
        print(f"  {size} in blanks and a {digit} ({key or how}): {'taken' if taken else 'refused'} and accepted in "
              f"{time.monotonic() - started:.1f} s", flush=True)
        with step(f"{what}, ending the owner"):
            d.drop_selection(owner)
        clients[1] = Client("U.S.A", 2, int(digit) if taken else 7, clients[1].requests)
        with step(f"{what}, reading the report"):
            got = app.process()
        check_text(rpt.report(clients), got, f"report after pasting {size} in blanks and a {digit}")


def journey_window_manager(ctx):
    """What the window manager and the session can do to an open dialog: iconify it, close the
    main window under it, end the program with SIGTERM or SIGINT."""
    d = ctx.desktop
    dialogs = ((ADD_TITLE, "alt+a", lambda app, w: d.key("alt+c")),
               (EDIT_TITLE, "alt+e", lambda app, w: app.click(w, "Unit3", "BitBtn2")),  # Cancel
               (CONFIRM_TITLE, "alt+d", lambda app, w: d.key("alt+n")))
    for title, opener, closer in dialogs:
        app = ctx.app()
        with step(f"{title}: opening it"):
            if opener != "alt+a":
                check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
            window = app.open_dialog(opener, title) if title != CONFIRM_TITLE else None
            if window is None:
                app.press(app.main, opener)
                window = app.window(title)
        # Iconified and brought back, the dialog still works.
        with step(f"{title}: iconifying it"):
            d.xdotool("windowminimize", "--sync", window)
        check_alive(app, f"iconifying {title}")
        with step(f"{title}: bringing it back"):
            d.xdotool("windowmap", "--sync", window)
        # Closing the main window while the dialog is open is refused: the dialog owns the input.
        with step(f"{title}: closing the main window under it"):
            d.ask_to_close(app.main)
        check_alive(app, f"closing the main window under {title}")
        check(d.is_visible(window) and d.is_visible(app.main), f"closing the main window under {title} closed a window")
        with step(f"{title}: closing it"):
            d.activate(window)
            closer(app, window)
            d.wait_gone(window)
        with step(f"{title}: reading the report after it came back"):
            got = app.process()
        check_text(default_report(), got, f"report after {title} came back from being iconified")
        with step(f"{title}: closing the main window"):
            d.ask_to_close(app.main)
        status = exit_status(app, 15, f"its main window was closed ({title} was done)")
        check(status == 0, f"quorlane exited with status {status} when closed")
    # SIGTERM and SIGINT end it as they end any program: with the signal's own status.
    for sig in (signal.SIGTERM, signal.SIGINT):
        for title, opener, _ in dialogs[::2]:
            app = ctx.app()
            with step(f"{sig.name} with {title} open: opening it"):
                if opener != "alt+a":
                    check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
                app.press(app.main, opener)
                app.window(title)
            app.proc.send_signal(sig)
            status = exit_status(app, 15, f"{sig.name} with {title} open")
            check(status == -sig, f"{sig.name} with {title} open: status {status}, not the signal's")
            check("ERROR: " not in app.log() and "Sanitizer" not in app.log(), f"{sig.name} left a report:\n{app.log()}")


def journey_keys_at_window_change(ctx):
    """Keys typed the moment a window closes or opens are not lost: Alt+A the moment Add Country
    has gone opens it again, Alt+C the moment it is active closes it, cycle after cycle. The
    pointer rests on the main window, where the X server sends keys while the focus passes from
    the dialog to it (the window manager's focus change comes a moment after the unmap)."""
    d = ctx.desktop
    app = ctx.app()
    x, y, _, _ = d.geometry(app.main)
    d.xdotool("mousemove", x + 8, y + 8)  # clear of the dialog, which opens centred
    d.activate(app.main)
    cycles = 250
    for cycle in range(1, cycles + 1):
        d.key("alt+a")
        with step(f"cycle {cycle} of {cycles}: Alt+A the moment Add Country had gone"):
            dialog = wait_until("Add Country to open", lambda: app.windows_titled(ADD_TITLE), 10, interval=0.002)[0]
            wait_until("Add Country to be active", lambda: d.active_window() == dialog, 10, interval=0.002)
        d.key("alt+c")
        with step(f"cycle {cycle} of {cycles}: Alt+C the moment Add Country was active"):
            wait_until("Add Country to close", lambda: not d.is_visible(dialog), 10, interval=0.002)
    check_text(default_report(), app.process(), "report after the cycles (Cancel adds nothing)")


def journey_screen_shrink(ctx):
    """The screen shrinks under open windows, as when a laptop leaves its large monitor: every
    window of ours moves back onto it, title bar first, and still answers keys."""
    d = ctx.desktop
    width, height = d.width, d.height
    app = ctx.app()
    dialog = app.open_dialog("alt+a", ADD_TITLE)
    windows = ((MAIN_TITLE, app.main), (ADD_TITLE, dialog))
    before = {title: d.frame_rect(w) for title, w in windows}
    small = (640, 480)
    try:
        with step("switching the screen to 640x480"):
            d.set_screen_size(*small)
        for title, window in windows:
            def kept(window=window):
                x, y, w, h = d.frame_rect(window)
                # Wholly on the screen where it fits; the top-left corner, with the title bar, on
                # it where it does not (the main window is wider than 640).
                return (x >= 0 and y >= 0 and (x + w <= small[0] or x == 0) and (y + h <= small[1] or y == 0))
            with step(f"{title} coming back onto the 640x480 screen (it was at {before[title]})"):
                wait_until(f"{title} within 640x480 (now at {d.frame_rect(window)})", kept, 20)
        x, y, w, h = d.frame_rect(dialog)
        check(x + w <= small[0] and y + h <= small[1], f"{ADD_TITLE} is not wholly on the screen: {x},{y} {w}x{h}")
        # The dialog works where it now is: a click on a row and Select add the country.
        with step("adding a country in the moved dialog"):
            check(app.pick_by_typing(dialog, "Unit2", "Chad") == "Chad", "typing Chad did not select it")
            d.key("alt+s")
            d.wait_gone(dialog)
        check_text(rpt.report(list(DEFAULT_CLIENTS) + [Client("Chad")]), app.process(), "report after adding Chad")
    finally:
        d.set_screen_size(width, height)


# --- on a Wayland compositor with a seat -----------------------------------------------------

def journey_wayland(ctx):
    """On Wayland with a seat (weston's X11 backend in an Xvfb of the journey's own), by key
    alone: pastes from wl-copy and with nothing copied, add, edit, delete, Process; every step
    read back from the report pane through Ctrl+A, Ctrl+C and wl-paste."""
    missing = wayland_desktop.missing_parts()
    if missing:
        # The set-up installs every part: one missing is a broken set-up, not a journey to skip.
        raise Failure("missing " + ", ".join(missing) + " (tools/install-deps.sh installs them)")
    with WaylandDesktop(ctx.workdir / "wayland") as d:
        app = WaylandQuorlane(d, ctx.prefix, ctx.forms, {"LC_ALL": "C.UTF-8"})
        ctx.apps.append(app)
        try:
            with step("starting quorlane on weston"):
                app.start()
            _wayland_steps(app, d)
            check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) by the end of the journey")
        except (Failure, DesktopError) as error:
            shot = d.screenshot_screen(ctx.workdir / "wayland-failure.png")
            raise Failure(f"{error}\n  {app.state() if app.proc else 'quorlane not started'}\n"
                          f"  {d.weston_state()}\n  weston's output: {shot}") from None
        finally:
            app.stop()


def _type_ahead(names, keys):
    """The catalogue row a QListWidget reaches from row 0 by typed letters (prefix search, as
    Qt's keyboard search) and Down, for saying which key was lost."""
    row, typed = 0, ""
    for key in keys:
        if key == "Down":
            row, typed = min(row + 1, len(names) - 1), ""
        else:
            typed += key
            row = next((i for i, n in enumerate(names) if n.lower().startswith(typed.lower())), row)
    return names[row]


def _wayland_steps(app, d):
    clients = list(DEFAULT_CLIENTS)

    def copy_keys(*keys, timeout=5):
        return app.copy(lambda: d.key(*keys), timeout)

    def list_row(what):
        row = copy_keys("ctrl+c")
        check(row is not None, f"Ctrl+C in the client list copied nothing ({what}): the list does not have the focus")
        return row

    def pane(what):
        """The pane's whole text (the focus is on it), once it has some: Process is pressed by
        an animated click, so the copy is repeated until a report is there."""
        return wait_until(f"text in the report pane {what}", lambda: copy_keys("ctrl+a", "ctrl+c", timeout=1.0),
                          20, interval=0)

    def report(what):
        """From the list: Tab to the pane, empty it, Alt+P, copy the report, Tab back (past the
        link) to the list."""
        with step(f"reading the report {what}"):
            mark = app.key_mark()
            d.key("Tab", "Tab", "Tab", "Tab", "Tab", "ctrl+a", "Delete", "alt+p")  # Add, Edit, Delete, Process, pane
            try:
                text = pane(what)
            except DesktopError as error:
                # On a window Qt does not hold active, Alt+P arrives as plain text.
                raise DesktopError(f"{error}: Tab x5, Ctrl+A, Delete, Alt+P brought no report; weston sent "
                                   f"quorlane the keys {app.describe_keys(app.keys_since(mark))}") from None
            d.key("Tab", "Tab")  # the link, the list
        return text

    # Pastes before anything was ever copied on this compositor insert nothing: into a spin edit
    # of Edit Country and into the pane. (Later there is no going back to an empty clipboard:
    # weston 10 ignores the nil selection of `wl-copy --clear`, and keeps a copy of a selection
    # whose owner has quit.) The client list has the focus at start, on its first row, which is
    # current but not selected: End selects the last client, Australia, and Up U.S.A.
    with step("opening Edit Country on U.S.A before anything was copied"):
        dlg = app.open_dialog(("Home", "End", "Up", "alt+e"), EDIT_TITLE)
    # Each key's effect shows apart in the report: the first one, typed as soon as the dialog has
    # the keyboard, changes the level. Shift+Tab leads back through the level to Cancel and Accept
    # whichever amounts the level enables.
    mark = app.key_mark()
    keys = "Down (to Level 3), Tab, 7, Ctrl+V, Shift+Insert, Shift+Tab x3, Return (Accept)"
    with step("pasting into a spin edit with nothing ever copied"):
        d.key("Down", "Tab")
        d.type("7")
        d.key("ctrl+v", "shift+Insert")
        check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) on a paste into a spin edit "
                                       "with nothing ever copied")
        d.key("shift+Tab", "shift+Tab", "shift+Tab", "Return")
        app.wait_closed(dlg, keys, mark)
    clients[1] = Client("U.S.A", 3, 7, 450543, 0, 0)
    first_edit = (dlg, mark, keys, [("Processing: Level 3", True, "Down, the first key"),
                                    ("Tax Collection Amount: 7 Million", True, "Tab, 7 and the pastes after it")])

    with step("pasting into the pane with nothing ever copied"):
        d.key("Tab", "Tab", "Tab", "Tab", "Tab")  # from the list past the buttons
        d.type("ab")
        d.key("ctrl+v", "shift+Insert")
        check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) on a paste with nothing copied")
        got = pane("after the pastes with nothing copied")
    check_text("ab", got, "the pane after Tab to it, ab, Ctrl+V and Shift+Insert with nothing ever copied")

    with step("pasting wl-copy's text into the pane"):
        d.set_clipboard("pasted 12")
        d.key("ctrl+End", "ctrl+v")
        got = pane("after pasting wl-copy's text")
    check_text("abpasted 12", got, "the pane after pasting 'pasted 12' from wl-copy at its end")

    with step("Process from the pane"):
        d.key("ctrl+a", "Delete", "alt+p")
        got = pane("after Alt+P")
        d.key("Tab", "Tab")  # the link, the list
    check_edit(app, got, clients, *first_edit)
    with step("back in the client list"):
        check(list_row("after Tab from the pane") is not None,
              "Tab from the pane past the link did not reach the client list")

    # Add Country: type-ahead to Chad, Down to Chile, Alt+S.
    typed = ["C", "h", "Down"]
    with step("opening Add Country with Alt+A"):
        dlg = app.open_dialog(("alt+a",), ADD_TITLE)
    mark = app.key_mark()
    with step("picking Chile in Add Country and pressing Alt+S"):
        d.type("Ch")
        d.key("Down", "alt+s")
        app.wait_closed(dlg, "C, h, Down, Alt+S", mark)
    clients.append(Client("Chile"))
    got = report("after adding Chile")
    if got != rpt.report(clients):
        added = rpt.blocks_of(got)[0][-1].split("\n")[1] if len(rpt.blocks_of(got)[0]) == 4 else None
        lost = [k for i, k in enumerate(typed) if _type_ahead(catalogue(), typed[:i] + typed[i + 1:]) == added]
        raise Failure(f"Add Country added {added!r}, not Chile; weston sent quorlane the keys "
                      f"{app.describe_keys(app.keys_to(dlg, mark))}"
                      + (f"; that is what losing the key {lost[0]!r} gives" if lost else "")
                      + f"; report: {rpt.first_difference(rpt.report(clients), got)}")

    # Edit U.S.A: Level 2 (Up from Level 3), a typed tax amount, a pasted additional request.
    with step("selecting U.S.A"):
        d.key("Home", "End", "Up", "Up")  # Chile, Australia, U.S.A
        check(list_row("after Home, End, Up, Up") == "U.S.A", "Home, End, Up, Up did not reach U.S.A")
        d.set_clipboard("125")
    with step("opening Edit Country with Alt+E"):
        dlg = app.open_dialog(("alt+e",), EDIT_TITLE)
    mark = app.key_mark()
    keys = "Up (to Level 2), Tab, 2500000, Tab, Ctrl+V, Shift+Tab x4, Return (Accept)"
    with step("editing U.S.A"):
        d.key("Up", "Tab")
        d.type("2500000")
        d.key("Tab", "ctrl+v", "shift+Tab", "shift+Tab", "shift+Tab", "shift+Tab", "Return")
        app.wait_closed(dlg, keys, mark)
    clients[1] = Client("U.S.A", 2, 2500000, 125, 0, 0)
    check_edit(app, report("after editing U.S.A"), clients, dlg, mark, keys,
               [("Processing: Level 3", False, "Up, the first key"),
                ("Tax Collection Amount: 2,500,000", True, "the typed 2500000"),
                ("Additional Amount Requested: 125 Million", True, "Ctrl+V of wl-copy's 125")])

    # Delete Australia: Alt+D, the box answered with Alt+Y.
    with step("selecting Australia"):
        d.key("Home", "End", "Up")  # Chile, Australia
        check(list_row("after Home, End, Up") == "Australia", "Home, End, Up did not reach Australia")
    with step("opening the Confirm box with Alt+D"):
        box = app.open_dialog(("alt+d",), CONFIRM_TITLE)
    mark = app.key_mark()
    with step("answering the Confirm box with Alt+Y"):
        d.key("alt+y")
        app.wait_closed(box, "Alt+Y", mark)
    del clients[2]
    check_text(rpt.report(clients), report("after deleting Australia"), "report after deleting Australia")


def check_edit(app, got, clients, dialog, mark, keys, effects):
    """A report after an edit; on a difference, which of the dialog's keys did not take effect.
    effects: (a line of the client's block, whether it must be there, the key that puts it there
    or takes it away)."""
    if got == rpt.report(clients):
        return
    edited = next((b for b in rpt.blocks_of(got)[0] if b.split("\n")[1] == clients[1].name), "")
    missing = [key for line, present, key in effects if (line in edited) != present]
    raise Failure(f"Edit Country ({keys}) left {clients[1].name} with: {' / '.join(edited.splitlines()[2:-4])}; "
                  f"without effect: {', '.join(missing) or 'none of the checked keys'}; weston sent quorlane "
                  f"the keys {app.describe_keys(app.keys_to(dialog, mark))}; "
                  f"report: {rpt.first_difference(rpt.report(clients), got)}")


JOURNEYS = {
    "start": journey_start,
    "add": journey_add,
    "edit": journey_edit,
    "delete": journey_delete,
    "link": journey_link,
    "locale": journey_locale,
    "full-register": journey_full_register,
    "keyboard": journey_keyboard,
    "paste-pane": journey_paste_pane,
    "paste-spin-edit": journey_paste_spin_edit,
    "window-manager": journey_window_manager,
    "screen-shrink": journey_screen_shrink,
    "keys-at-window-change": journey_keys_at_window_change,
    "wayland": journey_wayland,
}
# Journeys that bring a desktop of their own: the X desktop is not started for them.
OWN_DESKTOP = {"wayland"}


def self_check():
    """The blocks the journeys build from the clients read back from the default report must give
    that report exactly (so the builder and the reader agree with the file)."""
    check_text(default_report(), rpt.report(DEFAULT_CLIENTS), "expected-report builder against default-report.txt")
    check(len(set(catalogue())) == len(catalogue()), "catalogue.txt must hold distinct names")


def run_journeys(prefix, names, workdir):
    self_check()
    forms = load_forms(SOURCE)
    passed, failed, skipped = [], [], []
    workdir.mkdir(parents=True, exist_ok=True)
    with contextlib.ExitStack() as stack:
        desktop = None
        if any(name not in OWN_DESKTOP for name in names):
            desktop = stack.enter_context(Desktop(workdir / "desktop"))
            print(f"desktop on {desktop.display}, {desktop.width}x{desktop.height}", flush=True)
        for name in names:
            ctx = Context(desktop, prefix, forms, workdir)
            started = time.monotonic()
            try:
                JOURNEYS[name](ctx)
                problems = ctx.close_all()
                check(not problems, "; ".join(problems))
            except Skip as reason:
                skipped.append(name)
                print(f"skip {name}: {reason}", flush=True)
            except (Failure, DesktopError) as error:
                failed.append(name)
                print(f"FAIL {name} ({time.monotonic() - started:.1f} s): {error}", flush=True)
                if desktop and name not in OWN_DESKTOP:
                    print(f"  screen: {desktop.screenshot_screen(workdir / f'{name}-failure.png')}", flush=True)
                # What each program was doing when the journey gave up: a hang looks other than
                # a wrong display or a crash.
                for app in ctx.apps:
                    print(app.describe(), flush=True)
                if not isinstance(error, Failure):
                    traceback.print_exc()
            else:
                passed.append(name)
                print(f"ok   {name} ({time.monotonic() - started:.1f} s)", flush=True)
            finally:
                for problem in ctx.close_all():
                    print(f"  {problem}", flush=True)
    print(f"{len(passed)} passed, {len(failed)} failed" + (f", {len(skipped)} skipped" if skipped else ""))
    if failed:
        return 1
    return SKIPPED if skipped and not passed else 0


# --- screenshots --------------------------------------------------------------------------------

def pixel_signature(path):
    """A digest of a picture's pixels alone (ImageMagick's), so a file written again with the same
    picture counts as the same whatever its PNG chunks say; None when there is no picture."""
    if not path.exists():
        return None
    result = subprocess.run(["identify", "-quiet", "-format", "%#", str(path)], capture_output=True, text=True)
    return result.stdout.strip() if result.returncode == 0 else None


class PictureLog:
    """Says of each picture taken whether it differs from the one it replaces, and in the end how
    many did, so that pictures gone stale show in the command's output."""

    def __init__(self, out):
        self.before = {path.name: pixel_signature(path) for path in out.glob("*.png")}
        self.changed = []
        self.taken = 0

    def took(self, path):
        self.taken += 1
        old = self.before.get(path.name)
        if old is None:
            state = "new"
        elif old != pixel_signature(path):
            state = "changed"
        else:
            state = "unchanged"
        if state != "unchanged":
            self.changed.append(path.name)
        print(f"{state:9} {path}", flush=True)

    def summary(self):
        print(f"{len(self.changed)} of {self.taken} pictures differ from those they replace"
              + (": " + ", ".join(self.changed) if self.changed else ""), flush=True)


def take_screenshots(prefix, out, workdir):
    forms = load_forms(SOURCE)
    out.mkdir(parents=True, exist_ok=True)
    workdir.mkdir(parents=True, exist_ok=True)
    pictures = PictureLog(out)
    with Desktop(workdir / "desktop") as desktop:
        for scale, suffix in ((1, ""), (2, "@2x")):
            ctx = Context(desktop, prefix, forms, workdir)
            try:
                app = ctx.app(scale=scale)
                d = desktop

                def shot(window, name):
                    d.park_pointer()
                    time.sleep(0.3)  # the hover highlight fades
                    pictures.took(Path(d.screenshot(window, out / f"{name}{suffix}.png")))

                app.process()
                app.click_at(app.main, "Unit1", "RichEdit1", 20, 20)  # drop the copy's selection
                d.key("ctrl+Home")
                check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
                shot(app.main, "main-window")

                dlg = app.open_dialog("alt+a", ADD_TITLE)
                app.pick_by_typing(dlg, "Unit2", "South Africa")
                shot(dlg, "add-country")
                d.key("alt+c")
                d.wait_gone(dlg)

                check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
                dlg = app.open_dialog("alt+e", EDIT_TITLE)
                shot(dlg, "edit-country")
                app.click(dlg, "Unit3", "BitBtn2")
                d.wait_gone(dlg)

                check(app.pick_client(2) == "Australia", "the third client is not Australia")
                app.press(app.main, "alt+d")
                box = app.window(CONFIRM_TITLE)
                shot(box, "confirm-delete")
                app.press(box, "alt+n")
                d.wait_gone(box)
            finally:
                ctx.close_all()

        # A dark palette as a user sets one: qt6ct's "darker" colour scheme with Fusion.
        config = workdir / "dark-config"
        (config / "qt6ct").mkdir(parents=True, exist_ok=True)
        (config / "qt6ct" / "qt6ct.conf").write_text(
            "[Appearance]\ncolor_scheme_path=/usr/share/qt6ct/colors/darker.conf\n"
            "custom_palette=true\nstyle=Fusion\n")
        ctx = Context(desktop, prefix, forms, workdir)
        try:
            app = ctx.app(env={"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": str(config)})
            d = desktop

            def dark_shot(window, name):
                d.park_pointer()
                time.sleep(0.3)  # the hover highlight fades
                pictures.took(Path(d.screenshot(window, out / f"{name}-dark.png")))

            app.process()
            app.click_at(app.main, "Unit1", "RichEdit1", 20, 20)
            d.key("ctrl+Home")
            check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
            dark_shot(app.main, "main-window")
            check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
            dlg = app.open_dialog("alt+e", EDIT_TITLE)
            dark_shot(dlg, "edit-country")
            app.click(dlg, "Unit3", "BitBtn2")
            d.wait_gone(dlg)
        finally:
            ctx.close_all()
    pictures.summary()
    return 0


# --- installing ---------------------------------------------------------------------------------

def install(build, prefix):
    """Installs the build into prefix, afresh, as a user would with cmake --install."""
    if prefix.exists():
        shutil.rmtree(prefix)
    result = subprocess.run(["cmake", "--install", str(build), "--prefix", str(prefix)], capture_output=True, text=True)
    sys.stdout.write(result.stdout)
    sys.stderr.write(result.stderr)
    if result.returncode != 0:
        return result.returncode
    executable = prefix / "bin" / "quorlane"
    if not os.access(executable, os.X_OK):
        print(f"{executable} was not installed", file=sys.stderr)
        return 1
    return 0


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    sub = parser.add_subparsers(dest="command", required=True)
    p = sub.add_parser("install")
    p.add_argument("--build", type=Path, required=True)
    p.add_argument("--prefix", type=Path, required=True)
    p = sub.add_parser("run")
    p.add_argument("--prefix", type=Path, required=True)
    p.add_argument("--work", type=Path)
    p.add_argument("journeys", nargs="*", metavar="JOURNEY", help="of: " + ", ".join(JOURNEYS))
    p = sub.add_parser("screenshots")
    p.add_argument("--build", type=Path, required=True)
    p.add_argument("--out", type=Path, required=True)
    p.add_argument("--work", type=Path)
    args = parser.parse_args(argv)

    if args.command == "install":
        return install(args.build.resolve(), args.prefix.resolve())
    if args.command == "run":
        names = args.journeys or list(JOURNEYS)
        unknown = [n for n in names if n not in JOURNEYS]
        if unknown:
            parser.error("no journey " + ", ".join(unknown))
        work = (args.work or args.prefix.parent / "work").resolve()
        return run_journeys(args.prefix.resolve(), names, work)
    work = (args.work or args.build / "e2e-screenshots").resolve()
    prefix = work / "prefix"
    status = install(args.build.resolve(), prefix)
    return status or take_screenshots(prefix, args.out.resolve(), work)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
