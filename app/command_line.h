// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// --help and --version, answered the way Qt programs answer them, before any window or display is
// needed. The program takes no other options.

#include <optional>

// The exit status when the command line is answered here (help, version, an error); nothing
// when the program should start.
std::optional<int> AnswerCommandLine(int argc, char** argv);
