// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Report sinks for tests and benchmarks: one keeps every line, one gathers the text as the report
// pane does (each line followed by a line break).

#include "process_report.h"

#include <cstddef>
#include <string>
#include <vector>

class CollectingSink : public ReportLineSink {
public:
    void Add(const std::string& text) override { lines.push_back(text); }

    void Reserve(std::size_t lineCount) { lines.reserve(lineCount); }
    void Clear() { lines.clear(); }

    // The lines as the pane shows them: each one followed by a line break.
    std::string Joined() const
    {
        std::string out;
        for (const std::string& line : lines) {
            out += line;
            out += '\n';
        }
        return out;
    }

    std::vector<std::string> lines;
};

class TextSink : public ReportLineSink {
public:
    void Add(const std::string& line) override
    {
        text_ += line;
        text_ += '\n';
        ++lines_;
    }

    void Reserve(std::size_t bytes) { text_.reserve(bytes); }
    void Clear()
    {
        text_.clear();
        lines_ = 0;
    }

    const std::string& Text() const { return text_; }
    std::size_t Lines() const { return lines_; }

private:
    std::string text_;
    std::size_t lines_ = 0;
};
