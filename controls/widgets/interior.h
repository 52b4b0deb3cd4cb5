// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The room a container leaves its controls: inside a panel's bevels, inside a group box's frame
// and below its caption, or a plain widget's contents.

#include "group_box.h"
#include "panel.h"

inline QRect InteriorOf(const QWidget& container)
{
    if (const auto* panel = qobject_cast<const TPanel*>(&container))
        return panel->BevelInterior();
    if (const auto* box = qobject_cast<const TGroupBox*>(&container))
        return box->FrameInterior();
    return container.contentsRect();
}
