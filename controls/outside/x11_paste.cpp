// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "x11_paste.h"

#ifdef QUORLANE_X11_SELECTIONS

#include "beep.h"
#include "x11_selection_reader.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// The one pending paste and the reader that serves it; and the drops from other programs, whose
// XdndDrop it takes from Qt (which would read the data waiting for the source) while one of our
// controls is under the drag.
class Coordinator : public QObject, public QAbstractNativeEventFilter {
public:
    static Coordinator* Instance()
    {
        if (!instance() && qApp)
            instance() = new Coordinator(qApp);  // goes with the application
        return instance();
    }
    // The coordinator if one has been made (no paste can be pending otherwise).
    static Coordinator* Existing() { return instance(); }

    ~Coordinator() override
    {
        if (qApp)
            qApp->removeNativeEventFilter(this);
    }

    void Request(const char* selection, std::unique_ptr<PasteSpot> spot, std::uint32_t time = 0,
                 std::int64_t maxBytes = 0)
    {
        if (!reader())
            return;  // no X connection of our own: nothing to paste from
        Drop();  // one paste at a time: the pending one fails
        QWidget* receiver = spot ? spot->Receiver() : nullptr;
        if (!receiver)
            return;
        // The spot goes with its control at the latest; a lost place drops the paste.
        spot->setParent(receiver);
        spot_ = spot.release();
        spot_->OnLost([this] { Drop(); });
        window_ = receiver->window();
        window_->installEventFilter(this);
        reader_->Read(selection, time, maxBytes);
    }

    // Drops the pending paste, if any, with the beep of a failed paste; a drop's source is told
    // its data was not taken.
    void Drop()
    {
        const QPointer<PasteSpot> spot = detach();
        if (!spot)
            return;
        reader_->Cancel();
        tellDropSource(false);
        spot->deleteLater();
        Beep();
    }

    void NoteDragOver(QWidget* receiver, std::function<std::unique_ptr<PasteSpot>()> prepare)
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
        std::unique_ptr<PasteSpot> spot = prepareDrop_();
        NoteDragLeft(dragReceiver_);
        const std::uint32_t source = drop->data.data32[0];
        // Qt's drag ends as if the drag had left; the source hears of the drop once the data is in.
        reader_->SendClientMessage(drop->window, "XdndLeave", {source, 0, 0, 0, 0});
        Request("XdndSelection", std::move(spot), drop->data.data32[2]);
        dropSource_ = source;
        dropWindow_ = drop->window;
        return true;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::Hide)
            Drop();
        return false;
    }

private:
    explicit Coordinator(QObject* parent) : QObject(parent) { qApp->installNativeEventFilter(this); }

    static QPointer<Coordinator>& instance()
    {
        static QPointer<Coordinator> coordinator;
        return coordinator;
    }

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
        const QPointer<PasteSpot> spot = detach();
        bool taken = false;
        if (spot && outcome == X11SelectionReader::Outcome::Text && !text.isEmpty()) {
            taken = spot->Deliver(text);
            if (!taken)
                Beep();  // the control can take nothing now (disabled, read-only)
        } else if (spot && outcome == X11SelectionReader::Outcome::Refused) {
            Beep();
        }
        tellDropSource(taken);
        if (spot)
            spot->deleteLater();
    }

    // Forgets the pending paste and hands back its spot, before anything is delivered to it, so
    // that the delivery starts from no pending paste.
    QPointer<PasteSpot> detach()
    {
        const QPointer<PasteSpot> spot = spot_;
        spot_ = nullptr;
        if (spot)
            spot->OnLost(nullptr);
        if (window_)
            window_->removeEventFilter(this);
        window_ = nullptr;
        return spot;
    }

    // A drop's source is told whether its data was taken.
    void tellDropSource(bool accepted)
    {
        if (dropSource_) {
            const std::uint32_t copy = accepted ? reader_->Atom("XdndActionCopy") : 0;
            reader_->SendClientMessage(dropSource_, "XdndFinished", {dropWindow_, accepted ? 1u : 0u, copy, 0, 0});
        }
        dropSource_ = 0;
        dropWindow_ = 0;
    }

    std::unique_ptr<X11SelectionReader> reader_;
    QPointer<PasteSpot> spot_;
    QPointer<QWidget> window_;
    std::uint32_t dropSource_ = 0;
    std::uint32_t dropWindow_ = 0;
    QPointer<QWidget> dragReceiver_;
    std::function<std::unique_ptr<PasteSpot>()> prepareDrop_;
};

}  // namespace

namespace X11Paste {

void Request(const char* selection, std::unique_ptr<PasteSpot> spot, std::uint32_t time, std::int64_t maxBytes)
{
    if (Coordinator* coordinator = Coordinator::Instance())
        coordinator->Request(selection, std::move(spot), time, maxBytes);
}

void DropPending()
{
    if (Coordinator* coordinator = Coordinator::Existing())
        coordinator->Drop();
}

void NoteDragOver(QWidget* receiver, std::function<std::unique_ptr<PasteSpot>()> prepare)
{
    if (Coordinator* coordinator = Coordinator::Instance())
        coordinator->NoteDragOver(receiver, std::move(prepare));
}

void NoteDragLeft(QWidget* receiver)
{
    if (Coordinator* coordinator = Coordinator::Existing())
        coordinator->NoteDragLeft(receiver);
}

}  // namespace X11Paste

#else

namespace X11Paste {

void Request(const char*, std::unique_ptr<PasteSpot>, std::uint32_t, std::int64_t) {}
void DropPending() {}
void NoteDragOver(QWidget*, std::function<std::unique_ptr<PasteSpot>()>) {}
void NoteDragLeft(QWidget*) {}

}  // namespace X11Paste

#endif
