// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// Another X client for the tests: holds the clipboard or the primary selection and answers those
// who ask for it well or badly, on libxcb alone (a toolkit would answer for it). Commands come on
// stdin, one a line, and each is answered "ok" (or "error") on stdout once done:
//   take <clipboard|primary|xdnd> <how>  owns the selection (xdnd: a drag's, XdndSelection) from
//                                        now on, answering as <how> says:
//       text <hex>                       at once, with that UTF-8 text
//       latin1 <hex>                     at once, with those bytes as STRING (Latin-1), the one
//                                        text type it offers
//       hold <hex>                       only once told "answer"
//       silent                           never
//       stall <size> [<hex>]             starts an incremental transfer announcing <size> bytes,
//                                        sends the piece <hex> if given, then nothing more
//       flood                            starts an incremental transfer and sends no piece, only
//                                        changes other properties of the asker's window, for ever
//       die <hex>                        starts an incremental transfer, sends the piece, and ends
//       rush <hex>                       an incremental transfer of the text in three pieces that
//                                        does not wait for the asker's delete between the first
//                                        two: both go at once, with the server held so that the
//                                        asker reads them as one; the third and the empty end
//                                        piece each wait for the asker's delete
//   answer                               answers what "hold" holds back
//   untouched                            "ok" while the asker has asked for no piece of an
//                                        incremental transfer (read nothing of it)
//   ping <window>                        sends the window manager's ping to <window> (decimal);
//                                        "ok" once its reply has come back to the root window
//   drag <window> <x> <y>                drags text onto <window> at the root position <x>,<y> and
//                                        drops it there, once the window has answered the position
//   finished                             "ok" once the window has told the drop is done and its
//                                        data taken, "refused" when it tells the data was not taken
//   release                              owns nothing any more
// Besides the answers, it tells of its own accord, so that a test hears of it even once the
// process has ended (a "die" owner ends as soon as it has sent its piece):
//   event asked <n>                      someone has asked for the selection of the n-th take
//                                        (counting every "take" command from 1), once a take
//   event ends                           the process ends now, as its <how> says
// The process ends when stdin closes.

#include "x11_client_message.h"

#include <xcb/xcb.h>

#include <poll.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

enum class How { None, Text, Latin1, Hold, Silent, Stall, Flood, Die, Rush };

std::string fromHex(const std::string& hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

class Owner {
public:
    Owner()
    {
        int screenNumber = 0;
        c_ = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(c_)) {
            std::fprintf(stderr, "x_selection_owner: no X display\n");
            std::exit(2);
        }
        xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(c_));
        for (int i = 0; i < screenNumber; ++i)
            xcb_screen_next(&screens);
        root_ = screens.data->root;
        window_ = xcb_generate_id(c_);
        xcb_create_window(c_, XCB_COPY_FROM_PARENT, window_, root_, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                          XCB_COPY_FROM_PARENT, 0, nullptr);
        // The window manager's ping comes back to the root window (Qt sends it for those who
        // select StructureNotify there, or redirect its children).
        const std::uint32_t rootEvents = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &rootEvents);
        xcb_flush(c_);
    }
    ~Owner() { xcb_disconnect(c_); }

    int Run()
    {
        std::string pending;
        for (;;) {
            pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {xcb_get_file_descriptor(c_), POLLIN, 0}};
            const int ready = poll(fds, 2, flooding_ ? 0 : -1);
            if (ready < 0)
                return 1;
            if (fds[0].revents) {
                char buffer[65536];
                const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
                if (n <= 0)
                    return 0;
                pending.append(buffer, static_cast<std::size_t>(n));
                for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
                    const std::string line = pending.substr(0, end);
                    pending.erase(0, end + 1);
                    command(line);
                }
            }
            while (xcb_generic_event_t* event = xcb_poll_for_event(c_)) {
                handle(event);
                std::free(event);
            }
            if (xcb_connection_has_error(c_))
                return 1;
            if (flooding_)
                flood();
        }
    }

private:
    static void say(const std::string& answer)
    {
        std::printf("%s\n", answer.c_str());
        std::fflush(stdout);
    }

    [[noreturn]] static void end()
    {
        say("event ends");
        std::_Exit(0);
    }

    xcb_atom_t atom(const std::string& name)
    {
        const auto found = atoms_.find(name);
        if (found != atoms_.end())
            return found->second;
        auto* reply = xcb_intern_atom_reply(
            c_, xcb_intern_atom(c_, 0, static_cast<std::uint16_t>(name.size()), name.c_str()), nullptr);
        const xcb_atom_t value = reply ? reply->atom : XCB_ATOM_NONE;
        std::free(reply);
        atoms_.emplace(name, value);
        return value;
    }

    xcb_window_t ownerOf(xcb_atom_t selection)
    {
        auto* reply = xcb_get_selection_owner_reply(c_, xcb_get_selection_owner(c_, selection), nullptr);
        const xcb_window_t owner = reply ? reply->owner : XCB_NONE;
        std::free(reply);
        return owner;
    }

    void command(const std::string& line)
    {
        std::istringstream words(line);
        std::string verb;
        words >> verb;
        if (verb == "take") {
            std::string which, how;
            words >> which >> how;
            take(which, how, words);
        } else if (verb == "untouched") {
            say(piecesAsked_ == 0 ? "ok" : "touched");
        } else if (verb == "answer") {
            for (const xcb_selection_request_event_t& request : held_)
                answerWithText(request);
            held_.clear();
            xcb_flush(c_);
            say("ok");
        } else if (verb == "ping") {
            std::uint32_t window = 0;
            words >> window;
            ping(window);
        } else if (verb == "drag") {
            std::uint32_t window = 0, x = 0, y = 0;
            words >> window >> x >> y;
            drag(window, x, y);
        } else if (verb == "finished") {
            if (finished_)
                say(accepted_ ? "ok" : "refused");
            else
                waitingFinished_ = true;
        } else if (verb == "release") {
            release();
            say("ok");
        } else {
            say("error");
        }
    }

    void release()
    {
        if (selection_ != XCB_NONE && ownerOf(selection_) == window_)
            xcb_set_selection_owner(c_, XCB_NONE, selection_, XCB_CURRENT_TIME);
        how_ = How::None;
        flooding_ = false;
        held_.clear();
        xcb_flush(c_);
    }

    void take(const std::string& which, const std::string& how, std::istringstream& words)
    {
        release();
        ++takes_;
        const std::map<std::string, How> hows = {
            {"text", How::Text},   {"latin1", How::Latin1}, {"hold", How::Hold}, {"silent", How::Silent},
            {"stall", How::Stall}, {"flood", How::Flood},   {"die", How::Die},   {"rush", How::Rush}};
        const auto found = hows.find(how);
        if ((which != "clipboard" && which != "primary" && which != "xdnd") || found == hows.end()) {
            say("error");
            return;
        }
        how_ = found->second;
        std::string hex;
        if (how_ == How::Stall)
            words >> announced_;
        else
            announced_ = 1000;
        words >> hex;
        text_ = fromHex(hex);
        asked_ = false;
        selection_ = which == "clipboard" ? atom("CLIPBOARD") : which == "xdnd" ? atom("XdndSelection") : XCB_ATOM_PRIMARY;
        xcb_set_selection_owner(c_, window_, selection_, XCB_CURRENT_TIME);
        say(ownerOf(selection_) == window_ ? "ok" : "error");
    }

    void notify(const xcb_selection_request_event_t& request, xcb_atom_t property)
    {
        xcb_selection_notify_event_t event{};
        event.response_type = XCB_SELECTION_NOTIFY;
        event.requestor = request.requestor;
        event.selection = request.selection;
        event.target = request.target;
        event.property = property;
        event.time = request.time;
        xcb_send_event(c_, 0, request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
    }

    bool isText(xcb_atom_t target)
    {
        if (how_ == How::Latin1)
            return target == XCB_ATOM_STRING;
        return target == atom("UTF8_STRING") || target == atom("text/plain;charset=utf-8") || target == XCB_ATOM_STRING
               || target == atom("text/plain");
    }

    void answerWithText(const xcb_selection_request_event_t& request)
    {
        if (request.target == atom("TARGETS")) {
            std::vector<xcb_atom_t> targets = {atom("TARGETS"), XCB_ATOM_STRING};
            if (how_ != How::Latin1)
                targets.insert(targets.begin() + 1, atom("UTF8_STRING"));
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, XCB_ATOM_ATOM, 32,
                                static_cast<std::uint32_t>(targets.size()), targets.data());
            notify(request, request.property);
        } else if (isText(request.target)) {
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, request.target, 8,
                                static_cast<std::uint32_t>(text_.size()), text_.data());
            notify(request, request.property);
        } else {
            notify(request, XCB_NONE);
        }
    }

    void startIncremental(const xcb_selection_request_event_t& request)
    {
        // Told of the asker's deletes, which ask for the next piece.
        const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(c_, request.requestor, XCB_CW_EVENT_MASK, &events);
        xcb_change_property(c_, XCB_PROP_MODE_REPLACE, request.requestor, request.property, atom("INCR"), 32, 1,
                            &announced_);
        notify(request, request.property);
        transfer_ = request;
        piecesSent_ = 0;
        flooding_ = how_ == How::Flood;
    }

    void handle(xcb_generic_event_t* event)
    {
        switch (event->response_type & 0x7f) {
        case 0:
            // An error: the asker's window is gone (what a flood runs into once it gives up).
            flooding_ = false;
            break;
        case XCB_SELECTION_REQUEST: {
            const auto request = *reinterpret_cast<xcb_selection_request_event_t*>(event);
            if (request.owner != window_ || request.selection != selection_)
                break;
            if (!asked_)
                say("event asked " + std::to_string(takes_));
            asked_ = true;
            if (how_ == How::Text || how_ == How::Latin1 || (request.target == atom("TARGETS") && how_ != How::Silent))
                answerWithText(request);
            else if (how_ == How::Hold)
                held_.push_back(request);
            else if (how_ == How::Stall || how_ == How::Flood || how_ == How::Die || how_ == How::Rush)
                isText(request.target) ? startIncremental(request) : notify(request, XCB_NONE);
            xcb_flush(c_);
            break;
        }
        case XCB_SELECTION_CLEAR:
            // Also sent for our own release before a new take of the same selection: only a
            // selection another client has taken since is lost.
            if (ownerOf(selection_) != window_) {
                how_ = How::None;
                flooding_ = false;
            }
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<xcb_property_notify_event_t*>(event);
            if (change->window == transfer_.requestor && change->atom == transfer_.property
                && change->state == XCB_PROPERTY_DELETE) {
                ++piecesAsked_;
                nextPiece();
            }
            break;
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* message = reinterpret_cast<xcb_client_message_event_t*>(event);
            if (message->window == window_ && message->type == atom("XdndStatus") && dropPending_) {
                dropPending_ = false;
                send(dragTarget_, "XdndDrop", {window_, 0, XCB_CURRENT_TIME, 0, 0});
                say("ok");
            } else if (message->window == window_ && message->type == atom("XdndFinished")) {
                finished_ = true;
                accepted_ = (message->data.data32[1] & 1) != 0;
                if (waitingFinished_) {
                    waitingFinished_ = false;
                    say(accepted_ ? "ok" : "refused");
                }
            }
            if (pinging_ && message->window == root_ && message->data.data32[0] == atom("_NET_WM_PING")
                && message->data.data32[1] == pingStamp_) {
                pinging_ = false;
                say("ok");
            }
            break;
        }
        default:
            break;
        }
    }

    // Appends, as the protocol has it: a piece sent before the asker's delete adds to the one
    // still there.
    void sendPiece(const std::string& bytes)
    {
        xcb_change_property(c_, XCB_PROP_MODE_APPEND, transfer_.requestor, transfer_.property, transfer_.target, 8,
                            static_cast<std::uint32_t>(bytes.size()), bytes.data());
    }

    void nextPiece()
    {
        if (how_ == How::Rush) {
            rushPiece();
            return;
        }
        if (piecesSent_++ > 0 || text_.empty()) {
            if (how_ == How::Die)
                end();
            return;  // stalls here
        }
        sendPiece(text_);
        xcb_flush(c_);
        if (how_ == How::Die)
            end();
    }

    // The first delete gets two pieces; the asker cannot read between them while the server is
    // held, so its notify of the second finds that piece read already. Then one piece a delete, and
    // the empty end piece.
    void rushPiece()
    {
        const std::size_t third = text_.size() / 3;
        switch (piecesSent_++) {
        case 0:
            xcb_grab_server(c_);
            sendPiece(text_.substr(0, third));
            sendPiece(text_.substr(third, third));
            xcb_ungrab_server(c_);
            break;
        case 1:
            sendPiece(text_.substr(2 * third));
            break;
        case 2:
            sendPiece({});
            break;
        default:
            break;
        }
        xcb_flush(c_);
    }

    void flood()
    {
        const xcb_atom_t noise = atom("QUORLANE_NOISE");
        for (std::uint32_t i = 0; i < 64; ++i)
            xcb_change_property(c_, XCB_PROP_MODE_REPLACE, transfer_.requestor, noise, XCB_ATOM_CARDINAL, 32, 1, &i);
        xcb_flush(c_);
    }

    void send(xcb_window_t window, const char* type, const std::uint32_t (&data)[5])
    {
        SendX11ClientMessage(c_, window, atom(type), data);
    }

    // The drag protocol's version 5, with three text types: enter, one position, and the drop
    // once the window has answered the position.
    void drag(xcb_window_t window, std::uint32_t x, std::uint32_t y)
    {
        dragTarget_ = window;
        finished_ = false;
        dropPending_ = true;
        send(window, "XdndEnter",
             {window_, 5u << 24, atom("text/plain;charset=utf-8"), atom("text/plain"), atom("UTF8_STRING")});
        send(window, "XdndPosition", {window_, 0, (x << 16) | (y & 0xffff), XCB_CURRENT_TIME, atom("XdndActionCopy")});
    }

    void ping(std::uint32_t window)
    {
        pinging_ = true;
        send(window, "WM_PROTOCOLS", {atom("_NET_WM_PING"), ++pingStamp_, window, 0, 0});
    }

    xcb_connection_t* c_ = nullptr;
    xcb_window_t root_ = 0;
    xcb_window_t window_ = 0;
    std::map<std::string, xcb_atom_t> atoms_;
    xcb_atom_t selection_ = XCB_NONE;
    How how_ = How::None;
    std::string text_;
    std::uint32_t announced_ = 0;
    bool asked_ = false;
    int takes_ = 0;
    std::vector<xcb_selection_request_event_t> held_;
    xcb_selection_request_event_t transfer_{};
    int piecesSent_ = 0;
    int piecesAsked_ = 0;  // over every transfer
    bool flooding_ = false;
    bool pinging_ = false;
    xcb_window_t dragTarget_ = 0;
    bool dropPending_ = false;
    bool finished_ = false;
    bool accepted_ = false;
    bool waitingFinished_ = false;
    std::uint32_t pingStamp_ = 0;
};

}  // namespace

int main()
{
    Owner owner;
    return owner.Run();
}
