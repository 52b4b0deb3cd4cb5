// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Whether Qt runs on one of its Wayland platforms ("wayland", "wayland-egl"...), where the
// work-arounds of this folder for Qt's Wayland plugin apply.

#include <QGuiApplication>
#include <QString>

inline bool OnWaylandPlatform()
{
    return QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}
