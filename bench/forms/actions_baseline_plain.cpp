// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The actions' baseline: the program's windows in plain Qt widgets (plain_windows.h) doing the job
// of the program's buttons the way a plain Qt program does it, driven by action_driver.h as
// bench_actions drives the program. Not named bench_*: bench_actions runs it as a child.
//
// Each handler below was read against what the program runs in the same timed stretch; what the
// program does beyond it is named there, and counts against the program. Common to all: the
// program's application object catches errors around every event (TApplication::notify), and
// its windows carry focus rings and the keyboard work-arounds of controls/platform; neither is
// here. Nothing here hands the activation back when a dialog closes: plain Qt leaves that to a
// window manager, and these runs have none (the driver activates the main window before each
// action, outside the timed stretch).

#include "action_driver.h"
#include "plain_windows.h"
#include "process_report.h"
#include "report_sinks.h"

#include <QItemSelectionModel>
#include <QMessageBox>

#include <cstdlib>

namespace {

int SelectedRow(const QListWidget* list)
{
    const QModelIndexList rows = list->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.first().row();
}

}  // namespace

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PlainWindows::SetUpApplication();
    PlainWindows::MainWindow main;
    PlainWindows::AddCountry add;
    PlainWindows::EditCountry edit;
    QListWidget* const list = main.list;

    std::vector<std::string> catalogue;
    for (const char* name : kCatalogue)
        catalogue.emplace_back(name);
    ActionBench::FillRegister(catalogue);
    list->clear();
    for (std::int32_t i = 0; i < Clients.Length(); ++i)
        list->addItem(QString::fromLatin1(Clients[i].Name.c_str()));

    // Delete. Timed "confirm": from the click to the box up. The program's box (ConfirmYesNo)
    // also has a focus ring, keeps Yes before No through a style of its own, draws its icon at
    // the screen's density, centres itself on the screen by the frame it expects, and notes the
    // active window to give the activation back. Timed "delete": from Yes to the list repainted.
    // The program then hands the activation back to the main window (ExecHandingBack), waits
    // on Wayland for the box's pending frame before hiding it (HideBetweenFrames) and for Qt's
    // frame thread before destroying it (AwaitFrameThread), and rebuilds the list by comparing
    // it with the register (RefreshClientList: the same one row out, found by a comparison of
    // the names).
    QObject::connect(main.remove, &QPushButton::clicked, [&] {
        const int row = SelectedRow(list);
        if (row < 0)
            return;
        QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"),
                        QStringLiteral("Are you sure you want to delete: ") + list->item(row)->text(),
                        QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
        box.setEscapeButton(QMessageBox::No);
        if (box.exec() != QMessageBox::Yes)
            return;
        DeleteClient(row);
        delete list->takeItem(row);
        list->selectionModel()->clear();
    });
    // Timed "process": from the click to the pane repainted. The program also disables and
    // enables the button around the work (TBitBtn draws that only if it shows), and gathers the
    // lines in its update bracket before the same one setPlainText.
    QObject::connect(main.process, &QPushButton::clicked, [&] {
        TextSink report;
        BuildProcessReport(Clients, report);
        main.pane->setPlainText(QString::fromLatin1(report.Text().c_str()));
    });
    // Timed "add": from the click to the dialog up. The program's ShowModal also makes the main
    // window the dialog's transient parent, centres the dialog by its expected frame the first
    // time, fits Qt's Wayland title bar, raises and activates it and shows its focus ring.
    QObject::connect(main.add, &QPushButton::clicked, [&] { add.window.exec(); });
    // Timed "select": from Select to the main list repainted with the new row. The program also
    // hides the dialog between frames on Wayland (HideBetweenFrames) and hands the activation
    // back to the main window (ShowModal), and adds the row by comparing the list with the
    // register (RefreshClientList).
    QObject::connect(add.select, &QPushButton::clicked, [&] {
        const int row = SelectedRow(add.list);
        if (row < 0)
            return;
        const std::string name = add.list->item(row)->text().toStdString();
        if (ClientExists(name))
            return;
        AddClient(name);
        add.window.accept();
        list->addItem(QString::fromLatin1(name.c_str()));
        list->selectionModel()->clear();
    });
    QObject::connect(add.cancel, &QPushButton::clicked, &add.window, &QDialog::reject);
    // Timed "edit": from the click to the dialog up, as "add"; the program's dialog also keeps
    // each spin edit's enabled state in step with its group box (SyncSpinEditStates).
    QObject::connect(main.edit, &QPushButton::clicked, [&] {
        const int row = SelectedRow(list);
        if (row < 0)
            return;
        const Kelvaro_Client_Structure_FrameWork& client = Clients[row];
        if (client.Level >= 1 && client.Level <= 3)
            edit.levels[static_cast<std::size_t>(client.Level - 1)]->setChecked(true);
        edit.boxes[0]->setEnabled(client.Level >= 2);
        edit.boxes[1]->setEnabled(client.Level >= 3);
        edit.amounts[0]->setValue(client.TaxCollectionAmount);
        edit.amounts[1]->setValue(client.AdditionalRequests);
        edit.amounts[2]->setValue(client.TotalCitizensAmount);
        edit.amounts[3]->setValue(client.AdditionalAmount);
        edit.window.exec();
    });
    QObject::connect(edit.cancel, &QPushButton::clicked, &edit.window, &QDialog::reject);

    ActionBench::Program program;
    program.main = &main.window;
    program.selectRow = [&](int row) { list->setCurrentRow(row, QItemSelectionModel::ClearAndSelect); };
    program.addButton = main.add;
    program.editButton = main.edit;
    program.deleteButton = main.remove;
    program.processButton = main.process;
    program.answerYes = [](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::Yes)->click(); };
    program.answerNo = [](QWidget* box) { static_cast<QMessageBox*>(box)->button(QMessageBox::No)->click(); };
    program.closeDialog = [](QWidget* dialog) { static_cast<QDialog*>(dialog)->reject(); };
    program.selectInCatalogue = [&](QWidget*, const std::string& name) {
        const QList<QListWidgetItem*> found = add.list->findItems(QString::fromLatin1(name.c_str()), Qt::MatchExactly);
        if (!found.isEmpty())
            add.list->setCurrentItem(found.first(), QItemSelectionModel::ClearAndSelect);
    };
    program.pressSelect = [&](QWidget*) { add.select->click(); };
    program.deleteClientUntimed = [&](int row) {
        DeleteClient(row);
        delete list->takeItem(row);
    };
    program.consistent = [&] {
        if (list->count() != Clients.Length())
            return false;
        for (int i = 0; i < list->count(); ++i) {
            if (list->item(i)->text() != QString::fromLatin1(Clients[i].Name.c_str()))
                return false;
        }
        return true;
    };

    const int rounds = argc >= 2 && std::atoi(argv[1]) > 0 ? std::atoi(argv[1]) : 15;
    PlainWindows::CentreOnScreen(main.window);
    main.window.show();
    main.window.raise();
    main.window.activateWindow();
    QTimer::singleShot(0, [&] { QCoreApplication::exit(ActionBench::RunActions(program, rounds)); });
    const int status = application.exec();
    Clients.Clear();
    return status;
}
