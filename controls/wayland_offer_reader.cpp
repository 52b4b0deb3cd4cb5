// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "wayland_offer_reader.h"

#include <QGuiApplication>
#include <QSocketNotifier>
#include <qpa/qplatformnativeinterface.h>

#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

// Our own proxies on Qt's display, all on one private queue. Its events are dispatched only by
// the round trips this reader makes itself: they wait for the compositor, which answers at once,
// never for another client. Qt's event thread goes on reading the display meanwhile (libwayland
// lets threads read it together), and queues our events on our queue.
struct WaylandOfferReader::Connection {
    wl_display* display = nullptr;  // Qt's
    wl_event_queue* queue = nullptr;
    wl_display* wrapper = nullptr;  // the display, with its new proxies on our queue
    wl_registry* registry = nullptr;
    wl_data_device_manager* manager = nullptr;
    std::uint32_t managerVersion = 0;
    wl_seat* seat = nullptr;
    std::uint32_t seatVersion = 0;
    wl_data_device* device = nullptr;
    // The offers announced and the types each offers; the selection is one of them, or none.
    std::map<wl_data_offer*, std::vector<std::string>> offers;
    wl_data_offer* selection = nullptr;

    ~Connection()
    {
        for (const auto& [offer, types] : offers)
            wl_data_offer_destroy(offer);
        if (device)
            managerVersion >= 2 ? wl_data_device_release(device) : wl_data_device_destroy(device);
        if (manager)
            wl_data_device_manager_destroy(manager);
        if (seat)
            seatVersion >= 5 ? wl_seat_release(seat) : wl_seat_destroy(seat);
        if (registry)
            wl_registry_destroy(registry);
        if (wrapper)
            wl_proxy_wrapper_destroy(wrapper);
        if (queue)
            wl_event_queue_destroy(queue);
        if (display)
            wl_display_flush(display);
    }

    bool Roundtrip() { return wl_display_roundtrip_queue(display, queue) >= 0; }

    void Forget(wl_data_offer* offer)
    {
        if (offers.erase(offer))
            wl_data_offer_destroy(offer);
    }

    static void Global(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version)
    {
        auto* c = static_cast<Connection*>(data);
        if (!c->manager && std::strcmp(interface, wl_data_device_manager_interface.name) == 0) {
            c->managerVersion = std::min<std::uint32_t>(version, 3);
            c->manager = static_cast<wl_data_device_manager*>(
                wl_registry_bind(registry, name, &wl_data_device_manager_interface, c->managerVersion));
        } else if (!c->seat && std::strcmp(interface, wl_seat_interface.name) == 0) {
            c->seatVersion = std::min<std::uint32_t>(version, 5);
            c->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, c->seatVersion));
        }
    }
    static void GlobalRemove(void*, wl_registry*, std::uint32_t) {}
    static constexpr wl_registry_listener registryListener{&Global, &GlobalRemove};

    static void Offered(void* data, wl_data_offer* offer, const char* type)
    {
        auto* c = static_cast<Connection*>(data);
        const auto found = c->offers.find(offer);
        if (found != c->offers.end())
            found->second.emplace_back(type);
    }
    static void SourceActions(void*, wl_data_offer*, std::uint32_t) {}
    static void Action(void*, wl_data_offer*, std::uint32_t) {}
    static constexpr wl_data_offer_listener offerListener{&Offered, &SourceActions, &Action};

    static void DataOffer(void* data, wl_data_device*, wl_data_offer* offer)
    {
        auto* c = static_cast<Connection*>(data);
        c->offers[offer];
        wl_data_offer_add_listener(offer, &offerListener, c);
    }
    // Drags never come to this device's (surface-less) client view; an offer for one is dropped.
    static void Enter(void* data, wl_data_device*, std::uint32_t, wl_surface*, wl_fixed_t, wl_fixed_t, wl_data_offer* offer)
    {
        static_cast<Connection*>(data)->Forget(offer);
    }
    static void Leave(void*, wl_data_device*) {}
    static void Motion(void*, wl_data_device*, std::uint32_t, wl_fixed_t, wl_fixed_t) {}
    static void Drop(void*, wl_data_device*) {}
    static void Selection(void* data, wl_data_device*, wl_data_offer* offer)
    {
        auto* c = static_cast<Connection*>(data);
        if (c->selection != offer && c->selection)
            c->Forget(c->selection);
        c->selection = offer;
    }
    static constexpr wl_data_device_listener deviceListener{&DataOffer, &Enter, &Leave, &Motion, &Drop, &Selection};

    // The type to ask for: UTF-8 text first.
    std::string TextType() const
    {
        const auto found = offers.find(selection);
        if (!selection || found == offers.end())
            return {};
        for (const char* wanted : {"text/plain;charset=utf-8", "UTF8_STRING", "text/plain", "TEXT", "STRING"}) {
            for (const std::string& type : found->second) {
                if (type == wanted)
                    return type;
            }
        }
        return {};
    }
};

std::unique_ptr<WaylandOfferReader> WaylandOfferReader::Open(Limits limits)
{
    if (QGuiApplication::platformName() != QLatin1String("wayland"))
        return nullptr;
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    auto* display = native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
    if (!display)
        return nullptr;
    auto c = std::make_unique<Connection>();
    c->display = display;
    c->queue = wl_display_create_queue(display);
    c->wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
    if (!c->queue || !c->wrapper)
        return nullptr;
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(c->wrapper), c->queue);
    c->registry = wl_display_get_registry(c->wrapper);
    wl_registry_add_listener(c->registry, &Connection::registryListener, c.get());
    if (!c->Roundtrip() || !c->manager || !c->seat)
        return nullptr;
    c->device = wl_data_device_manager_get_data_device(c->manager, c->seat);
    wl_data_device_add_listener(c->device, &Connection::deviceListener, c.get());
    if (!c->Roundtrip())  // the current selection
        return nullptr;
    return std::unique_ptr<WaylandOfferReader>(new WaylandOfferReader(std::move(c), limits));
}

WaylandOfferReader::WaylandOfferReader(std::unique_ptr<Connection> connection, Limits limits)
    : c_(std::move(connection)), limits_(limits)
{
    waitTimer_.setSingleShot(true);
    totalTimer_.setSingleShot(true);
    connect(&waitTimer_, &QTimer::timeout, this, [this] { finish(Outcome::Refused); });
    connect(&totalTimer_, &QTimer::timeout, this, [this] { finish(Outcome::Refused); });
}

WaylandOfferReader::~WaylandOfferReader()
{
    endPipe();
}

void WaylandOfferReader::Read(std::int64_t maxBytes)
{
    Cancel();
    maxBytes_ = maxBytes > 0 ? std::min(maxBytes, limits_.maxBytes) : limits_.maxBytes;
    // Brings the selection up to date: what the compositor has told by now.
    const bool connected = c_->Roundtrip();
    const std::string type = connected ? c_->TextType() : std::string();
    int ends[2];
    if (type.empty() || pipe2(ends, O_CLOEXEC | O_NONBLOCK) != 0) {
        const Outcome outcome = connected && type.empty() ? Outcome::NoText : Outcome::Refused;
        // Never from inside Read: a caller's state is not yet set when it returns.
        QMetaObject::invokeMethod(this, [this, outcome, read = reads_] {
            if (read == reads_)
                emit finished(outcome, {});
        }, Qt::QueuedConnection);
        return;
    }
    wl_data_offer_receive(c_->selection, type.c_str(), ends[1]);
    wl_display_flush(c_->display);
    ::close(ends[1]);
    fd_ = ends[0];
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &WaylandOfferReader::readPipe);
    waitTimer_.start(limits_.answer);
    totalTimer_.start(limits_.total);
}

void WaylandOfferReader::Cancel()
{
    ++reads_;
    endPipe();
}

void WaylandOfferReader::readPipe()
{
    char chunk[65536];
    for (;;) {
        const ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got > 0) {
            if (bytes_.size() + got > maxBytes_) {
                finish(Outcome::Refused);
                return;
            }
            bytes_.append(chunk, static_cast<qsizetype>(got));
            waitTimer_.start(limits_.piece);
            continue;
        }
        if (got == 0) {
            finish(Outcome::Text, QString::fromUtf8(bytes_));
            return;
        }
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN)
            finish(Outcome::Refused);
        return;  // more later
    }
}

void WaylandOfferReader::finish(Outcome outcome, const QString& text)
{
    endPipe();
    emit finished(outcome, text);
}

void WaylandOfferReader::endPipe()
{
    waitTimer_.stop();
    totalTimer_.stop();
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    bytes_.clear();
}
