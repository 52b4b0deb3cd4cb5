// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "client_register.h"

ClientRegister Clients;
std::int32_t SelectedClientIndex = 0;

void ClientRegister::Remove(std::int32_t index)
{
    // Callers pass a selected row; a stale or wrong index must not drop some other client instead.
    if (index < 0 || index >= Length())
        return;
    // Each later entry takes a copy of its successor, then the last one is dropped.
    const std::int32_t last = Length() - 1;
    for (std::int32_t i = index; i < last; ++i)
        (*this)[i] = (*this)[i + 1];
    entries_.pop_back();
}

void ClientRegister::Clear()
{
    entries_.clear();
    entries_.shrink_to_fit();
}

void AddClient(const std::string& name)
{
    Kelvaro_Client_Structure_FrameWork record;
    record.Name = name;
    Clients.Append(std::move(record));
}

bool ClientExists(const std::string& name)
{
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        if (Clients[i].Name == name)
            return true;
    return false;
}

void DeleteClient(std::int32_t index)
{
    Clients.Remove(index);
}

void SeedDefaultClients()
{
    Clients.Clear();
    AddClient("South-Africa");
    AddClient("U.S.A");
    AddClient("Australia");

    Clients[0].Level = 3;
    Clients[0].TaxCollectionAmount = 45500;
    Clients[0].AdditionalRequests = 32922;
    Clients[0].TotalCitizensAmount = 95654;
    Clients[0].AdditionalAmount = 45000;

    Clients[1].Level = 2;
    Clients[1].TaxCollectionAmount = 1723000;
    Clients[1].AdditionalRequests = 450543;
}
