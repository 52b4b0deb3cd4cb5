// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Pastes from another X client that answers late, never, or badly, into the report pane and a
// spin edit. The other client (x_selection_owner) is driven step by step, so each case waits for
// what happened, never for time: the paste is asked for, the window answers the window manager's
// ping from outside while the owner still holds its answer back, text typed meanwhile stays, and
// the paste lands where the caret was when it was asked for; an owner that fails ends in a beep
// and inserts nothing. X only: elsewhere no other program owns the clipboard this way.

#include "beep_counter.h"
#include "gui_test_support.h"
#include "other_x_owner.h"
#include "paste_routes.h"

#include <QLineEdit>

class TestForeignPaste : public QObject {
    Q_OBJECT

    TRichEdit* pane() { return Form1->RichEdit1; }

    static void addPaths()
    {
        QTest::addColumn<Path>("path");
        QTest::newRow("ctrl+v") << Path::CtrlV;
        QTest::newRow("shift+insert") << Path::ShiftInsert;
        QTest::newRow("menu") << Path::ContextMenu;
        QTest::newRow("middle click") << Path::MiddleClick;
    }

    // Opens Edit Country for the first client, runs `test` on its first spin edit, cancels.
    void inSpinEdit(const std::function<void(TSpinEdit*, QLineEdit*)>& test)
    {
        QVERIFY(GuiTest::InEditCountrySpinEdit(test, std::nullopt, kWaitMs));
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

    void paneTakesALatePasteAtTheCaretOfTheRequest_data() { addPaths(); }
    void paneTakesALatePasteAtTheCaretOfTheRequest()
    {
        QFETCH(Path, path);
        OtherOwner owner;
        QVERIFY(owner.Do("take " + selectionOf(path) + " hold " + QByteArray("late").toHex()));
        pane()->setPlainText(QStringLiteral("ab"));
        pane()->setFocus();
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(1);
        pane()->setTextCursor(cursor);
        // A middle click pastes where it lands: on the first line, after the "a".
        const QPoint at = pane()->cursorRect(cursor).center() + QPoint(1, 0);
        const int asked = path == Path::MiddleClick ? pane()->cursorForPosition(at).position() : 1;

        askPaste(pane(), pane()->viewport(), path, at);
        QVERIFY(owner.Do("asked"));
        QVERIFY2(owner.Ping(Form1), "the window did not answer the ping while the paste was pending");
        QTest::keyClicks(pane(), QStringLiteral("XY"));
        QString expected = QStringLiteral("ab");
        expected.insert(asked, QStringLiteral("XY"));
        QCOMPARE(pane()->toPlainText(), expected);  // typed while pending, nothing pasted yet
        const BeepCounter beeps;
        QVERIFY(owner.Do("answer"));

        const QString typed = expected;
        expected.insert(asked, QStringLiteral("late"));
        QVERIFY(AwaitPasteOutcome([this] { return pane()->toPlainText(); }, typed, beeps));
        QCOMPARE(pane()->toPlainText(), expected);
        QCOMPARE(beeps.count(), 0);
    }

    void spinEditTakesALatePasteAtTheCaretOfTheRequest_data() { addPaths(); }
    void spinEditTakesALatePasteAtTheCaretOfTheRequest()
    {
        QFETCH(Path, path);
        OtherOwner owner;
        QVERIFY(owner.Do("take " + selectionOf(path) + " hold " + QByteArray("5").toHex()));
        inSpinEdit([&](TSpinEdit* spin, QLineEdit* line) {
            spin->setValue(1234);
            line->setCursorPosition(2);  // 12|34
            const QPoint at = line->rect().center();
            const int asked = path == Path::MiddleClick ? line->cursorPositionAt(at) : 2;
            askPaste(spin, line, path, at);
            QVERIFY(owner.Do("asked"));
            QVERIFY2(owner.Ping(Form3), "the dialog did not answer the ping while the paste was pending");
            // Typed before the caret of the request, and after it.
            line->setCursorPosition(0);
            QTest::keyClicks(line, QStringLiteral("9"));
            line->end(false);
            QTest::keyClicks(line, QStringLiteral("7"));
            QString expected = QStringLiteral("912347");
            QCOMPARE(line->text(), expected);
            const BeepCounter beeps;
            QVERIFY(owner.Do("answer"));
            const QString typed = expected;
            expected.insert(asked + 1, u'5');
            QVERIFY(AwaitPasteOutcome([line] { return line->text(); }, typed, beeps));
            QCOMPARE(line->text(), expected);
            QCOMPARE(beeps.count(), 0);
        });
    }

    // A drop from another program: Qt's own drop would read the data waiting for the source.
    // The source hears that the drop is done once its data is in, not before.
    void dropArrivesLaterWhereItLanded()
    {
        OtherOwner owner;
        QVERIFY(owner.Do("take xdnd hold " + QByteArray("5").toHex()));
        pane()->setPlainText(QStringLiteral("ab"));
        pane()->moveCursor(QTextCursor::End);
        pane()->setFocus();
        QTextCursor afterA = pane()->textCursor();
        afterA.setPosition(1);
        const QPoint at = pane()->cursorRect(afterA).center() + QPoint(1, 0);
        QCOMPARE(pane()->cursorForPosition(at).position(), 1);
        const QPoint global = pane()->viewport()->mapToGlobal(at);

        QVERIFY(owner.Do("drag " + QByteArray::number(Form1->winId()) + ' ' + QByteArray::number(global.x()) + ' '
                         + QByteArray::number(global.y())));
        QVERIFY(owner.Do("asked"));
        QVERIFY2(owner.Ping(Form1), "the window did not answer the ping while the drop was pending");
        QTest::keyClicks(pane(), QStringLiteral("7"));  // at the caret, the end
        QCOMPARE(pane()->toPlainText(), QStringLiteral("ab7"));
        const BeepCounter beeps;
        QVERIFY(owner.Do("answer"));
        QVERIFY(AwaitPasteOutcome([this] { return pane()->toPlainText(); }, QStringLiteral("ab7"), beeps));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("a5b7"));
        QCOMPARE(beeps.count(), 0);
        QVERIFY(owner.Do("finished"));
    }

    // A spin edit takes no drops from other programs (Qt's spin box turns them off on its line
    // edit): the source is told at once, nothing is asked of it.
    void spinEditRefusesADropAtOnce()
    {
        OtherOwner owner;
        QVERIFY(owner.Do("take xdnd silent"));
        inSpinEdit([&](TSpinEdit* spin, QLineEdit* line) {
            spin->setValue(12);
            const QPoint global = line->mapToGlobal(line->rect().center());
            QVERIFY(owner.Do("drag " + QByteArray::number(Form3->winId()) + ' ' + QByteArray::number(global.x()) + ' '
                             + QByteArray::number(global.y())));
            QVERIFY(!owner.Do("finished"));  // "refused"
            QCOMPARE(line->text(), QStringLiteral("12"));
        });
    }

    // More than a spin edit may take is refused as the owner announces it: not one piece is asked
    // for. The pane, which may take that much, asks (and so shows that the owner tells).
    void oversizedPasteIntoASpinEditIsNeverRead_data()
    {
        QTest::addColumn<bool>("spin");
        QTest::addColumn<bool>("read");
        QTest::newRow("spin edit") << true << false;
        QTest::newRow("pane") << false << true;
    }
    void oversizedPasteIntoASpinEditIsNeverRead()
    {
        QFETCH(bool, spin);
        QFETCH(bool, read);
        OtherOwner owner;
        const QByteArray size = QByteArray::number(TSpinEdit::MaxForeignPasteBytes + 1);
        QVERIFY(owner.Do("take clipboard stall " + size + " " + QByteArray("5").toHex()));
        const BeepCounter beeps;
        const auto check = [&](QWidget* keys, const std::function<QString()>& text) {
            const QString before = text();
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(owner.Do("asked"));
            QTRY_COMPARE_WITH_TIMEOUT(beeps.count(), 1, kWaitMs);
            QCOMPARE(text(), before);
            QVERIFY2(owner.Do("untouched") != read, read ? "the pane read nothing" : "the spin edit asked for a piece");
        };
        if (spin) {
            inSpinEdit([&](TSpinEdit* s, QLineEdit* line) {
                s->setValue(12);
                check(s, [line] { return line->text(); });
            });
        } else {
            pane()->setPlainText(QStringLiteral("ab"));
            pane()->setFocus();
            check(pane(), [this] { return pane()->toPlainText(); });
        }
    }

    // Owners that never deliver: the window answers meanwhile, the paste ends in a beep and
    // inserts nothing, and what was typed meanwhile stays.
    void failingOwnerEndsInABeep_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<bool>("spin");
        const QByteArray piece = QByteArray("1").toHex();
        for (const bool spin : {false, true}) {
            const char* field = spin ? "spin edit" : "pane";
            QTest::addRow("%s, silent", field) << QByteArray("silent") << spin;
            QTest::addRow("%s, INCR that stalls", field) << "stall 1000 " + piece << spin;
            QTest::addRow("%s, INCR flooding the asker with property changes", field) << QByteArray("flood") << spin;
            QTest::addRow("%s, claims 2 GB and sends 1 byte", field) << "stall 2000000000 " + piece << spin;
            QTest::addRow("%s, dies during INCR", field) << "die " + piece << spin;
        }
    }
    void failingOwnerEndsInABeep()
    {
        QFETCH(QByteArray, how);
        QFETCH(bool, spin);
        OtherOwner owner;
        QVERIFY(owner.Do("take clipboard " + how));
        const BeepCounter beeps;
        const auto check = [&](QWidget* keys, QWidget* window, const std::function<QString()>& text, QWidget* typeInto) {
            const QString before = text();
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(owner.Do("asked"));
            bool onPurpose = false;
            if (how.startsWith("die"))
                QVERIFY(owner.Gone(&onPurpose) && onPurpose);
            else
                QVERIFY2(owner.Ping(window), "the window did not answer the ping while the paste was pending");
            QTest::keyClicks(typeInto, QStringLiteral("8"));
            QTRY_COMPARE_WITH_TIMEOUT(beeps.count(), 1, kWaitMs);
            QCOMPARE(text(), before + u'8');
        };
        if (spin) {
            inSpinEdit([&](TSpinEdit* s, QLineEdit* line) {
                s->setValue(12);
                line->end(false);
                check(s, Form3, [line] { return line->text(); }, line);
            });
        } else {
            pane()->setPlainText(QStringLiteral("ab"));
            pane()->moveCursor(QTextCursor::End);
            pane()->setFocus();
            check(pane(), Form1, [this] { return pane()->toPlainText(); }, pane());
        }
    }

    // Owners that deliver otherwise than the usual one: the text as STRING alone (Latin-1 bytes,
    // which read as UTF-8 would lose their accented letters), and an incremental transfer that
    // sends two pieces without waiting for the asker's delete in between, so that a notify of a
    // piece already read comes after it. What they sent goes in whole; a transfer that cannot be
    // read whole may be refused with a beep, never cut short.
    void otherOwnersTextGoesInWhole_data()
    {
        QTest::addColumn<QByteArray>("how");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("mayRefuse");
        QTest::addColumn<bool>("spin");
        QTest::newRow("pane, STRING alone") << "latin1 " + QByteArray("caf\xe9").toHex() << QStringLiteral("caf\u00e9")
                                            << false << false;
        QTest::newRow("spin edit, STRING alone") << "latin1 " + QByteArray("5\xb2").toHex() << QStringLiteral("5\u00b2")
                                                 << false << true;
        QTest::newRow("pane, INCR pieces not waiting for the deletes")
            << "rush " + QByteArray("one two three").toHex() << QStringLiteral("one two three") << true << false;
        QTest::newRow("spin edit, INCR pieces not waiting for the deletes")
            << "rush " + QByteArray("314159265").toHex() << QStringLiteral("314159265") << true << true;
    }
    void otherOwnersTextGoesInWhole()
    {
        QFETCH(QByteArray, how);
        QFETCH(QString, expected);
        QFETCH(bool, mayRefuse);
        QFETCH(bool, spin);
        OtherOwner owner;
        QVERIFY(owner.Do("take clipboard " + how));
        const BeepCounter beeps;
        const auto check = [&](QWidget* keys, const std::function<QString()>& text) {
            const QString before = text();
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(owner.Do("asked"));
            QTRY_VERIFY_WITH_TIMEOUT(text() != before || beeps.count() > 0, kWaitMs);
            if (mayRefuse && beeps.count() > 0) {
                QCOMPARE(beeps.count(), 1);
                QCOMPARE(text(), before);
                return;
            }
            QCOMPARE(text(), before + expected);
            QCOMPARE(beeps.count(), 0);
        };
        if (spin) {
            inSpinEdit([&](TSpinEdit* s, QLineEdit* line) {
                s->setValue(12);
                line->end(false);
                check(s, [line] { return line->text(); });
            });
        } else {
            pane()->setPlainText(QStringLiteral("ab"));
            pane()->moveCursor(QTextCursor::End);
            pane()->setFocus();
            check(pane(), [this] { return pane()->toPlainText(); });
        }
    }
};

QUORLANE_GUI_TEST_MAIN(TestForeignPaste)
#include "test_foreign_paste.moc"
