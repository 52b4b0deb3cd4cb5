// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "focus_ring.h"

#include "contrast.h"

#include <QEvent>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleHintReturnMask>

namespace {

// The ring's own measures, whatever the application's style says of focus frames.
class RingMetrics : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kFocusRingWidth;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        switch (hint) {
        case SH_FocusFrame_AboveWidget:
            // In the window, above everything: a parent that fits its controls tightly (a
            // dialog's button box) would cut the ring off. It covers only the band round the control.
            return 1;
        case SH_FocusFrame_Mask:
            if (auto* mask = qstyleoption_cast<QStyleHintReturnMask*>(returnData); mask && option) {
                const QRect outer = option->rect;
                mask->region = QRegion(outer) - QRegion(outer.adjusted(kFocusRingWidth, kFocusRingWidth,
                                                                       -kFocusRingWidth, -kFocusRingWidth));
                return 1;
            }
            return 0;
        default:
            return QProxyStyle::styleHint(hint, option, widget, returnData);
        }
    }
};

// A QFocusFrame follows its control's moves, size and visibility, and is left out of the
// accessible tree, so a screen reader never meets it.
class FocusRing : public QFocusFrame {
public:
    explicit FocusRing(QWidget* parent) : QFocusFrame(parent)
    {
        auto* metrics = new RingMetrics;  // the ring's child: it goes with the ring
        metrics->setParent(this);
        setStyle(metrics);
        setObjectName(QStringLiteral("FocusRing"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        // What the band lies on is the control's parent.
        const QWidget* under = widget() ? widget()->parentWidget() : nullptr;
        if (!under)
            return;
        const QColor background = under->palette().color(under->backgroundRole());
        QPainter painter(this);
        const QColor colour = FocusRingColour(widget()->palette(), background);
        const QRect outer = rect();
        const int w = kFocusRingWidth;
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), w), colour);
        painter.fillRect(QRect(outer.left(), outer.bottom() - w + 1, outer.width(), w), colour);
        painter.fillRect(QRect(outer.left(), outer.top() + w, w, outer.height() - 2 * w), colour);
        painter.fillRect(QRect(outer.right() - w + 1, outer.top() + w, w, outer.height() - 2 * w), colour);
    }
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
        watch(window);
        for (QWidget* child : window->findChildren<QWidget*>())
            watch(child);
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
            if (ring_ && ring_->widget() == watched)
                ring_->setWidget(nullptr);
            break;
        case QEvent::ChildAdded:
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child()); child && child != ring_)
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
        // Placed afresh: a ring placed while the window was still being laid out may have found
        // no room and hidden itself.
        FocusRing* ring = ringWidget();
        ring->setWidget(nullptr);
        ring->setWidget(control);
    }

private:
    void watch(QWidget* widget) { widget->installEventFilter(this); }

    FocusRing* ringWidget()
    {
        if (!ring_)
            ring_ = new FocusRing(window_);  // the window's child; setWidget keeps it there
        return ring_;
    }

    QPointer<QWidget> window_;
    QPointer<FocusRing> ring_;
};

}  // namespace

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
