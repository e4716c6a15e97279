// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>

#include <memory>

namespace {

// Turns the process arguments into a request: open the window, print the help or version, or fail
// with a message. One Parser type declares the accepted options, so parsing and the help text work
// from the same list. The checks run in a fixed order: malformed options first, then help,
// version, stray words and finally the two file paths. Nothing is printed here; that is left to
// the caller.
const QString configOptionName = QStringLiteral("config");
const QString knownHostsOptionName = QStringLiteral("known-hosts");

// The options QGuiApplication itself takes from the command line (and removes before the window is
// built); accepted here so that `torvane -platform wayland` or `-style fusion` keep working.
const QStringList qtOptionsWithValue = {
    QStringLiteral("platform"),        QStringLiteral("platformpluginpath"),
    QStringLiteral("platformtheme"),   QStringLiteral("plugin"),
    QStringLiteral("qwindowgeometry"), QStringLiteral("qwindowicon"),
    QStringLiteral("qwindowtitle"),    QStringLiteral("session"),
    QStringLiteral("display"),         QStringLiteral("geometry"),
    QStringLiteral("style"),           QStringLiteral("stylesheet"),
    QStringLiteral("qmljsdebugger"),   QStringLiteral("name"),
    QStringLiteral("title"),           QStringLiteral("visual"),
};
const QStringList qtFlags = {
    QStringLiteral("reverse"), QStringLiteral("widgetcount"), QStringLiteral("nograb"),
    QStringLiteral("dograb"),  QStringLiteral("sync"),        QStringLiteral("testability"),
};

struct Parser {
    // Has to stay the first member: members are initialised in the order they are declared, and
    // the help and version options below are registered with it.
    QCommandLineParser parser;
    QCommandLineOption help = parser.addHelpOption();
    QCommandLineOption version = parser.addVersionOption();
    QCommandLineOption config{configOptionName, CommandLine::tr("Bewerk BESTAND in plaats van ~/.ssh/config."),
                              CommandLine::tr("BESTAND")};
    QCommandLineOption knownHosts{knownHostsOptionName,
                                  CommandLine::tr("Bewerk BESTAND in plaats van ~/.ssh/known_hosts."),
                                  CommandLine::tr("BESTAND")};

    Parser() {
        // Long options with one dash, as Qt's own (-platform) and X11 programs take them.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(CommandLine::tr("Editor voor ~/.ssh/config en ~/.ssh/known_hosts."));
        parser.addOption(config);
        parser.addOption(knownHosts);
        // Shown in the help only: main() hands `check` to the health check before this parser runs.
        parser.addPositionalArgument(QStringLiteral("check"),
                                     CommandLine::tr("Controleer ~/.ssh zoals OpenSSH het leest en druk de bevindingen "
                                                     "af (torvane check --help)."),
                                     QStringLiteral("[check]"));
        for (const QString& name : qtOptionsWithValue) {
            // The value name makes the option take the next word as its value. Without it,
            // "wayland" in "-platform wayland" would count as a stray word and be refused.
            QCommandLineOption option(name, QString(), QStringLiteral("value"));
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
        for (const QString& name : qtFlags) {
            QCommandLineOption option(name);
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            parser.addOption(option);
        }
    }
};

} // namespace

CommandLineRequest CommandLine::parse(const QStringList& arguments, const QString& workingDirectory) {
    Parser p;
    CommandLineRequest request;
    if (!p.parser.parse(arguments)) {
        request.action = CommandLineRequest::Action::fail;
        request.error = p.parser.errorText();
        return request;
    }
    // addHelpOption() registers help-all as well but returns one option object, so the second is
    // asked for by name.
    if (p.parser.isSet(p.help) || p.parser.isSet(QStringLiteral("help-all"))) {
        request.action = CommandLineRequest::Action::showHelp;
        return request;
    }
    if (p.parser.isSet(p.version)) {
        request.action = CommandLineRequest::Action::showVersion;
        return request;
    }
    // `torvane check …` is dispatched before this parser runs; any other word that is not an option
    // is a mistake.
    if (const QStringList positional = p.parser.positionalArguments(); !positional.isEmpty()) {
        request.action = CommandLineRequest::Action::fail;
        request.error = tr("Onverwacht argument: %1").arg(positional.first());
        return request;
    }

    // With /home/u/work as base, "../config" becomes /home/u/config; an absolute name does not use
    // the base.
    const QDir base(workingDirectory.isEmpty() ? QDir::currentPath() : workingDirectory);
    for (const auto& [option, target] :
         {std::pair{&p.config, &request.configPath}, std::pair{&p.knownHosts, &request.knownHostsPath}}) {
        if (!p.parser.isSet(*option))
            continue;
        // isSet() held, so the list has at least one entry and last() is valid.
        const QStringList values = p.parser.values(*option);
        const QString& value = values.last();
        // "--config a --config b" gives two values and fails on the count; "--config=" gives one
        // empty value and fails on the missing name. Because configPath may be filled by the time
        // known-hosts fails, the caller has to look at the action before the paths.
        if (values.size() > 1 || value.isEmpty()) {
            request.action = CommandLineRequest::Action::fail;
            request.error = values.size() > 1 ? tr("--%1 mag maar één keer voorkomen.").arg(option->names().first())
                                              : tr("--%1 heeft een bestandsnaam nodig.").arg(option->names().first());
            return request;
        }
        *target = QDir::cleanPath(base.absoluteFilePath(value));
    }
    // The action is still its default, openWindow, and the path of an option that was not given is
    // still empty.
    return request;
}

QString CommandLine::helpText() {
    // The descriptions are translated while the Parser is built, so a new one for each call
    // follows the current language.
    Parser p;
    return p.parser.helpText();
}

QString CommandLine::versionText() {
    // QStringLiteral works at compile time, so TORVANE_VERSION has to expand to a string literal.
    return QStringLiteral("Torvane ") + QStringLiteral(TORVANE_VERSION);
}
