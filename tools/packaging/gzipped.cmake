# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# quorlane_install_gzipped(<source> <destination>): installs <source> gzipped, as Debian wants
# manual pages and changelogs. The compressed copy is built along with the program, so an install
# after building only `quorlane` finds it too.
include_guard(GLOBAL)

find_program(QUORLANE_GZIP gzip REQUIRED)

function(quorlane_install_gzipped source destination)
    get_filename_component(name "${source}" NAME)
    set(compressed "${CMAKE_CURRENT_BINARY_DIR}/gzipped/${name}.gz")
    add_custom_command(
        OUTPUT "${compressed}"
        COMMAND "${CMAKE_COMMAND}" "-DGZIP=${QUORLANE_GZIP}" "-DINPUT=${source}" "-DOUTPUT=${compressed}"
                -P "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip.cmake"
        DEPENDS "${source}" "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/gzip.cmake"
        COMMENT "Compressing ${name}"
        VERBATIM)
    string(MAKE_C_IDENTIFIER "gzip_${name}" target)
    add_custom_target(${target} DEPENDS "${compressed}")
    add_dependencies(quorlane ${target})
    install(FILES "${compressed}" DESTINATION "${destination}")
endfunction()
