// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The application object: title, the windows in the order they are created, the message loop, and
// the default error handler (an error escaping an event handler is shown in an error box captioned
// with the title, and the loop goes on).

#include "form.h"
#include "handler_error.h"
#include "owned_forms.h"

#include <QApplication>

#include <exception>
#include <memory>

class TApplication : public QApplication {
    Q_OBJECT
public:
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    // Fonts, window icon, regional settings and the window-system repairs. Run once before the
    // windows are created (the accessible interfaces follow it: forms/start_up.h).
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
        forms_.Adopt(std::move(form), [&ref] { ref = nullptr; });
        ref->RunOnCreate();
    }

    TForm* MainForm() const { return forms_.MainForm(); }

    // Shows the main window and runs the message loop until it is closed.
    int Run();
    // Run's first step: shows the main window; the icon's large sizes follow its first paint.
    void ShowMainForm();

    // Handles the events pending now and returns.
    static void ProcessMessages();

    // Ends the session in an order Qt's Wayland plugin survives (application.cpp says why): the
    // windows hidden between frames, waited out of the plugin's frame thread and destroyed, then
    // one round trip to the compositor. Once the message loop is over: nothing may handle events
    // after it. The program and the tests call it before the application object goes; the
    // destructor calls it if they have not.
    void CloseDown();
    // The program's end, once the message loop is over and the register released: on Wayland the
    // process ends here with `status`, without tearing Qt's Wayland plugin down (wayland_reads.h
    // says why); elsewhere CloseDown, and the caller returns from main().
    void EndSession(int status);

    // Shows `text` as the default error handler does.
    void ShowException(const QString& text);
    // Shows what `error` says (a handler's error ends that handler, not the program).
    void HandleException(std::exception_ptr error);

    bool notify(QObject* receiver, QEvent* event) override;

protected:
    bool event(QEvent* event) override;

private:
    // Every window hidden between frames and out of the Wayland frame thread's hands.
    void hideWindowsForTheEnd();

    QString title_;
    OwnedForms forms_;
    bool closedDown_ = false;
};

// The one application object, set while it exists.
extern TApplication* Application;
