# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The journey on a Wayland compositor with a seat, by key alone."""

from desktop import DesktopError, wait_until
from journey_support import Failure, catalogue, check, check_text, step
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS
import wayland_desktop
from wayland_desktop import WaylandDesktop, WaylandQuorlane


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
        # Wayland gives no way to ask a client whether it has handled a key (X has the ping the
        # X journeys use): a copy that sets nothing is known only by nothing coming, so time is
        # the only sign there, and the bound is kept well above a copy's usual few milliseconds.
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
