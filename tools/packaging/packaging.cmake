# `cpack -G DEB` (in the build folder) makes a Debian package of what `cmake --install` installs:
# the program, its desktop entry, icons and AppStream metainfo.
set(CPACK_PACKAGE_NAME "quorlane")
set(CPACK_PACKAGE_VENDOR "Kelvaro")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Register of the Kelvaro bank's country clients, with a Process report")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}")
set(CPACK_PACKAGE_CONTACT "Quorlane developers <quorlane@example.org>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_GENERATOR "DEB")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "misc")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS OFF)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6widgets6 (>= 6.4), libqt6gui6 (>= 6.4), libqt6core6 (>= 6.4), qt6-qpa-plugins, fonts-liberation")
set(CPACK_STRIP_FILES ON)
include(CPack)

if(QUORLANE_BUILD_TESTS AND UNIX AND NOT APPLE)
    find_program(QUORLANE_DPKG_DEB dpkg-deb)
    if(QUORLANE_DPKG_DEB)
        add_test(NAME package.deb
                 COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DDPKG_DEB=${QUORLANE_DPKG_DEB}
                         -P ${CMAKE_CURRENT_LIST_DIR}/check_deb.cmake)
        set_tests_properties(package.deb PROPERTIES TIMEOUT 300 RUN_SERIAL TRUE)
    endif()
endif()
