# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The sanitizer build (`make test-asan`, QUORLANE_SANITIZER_RUN=ON): every program it links keeps
# the libraries it loads until it ends (keep_libraries_loaded.cpp says why). The program's own
# `dlclose` is exported, so the libraries that Qt loads at run time call it instead of libc's.
# Included from the top level before any target is defined.
include_guard(GLOBAL)

option(QUORLANE_SANITIZER_RUN "This build runs the tests under the sanitizers (set by make test-asan)" OFF)

if(QUORLANE_SANITIZER_RUN)
    set(_is_program "$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>")
    add_library(quorlane_keep_libraries_loaded INTERFACE)
    target_sources(quorlane_keep_libraries_loaded INTERFACE
        "$<${_is_program}:${CMAKE_CURRENT_LIST_DIR}/keep_libraries_loaded.cpp>")
    target_link_options(quorlane_keep_libraries_loaded INTERFACE
        "$<${_is_program}:LINKER:--export-dynamic-symbol=dlclose>")
    link_libraries(quorlane_keep_libraries_loaded)
    unset(_is_program)
endif()
