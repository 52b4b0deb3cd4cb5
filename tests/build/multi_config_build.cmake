# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DNINJA=... -DCXX_COMPILER=... [-DPREFIX_PATH=...]
#       [-DEXE_SUFFIX=.exe] [-DJOBS=N] -P multi_config_build.cmake
# Configures SOURCE_DIR afresh in BUILD_DIR with "Ninja Multi-Config", program only, builds its
# Release configuration and checks that the program came out where that configuration puts it.
# Without precompiled Qt headers, so a file that forgets an include fails here.
if(NOT JOBS)
    set(JOBS 4)
endif()

file(REMOVE_RECURSE "${BUILD_DIR}")
set(_configure "${CMAKE_COMMAND}" -S "${SOURCE_DIR}" -B "${BUILD_DIR}" -G "Ninja Multi-Config"
    "-DCMAKE_MAKE_PROGRAM=${NINJA}" "-DCMAKE_CXX_COMPILER=${CXX_COMPILER}"
    -DQUORLANE_BUILD_TESTS=OFF -DQUORLANE_BUILD_BENCH=OFF -DQUORLANE_PRECOMPILE_QT=OFF)
if(PREFIX_PATH)
    list(APPEND _configure "-DCMAKE_PREFIX_PATH=${PREFIX_PATH}")
endif()

# The flags of the build that runs this test (sanitizers, say) are not this build's business.
set(ENV{CXXFLAGS} "")
execute_process(COMMAND ${_configure} RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "configuring with Ninja Multi-Config failed (${_status})")
endif()
execute_process(COMMAND "${CMAKE_COMMAND}" --build "${BUILD_DIR}" --config Release --parallel ${JOBS}
                RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
    message(FATAL_ERROR "building the Release configuration failed (${_status})")
endif()

set(_program "${BUILD_DIR}/app/Release/quorlane${EXE_SUFFIX}")
if(NOT EXISTS "${_program}")
    message(FATAL_ERROR "the build reported success but ${_program} is missing")
endif()
message("Ninja Multi-Config: Release built, ${_program}")
