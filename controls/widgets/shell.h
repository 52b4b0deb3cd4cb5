// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Hands an address to the desktop to open with its default action (a browser, on Linux through
// xdg-open). Only http and https addresses are handed on; the result is not reported.

#include <QString>

void ShellOpenWebAddress(const QString& address);
