// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The start-up sequence: the application's title, then its three windows in the order they are
// created. Creating the main window seeds the register and fills its list; the dialogs follow.

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "accessibility.h"
#include "application.h"

inline void StartUp()
{
    Application->Initialize();
    // Before any window exists, so that no control is described by Qt's defaults first.
    InstallAccessibility();
    Application->SetTitle(QStringLiteral("Quorlane"));
    Application->CreateForm(Form1);
    Application->CreateForm(Form2);
    Application->CreateForm(Form3);
}
