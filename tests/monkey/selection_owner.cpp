// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
// The monkey's second X client: takes the clipboard and the primary selection when told, and gives
// them up, so the program pastes from another process as it does on a desktop. Commands come on
// stdin, one a line; each is answered "ok" once the X server has the new owner:
//   text <clipboard|primary> <UTF-8 as hex>          a text, as an editor would offer it
//   data <clipboard|primary> <mime type> <hex>       data with no text format at all
//   clear <clipboard|primary>                        no owner any more
// The process ends when stdin closes; killed, it leaves both selections with no owner.

#include <QByteArray>
#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QSocketNotifier>

#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

bool ModeOf(const QByteArray& word, QClipboard::Mode& mode)
{
    if (word == "clipboard")
        mode = QClipboard::Clipboard;
    else if (word == "primary")
        mode = QClipboard::Selection;
    else
        return false;
    return true;
}

bool Run(const QByteArray& line)
{
    const QList<QByteArray> words = line.split(' ');
    QClipboard::Mode mode;
    if (words.size() < 2 || !ModeOf(words[1], mode))
        return false;
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (words[0] == "text" && words.size() <= 3) {
        auto data = std::make_unique<QMimeData>();
        data->setText(QString::fromUtf8(QByteArray::fromHex(words.value(2))));
        clipboard->setMimeData(data.release(), mode);  // the clipboard owns it from here
    } else if (words[0] == "data" && words.size() == 4) {
        auto data = std::make_unique<QMimeData>();
        data->setData(QString::fromLatin1(words[2]), QByteArray::fromHex(words[3]));
        clipboard->setMimeData(data.release(), mode);
    } else if (words[0] == "clear" && words.size() == 2) {
        clipboard->clear(mode);
    } else {
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    std::string pending;
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &application, [&] {
        char buffer[65536];
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(buffer, static_cast<std::size_t>(n));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos;) {
            const QByteArray line = QByteArray::fromStdString(pending.substr(0, end));
            pending.erase(0, end + 1);
            std::fputs(Run(line) ? "ok\n" : "error\n", stdout);
            std::fflush(stdout);
        }
    });
    return application.exec();
}
