// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The few libwayland-client calls this folder makes on Qt's own connection to the compositor.
// The program is not linked to libwayland-client (an X session has no use for it): Qt's Wayland
// plugin has loaded it, and the calls are looked up there. The protocol structures are those of
// wayland-util.h, whose layout libwayland keeps for its whole 1.x series.

#include <cstdint>

struct wl_display;
struct wl_event_queue;
struct wl_proxy;

namespace Wayland {

struct Interface;

struct Message {
    const char* name;
    const char* signature;
    const Interface** types;
};

struct Interface {
    const char* name;
    int version;
    int methodCount;
    const Message* methods;
    int eventCount;
    const Message* events;
};

// WL_MARSHAL_FLAG_DESTROY: the request is the proxy's destructor.
constexpr std::uint32_t kMarshalDestroy = 1;

struct Client {
    wl_event_queue* (*createQueue)(wl_display*);
    void (*destroyQueue)(wl_event_queue*);
    int (*roundtripQueue)(wl_display*, wl_event_queue*);
    int (*flush)(wl_display*);
    void* (*createWrapper)(void*);
    void (*destroyWrapper)(void*);
    void (*setQueue)(wl_proxy*, wl_event_queue*);
    wl_proxy* (*marshalFlags)(wl_proxy*, std::uint32_t opcode, const Interface*, std::uint32_t version,
                              std::uint32_t flags, ...);
    int (*addListener)(wl_proxy*, void (**)(void), void* data);
    std::uint32_t (*version)(wl_proxy*);
    void (*destroy)(wl_proxy*);
    const Interface* registry;
    const Interface* seat;
    const Interface* keyboard;
    const Interface* surface;
};

// Qt's display connection on its Wayland platform, otherwise null.
wl_display* QtDisplay();

// The calls, looked up once; null when libwayland-client is not loaded or lacks one of them.
const Client* ClientCalls();

}  // namespace Wayland
