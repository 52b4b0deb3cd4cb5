// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "selection_actions.h"

#include "describe.h"
#include "garbage.h"

#include <QApplication>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>

#include <algorithm>
#include <iterator>
#include <string>

// Puts random contents on the clipboard and the primary selection, from this program or from
// helper processes, and pastes them into the window under test. Start creates the helpers only on
// xcb; elsewhere both pointers stay null, which keeps ChangeSelection to the changes this program
// makes itself. ClipboardEvent picks a selection, then either changes what it holds or pastes from
// it, while PasteGarbage does both in one go. A command that a helper does not carry out is
// recorded in the journal as a failure. Finish releases and ends the helpers.
void SelectionActions::Start()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return;
    other_ = std::make_unique<OtherClient>(QCoreApplication::applicationDirPath()
                                           + QStringLiteral("/quorlane_selection_owner"));
    badOwner_ = std::make_unique<OtherClient>(QStringLiteral(QUORLANE_X_SELECTION_OWNER));
}

void SelectionActions::Finish()
{
    // The release is a command, so it has to be sent while the third client still exists.
    ReleaseBadOwner();
    other_.reset();
    badOwner_.reset();
}

void SelectionActions::PasteGarbage(QWidget* top, const Controls& c)
{
    // In about three cases of ten no field is clicked, and the paste is left to whatever has the
    // focus.
    QWidget* field = random_.Chance(70) ? FocusSomeTextField(random_, input_, c) : nullptr;
    const QString text = Garbage(random_, true);
    QApplication::clipboard()->setText(text);
    journal_.Trail("paste \"" + Printable(text) + "\" into " + Describe(field ? field : QApplication::focusWidget()).toStdString());
    // If the window was hidden or another came on top meanwhile, the clipboard stays changed but
    // no keys are sent.
    if (!top->isVisible() || TopWindow() != top)
        return;
    if (random_.Chance(30))
        input_.Key(top, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));  // replace all of it
    input_.Key(top, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    journal_.Count("pastes");
}

// The clipboard and the primary selection change hands, or a paste takes what they hold. On
// xcb the owner is this program or the second X client, which also drops them or dies;
// offscreen the clipboard lives in this process and there is no primary selection.
void SelectionActions::ClipboardEvent(QWidget* top, const Controls& c)
{
    const bool selection = QGuiApplication::clipboard()->supportsSelection();
    const QClipboard::Mode mode = selection && random_.Chance(50) ? QClipboard::Selection : QClipboard::Clipboard;
    if (random_.Chance(45))
        ChangeSelection(mode);
    else
        PasteFromSelection(top, c, mode);
}

void SelectionActions::ChangeSelection(QClipboard::Mode mode)
{
    const char* const which = OtherClient::ModeWord(mode);
    QClipboard* clipboard = QGuiApplication::clipboard();
    // Rolls below 50 are this program's own changes; those from 50 up need other_, so without it
    // the range is halved and the null pointer is not followed.
    const int roll = static_cast<int>(random_.Below(other_ ? 100 : 50));
    journal_.Count("selection changes");
    if (roll < 20) {
        const QString text = Garbage(random_, true);
        journal_.Trail(std::string("own ") + which + ": text \"" + Printable(text) + "\"");
        clipboard->setText(text, mode);
    } else if (roll < 35) {
        journal_.Trail(std::string("own ") + which + ": " + NonTextType() + " only");
        auto data = std::make_unique<QMimeData>();
        // NonTextType chose and stored the type when the journal entry was written, so the entry
        // and the data name the same one; asking again would draw anew.
        data->setData(QString::fromLatin1(lastNonTextType_), RandomBytes());
        clipboard->setMimeData(data.release(), mode);
    } else if (roll < 50) {
        journal_.Trail(std::string("own ") + which + ": cleared");
        // Takes 64 to 69 out of the other client's text range, which leaves 50 to 63 for the text
        // branch below.
        clipboard->clear(mode);
    } else if (roll < 70 && badOwner_ && roll >= 64) {
        // An owner that answers a paste badly or never: the window must not wait for it.
        static const char* const hows[] = {"silent", "hold 6c617465", "stall 1000 31", "stall 2000000000 31", "flood", "die 31"};
        const char* how = hows[random_.Below(std::size(hows))];
        journal_.Trail(std::string("a bad owner's ") + which + ": " + how);
        journal_.Count("bad owners");
        std::string error;
        if (!badOwner_->Send("take " + QByteArray(which) + ' ' + how, error))
            journal_.Fail(error);
    } else if (roll < 70) {
        const QString text = Garbage(random_, true);
        journal_.Trail(std::string("other client's ") + which + ": text \"" + Printable(text) + "\"");
        // Hex keeps spaces and line breaks in the text from splitting the command, which is one
        // line of words parted by spaces. An empty text leaves an empty last word, which the other
        // side reads as empty text.
        SendToOther("text " + QByteArray(which) + ' ' + text.toUtf8().toHex());
    } else if (roll < 82) {
        const char* type = NonTextType();
        journal_.Trail(std::string("other client's ") + which + ": " + type + " only");
        SendToOther("data " + QByteArray(which) + ' ' + type + ' ' + RandomBytes().toHex());
    } else if (roll < 90) {
        journal_.Trail(std::string("other client drops ") + which);
        SendToOther("clear " + QByteArray(which));
    } else {
        journal_.Trail("other client gone: no owner");
        // Killing the second client frees only what it owned, and the check that follows expects
        // no owner, so the third has to let go first.
        ReleaseBadOwner();
        if (!other_->Kill())
            journal_.Fail("the X server still names an owner after the second X client died");
    }
}

// Whatever the bad owner holds goes, so that no selection has an owner once the other client is gone.
void SelectionActions::ReleaseBadOwner()
{
    std::string error;
    if (badOwner_ && !badOwner_->Send("release", error))
        journal_.Fail(error);
}

void SelectionActions::PasteFromSelection(QWidget* top, const Controls& c, QClipboard::Mode mode)
{
    QWidget* field = FocusSomeTextField(random_, input_, c);
    if (!field || !top->isVisible() || TopWindow() != top) {
        journal_.Trail("paste: no text field here");
        return;
    }
    journal_.Count("pastes from the selections");
    if (mode == QClipboard::Selection) {
        // The X way: a middle click pastes the primary selection where it lands.
        QWidget* target = field;
        // A plain text edit takes mouse events on its viewport, not on its frame.
        if (auto* pane = qobject_cast<QPlainTextEdit*>(field))
            target = pane->viewport();
        journal_.Trail("middle-click paste into " + Describe(field).toStdString());
        // From 2 up to 24 pixels short of the width: a field 100 wide gives 2 to 76. One narrower
        // than 26 gives just 2, as max keeps the range from turning round.
        input_.MouseAt(target, QPoint(random_.Int(2, std::max(2, target->width() - 24)), target->height() / 2),
                       Qt::MiddleButton, Qt::NoModifier, false);
    } else if (random_.Chance(50)) {
        journal_.Trail("Ctrl+V into " + Describe(field).toStdString());
        input_.Key(top, Qt::Key_V, Qt::ControlModifier, QString(QChar(0x16)));
    } else {
        journal_.Trail("Shift+Insert into " + Describe(field).toStdString());
        input_.Key(top, Qt::Key_Insert, Qt::ShiftModifier);
    }
}

const char* SelectionActions::NonTextType()
{
    static const char* const types[] = {"image/png", "text/uri-list", "application/octet-stream",
                                        "application/x-qt-image", "x-special/gnome-copied-files"};
    lastNonTextType_ = types[random_.Below(std::size(types))];
    return lastNonTextType_;
}

QByteArray SelectionActions::RandomBytes()
{
    // Uninitialized is enough, as the loop writes each byte.
    QByteArray bytes(random_.Int(0, 64), Qt::Uninitialized);
    for (char& b : bytes)
        b = static_cast<char>(random_.Below(256));
    return bytes;
}

void SelectionActions::SendToOther(const QByteArray& command)
{
    // Needs other_ to be set, which the range of the roll in ChangeSelection ensures.
    std::string error;
    if (!other_->Send(command, error))
        journal_.Fail(error);
}
