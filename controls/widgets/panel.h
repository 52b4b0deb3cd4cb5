// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A grouping panel with a raised inner bevel inside a lowered outer one. It takes no focus.

#include <QFrame>

class TPanel : public QFrame {
    Q_OBJECT
public:
    explicit TPanel(QWidget* parent = nullptr);

    // The panel inside its two bevels: the room its controls may draw in.
    QRect BevelInterior() const { return rect().adjusted(kBevels, kBevels, -kBevels, -kBevels); }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    static constexpr int kBevels = 2;  // outer and inner, one pixel each
};
