# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Renders the manual page as lintian does and fails on any warning groff or man gives.
# cmake -DMAN=<man> -DPAGE=<quorlane.1> -P manpage_check.cmake
set(ENV{LC_ALL} C.UTF-8)
set(ENV{MANROFFSEQ} "")
set(ENV{MANWIDTH} 80)
execute_process(COMMAND "${MAN}" --warnings -E UTF-8 -l -Tutf8 -Z "${PAGE}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE rendered ERROR_VARIABLE warnings)
if(NOT rc EQUAL 0 OR NOT warnings STREQUAL "")
    message(FATAL_ERROR "man -l ${PAGE} (status ${rc}):\n${warnings}")
endif()
message(STATUS "${PAGE} renders without warnings")
