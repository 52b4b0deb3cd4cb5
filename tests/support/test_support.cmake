# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# quorlane_test_support, the standard C++ part of the tests' helpers (report sinks, the default
# report generated from its one expected text): for this build's tests, and for the core's tests
# cross-built for Windows (tools/windows).
add_library(quorlane_test_support INTERFACE)
target_include_directories(quorlane_test_support INTERFACE ${CMAKE_CURRENT_LIST_DIR} ${CMAKE_CURRENT_BINARY_DIR}/generated)
target_link_libraries(quorlane_test_support INTERFACE quorlane_core)

# The expected texts are written once, in tests/e2e/expected/, for every suite that checks them.
set(QUORLANE_EXPECTED_DIR ${CMAKE_CURRENT_LIST_DIR}/../e2e/expected CACHE INTERNAL "The expected texts")
set(_report ${QUORLANE_EXPECTED_DIR}/default-report.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_report})
file(READ ${_report} QUORLANE_DEFAULT_REPORT)
if(QUORLANE_DEFAULT_REPORT MATCHES [[\)quorlane_report"]])
    message(FATAL_ERROR "${_report} holds the end of the raw string that carries it")
endif()
configure_file(${CMAKE_CURRENT_LIST_DIR}/default_report.h.in ${CMAKE_CURRENT_BINARY_DIR}/generated/default_report.h @ONLY)
# The others are read where they are: ExpectedLines (expected_text.h) finds them here.
target_compile_definitions(quorlane_test_support INTERFACE QUORLANE_EXPECTED_DIR="${QUORLANE_EXPECTED_DIR}")
unset(_report)
