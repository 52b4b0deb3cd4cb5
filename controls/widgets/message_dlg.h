// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Modal message boxes: the confirmation box and the application's error box.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

enum TModalResult { mrNone = 0, mrOk = 1, mrCancel = 2, mrYes = 6, mrNo = 7 };

// A confirmation captioned "Confirm" with a question icon and the buttons "&Yes" then "&No" in that
// order on every desktop. Yes is the default (Enter), No the escape (Esc); closing the box counts
// as No. The box is application-modal and centred on the screen.
int ConfirmYesNo(const QString& text);

// For tests of what an answer leads to, without the box: while an answer is set, the next
// ConfirmYesNo shows nothing, hands its text to `asked` (if any) and returns `result`; the answer
// is then used up. std::nullopt takes back an answer not yet used.
struct ConfirmAnswer {
    int result = mrNo;
    std::function<void(const QString& text)> asked;
};
void SetNextConfirmAnswer(std::optional<ConfirmAnswer> answer);

// An error box with the error icon, captioned with the application's title, one OK button.
void ShowErrorBox(const QString& caption, const QString& text);
