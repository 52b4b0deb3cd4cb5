// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether the window system Qt is about to use can be reached, checked before the application
// object exists: without one Qt aborts, and the user learns nothing useful.

#include <string>

// Empty when a display can be reached (or when the platform needs none, e.g. offscreen);
// otherwise one line saying what is missing and how to get a display.
std::string MissingDisplay();
