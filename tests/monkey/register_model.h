// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What the register must be: the names it may hold, and how it may change between two checks. A
// client goes only after a Yes for its very name, comes only after a Select and at the end, with
// the default amounts, and changes its values only through an accepted edit; those that stay keep
// their order.

#include "journal.h"

#include <QStringList>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The catalogue's 236 countries and the two start-up clients that are not among them.
constexpr int kMostClients = 238;

struct ClientSnapshot {
    std::string name;
    std::int32_t level, transfer, tax, requests, citizens, additional;
    bool SameValues(const ClientSnapshot& o) const
    {
        return level == o.level && transfer == o.transfer && tax == o.tax && requests == o.requests
               && citizens == o.citizens && additional == o.additional;
    }
};

std::vector<ClientSnapshot> SnapshotRegister();

class RegisterModel {
public:
    explicit RegisterModel(Journal& journal) : journal_(journal) {}

    // The register may hold the catalogue's names and those it holds now, the start-up clients.
    void Start(const QStringList& catalogue);

    // Its size, levels, default transfers, names, and no name twice.
    void CheckRegister();
    // What changed since the last check was asked for; `round` counts the checks.
    void CheckChanges(long round);

    // A deletion of `name` was answered Yes in check round `round`.
    void ExpectDeletion(const std::string& name, long round);
    void ExpectAdd(const std::string& name);
    void ExpectEdit(const std::string& name);

    // Whether `name` was a client at the last check.
    bool WasClient(const std::string& name) const;
    bool DeletionPending() const { return !pendingYes_.empty(); }

    int MaxClients() const { return maxClients_; }
    int LargestRegister() const { return largestRegister_; }

private:
    Journal& journal_;
    std::set<std::string> knownNames_;
    int maxClients_ = 0;
    int largestRegister_ = 0;
    std::vector<ClientSnapshot> snapshot_;
    std::vector<std::pair<std::string, long>> pendingYes_;  // name, check round when answered
    std::set<std::string> pendingAdds_;
    std::set<std::string> pendingEdits_;
};
