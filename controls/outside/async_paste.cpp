// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "async_paste.h"

#include "x11_paste.h"

#include <QDropEvent>
#include <QGuiApplication>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTextCursor>

// Qt's readers of another program's data are told apart by their class names, QXcbClipboardMime
// and its base QInternalMimeData: no public API says whether the data is our own or a reader that
// waits for its owner (QClipboard::ownsClipboard is Qt's idea, not the X server's). The names are
// those of Qt 6.4; test_qt_internals_x_xcb fails when they no longer find Qt's objects.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4: run test_qt_internals_x_xcb (tests/forms) to check Qt's class names for another program's data, then widen this range"
#endif

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

const char* selectionName(QClipboard::Mode mode)
{
    return mode == QClipboard::Selection ? "PRIMARY" : "CLIPBOARD";
}

}  // namespace

namespace AsyncPaste {

bool Routes(QClipboard::Mode mode)
{
    if (!onX())
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (mode == QClipboard::Selection && !clipboard->supportsSelection())
        return false;
    // Qt answers from our own data only when the X server names us the owner; otherwise it hands
    // out its reader of another program's data, which waits for that program. Asking which one it
    // is costs a round trip to the X server alone. (Qt's own idea of owning a selection can be
    // wrong: a take with an older time than another client's is ignored by the server.)
    const QMimeData* data = clipboard->mimeData(mode);
    return !data || data->inherits("QXcbClipboardMime");
}

std::optional<QClipboard::Mode> RoutedModeOf(const QMimeData* source)
{
    if (!source || !onX())
        return std::nullopt;
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        // Qt's object for another program's selection, not yet asked for any data.
        if (Routes(mode) && QGuiApplication::clipboard()->mimeData(mode) == source)
            return mode;
    }
    return std::nullopt;
}

void Request(QClipboard::Mode mode, std::unique_ptr<PasteSpot> spot, std::int64_t maxBytes)
{
    X11Paste::Request(selectionName(mode), std::move(spot), 0, maxBytes);
}

void DropPending()
{
    X11Paste::DropPending();
}

namespace {

// A text edit's insert, which takes what a paste or a drop brings.
std::function<void(const QString&)> asMimeData(std::function<void(const QMimeData*)> insert)
{
    return [insert = std::move(insert)](const QString& text) {
        QMimeData data;
        data.setText(text);
        insert(&data);
    };
}

// Watches a text edit's viewport for drags from other programs.
class PaneDrops : public QObject {
public:
    PaneDrops(QPlainTextEdit* edit, std::function<void(const QMimeData*)> insert)
        : QObject(edit), edit_(edit), insert_(std::move(insert))
    {
        edit->viewport()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove) {
            const auto* drag = static_cast<QDropEvent*>(event);
            if (AsyncPaste::IsForeignDrag(drag) && !edit_->isReadOnly()) {
                const QPoint at = drag->position().toPoint();
                X11Paste::NoteDragOver(edit_, [this, at] {
                    const int position = edit_->cursorForPosition(at).position();
                    return TextEditSpot(edit_, position, position, asMimeData(insert_));
                });
            }
        } else if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) {
            X11Paste::NoteDragLeft(edit_);
        }
        return false;
    }

private:
    QPlainTextEdit* edit_;
    std::function<void(const QMimeData*)> insert_;
};

}  // namespace

bool PasteLater(QPlainTextEdit* edit, const QMimeData* source, std::function<void(const QMimeData*)> insert)
{
    const std::optional<QClipboard::Mode> mode = RoutedModeOf(source);
    if (!mode)
        return false;
    const QTextCursor now = edit->textCursor();
    Request(*mode, TextEditSpot(edit, now.selectionStart(), now.selectionEnd(), asMimeData(std::move(insert))));
    return true;
}

bool IsForeignDrag(const QDropEvent* event)
{
    // Qt wraps another program's drag data in its internal class, which asks that program when read.
    const QMimeData* data = event ? event->mimeData() : nullptr;
    return onX() && data && !event->source() && data->inherits("QInternalMimeData") && data->hasText();
}

void RouteDrops(QPlainTextEdit* edit, std::function<void(const QMimeData*)> insert)
{
    if (onX())
        new PaneDrops(edit, std::move(insert));  // belongs to the edit
}

}  // namespace AsyncPaste
