// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The system beep for refused input. Each beep is also announced by Beeps().beeped, for whatever
// keeps track of refused input: the sound itself can go unheard (offscreen it is nothing at all,
// and a desktop may have its bell off).

#include <QObject>

class BeepNotifier : public QObject {
    Q_OBJECT
signals:
    void beeped();
};

// The one notifier, for the whole program.
BeepNotifier& Beeps();

// Sounds the beep, then emits Beeps().beeped.
void Beep();
