// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "radio_button.h"

#include <QKeyEvent>

TRadioButton::TRadioButton(QWidget* parent) : QRadioButton(parent)
{
    updateTabStop(isChecked());
    connect(this, &QAbstractButton::toggled, this, [this](bool checked) {
        updateTabStop(checked);
        if (checked)
            emit Click();
    });
}

void TRadioButton::updateTabStop(bool checked)
{
    setFocusPolicy(checked ? Qt::StrongFocus : Qt::ClickFocus);
}

TRadioButton* TRadioButton::neighbourInGroup(bool forward) const
{
    // Walk the focus chain round from this button; the siblings met on the way are the group.
    TRadioButton* last = nullptr;
    for (QWidget* w = nextInFocusChain(); w && w != this; w = w->nextInFocusChain()) {
        auto* button = qobject_cast<TRadioButton*>(w);
        if (!button || button->parentWidget() != parentWidget() || !button->autoExclusive()
            || !button->isEnabled() || !button->isVisibleTo(window()))
            continue;
        if (forward)
            return button;
        last = button;
    }
    return last;
}

void TRadioButton::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool arrow = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right;
    if (!arrow || modifiers != Qt::NoModifier || !autoExclusive()) {
        QRadioButton::keyPressEvent(event);
        return;
    }
    // Qt moves only towards a button lying in the arrow's direction, so in a row Up and Down
    // would do nothing: here every arrow steps through the group instead.
    const bool rightToLeft = layoutDirection() == Qt::RightToLeft;
    const bool forward = key == Qt::Key_Down || (key == Qt::Key_Right && !rightToLeft) || (key == Qt::Key_Left && rightToLeft);
    TRadioButton* next = neighbourInGroup(forward);
    if (!next) {
        event->ignore();
        return;
    }
    next->click();  // checks it and runs its handler; a checked one stays as it is
    next->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    window()->setAttribute(Qt::WA_KeyboardFocusChange);  // moved by key: show where the focus is
}
