// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "check_command.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <pwd.h>
#include <unistd.h>

// Runs the health check from a command line and turns its findings into text or JSON plus an exit
// code. The overload that takes a home directory fills in a HealthCheck::Setup and hands over to
// the one that takes a Setup. That one reads the arguments from left to right, runs the check once
// on the chosen configuration and writes the findings to `out`. A wrong argument ends it before
// any check runs, with the message and the usage on `err`.
QString CheckCommand::usage() {
    return tr("Gebruik: torvane check [--json] [--config BESTAND]\n"
              "Controleert ~/.ssh zoals OpenSSH het leest: rechten, de configuratie, sleutels, certificaten en "
              "known_hosts.\n"
              "  --json            de bevindingen als JSON\n"
              "  --config BESTAND  deze configuratie in plaats van ~/.ssh/config\n"
              "Afsluitcode: 0 zonder fouten (waarschuwingen mogen), 1 bij een fout, 2 bij een verkeerde opdracht.\n");
}

int runCheckCommand(const QStringList& arguments, const QString& homeDirectory, QTextStream& out, QTextStream& err) {
    HealthCheck::Setup setup;
    setup.homeDirectory = homeDirectory;
    // getpwuid() gives null for a uid without a passwd entry; localUser then stays as Setup made
    // it.
    if (const struct passwd* entry = ::getpwuid(::getuid()))
        setup.localUser = QString::fromLocal8Bit(entry->pw_name);
    return runCheckCommand(arguments, setup, out, err);
}

int runCheckCommand(const QStringList& arguments, const HealthCheck::Setup& setup, QTextStream& out, QTextStream& err) {
    bool json = false;
    QString config = setup.homeDirectory + u"/.ssh/config"_qs;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == u"--json") {
            json = true;
        } else if (argument == u"--config" && i + 1 < arguments.size()) {
            // The increment consumes the file name, so the loop does not take it for an option.
            // When the option is repeated, the last file wins.
            config = arguments[++i];
        } else if (argument.startsWith(u"--config=") && argument.size() > 9) {
            // `--config=` is nine characters: `--config=/tmp/c` gives `/tmp/c`. With nothing after
            // the sign, the argument ends up as an unknown option.
            config = argument.mid(9);
        } else if (argument == u"--help" || argument == u"-h") {
            out << CheckCommand::usage();
            out.flush();
            return 0;
        } else {
            // `--config` gets here only as the last argument, with no file after it.
            err << (argument == u"--config" ? CheckCommand::tr("torvane check: --config heeft een bestand nodig\n")
                                            : CheckCommand::tr("torvane check: onbekende optie %1\n").arg(argument))
                << CheckCommand::usage();
            err.flush();
            return 2;
        }
    }

    const QList<HealthFinding> findings = HealthCheck(setup).run(config);
    if (json) {
        QJsonArray list;
        for (const HealthFinding& finding : findings) {
            QJsonObject object{{u"file"_qs, finding.file},
                               {u"line"_qs, finding.line},
                               {u"severity"_qs, severityKeyword(finding.severity)},
                               {u"message"_qs, finding.message}};
            // Without a fix the key is left out, not null. The mode is an octal string of at least
            // four digits: 384 becomes "0600".
            if (finding.fix)
                object.insert(u"fix"_qs,
                              QJsonObject{{u"description"_qs, finding.fix->description()},
                                          {u"path"_qs, finding.fix->path},
                                          {u"mode"_qs, QString::number(finding.fix->mode, 8).rightJustified(4, u'0')}});
            list.append(object);
        }
        out << QString::fromUtf8(QJsonDocument(QJsonObject{{u"findings"_qs, list}}).toJson(QJsonDocument::Indented));
    } else {
        for (const HealthFinding& finding : findings) {
            out << finding.file;
            if (finding.line > 0)
                out << u':' << finding.line;
            out << u": "_qs << severityKeyword(finding.severity) << u": "_qs << finding.message << u'\n';
            if (finding.fix)
                out << u"    "_qs << CheckCommand::tr("oplossing: %1").arg(finding.fix->description()) << u'\n';
        }
    }
    out.flush();
    return HealthCheck::hasErrors(findings) ? 1 : 0;
}
