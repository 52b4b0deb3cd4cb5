# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# `cpack -G DEB` (in the build folder) makes a Debian package of what `cmake --install` installs:
# the program and its manual page, desktop entry, icons and AppStream metainfo, and the copyright
# and changelog Debian keeps in /usr/share/doc.
set(CPACK_PACKAGE_NAME "quorlane")
set(CPACK_PACKAGE_VENDOR "Kelvaro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Register of the Kelvaro bank's country clients, with a Process report")
set(CPACK_PACKAGE_DESCRIPTION [=[Quorlane keeps a register of countries, the clients of the fictional bank
Kelvaro. Each client has a level (1, 2 or 3) and four amounts, counted in
millions, that count from a given level upward.

Countries are added from a fixed catalogue of 236 names, edited and deleted;
Process writes a plain-text report of every client's amounts and totals,
grouped with the thousands separator of the user's locale. The register lives
in memory only: every start begins with the same three clients.]=])
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "Quorlane developers <quorlane@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/quorlane")
# dpkg-shlibdeps finds the libraries the program links (Qt, libstdc++, libc); what it loads or
# draws with otherwise is named here. The windows ask for MS Sans Serif, which the program maps to
# Liberation Sans. The confirmation box is in the default font, fontconfig's sans-serif, and its
# question mark in DejaVu Sans by name: with Liberation alone fontconfig's sans-serif is Liberation
# Mono, so DejaVu comes too (fontconfig prefers DejaVu Sans for sans-serif). xdg-open opens the
# link; the Wayland plugin is for Wayland sessions, while X11 is served by libqt6gui6's own xcb
# plugin.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-liberation, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils, qt6-wayland")
# Stripped as dh_strip would, which CPACK_STRIP_FILES cannot ask for.
if(CMAKE_STRIP AND UNIX AND NOT APPLE)
    set(CPACK_QUORLANE_STRIP "${CMAKE_STRIP}")
    set(CPACK_PRE_BUILD_SCRIPTS "${CMAKE_CURRENT_LIST_DIR}/strip_sections.cmake")
else()
    set(CPACK_STRIP_FILES ON)
endif()
include(CPack)

if(UNIX AND NOT APPLE)
    include(GNUInstallDirs)
    include(${CMAKE_CURRENT_LIST_DIR}/gzipped.cmake)
    set(_quorlane_docdir "${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME}")
    install(FILES "${CMAKE_CURRENT_LIST_DIR}/debian/copyright" DESTINATION "${_quorlane_docdir}")
    quorlane_install_gzipped("${CMAKE_CURRENT_LIST_DIR}/debian/changelog" "${_quorlane_docdir}")
    unset(_quorlane_docdir)
endif()

if(BUILD_TESTING AND UNIX AND NOT APPLE)
    include(${PROJECT_SOURCE_DIR}/tools/build/required_tool.cmake)
    quorlane_test_tool(QUORLANE_DPKG_DEB dpkg-deb dpkg)
    quorlane_test_tool(QUORLANE_LINTIAN lintian lintian)
    add_test(NAME package.deb
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDPKG_DEB=${QUORLANE_DPKG_DEB}
                     -DGZIP=${QUORLANE_GZIP} -DVERSION=${CPACK_PACKAGE_VERSION} -DQT_VERSION=${Qt6Core_VERSION}
                     -P ${CMAKE_CURRENT_LIST_DIR}/check_deb.cmake)
    set_tests_properties(package.deb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE FIXTURES_SETUP quorlane_deb)

    add_test(NAME package.lintian
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DLINTIAN=${QUORLANE_LINTIAN}
                     -P ${CMAKE_CURRENT_LIST_DIR}/lintian_deb.cmake)
    set_tests_properties(package.lintian PROPERTIES TIMEOUT 300 FIXTURES_REQUIRED quorlane_deb)
endif()
