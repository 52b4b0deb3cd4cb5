// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// What an action did, told to assistive technology alone: nothing is drawn and nothing sounds.
// Qt 6.4 has no announcement event; a screen reader (Orca) speaks an accessible object of role
// Notification when it is shown, as "notification <its name>". Each announcement is such an
// object of its own, shown once: a new one, so that no reader holds an old text for it.
//
// It is told once the focus has come to `where`'s window, after what the reader says of that
// focus (the window, the control, its row), which would otherwise talk over it: Select in Add
// Country closes the dialog first, and the main window gets the focus back later.

#include <QObject>
#include <QPointer>
#include <QString>

class QWidget;

// The object a screen reader is shown, with the text as its name; owned by the window it speaks
// for. Read by the interface the accessibility factory gives it.
class TAnnouncement : public QObject {
    Q_OBJECT
public:
    TAnnouncement(QWidget* window, QString text);
    QString Text() const { return text_; }

private:
    QString text_;
};

// Tells `text` once the focus is in `where`'s window. A later announcement replaces one still
// waiting for its window. Does nothing while no assistive technology listens.
void Announce(QWidget* where, const QString& text);
