// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "bit_btn.h"

#include <QAccessible>
#include <QEvent>

TBitBtn::TBitBtn(QWidget* parent) : QPushButton(parent)
{
    // Outside a QDialog nothing makes a button the default; autoDefault only lets a focused
    // button take Enter, which is what these buttons do.
    setAutoDefault(true);
    setDefault(false);
    drawnEnabled_ = isEnabled();
}

void TBitBtn::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::EnabledChange) {
        QPushButton::changeEvent(event);
        return;
    }
    // What QAbstractButton and QWidget do on this change, but for the repaint, which waits for
    // the event loop: a button disabled while it is held goes up, and assistive technology hears
    // of the change at once.
    if (!isEnabled() && isDown()) {
        setDown(false);
        emit released();
    }
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent told(this, changed);
    QAccessible::updateAccessibility(&told);
    if (!showPending_) {
        showPending_ = true;
        QMetaObject::invokeMethod(this, &TBitBtn::showEnabledState, Qt::QueuedConnection);
    }
}

void TBitBtn::showEnabledState()
{
    showPending_ = false;
    if (isEnabled() != drawnEnabled_)
        update();
}

void TBitBtn::paintEvent(QPaintEvent* event)
{
    drawnEnabled_ = isEnabled();
    QPushButton::paintEvent(event);
}
