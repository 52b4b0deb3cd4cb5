// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// A push button that presses on Enter only while it has the focus and is never a window's default.
// A change of its enabled state is drawn once the event loop runs again, and only when the button
// is then drawn otherwise than it is: a handler that disables it while it works and enables it
// again before it returns (Process) does not have it drawn again just as it was.

#include <QPushButton>

class TBitBtn : public QPushButton {
    Q_OBJECT
public:
    explicit TBitBtn(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void showEnabledState();

    bool drawnEnabled_ = true;
    bool showPending_ = false;
};
