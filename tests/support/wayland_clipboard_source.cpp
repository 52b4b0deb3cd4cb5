// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Another Wayland client for the tests: holds the clipboard and gives its text out as slowly as it
// is told, on libwayland-client alone (a toolkit would answer for it). Commands come on stdin, one
// a line, and each is answered "ok" (or "error") on stdout once done:
//   take <serial>   offers text/plain;charset=utf-8 on the clipboard with that input serial, "ok"
//                   once the compositor has seen the request
//   asked           "ok" once someone has asked for the text (its pipe is here)
//   piece <hex>     writes those UTF-8 bytes into every asker's pipe and keeps them open
//   answer          closes the pipes: the text is complete
// Without "piece" or "answer" the source stays silent. The process ends when stdin closes.

#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Source {
    wl_display* display = nullptr;
    wl_data_device_manager* manager = nullptr;
    wl_seat* seat = nullptr;
    wl_data_device* device = nullptr;
    wl_data_source* source = nullptr;
    std::vector<int> pipes;  // of every asker, each served alike
};

void global(void* data, wl_registry* registry, std::uint32_t name, const char* interface, std::uint32_t)
{
    auto* s = static_cast<Source*>(data);
    if (!s->manager && std::strcmp(interface, wl_data_device_manager_interface.name) == 0)
        s->manager = static_cast<wl_data_device_manager*>(wl_registry_bind(registry, name, &wl_data_device_manager_interface, 1));
    else if (!s->seat && std::strcmp(interface, wl_seat_interface.name) == 0)
        s->seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
}
void globalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener registryListener{&global, &globalRemove};

void target(void*, wl_data_source*, const char*) {}
void send(void* data, wl_data_source*, const char*, std::int32_t fd)
{
    static_cast<Source*>(data)->pipes.push_back(fd);
}
void cancelled(void* data, wl_data_source* source)
{
    auto* s = static_cast<Source*>(data);
    wl_data_source_destroy(source);
    if (s->source == source)
        s->source = nullptr;
}
const wl_data_source_listener sourceListener{&target, &send, &cancelled, nullptr, nullptr, nullptr};

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Handles what the compositor has sent, without waiting for more.
bool dispatch(Source& s)
{
    while (wl_display_prepare_read(s.display) != 0)
        wl_display_dispatch_pending(s.display);
    wl_display_flush(s.display);
    pollfd fd{wl_display_get_fd(s.display), POLLIN, 0};
    if (::poll(&fd, 1, 0) > 0)
        wl_display_read_events(s.display);
    else
        wl_display_cancel_read(s.display);
    return wl_display_dispatch_pending(s.display) >= 0;
}

// Waits for the compositor, and on stdin for nothing: until `done` holds or the connection fails.
template <typename Done>
bool waitFor(Source& s, Done done)
{
    while (!done()) {
        if (wl_display_dispatch(s.display) < 0)
            return false;
    }
    return true;
}

}  // namespace

int main()
{
    Source s;
    s.display = wl_display_connect(nullptr);
    if (!s.display) {
        std::fprintf(stderr, "wayland_clipboard_source: no Wayland display\n");
        return 1;
    }
    wl_registry* registry = wl_display_get_registry(s.display);
    wl_registry_add_listener(registry, &registryListener, &s);
    wl_display_roundtrip(s.display);
    if (!s.manager || !s.seat) {
        std::fprintf(stderr, "wayland_clipboard_source: no data device manager or seat\n");
        return 1;
    }
    s.device = wl_data_device_manager_get_data_device(s.manager, s.seat);

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream words(line);
        std::string command;
        words >> command;
        bool ok = true;
        if (command == "take") {
            std::uint32_t serial = 0;
            words >> serial;
            s.source = wl_data_device_manager_create_data_source(s.manager);
            wl_data_source_add_listener(s.source, &sourceListener, &s);
            wl_data_source_offer(s.source, "text/plain;charset=utf-8");
            wl_data_device_set_selection(s.device, s.source, serial);
            ok = wl_display_roundtrip(s.display) >= 0 && s.source;
        } else if (command == "asked") {
            ok = waitFor(s, [&] { return !s.pipes.empty(); });
        } else if (command == "piece") {
            std::string hex;
            words >> hex;
            const std::string bytes = fromHex(hex);
            ok = !s.pipes.empty();
            for (const int pipe : s.pipes)
                ok = ::write(pipe, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ok;
        } else if (command == "answer") {
            ok = !s.pipes.empty();
            for (const int pipe : s.pipes)
                ::close(pipe);
            s.pipes.clear();
        } else {
            ok = false;
        }
        ok = dispatch(s) && ok;
        std::cout << (ok ? "ok" : "error") << std::endl;
    }
    for (const int pipe : s.pipes)
        ::close(pipe);
    if (s.source)
        wl_data_source_destroy(s.source);
    wl_data_device_destroy(s.device);
    wl_data_device_manager_destroy(s.manager);
    wl_seat_destroy(s.seat);
    wl_registry_destroy(registry);
    wl_display_disconnect(s.display);
    return 0;
}
