# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The product code (core, controls, forms, app) compiles clean under these warnings; CI makes them
# errors (QUORLANE_WERROR, set by the make targets .ci/run runs), so a new warning fails the run.
# Tests, benchmarks and fuzzers are left to the compiler's defaults.
option(QUORLANE_WERROR "Make the product code's warnings errors" OFF)

function(quorlane_product_warnings target)
    if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
        return()
    endif()
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion)
    if(QUORLANE_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()
