// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The report Process must give for the register as it is: block by block, each client's name
// framed by rules, the amounts of the levels it has reached, and the two totals, the numbers read
// back with the thousands separator taken out. A model of the format for any register, written
// apart from the code that builds the report on purpose.

#include "journal.h"

#include <string>
#include <vector>

void CheckReport(Journal& journal, const std::vector<std::string>& lines);
