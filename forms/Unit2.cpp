// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "Unit2.h"

#include "Unit1.h"
#include "announcement.h"
#include "application.h"
#include "client_register.h"
#include "text.h"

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
    if (ClientExists(name)) {
        // Already a client: the dialog stays open on the same row.
        Announce(ListBox1, ToQString(name) + QStringLiteral(" is already a client"));
        return;
    }
    AddClient(name);
    Close();
    Form1->RefreshClientList();
    Announce(Form1->ListBox1, QStringLiteral("Added ") + ToQString(name));
}

void TForm2::BitBtn2Click(QObject*)
{
    Close();
}
