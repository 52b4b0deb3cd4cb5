# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# The control layer's folders stand on each other in one order, checked as the project is
# configured, the way the core's freedom from Qt is kept by its target:
#   quorlane_layer(<folder> [MAY_USE <folder>...] [HEADERS_OF_THE_SYSTEM <regex>]), called from the
#   folder's own CMakeLists.txt.
# A file of <folder> may include, of the control layer's headers, only its own folder's and those
# of the folders it names: nothing runs back up, and there is no circle. Of the headers outside
# the project it may include window-system and private Qt headers (X11, xcb, Wayland, qpa/,
# private/, *_p.h) only where HEADERS_OF_THE_SYSTEM lets those it matches through.
include_guard(GLOBAL)

set(QUORLANE_SYSTEM_HEADERS "^(xcb/|X11/|wayland-|qpa/|private/|.*_p\\.h$)")

function(quorlane_layer folder)
    cmake_parse_arguments(LAYER "" "HEADERS_OF_THE_SYSTEM" "MAY_USE" ${ARGN})
    # Called from the folder's own CMakeLists.txt.
    get_filename_component(root ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
    file(GLOB every_header RELATIVE ${root} ${root}/*/*.h)
    foreach(header ${every_header})
        get_filename_component(name ${header} NAME)
        get_filename_component(dir ${header} DIRECTORY)
        set(layer_of_${name} ${dir})
    endforeach()
    file(GLOB files ${CMAKE_CURRENT_SOURCE_DIR}/*.h ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    # An edited file configures again (half a second) before it builds, so the check sees it.
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${files})
    foreach(file ${files})
        file(STRINGS ${file} includes REGEX "^[ \t]*#[ \t]*include")
        file(RELATIVE_PATH shown ${PROJECT_SOURCE_DIR} ${file})
        foreach(line ${includes})
            if(line MATCHES "include[ \t]*\"([^\"]+)\"")
                set(header ${CMAKE_MATCH_1})
                set(from ${layer_of_${header}})
                if(from AND NOT from STREQUAL folder AND NOT from IN_LIST LAYER_MAY_USE)
                    message(FATAL_ERROR "${shown} includes ${header} of controls/${from}/, which controls/${folder}/ "
                                        "may not use (tools/build/layers.cmake; CONTRIBUTING's 'Where a change belongs')")
                endif()
            elseif(line MATCHES "include[ \t]*<([^>]+)>")
                set(header ${CMAKE_MATCH_1})
                if(header MATCHES "${QUORLANE_SYSTEM_HEADERS}"
                   AND NOT (LAYER_HEADERS_OF_THE_SYSTEM AND header MATCHES "${LAYER_HEADERS_OF_THE_SYSTEM}"))
                    message(FATAL_ERROR "${shown} includes <${header}>: window-system and private Qt headers "
                                        "belong in controls/platform/ (tools/build/layers.cmake)")
                endif()
            endif()
        endforeach()
    endforeach()
endfunction()
