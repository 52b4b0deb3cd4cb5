// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Quorlane.

#include "quorlane_main.h"

int main(int argc, char* argv[])
{
    return QuorlaneMain(argc, argv);
}
