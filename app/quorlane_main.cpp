// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Start-up runs in a fixed order; the register is released when the loop ends.
#include "quorlane_main.h"

#include "client_register.h"
#include "command_line.h"
#include "display_check.h"
#include "qt_settings.h"
#include "start_up.h"

#include <cstdio>

int QuorlaneMain(int argc, char* argv[], const std::function<void()>& beforeRun,
                 const std::function<void()>& beforeEnd)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    // Settings Qt would hang or abort on, before Qt reads them; and before the display check,
    // which takes a platform it does not know for one that needs no display.
    const SettingsVerdict settings = CheckQtEnvironment();
    for (const std::string& warning : settings.warnings)
        std::fprintf(stderr, "quorlane: %s.\n", warning.c_str());
    if (!settings.refusal.empty()) {
        std::fprintf(stderr, "quorlane: %s.\n", settings.refusal.c_str());
        return 1;
    }
    // Without a display Qt aborts (status 134); say what is missing instead.
    if (const std::string missing = MissingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "quorlane: %s\n", missing.c_str());
        return 1;
    }
    TApplication application(argc, argv);
    ReleaseDisplayCheck();  // Qt has its own connection now
    StartUp();
    // Built, not yet shown: nothing has asked for window memory at the scale yet.
    if (const std::string unfit = WindowsDoNotFit({Form1, Form2, Form3}); !unfit.empty()) {
        std::fprintf(stderr, "quorlane: %s.\n", unfit.c_str());
        Clients.Clear();
        return 1;
    }
    if (beforeRun)
        beforeRun();
    const int status = Application->Run();
    Clients.Clear();
    if (beforeEnd)
        beforeEnd();
    Application->EndSession(status);  // on Wayland the process ends here
    return status;
}
