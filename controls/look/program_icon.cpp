// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "program_icon.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <initializer_list>

namespace {

// The program's icon from its resources, in the given sizes (none when they are not linked in).
QIcon LoadIcon(std::initializer_list<int> sizes)
{
    QIcon icon;
    for (int size : sizes) {
        // The format is known: without saying so, every image plugin is loaded just to ask.
        const QString path = QStringLiteral(":/icons/quorlane-%1.png").arg(size);
        if (!QFile::exists(path))
            continue;  // a build without the icon resources
        QImageReader reader(path, "png");
        reader.setAutoDetectImageFormat(false);
        const QImage image = reader.read();
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(image));
    }
    return icon;
}

// Waits for the main window's first paint, then lets the paint pass finish (the controls are
// painted after the window itself) before the large icons are decoded. A zero timer set before
// the window is shown would fire first: the first paint comes only after the window is exposed.
class AfterFirstPaint : public QObject {
public:
    AfterFirstPaint(QWidget* window, std::function<void()> action)
        : QObject(window), action_(std::move(action))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !armed_) {
            armed_ = true;
            watched->removeEventFilter(this);
            // Twice deferred: whatever else was queued for the end of that paint pass (the
            // frame's flush, other zero timers) goes first.
            QTimer::singleShot(0, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    action_();
                    deleteLater();
                });
            });
        }
        return false;
    }

private:
    std::function<void()> action_;
    bool armed_ = false;
};

}  // namespace

void UseSmallProgramIcon(QApplication& application)
{
    application.setWindowIcon(LoadIcon({16, 32, 48}));
}

void UseLargeProgramIconAfterFirstPaint(QApplication& application, QWidget& mainWindow)
{
    new AfterFirstPaint(&mainWindow, [&application] {  // a child of the main window, which owns it
        application.setWindowIcon(LoadIcon({16, 32, 48, 64, 128, 256}));
    });
}
