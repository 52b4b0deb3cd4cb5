# SPDX-FileCopyrightText: 2026 The Quorlane developers
# SPDX-License-Identifier: MIT
# Qt's headers take most of the time of each of our files' compiles. They are compiled once for the
# libraries and once for the programs (a precompiled header must be used with the flags it was
# made with, and libraries build with -fPIC where programs build with -fPIE), and each Qt Widgets
# target reuses the one of its kind: quorlane_precompile_qt(<target>).
# QUORLANE_PRECOMPILE_QT=OFF builds without them; the multi-config build test does, so a file that
# compiles only because the precompiled header brought in what it forgot to include is caught.
# Included from the top level once Qt is found.
include_guard(GLOBAL)

option(QUORLANE_PRECOMPILE_QT "Precompile Qt's headers once for the libraries and once for the programs" ON)

if(QUORLANE_PRECOMPILE_QT)
    set(_headers
        <QtCore/QByteArray> <QtCore/QElapsedTimer> <QtCore/QEvent> <QtCore/QMimeData> <QtCore/QObject>
        <QtCore/QPointer> <QtCore/QString> <QtCore/QStringList> <QtCore/QTimer> <QtCore/QUrl>
        <QtGui/QClipboard> <QtGui/QDesktopServices> <QtGui/QGuiApplication> <QtGui/QImage>
        <QtGui/QKeyEvent> <QtGui/QPainter> <QtGui/QScreen> <QtGui/QWindow>
        <QtWidgets/QAbstractSpinBox> <QtWidgets/QApplication> <QtWidgets/QGroupBox> <QtWidgets/QLabel>
        <QtWidgets/QLineEdit> <QtWidgets/QListWidget> <QtWidgets/QMessageBox> <QtWidgets/QPlainTextEdit>
        <QtWidgets/QPushButton> <QtWidgets/QRadioButton> <QtWidgets/QScrollBar> <QtWidgets/QStyle>
        <QtWidgets/QWidget>)
    set(_dir ${CMAKE_BINARY_DIR}/precompiled-qt)
    file(WRITE ${_dir}/library.cpp "// Carries the libraries' precompiled Qt headers.\n")
    file(WRITE ${_dir}/program.cpp "// Carries the programs' precompiled Qt headers.\nint main() { return 0; }\n")
    add_library(quorlane_qt_headers_for_libraries STATIC ${_dir}/library.cpp)
    add_executable(quorlane_qt_headers_for_programs ${_dir}/program.cpp)
    foreach(_carrier quorlane_qt_headers_for_libraries quorlane_qt_headers_for_programs)
        target_link_libraries(${_carrier} PRIVATE Qt6::Widgets)
        target_precompile_headers(${_carrier} PRIVATE ${_headers})
        set_target_properties(${_carrier} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
    endforeach()
    # The libraries' headers are compiled with the product's warnings (-Wpedantic changes what the
    # compiler predefines, and a header compiled without it would not be used).
    quorlane_product_warnings(quorlane_qt_headers_for_libraries)
    unset(_headers)
    unset(_dir)
    unset(_carrier)
endif()

function(quorlane_precompile_qt target)
    if(NOT QUORLANE_PRECOMPILE_QT)
        return()
    endif()
    get_target_property(_type ${target} TYPE)
    if(_type STREQUAL "EXECUTABLE")
        target_precompile_headers(${target} REUSE_FROM quorlane_qt_headers_for_programs)
    else()
        target_precompile_headers(${target} REUSE_FROM quorlane_qt_headers_for_libraries)
    endif()
endfunction()
