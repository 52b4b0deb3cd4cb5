// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "x11_selection_reader.h"

#include "x11_client_message.h"

#include <QByteArrayList>
#include <QSocketNotifier>

#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <algorithm>
#include <cstring>
#include <map>
#include <string>

namespace {

// The text targets, best first, as Qt's own plain-text rule takes them; a file list reads as its
// addresses.
constexpr std::array kTargets = {"UTF8_STRING", "text/plain;charset=utf-8", "STRING", "text/plain", "text/uri-list"};
constexpr std::size_t kLatin1 = 2;
constexpr std::size_t kUriList = 4;

// Events handled before the event loop gets its turn again: an owner that floods the requesting
// window must not keep the GUI thread in here.
constexpr int kEventsPerBatch = 256;
// One GetProperty request reads at most this many 32-bit units.
constexpr std::uint32_t kUnitsPerRequest = 1u << 18;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

template <class T>
Reply<T> reply(T* raw)
{
    return Reply<T>(raw, &std::free);
}

QString addressesOf(const QByteArray& uriList)
{
    QStringList addresses;
    for (QByteArray line : uriList.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        if (!line.isEmpty() && !line.startsWith('#'))
            addresses << QString::fromUtf8(line);
    }
    return addresses.join(u'\n');
}

}  // namespace

struct X11SelectionReader::Connection {
    xcb_connection_t* xcb = nullptr;
    xcb_window_t root = 0;
    std::map<std::string, xcb_atom_t> atoms;

    ~Connection()
    {
        if (xcb)
            xcb_disconnect(xcb);
    }
};

std::unique_ptr<X11SelectionReader> X11SelectionReader::Open(Limits limits)
{
    auto connection = std::make_unique<Connection>();
    int screenNumber = 0;
    connection->xcb = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection->xcb))
        return nullptr;
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection->xcb));
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return nullptr;
    connection->root = screens.data->root;
    return std::unique_ptr<X11SelectionReader>(new X11SelectionReader(std::move(connection), limits));
}

X11SelectionReader::X11SelectionReader(std::unique_ptr<Connection> connection, Limits limits)
    : c_(std::move(connection)), limits_(limits)
{
    notifier_ = std::make_unique<QSocketNotifier>(xcb_get_file_descriptor(c_->xcb), QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &X11SelectionReader::readEvents);
    for (QTimer* timer : {&waitTimer_, &totalTimer_, &moreEvents_})
        timer->setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, [this] {
        // An answer already in our socket counts: on a loaded machine the timer can have its turn
        // before the socket's. Refused only when what has come moves the read no further.
        const std::uint64_t read = reads_;
        readEvents();
        if (read == reads_ && window_ && !waitTimer_.isActive())
            finish(Outcome::Refused);
    });
    connect(&totalTimer_, &QTimer::timeout, this, [this] { finish(Outcome::Refused); });
    connect(&moreEvents_, &QTimer::timeout, this, &X11SelectionReader::readEvents);
}

X11SelectionReader::~X11SelectionReader()
{
    if (window_)
        xcb_destroy_window(c_->xcb, window_);
    xcb_flush(c_->xcb);
}

std::uint32_t X11SelectionReader::atom(const char* name)
{
    const auto found = c_->atoms.find(name);
    if (found != c_->atoms.end())
        return found->second;
    const auto answer = reply(xcb_intern_atom_reply(
        c_->xcb, xcb_intern_atom(c_->xcb, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr));
    const xcb_atom_t value = answer ? answer->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    c_->atoms.emplace(name, value);
    return value;
}

void X11SelectionReader::Read(const char* selection, std::uint32_t time, std::int64_t maxBytes)
{
    Cancel();
    selection_ = atom(selection);
    const auto owner = reply(xcb_get_selection_owner_reply(c_->xcb, xcb_get_selection_owner(c_->xcb, selection_), nullptr));
    moreEvents_.start(0);  // the round trips above may have queued events
    if (!owner || owner->owner == XCB_NONE) {
        // Not from inside this call: the caller may not be ready for the answer yet.
        // Nor once this read has been cancelled or another begun: the answer is this read's.
        QTimer::singleShot(0, this, [this, read = reads_] {
            if (read == reads_)
                emit finished(Outcome::NoText, {});
        });
        return;
    }
    window_ = xcb_generate_id(c_->xcb);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(c_->xcb, XCB_COPY_FROM_PARENT, window_, c_->root, -10, -10, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_ONLY, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    property_ = atom("QUORLANE_SELECTION");
    time_ = time;
    maxBytes_ = maxBytes > 0 ? std::min(maxBytes, limits_.maxBytes) : limits_.maxBytes;
    target_ = -1;
    totalTimer_.start(limits_.total);
    requestNextTarget();
}

void X11SelectionReader::Cancel()
{
    ++reads_;
    endWindow();
}

void X11SelectionReader::endWindow()
{
    waitTimer_.stop();
    totalTimer_.stop();
    if (window_) {
        xcb_destroy_window(c_->xcb, window_);
        xcb_flush(c_->xcb);
    }
    window_ = 0;
    incremental_ = false;
    type_ = XCB_ATOM_NONE;
    bytes_ = QByteArray();
}

void X11SelectionReader::finish(Outcome outcome, const QString& text)
{
    endWindow();
    emit finished(outcome, text);
}

void X11SelectionReader::requestNextTarget()
{
    if (++target_ >= static_cast<int>(kTargets.size())) {
        finish(Outcome::NoText);
        return;
    }
    xcb_convert_selection(c_->xcb, window_, selection_, atom(kTargets[static_cast<std::size_t>(target_)]), property_, time_);
    xcb_flush(c_->xcb);
    waitTimer_.start(limits_.answer);
}

void X11SelectionReader::readEvents()
{
    for (int handled = 0; handled < kEventsPerBatch; ++handled) {
        xcb_generic_event_t* event = xcb_poll_for_event(c_->xcb);
        if (!event) {
            if (xcb_connection_has_error(c_->xcb)) {
                notifier_->setEnabled(false);
                if (window_)
                    finish(Outcome::Refused);
            }
            return;
        }
        handle(event);
        std::free(event);
    }
    moreEvents_.start(0);
}

void X11SelectionReader::handle(const void* raw)
{
    const auto* event = static_cast<const xcb_generic_event_t*>(raw);
    switch (event->response_type & 0x7f) {
    case XCB_SELECTION_NOTIFY: {
        const auto* notify = static_cast<const xcb_selection_notify_event_t*>(raw);
        if (window_ && notify->requestor == window_ && notify->selection == selection_ && !incremental_
            && notify->target == atom(kTargets[static_cast<std::size_t>(target_)]))
            onSelectionNotify(notify->property);
        break;
    }
    case XCB_PROPERTY_NOTIFY: {
        const auto* change = static_cast<const xcb_property_notify_event_t*>(raw);
        if (window_ && incremental_ && change->window == window_ && change->atom == property_
            && change->state == XCB_PROPERTY_NEW_VALUE)
            onPropertyNewValue();
        break;
    }
    default:
        break;  // errors about a window that is gone, and whatever else comes
    }
}

void X11SelectionReader::onSelectionNotify(std::uint32_t property)
{
    waitTimer_.stop();
    if (property == XCB_ATOM_NONE) {
        requestNextTarget();
        return;
    }
    const auto head = reply(xcb_get_property_reply(
        c_->xcb, xcb_get_property(c_->xcb, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 1), nullptr));
    if (!head || head->type == XCB_ATOM_NONE) {
        requestNextTarget();
        return;
    }
    if (head->type == atom("INCR")) {
        // The announced size is a lower bound: refused when it already passes ours, and never
        // allocated, whatever it says.
        std::uint32_t announced = 0;
        if (head->format == 32 && xcb_get_property_value_length(head.get()) >= 4)
            std::memcpy(&announced, xcb_get_property_value(head.get()), 4);
        if (announced > maxBytes_) {
            finish(Outcome::Refused);
            return;
        }
        incremental_ = true;
        xcb_delete_property(c_->xcb, window_, property_);  // the owner's cue for the first piece
        xcb_flush(c_->xcb);
        waitTimer_.start(limits_.piece);
        return;
    }
    std::uint32_t type = 0;
    if (!takeProperty(type, bytes_)) {
        finish(Outcome::Refused);
        return;
    }
    type_ = type;
    finishWithText();
}

// Some owners answer every target with what they hold (xclip -t image/png does): only a text
// type is taken as text.
int X11SelectionReader::kindOf(std::uint32_t type)
{
    for (std::size_t i = 0; i < kTargets.size(); ++i) {
        if (type == atom(kTargets[i]))
            return static_cast<int>(i);
    }
    return -1;
}

void X11SelectionReader::finishWithText()
{
    if (kindOf(type_) < 0) {
        bytes_.clear();
        requestNextTarget();
        return;
    }
    finish(Outcome::Text, decoded());
}

void X11SelectionReader::onPropertyNewValue()
{
    const qsizetype before = bytes_.size();
    std::uint32_t type = 0;
    if (!takeProperty(type, bytes_)) {
        finish(Outcome::Refused);
        return;
    }
    // An owner that appends a piece before our delete of the one before leaves a notify behind
    // for bytes read already: the property is gone by then. Only a property that is there and
    // empty ends the transfer; a notify that finds none is no piece, and the wait goes on.
    if (type == XCB_ATOM_NONE)
        return;
    waitTimer_.stop();
    if (bytes_.size() == before) {  // the empty piece ends the transfer
        incremental_ = false;
        finishWithText();
        return;
    }
    if (type_ == XCB_ATOM_NONE)
        type_ = type;
    waitTimer_.start(limits_.piece);
}

bool X11SelectionReader::takeProperty(std::uint32_t& type, QByteArray& bytes)
{
    const auto head = reply(xcb_get_property_reply(
        c_->xcb, xcb_get_property(c_->xcb, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, 0, 0), nullptr));
    if (!head)
        return false;
    type = head->type;
    if (type == XCB_ATOM_NONE)
        return true;  // no such property: nothing to read or delete
    if (bytes.size() + std::int64_t{head->bytes_after} > maxBytes_)
        return false;
    std::uint32_t offset = 0;  // in 32-bit units
    for (std::uint32_t left = head->bytes_after; left > 0;) {
        const auto piece = reply(xcb_get_property_reply(
            c_->xcb, xcb_get_property(c_->xcb, 0, window_, property_, XCB_GET_PROPERTY_TYPE_ANY, offset, kUnitsPerRequest),
            nullptr));
        if (!piece)
            return false;
        const int length = xcb_get_property_value_length(piece.get());
        if (length <= 0 || bytes.size() + length > maxBytes_)
            break;  // changed under us: what was read stands
        bytes.append(static_cast<const char*>(xcb_get_property_value(piece.get())), length);
        offset += static_cast<std::uint32_t>(length) / 4;
        left = piece->bytes_after;
    }
    xcb_delete_property(c_->xcb, window_, property_);
    xcb_flush(c_->xcb);
    return true;
}

QString X11SelectionReader::decoded()
{
    QByteArray bytes = bytes_;
    if (bytes.endsWith('\0'))
        bytes.chop(1);  // some owners count the C string's terminator
    const int kind = kindOf(type_);
    if (kind == static_cast<int>(kUriList))
        return addressesOf(bytes);
    if (kind == static_cast<int>(kLatin1))
        return QString::fromLatin1(bytes);
    return QString::fromUtf8(bytes);
}

void X11SelectionReader::SendClientMessage(std::uint32_t window, const char* type, const std::uint32_t (&data)[5])
{
    SendX11ClientMessage(c_->xcb, window, atom(type), data);
}
