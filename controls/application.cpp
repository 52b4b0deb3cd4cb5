// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "application.h"

#include "accessibility.h"
#include "keyboard_activation.h"
#include "message_dlg.h"
#include "on_screen.h"
#include "regional_settings.h"

#include <QEvent>
#include <QFont>
#include <QFile>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTimer>

#include <exception>
#include <new>

TApplication* Application = nullptr;

TApplication::TApplication(int& argc, char** argv) : QApplication(argc, argv)
{
    Application = this;
}

TApplication::~TApplication()
{
    // Windows go in reverse order of creation, before the application object itself.
    while (!forms_.empty()) {
        Owned owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.forget();
    }
    mainForm_ = nullptr;
    Application = nullptr;
}

void TApplication::Initialize()
{
    // The forms are laid out for "MS Sans Serif" 8 pt; where it is missing, use a font of the
    // same metrics class so every caption still fits its control.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    // Lets the desktop match the windows to the installed desktop entry (Wayland's app id).
    setDesktopFileName(QStringLiteral("org.example.Quorlane"));
    // The small sizes now, the large ones once the main window is up: decoding them all first
    // would delay its first paint.
    setWindowIcon(LoadIcon({16, 32, 48}));
    // QCoreApplication has run setlocale(LC_ALL, ""): read the user's number settings now.
    RegionalSettings::Reload();
    // Before any window exists, so that no control is described by Qt's defaults first.
    InstallAccessibility();
    KeyboardActivation::Install(*this);
    OnScreen::Install(*this);
}

void TApplication::adopt(std::unique_ptr<TForm> form, std::function<void()> forget)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(Owned{std::move(form), std::move(forget)});
}

namespace {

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

void TApplication::ShowMainForm()
{
    if (!mainForm_)
        return;
    new AfterFirstPaint(mainForm_, [this] {  // a child of the main window, which owns it
        setWindowIcon(LoadIcon({16, 32, 48, 64, 128, 256}));
    });
    mainForm_->Show();
}

int TApplication::Run()
{
    if (!mainForm_)
        return 0;
    ShowMainForm();
    return exec();
}

QIcon TApplication::LoadIcon(std::initializer_list<int> sizes)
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

void TApplication::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void TApplication::ShowException(const QString& text)
{
    ShowErrorBox(title_, text);
}

void TApplication::HandleException(std::exception_ptr error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::bad_alloc&) {
        ShowException(QStringLiteral("Out of memory"));
    } catch (const std::exception& e) {
        ShowException(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        ShowException(QStringLiteral("Unknown error"));
    }
}

bool TApplication::notify(QObject* receiver, QEvent* event)
{
    // The handlers catch their own errors (EventHandler); this is for anything else that throws
    // from an event, so that the loop goes on all the same.
    try {
        KeyboardActivation::FollowKey(receiver, event);
        return QApplication::notify(receiver, event);
    } catch (...) {
        HandleException(std::current_exception());
    }
    return false;
}

bool TApplication::event(QEvent* event)
{
    if (event->type() == QEvent::LocaleChange)
        RegionalSettings::Reload();
    return QApplication::event(event);
}
