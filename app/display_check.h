// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether the window system Qt is about to use can be reached, checked before the application
// object exists: without one Qt aborts, and the user learns nothing useful.

#include <string>

// How long a display server may take to answer once it has taken the connection: a stopped or
// hung one takes it and never answers.
inline constexpr int kDisplayAnswerSeconds = 5;

// Empty when a display can be reached (or when the platform needs none, e.g. offscreen);
// otherwise one line saying what is missing and how to get a display.
std::string MissingDisplay();

// Ends the check's connection to the X server, kept open by MissingDisplay until the application
// has made its own: an X server whose last client leaves resets, and a connection that arrives
// during the reset fails (Qt then aborts). That is the case where the program is the server's
// only client (a bare Xvfb, a kiosk session).
void ReleaseDisplayCheck();
