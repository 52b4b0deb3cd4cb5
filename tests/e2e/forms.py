# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
"""What the Designer forms say about each window: its title, its client size, and where each
control sits in it. The suite aims its clicks with this, as a person aims at what they see."""

import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass, field
from pathlib import Path


@dataclass(frozen=True)
class Rect:
    x: int
    y: int
    width: int
    height: int

    def point(self, fx=0.5, fy=0.5):
        """A point inside the rectangle, as fractions of its width and height."""
        return (self.x + self.width * fx, self.y + self.height * fy)


@dataclass
class Form:
    name: str
    title: str
    width: int
    height: int
    controls: dict = field(default_factory=dict)  # object name -> Rect in client coordinates
    texts: dict = field(default_factory=dict)     # object name -> caption / title / label text
    items: dict = field(default_factory=dict)     # list object name -> [item texts]

    def rect(self, control):
        try:
            return self.controls[control]
        except KeyError:
            raise KeyError(f"{self.name} has no control {control!r}") from None


def _geometry(widget):
    rect = widget.find("property[@name='geometry']/rect")
    if rect is None:
        return 0, 0, 0, 0
    return tuple(int(rect.find(k).text) for k in ("x", "y", "width", "height"))


def _string(widget, prop):
    node = widget.find(f"property[@name='{prop}']/string")
    return None if node is None else (node.text or "")


def load_form(path):
    root = ElementTree.parse(path).getroot()
    top = root.find("widget")
    _, _, width, height = _geometry(top)
    form = Form(name=top.get("name"), title=_string(top, "windowTitle") or "", width=width, height=height)

    def walk(widget, ox, oy):
        for child in widget.findall("widget"):
            x, y, w, h = _geometry(child)
            name = child.get("name")
            form.controls[name] = Rect(ox + x, oy + y, w, h)
            text = _string(child, "text")
            if text is None:
                text = _string(child, "title")
            if text is not None:
                form.texts[name] = text
            items = [s.text or "" for s in child.findall("item/property[@name='text']/string")]
            if items:
                form.items[name] = items
            walk(child, ox + x, oy + y)

    walk(top, 0, 0)
    return form


def load_forms(source_dir):
    forms_dir = Path(source_dir) / "forms"
    return {p.stem: load_form(p) for p in sorted(forms_dir.glob("Unit*.ui"))}
