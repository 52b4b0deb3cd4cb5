// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The Edit Country dialog: the level and the four level amounts of the selected client.

#include "form.h"
#include "ui_Unit3.h"

class TForm3 : public TForm, public Ui::TForm3 {
    Q_OBJECT
public:
    explicit TForm3(QWidget* parent = nullptr);

    void RadioButton1Click(QObject* Sender);
    void RadioButton2Click(QObject* Sender);
    void RadioButton3Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);  // Accept
    void BitBtn2Click(QObject* Sender);  // Cancel

    // Sets the Level 2 and Level 3 boxes' own state, and the spin edits with them.
    void EnableLevelBoxes(bool level2, bool level3);
    // Each spin edit follows the box its Tag names: 2 the Level 2 box, 3 the Level 3 box.
    void SyncSpinEditStates();
    // Shows Clients[SelectedClientIndex]: its level, then its four amounts.
    void LoadSelectedClient();
    // Puts the focus, with a visible cue, on the checked level button; runs each time the dialog shows.
    void FocusCheckedLevel();
};

extern TForm3* Form3;
