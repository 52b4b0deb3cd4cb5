// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Hiding and destroying a window on Wayland without racing Qt 6.4's frame-event thread.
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
//
// That thread is not quite done with the window then: it still wakes the window's frame waiters
// and unlocks its frame mutex after handing the request over. A window destroyed in that moment
// ("QMutex: destroying locked mutex", "QWaitCondition::wakeAll(): mutex lock failure") leaves the
// thread writing freed memory and, now and then, an event posted to the freed window, which
// crashes in QApplication::notify. Qt 6.4's own update request takes that mutex, so asking one
// of the hidden window waits the thread out.

#include <functional>

class QWidget;

// Hides `window` now on other platforms. On Wayland it waits (leaving user input queued) for the
// moment no frame callback is pending and hides it then, swallowing that update request, so that
// nothing is painted and committed again in between. A window whose frames the compositor has
// stopped answering (Qt marks it unexposed) is hidden at once, as no 'done' is on its way then.
void HideBetweenFrames(QWidget* window);

// For a window's setVisible override, so that every hide goes between frames, the ones Qt makes
// by itself included (Qt 6.4's message box closes on a button, Enter or Esc through QDialog's
// private close, which hides it without done()). True when it has hidden `window` itself; false
// when the caller goes on with its own setVisible(visible): a show, a window already hidden, or
// the hide HideBetweenFrames makes at its moment.
bool HidesBetweenFrames(QWidget* window, bool visible);

// Before a window hidden between frames is destroyed (its destructor, the end of the session):
// waits until Qt 6.4's frame thread has let go of it. Does nothing elsewhere, and nothing for a
// window still shown (hide it between frames first) or one Qt never made a native window for.
void AwaitFrameThread(QWidget* window);

// For tests: `observer` sees each window HideBetweenFrames hides, on every platform; an empty
// function stops that.
void ObserveHidesBetweenFrames(std::function<void(const QWidget* window)> observer);
