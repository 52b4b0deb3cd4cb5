// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Qt's own Wayland title bar, drawn where the compositor draws none: it always has room for
// minimise, maximise and close beside a centred title, so a narrow window would cut its title.

#include <QFont>
#include <QString>

class QWidget;

// The frame width Qt's own Wayland title bar needs to show `title` whole, drawn with the
// application's font `font`.
int TitleBarFrameWidth(const QString& title, const QFont& font);

// Widens a shown `window` under Qt's own Wayland title bar until its title fits, to the right
// only, so the controls keep their places; nothing where the compositor draws the title bar.
void FitQtTitleBar(QWidget& window);
