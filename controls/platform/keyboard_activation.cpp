// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "keyboard_activation.h"

#include "on_wayland.h"
#include "wayland_activation.h"

#include <QEvent>
#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <qpa/qplatformwindow.h>
#include <qpa/qwindowsysteminterface.h>

// Qt's platform interface has no compatibility promise, and the plugins' activation bookkeeping
// this repairs is that of Qt 6.4 (CONTRIBUTING, "Qt 6.4 work-arounds"). No public API reads a
// window's platform activation or delivers one.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4: check QPlatformWindow::isActive and QWindowSystemInterface::handleWindowActivated, and whether this Qt's Wayland plugin still loses the activation (test_unit2 and the Wayland suites), then widen this range"
#endif

#include <vector>

namespace {

// Popups and tool tips are never the active window: Qt routes keys to an open popup itself.
bool canBeActive(const QWindow* window)
{
    return window->type() != Qt::Popup && window->type() != Qt::ToolTip;
}

QWindow* topLevelWindowOf(QObject* receiver)
{
    if (auto* widget = qobject_cast<QWidget*>(receiver))
        return widget->window()->windowHandle();
    if (auto* window = qobject_cast<QWindow*>(receiver)) {
        while (window->parent())
            window = window->parent();
        return window;
    }
    return nullptr;
}

// The visible top-level windows the platform holds active (QWaylandWindow::isActive asks the
// display's list of activated windows, which the configures fill, not the focus window).
std::vector<QWindow*> platformActiveWindows()
{
    std::vector<QWindow*> active;
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (window->isVisible() && canBeActive(window) && window->handle() && window->handle()->isActive())
            active.push_back(window);
    }
    return active;
}

void repairLostActivation()
{
    const std::vector<QWindow*> active = platformActiveWindows();
    QWindow* const focus = QGuiApplication::focusWindow();
    for (QWindow* window : active) {
        if (window == focus)
            return;
    }
    // Only an unambiguous answer: with several, the platform's own next sync decides.
    if (active.size() == 1)
        QWindowSystemInterface::handleWindowActivated(active.front(), Qt::ActiveWindowFocusReason);
}

// A window blocked by the application-modal one: any other window but those the modal window
// owns (its transient children).
bool blockedBy(const QWindow* window, const QWindow* modal)
{
    for (const QWindow* w = window; w; w = w->transientParent()) {
        if (w == modal)
            return false;
    }
    return true;
}

// An X window manager never activates a window behind a modal transient: it activates the modal
// one. mutter and KWin on Wayland activate the window clicked, and its keys are then lost, Qt
// blocking them there. The activation is handed back to the modal window.
void handBackToModal()
{
    QWindow* const focus = QGuiApplication::focusWindow();
    QWindow* const modal = QGuiApplication::modalWindow();
    if (focus && modal && modal->isVisible() && blockedBy(focus, modal))
        WaylandActivation::HandOver(*focus, *modal);
}

// Each configure the plugin applies to a window reaches it as a WindowStateChange, also one that
// never moves Qt's focus: the plugin applies only the latest of the configures that came while it
// was busy, so a dialog activated and at once deactivated by a click behind it (seen under load)
// was never active for Qt, and its focus window stays the blocked one.
class ConfigureWatch : public QObject {
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::WindowStateChange && event->spontaneous() && !checkQueued_
            && qobject_cast<QWindow*>(watched) && QGuiApplication::modalWindow()) {
            checkQueued_ = true;
            QMetaObject::invokeMethod(
                this,
                [this] {
                    checkQueued_ = false;
                    handBackToModal();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    bool checkQueued_ = false;
};

}  // namespace

namespace KeyboardActivation {

void Install(QGuiApplication& application)
{
    if (!OnWaylandPlatform())
        return;
    // Queued: the check runs once the change that was delivered has settled, with the platform's
    // state as it is by then.
    QObject::connect(
        &application, &QGuiApplication::focusWindowChanged, &application,
        [] {
            repairLostActivation();
            handBackToModal();
        },
        Qt::QueuedConnection);
    application.installEventFilter(new ConfigureWatch(&application));
}

bool FollowKey(QObject* receiver, const QEvent* event)
{
    // A shortcut is looked up after the ShortcutOverride that the focus object gets first, so the
    // activation must be in place by then. Only spontaneous events: the platform sends keys to
    // the window with the keyboard.
    if (!event->spontaneous() || (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress))
        return false;
    QWindow* const window = topLevelWindowOf(receiver);
    if (!window || !window->isVisible() || !canBeActive(window) || window == QGuiApplication::focusWindow())
        return false;
    // A window blocked by a modal one is never made active by a key (on X it may hold the focus).
    if (const QWindow* modal = QGuiApplication::modalWindow(); modal && modal != window)
        return false;
    QWindowSystemInterface::handleWindowActivated<QWindowSystemInterface::SynchronousDelivery>(
        window, Qt::ActiveWindowFocusReason);
    return true;
}

}  // namespace KeyboardActivation
