# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Builds the Debian package, unpacks it into a scratch root and checks that everything a desktop
# needs is there, with the desktop entry naming the installed program and icon, and that the
# control fields, manual page, copyright and changelog are the ones Debian expects.
# cmake -DBUILD_DIR=<build> -DDPKG_DEB=<dpkg-deb> -DGZIP=<gzip> -DVERSION=<x.y.z> -DQT_VERSION=<Qt built against>
#       -P check_deb.cmake
foreach(var BUILD_DIR DPKG_DEB GZIP VERSION QT_VERSION)
    if(NOT DEFINED ${var} OR "${${var}}" STREQUAL "")
        message(FATAL_ERROR "check_deb.cmake: ${var} is not set")
    endif()
endforeach()

set(out "${BUILD_DIR}/package-check")
file(REMOVE_RECURSE "${out}")
file(MAKE_DIRECTORY "${out}")
execute_process(COMMAND cpack -G DEB -B "${out}" WORKING_DIRECTORY "${BUILD_DIR}"
                RESULT_VARIABLE rc OUTPUT_VARIABLE log ERROR_VARIABLE log)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cpack failed:\n${log}")
endif()
file(GLOB debs "${out}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
    message(FATAL_ERROR "expected one .deb in ${out}, found: ${debs}")
endif()
execute_process(COMMAND "${DPKG_DEB}" -x ${debs} "${out}/root" RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-deb -x failed")
endif()

# Control fields. A field is one line, or continues on lines that start with a space.
execute_process(COMMAND "${DPKG_DEB}" -f ${debs} OUTPUT_VARIABLE control)
string(REGEX REPLACE "\n " " " control_joined "\n${control}")
set(problems)
macro(problem text)
    list(APPEND problems "${text}")
endmacro()
string(REPLACE "." "\\." version_re "${VERSION}")
string(REPLACE "." "\\." qt_version_re "${QT_VERSION}")
foreach(field_re
        "Package: quorlane\n"
        "Version: ${version_re}\n"
        "Section: [a-z]+\n"
        "Priority: optional\n"
        "Maintainer: [^<\n]+ <[^@>\n]+@[^>\n]+>\n"
        # dpkg-shlibdeps wrote these: the C library and Qt, each with a minimum version.
        "Depends: [^\n]*libc6 \\(>= [0-9]"
        "Depends: [^\n]*libqt6widgets6 \\(>= 6\\.[0-9]"
        # The work-arounds that use Qt's platform interface hold for this Qt only (CONTRIBUTING,
        # "Qt 6.4 work-arounds"): libqt6core6 provides qt6-base-abi, and dpkg-shlibdeps asks for it.
        "Depends: [^\n]*qt6-base-abi \\(= ${qt_version_re}\\)"
        "Depends: [^\n]*fonts-liberation"
        "Depends: [^\n]*fonts-dejavu-core"
        "Recommends: [^\n]*xdg-utils"
        "Recommends: [^\n]*qt6-wayland"
        # A summary, then a long description.
        "Description: [^\n]+\n [^\n]")
    if(NOT control MATCHES "${field_re}")
        problem("no control field matching '${field_re}'")
    endif()
endforeach()
# Only VNC and TUIO plugins are in it; the xcb plugin comes with libqt6gui6.
if(control_joined MATCHES "\nDepends: [^\n]*qt6-qpa-plugins")
    problem("depends on qt6-qpa-plugins")
endif()

set(root "${out}/root/usr")
foreach(f bin/quorlane share/applications/org.example.Quorlane.desktop share/metainfo/org.example.quorlane.metainfo.xml
          share/icons/hicolor/32x32/apps/quorlane.png share/icons/hicolor/256x256/apps/quorlane.png
          share/icons/hicolor/scalable/apps/quorlane.svg share/man/man1/quorlane.1.gz
          share/doc/quorlane/copyright share/doc/quorlane/changelog.gz)
    if(NOT EXISTS "${root}/${f}")
        problem("missing from the package: /usr/${f}")
    endif()
endforeach()
if(problems)
    list(JOIN problems "\n  " problems)
    message(FATAL_ERROR "the package is not right:\n  ${problems}\ncontrol:\n${control}")
endif()

file(READ "${root}/share/applications/org.example.Quorlane.desktop" desktop)
if(NOT desktop MATCHES "\nExec=quorlane" OR NOT desktop MATCHES "\nIcon=quorlane")
    message(FATAL_ERROR "the desktop entry does not name the packaged program and icon:\n${desktop}")
endif()

# The copyright file is machine-readable (DEP-5) and carries the licence of the LICENSE file.
file(READ "${root}/share/doc/quorlane/copyright" copyright)
if(NOT copyright MATCHES "^Format: https://www\\.debian\\.org/doc/packaging-manuals/copyright-format/1\\.0/\n"
   OR NOT copyright MATCHES "\nFiles: \\*\nCopyright: [0-9]+ [^\n]+\nLicense: Expat\n"
   OR NOT copyright MATCHES "\nLicense: Expat\n Permission is hereby granted, free of charge")
    message(FATAL_ERROR "the copyright file is not a DEP-5 file under the Expat (MIT) licence:\n${copyright}")
endif()

# The changelog's newest entry is this version, and the manual page is a page for this program.
# Both are gzip streams without a name or time stamp, so that rebuilds are byte for byte the same.
foreach(gz share/doc/quorlane/changelog.gz share/man/man1/quorlane.1.gz)
    file(READ "${root}/${gz}" header LIMIT 10 HEX)
    # Bytes 3 (flags: FNAME is 08) and 4..7 (the time stamp) of the gzip header.
    string(SUBSTRING "${header}" 6 2 flags)
    string(SUBSTRING "${header}" 8 8 mtime)
    if(NOT header MATCHES "^1f8b08" OR NOT flags STREQUAL "00" OR NOT mtime STREQUAL "00000000")
        message(FATAL_ERROR "/usr/${gz} is not gzipped with -n (header ${header})")
    endif()
endforeach()
execute_process(COMMAND "${GZIP}" -dc "${root}/share/doc/quorlane/changelog.gz" OUTPUT_VARIABLE changelog RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT changelog MATCHES "^quorlane \\(${version_re}\\) [a-z]+; urgency=")
    message(FATAL_ERROR "the changelog's newest entry is not version ${VERSION}:\n${changelog}")
endif()
execute_process(COMMAND "${GZIP}" -dc "${root}/share/man/man1/quorlane.1.gz" OUTPUT_VARIABLE manpage RESULT_VARIABLE rc)
if(NOT rc EQUAL 0 OR NOT manpage MATCHES "(^|\n)\\.TH QUORLANE 1 [^\n]* \"Quorlane ${version_re}\"")
    message(FATAL_ERROR "/usr/share/man/man1/quorlane.1.gz is not the manual page of quorlane ${VERSION}")
endif()
message(STATUS "package ok: ${debs}")
