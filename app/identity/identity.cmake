# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The program's identity: its icon, as Qt resources and for each desktop, the Windows version
# resource, and the Linux desktop entry with its AppStream metadata.
#
# Included from app/CMakeLists.txt once the `quorlane` executable is defined:
#     include(identity/identity.cmake)
#
# The icons are built into the object library `quorlane_identity` as :/icons/quorlane.svg and
# :/icons/quorlane-<N>.png (N = 16, 32, 48, 64, 128, 256). Any executable that shows them, a GUI
# test say, links it directly:
#     target_link_libraries(<target> PRIVATE quorlane_identity)
# Being an object library, its compiled resource goes into each such executable as an object file,
# whose static initialiser registers the icons: no Q_INIT_RESOURCE is needed (a static library's
# would be dropped by the linker as unreferenced). Link it into executables directly, not through
# another library, since objects are not passed on from one link to the next.
include_guard(GLOBAL)

if(NOT TARGET quorlane)
    message(FATAL_ERROR "identity.cmake must be included after add_executable(quorlane ...)")
endif()

set(QUORLANE_IDENTITY_DIR "${CMAKE_CURRENT_LIST_DIR}")
# The desktop id (the name Qt gives the window, see TApplication), the AppStream component id
# (lower case, as AppStream asks; its <launchable> names the desktop id), and the name the icon is
# installed under (the desktop entry's Icon=).
set(QUORLANE_APP_ID "org.example.Quorlane")
set(QUORLANE_COMPONENT_ID "org.example.quorlane")
set(QUORLANE_ICON_NAME "quorlane")
set(QUORLANE_ICON_SIZES 16 32 48 64 128 256)

add_library(quorlane_identity OBJECT "${QUORLANE_IDENTITY_DIR}/identity.qrc")
set_target_properties(quorlane_identity PROPERTIES AUTORCC ON)
target_link_libraries(quorlane_identity PUBLIC Qt6::Core)
target_link_libraries(quorlane PRIVATE quorlane_identity)

# The version record carries the project's version; made on every platform, so that a cross build
# can compile it too.
set(QUORLANE_RC "${CMAKE_CURRENT_BINARY_DIR}/quorlane.rc")
configure_file("${QUORLANE_IDENTITY_DIR}/quorlane.rc.in" "${QUORLANE_RC}" @ONLY)
if(WIN32)
    # MAINICON is the icon Explorer shows for quorlane.exe; the VERSIONINFO fills its Details tab.
    target_sources(quorlane PRIVATE "${QUORLANE_RC}")
    # windres looks for quorlane.ico on the include path rather than beside the script.
    target_include_directories(quorlane PRIVATE "$<$<COMPILE_LANGUAGE:RC>:${QUORLANE_IDENTITY_DIR}>")
elseif(APPLE)
    # Used when quorlane is built as a bundle (MACOSX_BUNDLE).
    set(_quorlane_icns "${QUORLANE_IDENTITY_DIR}/quorlane.icns")
    set_source_files_properties("${_quorlane_icns}" PROPERTIES MACOSX_PACKAGE_LOCATION Resources)
    target_sources(quorlane PRIVATE "${_quorlane_icns}")
    set_target_properties(quorlane PROPERTIES MACOSX_BUNDLE_ICON_FILE quorlane.icns)
    unset(_quorlane_icns)
endif()

if(UNIX AND NOT APPLE)
    include(GNUInstallDirs)
    install(FILES "${QUORLANE_IDENTITY_DIR}/${QUORLANE_APP_ID}.desktop"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
    install(FILES "${QUORLANE_IDENTITY_DIR}/${QUORLANE_COMPONENT_ID}.metainfo.xml"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")
    foreach(_size IN LISTS QUORLANE_ICON_SIZES)
        install(FILES "${QUORLANE_IDENTITY_DIR}/icons/quorlane-${_size}.png"
                DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/${_size}x${_size}/apps"
                RENAME "${QUORLANE_ICON_NAME}.png")
    endforeach()
    unset(_size)
    install(FILES "${QUORLANE_IDENTITY_DIR}/quorlane.svg"
            DESTINATION "${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps"
            RENAME "${QUORLANE_ICON_NAME}.svg")
endif()

if(BUILD_TESTING)
    add_executable(identity_resource_test "${QUORLANE_IDENTITY_DIR}/identity_resource_test.cpp")
    target_link_libraries(identity_resource_test PRIVATE quorlane_identity Qt6::Gui)
    add_test(NAME identity.resources COMMAND identity_resource_test)

    if(UNIX AND NOT APPLE)
        # A validator that is not installed is looked for again when the test runs, and the test fails
        # as not run.
        find_program(QUORLANE_DESKTOP_FILE_VALIDATE desktop-file-validate)
        if(NOT QUORLANE_DESKTOP_FILE_VALIDATE)
            message(WARNING "desktop-file-validate not found (Debian: desktop-file-utils): identity.desktop_file will fail")
            set(QUORLANE_DESKTOP_FILE_VALIDATE desktop-file-validate)
        endif()
        find_program(QUORLANE_APPSTREAMCLI appstreamcli)
        if(NOT QUORLANE_APPSTREAMCLI)
            message(WARNING "appstreamcli not found (Debian: appstream): identity.metainfo will fail")
            set(QUORLANE_APPSTREAMCLI appstreamcli)
        endif()

        add_test(NAME identity.desktop_file
                 COMMAND "${QUORLANE_DESKTOP_FILE_VALIDATE}" "${QUORLANE_IDENTITY_DIR}/${QUORLANE_APP_ID}.desktop")
        # Hints pass; warnings fail like errors.
        set_tests_properties(identity.desktop_file PROPERTIES FAIL_REGULAR_EXPRESSION ": (error|warning): ")

        add_test(NAME identity.metainfo
                 COMMAND "${CMAKE_COMMAND}"
                         "-DAPPSTREAMCLI=${QUORLANE_APPSTREAMCLI}"
                         "-DMETAINFO=${QUORLANE_IDENTITY_DIR}/${QUORLANE_COMPONENT_ID}.metainfo.xml"
                         "-DDOCS_DIR=${PROJECT_SOURCE_DIR}/docs"
                         "-DAPP_ID=${QUORLANE_APP_ID}"
                         "-DVERSION=${PROJECT_VERSION}"
                         -P "${QUORLANE_IDENTITY_DIR}/metainfo_check.cmake")

        add_test(NAME identity.install
                 COMMAND "${CMAKE_COMMAND}"
                         "-DBUILD_DIR=${CMAKE_BINARY_DIR}"
                         "-DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/identity-install-check"
                         "-DCONFIG=$<CONFIG>"
                         "-DEXECUTABLE=$<TARGET_FILE_NAME:quorlane>"
                         "-DBINDIR=${CMAKE_INSTALL_BINDIR}"
                         "-DDATADIR=${CMAKE_INSTALL_DATADIR}"
                         "-DMANDIR=${CMAKE_INSTALL_MANDIR}"
                         "-DAPP_ID=${QUORLANE_APP_ID}"
                         "-DCOMPONENT_ID=${QUORLANE_COMPONENT_ID}"
                         -P "${QUORLANE_IDENTITY_DIR}/install_check.cmake")
    endif()
endif()
