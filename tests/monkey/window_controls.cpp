// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "window_controls.h"

#include "Unit1.h"
#include "random.h"
#include "window_input.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QScrollBar>

#include <algorithm>

Controls FindControls(QWidget* window)
{
    Controls c;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            c.buttons.push_back(b);
        } else if (auto* l = qobject_cast<QListWidget*>(w)) {
            c.lists.push_back(l);
        } else if (auto* s = qobject_cast<QAbstractSpinBox*>(w)) {
            c.spins.push_back(s);
        } else if (auto* p = qobject_cast<QPlainTextEdit*>(w)) {
            c.panes.push_back(p);
        } else if (auto* t = qobject_cast<QLabel*>(w)) {
            c.labels.push_back(t);
        } else if (!qobject_cast<QScrollBar*>(w) && !w->parentWidget()->inherits("QAbstractScrollArea")
                   && !w->parentWidget()->inherits("QAbstractSpinBox") && !w->inherits("QDialogButtonBox")) {
            c.others.push_back(w);  // group boxes, panels
        }
    }
    return c;
}

QPoint Inside(Random& random, const QWidget* w)
{
    const int width = std::max(1, w->width()), height = std::max(1, w->height());
    return QPoint(random.Int(0, width - 1), random.Int(0, height - 1));
}

QWidget* TopWindow()
{
    if (QWidget* popup = QApplication::activePopupWidget())
        return popup;
    if (QWidget* modal = QApplication::activeModalWidget())
        return modal;
    return Form1;
}

bool AnyButtonDown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        for (QAbstractButton* b : window->findChildren<QAbstractButton*>())
            if (b->isDown())
                return true;
    }
    return false;
}

QWidget* FocusSomeTextField(Random& random, WindowInput& input, const Controls& c)
{
    std::vector<QWidget*> fields;
    for (QAbstractSpinBox* s : c.spins)
        if (s->isEnabled())
            fields.push_back(s);
    for (QPlainTextEdit* p : c.panes)
        fields.push_back(p);
    if (fields.empty())
        return nullptr;
    QWidget* field = random.Pick(fields);
    if (auto* p = qobject_cast<QPlainTextEdit*>(field))
        input.Click(p->viewport(), Inside(random, p->viewport()));
    else
        input.Click(field, QPoint(random.Int(2, std::max(2, field->width() - 24)), field->height() / 2));
    return field;
}
