// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "process_report.h"

#include "amount_format.h"
#include "regional_settings.h"

#include <cstdint>

namespace {

// The fixed lines are built once, not once per client.
const std::string kSeparatorLine(29, '-');
const std::string kEmptyLine;
const std::string kLevel1("Processing: Level 1");
const std::string kLevel2("Processing: Level 2");
const std::string kLevel3("Processing: Level 3");

std::string millions(const char* label, std::int64_t amount, char sep)
{
    return label + FormatAmount(amount, sep) + " Million";
}

}  // namespace

void BuildProcessReport(const ClientRegister& clients, ReportLineSink& sink)
{
    const char sep = RegionalSettings::ThousandsSeparator();
    const std::int32_t count = clients.Length();
    for (std::int32_t i = 0; i < count; ++i) {
        const Kelvaro_Client_Structure_FrameWork& c = clients[i];
        // Each 32-bit amount is widened before it is added: five of them never overflow 64 bits.
        std::int64_t total = c.DefaultTransferAmount;

        sink.Add(kSeparatorLine);
        sink.Add(c.Name);
        sink.Add(kLevel1);
        sink.Add(millions("Default Transfer Amount: ", c.DefaultTransferAmount, sep));

        if (c.Level == 2 || c.Level == 3) {
            sink.Add(kEmptyLine);
            sink.Add(kLevel2);
            sink.Add(millions("Tax Collection Amount: ", c.TaxCollectionAmount, sep));
            sink.Add(millions("Additional Amount Requested: ", c.AdditionalRequests, sep));
            total += c.TaxCollectionAmount;
            total += c.AdditionalRequests;
        }
        if (c.Level == 3) {
            sink.Add(kEmptyLine);
            sink.Add(kLevel3);
            sink.Add(millions("Total Citizens Amount: ", c.TotalCitizensAmount, sep));
            sink.Add(millions("Additional Amount Requested: ", c.AdditionalAmount, sep));
            total += c.TotalCitizensAmount;
            total += c.AdditionalAmount;
        }

        const std::string totalText = FormatAmount(total, sep);
        sink.Add(kEmptyLine);
        sink.Add("Kelvaro :: Account Balance Reset to Value/Amount: " + totalText + " Million.....Done");
        sink.Add("Kelvaro :: Amount Ready for International Wire Transfer: " + totalText + " Million.");
        sink.Add(kSeparatorLine);
        sink.Add(kEmptyLine);
    }
}
