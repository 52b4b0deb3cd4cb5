// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// How the monkey names what it acts on and what it reads, in its trail and in a failure.

#include <QString>
#include <QStringList>

#include <string>

class QListWidget;
class QWidget;

// "Window.Control" by object names (class names where there are none).
QString Describe(const QWidget* w);

// At most `max` characters of `s`, in plain ASCII: any other character as a backslash, u and its
// four hex digits.
std::string Printable(const QString& s, int max = 40);

// The selected row as the list's selection model holds it, or -1. The monkey reads the selection
// there, never through the control's own ItemIndex: a fault in that must not hide from the checks
// that rely on it.
int SelectedRow(const QListWidget* list);

// The list's rows, in order.
QStringList ListRows(const QListWidget* list);
