// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Keeps Qt's active window with the window that has the keyboard, where Qt 6.4's platform plugins
// let the two part.
//
// That plugin takes a toplevel's activation from the xdg_toplevel "activated" state alone (the
// wl_keyboard enter is ignored for xdg toplevels) and applies the state only when it gets round to
// the configure (QWaylandXdgSurface::xdg_surface_configure queues it with
// applyConfigureWhenPossible). Keys sent after the enter can then arrive while Qt still names
// another window, or none, active: access keys (window shortcuts) fail and the key is lost.
// Its activation changes also go through a wl_display sync (QWaylandDisplay::handleWaylandSync),
// which compares the window it wants active with QGuiApplication::focusWindow(); while an earlier
// change still waits in the window system queue that comparison is stale, and a deactivate then
// reactivate pair (a dialog closing, another program taking the keyboard for a moment) can end
// with no active window though the platform holds the window active and it has the keyboard.

#include <QObject>

class QEvent;
class QGuiApplication;

namespace KeyboardActivation {

// Watches Qt's focus window (Wayland only) and hands the activation back to the window the
// platform holds active when Qt's own bookkeeping has lost it; and to the modal window when the
// compositor activates a window that one blocks (a click on it, on mutter and KWin), as an X
// window manager keeps the activation on a modal transient (wayland_activation.h says how).
void Install(QGuiApplication& application);

// Before a key from the platform reaches `receiver`: a window that receives a key has the
// keyboard, so it is made the active window first. Returns whether it did. On X too: when a
// focused dialog is unmapped the server's focus reverts to the pointer root until the window
// manager focuses the window below, and a key typed in between goes to the window under the
// pointer with no FocusIn that Qt's xcb plugin takes for an activation; its window shortcuts (the
// access keys) would not match, and the key would be lost.
bool FollowKey(QObject* receiver, const QEvent* event);

}  // namespace KeyboardActivation
