// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "wayland_activation.h"

#include "wayland_client.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>

// Written against Qt 6.4.2's own request for a token (wayland_activation.h) and mutter 43's rule.
#if QT_VERSION < QT_VERSION_CHECK(6, 4, 0) || QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
#error "Written against Qt 6.4: check whether QWindow::requestActivate now asks for its token with a serial the compositor grants (the e2e.wayland-modal journey with HandOver a plain requestActivate), then widen this range"
#endif

struct wl_array;

namespace {

using Wayland::Interface;
using Wayland::Message;

// xdg-activation-v1 (wayland-protocols, staging), as its XML describes it.
const Interface* tokenType[] = {nullptr};
const Interface* activateTypes[] = {nullptr, nullptr};
const Interface* serialTypes[] = {nullptr, nullptr};
const Interface* surfaceType[] = {nullptr};
const Interface* noTypes[] = {nullptr};

const Message activationRequests[] = {
    {"destroy", "", noTypes},
    {"get_activation_token", "n", tokenType},
    {"activate", "so", activateTypes},
};
const Message tokenRequests[] = {
    {"set_serial", "uo", serialTypes},
    {"set_app_id", "s", noTypes},
    {"set_surface", "o", surfaceType},
    {"commit", "", noTypes},
    {"destroy", "", noTypes},
};
const Message tokenEvents[] = {{"done", "s", noTypes}};

const Interface activationInterface = {"xdg_activation_v1", 1, 3, activationRequests, 0, nullptr};
const Interface tokenInterface = {"xdg_activation_token_v1", 1, 5, tokenRequests, 1, tokenEvents};

enum : std::uint32_t {
    kDisplayGetRegistry = 1,
    kRegistryBind = 0,
    kSeatGetKeyboard = 1,
    kSeatRelease = 3,  // since version 5
    kKeyboardRelease = 0,  // since version 3
    kActivationDestroy = 0,
    kActivationGetToken = 1,
    kActivationActivate = 2,
    kTokenSetSerial = 0,
    kTokenSetSurface = 2,
    kTokenCommit = 3,
    kTokenDestroy = 4,
};
constexpr std::uint32_t kSeatKeyboard = 2;  // wl_seat.capability.keyboard

struct Globals {
    const Wayland::Client* wl = nullptr;
    wl_proxy* registry = nullptr;
    std::uint32_t activationName = 0;
    std::uint32_t seatName = 0;
    std::uint32_t seatVersion = 0;
};

struct SeatState {
    std::uint32_t capabilities = 0;
};

struct KeyboardState {
    bool entered = false;
    std::uint32_t serial = 0;
    wl_proxy* surface = nullptr;
};

struct TokenState {
    bool done = false;
    std::string token;
};

void onGlobal(void* data, wl_proxy*, std::uint32_t name, const char* interface, std::uint32_t version)
{
    auto* globals = static_cast<Globals*>(data);
    if (std::strcmp(interface, activationInterface.name) == 0)
        globals->activationName = name;
    else if (std::strcmp(interface, "wl_seat") == 0 && globals->seatName == 0) {
        globals->seatName = name;  // the first seat: Qt's keyboard is that one's too
        globals->seatVersion = version;
    }
}
void onGlobalRemove(void*, wl_proxy*, std::uint32_t) {}

void onCapabilities(void* data, wl_proxy*, std::uint32_t capabilities)
{
    static_cast<SeatState*>(data)->capabilities = capabilities;
}
void onSeatName(void*, wl_proxy*, const char*) {}

void onKeymap(void*, wl_proxy*, std::uint32_t, std::int32_t fd, std::uint32_t)
{
    ::close(fd);  // ours to close; the keymap itself is Qt's business
}
void onEnter(void* data, wl_proxy*, std::uint32_t serial, wl_proxy* surface, wl_array*)
{
    auto* state = static_cast<KeyboardState*>(data);
    *state = {true, serial, surface};
}
void onLeave(void* data, wl_proxy*, std::uint32_t, wl_proxy*)
{
    *static_cast<KeyboardState*>(data) = {};
}
void onKey(void*, wl_proxy*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onModifiers(void*, wl_proxy*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void onRepeatInfo(void*, wl_proxy*, std::int32_t, std::int32_t) {}

void onTokenDone(void* data, wl_proxy*, const char* token)
{
    auto* state = static_cast<TokenState*>(data);
    state->done = true;
    state->token = token;
}

struct RegistryListener {
    void (*global)(void*, wl_proxy*, std::uint32_t, const char*, std::uint32_t);
    void (*globalRemove)(void*, wl_proxy*, std::uint32_t);
};
struct SeatListener {
    void (*capabilities)(void*, wl_proxy*, std::uint32_t);
    void (*name)(void*, wl_proxy*, const char*);
};
struct KeyboardListener {
    void (*keymap)(void*, wl_proxy*, std::uint32_t, std::int32_t, std::uint32_t);
    void (*enter)(void*, wl_proxy*, std::uint32_t, wl_proxy*, wl_array*);
    void (*leave)(void*, wl_proxy*, std::uint32_t, wl_proxy*);
    void (*key)(void*, wl_proxy*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
    void (*modifiers)(void*, wl_proxy*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t);
    void (*repeatInfo)(void*, wl_proxy*, std::int32_t, std::int32_t);
};
struct TokenListener {
    void (*done)(void*, wl_proxy*, const char*);
};

const RegistryListener registryListener = {onGlobal, onGlobalRemove};
const SeatListener seatListener = {onCapabilities, onSeatName};
const KeyboardListener keyboardListener = {onKeymap, onEnter, onLeave, onKey, onModifiers, onRepeatInfo};
const TokenListener tokenListener = {onTokenDone};

template <typename Listener>
void listen(const Wayland::Client& wl, wl_proxy* proxy, const Listener& listener, void* data)
{
    // libwayland reads a listener as an array of function pointers, one an event.
    wl.addListener(proxy, reinterpret_cast<void (**)(void)>(const_cast<Listener*>(&listener)), data);
}

wl_proxy* surfaceOf(QWindow& window)
{
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_proxy*>(native->nativeResourceForWindow("surface", &window)) : nullptr;
}

// Everything of one hand-over lives on a queue of its own, which Qt's threads never dispatch,
// and goes with it: nothing is held between two.
class HandOverSession {
public:
    HandOverSession(const Wayland::Client& wl, wl_display* display) : wl_(wl), display_(display)
    {
        queue_ = wl_.createQueue(display_);
        if (queue_) {
            displayOnQueue_ = static_cast<wl_proxy*>(wl_.createWrapper(display_));
            if (displayOnQueue_)
                wl_.setQueue(displayOnQueue_, queue_);
        }
    }

    ~HandOverSession()
    {
        if (token_)
            wl_.marshalFlags(token_, kTokenDestroy, nullptr, wl_.version(token_), Wayland::kMarshalDestroy);
        if (keyboard_) {
            if (wl_.version(keyboard_) >= 3)
                wl_.marshalFlags(keyboard_, kKeyboardRelease, nullptr, wl_.version(keyboard_), Wayland::kMarshalDestroy);
            else
                wl_.destroy(keyboard_);
        }
        if (seat_) {
            if (wl_.version(seat_) >= 5)
                wl_.marshalFlags(seat_, kSeatRelease, nullptr, wl_.version(seat_), Wayland::kMarshalDestroy);
            else
                wl_.destroy(seat_);
        }
        if (activation_)
            wl_.marshalFlags(activation_, kActivationDestroy, nullptr, 1, Wayland::kMarshalDestroy);
        if (globals_.registry)
            wl_.destroy(globals_.registry);
        if (displayOnQueue_)
            wl_.destroyWrapper(displayOnQueue_);
        wl_.flush(display_);
        if (queue_)
            wl_.destroyQueue(queue_);
    }

    HandOverSession(const HandOverSession&) = delete;
    HandOverSession& operator=(const HandOverSession&) = delete;

    void Run(wl_proxy* from, wl_proxy* to)
    {
        if (!displayOnQueue_ || !findGlobals() || !bindSeat())
            return;
        // A keyboard made now is told at once where the seat's keyboard is, with the serial of
        // that enter, which the compositor takes as the proof of the focus.
        KeyboardState entered;
        keyboard_ = wl_.marshalFlags(seat_, kSeatGetKeyboard, wl_.keyboard, wl_.version(seat_), 0, nullptr);
        if (!keyboard_)
            return;
        listen(wl_, keyboard_, keyboardListener, &entered);
        if (!roundTrip() || !entered.entered || entered.surface != from)
            return;  // the keyboard has moved on meanwhile: nothing to hand over

        TokenState granted;
        token_ = wl_.marshalFlags(activation_, kActivationGetToken, &tokenInterface, 1, 0, nullptr);
        if (!token_)
            return;
        listen(wl_, token_, tokenListener, &granted);
        wl_.marshalFlags(token_, kTokenSetSerial, nullptr, 1, 0, entered.serial, seat_);
        wl_.marshalFlags(token_, kTokenSetSurface, nullptr, 1, 0, from);
        wl_.marshalFlags(token_, kTokenCommit, nullptr, 1, 0);
        if (!roundTrip() || !granted.done)
            return;
        wl_.marshalFlags(activation_, kActivationActivate, nullptr, 1, 0, granted.token.c_str(), to);
    }

private:
    bool roundTrip() { return wl_.roundtripQueue(display_, queue_) >= 0; }

    bool findGlobals()
    {
        globals_.wl = &wl_;
        globals_.registry = wl_.marshalFlags(displayOnQueue_, kDisplayGetRegistry, wl_.registry,
                                             wl_.version(displayOnQueue_), 0, nullptr);
        if (!globals_.registry)
            return false;
        listen(wl_, globals_.registry, registryListener, &globals_);
        if (!roundTrip() || globals_.activationName == 0 || globals_.seatName == 0)
            return false;
        activation_ = bind(globals_.activationName, &activationInterface, 1);
        return activation_ != nullptr;
    }

    bool bindSeat()
    {
        seat_ = bind(globals_.seatName, wl_.seat, std::min<std::uint32_t>(globals_.seatVersion, 5));
        if (!seat_)
            return false;
        listen(wl_, seat_, seatListener, &seatState_);
        return roundTrip() && (seatState_.capabilities & kSeatKeyboard) != 0;
    }

    wl_proxy* bind(std::uint32_t name, const Interface* interface, std::uint32_t version)
    {
        return wl_.marshalFlags(globals_.registry, kRegistryBind, interface, version, 0, name, interface->name,
                                version, nullptr);
    }

    const Wayland::Client& wl_;
    wl_display* const display_;
    wl_event_queue* queue_ = nullptr;
    wl_proxy* displayOnQueue_ = nullptr;
    Globals globals_;
    SeatState seatState_;
    wl_proxy* activation_ = nullptr;
    wl_proxy* seat_ = nullptr;
    wl_proxy* keyboard_ = nullptr;
    wl_proxy* token_ = nullptr;
};

bool typesFilled(const Wayland::Client& wl)
{
    tokenType[0] = &tokenInterface;
    activateTypes[1] = wl.surface;
    serialTypes[1] = wl.seat;
    surfaceType[0] = wl.surface;
    return true;
}

}  // namespace

namespace WaylandActivation {

void HandOver(QWindow& from, QWindow& to)
{
    wl_display* const display = Wayland::QtDisplay();
    const Wayland::Client* const wl = Wayland::ClientCalls();
    if (!display || !wl)
        return;
    static const bool typed = typesFilled(*wl);
    wl_proxy* const fromSurface = surfaceOf(from);
    wl_proxy* const toSurface = surfaceOf(to);
    if (!typed || !fromSurface || !toSurface)
        return;
    HandOverSession(*wl, display).Run(fromSurface, toSurface);
}

}  // namespace WaylandActivation
