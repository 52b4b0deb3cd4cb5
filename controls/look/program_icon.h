// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's icon, set in two steps: the small sizes before any window exists, the large ones
// once the main window has been painted, since decoding them all first would delay that paint.

class QApplication;
class QWidget;

// Sets the application's icon in the sizes a title bar and a task bar show.
void UseSmallProgramIcon(QApplication& application);

// Sets it in every size once `mainWindow` has been painted for the first time (and the controls
// in it, which are painted after the window itself).
void UseLargeProgramIconAfterFirstPaint(QApplication& application, QWidget& mainWindow);
