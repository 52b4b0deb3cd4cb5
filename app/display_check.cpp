// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "display_check.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#if defined(__linux__) || defined(__unix__)
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#if defined(QUORLANE_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return text;
}

// The platforms Qt may start on, the one it tries first first: the environment's list, else the
// session type's choice and then the other one (Qt also falls back from X11 to a Wayland
// compositor it can reach). Only when none can be reached is there nothing to start on.
std::vector<std::string> platformsToTry()
{
    std::string list = env("QT_QPA_PLATFORM");
    if (list.empty()) {
        const bool gnome = lower(env("XDG_CURRENT_DESKTOP")).find("gnome") != std::string::npos
                           || lower(env("XDG_SESSION_DESKTOP")).find("gnome") != std::string::npos;
        list = env("XDG_SESSION_TYPE") == "wayland" && !gnome ? "wayland;xcb" : "xcb;wayland";
    }
    std::vector<std::string> platforms;
    std::string_view rest = list;
    while (!rest.empty()) {
        const std::size_t end = rest.find(';');
        std::string_view item = rest.substr(0, end);
        item = item.substr(0, item.find(':'));  // "name:plugin arguments"
        if (!item.empty())
            platforms.emplace_back(item);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    return platforms;
}

#if defined(QUORLANE_HAVE_XCB)
struct Disconnect {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
// Held until ReleaseDisplayCheck(), so the server has a client while Qt connects.
std::unique_ptr<xcb_connection_t, Disconnect> heldConnection;

bool xServerAnswers(const std::string& display)
{
    std::unique_ptr<xcb_connection_t, Disconnect> connection(xcb_connect(display.c_str(), nullptr));
    // A connection in error is disconnected too, as xcb asks.
    if (!connection || xcb_connection_has_error(connection.get()) != 0)
        return false;
    heldConnection = std::move(connection);
    return true;
}
#endif

#if defined(__linux__) || defined(__unix__)
// A Wayland compositor listens on a socket in XDG_RUNTIME_DIR (or at an absolute path).
bool compositorAnswers(std::string socketName)
{
    if (socketName.empty())
        socketName = "wayland-0";
    std::string path = socketName;
    if (path.front() != '/') {
        const std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return false;
        path = runtime + '/' + socketName;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return ok;
}
#endif

// xvfb-run -a picks a display number no server uses; a fixed one may be taken.
const char* const kHowToX = "start a virtual X server for it (e.g. xvfb-run -a quorlane)";
const char* const kHowToWayland = "point WAYLAND_DISPLAY at a running compositor";

struct Missing {
    std::string what;
    const char* howTo;
};

std::string join(const std::vector<std::string>& parts, const char* last)
{
    std::string text;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += i + 1 == parts.size() ? last : ", ";
        text += parts[i];
    }
    return text;
}

}  // namespace

std::string MissingDisplay()
{
    // What the platform tried first lacks is always said; what a later one lacks only when the
    // environment named it (WAYLAND_DISPLAY set, say), as the user then expects it to be used.
    std::vector<Missing> missing;
    const auto add = [&](const char* variable, std::string what, const char* howTo) {
        if (missing.empty() || std::getenv(variable) != nullptr)
            missing.push_back({std::move(what), howTo});
    };
    for (const std::string& platform : platformsToTry()) {
        if (platform == "xcb") {
#if defined(QUORLANE_HAVE_XCB)
            const char* const set = std::getenv("DISPLAY");
            const std::string display = env("DISPLAY");
            if (display.empty()) {
                add("DISPLAY", set ? "no X display (DISPLAY is empty)" : "no X display (DISPLAY is not set)", kHowToX);
                continue;
            }
            if (xServerAnswers(display))
                return {};
            add("DISPLAY", "cannot open the X display \"" + display + "\" named by DISPLAY", kHowToX);
#else
            return {};
#endif
        } else if (platform.rfind("wayland", 0) == 0) {
#if defined(__linux__) || defined(__unix__)
            const std::string display = env("WAYLAND_DISPLAY");
            if (compositorAnswers(display))
                return {};
            add("WAYLAND_DISPLAY",
                "cannot reach the Wayland display \"" + (display.empty() ? std::string("wayland-0") : display)
                    + "\" named by WAYLAND_DISPLAY",
                kHowToWayland);
#else
            return {};
#endif
        } else {
            return {};  // offscreen, a framebuffer, VNC...: Qt needs no display server to start
        }
    }
    if (missing.empty())
        return {};
    std::vector<std::string> whats;
    std::vector<std::string> howTos{"run it from a desktop session"};
    for (const Missing& m : missing) {
        whats.push_back(m.what);
        howTos.emplace_back(m.howTo);
    }
    return join(whats, " and ") + ": " + join(howTos, ", or ") + '.';
}

void ReleaseDisplayCheck()
{
#if defined(QUORLANE_HAVE_XCB)
    heldConnection.reset();
#endif
}
