// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Start-up as the program runs it: the main window is painted before the large window icons are
// decoded, judged by the order of the events the main window receives, not by a clock.

#include "client_register.h"
#include "start_up.h"
#include "unsupported_window_calls.h"

#include <QTest>
#include <QWindow>

namespace {

bool HasLargeSizes(const QIcon& icon)
{
    return icon.availableSizes().contains(QSize(256, 256));
}

// Counts the main window's paints, and notes how many had come when the large icon arrived.
class StartUpRecorder : public QObject {
public:
    int paints = 0;
    int paintsBeforeLargeIcon = -1;
    int iconChanges = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        if (event->type() == QEvent::ApplicationWindowIconChange) {
            ++iconChanges;
            if (paintsBeforeLargeIcon < 0 && HasLargeSizes(QApplication::windowIcon()))
                paintsBeforeLargeIcon = paints;
        }
        return false;
    }
};

StartUpRecorder* Recorder = nullptr;
bool LargeIconBeforeShow = false;

}  // namespace

class TestStartUpOrder : public QObject {
    Q_OBJECT

private slots:
    void largeIconsFollowTheFirstPaint()
    {
        if (QApplication::windowIcon().isNull())
            QSKIP("this build has no icon resources");
        QVERIFY(!LargeIconBeforeShow);
        QTRY_VERIFY_WITH_TIMEOUT(HasLargeSizes(QApplication::windowIcon()), 10000);
        QVERIFY(Recorder->iconChanges >= 1);
        QVERIFY2(Recorder->paintsBeforeLargeIcon >= 1,
                 qPrintable(QStringLiteral("main window painted %1 time(s) before the large icon")
                                .arg(Recorder->paintsBeforeLargeIcon)));
        // The small sizes were there from the start, for the window's first frame.
        for (int size : {16, 32, 48})
            QVERIFY(QApplication::windowIcon().availableSizes().contains(QSize(size, size)));
    }

    void mainWindowShownOnce()
    {
        QVERIFY(Form1->isVisible());
        QVERIFY(!Form2->isVisible());
        QVERIFY(!Form3->isVisible());
    }
};

int main(int argc, char** argv)
{
    TApplication application(argc, argv);
    StartUp();
    StartUpRecorder recorder;
    Recorder = &recorder;
    Form1->installEventFilter(&recorder);
    LargeIconBeforeShow = HasLargeSizes(QApplication::windowIcon());
    QuietUnsupportedWindowCalls();
    Application->ShowMainForm();  // what Run does before it enters the loop
    TestStartUpOrder test;
    const int status = QTest::qExec(&test, argc, argv);
    Form1->removeEventFilter(&recorder);
    Clients.Clear();
    return status;
}

#include "test_start_up_order.moc"
