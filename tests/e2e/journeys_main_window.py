# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Journeys through the main window: its first show and the report, Delete and its Confirm box,
the link, the separator by locale, and everything by key alone."""

import os
import re
import subprocess
import time

from desktop import DesktopError, wait_until
from journey_support import HERE, Failure, catalogue, check, check_text, default_report
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE, MAIN_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS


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


def journey_delete(ctx):
    """Delete: nothing without a row; the Confirm box; No and Esc keep, Enter (Yes is the focused
    default) and Yes remove."""
    app = ctx.app()
    d = ctx.desktop

    # No client selected at start: Alt+D brings no box, and Process still works.
    app.press(app.main, "alt+d")
    check(app.opened_nothing(CONFIRM_TITLE), "Alt+D with no client selected asked to confirm")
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
    # A second, unwanted start would be a process of its own that writes when it gets to it,
    # which nothing announces: once the program has handled both clicks, a second's room for one.
    app.sync()
    time.sleep(1.0)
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
        text = wait_until(f"the report {what}", lambda: d.copy(lambda: d.key("ctrl+a", "ctrl+c")), 60)
        d.key("Tab", "Tab")  # the link, the list
        check(list_row() is not None, f"Tab from the pane past the link did not reach the client list ({what})")
        return text

    # The list has the focus, on a row that is current but not selected: Alt+E opens nothing.
    check(list_row() == "South-Africa", "the client list does not have the focus at start")
    d.key("alt+e")
    check(app.opened_nothing(EDIT_TITLE), "Alt+E with no client selected opened Edit Country")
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
