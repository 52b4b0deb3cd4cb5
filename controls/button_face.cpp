#include "button_face.h"

#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

class ButtonFaceKeeper : public QObject {
public:
    ButtonFaceKeeper(QWidget* widget, QPalette::ColorRole role) : QObject(widget), widget_(widget), role_(role)
    {
        apply();
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A new application palette or style reaches the widget as a PaletteChange once its
        // inherited roles are resolved (ApplicationPaletteChange comes before that, and only to
        // windows), so that is when the Button colour is read again.
        if (watched == widget_ && !applying_ && event->type() == QEvent::PaletteChange)
            apply();
        return false;
    }

private:
    void apply()
    {
        // Only the one role is set on the widget; every other role keeps following its parent and
        // the application, so a theme change is followed, not frozen.
        QPalette palette = widget_->palette();
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, role_, palette.brush(group, QPalette::Button));
        applying_ = true;
        widget_->setPalette(palette);
        applying_ = false;
    }

    QWidget* widget_;
    QPalette::ColorRole role_;
    bool applying_ = false;
};

void Keep(QWidget* widget, QPalette::ColorRole role, const char* marker)
{
    if (widget->property(marker).toBool())
        return;
    widget->setProperty(marker, true);
    auto* keeper = new ButtonFaceKeeper(widget, role);  // a child: the widget owns it
    widget->installEventFilter(keeper);
}

}  // namespace

void UseButtonFaceBackground(QWidget* widget)
{
    Keep(widget, QPalette::Base, "quorlaneButtonFaceKept");
}

void UseButtonFaceWindow(QWidget* window)
{
    Keep(window, QPalette::Window, "quorlaneButtonFaceWindowKept");
}
