// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The application object: title, the windows in the order they are created, the message loop, and
// the default error handler (an error escaping an event handler is shown in an error box captioned
// with the title, and the loop goes on).

#include "form.h"

#include <QApplication>

#include <QIcon>

#include <exception>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Fonts, window icon, regional settings and the accessible interfaces of our controls. Run
    // once before the windows are created.
    void Initialize();

    QString Title() const { return title_; }
    void SetTitle(const QString& title) { title_ = title; }

    // Builds a window, stores it in `ref` and then runs its creation handler. The first window
    // created becomes the main window. The windows live until the application object goes.
    template <class T>
    void CreateForm(T*& ref)
    {
        auto form = std::make_unique<T>();
        ref = form.get();
        adopt(std::move(form), [&ref] { ref = nullptr; });
        ref->RunOnCreate();
    }

    TForm* MainForm() const { return mainForm_; }

    // Shows the main window and runs the message loop until it is closed.
    int Run();
    // Run's first step: shows the main window; the icon's large sizes follow its first paint.
    void ShowMainForm();

    // Handles the events pending now and returns.
    static void ProcessMessages();

    // Shows `text` as the default error handler does.
    void ShowException(const QString& text);
    // Shows what `error` says (a handler's error ends that handler, not the program).
    void HandleException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    void adopt(std::unique_ptr<TForm> form, std::function<void()> forget);
    // The program's icon from its resources, in the given sizes (none when they are not linked in).
    static QIcon LoadIcon(std::initializer_list<int> sizes);

    QString title_;
    TForm* mainForm_ = nullptr;
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> forget;
    };
    std::vector<Owned> forms_;
};

// The one application object, set while it exists.
extern TApplication* Application;

// Wraps an event handler for connect(): an error escaping it ends that handler and goes to the
// application's error box, right there, instead of unwinding through Qt's event delivery (which
// is not written for it, and would leak the event being delivered).
template <class Handler>
auto EventHandler(Handler handler)
{
    return [handler = std::move(handler)] {
        try {
            handler();
        } catch (...) {
            if (Application)
                Application->HandleException(std::current_exception());
        }
    };
}
