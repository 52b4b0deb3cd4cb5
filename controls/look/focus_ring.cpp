// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "focus_ring.h"

#include "contrast.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>

namespace {

// The ring is a QFocusFrame only so that Qt leaves it out of the accessible tree (a screen reader
// never meets it); the keeper places it, and it is never given a widget. Nor is it ever hidden:
// showing or hiding a child invalidates its window's layout, and a message box then lays its text
// out again, which costs more than the box's whole paint. A ring with nothing to show is shrunk to
// nothing instead. It lies in the window above the controls, so a parent that fits its controls
// tightly (a dialog's button box) does not cut it off.
class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* window) : QFocusFrame(window)
    {
        setObjectName(QStringLiteral("FocusRing"));
        setGeometry(QRect());
        show();
    }

    QWidget* control() const { return control_; }

    void Follow(QWidget* control)
    {
        control_ = control;
        Place();
    }

    // Round the control as it is now, or nowhere when there is none or it is not shown.
    void Place()
    {
        QWidget* window = parentWidget();
        if (!control_ || !window || !control_->isVisible() || !window->isAncestorOf(control_)) {
            setGeometry(QRect());
            return;
        }
        const int w = kFocusRingWidth;
        const QRect outer = QRect(control_->mapTo(window, QPoint(0, 0)), control_->size()).adjusted(-w, -w, w, w);
        if (geometry() != outer) {
            setGeometry(outer);
            setMask(QRegion(rect()) - QRegion(rect().adjusted(w, w, -w, -w)));
        }
        raise();  // above controls added since
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // What the band lies on is the control's parent.
        const QWidget* under = control_ ? control_->parentWidget() : nullptr;
        if (!under)
            return;
        const QColor background = under->palette().color(under->backgroundRole());
        QPainter painter(this);
        FillBand(painter, rect(), kFocusRingWidth, FocusRingColour(control_->palette(), background));
    }

private:
    QPointer<QWidget> control_;
};

bool CameByKeyboard(Qt::FocusReason reason)
{
    return reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// One ring for a window, moved to whichever of its controls has the focus and shows it.
class FocusRingKeeper : public QObject {
public:
    explicit FocusRingKeeper(QWidget* window) : QObject(window), window_(window)
    {
        // Made with the window, before it is first laid out and shown: see FocusRing.
        ring_ = new FocusRing(window);  // the window's child
        watch(window);
        for (QWidget* child : window->findChildren<QWidget*>()) {
            if (child != ring_)
                watch(child);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::FocusIn: {
            auto* control = static_cast<QWidget*>(watched);
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (CameByKeyboard(reason) || window_->testAttribute(Qt::WA_KeyboardFocusChange))
                showOn(control);
            break;
        }
        case QEvent::FocusOut:
            if (ring_ && ring_->control() == watched)
                ring_->Follow(nullptr);
            break;
        case QEvent::Move:
        case QEvent::Resize:
        case QEvent::Show:
        case QEvent::Hide:
            // The control, or something it lies in, moved or changed size or visibility.
            if (ring_ && ring_->control()) {
                auto* widget = static_cast<QWidget*>(watched);
                if (widget == ring_->control() || widget->isAncestorOf(ring_->control()))
                    ring_->Place();
            }
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child());
                child && !dynamic_cast<FocusRing*>(child))
                watch(child);
            break;
        default:
            break;
        }
        return false;
    }

    void showOn(QWidget* control)
    {
        if (control->focusProxy() || control->isWindow())
            return;  // the proxy shows the focus (a spin box for its field); a window has no ring
        if (ring_)
            ring_->Follow(control);
    }

private:
    void watch(QWidget* widget) { widget->installEventFilter(this); }

    QPointer<QWidget> window_;
    QPointer<FocusRing> ring_;
};

}  // namespace

void FillBand(QPainter& painter, const QRect& outer, int width, const QColor& colour)
{
    const int w = width;
    painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), colour);
    painter.fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), colour);
    painter.fillRect(QRect(outer.left(), outer.top() + w, w, outer.height() - 2 * w), colour);
    painter.fillRect(QRect(outer.right() - w + 1, outer.top() + w, w, outer.height() - 2 * w), colour);
}

QColor FocusRingColour(const QPalette& palette, const QColor& background)
{
    return ReadableOn(palette.color(QPalette::Active, QPalette::Highlight), background, kNonTextContrast);
}

namespace {

FocusRingKeeper* KeeperOf(QWidget* window)
{
    for (QObject* child : window->children()) {
        if (auto* keeper = dynamic_cast<FocusRingKeeper*>(child))
            return keeper;
    }
    return nullptr;
}

}  // namespace

void UseFocusRings(QWidget* window)
{
    if (!KeeperOf(window))
        new FocusRingKeeper(window);  // the window's child: it goes with the window
}

void ShowFocusFromKeyboard(QWidget* window)
{
    window->setAttribute(Qt::WA_KeyboardFocusChange);
    window->update();  // the styles' own cues
    QWidget* focus = window->focusWidget();
    if (FocusRingKeeper* keeper = KeeperOf(window); keeper && focus && focus->isVisible())
        keeper->showOn(focus);
}
