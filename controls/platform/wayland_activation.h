// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Hands the compositor's activation from a window to another of ours through xdg_activation_v1,
// with a token the compositor grants.
//
// Qt 6.4.2's QWindow::requestActivate asks for its token with the seat's latest serial, which
// after a click is that of the button's release. mutter 43 activates only with a token made for
// the serial of the button press that started the pointer's grab, or for that of the keyboard's
// enter, on the surface that has the pointer or the keyboard; with Qt's it activates nothing.
// This asks with the serial of the keyboard's enter into the window that has it, read from a
// keyboard of its own.

class QWindow;

namespace WaylandActivation {

// Asks the compositor to activate `to`, in place of `from`, which must have the keyboard. Does
// nothing where the compositor offers no xdg_activation_v1 (weston 10), or off Wayland. Waits for
// two answers of the compositor.
void HandOver(QWindow& from, QWindow& to);

}  // namespace WaylandActivation
