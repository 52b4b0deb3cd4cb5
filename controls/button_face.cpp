#include "button_face.h"

#include <QApplication>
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
        if (watched == widget_ && !applying_
            && (event->type() == QEvent::ApplicationPaletteChange || event->type() == QEvent::StyleChange))
            apply();
        return false;
    }

private:
    void apply()
    {
        applying_ = true;
        // Start from the application's palette each time, so a theme change is followed, not frozen.
        QPalette palette = QApplication::palette(widget_);
        for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
            palette.setBrush(group, role_, palette.brush(group, QPalette::Button));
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
