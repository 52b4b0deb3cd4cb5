# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The hardening Debian builds its packages with (dpkg-buildflags, hardening=+all) and lintian looks
# for in an ELF program: position-independent code, stack protector, fortified libc calls, and a
# read-only relocation table resolved at start (relro + bindnow).
# Included from the top level before any target is defined, so every target gets the same flags.
include_guard(GLOBAL)

if(UNIX AND NOT APPLE AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
    include(CheckPIESupported)
    check_pie_supported()
    set(CMAKE_POSITION_INDEPENDENT_CODE ON)

    add_compile_options(-fstack-protector-strong)
    # Fortification needs the optimiser (at -O0 glibc warns and does nothing), would be redefined
    # where the caller already chose a level, and hides errors from the sanitizers' own checks.
    if(NOT CMAKE_CXX_FLAGS MATCHES "_FORTIFY_SOURCE|-fsanitize")
        add_compile_options("$<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>")
    endif()
    add_link_options("LINKER:-z,relro,-z,now")
endif()
