// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Start-up runs in a fixed order; the register is released when the loop ends.
#include "quorlane_main.h"

#include "client_register.h"
#include "command_line.h"
#include "display_check.h"
#include "start_up.h"

#include <cstdio>

int QuorlaneMain(int argc, char* argv[], const std::function<void()>& beforeRun)
{
    if (const std::optional<int> status = AnswerCommandLine(argc, argv))
        return *status;
    // Without a display Qt aborts (status 134); say what is missing instead.
    if (const std::string missing = MissingDisplay(); !missing.empty()) {
        std::fprintf(stderr, "quorlane: %s\n", missing.c_str());
        return 1;
    }
    TApplication application(argc, argv);
    ReleaseDisplayCheck();  // Qt has its own connection now
    StartUp();
    if (beforeRun)
        beforeRun();
    const int status = Application->Run();
    Clients.Clear();
    return status;
}
