// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "hide_between_frames.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace {

bool OnWayland()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

// Watches a window's native window until the plugin grants it an update or stops drawing it,
// hides the widget at that moment and ends the wait.
class HideOnUpdateGrant : public QObject {
public:
    HideOnUpdateGrant(QWidget* widget, QWindow* handle, QEventLoop* loop) : widget_(widget), handle_(handle), loop_(loop)
    {
        handle->installEventFilter(this);
        connect(handle, &QObject::destroyed, loop, &QEventLoop::quit);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != handle_)
            return false;
        if (event->type() == QEvent::UpdateRequest) {
            hideNow();
            return true;  // painting now would commit a buffer, and ask for a frame, once more
        }
        if (event->type() == QEvent::Expose && !handle_->isExposed())
            hideNow();
        else if (event->type() == QEvent::Hide)
            loop_->quit();  // hidden meanwhile (a close inside the wait)
        return false;
    }

private:
    void hideNow()
    {
        if (widget_)
            widget_->hide();
        loop_->quit();
    }

    QPointer<QWidget> widget_;
    QPointer<QWindow> handle_;
    QEventLoop* loop_;
};

}  // namespace

void HideBetweenFrames(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!OnWayland() || !window->isVisible() || !handle || !handle->handle() || !handle->isExposed()) {
        window->hide();
        return;
    }
    QEventLoop loop;
    const QPointer<QWidget> guard(window);
    {
        HideOnUpdateGrant grant(window, handle, &loop);
        handle->requestUpdate();
        loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (guard && guard->isVisible())
        guard->hide();  // the window went before its update came
}
