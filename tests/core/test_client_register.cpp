// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "client_register.h"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

namespace {

using Record = Kelvaro_Client_Structure_FrameWork;

class ClientRegisterTest : public ::testing::Test {
protected:
    void SetUp() override { SeedDefaultClients(); }
    void TearDown() override { Clients.Clear(); }

    static std::vector<std::string> names()
    {
        std::vector<std::string> out;
        for (std::int32_t i = 0; i < Clients.Length(); ++i)
            out.push_back(Clients[i].Name);
        return out;
    }
};

void expectRecord(const Record& r, const std::string& name, std::int32_t level, std::int32_t tax,
                  std::int32_t requests, std::int32_t citizens, std::int32_t additional)
{
    EXPECT_EQ(r.Name, name);
    EXPECT_EQ(r.Level, level);
    EXPECT_EQ(r.DefaultTransferAmount, 1000);
    EXPECT_EQ(r.TaxCollectionAmount, tax);
    EXPECT_EQ(r.AdditionalRequests, requests);
    EXPECT_EQ(r.TotalCitizensAmount, citizens);
    EXPECT_EQ(r.AdditionalAmount, additional);
}

TEST_F(ClientRegisterTest, SeedGivesTheThreeDefaultClients)
{
    ASSERT_EQ(Clients.Length(), 3);
    expectRecord(Clients[0], "South-Africa", 3, 45500, 32922, 95654, 45000);
    expectRecord(Clients[1], "U.S.A", 2, 1723000, 450543, 0, 0);
    expectRecord(Clients[2], "Australia", 1, 0, 0, 0, 0);
}

TEST_F(ClientRegisterTest, SeedEmptiesWhatWasThereBefore)
{
    AddClient("Chad");
    Clients[0].TaxCollectionAmount = 7;
    SeedDefaultClients();
    ASSERT_EQ(Clients.Length(), 3);
    expectRecord(Clients[0], "South-Africa", 3, 45500, 32922, 95654, 45000);
}

TEST_F(ClientRegisterTest, ClientExistsComparesBytesExactly)
{
    struct Case { const char* name; bool exists; };
    const Case cases[] = {
        {"Australia", true},      {"South-Africa", true}, {"U.S.A", true},
        {"South Africa", false},  {"United States", false}, {"australia", false},
        {"Australia ", false},    {" Australia", false},  {"Austral", false},
        {"", false},              {"U.S.A.", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClientExists(c.name), c.exists) << '"' << c.name << '"';

    // An embedded NUL is part of the name, not its end.
    EXPECT_FALSE(ClientExists(std::string("Australia\0x", 11)));
    AddClient(std::string("A\0B", 3));
    EXPECT_TRUE(ClientExists(std::string("A\0B", 3)));
    EXPECT_FALSE(ClientExists("A"));
}

TEST_F(ClientRegisterTest, EmptyRegisterHasNoClient)
{
    Clients.Clear();
    EXPECT_EQ(Clients.Length(), 0);
    EXPECT_FALSE(ClientExists(""));
    EXPECT_FALSE(ClientExists("Australia"));
}

TEST_F(ClientRegisterTest, AddClientAppendsNewClientValuesWithoutDuplicateTest)
{
    AddClient("South Africa");
    AddClient("South Africa");
    AddClient("");
    ASSERT_EQ(Clients.Length(), 6);
    expectRecord(Clients[3], "South Africa", 1, 0, 0, 0, 0);
    expectRecord(Clients[4], "South Africa", 1, 0, 0, 0, 0);
    expectRecord(Clients[5], "", 1, 0, 0, 0, 0);
    expectRecord(Clients[1], "U.S.A", 2, 1723000, 450543, 0, 0);
}

TEST_F(ClientRegisterTest, DeleteFirstMovesTheRestUpWithTheirValues)
{
    DeleteClient(0);
    ASSERT_EQ(Clients.Length(), 2);
    expectRecord(Clients[0], "U.S.A", 2, 1723000, 450543, 0, 0);
    expectRecord(Clients[1], "Australia", 1, 0, 0, 0, 0);
}

TEST_F(ClientRegisterTest, DeleteMiddleAndLastKeepOrder)
{
    AddClient("Chad");
    DeleteClient(1);
    EXPECT_EQ(names(), (std::vector<std::string>{"South-Africa", "Australia", "Chad"}));
    DeleteClient(2);
    EXPECT_EQ(names(), (std::vector<std::string>{"South-Africa", "Australia"}));
    expectRecord(Clients[0], "South-Africa", 3, 45500, 32922, 95654, 45000);
}

TEST_F(ClientRegisterTest, DeletingTheOnlyEntryLeavesItEmpty)
{
    DeleteClient(2);
    DeleteClient(1);
    DeleteClient(0);
    EXPECT_EQ(Clients.Length(), 0);
    EXPECT_FALSE(ClientExists("South-Africa"));
}

TEST_F(ClientRegisterTest, DeleteOutsideTheRegisterRemovesNothing)
{
    for (std::int32_t index : {-1, 3, 4, INT32_MIN, INT32_MAX})
        DeleteClient(index);
    EXPECT_EQ(names(), (std::vector<std::string>{"South-Africa", "U.S.A", "Australia"}));
}

TEST_F(ClientRegisterTest, ReAddedClientComesBackAtTheEndWithNewClientValues)
{
    DeleteClient(0);
    AddClient("South-Africa");
    ASSERT_EQ(Clients.Length(), 3);
    expectRecord(Clients[2], "South-Africa", 1, 0, 0, 0, 0);
}

TEST_F(ClientRegisterTest, CopiedRecordsAreIndependent)
{
    Record copy = Clients[0];
    copy.Name += "!";
    copy.TaxCollectionAmount = -1;
    EXPECT_EQ(Clients[0].Name, "South-Africa");
    EXPECT_EQ(Clients[0].TaxCollectionAmount, 45500);
}

TEST_F(ClientRegisterTest, LevelChangeKeepsTheLevelAmounts)
{
    Clients[0].Level = 1;
    expectRecord(Clients[0], "South-Africa", 1, 45500, 32922, 95654, 45000);
}

TEST_F(ClientRegisterTest, SelectedClientIndexIsLeftAloneByRegisterOperations)
{
    SelectedClientIndex = 2;
    DeleteClient(0);
    AddClient("Chad");
    SeedDefaultClients();
    EXPECT_EQ(SelectedClientIndex, 2);
    SelectedClientIndex = 0;
}

}  // namespace
