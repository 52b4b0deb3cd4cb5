// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "display_check.h"

#include "qt_settings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <future>
#include <memory>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#if defined(__linux__) || defined(__unix__)
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#endif
#if defined(QUORLANE_HAVE_XCB)
#include <xcb/xcb.h>
#endif

namespace {

// How long a display server that took the connection may take to answer it. A stopped or hung
// server accepts (the kernel does that for it) and never answers; Qt would wait for ever.
constexpr std::chrono::seconds kAnswerWithin{kDisplayAnswerSeconds};

enum class Reach { Answers, Unreachable, Silent };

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
using Connection = std::unique_ptr<xcb_connection_t, Disconnect>;
// Held until ReleaseDisplayCheck(), so the server has a client while Qt connects.
Connection heldConnection;

// xcb_connect waits for the server's answer with no limit. It runs on a thread of its own, then,
// waited for a bounded time; a thread still waiting is left to the program's end, which follows
// at once, and a connection it makes after all is disconnected with the task.
Reach xServerAnswers(const std::string& display)
{
    auto connect = std::make_shared<std::packaged_task<Connection()>>(
        [display] { return Connection(xcb_connect(display.c_str(), nullptr)); });
    std::future<Connection> result = connect->get_future();
    try {
        std::thread([connect] { (*connect)(); }).detach();
    } catch (const std::system_error&) {
        (*connect)();  // no thread to be had: wait as xcb waits
    }
    if (result.wait_for(kAnswerWithin) != std::future_status::ready)
        return Reach::Silent;
    Connection connection = result.get();
    // A connection in error is disconnected too, as xcb asks.
    if (!connection || xcb_connection_has_error(connection.get()) != 0)
        return Reach::Unreachable;
    heldConnection = std::move(connection);
    return Reach::Answers;
}
#endif

#if defined(__linux__) || defined(__unix__)
struct CloseFd {
    int fd;
    ~CloseFd() { close(fd); }
};

// Waits until fd is ready for events or the deadline has passed; false when it has passed.
bool readyBefore(int fd, short events, std::chrono::steady_clock::time_point deadline)
{
    for (;;) {
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0)
            return false;
        pollfd item{fd, events, 0};
        const int ready = poll(&item, 1, static_cast<int>(left.count()));
        if (ready > 0)
            return true;
        if (ready < 0 && errno != EINTR)
            return true;  // the next call on fd says what is wrong
    }
}

// A Wayland compositor listens on a socket in XDG_RUNTIME_DIR (or at an absolute path), and must
// answer a wl_display.sync: connecting alone does not show that it runs. The request is written
// in the wire format itself (object 1, size and opcode 0, the new callback 2, in the host's byte
// order), so the check needs no libwayland-client of its own.
Reach compositorAnswers(std::string socketName)
{
    if (socketName.empty())
        socketName = "wayland-0";
    std::string path = socketName;
    if (path.front() != '/') {
        const std::string runtime = env("XDG_RUNTIME_DIR");
        if (runtime.empty())
            return Reach::Unreachable;
        path = runtime + '/' + socketName;
    }
    sockaddr_un address{};
    if (path.size() >= sizeof address.sun_path)
        return Reach::Unreachable;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (fd < 0)
        return Reach::Unreachable;
    const CloseFd closing{fd};
    const auto deadline = std::chrono::steady_clock::now() + kAnswerWithin;
    // A full backlog (a compositor that does not accept) refuses a non-blocking connect for now.
    while (connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        if (errno != EAGAIN)
            return Reach::Unreachable;
        if (std::chrono::steady_clock::now() >= deadline)
            return Reach::Silent;
        // A poll on no descriptor is only a pause before the next try.
        readyBefore(-1, 0, std::min(deadline, std::chrono::steady_clock::now() + std::chrono::milliseconds(50)));
    }
    const std::uint32_t sync[] = {1, 12u << 16, 2};
    if (send(fd, sync, sizeof sync, MSG_NOSIGNAL) != static_cast<ssize_t>(sizeof sync))
        return Reach::Unreachable;
    if (!readyBefore(fd, POLLIN, deadline))
        return Reach::Silent;
    char answer[64];
    return recv(fd, answer, sizeof answer, MSG_DONTWAIT) > 0 ? Reach::Answers : Reach::Unreachable;
}
#endif

// xvfb-run -a picks a display number no server uses; a fixed one may be taken.
const char* const kHowToX = "start a virtual X server for it (e.g. xvfb-run -a quorlane)";
const char* const kHowToWayland = "point WAYLAND_DISPLAY at a running compositor";
const char* const kHowToWaylandPlugin = "install the package qt6-wayland";

struct Missing {
    std::string what;
    const char* howTo;
    bool noDisplay = true;  // no display to be had at all, rather than one that cannot be used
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

std::string silent(const std::string& what)
{
    return what + " did not answer within " + std::to_string(kDisplayAnswerSeconds)
           + " seconds (its server may be stopped or hung)";
}

bool platformInstalled(const std::string& platform)
{
    return InstalledPlatforms().contains(QString::fromStdString(platform), Qt::CaseInsensitive);
}

}  // namespace

std::string MissingDisplay()
{
    // What the platform tried first lacks is always said; what a later one lacks only when the
    // environment named it (WAYLAND_DISPLAY set, say), as the user then expects it to be used.
    std::vector<Missing> missing;
    const auto add = [&](const char* variable, Missing what) {
        if (missing.empty() || std::getenv(variable) != nullptr)
            missing.push_back(std::move(what));
    };
    for (const std::string& platform : platformsToTry()) {
        if (platform == "xcb") {
#if defined(QUORLANE_HAVE_XCB)
            const char* const set = std::getenv("DISPLAY");
            const std::string display = env("DISPLAY");
            if (display.empty()) {
                add("DISPLAY", {set ? "no X display (DISPLAY is empty)" : "no X display (DISPLAY is not set)", kHowToX});
                continue;
            }
            const std::string named = "the X display \"" + display + "\" named by DISPLAY";
            const Reach reach = xServerAnswers(display);
            if (reach == Reach::Answers)
                return {};
            if (reach == Reach::Silent) {
                // Qt would wait on it for ever, whatever else there is to try.
                missing.push_back({silent(named), kHowToX, false});
                break;
            }
            add("DISPLAY", {"cannot open " + named, kHowToX});
#else
            return {};
#endif
        } else if (platform.rfind("wayland", 0) == 0) {
#if defined(__linux__) || defined(__unix__)
            const std::string display = env("WAYLAND_DISPLAY");
            const std::string named =
                "the Wayland display \"" + (display.empty() ? std::string("wayland-0") : display) + "\"";
            // Without the plugin Qt goes on to the next platform, or aborts.
            if (!platformInstalled(platform)) {
                add("WAYLAND_DISPLAY",
                    {"Qt's Wayland platform plugin \"" + platform + "\" is not installed"
                         + (display.empty() ? std::string() : ", which " + named + " named by WAYLAND_DISPLAY needs"),
                     kHowToWaylandPlugin, false});
                continue;
            }
            const Reach reach = compositorAnswers(display);
            if (reach == Reach::Answers)
                return {};
            if (reach == Reach::Silent) {
                missing.push_back({silent(named + " named by WAYLAND_DISPLAY"), kHowToWayland, false});
                break;
            }
            add("WAYLAND_DISPLAY", {"cannot reach " + named + " named by WAYLAND_DISPLAY", kHowToWayland});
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
    std::vector<std::string> howTos;
    if (std::any_of(missing.begin(), missing.end(), [](const Missing& m) { return m.noDisplay; }))
        howTos.emplace_back("run it from a desktop session");
    for (const Missing& m : missing) {
        whats.push_back(m.what);
        if (std::find(howTos.begin(), howTos.end(), m.howTo) == howTos.end())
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
