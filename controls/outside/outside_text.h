// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// Text that comes into a control from outside the program (a paste by any route, a drop, an input
// method's commit, an assistive tool's edit) reaches it only as text, by one rule:
// - No control character: NUL and the other C0 controls, DEL and the C1 controls are dropped; a
//   tab becomes a blank, so the words it parted stay apart.
// - Line breaks where the control takes them. The report pane stores CR LF, CR, LF and U+2029 as
//   one line break each, so each becomes one LF; U+2028 stays, a character of its line (Qt keeps it
//   inside the line and only draws the line in two). A spin edit has one line: every line break is
//   dropped, and a number copied with its line end reads as the number.
// - Bytes that are not UTF-8 are dropped. Qt decodes a clipboard's or a drop's text with U+FFFD
//   in their place, so U+FFFD is dropped wherever it comes from: it marks text that was lost, not
//   text. A half of a surrogate pair on its own is dropped too.
// - No noncharacter (U+FDD0..U+FDEF, U+nFFFE, U+nFFFF): they are no text, and Qt's text document
//   takes two of them as marks of its own.
// The rule stops as soon as more than a limit (the most the control can take) is left, so a huge
// text is refused after one look at its start, never copied whole.

#include <QString>
#include <QStringView>

#include <optional>

class QMimeData;

enum class OutsideLineBreaks { Keep, Drop };

// What a control takes of `text`: the text by the rule above, or nothing when more than `limit`
// characters (UTF-16 units) would be left.
std::optional<QString> TextFromOutside(QStringView text, OutsideLineBreaks lineBreaks, qsizetype limit);

// Whether a paste or a drop of `source` offers plain text, and that text as Qt decodes it (empty
// when it offers none). Qt 6.4's QMimeData::hasText() overlooks "text/plain;charset=utf-8", which
// its text() reads. The text is read once: the UTF-8 text where it is offered (empty stays empty),
// else the plain text.
bool OffersText(const QMimeData* source);
QString OfferedText(const QMimeData* source);
