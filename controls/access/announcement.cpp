// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "announcement.h"

#include <QAccessible>
#include <QApplication>
#include <QWidget>

#include <utility>

namespace {

// The announcement waiting for its window, and the last one shown, which lives until the next
// comes so that a reader can still ask about it after the event.
struct Pending {
    QPointer<QWidget> window;
    QString text;
    QMetaObject::Connection waiting;
    QPointer<TAnnouncement> shown;
};

Pending& pending()
{
    static Pending p;
    return p;
}

void show(QWidget* window, const QString& text)
{
    Pending& p = pending();
    if (p.shown)
        p.shown->deleteLater();
    p.shown = new TAnnouncement(window, text);  // owned by the window
    QAccessibleEvent shown(p.shown.data(), QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

// One turn of the event loop later: after the focus events already on their way (a list sends
// its row's when it has handled its own focus).
void showSoon(QWidget* window, const QString& text)
{
    QMetaObject::invokeMethod(
        window, [window, text] { show(window, text); }, Qt::QueuedConnection);
}

bool focusIn(const QWidget* window)
{
    const QWidget* focus = QApplication::focusWidget();
    return window->isActiveWindow() && focus && focus->window() == window;
}

}  // namespace

TAnnouncement::TAnnouncement(QWidget* window, QString text) : QObject(window), text_(std::move(text))
{
}

void Announce(QWidget* where, const QString& text)
{
    if (!where || text.isEmpty() || !QAccessible::isActive())
        return;
    Pending& p = pending();
    QObject::disconnect(p.waiting);
    QWidget* window = where->window();
    if (focusIn(window)) {
        showSoon(window, text);
        return;
    }
    p.window = window;
    p.text = text;
    // Qt reports a focus change once the widget has handled its focus-in and Qt has sent the
    // control's own focus event.
    p.waiting = QObject::connect(qApp, &QApplication::focusChanged, window, [](QWidget*, QWidget*) {
        Pending& waiting = pending();
        if (!waiting.window || !focusIn(waiting.window))
            return;
        QObject::disconnect(waiting.waiting);
        showSoon(waiting.window, waiting.text);
    });
}
