// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The Add Country dialog: the catalogue of countries a client can be added from.

#include "form.h"
#include "ui_Unit2.h"

class TForm2 : public TForm, public Ui::TForm2 {
    Q_OBJECT
public:
    explicit TForm2(QWidget* parent = nullptr);

    void BitBtn1Click(QObject* Sender);  // Select
    void BitBtn2Click(QObject* Sender);  // Cancel
};

extern TForm2* Form2;
