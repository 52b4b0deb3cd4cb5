# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Journeys through Edit Country: which amounts each level lets the keyboard into, typed and
pasted amounts, Accept and Cancel."""


from journey_support import check, check_text
from quorlane import EDIT_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS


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
    check(app.opened_nothing(EDIT_TITLE), "Alt+E with no client selected opened Edit Country")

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
