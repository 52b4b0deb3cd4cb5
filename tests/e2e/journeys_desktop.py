# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""Journeys of what the window manager and the screen do to open windows: iconify, close and
signals, keys the moment a window changes, and a screen that shrinks."""

import signal

from desktop import wait_until
from journey_support import check, check_alive, check_text, default_report, exit_status, step
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE, MAIN_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS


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
