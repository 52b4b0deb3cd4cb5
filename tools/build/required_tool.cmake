# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# quorlane_test_tool(<variable> <program> <Debian package>): finds a program a test runs. The set-up
# (tools/install-deps.sh) installs every one of them, so a missing one is a broken set-up, not a
# reason to leave the test out: the configure warns, and the test is registered with the bare name,
# is looked for again when it runs, and fails as not run until the package is installed.
include_guard(GLOBAL)

function(quorlane_test_tool variable program package)
    find_program(${variable} NAMES ${program} ${ARGN})
    if(NOT ${variable})
        message(WARNING "${program} not found (Debian: ${package}): the tests that run it will fail")
        # The cache keeps NOTFOUND, so the next configure looks again.
        set(${variable} "${program}" PARENT_SCOPE)
    endif()
endfunction()
