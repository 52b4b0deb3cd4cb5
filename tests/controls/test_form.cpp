// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A window run modally and destroyed while it is up: ShowModal must return without touching it.
// Where a window goes when the screen changes under it. Keys the window system hands to a window
// Qt does not hold active yet.

#include "application.h"
#include "form.h"
#include "message_dlg.h"
#include "on_screen.h"
#include "unsupported_window_calls.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QuietUnsupportedWindowCalls(); }

    void destroyedWhileModal_data()
    {
        QTest::addColumn<bool>("deferred");
        QTest::newRow("deleted by a handler") << false;
        QTest::newRow("deleteLater from inside") << true;
    }

    void destroyedWhileModal()
    {
        QFETCH(bool, deferred);
        auto form = std::make_unique<TForm>();
        form->resize(200, 100);
        QPointer<TForm> watch(form.get());
        bool wasModal = false;
        QTimer::singleShot(0, form.get(), [&] {
            wasModal = form->isModal() && form->isVisible();
            if (deferred)
                form.release()->deleteLater();  // the event loop owns it from here
            else
                form.reset();
        });
        // A caller holding only the pointer, as a button handler does.
        TForm* const shown = form.get();
        const int result = shown->ShowModal();
        QVERIFY(wasModal);
        QCOMPARE(result, int(mrCancel));
        QVERIFY(!watch);
        QVERIFY(!form);
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    void anotherWindowRunsModallyAfterwards()
    {
        // The loop that ended with the destroyed window leaves nothing behind for the next one.
        auto first = std::make_unique<TForm>();
        QTimer::singleShot(0, first.get(), [&] { first.reset(); });
        TForm* const shownFirst = first.get();
        QCOMPARE(shownFirst->ShowModal(), int(mrCancel));

        TForm second;
        second.resize(200, 100);
        bool modal = false;
        QTimer::singleShot(0, &second, [&] {
            modal = QApplication::activeModalWidget() == &second;
            second.Close();
        });
        QCOMPARE(second.ShowModal(), int(mrCancel));
        QVERIFY(modal);
        QVERIFY(!second.isVisible());
        QVERIFY(!second.isModal());
        // Shown again as an ordinary window, it blocks nothing.
        second.Show();
        QVERIFY(second.isVisible());
        QVERIFY(!second.isModal());
        QCOMPARE(QApplication::activeModalWidget(), nullptr);
    }

    // On X, a key typed the moment a dialog closes can reach the window below before Qt has made
    // it active (between the unmap and the window manager's focus change the server sends keys to
    // the window under the pointer): its access key must work all the same. The key comes in as
    // the platform delivers one, to the window and not to the focus window.
    void accessKeyReachingAWindowNotYetActive()
    {
        TForm other;
        other.resize(120, 80);
        TForm window;
        window.resize(200, 100);
        QPushButton button(QStringLiteral("&Add"), &window);
        int clicks = 0;
        connect(&button, &QPushButton::clicked, &window, [&clicks] { ++clicks; });
        window.Show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        other.Show();
        QVERIFY(QTest::qWaitForWindowActive(&other));
        QVERIFY(!window.isActiveWindow());

        QTest::keyClick(window.windowHandle(), Qt::Key_A, Qt::AltModifier);
        QTRY_COMPARE(clicks, 1);  // an access key clicks with an animation
        QVERIFY(window.isActiveWindow());
    }

    // Where a window goes when the screen's area changes under it.
    void keptInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("expected");
        const QRect small(0, 0, 640, 480);
        QTest::newRow("inside stays") << QRect(100, 50, 173, 230) << small << QPoint(100, 50);
        QTest::newRow("touching the far edges stays") << QRect(467, 250, 173, 230) << small << QPoint(467, 250);
        QTest::newRow("off the far edges: the least move") << QRect(874, 495, 173, 230) << small << QPoint(467, 250);
        QTest::newRow("off the near edges") << QRect(-50, -10, 173, 230) << small << QPoint(0, 0);
        QTest::newRow("wider than the area: the left edge on it")
            << QRect(623, 427, 676, 367) << small << QPoint(0, 113);
        QTest::newRow("larger both ways: the top-left corner on it")
            << QRect(300, 300, 1348, 713) << small << QPoint(0, 0);
        QTest::newRow("an area that does not start at 0 (a panel, a second monitor)")
            << QRect(1900, 1000, 173, 230) << QRect(1280, 24, 1024, 744) << QPoint(1900, 538);
        QTest::newRow("above and left of an offset area") << QRect(100, 0, 173, 230) << QRect(1280, 24, 1024, 744)
                                                          << QPoint(1280, 24);
    }

    void keptInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, expected);
        QCOMPARE(OnScreen::KeptInside(frame, available), expected);
    }
};

// The program's application object: its event delivery is part of what is tested.
int main(int argc, char* argv[])
{
    TApplication application(argc, argv);
    TestForm test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form.moc"
