// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Counts the program's beeps for as long as it lives.

#include "beep.h"

#include <QObject>

class BeepCounter {
public:
    BeepCounter() : connection_(QObject::connect(&Beeps(), &BeepNotifier::beeped, [this] { ++count_; })) {}
    ~BeepCounter() { QObject::disconnect(connection_); }
    BeepCounter(const BeepCounter&) = delete;
    BeepCounter& operator=(const BeepCounter&) = delete;

    int count() const { return count_; }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};
