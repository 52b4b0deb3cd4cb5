// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "register_model.h"

#include "client_register.h"
#include "text.h"

#include <algorithm>

// Keeps a picture of the client register from the last check and compares the live one with it, so
// that a difference has to be matched by something the monkey was seen to do. Start must run
// first, as it fixes the allowed names and takes the first snapshot. Between checks the Expect
// methods collect deletions, adds and edits by name; CheckChanges uses them up, reports what has
// no match and makes the current state the new baseline. CheckRegister looks only at the state as
// it stands.
std::vector<ClientSnapshot> SnapshotRegister()
{
    std::vector<ClientSnapshot> s;
    s.reserve(static_cast<std::size_t>(Clients.Length()));
    for (std::int32_t i = 0; i < Clients.Length(); ++i) {
        const auto& c = Clients[i];
        // Filled by position, in the order of ClientSnapshot's fields; its amounts are all of one
        // type, so two swapped here would still compile.
        s.push_back({c.Name, c.Level, c.DefaultTransferAmount, c.TaxCollectionAmount, c.AdditionalRequests,
                     c.TotalCitizensAmount, c.AdditionalAmount});
    }
    return s;
}

void RegisterModel::Start(const QStringList& catalogue)
{
    for (const QString& name : catalogue)
        knownNames_.insert(ToBytes(name));
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        knownNames_.insert(Clients[i].Name);
    // The set drops names that stand in both sources, and no client may appear twice, so its size
    // is the most the register can hold.
    maxClients_ = static_cast<int>(knownNames_.size());
    snapshot_ = SnapshotRegister();
}

void RegisterModel::CheckRegister()
{
    const std::int32_t n = Clients.Length();
    journal_.Check(n >= 0 && n <= kMostClients && n <= maxClients_, "the register holds " + std::to_string(n) + " clients");
    std::set<std::string> names;
    for (std::int32_t i = 0; i < n; ++i) {
        const auto& c = Clients[i];
        names.insert(c.Name);
        if (c.Level < 1 || c.Level > 3)
            journal_.Fail("client " + c.Name + " has level " + std::to_string(c.Level));
        if (c.DefaultTransferAmount != 1000)
            journal_.Fail("client " + c.Name + " has default transfer " + std::to_string(c.DefaultTransferAmount));
        if (!knownNames_.count(c.Name))
            journal_.Fail("client name " + c.Name + " is not in the catalogue");
    }
    journal_.Checked(3);
    journal_.Check(names.size() == static_cast<std::size_t>(n), "two clients share a name");
    largestRegister_ = std::max(largestRegister_, static_cast<int>(n));
}

void RegisterModel::CheckChanges(long round)
{
    std::vector<ClientSnapshot> now = SnapshotRegister();
    const bool unchanged = now.size() == snapshot_.size()
                           && std::equal(now.begin(), now.end(), snapshot_.begin(), [](const auto& a, const auto& b) {
                                  return a.name == b.name && a.SameValues(b);
                              });
    // Expected deletions and adds keep the check going even when nothing changed, since one that
    // did not happen has to be noticed.
    if (unchanged && pendingYes_.empty() && pendingAdds_.empty()) {
        pendingEdits_.clear();  // an accepted edit may store what was there
        return;
    }
    std::set<std::string> before, after;
    for (const auto& s : snapshot_)
        before.insert(s.name);
    for (const auto& s : now)
        after.insert(s.name);
    for (const auto& s : snapshot_) {
        if (after.count(s.name))
            continue;
        // Gone: only after a Yes for that very name.
        auto it = std::find_if(pendingYes_.begin(), pendingYes_.end(), [&](const auto& p) { return p.first == s.name; });
        if (it == pendingYes_.end())
            journal_.Fail("client " + s.name + " went without a Yes");
        else
            pendingYes_.erase(it);
        journal_.Count("deletes");
    }
    // What is left here had no matching removal. A Yes given in round 7 may still be carried out
    // by check 9; check 10 reports it.
    for (const auto& p : pendingYes_)
        if (round > p.second + 2)
            journal_.Fail("the deletion of " + p.first + " was answered Yes and did not happen");
    // Those that stay keep their order; new ones come at the end.
    std::vector<std::string> keptBefore, keptNow;
    for (const auto& s : snapshot_)
        if (after.count(s.name))
            keptBefore.push_back(s.name);
    // The index runs on from this loop into the next. With A, B, C before and A, C, D now, it
    // stops at D after keeping A and C. With A, D, C now it stops after A, so C is missing from
    // the kept names and is reported below.
    std::size_t i = 0;
    for (; i < now.size() && before.count(now[i].name); ++i)
        keptNow.push_back(now[i].name);
    journal_.Check(keptNow == keptBefore, "the clients that stayed changed their order");
    for (; i < now.size(); ++i) {
        const ClientSnapshot& added = now[i];
        if (before.count(added.name)) {
            journal_.Fail("client " + added.name + " moved behind a new one");
            continue;
        }
        if (!pendingAdds_.erase(added.name))
            journal_.Fail("client " + added.name + " came without a Select");
        const ClientSnapshot fresh{added.name, 1, 1000, 0, 0, 0, 0};
        // A client can be added and edited between two checks, so a pending edit excuses other
        // values.
        if (!added.SameValues(fresh) && !pendingEdits_.count(added.name))
            journal_.Fail("new client " + added.name + " does not start at level 1 with the default amounts");
        journal_.Count("adds");
    }
    journal_.Check(pendingAdds_.empty(), "a Select added nothing");
    pendingAdds_.clear();
    // Values change only through an accepted edit.
    for (const auto& s : snapshot_) {
        // Matched by name, as a removal shifts the rows behind it.
        for (const auto& c : now) {
            if (c.name != s.name)
                continue;
            if (!c.SameValues(s) && !pendingEdits_.count(c.name))
                journal_.Fail("client " + c.name + " changed without an accepted edit");
            break;
        }
    }
    pendingEdits_.clear();
    snapshot_ = std::move(now);
}

void RegisterModel::ExpectDeletion(const std::string& name, long round)
{
    pendingYes_.push_back({name, round});
}

void RegisterModel::ExpectAdd(const std::string& name)
{
    pendingAdds_.insert(name);
}

void RegisterModel::ExpectEdit(const std::string& name)
{
    pendingEdits_.insert(name);
}

bool RegisterModel::WasClient(const std::string& name) const
{
    // Asks the last snapshot, not the live register, which already holds a client that was just
    // added.
    bool was = false;
    for (const auto& s : snapshot_)
        was = was || s.name == name;
    return was;
}
