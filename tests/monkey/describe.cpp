// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "describe.h"

#include <QListWidget>
#include <QWidget>

#include <cstdio>

QString Describe(const QWidget* w)
{
    if (!w)
        return QStringLiteral("(none)");
    QString name = w->objectName();
    if (name.isEmpty())
        name = QString::fromLatin1(w->metaObject()->className());
    const QWidget* win = w->window();
    if (win && win != w) {
        QString wn = win->objectName().isEmpty() ? QString::fromLatin1(win->metaObject()->className())
                                                 : win->objectName();
        return wn + QLatin1Char('.') + name;
    }
    return name;
}

std::string Printable(const QString& s, int max)
{
    std::string out;
    int n = 0;
    for (QChar c : s) {
        if (++n > max) {
            out += "...";
            break;
        }
        const char16_t u = c.unicode();
        if (u >= 0x20 && u < 0x7f && u != '\\' && u != '"') {
            out += static_cast<char>(u);
        } else {
            char buf[12];
            std::snprintf(buf, sizeof buf, "\\u%04x", static_cast<unsigned>(u));
            out += buf;
        }
    }
    return out;
}

int SelectedRow(const QListWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

QStringList ListRows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows << list->item(i)->text();
    return rows;
}
