// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Loads a library, calls one of its functions, unloads it and ends: the leak check at exit then
// judges what the library allocated.
//     quorlane_unload_library LIBRARY FUNCTION
#include <dlfcn.h>

#include <cstdio>

namespace {

// The leak check scans the stack as it stands at exit, stale slots included: the called function
// and the allocator below it may have left the block's address in a slot that a later frame
// leaves unwritten, and the check would then take the block as still reachable (seen about once in
// a thousand runs). Zeroed here, below this frame, before anything else runs.
__attribute__((noinline)) void ScrubStackBelow()
{
    volatile char area[64 * 1024];
    for (volatile char& byte : area)
        byte = 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s LIBRARY FUNCTION\n", argv[0]);
        return 2;
    }
    void* library = dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    auto* function = reinterpret_cast<void (*)()>(dlsym(library, argv[2]));
    if (!function) {
        std::fprintf(stderr, "%s\n", dlerror());
        return 2;
    }
    function();
    ScrubStackBelow();
    dlclose(library);
    return 0;
}
