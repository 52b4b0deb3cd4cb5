// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Another Wayland client for the tests: holds the clipboard, on libwayland-client alone (a toolkit
// would answer for it), and gives its text at once or never: whoever asks a silent source waits.
// Commands come on stdin, one a line, and each is answered "ok" (or "error") on stdout once done:
//   take <step> <tag> [<hex>]
//                      offers text/plain;charset=utf-8 and application/x-quorlane-tag-<tag> (by
//                      which a test knows this offer from an earlier one) on the clipboard; "ok"
//                      once the compositor has handled it. With <hex>, every asker gets those
//                      UTF-8 bytes at once; without, the source is silent.
//   askers             "ok N": how many have asked for the text so far, once what the compositor
//                      had sent by then is in. weston's clipboard manager asks every new
//                      clipboard source itself, before any client does.
// A take needs a serial newer than the clipboard's, and this client has no input event to take
// one from: it takes the compositor's latest serial plus <step>, which a test raises with each take
// (weston compares serials and asks no more). The process ends when stdin closes.

#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>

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
    std::string text;        // what an asker gets at once
    bool silent = true;
    std::vector<int> pipes;  // of every asker of a silent source, held open: the text never comes
    int askers = 0;
    std::uint32_t latestSerial = 0;
    bool synced = false;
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
    auto* s = static_cast<Source*>(data);
    ++s->askers;
    if (s->silent) {
        s->pipes.push_back(fd);
        return;
    }
    if (::write(fd, s->text.data(), s->text.size()) != static_cast<ssize_t>(s->text.size()))
        std::fprintf(stderr, "wayland_clipboard_source: an asker took not all of the text\n");
    ::close(fd);
}

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}
void cancelled(void* data, wl_data_source* source)
{
    auto* s = static_cast<Source*>(data);
    wl_data_source_destroy(source);
    if (s->source == source)
        s->source = nullptr;
}
const wl_data_source_listener sourceListener{&target, &send, &cancelled, nullptr, nullptr, nullptr};

// A sync's answer carries the serial the compositor handed out last.
void synced(void* data, wl_callback* callback, std::uint32_t serial)
{
    auto* s = static_cast<Source*>(data);
    s->latestSerial = serial;
    s->synced = true;
    wl_callback_destroy(callback);
}
const wl_callback_listener syncListener{&synced};

bool latestSerial(Source& s)
{
    s.synced = false;
    wl_callback_add_listener(wl_display_sync(s.display), &syncListener, &s);
    while (!s.synced) {
        if (wl_display_dispatch(s.display) < 0)
            return false;
    }
    return true;
}

// Carries out one command line and says how it went.
void carryOut(Source& s, const std::string& line)
{
    std::istringstream words(line);
    std::string command;
    words >> command;
    std::string answer = "error";
    if (command == "take") {
        std::uint32_t step = 0;
        std::string tag;
        std::string hex;
        words >> step >> tag >> hex;
        s.silent = hex.empty();
        s.text = fromHex(hex);
        if (step > 0 && !tag.empty() && latestSerial(s)) {
            if (s.source)
                wl_data_source_destroy(s.source);
            s.source = wl_data_device_manager_create_data_source(s.manager);
            wl_data_source_add_listener(s.source, &sourceListener, &s);
            wl_data_source_offer(s.source, "text/plain;charset=utf-8");
            wl_data_source_offer(s.source, ("application/x-quorlane-tag-" + tag).c_str());
            wl_data_device_set_selection(s.device, s.source, s.latestSerial + step);
            if (wl_display_roundtrip(s.display) >= 0 && s.source)
                answer = "ok";
        }
    } else if (command == "askers") {
        if (wl_display_roundtrip(s.display) >= 0)
            answer = "ok " + std::to_string(s.askers);
    }
    std::cout << answer << std::endl;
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

    // The compositor's requests are answered while the next command is awaited, also a read of
    // the text between two commands.
    std::string pending;
    for (;;) {
        while (wl_display_prepare_read(s.display) != 0)
            wl_display_dispatch_pending(s.display);
        wl_display_flush(s.display);
        pollfd ready[2] = {{STDIN_FILENO, POLLIN, 0}, {wl_display_get_fd(s.display), POLLIN, 0}};
        if (::poll(ready, 2, -1) < 0) {
            wl_display_cancel_read(s.display);
            if (errno == EINTR)
                continue;
            break;
        }
        if (ready[1].revents & POLLIN)
            wl_display_read_events(s.display);
        else
            wl_display_cancel_read(s.display);
        if (wl_display_dispatch_pending(s.display) < 0)
            break;
        if (!(ready[0].revents & (POLLIN | POLLHUP)))
            continue;
        char chunk[4096];
        const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
        if (got <= 0)
            break;
        pending.append(chunk, static_cast<std::size_t>(got));
        for (std::size_t end = pending.find('\n'); end != std::string::npos; end = pending.find('\n')) {
            carryOut(s, pending.substr(0, end));
            pending.erase(0, end + 1);
        }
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
