// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "button_face.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

constexpr QPalette::ColorGroup kColorGroups[] = {QPalette::Active, QPalette::Inactive, QPalette::Disabled};

class ButtonFaceKeeper : public QObject {
public:
    ButtonFaceKeeper(QWidget* widget, QPalette::ColorRole role) : QObject(widget), widget_(widget), role_(role)
    {
        widget_->installEventFilter(this);
        apply();
    }

    QPalette::ColorRole role() const { return role_; }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A new application palette or style reaches the widget as a PaletteChange once its
        // inherited roles are resolved (ApplicationPaletteChange comes before that, and only to
        // windows), so that is when the Button colour is read again.
        if (watched == widget_ && !applying_ && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

    // Gives the role back to the parent and the application: it is taken out of the roles set on
    // the widget itself, which keeps every other one it has.
    void release()
    {
        widget_->removeEventFilter(this);
        QPalette palette = widget_->palette();
        palette.setResolveMask(palette.resolveMask() & ~roleMask());
        widget_->setPalette(palette);
    }

private:
    void apply()
    {
        // Only the one role is set on the widget; every other role keeps following its parent and
        // the application, so a theme change is followed, not frozen.
        QPalette palette = widget_->palette();
        for (auto group : kColorGroups)
            palette.setBrush(group, role_, palette.brush(group, QPalette::Button));
        applying_ = true;
        widget_->setPalette(palette);
        applying_ = false;
    }

    // The resolve-mask bits of the role in every colour group.
    QPalette::ResolveMask roleMask() const
    {
        QPalette palette;
        palette.setResolveMask(0);
        for (auto group : kColorGroups)
            palette.setBrush(group, role_, palette.brush(group, role_));
        return palette.resolveMask();
    }

    QWidget* widget_;
    QPalette::ColorRole role_;
    bool applying_ = false;
};

ButtonFaceKeeper* keeperOf(const QWidget* widget, QPalette::ColorRole role)
{
    for (QObject* child : widget->children()) {
        if (auto* keeper = dynamic_cast<ButtonFaceKeeper*>(child); keeper && keeper->role() == role)
            return keeper;
    }
    return nullptr;
}

void Keep(QWidget* widget, QPalette::ColorRole role, bool on)
{
    ButtonFaceKeeper* keeper = keeperOf(widget, role);
    if (on && !keeper) {
        new ButtonFaceKeeper(widget, role);  // a child: the widget owns it
    } else if (!on && keeper) {
        keeper->release();
        delete keeper;
    }
}

}  // namespace

void UseButtonFaceBackground(QWidget* widget, bool on)
{
    widget->setProperty(kButtonFaceBackgroundProperty, on);
    Keep(widget, QPalette::Base, on);
}

bool UsesButtonFaceBackground(const QWidget* widget)
{
    return keeperOf(widget, QPalette::Base) != nullptr;
}

void UseButtonFaceBackgrounds(QWidget* root)
{
    const auto described = [](QWidget* widget) {
        if (widget->property(kButtonFaceBackgroundProperty).toBool())
            UseButtonFaceBackground(widget);
    };
    described(root);
    for (QWidget* widget : root->findChildren<QWidget*>())
        described(widget);
}

void UseButtonFaceWindow(QWidget* window)
{
    Keep(window, QPalette::Window, true);
}
