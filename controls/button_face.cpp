#include "button_face.h"

#include <QApplication>
#include <QEvent>
#include <QPalette>
#include <QWidget>

namespace {

class ButtonFaceKeeper : public QObject {
public:
    explicit ButtonFaceKeeper(QWidget* widget) : QObject(widget), widget_(widget) { apply(); }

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
            palette.setBrush(group, QPalette::Base, palette.brush(group, QPalette::Button));
        widget_->setPalette(palette);
        applying_ = false;
    }

    QWidget* widget_;
    bool applying_ = false;
};

}  // namespace

void UseButtonFaceBackground(QWidget* widget)
{
    static const char* const kKept = "quorlaneButtonFaceKept";
    if (widget->property(kKept).toBool())
        return;
    widget->setProperty(kKept, true);
    auto* keeper = new ButtonFaceKeeper(widget);  // a child: the widget owns it
    widget->installEventFilter(keeper);
}
