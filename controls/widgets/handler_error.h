// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Errors that escape an event handler: they end that handler, not the program, and are shown in
// the application's error box.

#include <QString>

#include <exception>
#include <utility>

// What the error box says of `error`.
QString HandlerErrorText(std::exception_ptr error);

// Shows `error` in the application's error box; nothing when there is no application object.
void ShowHandlerError(std::exception_ptr error);

// Wraps an event handler for connect(): an error escaping it ends that handler and goes to the
// application's error box, right there, instead of unwinding through Qt's event delivery (which
// is not written for it, and would leak the event being delivered).
template <class Handler>
auto EventHandler(Handler handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            ShowHandlerError(std::current_exception());
        }
    };
}
