// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Another Wayland client's clipboard, which Qt 6.4 reads on the window's own thread, waiting for
// that client (this program has no other way to read it: README "Pasting"). What is asked of that
// client is kept to what a paste needs: opening a context menu asks nothing (Qt's line edit asks
// for the clipboard's text to enable its menu's Paste), and offers Paste by the types the other
// client announces; a paste asks once (Qt's QMimeData::text() asks twice when the first answer is
// empty, and a silent client holds the window for each). Who asked is told by the other client
// (wayland_clipboard_source), which answers at once or never. Wayland only.

#include "gui_test_support.h"

#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QSignalSpy>


namespace {

// Waiting budget for an answer of the other client; never a figure the program is held to.
constexpr int kWaitMs = 30000;

// The other Wayland client, one command at a time.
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
        // Its offer goes, and weston's clipboard manager offers what it kept instead: once that
        // has come, nothing more is on its way from the compositor for it. (Qt 6.4 can hang at exit
        // when events come in as its Wayland threads stop.)
        static_cast<void>(QTest::qWaitFor([this] {
            const QMimeData* data = QGuiApplication::clipboard()->mimeData();
            return tag_.isEmpty() || !data || !data->hasFormat(tag_);
        }, kWaitMs));
    }

    // Sends `command`; its answer, empty when it failed.
    QByteArray Do(const QByteArray& command)
    {
        process_.write(command + '\n');
        if (!QTest::qWaitFor([this] { return process_.canReadLine() || process_.state() != QProcess::Running; }, kWaitMs))
            return {};
        const QByteArray answer = process_.readLine().trimmed();
        return answer.startsWith("ok") ? answer : QByteArray();
    }

    // Takes the clipboard with a serial `step` past the compositor's latest (each take of a run
    // a larger step than the one before), silent or giving `text` at once; true once this
    // program sees this offer there.
    bool Take(int step, const QByteArray& text = {})
    {
        const QString tag = QStringLiteral("application/x-quorlane-tag-%1").arg(step);
        tag_ = tag;
        const QByteArray take = "take " + QByteArray::number(step) + ' ' + QByteArray::number(step);
        return !Do(text.isEmpty() ? take : take + ' ' + text.toHex()).isEmpty()
               && QTest::qWaitFor([&tag] {
                      const QMimeData* data = QGuiApplication::clipboard()->mimeData();
                      return data && data->hasFormat(tag);
                  }, kWaitMs);
    }

    // How many have asked for the text so far; -1 when the source did not answer.
    int Askers()
    {
        const QByteArray answer = Do("askers");
        bool ok = false;
        const int count = answer.mid(2).trimmed().toInt(&ok);
        return ok ? count : -1;
    }

private:
    QProcess process_;
    QString tag_;  // of its offer
};

// Opens `field`'s context menu and hides it again from inside its loop (where it runs one),
// after triggering its Paste when `paste` says so. True once it has gone; `pasteEnabled` tells
// whether it offered Paste.
bool useContextMenu(QWidget* field, bool& pasteEnabled, bool paste = false)
{
    pasteEnabled = false;
    // weston makes a new offer of the clipboard each time the keyboard moves to another of our
    // windows, and answers only the newest. Shown without an input event's serial, the menu is a
    // window of its own, which weston gives the keyboard: Paste waits for the menu's offer.
    const QSignalSpy offers(QGuiApplication::clipboard(), &QClipboard::dataChanged);
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&pasteEnabled, &offers, &closer, paste] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        if (paste && (QGuiApplication::focusWindow() != menu->windowHandle() || offers.isEmpty()))
            return;
        closer.stop();  // once: the hide below waits in a loop of its own
        for (QAction* action : menu->actions()) {
            if (!action->text().remove(u'&').startsWith(QLatin1String("Paste")))
                continue;
            pasteEnabled = action->isEnabled();
            if (paste && pasteEnabled)
                action->trigger();
        }
        HideBetweenFrames(menu);
    });
    closer.start();
    const QPoint at = field->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, field->mapToGlobal(at));
    QApplication::sendEvent(field, &event);
    return QTest::qWaitFor([] { return !QApplication::activePopupWidget(); }, kWaitMs);
}

}  // namespace

enum class Field { SpinEdit, Pane };

Q_DECLARE_METATYPE(Field)

class TestWaylandForeignPaste : public QObject {
    Q_OBJECT

    int takes_ = 0;

    static void addFields()
    {
        QTest::addColumn<Field>("field");
        QTest::newRow("spin edit") << Field::SpinEdit;
        QTest::newRow("report pane") << Field::Pane;
    }

    // Runs `test` on the field (the spin edit's line edit, in an open Edit Country, or the pane),
    // with the field focused; `text` reads what it holds. The other client takes the clipboard in
    // there, once the keyboard has come to the field's window: an offer made before the keyboard
    // moved would be answered no more.
    static void inField(Field field, const std::function<void(QWidget* keys, QWidget* field, const std::function<QString()>& text)>& test)
    {
        if (field == Field::Pane) {
            TRichEdit* pane = Form1->RichEdit1;
            pane->setPlainText(QStringLiteral("ab"));
            pane->setFocus();
            test(pane, pane->viewport(), [pane] { return pane->toPlainText(); });
            return;
        }
        QVERIFY(GuiTest::InEditCountrySpinEdit(
            [&](TSpinEdit* spin, QLineEdit* line) { test(spin, line, [line] { return line->text(); }); }, 12, kWaitMs));
    }

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QSKIP("another Wayland client's clipboard: Wayland only");
    }

    void init()
    {
        GuiTest::ResetToStart();
        QVERIFY(GuiTest::ShowMainWindow());
    }

    void contextMenuAsksTheOtherClientNothing_data() { addFields(); }
    void contextMenuAsksTheOtherClientNothing()
    {
        QFETCH(Field, field);
        OtherSource source;
        inField(field, [&](QWidget*, QWidget* menuOf, const std::function<QString()>&) {
            QVERIFY(source.Take(++takes_));
            const int before = source.Askers();
            QVERIFY(before >= 0);
            bool pasteEnabled = false;
            QVERIFY(useContextMenu(menuOf, pasteEnabled));
            // A read would have held the menu up a second: it would have reached the other
            // client by now.
            QCOMPARE(source.Askers(), before);
            QVERIFY2(pasteEnabled, "the menu offered no Paste of the other client's text");
        });
    }

    // The paste itself still waits for the other client, which never answers: it asks once, and
    // inserts nothing.
    void pasteAsksTheOtherClientOnce_data() { addFields(); }
    void pasteAsksTheOtherClientOnce()
    {
        QFETCH(Field, field);
        OtherSource source;
        inField(field, [&](QWidget* keys, QWidget*, const std::function<QString()>& text) {
            QVERIFY(source.Take(++takes_));
            const int before = source.Askers();
            QVERIFY(before >= 0);
            const QString held = text();
            QTest::keyClick(keys, Qt::Key_V, Qt::ControlModifier);
            QTRY_VERIFY_WITH_TIMEOUT(source.Askers() > before, kWaitMs);
            QCOMPARE(source.Askers(), before + 1);  // the second ask had been sent a second before
            QCOMPARE(text(), held);
        });
    }

    // Our menu's Paste (the spin edit's) pastes what the other client gives, read once, by the
    // spin edit's rule (its line break dropped), where the caret is.
    void spinEditMenuPastesTheOtherClientsText()
    {
        OtherSource source;
        inField(Field::SpinEdit, [&](QWidget*, QWidget* line, const std::function<QString()>& text) {
            QVERIFY(source.Take(++takes_, "3\n"));
            const int before = source.Askers();
            QVERIFY(before >= 0);
            static_cast<QLineEdit*>(line)->setCursorPosition(1);
            bool pasteEnabled = false;
            QVERIFY(useContextMenu(line, pasteEnabled, true));
            QVERIFY(pasteEnabled);
            QCOMPARE(text(), QStringLiteral("132"));
            QCOMPARE(source.Askers(), before + 1);
        });
    }
};

QUORLANE_GUI_TEST_MAIN(TestWaylandForeignPaste)

#include "test_wayland_foreign_paste.moc"
