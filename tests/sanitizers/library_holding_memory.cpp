// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A library loaded at run time that keeps a block for as long as it is loaded, as a GL driver
// does, and one that it loses for real.
#include <cstdlib>
#include <cstring>

namespace {
// volatile: written and never read, it would otherwise be optimised away with the store.
void* volatile kept = nullptr;
}

extern "C" __attribute__((visibility("default"))) void HoldForLife()
{
    void* block = std::malloc(128);
    std::memset(block, 1, 128);
    kept = block;
}

extern "C" __attribute__((visibility("default"))) void LeakForReal()
{
    void* lost = std::malloc(64);
    std::memset(lost, 2, 64);
    // Forget the only pointer, through a volatile so the block cannot be optimised away.
    void* volatile forget = lost;
    forget = nullptr;
    (void)forget;
}
