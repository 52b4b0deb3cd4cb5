// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "amount_format.h"
#include "default_report.h"
#include "process_report.h"
#include "regional_settings.h"
#include "report_sinks.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

namespace {

class ProcessReportTest : public ::testing::Test {
protected:
    void SetUp() override { RegionalSettings::Override(','); }
    void TearDown() override { RegionalSettings::Reload(); }

    static CollectingSink report(const ClientRegister& reg)
    {
        CollectingSink sink;
        BuildProcessReport(reg, sink);
        return sink;
    }

    static Kelvaro_Client_Structure_FrameWork client(std::int32_t level, std::int32_t tax, std::int32_t req,
                                                    std::int32_t cit, std::int32_t add)
    {
        Kelvaro_Client_Structure_FrameWork c;
        c.Name = "X";
        c.Level = level;
        c.TaxCollectionAmount = tax;
        c.AdditionalRequests = req;
        c.TotalCitizensAmount = cit;
        c.AdditionalAmount = add;
        return c;
    }
};

TEST_F(ProcessReportTest, DefaultRegisterGivesTheWorkedExampleByteForByte)
{
    SeedDefaultClients();
    const CollectingSink sink = report(Clients);
    Clients.Clear();
    EXPECT_EQ(sink.lines.size(), 39u);
    EXPECT_EQ(sink.Joined(), kDefaultReport);
}

TEST_F(ProcessReportTest, ReportAppendsAndLeavesTheRegisterAlone)
{
    SeedDefaultClients();
    const ClientRegister before = Clients;
    CollectingSink sink;
    sink.Add("kept");
    BuildProcessReport(Clients, sink);
    BuildProcessReport(Clients, sink);
    EXPECT_EQ(sink.lines.size(), 1u + 2 * 39u);
    EXPECT_EQ(sink.lines.front(), "kept");
    ASSERT_EQ(Clients.Length(), before.Length());
    for (std::int32_t i = 0; i < before.Length(); ++i) {
        EXPECT_EQ(Clients[i].Name, before[i].Name);
        EXPECT_EQ(Clients[i].Level, before[i].Level);
        EXPECT_EQ(Clients[i].AdditionalAmount, before[i].AdditionalAmount);
    }
    Clients.Clear();
}

TEST_F(ProcessReportTest, EmptyRegisterGivesNoLines)
{
    EXPECT_TRUE(report(ClientRegister{}).lines.empty());
}

// Level, amounts -> line count and the total that both total lines show.
TEST_F(ProcessReportTest, LevelsAndTotals)
{
    struct Case {
        std::int32_t level, tax, req, cit, add;
        std::size_t lines;
        const char* total;
    };
    const std::int32_t max = INT32_MAX, min = INT32_MIN;
    const Case cases[] = {
        {1, 5, 6, 7, 8, 9, "1,000"},                     // higher levels neither print nor count
        {2, 5, 6, 7, 8, 13, "1,011"},
        {3, 5, 6, 7, 8, 17, "1,026"},
        {2, 0, 0, 999, 999, 13, "1,000"},                // level 3 amounts left out at level 2
        {0, 5, 6, 7, 8, 9, "1,000"},                     // out of range: level 1 block only
        {4, 5, 6, 7, 8, 9, "1,000"},
        {-1, 5, 6, 7, 8, 9, "1,000"},
        {max, 5, 6, 7, 8, 9, "1,000"},
        {2, -5000, 0, 0, 0, 13, "-4,000"},
        {3, max, max, max, max, 17, "8,589,935,588"},    // beyond 32 bits, exact
        {3, min, min, min, min, 17, "-8,589,933,592"},
        {3, 0, -1000, 0, 0, 17, "0"},
        {3, -1, 0, 0, 0, 17, "999"},
    };
    for (const Case& c : cases) {
        ClientRegister reg;
        reg.Append(client(c.level, c.tax, c.req, c.cit, c.add));
        const CollectingSink sink = report(reg);
        SCOPED_TRACE(testing::Message() << "level " << c.level << " tax " << c.tax);
        ASSERT_EQ(sink.lines.size(), c.lines);
        const std::size_t n = sink.lines.size();
        EXPECT_EQ(sink.lines[n - 4],
                  std::string("Kelvaro :: Account Balance Reset to Value/Amount: ") + c.total + " Million.....Done");
        EXPECT_EQ(sink.lines[n - 3],
                  std::string("Kelvaro :: Amount Ready for International Wire Transfer: ") + c.total + " Million.");
        EXPECT_EQ(sink.lines[n - 5], "");
    }
}

TEST_F(ProcessReportTest, AmountLinesShowNegativesAndZeroAsStored)
{
    ClientRegister reg;
    reg.Append(client(3, -1234, 0, INT32_MIN, INT32_MAX));
    const CollectingSink sink = report(reg);
    ASSERT_EQ(sink.lines.size(), 17u);
    EXPECT_EQ(sink.lines[6], "Tax Collection Amount: -1,234 Million");
    EXPECT_EQ(sink.lines[7], "Additional Amount Requested: 0 Million");
    EXPECT_EQ(sink.lines[10], "Total Citizens Amount: -2,147,483,648 Million");
    EXPECT_EQ(sink.lines[11], "Additional Amount Requested: 2,147,483,647 Million");
}

TEST_F(ProcessReportTest, NamesPrintAsStoredAndDuplicatesGetTheirOwnBlocks)
{
    ClientRegister reg;
    auto a = client(1, 0, 0, 0, 0);
    a.Name = "";
    auto b = client(2, 1, 0, 0, 0);
    b.Name = "Twin";
    auto c = client(2, 2, 0, 0, 0);
    c.Name = "Twin";
    reg.Append(a);
    reg.Append(b);
    reg.Append(c);
    const CollectingSink sink = report(reg);
    ASSERT_EQ(sink.lines.size(), 9u + 13u + 13u);
    EXPECT_EQ(sink.lines[1], "");
    EXPECT_EQ(sink.lines[10], "Twin");
    EXPECT_EQ(sink.lines[23], "Twin");
    EXPECT_EQ(sink.lines[9 + 10], "Kelvaro :: Amount Ready for International Wire Transfer: 1,001 Million.");
    EXPECT_EQ(sink.lines[22 + 10], "Kelvaro :: Amount Ready for International Wire Transfer: 1,002 Million.");
}

TEST_F(ProcessReportTest, SeparatorComesFromRegionalSettings)
{
    SeedDefaultClients();
    RegionalSettings::Override('.');
    const CollectingSink sink = report(Clients);
    Clients.Clear();
    EXPECT_EQ(sink.lines[13], "Kelvaro :: Account Balance Reset to Value/Amount: 220.076 Million.....Done");
    EXPECT_EQ(sink.lines[23], "Tax Collection Amount: 1.723.000 Million");
}

TEST(AmountFormat, Pattern)
{
    struct Case { std::int64_t value; char sep; const char* text; };
    const Case cases[] = {
        {0, ',', "0"},
        {7, ',', "7"},
        {999, ',', "999"},
        {1000, ',', "1,000"},
        {-1234, ',', "-1,234"},
        {-999, ',', "-999"},
        {-100000, ',', "-100,000"},
        {1723000, ',', "1,723,000"},
        {220076, '.', "220.076"},
        {220076, '\'', "220'076"},
        {INT64_MAX, ',', "9,223,372,036,854,775,807"},
        {INT64_MIN, ',', "-9,223,372,036,854,775,808"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatAmount(c.value, c.sep), c.text) << c.value;
}

}  // namespace
