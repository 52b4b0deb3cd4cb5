// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The program's three windows built with plain Qt widgets, the baselines' floor: no controls of
// our own, no form descriptions, but the same places and sizes, texts and fonts, the catalogue of
// the Add Country dialog, the window icon, and the same palettes (the windows and their data
// controls in the button face), so that a baseline does the work the program's windows need.

#include "catalogue.h"

#include <QApplication>
#include <QDialog>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <array>
#include <limits>

namespace PlainWindows {

template <class W>
W* Place(QWidget* parent, int x, int y, int w, int h)
{
    auto* widget = new W(parent);  // owned by its parent
    widget->setGeometry(x, y, w, h);
    return widget;
}

inline QFrame* Panel(QWidget* parent, int x, int y, int w, int h)
{
    auto* panel = Place<QFrame>(parent, x, y, w, h);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

inline QLabel* Label(QWidget* parent, int x, int y, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

// A list as the program's lists are set up: rows of one height, which spares the layout from
// measuring every row (a plain list measures each one whenever a row comes or goes).
inline QListWidget* List(QWidget* parent, int x, int y, int w, int h)
{
    auto* list = Place<QListWidget>(parent, x, y, w, h);
    list->setUniformItemSizes(true);
    return list;
}

// The palette role `role` of `widget` in its Button colour, in every colour group.
inline void InButtonFace(QWidget* widget, QPalette::ColorRole role)
{
    QPalette palette = widget->palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, role, palette.brush(group, QPalette::Button));
    widget->setPalette(palette);
}

// The forms' font. Each window sets it, as the program's forms do; a message box keeps the
// application's default font, as the program's does.
inline QFont FormsFont()
{
    return QFont(QStringLiteral("MS Sans Serif"), 8);
}

// What the application sets before any window: the forms' font's stand-ins and the window icon.
inline void SetUpApplication()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QIcon icon;
    for (int size : {16, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/quorlane-%1.png").arg(size), QSize(size, size));
    QApplication::setWindowIcon(icon);
}

inline void CentreOnScreen(QWidget& window)
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
}

struct MainWindow {
    QWidget window;
    QListWidget* list = nullptr;
    QPushButton* add = nullptr;
    QPushButton* edit = nullptr;
    QPushButton* remove = nullptr;
    QPushButton* process = nullptr;
    QPlainTextEdit* pane = nullptr;

    MainWindow()
    {
        window.setWindowTitle(QStringLiteral("Quorlane (Kelvaro) (v1.0)"));
        window.setFont(FormsFont());
        window.resize(674, 346);
        InButtonFace(&window, QPalette::Window);
        QFrame* panel1 = Panel(&window, 0, 0, 257, 81);
        QLabel* link = Label(panel1, 8, 56, QStringLiteral("https://example.org/d7Kx"));
        QFont underlined = link->font();
        underlined.setUnderline(true);
        link->setFont(underlined);
        QPalette blue = link->palette();
        blue.setColor(QPalette::WindowText, Qt::blue);
        link->setPalette(blue);
        Label(panel1, 6, 8,
              QStringLiteral("This application is based on the following article on \nhow to solve the current "
                             "Dravenfall.\nPlease Share With Everyone."));
        QFrame* panel2 = Panel(&window, 0, 88, 257, 257);
        list = List(panel2, 8, 8, 241, 209);
        InButtonFace(list, QPalette::Base);
        list->addItems({QStringLiteral("South-Africa"), QStringLiteral("U.S.A"), QStringLiteral("Australia")});
        add = Place<QPushButton>(panel2, 8, 224, 75, 25);
        add->setText(QStringLiteral("&Add"));
        edit = Place<QPushButton>(panel2, 92, 224, 75, 25);
        edit->setText(QStringLiteral("&Edit"));
        remove = Place<QPushButton>(panel2, 176, 224, 75, 25);
        remove->setText(QStringLiteral("&Delete"));
        QFrame* panel3 = Panel(&window, 264, 0, 409, 345);
        process = Place<QPushButton>(panel3, 328, 312, 75, 25);
        process->setText(QStringLiteral("&Process"));
        pane = Place<QPlainTextEdit>(panel3, 8, 8, 393, 297);
        pane->setLineWrapMode(QPlainTextEdit::NoWrap);
        InButtonFace(pane, QPalette::Base);
        window.setFixedSize(window.size());
    }
};

struct AddCountry {
    QDialog window;
    QListWidget* list = nullptr;
    QPushButton* select = nullptr;
    QPushButton* cancel = nullptr;

    AddCountry()
    {
        window.setWindowTitle(QStringLiteral("Add Country"));
        window.setFont(FormsFont());
        window.resize(171, 209);
        InButtonFace(&window, QPalette::Window);
        list = List(&window, 8, 8, 153, 161);
        InButtonFace(list, QPalette::Base);
        for (const char* name : kCatalogue)
            list->addItem(QString::fromLatin1(name));
        select = Place<QPushButton>(&window, 8, 176, 75, 25);
        select->setText(QStringLiteral("&Select"));
        cancel = Place<QPushButton>(&window, 88, 176, 75, 25);
        cancel->setText(QStringLiteral("&Cancel"));
        window.setFixedSize(window.size());
    }
};

struct EditCountry {
    QDialog window;
    std::array<QRadioButton*, 3> levels{};
    std::array<QGroupBox*, 2> boxes{};
    std::array<QSpinBox*, 4> amounts{};
    QPushButton* accept = nullptr;
    QPushButton* cancel = nullptr;

    EditCountry()
    {
        window.setWindowTitle(QStringLiteral("Edit Country"));
        window.setFont(FormsFont());
        window.resize(263, 328);
        InButtonFace(&window, QPalette::Window);
        auto* levelBox = Place<QGroupBox>(&window, 8, 8, 249, 57);
        levelBox->setTitle(QStringLiteral("Level Status"));
        for (int i = 0; i < 3; ++i) {
            levels[static_cast<std::size_t>(i)] = Place<QRadioButton>(levelBox, 8 + 72 * i, 24, 65, 17);
            levels[static_cast<std::size_t>(i)]->setText(QStringLiteral("Level %1").arg(i + 1));
        }
        const QString note = QStringLiteral("Amount Signifies Millions\nEx: 12 = 12 Million");
        const struct {
            const char* title;
            int y;
            const char* first;
            const char* second;
        } descriptions[] = {{"Level 2 Data", 72, "Tax Collection Amount", "Additional Requests"},
                            {"Level 3 Data", 184, "Total Citizens Amount", "Additional Amount"}};
        std::size_t spin = 0;
        for (std::size_t b = 0; b < 2; ++b) {
            auto* box = Place<QGroupBox>(&window, 8, descriptions[b].y, 249, 105);
            boxes[b] = box;
            box->setTitle(QString::fromLatin1(descriptions[b].title));
            Label(box, 8, 24, QString::fromLatin1(descriptions[b].first));
            Label(box, 8, 48, QString::fromLatin1(descriptions[b].second));
            Label(box, 120, 72, note);
            for (int row = 0; row < 2; ++row) {
                QSpinBox* edit = Place<QSpinBox>(box, 120, 16 + 24 * row, 121, 22);
                edit->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                InButtonFace(edit, QPalette::Base);
                amounts[spin++] = edit;
            }
        }
        accept = Place<QPushButton>(&window, 8, 296, 75, 25);
        accept->setText(QStringLiteral("Accept"));
        cancel = Place<QPushButton>(&window, 184, 296, 75, 25);
        cancel->setText(QStringLiteral("Cancel"));
        window.setFixedSize(window.size());
    }
};

}  // namespace PlainWindows
