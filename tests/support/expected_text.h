// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The expected texts of tests/e2e/expected/, written there once, independently of the code, for
// every suite that checks them (see CONTRIBUTING.md).

#include <QFile>
#include <QString>
#include <QStringList>

// The lines of tests/e2e/expected/<name>; empty if the file cannot be read.
inline QStringList ExpectedLines(const QString& name)
{
    QFile file(QStringLiteral(QUORLANE_EXPECTED_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();  // the file's closing line break
    return lines;
}
