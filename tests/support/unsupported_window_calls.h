// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#pragma once
// The offscreen platform cannot raise a window or pass a message box's size hints on, and says so
// on every showing of one, which buries the warnings that matter. QuietUnsupportedWindowCalls
// drops those two lines and hands every other message on to the handler it finds (Qt Test's own,
// once a test function runs), so call it from inside a test run: before that, Qt Test has not
// installed its handler yet.

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace TestSupport {

inline QtMessageHandler& HandlerBeforeFilter()
{
    static QtMessageHandler handler = nullptr;
    return handler;
}

inline void DropUnsupportedWindowCalls(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg
        && (message == QLatin1String("This plugin does not support raise()")
            || message == QLatin1String("This plugin does not support propagateSizeHints()")))
        return;
    if (QtMessageHandler next = HandlerBeforeFilter())
        next(type, context, message);
    else
        std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace TestSupport

inline void QuietUnsupportedWindowCalls()
{
    const QtMessageHandler current = qInstallMessageHandler(TestSupport::DropUnsupportedWindowCalls);
    if (current != TestSupport::DropUnsupportedWindowCalls)
        TestSupport::HandlerBeforeFilter() = current;
}
