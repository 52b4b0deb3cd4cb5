// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Pastes from another Wayland client that gives its text late, piece by piece, or never, into the
// report pane and a spin edit. The other client (wayland_clipboard_source) is driven step by step,
// so each case waits for what happened, never for time: the paste is asked for, the window's event
// loop goes on (a timer of the test's fires, typed text goes in) while the source holds its text
// back, and the paste lands where the caret was when it was asked for; a silent source ends in a
// beep and inserts nothing. Wayland only.

#include "async_paste.h"
#include "beep_counter.h"
#include "gui_test_support.h"

#include <QLineEdit>
#include <QProcess>

namespace {

// Waiting budget for an answer of the other client; never a figure the program is held to.
constexpr int kWaitMs = 30000;

// The other Wayland client, one command at a time; waits run the event loop, so the window goes on.
class OtherSource {
public:
    OtherSource()
    {
        process_.setProgram(QStringLiteral(QUORLANE_WAYLAND_CLIPBOARD_SOURCE));
        process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        process_.start();
        process_.waitForStarted();
    }
    ~OtherSource()
    {
        process_.closeWriteChannel();
        if (!process_.waitForFinished(5000))
            process_.kill();
        process_.waitForFinished();
        // Its data source is gone with it: the clipboard is empty again.
        static_cast<void>(QTest::qWaitFor([] { return !AsyncPaste::Routes(QClipboard::Clipboard); }, kWaitMs));
    }

    // Sends `command`; true once it is answered "ok".
    bool Do(const QByteArray& command)
    {
        process_.write(command + '\n');
        if (!QTest::qWaitFor([this] { return process_.canReadLine() || process_.state() != QProcess::Running; }, kWaitMs))
            return false;
        return process_.readLine().trimmed() == "ok";
    }

    // Takes the clipboard; true once this program sees another client's data there.
    bool Take()
    {
        return Do("take 0") && QTest::qWaitFor([] { return AsyncPaste::Routes(QClipboard::Clipboard); }, kWaitMs);
    }

private:
    QProcess process_;
};

// True once a timer of the test's own has fired in the event loop: the window is not held up.
bool eventLoopRuns()
{
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&fired] { ++fired; });
    timer.start(1);
    return QTest::qWaitFor([&fired] { return fired >= 3; }, kWaitMs);
}

}  // namespace

class TestWaylandForeignPaste : public QObject {
    Q_OBJECT

    TRichEdit* pane() { return Form1->RichEdit1; }

    // Opens Edit Country for the first client, runs `test` on its first spin edit, cancels.
    void inSpinEdit(const std::function<void(TSpinEdit*, QLineEdit*)>& test)
    {
        const GuiTest::ModalDriver driver([&](QWidget*) {
            TSpinEdit* spin = Form3->SpinEdit1;
            QLineEdit* line = spin->findChild<QLineEdit*>();
            line->setFocus();
            test(spin, line);
            Form3->BitBtn2->click();  // Cancel
        }, kWaitMs);
        Form1->ListBox1->setCurrentRow(0);
        QTest::mouseClick(Form1->BitBtn2, Qt::LeftButton);
        QVERIFY(driver.Ran());
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QSKIP("pastes from another Wayland client: Wayland only");
    }

    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    // The text comes in two pieces, the first one only after the window has gone on.
    void paneTakesALatePasteAtTheCaretOfTheRequest()
    {
        OtherSource source;
        QVERIFY(source.Take());
        pane()->setPlainText(QStringLiteral("ab"));
        pane()->setFocus();
        QTextCursor cursor = pane()->textCursor();
        cursor.setPosition(1);
        pane()->setTextCursor(cursor);

        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(source.Do("asked"));
        QVERIFY2(eventLoopRuns(), "the event loop stood still while the paste was pending");
        QTest::keyClicks(pane(), QStringLiteral("XY"));
        QCOMPARE(pane()->toPlainText(), QStringLiteral("aXYb"));  // typed while pending, nothing pasted yet
        QVERIFY(source.Do("piece " + QByteArray("la").toHex()));
        QVERIFY2(eventLoopRuns(), "the event loop stood still between the pieces");
        QCOMPARE(pane()->toPlainText(), QStringLiteral("aXYb"));  // half a text is not pasted
        QVERIFY(source.Do("piece " + QByteArray("te").toHex()));
        QVERIFY(source.Do("answer"));
        QTRY_COMPARE_WITH_TIMEOUT(pane()->toPlainText(), QStringLiteral("alateXYb"), kWaitMs);
    }

    void spinEditTakesALatePasteAtTheCaretOfTheRequest()
    {
        OtherSource source;
        QVERIFY(source.Take());
        inSpinEdit([&](TSpinEdit* spin, QLineEdit* line) {
            spin->setValue(1234);
            line->setCursorPosition(2);  // 12|34
            QTest::keyClick(spin, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(source.Do("asked"));
            QVERIFY2(eventLoopRuns(), "the dialog's event loop stood still while the paste was pending");
            line->setCursorPosition(0);
            QTest::keyClicks(line, QStringLiteral("9"));
            line->end(false);
            QTest::keyClicks(line, QStringLiteral("7"));
            QCOMPARE(line->text(), QStringLiteral("912347"));
            QVERIFY(source.Do("piece " + QByteArray("5").toHex()));
            QVERIFY(source.Do("answer"));
            QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("9125347"), kWaitMs);
        });
    }

    // A source that never delivers, or stops after a piece: the window goes on, the paste ends in
    // a beep and inserts nothing, and what was typed meanwhile stays.
    void failingSourceEndsInABeep_data()
    {
        QTest::addColumn<QByteArray>("piece");
        QTest::addColumn<bool>("spin");
        for (const bool spin : {false, true}) {
            const char* field = spin ? "spin edit" : "pane";
            QTest::addRow("%s, silent", field) << QByteArray() << spin;
            QTest::addRow("%s, stops after a piece", field) << QByteArray("1") << spin;
        }
    }
    void failingSourceEndsInABeep()
    {
        QFETCH(QByteArray, piece);
        QFETCH(bool, spin);
        OtherSource source;
        QVERIFY(source.Take());
        const BeepCounter beeps;
        const auto check = [&](QWidget* keys, const std::function<QString()>& text, QWidget* typeInto) {
            const QString before = text();
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            QVERIFY(source.Do("asked"));
            if (!piece.isEmpty())
                QVERIFY(source.Do("piece " + piece.toHex()));
            QVERIFY2(eventLoopRuns(), "the event loop stood still while the paste was pending");
            QTest::keyClicks(typeInto, QStringLiteral("8"));
            QTRY_COMPARE_WITH_TIMEOUT(beeps.count(), 1, kWaitMs);
            QCOMPARE(text(), before + u'8');
        };
        if (spin) {
            inSpinEdit([&](TSpinEdit* s, QLineEdit* line) {
                s->setValue(12);
                line->end(false);
                check(s, [line] { return line->text(); }, line);
            });
        } else {
            pane()->setPlainText(QStringLiteral("ab"));
            pane()->moveCursor(QTextCursor::End);
            pane()->setFocus();
            check(pane(), [this] { return pane()->toPlainText(); }, pane());
        }
    }

    // What this program put on the clipboard itself is pasted at once, as before.
    void ownCopyIsPastedAtOnce()
    {
        GuiTest::SetClipboardText(QStringLiteral("own"));
        QTRY_VERIFY_WITH_TIMEOUT(!AsyncPaste::Routes(QClipboard::Clipboard), kWaitMs);
        pane()->setPlainText(QStringLiteral("ab"));
        pane()->moveCursor(QTextCursor::End);
        pane()->setFocus();
        QTest::keyClick(pane(), Qt::Key_V, Qt::ControlModifier);
        QCOMPARE(pane()->toPlainText(), QStringLiteral("abown"));
    }
};

QUORLANE_GUI_TEST_MAIN(TestWaylandForeignPaste)
#include "test_wayland_foreign_paste.moc"
