// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Unit1.h"
#include "application.h"
#include "client_register.h"

TForm2* Form2 = nullptr;

TForm2::TForm2(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    FinishFormDescription();

    connect(BitBtn1, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn1Click(BitBtn1); }));
    connect(BitBtn2, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn2Click(BitBtn2); }));
}

void TForm2::BitBtn1Click(QObject*)
{
    if (ListBox1->ItemIndex() == -1)
        return;
    const std::string name = ListBox1->Items()[ListBox1->ItemIndex()];
    if (ClientExists(name))
        return;  // already a client: the dialog stays open on the same row
    AddClient(name);
    Close();
    Form1->RefreshClientList();
}

void TForm2::BitBtn2Click(QObject*)
{
    Close();
}
