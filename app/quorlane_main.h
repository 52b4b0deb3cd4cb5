// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What main() does, from the command line to the end of the message loop, so that a benchmark
// can start the program exactly as main() starts it.

#include <functional>

// `beforeRun`, when given, runs once the windows exist, just before the main window is shown;
// `beforeEnd` once the message loop is over and the register released, just before the program
// ends (on Wayland the process ends without returning: TApplication::EndSession).
int QuorlaneMain(int argc, char* argv[], const std::function<void()>& beforeRun = {},
                 const std::function<void()>& beforeEnd = {});
