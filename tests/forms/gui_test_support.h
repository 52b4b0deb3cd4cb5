// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Support for tests on the real windows: the application started as the program starts it, a way
// to act on a modal window while it is open, and a reset of the register between tests.

#include "client_register.h"
#include "hide_between_frames.h"
#include "message_dlg.h"
#include "start_up.h"
#include "unsupported_window_calls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelectionModel>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#ifdef QUORLANE_HAVE_XCB
#include <xcb/xcb.h>
#endif

namespace GuiTest {

// Whether the X server's input focus is on `window` (always true off X). Qt's xcb plugin takes
// its own activation request, echoed back to it, as the window manager's answer and reports the
// window active before the window manager has focused it; a test that then hides the window at
// once leaves Qt's focus window on a hidden window while the X focus never moved, and no focus
// event ever comes to correct it. The X server's focus is the window manager's real decision.
inline bool HasXInputFocus(QWidget* window)
{
#ifdef QUORLANE_HAVE_XCB
    // Only the xcb platform: offscreen answers the X11 interface too, with no connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !connection)
        return true;
    std::unique_ptr<xcb_get_input_focus_reply_t, decltype(&std::free)> reply(
        xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr), &std::free);
    return reply && reply->focus == static_cast<xcb_window_t>(window->winId());
#else
    Q_UNUSED(window);
    return true;
#endif
}

// Whether `window` is shown under Qt's own Wayland title bar (Qt 6.4's bradient decoration, with
// its margins), which the program widens a narrow window for; elsewhere the compositor or the
// window manager draws the title bar, or there is none.
inline bool UnderQtTitleBar(const QWidget* window)
{
    const QWindow* handle = window->windowHandle();
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && handle && window->isVisible()
           && handle->frameMargins() == QMargins(3, 30, 3, 3);
}

// Notes when a window is hidden, so the one showing it was armed for can be told from later ones.
class HideWatch : public QObject {
public:
    explicit HideWatch(QWidget* window) : QObject(window) { window->installEventFilter(this); }
    bool hidden = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Hide)
            hidden = true;
        return false;
    }
};

// Waits until `window` is the active window for real: Qt's focus window is its own (a hidden
// window can still hold that for a while, and activeWindow() may answer for it at once) and the
// application names it active. Asked once it is exposed: a window manager decides by itself
// whether a window it maps gets the focus (focus-stealing prevention may say no), but grants an
// activation asked for a mapped window.
inline bool ActivateWindow(QWidget* window, int timeoutMs = 5000)
{
    QPointer<QWidget> guard(window);
    if (!QTest::qWaitForWindowExposed(window, timeoutMs) || !guard)
        return false;
    window->activateWindow();
    const bool active = QTest::qWaitFor(
        [&] {
            return guard && guard->windowHandle() && QGuiApplication::focusWindow() == guard->windowHandle()
                   && QApplication::activeWindow() == guard && HasXInputFocus(guard);
        },
        timeoutMs);
    if (!active && guard) {
        const QWindow* focus = QGuiApplication::focusWindow();
        const QWidget* activeWidget = QApplication::activeWindow();
        const QWidget* modal = QApplication::activeModalWidget();
        qWarning("ActivateWindow: %s did not become active; focus window %s, active window %s, modal %s",
                 qPrintable(guard->objectName()), focus ? qPrintable(focus->objectName()) : "none",
                 activeWidget ? qPrintable(activeWidget->objectName()) : "none",
                 modal ? qPrintable(modal->objectName()) : "none");
    }
    return active;
}

// Runs `action` on the next modal window to come up (a dialog or a message box), from inside its
// modal loop, once that window is active (so that clicks give focus and keys reach it). Make it
// before the click that opens the window, in a scope that lasts until that window is done with:
// the watch (Qt's activeModalWidget(), looked at every 5 ms) ends with the driver, so an action
// that captures locals never runs after they are gone. If no window comes up within `timeoutMs`,
// or the test function ends first, nothing runs (Ran() tells); if the action leaves the window
// open, it is closed after a grace period so a failed test cannot hang. The one way the tests act
// on a modal window.
class ModalDriver {
public:
    explicit ModalDriver(std::function<void(QWidget*)> action, int timeoutMs = 5000)
        : action_(std::move(action)), timeoutMs_(timeoutMs), before_(QApplication::activeModalWidget()),
          armedIn_(testNow())
    {
        clock_.start();
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { poll(); });
        timer_.start();
    }
    ModalDriver(const ModalDriver&) = delete;
    ModalDriver& operator=(const ModalDriver&) = delete;

    bool Ran() const { return ran_; }

private:
    static QByteArray testNow() { return QByteArray(QTest::currentTestFunction()) + '/' + QTest::currentDataTag(); }

    void poll()
    {
        QWidget* modal = QApplication::activeModalWidget();
        const bool sameTest = testNow() == armedIn_;
        if (!sameTest || clock_.elapsed() > timeoutMs_) {
            timer_.stop();
            return;
        }
        if (!modal || modal == before_ || !modal->isVisible())
            return;
        timer_.stop();
        QPointer<QWidget> guard(modal);
        if (!ActivateWindow(modal, timeoutMs_))
            qWarning("ModalDriver: %s did not become active", qPrintable(modal->objectName()));
        if (!guard)
            return;
        ran_ = true;
        action_(modal);
        if (guard && guard->isVisible())
            closeAfterGrace(guard, timeoutMs_);
    }

    // Closes the window after the grace period, but only this showing of it: a dialog is reused,
    // and a later opening is not this one's to end.
    static void closeAfterGrace(const QPointer<QWidget>& guard, int timeoutMs)
    {
        auto* watch = new HideWatch(guard.data());  // the window owns it
        QTimer::singleShot(timeoutMs, watch, [guard, watch] {
            const bool sameShowing = !watch->hidden;
            watch->deleteLater();
            if (!guard || !sameShowing || !guard->isVisible())
                return;
            if (auto* box = qobject_cast<QMessageBox*>(guard.data()))
                box->reject();
            else if (auto* form = qobject_cast<TForm*>(guard.data()))
                form->Close();
        });
    }

    std::function<void(QWidget*)> action_;
    int timeoutMs_;
    QPointer<QWidget> before_;
    QByteArray armedIn_;
    QElapsedTimer clock_;
    QTimer timer_;
    bool ran_ = false;
};

// Answers the next confirmation without showing the box, for tests of what the answer leads to
// (the box itself is tested through ModalDriver). An answer still unused at the end of the scope
// is taken back.
class NextConfirmAnswer {
public:
    explicit NextConfirmAnswer(int result)
    {
        SetNextConfirmAnswer(ConfirmAnswer{result, [this](const QString& text) { questions_ << text; }});
    }
    ~NextConfirmAnswer() { SetNextConfirmAnswer(std::nullopt); }
    NextConfirmAnswer(const NextConfirmAnswer&) = delete;
    NextConfirmAnswer& operator=(const NextConfirmAnswer&) = delete;

    // The question asked, or "" if none was.
    QString Question() const { return questions_.value(0); }

private:
    QStringList questions_;
};

// Makes the next key typed into `view` start a new search, however soon it follows the last one
// (Qt adds a key to the search typed within the keyboard input interval). An empty search resets
// it but moves to the next row: the current row and the selection are put back.
inline void StartFreshSearch(QAbstractItemView* view)
{
    const QPersistentModelIndex current = view->currentIndex();
    const QItemSelection selection = view->selectionModel()->selection();
    view->keyboardSearch(QString());
    view->selectionModel()->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    view->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
}

// Whether a push button of `window` is down: pressed by a key or an access key's delayed click
// (animateClick holds the button down until it clicks), so a click is still to come.
inline bool ClickPending(const QWidget* window)
{
    const QList<QAbstractButton*> buttons = window->findChildren<QAbstractButton*>();
    return std::any_of(buttons.begin(), buttons.end(), [](const QAbstractButton* b) { return b->isDown(); });
}

// The confirmation box's buttons, found by role name.
inline QAbstractButton* BoxButton(QWidget* box, const char* objectName)
{
    return box->findChild<QAbstractButton*>(QString::fromLatin1(objectName));
}

// What SetClipboard handed to Qt's Wayland clipboard, which never frees it (Qt 6.4's
// QWaylandDataSource keeps a plain pointer to the data and nothing else owns it; every later copy
// would leak it). Freed when the test run ends.
inline std::vector<std::unique_ptr<QMimeData>>& ClipboardDataKeptForWayland()
{
    static std::vector<std::unique_ptr<QMimeData>> kept;
    return kept;
}

// Puts `data` on the clipboard (or the selection), as another program's copy would. Qt takes the
// data over, but on Wayland it never deletes it, so there the harness keeps it. A mode the
// platform lacks makes Qt delete the data itself.
inline void SetClipboard(QMimeData* data, QClipboard::Mode mode = QClipboard::Clipboard)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    const bool keep = data && QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
                      && (mode == QClipboard::Clipboard || (mode == QClipboard::Selection && clipboard->supportsSelection()));
    if (keep)
        ClipboardDataKeptForWayland().emplace_back(data);
    clipboard->setMimeData(data, mode);
}

inline void SetClipboardText(const QString& text, QClipboard::Mode mode = QClipboard::Clipboard)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    SetClipboard(data.release(), mode);
}

// Back to the state right after start-up: the three default clients, an empty pane, no selection.
inline void ResetToStart()
{
    SeedDefaultClients();
    SelectedClientIndex = 0;
    Form1->RefreshClientList();
    Form1->RichEdit1->clear();
}

inline QStringList ListRows(const TListBox* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}

inline QStringList RegisterNames()
{
    QStringList names;
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        names << QString::fromLatin1(Clients[i].Name.c_str());
    return names;
}

// Shows the main window and waits until it is active, so access keys reach it.
inline bool ShowMainWindow()
{
    Form1->Show();
    return ActivateWindow(Form1);
}

// Quiets the offscreen platform's unsupported-call warnings from the first event of the test run
// on, before any window is raised: Qt Test installs its message handler as the run starts, and
// the filter must come after it.
class QuietWhenTheRunStarts : public QObject {
protected:
    bool eventFilter(QObject*, QEvent*) override
    {
        if (QTest::currentTestFunction()) {
            QuietUnsupportedWindowCalls();
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

// Opens Edit Country on the first row and, once it is up, runs `test` on its first spin edit with
// the spin edit's field focused (after setting `value`, if given), then cancels the dialog, so the
// register keeps its values. False when the dialog never came up.
inline bool InEditCountrySpinEdit(const std::function<void(TSpinEdit* spin, QLineEdit* line)>& test,
                                  std::optional<int> value = std::nullopt, int timeoutMs = 5000)
{
    const ModalDriver driver([&](QWidget*) {
        TSpinEdit* spin = Form3->SpinEdit1;
        QLineEdit* line = spin->findChild<QLineEdit*>();
        if (value)
            spin->setValue(*value);
        line->setFocus();
        test(spin, line);
        Form3->BitBtn2->click();  // Cancel
    }, timeoutMs);
    Form1->ListBox1->setCurrentRow(0);
    QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
    return driver.Ran();
}

// Starts the application exactly as the program does, then runs the test object, and ends as the
// program ends: the register released, then TApplication::CloseDown, so that LeakSanitizer checks
// everything the run made.
template <class TestObject>
int Run(int argc, char** argv)
{
    TApplication application(argc, argv);
    StartUp();
    QuietWhenTheRunStarts quiet;
    application.installEventFilter(&quiet);
    TestObject test;
    const int status = QTest::qExec(&test, argc, argv);
    Clients.Clear();
    // Nothing on the clipboard refers to what SetClipboard kept any more: free it.
    QGuiApplication::clipboard()->clear(QClipboard::Clipboard);
    if (QGuiApplication::clipboard()->supportsSelection())
        QGuiApplication::clipboard()->clear(QClipboard::Selection);
    ClipboardDataKeptForWayland().clear();
    application.CloseDown();
    return status;
}

}  // namespace GuiTest

#define QUORLANE_GUI_TEST_MAIN(TestObject)            \
    int main(int argc, char** argv)                    \
    {                                                  \
        return GuiTest::Run<TestObject>(argc, argv);   \
    }
