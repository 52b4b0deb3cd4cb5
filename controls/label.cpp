#include "label.h"

#include <QEvent>
#include <QMouseEvent>

TLabel::TLabel(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

bool TLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    // The stored size is that of the text in the designer's font; with the font it really gets,
    // the label fits its text again.
    if (event->type() == QEvent::Show || (event->type() == QEvent::FontChange && isVisible()))
        fitText();
    return handled;
}

void TLabel::fitText()
{
    adjustSize();
    // A wider substitute font can make the text outgrow its place; the label then stops short of
    // its parent's edge (a panel's bevel) instead of drawing over it.
    if (const QWidget* parent = parentWidget()) {
        const int room = parent->contentsRect().right() - kParentEdge - x() + 1;
        if (room > 0 && width() > room)
            resize(room, height());
    }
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
