// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The clipboard's and the primary selection's share of the actions: garbage pasted, the
// selections changing hands, and pastes of whatever they hold. On xcb the owner is this program or
// a second X client, which also drops them and dies, or a third that answers pastes badly or
// never; offscreen the clipboard lives in this process and there is no primary selection.

#include "journal.h"
#include "other_client.h"
#include "random.h"
#include "window_controls.h"
#include "window_input.h"

#include <QByteArray>
#include <QClipboard>

#include <memory>

class QWidget;

class SelectionActions {
public:
    SelectionActions(Random& random, WindowInput& input, Journal& journal)
        : random_(random), input_(input), journal_(journal)
    {
    }

    // Brings in the other X clients, on xcb; they start with their first command.
    void Start();
    // Ends them, leaving no selection with an owner of theirs.
    void Finish();

    // Garbage put on the clipboard and pasted with Ctrl+V, mostly into a text field clicked first.
    void PasteGarbage(QWidget* top, const Controls& c);
    // The selections change hands, or a paste takes what they hold.
    void ClipboardEvent(QWidget* top, const Controls& c);

private:
    void ChangeSelection(QClipboard::Mode mode);
    void ReleaseBadOwner();
    void PasteFromSelection(QWidget* top, const Controls& c, QClipboard::Mode mode);
    const char* NonTextType();
    QByteArray RandomBytes();
    void SendToOther(const QByteArray& command);

    Random& random_;
    WindowInput& input_;
    Journal& journal_;
    std::unique_ptr<OtherClient> other_;  // the second X client, on xcb only
    std::unique_ptr<OtherClient> badOwner_;  // a third, answering pastes badly
    const char* lastNonTextType_ = "";
};
