// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "hide_between_frames.h"

#include "on_wayland.h"

#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

std::function<void(const QWidget*)>& HideObserver()
{
    static std::function<void(const QWidget*)> observer;
    return observer;
}

// The windows HideBetweenFrames is hiding now: their own setVisible(false) is the hide it makes.
std::vector<const QWidget*>& HidingNow()
{
    static std::vector<const QWidget*> windows;
    return windows;
}

void HideAndTell(QWidget* window)
{
    HidingNow().push_back(window);
    window->hide();
    std::erase(HidingNow(), window);
    if (HideObserver())
        HideObserver()(window);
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
        if (watched != handle_ || hidden_)
            return false;  // hiding sends an expose of its own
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
        hidden_ = true;
        if (widget_)
            HideAndTell(widget_);
        loop_->quit();
    }

    QPointer<QWidget> widget_;
    QPointer<QWindow> handle_;
    QEventLoop* loop_;
    bool hidden_ = false;
};

}  // namespace

void HideBetweenFrames(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!OnWaylandPlatform() || !window->isVisible() || !handle || !handle->handle() || !handle->isExposed()) {
        if (window->isVisible())
            HideAndTell(window);
        else
            window->hide();  // already hidden, or never shown: nothing to tell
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
        HideAndTell(guard);  // the window went before its update came
}

bool HidesBetweenFrames(QWidget* window, bool visible)
{
    const std::vector<const QWidget*>& hiding = HidingNow();
    if (visible || !window->isVisible() || std::find(hiding.begin(), hiding.end(), window) != hiding.end())
        return false;
    HideBetweenFrames(window);
    return true;
}

void AwaitFrameThread(QWidget* window)
{
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    QWindow* handle = window->windowHandle();
    if (!OnWaylandPlatform() || window->isVisible() || !handle || !handle->handle())
        return;
    // QWaylandWindow::requestUpdate locks the frame mutex first, the mutex the thread holds from a
    // 'done' until it has no more to do with the window. Qt passes the call by while a request is
    // still pending: a window hidden because the compositor had stopped answering its frames.
    handle->requestUpdate();
#else
    Q_UNUSED(window);
#endif
}

void ObserveHidesBetweenFrames(std::function<void(const QWidget* window)> observer)
{
    HideObserver() = std::move(observer);
}
