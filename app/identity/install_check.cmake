# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Installs a build into a scratch prefix and checks the desktop integration landed where desktops look for it.
# cmake -DBUILD_DIR=<build> -DPREFIX=<scratch prefix> [-DCONFIG=<config>] -DEXECUTABLE=<file name>
#       -DBINDIR=<bin dir> -DDATADIR=<data dir> -DMANDIR=<man dir> -DAPP_ID=<desktop id> -DCOMPONENT_ID=<AppStream id>
#       -P install_check.cmake
foreach(var BUILD_DIR PREFIX EXECUTABLE BINDIR DATADIR MANDIR APP_ID COMPONENT_ID)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "install_check.cmake: ${var} is not set")
    endif()
endforeach()

file(REMOVE_RECURSE "${PREFIX}")
set(config_args)
if(CONFIG)
    set(config_args --config "${CONFIG}")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}" ${config_args}
                RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(NOT result EQUAL 0)
    message(FATAL_ERROR "cmake --install failed (${result}):\n${output}")
endif()

set(missing)
macro(expect path)
    if(NOT EXISTS "${PREFIX}/${path}" OR IS_DIRECTORY "${PREFIX}/${path}")
        list(APPEND missing "${path}")
    endif()
endmacro()

set(desktop_file "${DATADIR}/applications/${APP_ID}.desktop")
expect("${BINDIR}/${EXECUTABLE}")
expect("${desktop_file}")
expect("${DATADIR}/metainfo/${COMPONENT_ID}.metainfo.xml")
expect("${MANDIR}/man1/${EXECUTABLE}.1.gz")
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "not installed under ${PREFIX}:\n  ${missing}")
endif()

# The launcher must name the installed program and an installed icon.
file(STRINGS "${PREFIX}/${desktop_file}" exec_line REGEX "^Exec=")
file(STRINGS "${PREFIX}/${desktop_file}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]*).*" "\\1" exec "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
if(NOT exec STREQUAL EXECUTABLE)
    message(FATAL_ERROR "${desktop_file} runs '${exec}', but the program is installed as '${EXECUTABLE}'")
endif()
if(icon STREQUAL "")
    message(FATAL_ERROR "${desktop_file} names no icon")
endif()
expect("${DATADIR}/icons/hicolor/32x32/apps/${icon}.png")
expect("${DATADIR}/icons/hicolor/scalable/apps/${icon}.svg")
if(missing)
    list(JOIN missing "\n  " missing)
    message(FATAL_ERROR "icon '${icon}' of ${desktop_file} is not installed:\n  ${missing}")
endif()
message(STATUS "installed under ${PREFIX}: ${EXECUTABLE}, ${APP_ID}.desktop, ${COMPONENT_ID}.metainfo.xml, icon ${icon}")
