// SPDX-FileCopyrightText: 2026 The Quorlane developers
// SPDX-License-Identifier: MIT
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

std::optional<int> AnswerCommandLine(int argc, char** argv)
{
    if (argc < 2)
        return std::nullopt;  // the usual start: nothing to answer
    // A core application, not the GUI one: it needs no display, and names the program in the
    // usage line as Qt programs do. It is gone before the windows' application object comes.
    const QCoreApplication core(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quorlane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUORLANE_VERSION));
    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);  // "-platform" is one word
    parser.setApplicationDescription(
        QStringLiteral("Quorlane keeps a register of the Kelvaro bank's clients and reports on it."));
    // Our own help option: Qt's would add --help-all, which lists Qt options the program does
    // not take.
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Displays help on commandline options."));
    parser.addOption(help);
    const QCommandLineOption version = parser.addVersionOption();

    if (!parser.parse(QCoreApplication::arguments())) {
        std::fprintf(stderr, "%s\n", qPrintable(parser.errorText()));
        return 1;
    }
    if (!parser.positionalArguments().isEmpty()) {
        std::fprintf(stderr, "Unexpected argument '%s'.\n", qPrintable(parser.positionalArguments().first()));
        return 1;
    }
    if (parser.isSet(help)) {
        std::fputs(qPrintable(parser.helpText()), stdout);
        return 0;
    }
    if (parser.isSet(version)) {
        std::printf("%s %s\n", qPrintable(QCoreApplication::applicationName()),
                    qPrintable(QCoreApplication::applicationVersion()));
        return 0;
    }
    return std::nullopt;
}
