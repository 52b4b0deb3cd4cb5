// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A paste from another X client that answers late belongs to the text it was asked into: whatever
// the program writes over that text before the answer (a report, a client loaded, a dialog that
// closes, the window hidden, a paste that goes in at once) drops the paste, with the beep of a
// failed one, and what the late owner sends then changes nothing. Every way to ask for a paste
// against every such event, on a real X server.
//
// Each case ends with a paste from the same owner that does arrive: the owner's late answer went
// to the X server before that owner took the clipboard again, so by the time the second paste's
// text is in, anything the first could still bring would have come in before it.

#include "beep_counter.h"
#include "default_report.h"
#include "gui_test_support.h"
#include "other_x_owner.h"
#include "paste_routes.h"

#include <QLineEdit>

namespace {

enum class PaneEvent { Process, HideWindow, PasteAtOnce };
enum class SpinEvent { Accept, Cancel, CloseBox, PasteAtOnce, Stepped };

// A late paste into the pane by `path`, or by a drop from the owner when `drop`.
struct PaneRoute {
    Path path;
    bool drop;
};

QByteArray hex(const char* text)
{
    return QByteArray(text).toHex();
}

}  // namespace

Q_DECLARE_METATYPE(PaneRoute)
Q_DECLARE_METATYPE(PaneEvent)
Q_DECLARE_METATYPE(SpinEvent)

class TestPendingPaste : public QObject {
    Q_OBJECT

    TRichEdit* pane() { return Form1->RichEdit1; }

    // The owner's late answer goes out; then the owner takes the clipboard with "Z", which is
    // pasted at the end of `keys`' text (the pane, or a spin edit's field) and must arrive.
    static void answerThenPasteOnce(OtherOwner& owner, QWidget* keys, const std::function<QString()>& text,
                                    const std::function<void()>& caretToEnd, const BeepCounter& beeps)
    {
        QVERIFY(owner.Do("answer"));
        QVERIFY(owner.Do("take clipboard text " + hex("Z")));
        const QString before = text();
        const int beepsBefore = beeps.count();
        caretToEnd();
        QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
        QVERIFY(AwaitPasteOutcome(text, before, beeps, beepsBefore));
        QCOMPARE(text(), before + u'Z');
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("pastes from another X client: X only");
    }

    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void paneDropsALatePasteOnceItsTextIsWrittenOver_data()
    {
        QTest::addColumn<PaneRoute>("route");
        QTest::addColumn<PaneEvent>("event");
        const std::pair<const char*, PaneRoute> routes[] = {
            {"ctrl+v", {Path::CtrlV, false}},           {"shift+insert", {Path::ShiftInsert, false}},
            {"menu", {Path::ContextMenu, false}},       {"middle click", {Path::MiddleClick, false}},
            {"drop", {Path::CtrlV, true}},
        };
        const std::pair<const char*, PaneEvent> events[] = {
            {"Process", PaneEvent::Process},
            {"window hidden", PaneEvent::HideWindow},
            {"a paste that goes in at once", PaneEvent::PasteAtOnce},
        };
        for (const auto& [routeName, route] : routes)
            for (const auto& [eventName, event] : events)
                QTest::addRow("%s, then %s", routeName, eventName) << route << event;
    }
    void paneDropsALatePasteOnceItsTextIsWrittenOver()
    {
        QFETCH(PaneRoute, route);
        QFETCH(PaneEvent, event);
        OtherOwner owner;
        const QByteArray selection = route.drop ? "xdnd" : selectionOf(route.path);
        QVERIFY(owner.Do("take " + selection + " hold " + hex("777")));
        pane()->setPlainText(QStringLiteral("abc"));
        pane()->setFocus();
        pane()->moveCursor(QTextCursor::End);
        const QPoint at = pane()->cursorRect().center() + QPoint(1, 0);
        if (route.drop) {
            const QPoint global = pane()->viewport()->mapToGlobal(at);
            QVERIFY(owner.Do("drag " + QByteArray::number(Form1->winId()) + ' ' + QByteArray::number(global.x()) + ' '
                             + QByteArray::number(global.y())));
        } else {
            askPaste(pane(), pane()->viewport(), route.path, at);
        }
        QVERIFY(owner.Do("asked"));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abc"));

        const BeepCounter beeps;
        QString expected;
        switch (event) {
        case PaneEvent::Process:
            QTest::keyClick(Form1, Qt::Key_P, Qt::AltModifier);
            expected = QString::fromLatin1(kDefaultReport);
            QTRY_VERIFY_WITH_TIMEOUT(!GuiTest::ClickPending(Form1), kWaitMs);  // the access key's click
            QCOMPARE(pane()->toPlainText(), expected);
            break;
        case PaneEvent::HideWindow:
            HideBetweenFrames(Form1);
            // Shown again once the focus has left it, so that showing it makes it active anew.
            QTRY_VERIFY_WITH_TIMEOUT(QGuiApplication::focusWindow() != Form1->windowHandle(), kWaitMs);
            QVERIFY(GuiTest::ShowMainWindow());
            pane()->setFocus();
            expected = QStringLiteral("abc");
            break;
        case PaneEvent::PasteAtOnce:
            GuiTest::SetClipboardText(QStringLiteral("ours"));
            QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
            expected = QStringLiteral("abcours");
            QCOMPARE(pane()->toPlainText(), expected);
            break;
        }
        QCOMPARE(beeps.count(), 1);
        if (route.drop)
            QVERIFY2(!owner.Do("finished"), "the drop's source was not told its data was refused");

        answerThenPasteOnce(owner, pane(), [this] { return pane()->toPlainText(); },
                            [this] { pane()->moveCursor(QTextCursor::End); }, beeps);
        QCOMPARE(pane()->toPlainText(), expected + u'Z');
        QCOMPARE(beeps.count(), 1);
    }

    // What does not touch the pane's text leaves its paste alone: a refresh of the list (an Add,
    // a Delete) rebuilds the list, not the pane.
    void paneKeepsALatePasteWhenOnlyTheListIsRefreshed()
    {
        OtherOwner owner;
        QVERIFY(owner.Do("take clipboard hold " + hex("777")));
        pane()->setPlainText(QStringLiteral("abc"));
        pane()->setFocus();
        pane()->moveCursor(QTextCursor::End);
        const BeepCounter beeps;
        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(owner.Do("asked"));
        Form1->RefreshClientList();
        QVERIFY(owner.Do("answer"));
        QVERIFY(AwaitPasteOutcome([this] { return pane()->toPlainText(); }, QStringLiteral("abc"), beeps));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abc777"));
        QCOMPARE(beeps.count(), 0);
    }

    // A paste that finds no owner ends with nothing a moment later: a paste asked for in that
    // moment is not ended by it.
    void aPasteRightAfterOneWithNoOwnerStillArrives()
    {
        OtherOwner owner;
        QVERIFY(owner.Do("take primary silent"));
        QVERIFY(owner.Do("release"));  // nobody owns the primary selection now
        QVERIFY(owner.Do("take clipboard hold " + hex("777")));
        pane()->setPlainText(QStringLiteral("abc"));
        pane()->setFocus();
        pane()->moveCursor(QTextCursor::End);
        const BeepCounter beeps;
        // Both before the event loop runs again.
        askPaste(pane(), pane()->viewport(), Path::MiddleClick, pane()->cursorRect().center() + QPoint(1, 0));
        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(owner.Do("asked"));
        QVERIFY(owner.Do("answer"));
        // The first paste's beep is expected: only one more would be an outcome.
        QVERIFY(AwaitPasteOutcome([this] { return pane()->toPlainText(); }, QStringLiteral("abc"), beeps, 1));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abc777"));
        QCOMPARE(beeps.count(), 1);  // the first paste, dropped for the second
    }

    void spinEditDropsALatePasteOnceItsTextIsWrittenOver_data()
    {
        QTest::addColumn<Path>("path");
        QTest::addColumn<SpinEvent>("event");
        const std::pair<const char*, Path> paths[] = {
            {"ctrl+v", Path::CtrlV},
            {"shift+insert", Path::ShiftInsert},
            {"menu", Path::ContextMenu},
            {"middle click", Path::MiddleClick},
        };
        const std::pair<const char*, SpinEvent> events[] = {
            {"Accept", SpinEvent::Accept},
            {"Cancel", SpinEvent::Cancel},
            {"the close box", SpinEvent::CloseBox},
            {"a paste that goes in at once", SpinEvent::PasteAtOnce},
            {"a step by the Up key", SpinEvent::Stepped},
        };
        for (const auto& [pathName, path] : paths)
            for (const auto& [eventName, event] : events)
                QTest::addRow("%s, then %s", pathName, eventName) << path << event;
    }
    // The dialog that closes is opened again for another client, whose values the late paste
    // must not reach either; the first client keeps what Accept stored, without the paste.
    void spinEditDropsALatePasteOnceItsTextIsWrittenOver()
    {
        QFETCH(Path, path);
        QFETCH(SpinEvent, event);
        OtherOwner owner;
        QVERIFY(owner.Do("take " + selectionOf(path) + " hold " + hex("777")));
        const BeepCounter beeps;
        const bool closes = event == SpinEvent::Accept || event == SpinEvent::Cancel || event == SpinEvent::CloseBox;
        const std::int32_t stored = Clients[0].TaxCollectionAmount;
        QString expected;
        bool asked = false;
        {
            const GuiTest::ModalDriver driver([&](QWidget*) {
                TSpinEdit* spin = Form3->SpinEdit1;
                QLineEdit* line = spin->findChild<QLineEdit*>();
                spin->setValue(12);
                line->setFocus();
                line->end(false);
                askPaste(spin, line, path, line->rect().center());
                if (!owner.Do("asked"))
                    return;  // the dialog is closed after the grace period; the check below fails
                asked = true;
                switch (event) {
                case SpinEvent::Accept: Form3->BitBtn1->click(); break;
                case SpinEvent::Cancel: Form3->BitBtn2->click(); break;
                case SpinEvent::CloseBox: Form3->close(); break;
                case SpinEvent::PasteAtOnce:
                    GuiTest::SetClipboardText(QStringLiteral("3"));
                    line->end(false);
                    QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
                    break;
                case SpinEvent::Stepped: QTest::keyClick(spin, Qt::Key_Up); break;
                }
                if (!closes) {
                    expected = line->text();
                    // Still open: the late answer must not reach the field now either.
                    answerThenPasteOnce(owner, spin, [line] { return line->text(); }, [line] { line->end(false); }, beeps);
                    Form3->BitBtn2->click();
                }
            }, kWaitMs);
            Form1->ListBox1->setCurrentRow(0);
            QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
            QVERIFY(driver.Ran());
        }
        QVERIFY2(asked, "the owner was never asked");
        QCOMPARE(beeps.count(), 1);
        if (!closes) {
            QCOMPARE(expected, event == SpinEvent::Stepped ? QStringLiteral("13") : QStringLiteral("123"));
            return;
        }
        QCOMPARE(Clients[0].TaxCollectionAmount, event == SpinEvent::Accept ? 12 : stored);

        // Opened again for another client: the paste that arrives is the one asked for there. The
        // main window active first, so that the dialog is made active anew when it shows.
        QVERIFY(GuiTest::ActivateWindow(Form1));
        const QString other = QString::number(Clients[1].TaxCollectionAmount);
        QString text;
        {
            const GuiTest::ModalDriver driver([&](QWidget*) {
                TSpinEdit* spin = Form3->SpinEdit1;
                QLineEdit* line = spin->findChild<QLineEdit*>();
                line->setFocus();
                answerThenPasteOnce(owner, spin, [line] { return line->text(); }, [line] { line->end(false); }, beeps);
                text = line->text();
                Form3->BitBtn2->click();
            }, kWaitMs);
            Form1->ListBox1->setCurrentRow(1);
            QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
            QVERIFY(driver.Ran());
        }
        QCOMPARE(text, other + u'Z');
        QCOMPARE(beeps.count(), 1);
    }
};

QUORLANE_GUI_TEST_MAIN(TestPendingPaste)
#include "test_pending_paste.moc"
