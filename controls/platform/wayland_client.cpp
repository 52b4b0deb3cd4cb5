// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "wayland_client.h"

#include "on_wayland.h"

#include <QGuiApplication>
#include <QLibrary>

#include <optional>

#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
// Qt 6.4 hands out the wl_display only through its platform interface; QNativeInterface::
// QWaylandApplication does it from 6.5 on.
#include <qpa/qplatformnativeinterface.h>
#endif

namespace Wayland {

wl_display* QtDisplay()
{
    if (!OnWaylandPlatform())
        return nullptr;
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    auto* wayland = qGuiApp->nativeInterface<QNativeInterface::QWaylandApplication>();
    return wayland ? wayland->display() : nullptr;
#else
    QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
    return native ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display")) : nullptr;
#endif
}

namespace {

template <typename T>
bool lookUp(QLibrary& library, const char* name, T& into)
{
    into = reinterpret_cast<T>(library.resolve(name));
    return into != nullptr;
}

std::optional<Client> resolveClient()
{
    QLibrary library(QStringLiteral("wayland-client"), 0);
    Client c{};
    const bool all = lookUp(library, "wl_display_create_queue", c.createQueue)
                     && lookUp(library, "wl_event_queue_destroy", c.destroyQueue)
                     && lookUp(library, "wl_display_roundtrip_queue", c.roundtripQueue)
                     && lookUp(library, "wl_display_flush", c.flush)
                     && lookUp(library, "wl_proxy_create_wrapper", c.createWrapper)
                     && lookUp(library, "wl_proxy_wrapper_destroy", c.destroyWrapper)
                     && lookUp(library, "wl_proxy_set_queue", c.setQueue)
                     && lookUp(library, "wl_proxy_marshal_flags", c.marshalFlags)
                     && lookUp(library, "wl_proxy_add_listener", c.addListener)
                     && lookUp(library, "wl_proxy_get_version", c.version)
                     && lookUp(library, "wl_proxy_destroy", c.destroy)
                     && lookUp(library, "wl_registry_interface", c.registry)
                     && lookUp(library, "wl_seat_interface", c.seat)
                     && lookUp(library, "wl_keyboard_interface", c.keyboard)
                     && lookUp(library, "wl_surface_interface", c.surface);
    if (!all)
        return std::nullopt;
    return c;
}

}  // namespace

const Client* ClientCalls()
{
    static const std::optional<Client> client = resolveClient();
    return client ? &*client : nullptr;
}

}  // namespace Wayland
