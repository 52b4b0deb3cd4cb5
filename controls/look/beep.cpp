// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "beep.h"

#include <QApplication>

BeepNotifier& Beeps()
{
    static BeepNotifier notifier;
    return notifier;
}

void Beep()
{
    QApplication::beep();
    emit Beeps().beeped();
}
