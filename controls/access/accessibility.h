// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What a screen reader learns about our controls. Qt describes a widget from its Qt base class,
// which for ours is often wrong: the windows would be plain containers, the panels anonymous
// frames, the link a label, a disabled group box enabled and a spin edit's value 0. The factory
// installed here gives those controls interfaces that say what they really are; every other
// widget keeps Qt's own.

// Installs the factory. Run once before the windows are created; further calls do nothing.
void InstallAccessibility();
