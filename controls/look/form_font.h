// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The font the forms are laid out for, and what stands in for it where it is not installed.

// Maps "MS Sans Serif" to the first installed font of the same metrics class. Run before any
// window is built.
void SubstituteFormFont();
