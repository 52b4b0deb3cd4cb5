# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""The screenshots command: the pictures of docs/ taken from a real X session, each said to be
new, changed or unchanged against the one it replaces."""

import subprocess
import time
from pathlib import Path

from desktop import Desktop
from forms import load_forms
from journey_support import SOURCE, Context, check
from quorlane import ADD_TITLE, CONFIRM_TITLE, EDIT_TITLE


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


def shooter(desktop, pictures, path_of):
    """shot(window, name): the picture of `window`, written where path_of(name) says, once the
    pointer is out of the way."""
    def shot(window, name):
        desktop.park_pointer()
        time.sleep(0.3)  # the hover highlight fades
        pictures.took(Path(desktop.screenshot(window, path_of(name))))
    return shot


def shoot_main_window(app, shot):
    """The main window after Process, scrolled back to the top, U.S.A selected."""
    app.process()
    app.click_at(app.main, "Unit1", "RichEdit1", 20, 20)  # drop the copy's selection
    app.desktop.key("ctrl+Home")
    check(app.pick_client(1) == "U.S.A", "the second client is not U.S.A")
    shot(app.main, "main-window")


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
                shot = shooter(d, pictures, lambda name: out / f"{name}{suffix}.png")
                shoot_main_window(app, shot)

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

        # Palettes as a user sets them, each a qt6ct colour scheme with Fusion: qt6ct's "darker",
        # and two high-contrast ones of our own (qt6ct ships none), white on black with cyan
        # links and black on white.
        schemes = (("dark", Path("/usr/share/qt6ct/colors/darker.conf")),
                   ("white-on-black", SOURCE / "tests" / "support" / "schemes" / "white-on-black.conf"),
                   ("black-on-white", SOURCE / "tests" / "support" / "schemes" / "black-on-white.conf"))
        for scheme, colours in schemes:
            config = workdir / f"{scheme}-config"
            (config / "qt6ct").mkdir(parents=True, exist_ok=True)
            (config / "qt6ct" / "qt6ct.conf").write_text(
                f"[Appearance]\ncolor_scheme_path={colours}\ncustom_palette=true\nstyle=Fusion\n")
            ctx = Context(desktop, prefix, forms, workdir)
            try:
                app = ctx.app(env={"QT_QPA_PLATFORMTHEME": "qt6ct", "XDG_CONFIG_HOME": str(config)})
                d = desktop
                scheme_shot = shooter(d, pictures, lambda name, scheme=scheme: out / f"{name}-{scheme}.png")
                shoot_main_window(app, scheme_shot)
                check(app.pick_client(0) == "South-Africa", "the first client is not South-Africa")
                dlg = app.open_dialog("alt+e", EDIT_TITLE)
                scheme_shot(dlg, "edit-country")
                app.click(dlg, "Unit3", "BitBtn2")
                d.wait_gone(dlg)
            finally:
                ctx.close_all()
    pictures.summary()
    return 0
