// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "Unit3.h"

#include "application.h"
#include "client_register.h"

#include <QEvent>

#include <functional>

TForm3* Form3 = nullptr;

namespace {

// A stale index must not read or write past the register.
bool SelectedClientInRange()
{
    return SelectedClientIndex >= 0 && SelectedClientIndex < Clients.Length();
}

// Runs `shown` whenever the watched window is shown.
class OnShow : public QObject {
public:
    OnShow(QWidget* window, std::function<void()> shown) : QObject(window), shown_(std::move(shown))
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == parent() && event->type() == QEvent::Show)
            shown_();
        return false;
    }

private:
    std::function<void()> shown_;
};

}  // namespace

TForm3::TForm3(QWidget* parent) : TForm(parent)
{
    setupUi(this);
    FinishFormDescription();

    // Click() comes whenever a button becomes checked, from code too: loading a client runs these.
    connect(RadioButton1, &TRadioButton::Click, this, EventHandler([this] { RadioButton1Click(RadioButton1); }));
    connect(RadioButton2, &TRadioButton::Click, this, EventHandler([this] { RadioButton2Click(RadioButton2); }));
    connect(RadioButton3, &TRadioButton::Click, this, EventHandler([this] { RadioButton3Click(RadioButton3); }));
    connect(BitBtn1, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn1Click(BitBtn1); }));
    connect(BitBtn2, &QAbstractButton::clicked, this, EventHandler([this] { BitBtn2Click(BitBtn2); }));
    // The window keeps its last focused control between openings, which may be a level button
    // that is no longer checked: Space there would change the level.
    new OnShow(this, [this] { FocusCheckedLevel(); });  // owned by the window
}

void TForm3::RadioButton1Click(QObject*)
{
    if (!RadioButton1->Checked())
        return;
    EnableLevelBoxes(false, false);
}

void TForm3::RadioButton2Click(QObject*)
{
    if (!RadioButton2->Checked())
        return;
    EnableLevelBoxes(true, false);
}

void TForm3::RadioButton3Click(QObject*)
{
    if (!RadioButton3->Checked())
        return;
    EnableLevelBoxes(true, true);
}

void TForm3::EnableLevelBoxes(bool level2, bool level3)
{
    GroupBox2->setBoxEnabled(level2);
    GroupBox3->setBoxEnabled(level3);
    SyncSpinEditStates();
}

void TForm3::SyncSpinEditStates()
{
    // The boxes leave their controls alone, so the spin edits are switched here; labels stay enabled.
    // findChildren walks depth first in creation order.
    for (TSpinEdit* edit : findChildren<TSpinEdit*>()) {
        if (edit->Tag() == 2)
            edit->setEnabled(GroupBox2->BoxEnabled());
        else if (edit->Tag() == 3)
            edit->setEnabled(GroupBox3->BoxEnabled());
    }
}

void TForm3::LoadSelectedClient()
{
    if (!SelectedClientInRange())
        return;
    const Kelvaro_Client_Structure_FrameWork& client = Clients[SelectedClientIndex];
    // Checking an unchecked button runs its handler; a level outside 1..3 leaves the buttons as they are.
    switch (client.Level) {
    case 1:
        RadioButton1->SetChecked(true);
        break;
    case 2:
        RadioButton2->SetChecked(true);
        break;
    case 3:
        RadioButton3->SetChecked(true);
        break;
    default:
        break;
    }
    SpinEdit1->setValue(client.TaxCollectionAmount);
    SpinEdit2->setValue(client.AdditionalRequests);
    SpinEdit3->setValue(client.TotalCitizensAmount);
    SpinEdit4->setValue(client.AdditionalAmount);
    SyncSpinEditStates();
}

void TForm3::FocusCheckedLevel()
{
    for (TRadioButton* button : {RadioButton1, RadioButton2, RadioButton3}) {
        if (button->Checked()) {
            button->setFocus(Qt::OtherFocusReason);
            break;
        }
    }
    // Qt's styles draw focus frames only once the keyboard has moved the focus in the window;
    // without this the focused level shows nothing until the first Tab.
    setAttribute(Qt::WA_KeyboardFocusChange);
}

void TForm3::BitBtn1Click(QObject*)
{
    if (SelectedClientInRange()) {
        Kelvaro_Client_Structure_FrameWork& client = Clients[SelectedClientIndex];
        if (RadioButton1->Checked())
            client.Level = 1;
        if (RadioButton2->Checked())
            client.Level = 2;
        if (RadioButton3->Checked())
            client.Level = 3;
        // All four are kept whatever the level: lowering it hides amounts, it does not drop them.
        client.TaxCollectionAmount = SpinEdit1->Value();
        client.AdditionalRequests = SpinEdit2->Value();
        client.TotalCitizensAmount = SpinEdit3->Value();
        client.AdditionalAmount = SpinEdit4->Value();
    }
    Close();
}

void TForm3::BitBtn2Click(QObject*)
{
    Close();
}
