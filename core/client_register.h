// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The client register: the bank's clients, held in memory for the life of the program.

#include <cstdint>
#include <string>
#include <vector>

struct Kelvaro_Client_Structure_FrameWork {
    std::string Name;
    std::int32_t Level = 1;
    std::int32_t DefaultTransferAmount = 1000;
    std::int32_t TaxCollectionAmount = 0;   // level 2
    std::int32_t AdditionalRequests = 0;    // level 2
    std::int32_t TotalCitizensAmount = 0;   // level 3
    std::int32_t AdditionalAmount = 0;      // level 3
};

// A resizable sequence of client records indexed from 0 with a signed 32-bit length.
// Indices are the caller's guarantee, as with a plain array.
class ClientRegister {
public:
    std::int32_t Length() const { return static_cast<std::int32_t>(entries_.size()); }
    Kelvaro_Client_Structure_FrameWork& operator[](std::int32_t i) { return entries_[static_cast<std::size_t>(i)]; }
    const Kelvaro_Client_Structure_FrameWork& operator[](std::int32_t i) const { return entries_[static_cast<std::size_t>(i)]; }

    void Append(Kelvaro_Client_Structure_FrameWork record) { entries_.push_back(std::move(record)); }
    void Remove(std::int32_t index);
    void Clear();

private:
    std::vector<Kelvaro_Client_Structure_FrameWork> entries_;
};

// The process-wide register and the index of the client the Edit Country dialog shows.
extern ClientRegister Clients;
extern std::int32_t SelectedClientIndex;

// Appends a new client: level 1, default transfer 1000, every level amount 0. No duplicate test.
void AddClient(const std::string& name);
// True when some entry's name equals `name` byte for byte.
bool ClientExists(const std::string& name);
// Removes entry `index` (0 <= index < length); later entries move up one place.
void DeleteClient(std::int32_t index);
// Empties the register and adds the three clients every run starts with.
void SeedDefaultClients();
