// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The start-up baseline: the program's three windows built with plain Qt widgets (plain_windows.h),
// with the program's font, window icon and palettes, the main window shown centred. It stamps
// the clock as bench_startup's children do and prints the same REPORT line once the main
// window's first paint pass is done, so that bench_startup can set the program against what Qt
// itself costs for the same windows.

#include "first_paint_probe.h"
#include "plain_windows.h"

using namespace StartupBench;

int main(int argc, char* argv[])
{
    const std::int64_t mainNs = NowNs();
    FirstPaintProbe probe("plain", mainNs);
    QApplication application(argc, argv);
    probe.Mark("qapp");
    PlainWindows::SetUpApplication();
    probe.Mark("init");
    PlainWindows::MainWindow mainWindow;
    probe.Mark("form1");
    PlainWindows::AddCountry addCountry;
    probe.Mark("form2");
    PlainWindows::EditCountry editCountry;
    probe.Mark("form3");
    PlainWindows::CentreOnScreen(mainWindow.window);
    mainWindow.window.installEventFilter(&probe);
    GiveUpLater();
    mainWindow.window.show();
    mainWindow.window.raise();
    mainWindow.window.activateWindow();
    return application.exec();
}
