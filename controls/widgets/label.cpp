// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "label.h"

#include "contrast.h"
#include "interior.h"
#include "keys.h"
#include "link_colour.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

namespace {

constexpr QPalette::ColorGroup kColourGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

}  // namespace

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void TLabel::setLink(bool link)
{
    link_ = link;
    // Reached by Tab alone, as a web page's link is; a click opens it without taking the focus.
    setFocusPolicy(link ? Qt::TabFocus : Qt::NoFocus);
    setMargin(link ? kFocusFrame + kFocusGap : 0);
    if (isVisible())
        fitText();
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
    case QEvent::StyleChange:  // the standard palette the link colour is told from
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
        const QColor wanted = InLinkColour(*designedText_, backdrop, *behind->style(), group);
        adjusted.setColor(group, QPalette::WindowText, ReadableOn(wanted, background));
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

void TLabel::keyPressEvent(QKeyEvent* event)
{
    const bool activates = link_ && (IsEnterKey(event) || event->key() == Qt::Key_Space)
                           && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    if (!activates) {
        QLabel::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!event->isAutoRepeat())  // a held key opens the address once
        emit clicked();
}

void TLabel::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    if (!link_ || !hasFocus())
        return;
    // The text's own colour, kept readable on the backdrop, is also the frame's: it stands out
    // from the backdrop on both sides by at least as much as the text does.
    QPainter painter(this);
    painter.setPen(QPen(palette().color(QPalette::WindowText), 0));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TLabel::Click()
{
    QMetaObject::invokeMethod(this, &TLabel::clicked, Qt::QueuedConnection);
}
