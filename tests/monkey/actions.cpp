// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "actions.h"

#include "Unit1.h"
#include "Unit2.h"
#include "describe.h"
#include "register_model.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QWindow>

#include <cstdint>
#include <string>
#include <vector>

// Carries out one random user action on the widget passed as top. Act sends a menu to ActOnMenu;
// for any other window it gathers the controls, may press a single chosen button while the
// register is growing, and otherwise lets one roll pick the kind of action. Clicks, keys and
// pastes go to the three helper objects, the rest to the private methods here. Input to a blocked
// window is checked by comparing the register and the pane before and after it.
void Actions::Act(QWidget* top)
{
    if (qobject_cast<QMenu*>(top)) {
        ActOnMenu(static_cast<QMenu*>(top));
        return;
    }
    const Controls c = FindControls(top);
    // Every second stretch of 10,000 events the register grows: the confirmation is mostly
    // answered No, Add and Select come often and the Add dialog's row is mostly one not yet a
    // client (ClickActions), so a long session reaches the whole catalogue and then finds every
    // row taken.
    if (clicks_.Growing()) {
        // Stays null when the chance fails or the message box has no child of that name; the
        // ordinary roll below then decides.
        QAbstractButton* target = nullptr;
        if (qobject_cast<QMessageBox*>(top) && random_.Chance(95))
            target = top->findChild<QAbstractButton*>(QStringLiteral("NoButton"));
        else if ((top == Form1 || top == Form2) && random_.Chance(15))
            target = top == Form1 ? Form1->BitBtn1 : Form2->BitBtn1;
        if (target) {
            journal_.Trail("click " + Describe(target).toStdString());
            input_.Click(target, QPoint(target->width() / 2, target->height() / 2));
            return;
        }
    }
    // One roll cut at rising bounds, so a share is the gap between neighbours: keys get 753 - 560
    // = 193 in 1000, access keys 786 - 783 = 3, blocked input the last 25.
    const int roll = static_cast<int>(random_.Below(1000));
    if (roll < 560)
        clicks_.ClickControl(top, c);
    else if (roll < 753)
        keys_.PressKey(top);
    else if (roll < 783)
        selections_.ClipboardEvent(top, c);
    else if (roll < 786)
        keys_.AccessKey(top, c);
    else if (roll < 870)
        keys_.TypeGarbage(top, c);
    else if (roll < 920)
        selections_.PasteGarbage(top, c);
    else if (roll < 950)
        WheelSomewhere(top, c);
    else if (roll < 960)
        RightClick(top, c);
    else if (roll < 975)
        CloseThroughTitleBar(top);
    else
        InputToBlockedWindow(top);
}

void Actions::WheelSomewhere(QWidget* top, const Controls& c)
{
    std::vector<QWidget*> targets;
    for (auto* w : c.lists)
        targets.push_back(w);
    for (auto* w : c.spins)
        targets.push_back(w);
    for (auto* w : c.panes)
        targets.push_back(w);
    QWidget* target = targets.empty() ? top : random_.Pick(targets);
    // Qt counts 120 to a wheel notch, so 30 is a quarter notch and 360 is three. The draw below
    // must match the table's length.
    static const int deltas[] = {120, -120, 240, -240, 30, -30, 360, -360};
    const int delta = deltas[random_.Below(8)];
    const Qt::KeyboardModifiers mods = random_.Chance(20) ? Qt::ControlModifier : Qt::NoModifier;
    journal_.Trail("wheel " + std::to_string(delta) + " on " + Describe(target).toStdString());
    input_.Wheel(target, Inside(random_, target), delta, mods);
}

void Actions::RightClick(QWidget* top, const Controls& c)
{
    std::vector<QWidget*> targets;
    for (auto* w : c.spins)
        targets.push_back(w);
    // In a scroll area the viewport is the widget that receives mouse events, so panes and lists
    // are aimed at through it.
    for (auto* w : c.panes)
        targets.push_back(w->viewport());
    for (auto* w : c.lists)
        targets.push_back(w->viewport());
    QWidget* target = targets.empty() ? top : random_.Pick(targets);
    journal_.Trail("right-click " + Describe(target).toStdString());
    input_.MouseAt(target, Inside(random_, target), Qt::RightButton, Qt::NoModifier, false);
    journal_.Count("right clicks");
}

void Actions::ActOnMenu(QMenu* menu)
{
    const int roll = static_cast<int>(random_.Below(100));
    std::vector<QAction*> actions;
    for (QAction* a : menu->actions())
        if (a->isVisible() && !a->isSeparator())
            actions.push_back(a);
    // With no action to pick, a roll under 55 drops to the Esc branch: 30 fails here but is under
    // 80. Esc then takes 80 in 100 instead of 25.
    if (roll < 55 && !actions.empty()) {
        QAction* a = random_.Pick(actions);
        journal_.Trail("menu: " + Printable(a->text()));
        // actionGeometry is in the menu's own coordinates, so its centre can be passed as it is.
        input_.Click(menu, menu->actionGeometry(a).center());
        journal_.Count("menu commands");
    } else if (roll < 80) {
        journal_.Trail("menu: Esc");
        input_.Key(menu, Qt::Key_Escape, Qt::NoModifier, QString(QChar(0x1b)));
    } else {
        static const int keys[] = {Qt::Key_Down, Qt::Key_Up, Qt::Key_Return, Qt::Key_P, Qt::Key_T};
        const int key = keys[random_.Below(5)];
        journal_.Trail("menu: key " + std::to_string(key));
        input_.Key(menu, key, Qt::NoModifier, key == Qt::Key_Return ? QStringLiteral("\r") : QString());
    }
}

void Actions::CloseThroughTitleBar(QWidget* top)
{
    if (top == Form1) {
        // Closing the main window ends the program; it is the session's end, not an event.
        keys_.PressKey(top);
        return;
    }
    journal_.Trail("close " + Describe(top).toStdString() + " by its title bar");
    // The handle is null for a widget without a native window of its own.
    if (QWindow* handle = top->windowHandle())
        handle->close();
    journal_.Count("title bar closes");
}

void Actions::InputToBlockedWindow(QWidget* top)
{
    // The main window has nothing below it to block. On Form1 this roll and the title bar one both
    // become key presses, so keys get 193 + 15 + 25 = 233 in 1000.
    if (top == Form1 || qobject_cast<QMenu*>(top)) {
        keys_.PressKey(top);
        return;
    }
    // Any window below the top one is blocked: input to it must change nothing.
    const std::vector<ClientSnapshot> before = SnapshotRegister();
    const QString paneBefore = Form1->RichEdit1->toPlainText();
    QWidget* below = Form1;
    // The controls Act found belong to top; the blocked window needs its own set.
    const Controls c = FindControls(below);
    std::vector<QWidget*> targets(c.buttons.begin(), c.buttons.end());
    for (auto* l : c.lists)
        targets.push_back(l->viewport());
    for (auto* p : c.panes)
        targets.push_back(p->viewport());
    QWidget* target = targets.empty() ? below : random_.Pick(targets);
    const bool useKey = random_.Chance(30);
    const std::string how = useKey ? "Alt+P" : "click";
    journal_.Trail(how + " on blocked " + Describe(target).toStdString());
    if (useKey) {
        input_.KeyStraightTo(below, Qt::Key_P, Qt::AltModifier, QStringLiteral("p"));
    } else {
        input_.Click(target, Inside(random_, target));
    }
    journal_.Count("blocked inputs");
    journal_.Check(TopWindow() == top, "input to a blocked window changed the window on top");
    journal_.Check(!AnyButtonDown(), "input to a blocked window pressed a button");
    const std::vector<ClientSnapshot> after = SnapshotRegister();
    // Sizes are compared first, so the loop can't index past the end of before. Clients are
    // matched by position, so a changed order fails as well as a changed value.
    bool same = after.size() == before.size();
    for (std::size_t i = 0; same && i < after.size(); ++i)
        same = after[i].name == before[i].name && after[i].SameValues(before[i]);
    journal_.Check(same, "input to a blocked window changed the register");
    journal_.Check(Form1->RichEdit1->toPlainText() == paneBefore, "input to a blocked window changed the pane");
}
