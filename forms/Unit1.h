// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The main window: the client list, Add, Edit, Delete, Process, the report pane and the article link.

#include "form.h"
#include "ui_Unit1.h"

class TForm1 : public TForm, public Ui::TForm1 {
    Q_OBJECT
public:
    explicit TForm1(QWidget* parent = nullptr);

    // Makes the list mirror the register; afterwards no row is selected or current.
    void RefreshClientList();

    void Label1Click(QObject* Sender);
    void BitBtn1Click(QObject* Sender);
    void FormCreate(QObject* Sender);
    void BitBtn2Click(QObject* Sender);
    void BitBtn3Click(QObject* Sender);
    void BitBtn4Click(QObject* Sender);
};

extern TForm1* Form1;
