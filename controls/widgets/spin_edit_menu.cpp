// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "spin_edit_menu.h"

#include "async_paste.h"
#include "outside_text.h"

#include <QAbstractSpinBox>
#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>

void ExecSpinEditMenu(QAbstractSpinBox* box, QLineEdit* line, QPoint globalPos, const std::function<void()>& paste)
{
    QMenu menu(box);
    const bool editable = !line->isReadOnly();
    const bool pastes = editable
                        && (AsyncPaste::Routes(QClipboard::Clipboard)
                            || OffersText(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)));
    const bool selected = line->hasSelectedText();
    const QPointer<QLineEdit> guard(line);
    // Each item acts on the line edit only if it is still there once the menu has closed.
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu.addAction(text);
        item->setShortcut(key);
        item->setEnabled(enabled);
        QObject::connect(item, &QAction::triggered, &menu, [guard, action] {
            if (guard)
                action(guard.data());
        });
    };
    // Qt 6.4's own source texts in Qt's contexts, so that Qt's translations name the items as in any
    // line edit (qt_internals_tests compares them with QLineEdit's menu).
    add(QLineEdit::tr("&Undo"), QKeySequence::Undo, editable && line->isUndoAvailable(), [](QLineEdit* l) { l->undo(); });
    add(QLineEdit::tr("&Redo"), QKeySequence::Redo, editable && line->isRedoAvailable(), [](QLineEdit* l) { l->redo(); });
    menu.addSeparator();
    add(QLineEdit::tr("Cu&t"), QKeySequence::Cut, editable && selected, [](QLineEdit* l) { l->cut(); });
    add(QLineEdit::tr("&Copy"), QKeySequence::Copy, selected, [](QLineEdit* l) { l->copy(); });
    add(QLineEdit::tr("&Paste"), QKeySequence::Paste, pastes, [paste](QLineEdit*) { paste(); });
    add(QLineEdit::tr("Delete"), QKeySequence::UnknownKey, editable && selected, [](QLineEdit* l) { l->del(); });
    menu.addSeparator();
    add(QLineEdit::tr("Select All"), QKeySequence::SelectAll, !line->text().isEmpty(), [](QLineEdit* l) { l->selectAll(); });
    menu.addSeparator();
    const bool steps = !box->isReadOnly() && box->isEnabled();
    const QPointer<QAbstractSpinBox> spin(box);
    QAction* up = menu.addAction(QAbstractSpinBox::tr("&Step up"), &menu, [spin] {
        if (spin)
            spin->stepUp();
    });
    up->setEnabled(steps);
    QAction* down = menu.addAction(QAbstractSpinBox::tr("Step &down"), &menu, [spin] {
        if (spin)
            spin->stepDown();
    });
    down->setEnabled(steps);
    menu.exec(globalPos);
}
