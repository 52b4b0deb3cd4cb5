// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The windows the application owns, in the order they were created. The first one is the main
// window. They go in reverse order of creation, each telling its holder that it has gone.

#include "form.h"

#include <functional>
#include <memory>
#include <vector>

class OwnedForms {
public:
    OwnedForms() = default;
    ~OwnedForms();
    OwnedForms(const OwnedForms&) = delete;
    OwnedForms& operator=(const OwnedForms&) = delete;

    // Keeps `form` until Clear; `forget` runs right after it has been destroyed.
    void Adopt(std::unique_ptr<TForm> form, std::function<void()> forget);
    // Destroys the windows, the last created first.
    void Clear();

    TForm* MainForm() const { return mainForm_; }

private:
    struct Owned {
        std::unique_ptr<TForm> form;
        std::function<void()> forget;
    };
    std::vector<Owned> forms_;
    TForm* mainForm_ = nullptr;
};
