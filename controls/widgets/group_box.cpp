// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "group_box.h"

#include <QAccessible>
#include <QPainter>
#include <QStyle>
#include <qdrawutil.h>

#include <algorithm>

TGroupBox::TGroupBox(QWidget* parent) : QGroupBox(parent) {}

void TGroupBox::setBoxEnabled(bool enabled)
{
    if (enabled_ == enabled)
        return;
    enabled_ = enabled;
    update();
    // Qt's enabled state never changes here, so a screen reader must be told of this one.
    QAccessible::State changed;
    changed.disabled = true;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

QRect TGroupBox::CaptionRect() const
{
    const QFontMetrics metrics = fontMetrics();
    const int textWidth = metrics.horizontalAdvance(title());
    return QRect(kCaptionIndent - kCaptionPadding, 0, textWidth + 2 * kCaptionPadding, metrics.height());
}

QRect TGroupBox::FrameRect() const
{
    // The top line runs through the middle of the caption.
    return rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
}

QRect TGroupBox::FrameInterior() const
{
    const QRect frame = FrameRect();
    constexpr int kLine = 2;  // an etched line, or a style's frame with its highlight
    QRect inside = frame.adjusted(kLine, kLine, -kLine, -kLine);
    if (!title().isEmpty())
        inside.setTop(std::max(inside.top(), CaptionRect().bottom() + 1));
    return inside;
}

void TGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QPalette colours = palette();
    if (!enabled_)
        colours.setCurrentColorGroup(QPalette::Disabled);

    // An etched line, drawn here rather than by the style: a style's group box frame may leave room
    // above itself for a caption (Fusion does), which would put it below the controls' top row.
    qDrawShadeRect(&painter, FrameRect(), colours, /*sunken=*/true, 1, 0);

    if (title().isEmpty())
        return;
    // The caption interrupts the top line: clear the line behind it, then write it.
    const QRect caption = CaptionRect();
    painter.fillRect(caption, colours.brush(backgroundRole()));
    style()->drawItemText(&painter, caption.adjusted(kCaptionPadding, 0, -kCaptionPadding, 0),
                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, colours, enabled_, title(),
                          QPalette::WindowText);
}
