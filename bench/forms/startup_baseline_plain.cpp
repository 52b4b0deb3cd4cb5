// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The start-up baseline: the program's three windows built with plain Qt widgets (no controls of
// our own, no form descriptions), at the same places and sizes, with the same texts and fonts and
// the catalogue of the Add Country dialog, the main window shown centred. It stamps the clock as
// bench_startup's children do and prints the same REPORT line at the main window's first paint,
// so that bench_startup can set the program against what Qt itself costs for the same windows.

#include "catalogue.h"
#include "first_paint_probe.h"

#include <QApplication>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>

#include <limits>

using namespace StartupBench;

namespace {

template <class W>
W* Place(QWidget* parent, int x, int y, int w, int h)
{
    auto* widget = new W(parent);  // owned by its parent
    widget->setGeometry(x, y, w, h);
    return widget;
}

QFrame* Panel(QWidget* parent, int x, int y, int w, int h)
{
    auto* panel = Place<QFrame>(parent, x, y, w, h);
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    return panel;
}

QLabel* Label(QWidget* parent, int x, int y, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->move(x, y);
    label->adjustSize();
    return label;
}

void BuildMainWindow(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Quorlane (Kelvaro) (v1.0)"));
    window.resize(674, 346);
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
    auto* list = Place<QListWidget>(panel2, 8, 8, 241, 209);
    list->addItems({QStringLiteral("South-Africa"), QStringLiteral("U.S.A"), QStringLiteral("Australia")});
    Place<QPushButton>(panel2, 8, 224, 75, 25)->setText(QStringLiteral("&Add"));
    Place<QPushButton>(panel2, 92, 224, 75, 25)->setText(QStringLiteral("&Edit"));
    Place<QPushButton>(panel2, 176, 224, 75, 25)->setText(QStringLiteral("&Delete"));
    QFrame* panel3 = Panel(&window, 264, 0, 409, 345);
    Place<QPushButton>(panel3, 328, 312, 75, 25)->setText(QStringLiteral("&Process"));
    Place<QPlainTextEdit>(panel3, 8, 8, 393, 297)->setLineWrapMode(QPlainTextEdit::NoWrap);
}

void BuildAddCountry(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Add Country"));
    window.resize(171, 209);
    auto* list = Place<QListWidget>(&window, 8, 8, 153, 161);
    for (const char* name : kCatalogue)
        list->addItem(QString::fromLatin1(name));
    Place<QPushButton>(&window, 8, 176, 75, 25)->setText(QStringLiteral("&Select"));
    Place<QPushButton>(&window, 88, 176, 75, 25)->setText(QStringLiteral("&Cancel"));
}

void BuildEditCountry(QWidget& window)
{
    window.setWindowTitle(QStringLiteral("Edit Country"));
    window.resize(263, 328);
    auto* levels = Place<QGroupBox>(&window, 8, 8, 249, 57);
    levels->setTitle(QStringLiteral("Level Status"));
    for (int i = 0; i < 3; ++i)
        Place<QRadioButton>(levels, 8 + 72 * i, 24, 65, 17)->setText(QStringLiteral("Level %1").arg(i + 1));
    const QString note = QStringLiteral("Amount Signifies Millions\nEx: 12 = 12 Million");
    const struct {
        const char* title;
        int y;
        const char* first;
        const char* second;
    } boxes[] = {{"Level 2 Data", 72, "Tax Collection Amount", "Additional Requests"},
                 {"Level 3 Data", 184, "Total Citizens Amount", "Additional Amount"}};
    for (const auto& b : boxes) {
        auto* box = Place<QGroupBox>(&window, 8, b.y, 249, 105);
        box->setTitle(QString::fromLatin1(b.title));
        Label(box, 8, 24, QString::fromLatin1(b.first));
        Label(box, 8, 48, QString::fromLatin1(b.second));
        Label(box, 120, 72, note);
        for (int row = 0; row < 2; ++row) {
            auto* spin = Place<QSpinBox>(box, 120, 16 + 24 * row, 121, 22);
            spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        }
    }
    Place<QPushButton>(&window, 8, 296, 75, 25)->setText(QStringLiteral("Accept"));
    Place<QPushButton>(&window, 184, 296, 75, 25)->setText(QStringLiteral("Cancel"));
}

}  // namespace

int main(int argc, char* argv[])
{
    const std::int64_t mainNs = NowNs();
    FirstPaintProbe probe("plain", mainNs);
    QApplication application(argc, argv);
    probe.Mark("qapp");
    // The same font as the program's windows, so text costs the same.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               {QStringLiteral("Microsoft Sans Serif"), QStringLiteral("Liberation Sans"),
                                QStringLiteral("Arimo"), QStringLiteral("Arial"), QStringLiteral("DejaVu Sans")});
    QApplication::setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    probe.Mark("init");
    QWidget mainWindow;
    BuildMainWindow(mainWindow);
    probe.Mark("form1");
    QWidget addCountry;
    BuildAddCountry(addCountry);
    probe.Mark("form2");
    QWidget editCountry;
    BuildEditCountry(editCountry);
    probe.Mark("form3");
    mainWindow.setFixedSize(mainWindow.size());
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), mainWindow.size());
        frame.moveCenter(screen->availableGeometry().center());
        mainWindow.move(frame.topLeft());
    }
    mainWindow.installEventFilter(&probe);
    GiveUpLater();
    mainWindow.show();
    return application.exec();
}
