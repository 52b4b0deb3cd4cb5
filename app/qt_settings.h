// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The Qt settings a user sets by hand in the environment, checked before Qt acts on them: a scale
// of 0 or "nan" leaves Qt running with no window, a platform that names no plugin makes it abort,
// and a scale that is a number but absurd for our fixed-size windows draws them unreadably small
// or asks for gigabytes of window memory.

#include <QList>
#include <QString>

#include <string>
#include <vector>

class QWidget;

struct SettingsVerdict {
    // One line each: a setting that cannot mean anything, ignored (taken out of the environment
    // before Qt reads it), so the program starts as if it were unset.
    std::vector<std::string> warnings;
    // One line, empty when the program may start: a setting it cannot start with.
    std::string refusal;
};

// Before the application object exists: QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS and QT_FONT_DPI
// that do not read as a number greater than 0 are ignored; a QT_QPA_PLATFORM none of whose names
// is an installed platform plugin is refused.
SettingsVerdict CheckQtEnvironment();

// The platform plugins Qt can load here (their keys, as QT_QPA_PLATFORM names them).
QList<QString> InstalledPlatforms();

// Once the application and its windows exist, before any is shown: a scale (from whichever
// setting, the desktop's included) that draws a window's captions smaller than can be read, or
// makes a window take more pixels than the whole screen holds, is refused. Empty when they fit.
std::string WindowsDoNotFit(const std::vector<const QWidget*>& windows);
