// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The Process report: a block of plain-text lines for every client, in register order.

#include "client_register.h"

#include <string>

// Whatever receives the report: each Add appends one line; an empty text is an empty line.
class ReportLineSink {
public:
    virtual ~ReportLineSink() = default;
    virtual void Add(const std::string& text) = 0;
};

// Appends the report for every entry of `clients` to `sink`. Reads the register only.
void BuildProcessReport(const ClientRegister& clients, ReportLineSink& sink);
