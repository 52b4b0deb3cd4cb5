// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Hiding a window on Wayland without racing Qt 6.4's frame-event thread.
//
// Every buffer Qt's Wayland plugin commits asks the compositor for a frame callback, whose 'done'
// a thread of the plugin's own handles: it destroys the callback and clears the window's pointer
// to it, without a lock. Hiding the window destroys a callback still pointed to, also without a
// lock, so a 'done' handled while the window hides destroys the same callback twice and
// libwayland aborts (wl_proxy_unref: "proxy->refcount > 0"). Later Qt releases take the lock on
// both sides; 6.4 does not, and a dialog repainted just before it closes (a focus change, the
// focus ring moving) has a callback pending as it hides.
//
// Qt hands a window an update request only once no frame callback is pending, after that thread
// is done with the last one. A window hidden while it handles that request has none to destroy.

class QWidget;

// Hides `window` now on other platforms. On Wayland it waits (leaving user input queued) for the
// moment no frame callback is pending and hides it then, swallowing that update request, so that
// nothing is painted and committed again in between. A window whose frames the compositor has
// stopped answering (Qt marks it unexposed) is hidden at once, as no 'done' is on its way then.
void HideBetweenFrames(QWidget* window);
