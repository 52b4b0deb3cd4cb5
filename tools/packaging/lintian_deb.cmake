# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Runs lintian on the package that check_deb.cmake built; any error or warning fails.
# Informational and pedantic tags are printed but pass.
# cmake -DBUILD_DIR=<build> -DLINTIAN=<lintian> -P lintian_deb.cmake
file(GLOB debs "${BUILD_DIR}/package-check/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected the one .deb that package.deb builds in ${BUILD_DIR}/package-check, found: ${debs}")
endif()
execute_process(COMMAND "${LINTIAN}" --fail-on error,warning --display-info --pedantic --display-experimental --tag-display-limit 0 ${debs}
                RESULT_VARIABLE rc OUTPUT_VARIABLE report ERROR_VARIABLE errors)
message("${report}")
# Status 1 is lintian's own failure; 2 says it found an error or a warning.
if(NOT rc MATCHES "^[02]$")
    message(FATAL_ERROR "lintian did not run (${rc}):\n${errors}")
endif()
if(rc EQUAL 2 OR report MATCHES "(^|\n)[EW]: ")
    message(FATAL_ERROR "lintian found errors or warnings in ${debs}")
endif()
message(STATUS "lintian: no errors or warnings in ${debs}")
