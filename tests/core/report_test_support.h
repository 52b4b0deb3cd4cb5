#pragma once
// A line sink that keeps what it receives, for comparing reports.

#include "process_report.h"

#include <string>
#include <vector>

class CollectingSink : public ReportLineSink {
public:
    void Add(const std::string& text) override { lines.push_back(text); }

    std::string joined() const
    {
        std::string out;
        for (const std::string& line : lines)
            out += line + '\n';
        return out;
    }

    std::vector<std::string> lines;
};
