// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "label.h"

#include "contrast.h"
#include "interior.h"

#include <QEvent>
#include <QMouseEvent>

namespace {

constexpr QPalette::ColorGroup kColourGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    switch (event->type()) {
    case QEvent::Show:
        // The stored size is that of the text in the designer's font; with the font it really
        // gets, the label fits its text again.
        fitText();
        keepTextReadable();
        break;
    case QEvent::FontChange:
        if (isVisible())
            fitText();
        break;
    case QEvent::PaletteChange:
    case QEvent::ParentChange:
        keepTextReadable();
        break;
    default:
        break;
    }
    return handled;
}

void TLabel::fitText()
{
    adjustSize();
    // Should a font still outgrow the room the form gives the label, it stops short of its
    // parent's bevel or frame instead of drawing over it.
    if (const QWidget* parent = parentWidget()) {
        const int room = InteriorOf(*parent).right() - x() + 1;
        if (room > 0 && width() > room)
            resize(room, height());
    }
}

void TLabel::keepTextReadable()
{
    if (applyingPalette_)
        return;
    const QPalette current = palette();
    // A text colour set on the label itself, and not the one set here last, is the form's.
    if (testAttribute(Qt::WA_SetPalette) && current.isBrushSet(QPalette::Active, QPalette::WindowText)) {
        const QColor set = current.color(QPalette::Active, QPalette::WindowText);
        if (!designedText_ || set != appliedText_)
            designedText_ = set;
    }
    if (!designedText_)
        return;

    // The label fills no background of its own: it is read against its parent's.
    const QWidget* behind = parentWidget() ? parentWidget() : this;
    const QPalette backdrop = behind->palette();
    QPalette adjusted = current;
    for (auto group : kColourGroups) {
        const QColor background = backdrop.color(group, behind->backgroundRole());
        adjusted.setColor(group, QPalette::WindowText, ReadableOn(*designedText_, background));
    }
    appliedText_ = adjusted.color(QPalette::Active, QPalette::WindowText);
    if (adjusted == current)
        return;
    applyingPalette_ = true;
    setPalette(adjusted);
    applyingPalette_ = false;
}

void TLabel::mousePressEvent(QMouseEvent* event)
{
    pressed_ = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TLabel::mouseReleaseEvent(QMouseEvent* event)
{
    const bool click = pressed_ && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    pressed_ = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit clicked();
}

void TLabel::Click()
{
    QMetaObject::invokeMethod(this, &TLabel::clicked, Qt::QueuedConnection);
}
