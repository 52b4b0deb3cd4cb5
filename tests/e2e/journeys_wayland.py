# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The journeys on Wayland compositors with a seat: on weston by key alone, on mutter with clicks
behind the modal windows."""

from desktop import DesktopError, wait_until
from journey_support import Failure, catalogue, check, check_text, exit_status, step
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE
import report as rpt
from report import Client, DEFAULT_CLIENTS
import mutter_desktop
from mutter_desktop import MutterDesktop
import wayland_desktop
from wayland_desktop import WaylandDesktop, WaylandQuorlane


def journey_wayland(ctx):
    """On Wayland with a seat (weston's X11 backend in an Xvfb of the journey's own), by key
    alone: pastes from wl-copy and with nothing copied, add, edit, delete, Process; every step
    read back from the report pane through Ctrl+A, Ctrl+C and wl-paste."""
    def steps(app, d):
        with step("starting quorlane on weston"):
            app.start()
        _wayland_steps(app, d)
        check(app.proc.poll() is None, f"quorlane ended ({app.proc.returncode}) by the end of the journey")
    _on_compositor(ctx, wayland_desktop.missing_parts(), WaylandDesktop(ctx.workdir / "wayland"), "weston",
                   "wayland-failure.png", steps)


def _on_compositor(ctx, missing, desktop, compositor, failure_picture, steps, app_name="quorlane-wayland"):
    """Runs steps(app, desktop) with quorlane started on the compositor's desktop (by the steps);
    a failure says what the compositor shows and keeps a picture of its output."""
    if missing:
        # The set-up installs every part: one missing is a broken set-up, not a journey to skip.
        raise Failure("missing " + ", ".join(missing) + " (tools/install-deps.sh installs them)")
    with desktop as d:
        app = WaylandQuorlane(d, ctx.prefix, ctx.forms, {"LC_ALL": "C.UTF-8"}, name=app_name)
        ctx.apps.append(app)
        try:
            steps(app, d)
        except (Failure, DesktopError) as error:
            shot = d.screenshot_screen(ctx.workdir / failure_picture)
            raise Failure(f"{error}\n  {app.state() if app.proc else 'quorlane not started'}\n"
                          f"  {d.weston_state()}\n  {compositor}'s output: {shot}") from None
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


def journey_wayland_modal(ctx):
    """On GNOME's compositor (mutter nested in an Xvfb of the journey's own, with a seat): each
    modal window (Add Country, Edit Country, the Confirm box) is opened by key, the main window's
    client list behind it is clicked, which makes mutter give the main window the keyboard, and
    the modal window is then driven by keys, as an X window manager leaves it the keyboard."""
    def steps(app, d):
        d.park_pointer()
        bare = _settled_picture(d, "bare")
        with step("starting quorlane on mutter"):
            app.start()
        with step("finding the main window on mutter's output"):
            client_list = _client_list_on_output(app, d, bare, ctx.forms["Unit1"])
        _click_behind_steps(app, d, client_list)
        # The program ends as it does on every desktop once its main window is closed (mutter
        # asks it to on Alt+F4), also after the activations handed back.
        with step("closing the main window with Alt+F4"):
            d.key("alt+F4")
            status = exit_status(app, 20, "Alt+F4 on the main window")
        check(status == 0, f"quorlane ended with status {status} after Alt+F4 on its main window:\n{app.log()}")
    _on_compositor(ctx, mutter_desktop.missing_parts(), MutterDesktop(ctx.workdir / "mutter"), "mutter",
                   "mutter-failure.png", steps, app_name="quorlane-mutter")


def _settled_picture(d, name, timeout=20):
    """A picture of mutter's output once mutter has drawn it and two taken one after the other
    are the same."""
    pictures = [d.screenshot_screen(d.workdir / f"{name}-0.png")]

    def settled():
        path = d.screenshot_screen(d.workdir / f"{name}-{len(pictures) % 2}.png")
        previous = pictures[-1]
        pictures.append(path)
        return path if d.drawn(path) and d.changed_box(previous, path) is None else None
    return wait_until(f"mutter's output to settle ({name})", settled, timeout)


def _client_list_on_output(app, d, bare, form):
    """The main window's client list as a rectangle of mutter's output: the window is the largest
    part of the output that differs from the bare desktop, its frame Qt's decoration around the form's client
    area (the same margin left, right and below, the title bar above). Checked against where
    mutter says the pointer is on the window's surface."""
    seen = []

    def box_of_main():
        path = d.screenshot_screen(d.workdir / "main.png")
        box = d.largest_change(bare, path)
        seen[:] = [box]
        # A frame of a few pixels at the sides and below, a title bar above.
        if not box or (box[2] - form.width) % 2 or not 0 <= box[2] - form.width <= 32 \
                or not 0 <= box[3] - form.height - (box[2] - form.width) // 2 <= 64:
            return None
        return box
    try:
        x, y, w, h = wait_until("the main window drawn on mutter's output", box_of_main, 20)
    except DesktopError as error:
        raise DesktopError(f"{error}: the output changed last in {seen[0]} (x, y, width, height), where a "
                           f"frame round the main window's {form.width}x{form.height} was looked for") from None
    margin = (w - form.width) // 2
    top = h - form.height - margin
    rect = form.rect("ListBox1")
    target = (x + margin + rect.x + rect.width // 2, y + top + rect.y + rect.height // 2)
    event = d.move_pointer(*target)
    check(event.surface == app.main.surface,
          f"the pointer at {target}, the middle of the client list as the picture puts it, is on "
          f"surface {event.surface}, not on the main window's {app.main.surface}")
    expected = (margin + rect.x + rect.width // 2, top + rect.y + rect.height // 2)
    check((round(event.x), round(event.y)) == expected,
          f"mutter puts the pointer at {event.x}, {event.y} on the main window, the picture at {expected}")
    return (x + margin + rect.x, y + top + rect.y, rect.width, rect.height)


def _click_behind(app, d, dialog, client_list):
    """Clicks the main window's client list where the dialog does not cover it (mutter says on
    which surface the pointer is) and checks that mutter moved the keyboard to the main window;
    then waits until the keyboard is back on the dialog. Returns the key mark for what follows."""
    x, y, w, h = client_list
    spots = [(x + w * fx, y + h * fy) for fy in (0.9, 0.6, 0.3) for fx in (0.9, 0.65, 0.4, 0.15)]
    for spot in spots:
        if d.move_pointer(*spot).surface == app.main.surface:
            break
    else:
        raise Failure(f"{dialog.title} covers the whole client list: no spot of it to click")
    enters = len(d.log.update().keyboard_enters)
    mark = app.key_mark()
    pressed = d.click_here()
    check(pressed.surface == app.main.surface,
          f"the click behind {dialog.title} went to surface {pressed.surface}, not to the main window's")
    main = (app.client, app.main.surface)
    back = (app.client, dialog.surface)

    def keyboard_back(log):
        moved = log.keyboard_enters[enters:]
        return main in moved and moved[-1] == back and log.keyboard == back and not dialog.gone
    try:
        d.wait_keyboard(f"the keyboard back on {dialog.title} after the click behind it", keyboard_back, 10)
    except DesktopError as error:
        log = d.log.update()
        top = log.keyboard_toplevel()
        went = [t.title for c, s in log.keyboard_enters[enters:]
                for t in log.live(c) if t.surface == s]
        raise Failure(f"{error}: after the click on the main window's list the keyboard went to {went} "
                      f"and is on {top.title if top else 'nothing'!r}; {dialog.title} "
                      f"{'closed' if dialog.gone else 'still open'}") from None
    return mark


# Each modal window: the keys that open it from the client list, and keys that close it only when
# every one of them reaches it.
_MODAL_WINDOWS = (
    # End selects the catalogue's last country, Alt+S adds it; with End lost, Select has no
    # country and the dialog stays.
    (("alt+a",), ADD_TITLE, ("End", "alt+s")),
    # On the new last client, the level has the focus: Shift+Tab to Cancel, Return; with Shift+Tab
    # lost, Return on the level does nothing.
    (("Home", "End", "alt+e"), EDIT_TITLE, ("shift+Tab", "Return")),
    # Delete's Confirm box: Alt+N answers No.
    (("Home", "End", "alt+d"), CONFIRM_TITLE, ("alt+n",)),
)


def _click_behind_steps(app, d, client_list):
    for opening, title, keys in _MODAL_WINDOWS:
        with step(f"opening {title} with {', '.join(opening)}"):
            dlg = app.open_dialog(opening, title)
        with step(f"clicking the main window behind {title}"):
            mark = _click_behind(app, d, dlg, client_list)
        with step(f"{', '.join(keys)} in {title} after the click behind it"):
            d.key(*keys)
            app.wait_closed(dlg, ", ".join(keys), mark)
