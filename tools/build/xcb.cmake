# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# libxcb, where there is one, as `quorlane_xcb`: the program tries the X display with it before Qt
# starts (Qt would abort without one), and tests ask the X server directly with it. It defines
# QUORLANE_HAVE_XCB for what links it; QUORLANE_HAVE_XCB is also set here for CMake.
add_library(quorlane_xcb INTERFACE)
find_path(QUORLANE_XCB_INCLUDE_DIR xcb/xcb.h)
find_library(QUORLANE_XCB_LIBRARY xcb)
if(QUORLANE_XCB_INCLUDE_DIR AND QUORLANE_XCB_LIBRARY)
    set(QUORLANE_HAVE_XCB ON)
    target_include_directories(quorlane_xcb INTERFACE ${QUORLANE_XCB_INCLUDE_DIR})
    target_link_libraries(quorlane_xcb INTERFACE ${QUORLANE_XCB_LIBRARY})
    target_compile_definitions(quorlane_xcb INTERFACE QUORLANE_HAVE_XCB)
else()
    set(QUORLANE_HAVE_XCB OFF)
endif()
