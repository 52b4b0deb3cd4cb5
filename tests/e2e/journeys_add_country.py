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
    """Every catalogue country added through the dialog in catalogue order, then the whole report
    read back. Each row is reached with Down from the one the dialog kept: the report, block by
    block in that order, says which row each Select took (a wrong one would be missing or refused
    as a second copy, and the dialog would stay open). The slices below type each name."""
    app = ctx.app()
    d = ctx.desktop
    names = catalogue()
    started = time.monotonic()
    for row, name in enumerate(names):
        # A click on Add opens the dialog at once; its access key would click 100 ms later.
        app.click(app.main, "Unit1", "BitBtn1")
        dlg = app.window(ADD_TITLE)
        d.activate(dlg)
        if row == 0:
            picked = app.pick_row(dlg, "Unit2", 0)
            check(picked == name, f"row 0 of Add Country is {picked!r}, not {name!r}")
            d.key("alt+s")
        else:
            d.key("Down", "alt+s")  # the keys keep the focus in the list for the next row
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
    print(f"  {len(names)} rows through Add Country in {added:.0f} s, report of {len(got)} characters", flush=True)


# Qt's list starts a fresh search only once this long has passed since the last key it searched
# with (QApplication::keyboardInputInterval, 400 ms); until then a typed name is added to the last.
FRESH_SEARCH = 0.45
TYPING_SLICES = 4


def journey_typing_slice(part):
    """Typing each name of one slice of the catalogue in Add Country selects exactly that row.
    The slices run side by side, each on its own desktop; together they cover the catalogue."""
    def journey(ctx):
        app = ctx.app()
        d = ctx.desktop
        names = catalogue()
        size = -(-len(names) // TYPING_SLICES)
        dlg = app.open_dialog("alt+a", ADD_TITLE)
        searched = None  # when the program had handled the last name typed

        def handled():
            nonlocal searched
            app.sync(dlg)
            searched = time.monotonic()

        for row in range(part * size, min(len(names), (part + 1) * size)):
            name = names[row]
            if searched is not None:
                # The program searched with the last key before `searched`: past this, the
                # next name's first key starts a search of its own.
                time.sleep(max(0.0, searched + FRESH_SEARCH - time.monotonic()))
            d.activate(dlg)
            x, y = app.point_at(dlg, "Unit2", "ListBox1", 20, 6)
            d.xdotool("mousemove", round(x), round(y), "click", 1, "key", "Home", "type", "--delay", 15, "--", name)
            picked = d.copy(lambda: d.key("ctrl+c"), handled)
            check(picked == name, f"typing {name!r} in Add Country selected {picked!r} (row {row})")
        d.key("alt+c")
        d.wait_gone(dlg)
    journey.__doc__ = f"Typing picks each name in slice {part + 1} of {TYPING_SLICES} of the catalogue."
    return journey
