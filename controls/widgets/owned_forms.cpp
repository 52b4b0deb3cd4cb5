// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "owned_forms.h"

OwnedForms::~OwnedForms()
{
    Clear();
}

void OwnedForms::Adopt(std::unique_ptr<TForm> form, std::function<void()> forget)
{
    if (!mainForm_)
        mainForm_ = form.get();
    forms_.push_back(Owned{std::move(form), std::move(forget)});
}

void OwnedForms::Clear()
{
    while (!forms_.empty()) {
        Owned owned = std::move(forms_.back());
        forms_.pop_back();
        owned.form.reset();
        owned.forget();
    }
    mainForm_ = nullptr;
}
