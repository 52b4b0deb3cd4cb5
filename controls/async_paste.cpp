// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "async_paste.h"

#include "beep.h"
#include "keys.h"
#include "outside_text.h"
#ifdef QUORLANE_X11_SELECTIONS
#include "x11_selection_reader.h"

#include <xcb/xcb.h>
#endif

#include <QAbstractNativeEventFilter>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>

#include <algorithm>

namespace {

bool onX()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

// Whether the clipboard holds another Wayland client's data. Qt hands out what we set ourselves as
// it is, and wraps another client's offer in its internal class, which reads the offer's pipe on
// this thread, waiting for that client; asking which one it is asks the other client nothing.
bool foreignOnWayland()
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
    return data && data->inherits("QInternalMimeData");
}

#ifdef QUORLANE_X11_SELECTIONS

// The one pending paste and the reader that serves it; and the drops from other programs, whose
// XdndDrop it takes from Qt (which would read the data waiting for the source) while one of our
// controls is under the drag.
class Coordinator : public QObject, public QAbstractNativeEventFilter {
public:
    static Coordinator* Instance()
    {
        static QPointer<Coordinator> instance;
        if (!instance && qApp)
            instance = new Coordinator(qApp);  // goes with the application
        return instance;
    }

    ~Coordinator() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    void Request(const char* selection, QWidget* receiver, std::function<void(const QString&)> deliver,
                 std::uint32_t time = 0, std::int64_t maxBytes = 0)
    {
        if (!reader())
            return;  // no X connection of our own: nothing to paste from
        end(false);
        receiver_ = receiver;
        window_ = receiver->window();
        window_->installEventFilter(this);
        deliver_ = std::move(deliver);
        reader_->Read(selection, time, maxBytes);
    }

    void NoteDragOver(QWidget* receiver, std::function<std::function<void(const QString&)>()> prepare)
    {
        dragReceiver_ = receiver;
        prepareDrop_ = std::move(prepare);
    }
    void NoteDragLeft(QWidget* receiver)
    {
        if (dragReceiver_ == receiver) {
            dragReceiver_ = nullptr;
            prepareDrop_ = nullptr;
        }
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !dragReceiver_ || !prepareDrop_ || !reader())
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* drop = static_cast<const xcb_client_message_event_t*>(message);
        if (drop->format != 32 || drop->type != reader_->Atom("XdndDrop"))
            return false;
        const QPointer<QWidget> receiver = dragReceiver_;
        auto deliver = prepareDrop_();
        NoteDragLeft(receiver);
        const std::uint32_t source = drop->data.data32[0];
        // Qt's drag ends as if the drag had left; the source hears of the drop once the data is in.
        reader_->SendClientMessage(drop->window, "XdndLeave", {source, 0, 0, 0, 0});
        Request("XdndSelection", receiver, std::move(deliver), drop->data.data32[2]);
        dropSource_ = source;
        dropWindow_ = drop->window;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Hide) {
            end(false);
            reader_->Cancel();
        }
        return false;
    }

private:
    explicit Coordinator(QObject* parent) : QObject(parent) { qApp->installNativeEventFilter(this); }

    X11SelectionReader* reader()
    {
        if (!reader_) {
            reader_ = X11SelectionReader::Open();
            if (reader_)
                connect(reader_.get(), &X11SelectionReader::finished, this, &Coordinator::finished);
        }
        return reader_.get();
    }

    void finished(X11SelectionReader::Outcome outcome, const QString& text)
    {
        const QPointer<QWidget> receiver = receiver_;
        const auto deliver = std::move(deliver_);
        const bool delivers = receiver && deliver && outcome == X11SelectionReader::Outcome::Text && !text.isEmpty();
        end(delivers);
        if (!receiver || !deliver)
            return;
        if (outcome == X11SelectionReader::Outcome::Refused)
            Beep();
        else if (delivers)
            deliver(text);
    }

    // Forgets the pending paste; a drop's source is told whether its data was taken.
    void end(bool accepted)
    {
        if (dropSource_) {
            const std::uint32_t copy = accepted ? reader_->Atom("XdndActionCopy") : 0;
            reader_->SendClientMessage(dropSource_, "XdndFinished", {dropWindow_, accepted ? 1u : 0u, copy, 0, 0});
        }
        dropSource_ = 0;
        dropWindow_ = 0;
        if (window_)
            window_->removeEventFilter(this);
        window_ = nullptr;
        receiver_ = nullptr;
        deliver_ = nullptr;
    }

    std::unique_ptr<X11SelectionReader> reader_;
    QPointer<QWidget> receiver_;
    QPointer<QWidget> window_;
    std::function<void(const QString&)> deliver_;
    std::uint32_t dropSource_ = 0;
    std::uint32_t dropWindow_ = 0;
    QPointer<QWidget> dragReceiver_;
    std::function<std::function<void(const QString&)>()> prepareDrop_;
};

#else

// Without X there is nothing to read asynchronously.
class Coordinator {
public:
    static Coordinator* Instance() { return nullptr; }
    void Request(const char*, QWidget*, std::function<void(const QString&)>, std::uint32_t = 0, std::int64_t = 0) {}
    void NoteDragOver(QWidget*, std::function<std::function<void(const QString&)>()>) {}
    void NoteDragLeft(QWidget*) {}
};

#endif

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

void Request(QClipboard::Mode mode, QWidget* receiver, std::function<void(const QString&)> deliver,
             std::int64_t maxBytes)
{
    if (Coordinator* coordinator = Coordinator::Instance())
        coordinator->Request(selectionName(mode), receiver, std::move(deliver), 0, maxBytes);
}

namespace {

// Where a text edit's paste goes: from `start` to `end` as the document stands now. Cursors of
// the document's own move with every edit; text typed right at one goes after it. The two ends
// are kept apart: a cursor's anchor moves on such an insert.
std::function<void(const QString&)> deliveryInto(QPlainTextEdit* edit, int start, int end,
                                                 std::function<void(const QMimeData*)> insert)
{
    const auto tracking = [&](int position) {
        QTextCursor cursor(edit->document());
        cursor.setPosition(position);
        cursor.setKeepPositionOnInsert(true);
        return cursor;
    };
    const QTextCursor from = tracking(start);
    const QTextCursor to = tracking(end);
    const QPointer<QPlainTextEdit> guard(edit);
    return [guard, from, to, insert = std::move(insert)](const QString& text) {
        if (!guard)
            return;
        // The caret goes back where the user has moved it since, unless it stayed at the paste.
        QTextCursor user = guard->textCursor();
        const bool stayed = user.selectionStart() == from.position() && user.selectionEnd() == to.position();
        user.setKeepPositionOnInsert(true);
        QTextCursor at(guard->document());
        at.setPosition(from.position());
        at.setPosition(std::max(from.position(), to.position()), QTextCursor::KeepAnchor);
        guard->setTextCursor(at);
        QMimeData data;
        data.setText(text);
        insert(&data);
        if (guard && !stayed)
            guard->setTextCursor(user);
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
                if (Coordinator* coordinator = Coordinator::Instance())
                    coordinator->NoteDragOver(edit_, [this, at] {
                    const int position = edit_->cursorForPosition(at).position();
                    return deliveryInto(edit_, position, position, insert_);
                });
            }
        } else if (event->type() == QEvent::DragLeave || event->type() == QEvent::Drop) {
            if (Coordinator* coordinator = Coordinator::Instance())
                coordinator->NoteDragLeft(edit_);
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
    Request(*mode, edit, deliveryInto(edit, now.selectionStart(), now.selectionEnd(), std::move(insert)));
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

// Where a line edit's paste goes: the selection it replaces, moved along by the edits made while
// the paste is pending. A line edit tells no positions of its changes, so each change is found
// from the text before and after it.
class LineEditPasteRoute::Spot : public QObject {
public:
    explicit Spot(QLineEdit* line)
        : QObject(line), text_(line->text()),
          start_(line->hasSelectedText() ? line->selectionStart() : line->cursorPosition()),
          end_(start_ + (line->hasSelectedText() ? line->selectedText().size() : 0))
    {
        connect(line, &QLineEdit::textChanged, this, &Spot::follow);
    }

    void PlaceIn(QLineEdit* line) const
    {
        disconnect(line, nullptr, this, nullptr);
        if (end_ > start_)
            line->setSelection(static_cast<int>(start_), static_cast<int>(end_ - start_));
        else
            line->setCursorPosition(static_cast<int>(start_));
    }

private:
    void follow(const QString& now)
    {
        const qsizetype shorter = std::min(text_.size(), now.size());
        qsizetype prefix = 0;
        while (prefix < shorter && text_[prefix] == now[prefix])
            ++prefix;
        qsizetype suffix = 0;
        while (suffix < shorter - prefix && text_[text_.size() - 1 - suffix] == now[now.size() - 1 - suffix])
            ++suffix;
        const qsizetype oldEnd = text_.size() - suffix;
        const qsizetype newEnd = now.size() - suffix;
        // Before the change (or right at an insertion): stays; after it: shifts; inside what was
        // replaced: after what replaced it.
        const auto moved = [&](qsizetype at) {
            if (at <= prefix)
                return at;
            if (at >= oldEnd)
                return at + (newEnd - oldEnd);
            return newEnd;
        };
        start_ = moved(start_);
        end_ = std::max(start_, moved(end_));
        text_ = now;
    }

    QString text_;
    qsizetype start_;
    qsizetype end_;
};

LineEditPasteRoute::LineEditPasteRoute(QWidget* owner, QLineEdit* line, std::function<void(const QString&)> insert,
                                       std::int64_t maxBytes)
    : QObject(owner), owner_(owner), line_(line), insert_(std::move(insert)), maxBytes_(maxBytes)
{
    owner->installEventFilter(this);
    line->installEventFilter(this);
}

LineEditPasteRoute::~LineEditPasteRoute() = default;

bool LineEditPasteRoute::TakeKey(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::Paste) || line_->isReadOnly())
        return false;
    const QClipboard::Mode mode = PasteKeySource(event);
    if (!AsyncPaste::Routes(mode))
        return false;
    request(mode);
    event->accept();
    return true;
}

void LineEditPasteRoute::request(QClipboard::Mode mode)
{
    AsyncPaste::Request(mode, line_, delivery(new Spot(line_)), maxBytes_);
}

// Each request has its spot, which belongs to the line edit and goes once the paste is over; the
// last one replaces any before (one paste is pending).
std::function<void(const QString&)> LineEditPasteRoute::delivery(Spot* spot)
{
    if (spot_)
        spot_->deleteLater();
    spot_ = spot;
    const QPointer<QLineEdit> line(line_);
    const QPointer<Spot> guard(spot);
    return [line, guard, insert = insert_](const QString& text) {
        if (!line || !guard)
            return;
        guard->PlaceIn(line);
        guard->deleteLater();
        insert(text);
    };
}

bool LineEditPasteRoute::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        return watched == line_ && TakeKey(static_cast<QKeyEvent*>(event));
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (watched != line_ || mouse->button() != Qt::MiddleButton || line_->isReadOnly()
            || !AsyncPaste::Routes(QClipboard::Selection))
            return false;
        // As the line edit does: the press put the caret under the pointer; the paste goes there.
        line_->deselect();
        request(QClipboard::Selection);
        return true;
    }
    case QEvent::ContextMenu:
        if (!AsyncPaste::Routes(QClipboard::Clipboard) && !foreignOnWayland())
            return false;
        showMenu(static_cast<QContextMenuEvent*>(event)->globalPos());
        event->accept();
        return true;
    default:
        return false;
    }
}

// The line edit's menu asks the clipboard for its text to enable Paste, which waits for the
// owner: this one enables Paste without asking, and its Paste reads asynchronously. On Wayland,
// where nothing reads another client's clipboard asynchronously, Paste is enabled by the types the
// offer announces, and only Paste itself reads it, as the paste keys do there.
void LineEditPasteRoute::showMenu(QPoint globalPos)
{
    QMenu menu(owner_);
    const bool editable = !line_->isReadOnly();
    const bool readsLater = AsyncPaste::Routes(QClipboard::Clipboard);
    const bool pastes = editable && (readsLater || OffersText(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)));
    const bool selected = line_->hasSelectedText();
    const QPointer<QLineEdit> line(line_);
    const auto add = [&](const QString& text, QKeySequence::StandardKey key, bool enabled, auto action) {
        QAction* item = menu.addAction(text);
        item->setShortcut(key);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, [line, action] {
            if (line)
                action(line.data());
        });
    };
    add(QLineEdit::tr("&Undo"), QKeySequence::Undo, editable && line_->isUndoAvailable(), [](QLineEdit* l) { l->undo(); });
    add(QLineEdit::tr("&Redo"), QKeySequence::Redo, editable && line_->isRedoAvailable(), [](QLineEdit* l) { l->redo(); });
    menu.addSeparator();
    add(QLineEdit::tr("Cu&t"), QKeySequence::Cut, editable && selected, [](QLineEdit* l) { l->cut(); });
    add(QLineEdit::tr("&Copy"), QKeySequence::Copy, selected, [](QLineEdit* l) { l->copy(); });
    add(QLineEdit::tr("&Paste"), QKeySequence::Paste, pastes, [this, readsLater](QLineEdit*) {
        if (readsLater)
            request(QClipboard::Clipboard);
        else
            insert_(OfferedText(QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard)));
    });
    add(QLineEdit::tr("Delete"), QKeySequence::UnknownKey, editable && selected, [](QLineEdit* l) { l->del(); });
    menu.addSeparator();
    add(QLineEdit::tr("Select All"), QKeySequence::SelectAll, !line_->text().isEmpty(), [](QLineEdit* l) { l->selectAll(); });
    if (auto* spin = qobject_cast<QAbstractSpinBox*>(owner_)) {
        menu.addSeparator();
        const QAbstractSpinBox::StepEnabled steps = spin->isReadOnly() ? QAbstractSpinBox::StepNone : QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        const QPointer<QAbstractSpinBox> box(spin);
        menu.addAction(QAbstractSpinBox::tr("&Step up"), this, [box] { if (box) box->stepUp(); })->setEnabled(steps & QAbstractSpinBox::StepUpEnabled);
        menu.addAction(QAbstractSpinBox::tr("Step &down"), this, [box] { if (box) box->stepDown(); })->setEnabled(steps & QAbstractSpinBox::StepDownEnabled);
    }
    menu.exec(globalPos);
}
