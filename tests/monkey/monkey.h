// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The session's driver. Modal windows run nested event loops: each event is a posted call that
// first posts the next one, so the next event runs in whatever loop is running by then. An access
// key clicks its button 100 ms later (animateClick); the monkey waits for that click before the
// next event, so the sequence depends only on the seed and a failing seed replays. At the end
// every modal window is closed, one a turn, and the program ends as it would.

#include "actions.h"
#include "click_actions.h"
#include "journal.h"
#include "key_actions.h"
#include "random.h"
#include "register_model.h"
#include "selection_actions.h"
#include "window_checks.h"
#include "window_input.h"

#include <QObject>

#include <cstdint>

class Monkey : public QObject {
    Q_OBJECT
public:
    Monkey(std::uint64_t seed, long events)
        : random_(seed), journal_(seed, events), model_(journal_), checks_(journal_, model_),
          clicks_(random_, input_, journal_), keys_(random_, input_, journal_),
          selections_(random_, input_, journal_), actions_(random_, input_, journal_, clicks_, keys_, selections_)
    {
    }

    // Sets the session up and posts its first event.
    void Start();
    // After the event loop has ended: what the session did, in figures.
    int Finish();

private:
    void Step();
    void CloseOneWindow();
    void Next();
    void NextAfterWait();

    Random random_;
    Journal journal_;
    WindowInput input_;
    RegisterModel model_;
    WindowChecks checks_;
    ClickActions clicks_;
    KeyActions keys_;
    SelectionActions selections_;
    Actions actions_;
    int activationWaits_ = 0;
    bool closing_ = false;
};
