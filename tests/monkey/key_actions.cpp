// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "key_actions.h"

#include "describe.h"
#include "garbage.h"

#include <QAbstractButton>
#include <QApplication>

#include <string>
#include <vector>

void KeyActions::PressKey(QWidget* top)
{
    struct Chord {
        int key;
        Qt::KeyboardModifiers mods;
        const char* name;
    };
    static const std::vector<Chord> chords = {
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},          {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},          {Qt::Key_Escape, Qt::NoModifier, "Esc"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},     {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},      {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},        {Qt::Key_Up, Qt::ControlModifier, "Ctrl+Up"},
        {Qt::Key_Down, Qt::ControlModifier, "Ctrl+Down"}, {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},      {Qt::Key_PageUp, Qt::NoModifier, "PageUp"},
        {Qt::Key_PageDown, Qt::NoModifier, "PageDown"}, {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},          {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},    {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},    {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},    {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, "Ctrl+Shift+Z"},
        {Qt::Key_Y, Qt::ControlModifier, "Ctrl+Y"},    {Qt::Key_Space, Qt::ControlModifier, "Ctrl+Space"},
        {Qt::Key_Down, Qt::ShiftModifier, "Shift+Down"}, {Qt::Key_F4, Qt::AltModifier, "Alt+F4"},
        {Qt::Key_Menu, Qt::NoModifier, "Menu"},        {Qt::Key_F1, Qt::NoModifier, "F1"},
        {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
    };
    // Plain letters: list search in a list, y and n in the confirmation box, text elsewhere.
    if (random_.Chance(12)) {
        const char letters[] = "aAbcdeglnNpsuUyY";
        const char ch = letters[random_.Below(sizeof letters - 1)];
        journal_.Trail(std::string("key '") + ch + "' to " + Describe(top).toStdString());
        input_.TypeText(top, QString(QLatin1Char(ch)));
        return;
    }
    const Chord& chord = random_.Pick(chords);
    journal_.Trail(std::string("key ") + chord.name + " to " + Describe(QApplication::focusWidget()).toStdString());
    QString text;
    if (chord.key == Qt::Key_Return || chord.key == Qt::Key_Enter)
        text = QStringLiteral("\r");
    else if (chord.key == Qt::Key_Escape)
        text = QString(QChar(0x1b));
    else if (chord.key == Qt::Key_Tab)
        text = QStringLiteral("\t");
    else if (chord.key == Qt::Key_Space && chord.mods == Qt::NoModifier)
        text = QStringLiteral(" ");
    input_.Key(top, chord.key, chord.mods, text);
    journal_.Count("keys");
}

void KeyActions::AccessKey(QWidget* top, const Controls& c)
{
    // The letters after '&' in this window's captions, and now and then one that is nobody's.
    QString letters;
    for (QAbstractButton* b : c.buttons) {
        const QString t = b->text();
        const qsizetype amp = t.indexOf(QLatin1Char('&'));
        if (amp >= 0 && amp + 1 < t.size())
            letters += t[amp + 1].toLower();
    }
    if (letters.isEmpty() || random_.Chance(20))
        letters = QStringLiteral("abcdeknpqsxyz");
    const QChar ch = letters[static_cast<qsizetype>(random_.Below(static_cast<std::uint64_t>(letters.size())))];
    journal_.Trail(std::string("Alt+") + static_cast<char>(ch.unicode()) + " to " + Describe(top).toStdString());
    input_.Key(top, Qt::Key_A + (ch.unicode() - 'a'), Qt::AltModifier, QString(ch));
    journal_.Count("access keys");
}

void KeyActions::TypeGarbage(QWidget* top, const Controls& c)
{
    QWidget* field = random_.Chance(60) ? FocusSomeTextField(random_, input_, c) : nullptr;
    const QString text = Garbage(random_, false);
    journal_.Trail("type \"" + Printable(text) + "\" into " + Describe(field ? field : QApplication::focusWidget()).toStdString());
    if (!top->isVisible() || TopWindow() != top)
        return;  // the click ended or covered the window
    input_.TypeText(top, text);
    journal_.Count("typed texts");
}
