// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "radio_button.h"

#include "contrast.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

#include <algorithm>

QColor RadioCircleColour(const QPalette& palette, const QColor& background, const QColor& field)
{
    // Aimed above 3:1, as the circle's edge pixels are blended with what lies beside them.
    constexpr double kAimed = 4.5;
    QColor colour = ReadableOn(palette.color(QPalette::Active, QPalette::Mid), background, kAimed);
    if (ContrastRatio(colour, field) < kNonTextContrast)
        colour = ReadableOn(colour, field, kAimed);
    return colour;
}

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

void TRadioButton::paintEvent(QPaintEvent*)
{
    // As the styles draw a radio button (QCommonStyle's CE_RadioButton): the label, the style's
    // own focus frame, then the circle, which is ours.
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    QStyleOptionButton label = option;
    label.rect = style()->subElementRect(QStyle::SE_RadioButtonContents, &option, this);
    painter.drawControl(QStyle::CE_RadioButtonLabel, label);
    if (option.state & QStyle::State_HasFocus) {
        QStyleOptionFocusRect focus;
        focus.QStyleOption::operator=(option);
        focus.rect = style()->subElementRect(QStyle::SE_RadioButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }

    const QRect box = style()->subElementRect(QStyle::SE_RadioButtonIndicator, &option, this);
    const bool enabled = option.state & QStyle::State_Enabled;
    const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
    const QColor background = palette().color(group, backgroundRole());
    const QColor field = palette().color(group, (option.state & QStyle::State_Sunken) ? QPalette::Button : QPalette::Base);
    const QColor circle = enabled ? RadioCircleColour(palette(), background, field)
                                  : palette().color(QPalette::Disabled, QPalette::Mid);
    const qreal side = std::min(box.width(), box.height());
    const qreal pen = std::max<qreal>(1.0, side / 10.0);
    QRectF ring(0, 0, side - pen, side - pen);
    ring.moveCenter(QRectF(box).center());
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(circle, pen));
    painter.setBrush(field);
    painter.drawEllipse(ring);
    if (option.state & QStyle::State_On) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(group, QPalette::Text));
        const qreal dot = side * 0.22;
        painter.drawEllipse(ring.center(), dot, dot);
    }
}
