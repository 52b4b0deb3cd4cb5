// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A window run modally and destroyed while it is up: ShowModal must return without touching it.

#include "form.h"
#include "message_dlg.h"
#include "unsupported_window_calls.h"

#include <QApplication>
#include <QPointer>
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
};

QTEST_MAIN(TestForm)

#include "test_form.moc"
