# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Journeys through Add Country: the catalogue, refusals and Cancel, and every country added."""

import time

from journey_support import catalogue, check, check_text
from quorlane import ADD_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS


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
    check(app.still_open_after(dlg, access_key=False), "Select with no row selected closed the dialog")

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
    check(app.still_open_after(dlg, access_key=False), "a second Australia was accepted by a click on Select")

    # Esc closes no window; South Africa, selected by typing, goes in with a click on Select.
    d.key("Escape")
    check(app.still_open_after(dlg, access_key=False), "Esc closed Add Country")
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
