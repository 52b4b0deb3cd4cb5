// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "window_checks.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit3.h"
#include "client_register.h"
#include "describe.h"
#include "process_report.h"
#include "report_model.h"
#include "report_sinks.h"
#include "text.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QRadioButton>
#include <QUrl>

#include <cstdint>
#include <memory>

// Watches the running forms from outside and compares what they show and do with the register and
// with a model of it. Start hooks into the forms' signals and the application's events, so the
// methods here run when a dialog comes up or a handler has returned. They tell the model which
// deletions, adds and edits to expect; CheckInvariants counts a round and lets the model compare.
// Start needs the forms and the start-up clients in place, as it records the catalogue and the
// first state. CheckAtEnd must come before Finish, which drops the collected addresses it reads.
void WindowChecks::Start()
{
    urls_.emplace();
    catalogue_ = ListRows(Form2->ListBox1);
    model_.Start(catalogue_);

    // Installed on the application, the filter also sees boxes that are created later, such as the
    // confirmation.
    qApp->installEventFilter(this);
    // Connected after the windows' own handlers, so these run once each handler has returned.
    connect(Form1->BitBtn4, &QAbstractButton::clicked, this, [this] { AfterProcess(); });
    connect(Form1->Label1, &TLabel::clicked, this, [this] { AfterLinkClick(); });
    connect(Form2->BitBtn1, &QAbstractButton::clicked, this, [this] { AfterSelect(); });
    if (auto* accept = Form3->findChild<QAbstractButton*>(QStringLiteral("BitBtn1")))
        connect(accept, &QAbstractButton::clicked, this, [this] { AfterAccept(); });
}

void WindowChecks::Finish()
{
    urls_.reset();
}

void WindowChecks::CheckAtEnd()
{
    CheckInvariants("at the end");
    // The model lets a Yes wait for up to two checks; at the end no later check follows, so one
    // still waiting is a failure.
    if (model_.DeletionPending())
        journal_.Fail("a deletion answered Yes never happened");
    if (urls_->opened.size() != linkClicks_)
        journal_.Fail("link clicks and opened addresses differ");
    if (journal_.EventsWanted() >= 2000) {
        // A long session that never reached these paths tested less than it claims.
        for (const char* what : {"adds", "deletes", "edits accepted", "processes", "edit dialogs shown"})
            if (journal_.Counted(what) == 0)
                journal_.Fail(std::string("the session never got to ") + what);
    }
}

bool WindowChecks::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    if (!widget || !widget->isWindow())
        return false;
    if (auto* box = qobject_cast<QMessageBox*>(widget)) {
        // An error box means an error escaped a handler: no input of the user's may cause one.
        if (box->objectName() == QLatin1String("ErrorBox"))
            journal_.Fail("an error box came up: " + Printable(box->text(), 200));
        if (box->objectName() == QLatin1String("ConfirmBox"))
            ConfirmShown(box);
    } else if (widget == Form3) {
        EditShown();
    }
    return false;
}

void WindowChecks::ConfirmShown(QMessageBox* box)
{
    const QString prefix = QStringLiteral("Are you sure you want to delete: ");
    const QString text = box->text();
    journal_.Check(text.startsWith(prefix), "the confirmation asks something else: " + Printable(text, 80));
    const std::string name = ToBytes(text.mid(prefix.size()));
    // The selected row can index the register because the main list mirrors it row for row.
    const int row = SelectedRow(Form1->ListBox1);
    journal_.Check(row >= 0 && row < Clients.Length() && Clients[row].Name == name,
                   "the confirmation names another client than the selected row: " + name);
    journal_.Count("confirmations");
    journal_.Trail("  (confirmation for " + name + " shown)");
    // The answer is the last button clicked before the box goes: a key's click comes 100 ms
    // late and may land after another answer (n, then Space on Yes, answers No).
    if (watchedBoxes_.count(box))
        return;
    // A box can be shown more than once; connecting again would report one Yes twice.
    watchedBoxes_.insert(box);
    // Shared by both lambdas, which run after this method has returned.
    auto answeredYes = std::make_shared<bool>(false);
    connect(box, &QMessageBox::buttonClicked, this, [answeredYes, box](QAbstractButton* button) {
        *answeredYes = button == box->findChild<QAbstractButton*>(QStringLiteral("YesButton"));
    });
    // By now the box is being destroyed, so its address serves only as a key. Removing it lets a
    // later box at the same address be watched. The answer is handed on here, not at the click,
    // because a later click can still change it.
    connect(box, &QObject::destroyed, this, [this, answeredYes, name, box] {
        watchedBoxes_.erase(box);
        journal_.Trail(std::string("  (confirmation gone, answer ") + (*answeredYes ? "Yes" : "not Yes") + ")");
        if (*answeredYes) {
            // The number of the last check, from which the model counts the two checks it allows
            // for the deletion.
            model_.ExpectDeletion(name, rounds_);
            journal_.Count("deletes answered yes");
        }
    });
}

void WindowChecks::EditShown()
{
    journal_.Count("edit dialogs shown");
    const int row = SelectedRow(Form1->ListBox1);
    journal_.Check(row >= 0 && SelectedClientIndex == row, "the Edit dialog came up for another client than the selected row");
    if (SelectedClientIndex < 0 || SelectedClientIndex >= Clients.Length()) {
        journal_.Fail("the Edit dialog came up with no client to show");
        return;
    }
    const auto& client = Clients[SelectedClientIndex];
    if (int level = DialogLevel(); level != 0)
        journal_.Check(level == client.Level, "the Edit dialog shows another level than the client's");
    const std::int32_t amounts[] = {client.TaxCollectionAmount, client.AdditionalRequests, client.TotalCitizensAmount,
                                    client.AdditionalAmount};
    for (int i = 0; i < 4; ++i) {
        // The number in the name pairs each spin edit with the amount at that position; one that
        // is not found is passed over. The text is compared as plain digits, so 1000 must not show
        // as 1,000.
        auto* spin = Form3->findChild<QAbstractSpinBox*>(QStringLiteral("SpinEdit%1").arg(i + 1));
        if (spin)
            journal_.Check(spin->text() == QString::number(amounts[i]),
                           "the Edit dialog shows " + Printable(spin->text()) + " instead of " + std::to_string(amounts[i]));
    }
}

// Gives 1 to 3 when just one radio button is checked, else 0, for a level that cannot be told.
// With buttons 1 and 3 both checked, level is 3 but checked is 2, so the result is 0.
int WindowChecks::DialogLevel()
{
    int level = 0, checked = 0;
    for (int n = 1; n <= 3; ++n)
        if (auto* r = Form3->findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n)); r && r->isChecked())
            level = n, ++checked;
    return checked == 1 ? level : 0;
}

void WindowChecks::AfterAccept()
{
    // Without a client in range there is nothing to compare, and no edit is announced to the
    // model.
    if (SelectedClientIndex < 0 || SelectedClientIndex >= Clients.Length())
        return;
    const auto& client = Clients[SelectedClientIndex];
    const int level = DialogLevel();
    journal_.Check(level == 0 || client.Level == level, "Accept stored another level than the dialog shows");
    const std::int32_t* stored[] = {&client.TaxCollectionAmount, &client.AdditionalRequests, &client.TotalCitizensAmount,
                                    &client.AdditionalAmount};
    // At level 1 no amount is compared, at level 2 the first two, at level 3 all four; with level
    // 0 none is.
    for (int i = 0; i < 4; ++i) {
        // The amounts of the levels in use must be what the dialog shows.
        if ((i < 2 && level < 2) || (i >= 2 && level < 3))
            continue;
        auto* spin = qobject_cast<TSpinEdit*>(Form3->findChild<QAbstractSpinBox*>(QStringLiteral("SpinEdit%1").arg(i + 1)));
        if (spin)
            journal_.Check(*stored[i] == spin->Value(), "Accept stored " + std::to_string(*stored[i]) + " for SpinEdit"
                                                   + std::to_string(i + 1) + ", which shows "
                                                   + Printable(spin->text()));
    }
    // Announced even when no value changed; the model drops the permit at its next check.
    model_.ExpectEdit(client.Name);
    journal_.Count("edits accepted");
}

void WindowChecks::AfterSelect()
{
    const int row = SelectedRow(Form2->ListBox1);
    if (row < 0)
        return;
    const std::string name = ToBytes(Form2->ListBox1->item(row)->text());
    // The handler has already run, so only the last snapshot can tell a new client from a Select
    // of an existing one, for which no add is expected.
    if (!model_.WasClient(name)) {
        model_.ExpectAdd(name);
        journal_.Check(Clients.Length() > 0 && Clients[Clients.Length() - 1].Name == name,
                       "Select did not append " + name);
    }
}

void WindowChecks::AfterLinkClick()
{
    // The handler lets events through, so a click inside it may finish first: an outer click
    // may have handed its address on already. Every finished click has; at the end, exactly.
    ++linkClicks_;
    journal_.Check(urls_->opened.size() >= linkClicks_, "a link click handed no address to the desktop");
    const QUrl link(Form1->Label1->text(), QUrl::StrictMode);
    for (const QUrl& url : urls_->opened)
        journal_.Check(url == link, "the desktop was handed another address than the link's: " + Printable(url.toString()));
    journal_.Count("link clicks");
}

void WindowChecks::AfterProcess()
{
    journal_.Count("processes");
    journal_.Check(Form1->BitBtn4->isEnabled(), "Process stayed disabled after its handler");
    CollectingSink sink;
    // Built afresh from the register: CheckReport tests these lines against the format model, and
    // the pane must equal them joined, so the pane is held to both.
    BuildProcessReport(Clients, sink);
    CheckReport(journal_, sink.lines);
    journal_.Check(Form1->RichEdit1->toPlainText() == ToQString(sink.Joined()), "the pane does not show the Process report");
}

void WindowChecks::CheckInvariants(const std::string& when)
{
    journal_.CheckingAt(when);
    // Raised before the model is asked, so a Yes recorded since the last check carries a lower
    // number than this one.
    ++rounds_;
    // Comes before the comparison at the end, which matches clients by name and relies on no name
    // standing twice.
    model_.CheckRegister();
    const std::int32_t n = Clients.Length();

    // The main list mirrors it row for row.
    TListBox* list = Form1->ListBox1;
    // The counts are compared first, so the list has an item for each i; the loop ends at the
    // first mismatch.
    bool mirrors = list->count() == n;
    for (int i = 0; mirrors && i < n; ++i)
        mirrors = list->item(i)->text() == ToQString(Clients[i].Name);
    journal_.Check(mirrors, "the main list does not mirror the register");

    // What the windows act on is the row the user selected, not the current one.
    for (TListBox* box : {Form1->ListBox1, Form2->ListBox1})
        journal_.Check(box->ItemIndex() == SelectedRow(box),
                       Describe(box).toStdString() + " says row " + std::to_string(box->ItemIndex()) + " is selected, its selection is row "
                           + std::to_string(SelectedRow(box)) + " (current row " + std::to_string(box->currentRow()) + ")");

    // The catalogue is never touched.
    bool catalogue = Form2->ListBox1->count() == catalogue_.size();
    for (int i = 0; catalogue && i < catalogue_.size(); ++i)
        catalogue = Form2->ListBox1->item(i)->text() == catalogue_[i];
    journal_.Check(catalogue, "the Add dialog's catalogue changed");

    // No handler runs while the monkey acts: Process must be there to press.
    journal_.Check(Form1->BitBtn4->isEnabled(), "Process is disabled");
    journal_.Check(Form1->isVisible(), "the main window is gone");

    // The dialogs are up only as modal windows; the Edit dialog only for a client that exists.
    journal_.Check(!Form2->isVisible() || Form2->isModal(), "the Add dialog is up but not modal");
    journal_.Check(!Form3->isVisible() || Form3->isModal(), "the Edit dialog is up but not modal");
    if (Form3->isVisible()) {
        journal_.Check(SelectedClientIndex >= 0 && SelectedClientIndex < n, "the Edit dialog is up for no client");
        // Each spin edit follows the level its Tag names.
        if (const int level = DialogLevel(); level != 0)
            for (QAbstractSpinBox* spin : Form3->findChildren<QAbstractSpinBox*>()) {
                // A missing Tag reads as 0 and is passed over. Tag 2 must be enabled at levels 2
                // and 3, Tag 3 at level 3 only.
                const int tag = spin->property("Tag").toInt();
                if (tag == 2 || tag == 3)
                    journal_.Check(spin->isEnabled() == (level >= tag), "a Tag " + std::to_string(tag)
                                                                  + " spin edit is in the wrong state for level "
                                                                  + std::to_string(level));
            }
    }

    // Uses up the adds and edits announced since the last round and makes the current register the
    // baseline for the next.
    model_.CheckChanges(rounds_);
}
