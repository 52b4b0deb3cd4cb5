// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The program's own end, again and again: each run is the program as main() starts it
// (QuorlaneMain) in a child process, whose main window is closed as the title bar's close button
// or the compositor's close request closes it, queued right behind a paint, so that a frame is on
// its way as the window goes (0, 1 or 2 repaints before, from run to run). Each run must end by
// itself with status 0, having released the register, and without any of the lines Qt prints when
// a window is destroyed under one of its threads or its connection breaks. A run that does not
// end within a minute is reported as hung and killed. Under the sanitizers each run ends with
// LeakSanitizer's check, whose report is a status of its own.
//
// Usage: test_program_end [runs]

#include "Unit1.h"
#include "client_register.h"
#include "quorlane_main.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QWindow>

#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char* kChildVariable = "QUORLANE_PROGRAM_END_CHILD";
constexpr int kDefaultRuns = 20;
constexpr int kRunLimitMs = 60000;

// What Qt prints when a window's frame lock or wait condition is freed under its thread, when a
// thread outlives its object, and when the connection to the compositor breaks.
constexpr const char* kFaultMarks[] = {"QMutex", "QWaitCondition", "QThread", "wl_", "Error sending request",
                                       "Wayland connection", "The Wayland connection"};

// Closes the main window after its first paint and `repaints` more, each step queued behind the
// paint, which the window's frame is committed with.
class CloseAfterPaints : public QObject {
public:
    CloseAfterPaints(TForm* window, int repaints) : QObject(window), window_(window), repaints_(repaints)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || stepQueued_ || closing_)
            return false;
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || widget->window() != window_)
            return false;
        stepQueued_ = true;  // the rest of this paint, and its commit, come first
        QMetaObject::invokeMethod(this, &CloseAfterPaints::step, Qt::QueuedConnection);
        return false;
    }

private:
    void step()
    {
        stepQueued_ = false;
        if (repaints_-- > 0) {
            window_->update();
            return;
        }
        closing_ = true;
        window_->windowHandle()->close();
    }

    TForm* window_;
    int repaints_;
    bool stepQueued_ = false;
    bool closing_ = false;
};

// Ends the child with status 3 when the register still holds clients as the program ends.
void RequireRegisterReleased()
{
    if (Clients.Length() != 0) {
        std::fprintf(stderr, "the register still holds %d clients after the end\n", int(Clients.Length()));
        std::fflush(nullptr);
        std::_Exit(3);
    }
}

int Child(char* program, int repaints)
{
    char* argv[] = {program, nullptr};
    // On Wayland the program's process ends inside QuorlaneMain: the register is looked at as it ends.
    const int status = QuorlaneMain(
        1, argv, [repaints] { new CloseAfterPaints(Form1, repaints); },  // Form1 owns it
        RequireRegisterReleased);
    RequireRegisterReleased();
    return status;
}

// Runs one child; empty when it ended as it must, else what went wrong.
QString RunOnce(const QString& program, int run)
{
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildVariable), QString::number(run % 3));
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::SeparateChannels);
    child.start(program, {});
    if (!child.waitForStarted())
        return QStringLiteral("did not start: %1").arg(child.errorString());
    if (!child.waitForFinished(kRunLimitMs)) {
        child.kill();
        child.waitForFinished();
        return QStringLiteral("did not end within %1 s (hung at its end?)").arg(kRunLimitMs / 1000);
    }
    const QString output = QString::fromLocal8Bit(child.readAllStandardError() + child.readAllStandardOutput());
    QStringList faults;
    for (const QString& line : output.split(u'\n')) {
        for (const char* mark : kFaultMarks) {
            if (line.contains(QLatin1String(mark))) {
                faults << line;
                break;
            }
        }
    }
    if (child.exitStatus() != QProcess::NormalExit)
        return QStringLiteral("crashed; it printed:\n%1").arg(output);
    if (child.exitCode() != 0)
        return QStringLiteral("ended with status %1; it printed:\n%2").arg(child.exitCode()).arg(output);
    if (!faults.isEmpty())
        return QStringLiteral("ended with status 0 but printed:\n%1").arg(faults.join(u'\n'));
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    if (const char* repaints = std::getenv(kChildVariable))
        return Child(argv[0], std::atoi(repaints));
    const int runs = argc > 1 ? std::atoi(argv[1]) : kDefaultRuns;
    QCoreApplication application(argc, argv);
    const QString program = QCoreApplication::applicationFilePath();
    int failed = 0;
    for (int run = 0; run < runs; ++run) {
        const QString fault = RunOnce(program, run);
        if (!fault.isEmpty()) {
            ++failed;
            std::printf("run %d (%d repaints before the close): %s\n", run + 1, run % 3, qPrintable(fault));
        }
    }
    std::printf("%d of %d runs ended as they must\n", runs - failed, runs);
    return failed == 0 && runs > 0 ? 0 : 1;
}
