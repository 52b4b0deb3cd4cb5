// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The class names by which AsyncPaste (controls/outside/async_paste.cpp) tells Qt 6.4's readers of
// another X client's data from data of our own. Fails once the names no longer find Qt's objects.
// And the crash of a bare QPlainTextEdit's paste that TRichEdit::insertFromMimeData keeps from the
// report pane: fails once Qt no longer crashes there.

#include "gui_test_support.h"
#include "other_x_owner.h"

#include <QClipboard>
#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

#include "Unit1.h"

namespace {

// Notes the class of the data of each drag that enters the watched widget.
class DragWatch : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter) {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            entered = true;
            internal = data && data->inherits("QInternalMimeData");
            className = data ? data->metaObject()->className() : "";
        }
        return false;
    }
    bool entered = false;
    bool internal = false;
    QByteArray className;
};

}  // namespace

class TestQtInternalsX : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("Qt's X clipboard classes exist on X only");
    }

    void clipboardOfAnotherClient_data()
    {
        QTest::addColumn<QByteArray>("selection");
        QTest::addColumn<int>("mode");
        QTest::newRow("clipboard") << QByteArray("clipboard") << int(QClipboard::Clipboard);
        QTest::newRow("primary") << QByteArray("primary") << int(QClipboard::Selection);
    }

    void clipboardOfAnotherClient()
    {
        QFETCH(QByteArray, selection);
        QFETCH(int, mode);
        // Our own data is handed back as it was set: the name does not match it. Set before the
        // other client takes the selection: Qt takes it with the time of the last X event it has
        // seen, which the server refuses when it is older than the other client's take.
        auto* own = new QMimeData;  // the clipboard takes it
        own->setText(QStringLiteral("ours"));
        QGuiApplication::clipboard()->setMimeData(own, QClipboard::Mode(mode));
        QTRY_VERIFY(!QGuiApplication::clipboard()->mimeData(QClipboard::Mode(mode))->inherits("QXcbClipboardMime"));

        OtherOwner owner;
        QVERIFY(owner.Do("take " + selection + " hold " + QByteArray("5").toHex()));
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Mode(mode));
        QVERIFY(data);
        QVERIFY2(data->inherits("QXcbClipboardMime"),
                 QByteArray("another client's selection reads through ") + data->metaObject()->className());
        QVERIFY(data->inherits("QInternalMimeData"));
    }

    void dragOfAnotherClient()
    {
        OtherOwner owner;
        QVERIFY(owner.Do("take xdnd hold " + QByteArray("5").toHex()));
        QWidget* viewport = Form1->RichEdit1->viewport();
        DragWatch watch;
        viewport->installEventFilter(&watch);
        const QPoint global = viewport->mapToGlobal(viewport->rect().center());
        QVERIFY(owner.Do("drag " + QByteArray::number(Form1->winId()) + ' ' + QByteArray::number(global.x()) + ' '
                         + QByteArray::number(global.y())));
        QTRY_VERIFY_WITH_TIMEOUT(watch.entered, kWaitMs);
        QVERIFY2(watch.internal, QByteArray("another client's drag arrives as ") + watch.className);
        viewport->removeEventFilter(&watch);
        QVERIFY(owner.Do("answer"));
    }

    void plainTextEditPasteWithNoOwnerCrashes()
    {
        QProcess bare;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Under the sanitizers the crash is left to the kernel, so that it is seen as one.
        env.insert(QStringLiteral("ASAN_OPTIONS"), QStringLiteral("handle_segv=0:handle_abort=0:detect_leaks=0"));
        bare.setProcessEnvironment(env);
        bare.start(QStringLiteral(QUORLANE_BARE_PLAIN_TEXT_PASTE), {});
        QVERIFY(bare.waitForFinished(kWaitMs));
        const QByteArray said = bare.readAllStandardOutput();
        QVERIFY2(!said.contains("survived"),
                 "Qt's QPlainTextEdit pastes from an unowned clipboard without crashing: the pane's guard can go");
        QCOMPARE(bare.exitStatus(), QProcess::CrashExit);
    }
};

QUORLANE_GUI_TEST_MAIN(TestQtInternalsX)
#include "test_qt_internals_x.moc"
