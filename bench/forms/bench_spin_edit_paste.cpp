// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// A long paste into a spin edit of Edit Country, then Accept, as the user does it: the windows are
// started as the program starts them, the dialog is open on the first client, the clipboard holds
// blanks and then a 5, and Ctrl+V goes to SpinEdit1 with its text selected. Timed:
//   paste    from the key press until the dialog has handled it and repainted
//   accept   from the click on Accept until the dialog is gone and the events are handled
// and the peak memory the process took on top of what it held before the paste (the clipboard's
// text included in both), from the paste to the end of Accept.
// The baseline, in the same run: the same paste into a plain QLineEdit (Qt's own field, which keeps
// 32,767 characters of it) in a window of its own, and Accept after typing "5".
// Each size runs `rounds` times, interleaved with the baseline; medians are printed, and ratios
// against the baseline as targets.
//
// Usage: bench_spin_edit_paste [rounds] [--sizes MB,MB,...]   (default 3 rounds of the spin edit's
// limit, 5 MB and 50 MB)
// Exit status: 0 whatever the figures are; 1 when a window could not be shown or Accept stored
// something that the paste cannot have left in the field.

#include "start_up.h"
#include "Unit1.h"
#include "Unit3.h"
#include "application.h"
#include "bench_target.h"
#include "bench_windows.h"
#include "client_register.h"
#include "spin_edit.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kDefaultRounds = 3;

// The process's resident memory now and at its peak since the last reset, in MB (Linux).
double StatusMegabytes(const char* field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0)
            return std::atof(line.c_str() + length) / 1024.0;
    }
    return 0;
}

void ResetPeakMemory()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

void Settle(QWidget* window)
{
    QCoreApplication::processEvents();
    window->repaint();
    QCoreApplication::processEvents();
}

void PressCtrlV(QWidget* target)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_V, Qt::ControlModifier, QStringLiteral("\x16"));
    QCoreApplication::sendEvent(target, &release);
}

void Click(QWidget* button)
{
    const QPointF at = QRectF(button->rect()).center();
    QMouseEvent press(QEvent::MouseButtonPress, at, button->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, button->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &release);
}

struct Figures {
    double pasteMs = 0;
    double acceptMs = 0;
    double peakMb = 0;
};

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// Pastes `text` into SpinEdit1 of the open dialog and accepts; false when the dialog would not show
// or Accept stored neither the 5 the text reads nor the amount before it (a refused paste).
bool SpinEditRound(const QString& text, Figures& figures)
{
    Form1->ListBox1->setCurrentRow(0);
    Form3->LoadSelectedClient();
    if (!bench::ShowAndActivate(Form3))
        return false;
    const std::int32_t before = Clients[0].TaxCollectionAmount;
    QLineEdit* field = Form3->SpinEdit1->findChild<QLineEdit*>();
    Form3->SpinEdit1->setFocus();
    field->selectAll();
    QGuiApplication::clipboard()->setText(text);
    Settle(Form3);

    ResetPeakMemory();
    const double rss = StatusMegabytes("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    PressCtrlV(Form3->SpinEdit1);
    Settle(Form3);
    figures.pasteMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    Click(Form3->BitBtn1);
    QCoreApplication::processEvents();
    figures.acceptMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.peakMb = StatusMegabytes("VmHWM:") - rss;

    QGuiApplication::clipboard()->clear();
    const std::int32_t stored = Clients[0].TaxCollectionAmount;
    Clients[0].TaxCollectionAmount = before;
    if (Form3->isVisible() || (stored != 5 && stored != before)) {
        std::fprintf(stderr, "Accept stored %d (before %d)%s\n", stored, before,
                     Form3->isVisible() ? " and the dialog is still open" : "");
        return false;
    }
    return true;
}

// The same paste into a plain QLineEdit, and "Accept" there: reading its text as a number.
bool LineEditRound(const QString& text, Figures& figures)
{
    QWidget window;
    auto* field = new QLineEdit(&window);
    auto* layout = new QVBoxLayout(&window);
    layout->addWidget(field);
    if (!bench::ShowAndActivate(&window))
        return false;
    field->setFocus();
    QGuiApplication::clipboard()->setText(text);
    Settle(&window);

    ResetPeakMemory();
    const double rss = StatusMegabytes("VmRSS:");
    QElapsedTimer clock;
    clock.start();
    PressCtrlV(field);
    Settle(&window);
    figures.pasteMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    (void)field->text().trimmed().toInt();
    window.hide();
    QCoreApplication::processEvents();
    figures.acceptMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    figures.peakMb = StatusMegabytes("VmHWM:") - rss;
    QGuiApplication::clipboard()->clear();
    return true;
}

struct Size {
    std::string label;
    qsizetype length;
};

int RunBench(int rounds, const std::vector<Size>& sizes)
{
    SeedDefaultClients();
    Form1->RefreshClientList();
    Form1->Show();
    if (!bench::ShowAndActivate(Form1)) {
        std::fprintf(stderr, "the main window did not become active within 5 s\n");
        return 1;
    }
    std::printf("%-14s %10s %10s %10s %10s %12s %10s\n", "size", "paste ms", "accept ms", "peak MB", "line ms",
                "line acc ms", "line MB");
    for (const auto& [label, length] : sizes) {
        const QString text = QString(length - 1, u' ') + u'5';
        std::vector<double> paste, accept, peak, linePaste, lineAccept, linePeak;
        for (int round = 0; round < rounds; ++round) {
            Figures spin, line;
            if (!SpinEditRound(text, spin) || !LineEditRound(text, line))
                return 1;
            paste.push_back(spin.pasteMs);
            accept.push_back(spin.acceptMs);
            peak.push_back(spin.peakMb);
            linePaste.push_back(line.pasteMs);
            lineAccept.push_back(line.acceptMs);
            linePeak.push_back(line.peakMb);
        }
        std::printf("%-14s %10.1f %10.1f %10.1f %10.1f %12.1f %10.1f\n", label.c_str(), Median(paste),
                    Median(accept), Median(peak), Median(linePaste), Median(lineAccept), Median(linePeak));
        const std::string of = " of " + label;
        // Below a millisecond, or a megabyte, the difference is noise: the floors keep ratios honest.
        bench::PrintTarget(("spin edit paste" + of + " / plain line edit's").c_str(),
                           std::max(Median(paste), 1.0) / std::max(Median(linePaste), 1.0), 2.0);
        bench::PrintTarget(("Accept after a paste" + of + " / plain line edit's read").c_str(),
                           std::max(Median(accept), 1.0) / std::max(Median(lineAccept), 1.0), 2.0);
        bench::PrintTarget(("peak memory of a paste" + of + " / plain line edit's").c_str(),
                           std::max(Median(peak), 1.0) / std::max(Median(linePeak), 1.0), 2.0);
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    int rounds = kDefaultRounds;
    std::vector<Size> sizes = {{"the limit", TSpinEdit::MaxLength}, {"5 MB", 5 << 20}, {"50 MB", 50 << 20}};
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--sizes") == 0 && i + 1 < argc) {
            sizes.clear();
            for (char* token = std::strtok(argv[++i], ","); token; token = std::strtok(nullptr, ","))
                sizes.push_back({std::string(token) + " MB", static_cast<qsizetype>(std::atof(token) * (1 << 20))});
        } else if (std::atoi(argv[i]) > 0) {
            rounds = std::atoi(argv[i]);
        }
    }

    TApplication application(argc, argv);
    StartUp();
    const int status = RunBench(rounds, sizes);
    Clients.Clear();
    return status;
}
