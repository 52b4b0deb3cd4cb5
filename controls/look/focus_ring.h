// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A focus ring: a solid band round the outside of the control that has the keyboard focus, in a
// colour that stands out at least 3:1 from what it is drawn on, whatever the palette and style.
// The styles' own cues (Fusion's tinted outlines, the Windows style's dotted rectangles) all but
// vanish on some palettes: 1.07:1 on qt6ct's "darker" scheme. They stay; the ring comes on top.
//
// It shows as the styles show theirs, and then always: while a control has the focus that the
// keyboard gave it (Tab, Shift+Tab, an access key, the arrows of a level group), or once the
// window has marked that the keyboard moves the focus in it (Qt::WA_KeyboardFocusChange, which
// Tab sets, and ShowFocusFromKeyboard as a dialog opens). A mouse click alone in a window the
// keyboard has not touched shows no ring, as it shows no style cue. The ring lies in the window
// above the controls, so a parent that fits its controls tightly does not cut it off.

#include <QColor>

class QPainter;
class QPalette;
class QRect;
class QWidget;

// Logical pixels, outside the control's rectangle.
inline constexpr int kFocusRingWidth = 2;

// Fills a band `width` pixels wide just inside the edge of `outer`, leaving what it rounds
// untouched: the focus ring's shape, and the spin edit's mark of a text that does not read.
void FillBand(QPainter& painter, const QRect& outer, int width, const QColor& colour);

// The palette's highlight, lightened or darkened as far as it takes to stand out from `background`.
QColor FocusRingColour(const QPalette& palette, const QColor& background);

// Gives every control inside `window` the ring while it has the focus.
void UseFocusRings(QWidget* window);

// Marks `window` as one whose focus the keyboard moves and shows the ring where the focus is now.
// For a window that opens: Qt clears the mark whenever a window is shown.
void ShowFocusFromKeyboard(QWidget* window);
