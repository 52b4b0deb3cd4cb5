// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// An X client message (format 32) sent straight to a window and flushed: the drag-and-drop
// replies of the program, and the tests' own X client's drags and pings.

#include <xcb/xcb.h>

#include <cstdint>
#include <cstring>

inline void SendX11ClientMessage(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t type,
                                 const std::uint32_t (&data)[5])
{
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = type;
    std::memcpy(message.data.data32, data, sizeof data);
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&message));
    xcb_flush(connection);
}
