// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What the windows must show and do. As they come up: the confirmation names the selected client,
// Edit Country shows that client, and no error box ever shows. After their handlers: Accept
// stores what the dialog shows, Select appends its row, the link hands its address to the desktop,
// Process shows the report. After every event: the main list mirrors the register, the lists'
// selected rows are what the windows act on, the catalogue is untouched, Process can be pressed,
// and the dialogs are up only as modal windows; and the register changed only as asked.

#include "journal.h"
#include "register_model.h"
#include "url_recorder.h"

#include <QObject>
#include <QStringList>

#include <optional>
#include <set>
#include <string>

class QMessageBox;

class WindowChecks : public QObject {
    Q_OBJECT
public:
    WindowChecks(Journal& journal, RegisterModel& model) : journal_(journal), model_(model) {}

    // Watches the windows from now on; the link's address is recorded, not opened, until Finish.
    void Start();
    void Finish();

    void CheckInvariants(const std::string& when);
    // Once only the main window is left: the last checks, every Yes carried out, every link click
    // handed on, and a long session having got to every kind of change.
    void CheckAtEnd();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ConfirmShown(QMessageBox* box);
    void EditShown();
    // The level the Edit dialog's radio buttons say, or 0 when they are not there or say none.
    static int DialogLevel();
    void AfterAccept();
    void AfterSelect();
    void AfterLinkClick();
    void AfterProcess();

    Journal& journal_;
    RegisterModel& model_;
    long rounds_ = 0;  // CheckInvariants calls
    QStringList catalogue_;
    std::optional<UrlRecorder> urls_;  // from Start to Finish
    qsizetype linkClicks_ = 0;
    std::set<QObject*> watchedBoxes_;
};
