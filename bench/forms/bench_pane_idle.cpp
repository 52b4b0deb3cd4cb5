// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The idle program with the report pane full: the CPU time the process uses while nobody touches
// it, the pane focused and its caret blinking. The windows are started as the program starts
// them. Each variant fills the pane, puts the caret somewhere, lets the pane settle and then
// measures the process's CPU time over an idle stretch of the event loop:
//   empty            the pane empty (the baseline: what the idle program costs anyway)
//   largest report   Process on the largest register (238 clients at level 3, amounts that print
//                    longest), caret at the end
//   longest line     one line as long as the pane takes, caret at its end and at its start
//   full, longest    the pane's whole limit in lines as long as it takes, caret at the end
//   full, short      the pane's whole limit in lines of 80 characters, caret at the end
//   one line of 1 MB, caret at its end: what the pane would cost without its line limit (set
//                    directly, as the pane itself refuses it), for context
// Printed: CPU use in per cent of one core and the ratio against the empty pane of this run.
//
// Usage: bench_pane_idle [seconds per variant] [--only TEXT]   (default 4 s; --only runs the
// variants whose name holds TEXT, for a profiler, and leaves out the baseline's ratio when it
// does not run)
// Exit status: 0 whatever the figures are; 1 when the pane does not hold what was put into it,
// or the windows could not be shown.

#include "bench_windows.h"
#include "start_up.h"
#include "Unit1.h"
#include "Unit2.h"
#include "application.h"
#include "client_register.h"
#include "rich_edit.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QStyleHints>
#include <QTextCursor>
#include <QTimer>
#include <QWindow>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

double ProcessCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

void RunLoopFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

void FillLargestRegister()
{
    SeedDefaultClients();
    TListItems& catalogue = Form2->ListBox1->Items();
    for (int i = 0; i < catalogue.Count(); ++i) {
        if (!ClientExists(catalogue[i]))
            AddClient(catalogue[i]);
    }
    for (std::int32_t i = 0; i < Clients.Length(); ++i) {
        Kelvaro_Client_Structure_FrameWork& c = Clients[i];
        c.Level = 3;
        c.TaxCollectionAmount = c.AdditionalRequests = c.TotalCitizensAmount = c.AdditionalAmount =
            std::numeric_limits<std::int32_t>::min();
    }
    Form1->RefreshClientList();
}

QString ManyLines(int total, int length)
{
    const QString line = QString(length - 1, u'y') + u'\n';
    QString text;
    text.reserve(total);
    while (text.size() + line.size() <= total)
        text += line;
    return text;
}

struct Variant {
    const char* name;
    std::function<void(TRichEdit*)> fill;
    QTextCursor::MoveOperation caret;
};

}  // namespace

int main(int argc, char* argv[])
{
    const int seconds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
    const std::string only = argc > 3 && std::string(argv[2]) == "--only" ? argv[3] : "";
    TApplication application(argc, argv);
    StartUp();
    TRichEdit* pane = Form1->RichEdit1;
    if (!bench::ShowAndActivate(Form1)) {
        std::fprintf(stderr, "bench_pane_idle: the main window could not be shown and activated\n");
        return 1;
    }

    const std::vector<Variant> variants = {
        {"empty", [](TRichEdit* p) { p->clear(); }, QTextCursor::End},
        {"largest report", [](TRichEdit*) {
             FillLargestRegister();
             Form1->BitBtn4Click(Form1->BitBtn4);
         }, QTextCursor::End},
        {"longest line, caret at its end",
         [](TRichEdit* p) { p->setPlainText(QString(TRichEdit::MaxLineLength, u'x')); }, QTextCursor::End},
        {"longest line, caret at its start",
         [](TRichEdit* p) { p->setPlainText(QString(TRichEdit::MaxLineLength, u'x')); }, QTextCursor::Start},
        {"full, longest lines",
         [](TRichEdit* p) { p->setPlainText(ManyLines(TRichEdit::MaxLength, TRichEdit::MaxLineLength)); },
         QTextCursor::End},
        {"full, short lines", [](TRichEdit* p) { p->setPlainText(ManyLines(TRichEdit::MaxLength, 80)); },
         QTextCursor::End},
        {"one line of 1 MB (beyond the limits)",
         [](TRichEdit* p) { p->setPlainText(QString(1 << 20, u'x')); }, QTextCursor::End},
    };

    std::printf("idle CPU with the pane focused, %d s per variant, caret flash time %d ms, platform %s\n",
                seconds, QGuiApplication::styleHints()->cursorFlashTime(),
                qPrintable(QGuiApplication::platformName()));
    std::printf("%-36s %10s %8s %10s\n", "pane holds", "chars", "CPU %", "vs empty");
    double baseline = 0;
    bool ok = true;
    for (const Variant& v : variants) {
        if (!only.empty() && std::string(v.name).find(only) == std::string::npos)
            continue;
        v.fill(pane);
        pane->setFocus();
        pane->moveCursor(v.caret);
        pane->ensureCursorVisible();
        RunLoopFor(1500);  // the first layout and paint are not idle time
        const qsizetype chars = pane->document()->characterCount() - 1;
        if (std::string(v.name) != "empty" && chars == 0)
            ok = false;
        const double before = ProcessCpuSeconds();
        QElapsedTimer wall;
        wall.start();
        RunLoopFor(seconds * 1000);
        const double percent = 100.0 * (ProcessCpuSeconds() - before) / (static_cast<double>(wall.elapsed()) / 1000.0);
        if (baseline == 0 && only.empty())
            baseline = std::max(percent, 0.01);
        if (baseline > 0)
            std::printf("%-36s %10lld %8.2f %9.1fx\n", v.name, static_cast<long long>(chars), percent, percent / baseline);
        else
            std::printf("%-36s %10lld %8.2f %10s\n", v.name, static_cast<long long>(chars), percent, "-");
        std::fflush(stdout);
    }
    Clients.Clear();
    return ok ? 0 : 1;
}
