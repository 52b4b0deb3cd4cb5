# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Journeys that paste from other programs into the report pane and into a spin edit."""

import time

from journey_support import check, check_alive, check_text, default_report, step
from quorlane import EDIT_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS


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
