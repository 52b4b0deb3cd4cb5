#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""What Orca says while a user works Quorlane from the keyboard.

    dbus-run-session -- quorlane_orca.py --program PREFIX/bin/quorlane --work DIR

Run inside a private session bus (dbus-run-session). Starts its own X server and accessibility bus
(as the AT-SPI tree test does), then Orca with its speech written down (orca_speech_capture.py),
then the program. Keys go in on the X server, as a user types them; each check waits for what Orca
says about them and compares it with what a user must hear. A timeout only detects a failure.
"""

import json
import shutil
import sys
from pathlib import Path

sys.dont_write_bytecode = True  # runs from the source tree: leave no __pycache__ there

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE))
from quorlane_a11y import LINK, Failure, Session, command_line, session_key, wait_until  # noqa: E402

SPEECH_TIMEOUT = 20  # seconds: only how long a missing utterance is waited for


class Orca:
    """Orca on the session's accessibility bus, and what it has said so far."""

    def __init__(self, work):
        self.work = work
        self.speech = work / "orca-speech.jsonl"
        self.ready = work / "orca-ready"

    def start(self, session, env):
        home = self.work / "orca-home"
        shutil.rmtree(home, ignore_errors=True)  # Orca's first start every time: no settings kept from before
        for d in ("prefs", ".config", ".local/share", ".cache"):
            (home / d).mkdir(parents=True, exist_ok=True)
        for f in (self.speech, self.ready):
            f.unlink(missing_ok=True)
        orca_env = dict(env, HOME=str(home), XDG_CONFIG_HOME=str(home / ".config"),
                        XDG_DATA_HOME=str(home / ".local/share"), XDG_CACHE_HOME=str(home / ".cache"))
        self.proc = session.spawn(["/usr/bin/python3", str(HERE / "orca_speech_capture.py"),
                                   "--speech", str(self.speech), "--ready", str(self.ready),
                                   "--prefs", str(home / "prefs"), "--debug-file", str(self.work / "orca-debug.log")],
                                  "orca.log", orca_env)

        def listening():
            if self.proc.poll() is not None:
                raise Failure(f"Orca exited with status {self.proc.returncode}, see {self.work / 'orca.log'}")
            return self.ready.exists()
        wait_until("Orca to listen", listening, 60)

    def said(self):
        """Every utterance so far, in order."""
        if not self.speech.exists():
            return []
        lines = self.speech.read_text(encoding="utf-8").splitlines()
        return [json.loads(line)["text"] for line in lines if line.endswith("}")]

    def mark(self):
        return len(self.said())

    def expect(self, mark, wanted, what):
        """Waits until Orca, since `mark`, has said the utterances `wanted` one after the other;
        returns everything it said since `mark` by then."""
        def heard():
            since = self.said()[mark:]
            n = len(wanted)
            return any(since[i:i + n] == wanted for i in range(len(since) - n + 1)) and since
        try:
            return wait_until(what, heard, SPEECH_TIMEOUT)
        except Failure:
            raise Failure(f"{what}: Orca should say {wanted}; it said {self.said()[mark:]}") from None


MAIN_FRAME = "Quorlane (Kelvaro) (v1.0) frame."


NOT_SELECTED = "not selected."


def clients(count, row, selected=True):
    """What Orca says when the focus comes to the client list: the window's list and its row, and
    whether that row is selected."""
    return ["Clients.", f"List with {count} items.", f"{row}."] + ([] if selected else [NOT_SELECTED])


def notice(text):
    """What Orca says of something the program tells, not a control that takes the focus."""
    return [f"notification {text}."]


class Speaking:
    """Keys typed on the X server, each followed by what Orca must say about it. Keeping going,
    a key whose utterance does not come is noted and the next key follows."""

    def __init__(self, session, orca, keep_going):
        self.session, self.orca, self.keep_going = session, orca, keep_going
        self.misses = []

    def key(self, key, wanted, what):
        mark = self.orca.mark()
        session_key(self.session, key)
        try:
            return self.orca.expect(mark, wanted, f"{what} ({key})")
        except Failure as error:
            self.miss(str(error))
            return self.orca.said()[mark:]

    def key_heard(self, key, heard, what):
        """A key, then any utterance for which `heard(utterance)` is true."""
        mark = self.orca.mark()
        session_key(self.session, key)
        try:
            return wait_until(what, lambda: any(heard(t) for t in self.orca.said()[mark:]), SPEECH_TIMEOUT)
        except Failure:
            self.miss(f"{what} ({key}): Orca said {self.orca.said()[mark:]}")

    def typed(self, keys, warning, what):
        """Keys typed one by one, each with what Orca must say, which is also the moment by which
        anything else about it has been said: where `warning(text)` is not in what a key must say,
        it must not be said for that key either."""
        for key, wanted in keys:
            said = self.key(key, wanted, f"{what}: {key}")
            self.no_warning([t for t in said if t not in wanted], f"{what}: {key}")

    def no_warning(self, said, what):
        if unwanted := [t for t in said if t.endswith("is not a number.")]:
            self.miss(f"{what}: Orca said {unwanted}, told already or while the text reads")

    def miss(self, what):
        if not self.keep_going:
            raise Failure(what)
        self.misses.append(what)


# --- the checks: one session, in this order, each going on from where the one before left off ----

def check_start(s):
    # Nothing selected yet: the current row, the first, and that it is not selected.
    s.orca.expect(0, [MAIN_FRAME] + clients(3, "South-Africa", selected=False), "at start-up")


def check_nothing_selected(s):
    # Edit and Delete do nothing without a selected row; the user hears why.
    s.key("alt+e", notice("No client selected"), "Edit with no row selected")
    s.key("alt+d", notice("No client selected"), "Delete with no row selected")


def check_edit(s):
    s.key("Down", ["U.S.A."], "Down in the list")
    said = s.key("alt+e", ["Edit Country dialog.", "Level Status panel.", "Level 2.", "selected radio button"],
                 "Edit Country opens on the checked level")
    if (times := sum(t.count("Level Status") for t in said)) != 1:
        s.miss(f"Edit Country: the level group is named {times} times: {said}")
    s.key("shift+Tab", ["Cancel push button."], "Shift+Tab from the level")
    s.key("shift+Tab", ["Accept push button."], "Shift+Tab from Cancel")
    s.key("Return", [MAIN_FRAME] + clients(3, "U.S.A"), "after Accept, back in the list on the row edited")


def check_amount(s):
    first = lambda t: t.startswith("Tax Collection Amount ")
    second = "Additional Requests 450543 spin button."
    s.key("alt+e", ["Edit Country dialog."], "Edit Country again")
    s.key_heard("Tab", first, "Tab to the first amount")
    # The amount's text is read as it grows; the warning comes once, when it stops reading as a
    # number, and never while it still reads.
    warning = lambda text: notice(f"{text} is not a number")
    s.typed([("1", ["1"]), ("period", ["1."] + warning("1."))], warning, "1.5 typed")
    # "1.5" still does not read and is not told again. Orca says nothing of it; what it says of
    # the next key shows it has had every event of this one.
    mark = s.orca.mark()
    session_key(s.session, "5")
    s.key("Tab", [second], "Tab to the second amount after 5")
    s.no_warning(s.orca.said()[mark:], "5 after 1.")
    # Back in the first amount, its text selected whole, typed over.
    s.key_heard("shift+Tab", first, "Shift+Tab back to the first amount")
    digits = "3000000000"
    s.typed([(d, [digits[:i + 1]]) for i, d in enumerate(digits[:-1])]
            + [(digits[-1], [digits] + warning(digits))], warning, "3000000000 typed")
    s.no_warning(s.key("Tab", [second], "Tab to the second amount"), "after 3000000000")
    s.key("Tab", ["Accept push button."], "Tab to Accept")
    s.key("Tab", ["Cancel push button."], "Tab to Cancel")
    s.key("Return", [MAIN_FRAME] + clients(3, "U.S.A"), "after Cancel, back in the list on the row edited")


def check_process(s):
    s.key("alt+p", notice("Report written to the report pane"), "Process")


def check_deselect(s):
    # Orca's own word for a row whose selection goes.
    s.key("ctrl+space", ["unselected"], "Ctrl+Space on the selected row")
    # An arrow key selects the row it lands on again.
    s.key("Up", ["South-Africa."], "Up from the row no longer selected")
    s.key("Down", ["U.S.A."], "Down back to it")


def check_delete(s):
    s.key("alt+d", ["alert Confirm.", "Are you sure you want to delete: U.S.A.", "Yes push button."], "Delete")
    # The list is rebuilt without a selection: the current row is the first.
    s.key("Return", [MAIN_FRAME] + clients(2, "South-Africa", selected=False), "after Yes, back in the list")


def check_add(s):
    s.key("End", ["Australia."], "End in the list")
    s.key("alt+a", ["Add Country dialog.", "Countries.", "List with 236 items.", "Albania."],
          "Add Country opens on the catalogue's current row")
    s.key("Down", ["Algeria."], "Down in the catalogue")
    s.key("alt+c", [MAIN_FRAME] + clients(2, "Australia"), "after Cancel, back in the list on its selected row")
    s.key("alt+a", ["Add Country dialog.", "Countries.", "List with 236 items.", "Algeria."],
          "Add Country opens again on the row last chosen")
    s.key("alt+c", [MAIN_FRAME] + clients(2, "Australia"), "after Cancel again")
    # The country added is told after the list it was added to.
    s.key("alt+a", ["Add Country dialog."], "Add Country to add")
    s.key("alt+s", [MAIN_FRAME] + clients(3, "South-Africa", selected=False) + notice("Added Algeria"),
          "Select on a new country")
    # The dialog stays open on a country already in the register, and says why.
    s.key("alt+a", ["Add Country dialog.", "Countries.", "List with 236 items.", "Algeria."],
          "Add Country opens on the country just added")
    s.key("alt+s", notice("Algeria is already a client"), "Select on a country already a client")
    s.key("alt+c", [MAIN_FRAME] + clients(3, "South-Africa", selected=False), "after Cancel")


def check_link(s):
    for control in ["Add push button.", "Edit push button.", "Delete push button.", "Process push button.",
                    "Report text."]:
        s.key("Tab", [control], "Tab round the main window")
    s.key("Tab", [f"{LINK} link."], "Tab from the report pane")
    s.session.opened.unlink(missing_ok=True)
    session_key(s.session, "Return")
    wait_until("the desktop's opener (the stand-in xdg-open) to be called by Return on the link",
               lambda: s.session.opened.exists() and s.session.opened.read_text(), 20)
    if s.session.opened.read_text().splitlines() != [LINK]:
        s.miss(f"Return on the link opened {s.session.opened.read_text()!r}, expected {LINK!r}")
    s.key("Tab", clients(3, "South-Africa", selected=False), "Tab from the link, round to the list")


CHECKS = {"start": check_start, "nothing selected": check_nothing_selected, "edit": check_edit,
          "amount": check_amount, "process": check_process, "deselect": check_deselect,
          "delete": check_delete, "add": check_add, "link": check_link}


def run(program, work, keep_going):
    orca = Orca(work)
    session = Session(program, work)
    passed, failed = [], []
    try:
        session.start(before_program=lambda env: orca.start(session, env))
        speaking = Speaking(session, orca, keep_going)
        for name, check in CHECKS.items():
            try:
                check(speaking)
                if speaking.misses:
                    raise Failure("\n  ".join(speaking.misses))
            except Failure as error:
                failed.append(name)
                print(f"FAIL {name}: {error}", flush=True)
                if not keep_going:
                    break  # each check goes on from where the one before left off
                speaking.misses.clear()
                continue
            passed.append(name)
            print(f"ok   {name}", flush=True)
        print("Orca said:\n  " + "\n  ".join(orca.said()), flush=True)
    finally:
        session.stop()
    skipped = len(CHECKS) - len(passed) - len(failed)
    print(f"{len(passed)} passed, {len(failed)} failed, {skipped} skipped", flush=True)
    return 1 if failed else 0


def main(argv):
    def keep_going(parser):
        parser.add_argument("--keep-going", action="store_true",
                            help="go on with every key after a failure too, to hear all that Orca says")

    return command_line(argv, __doc__, lambda program, work, args, _: run(program, work, args.keep_going),
                        keep_going)


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
