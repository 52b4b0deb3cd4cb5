// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "Unit1.h"

#include "Unit2.h"
#include "Unit3.h"
#include "announcement.h"
#include "application.h"
#include "client_register.h"
#include "message_dlg.h"
#include "process_report.h"
#include "shell.h"
#include "text.h"

#include <QPointer>

#include <string>
#include <vector>

TForm1* Form1 = nullptr;

TForm1::TForm1(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    FinishFormDescription();
    // The list, the first tab stop, has the focus when the window opens. Left to itself Qt would
    // give it to the link: the link comes last round the ring, which Qt keeps by leaving it where
    // it was created, ahead of the list in the focus chain.
    ListBox1->setFocus(Qt::OtherFocusReason);

    connect(Label1, &TLabel::clicked, this, EventHandler([this] { Label1Click(Label1); }));
    connect(BitBtn1, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn1Click(BitBtn1); }));
    connect(BitBtn2, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn2Click(BitBtn2); }));
    connect(BitBtn3, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn3Click(BitBtn3); }));
    connect(BitBtn4, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn4Click(BitBtn4); }));
    SetOnCreate([this] { FormCreate(this); });
}

void TForm1::FormCreate(QObject*)
{
    SeedDefaultClients();
    RefreshClientList();
}

void TForm1::RefreshClientList()
{
    std::vector<std::string> names;
    names.reserve(static_cast<std::size_t>(Clients.Length()));
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        names.push_back(Clients[i].Name);
    // Neither a selected nor a current row survives, as after the list was first filled. Forgotten
    // first, so that taking out the selected row does not make its neighbour current on the way.
    ListBox1->ForgetCurrentRow();
    // Only the rows that differ change: a delete or an add costs one row, not the whole list.
    ListBox1->Items().Assign(names);
}

void TForm1::Label1Click(QObject*)
{
    TApplication::ProcessMessages();
    ShellOpenWebAddress(Label1->text());
    TApplication::ProcessMessages();
}

void TForm1::BitBtn1Click(QObject*)
{
    Form2->ShowModal();
}

void TForm1::BitBtn2Click(QObject*)
{
    if (ListBox1->ItemIndex() == -1) {
        Announce(ListBox1, QStringLiteral("No client selected"));
        return;
    }
    SelectedClientIndex = ListBox1->ItemIndex();
    Form3->LoadSelectedClient();
    Form3->ShowModal();
}

void TForm1::BitBtn3Click(QObject*)
{
    if (ListBox1->ItemIndex() == -1) {
        Announce(ListBox1, QStringLiteral("No client selected"));
        return;
    }
    const std::string name = ListBox1->Items()[ListBox1->ItemIndex()];
    if (ConfirmYesNo(ToQString("Are you sure you want to delete: " + name)) != mrYes)
        return;
    const int index = ListBox1->ItemIndex();
    if (index < 0 || index >= Clients.Length())
        return;  // the list always mirrors the register; never delete on a stale row
    DeleteClient(index);
    RefreshClientList();
}

void TForm1::BitBtn4Click(QObject* Sender)
{
    // Whatever happens inside, the pane repaints again and the button comes back.
    struct ButtonBack {
        QPointer<QWidget> button;
        bool hadFocus;
        ~ButtonBack()
        {
            if (!button)
                return;
            button->setEnabled(true);
            if (hadFocus)
                button->setFocus(Qt::OtherFocusReason);
        }
    };
    auto* button = qobject_cast<QWidget*>(Sender);
    const ButtonBack back{button, button && button->hasFocus()};
    if (button)
        button->setEnabled(false);

    TRichEditLines& lines = RichEdit1->Lines();
    LinesUpdateScope update(lines);
    lines.Clear();  // inside the bracket: the old report goes when the new one comes, in one step
    try {
        BuildProcessReport(Clients, lines);
    } catch (...) {
        update.Close();  // what was added before the error stays in the pane
        throw;           // on to the error box
    }
    update.Close();
    Announce(RichEdit1, QStringLiteral("Report written to the report pane"));
}
