// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QStringList>

// What `torvane …` asks for. Reading it needs no QCoreApplication, so that --help, --version and a
// mistyped option are answered before any window system is contacted (a server, a chroot, ssh
// without X forwarding); the help text itself needs one, for the program name.
struct CommandLineRequest {
    enum class Action {
        openWindow,  // edit the files, in the window
        showHelp,    // print the help text, succeed
        showVersion, // print "Torvane <version>", succeed
        fail,        // print `error` and the help text on stderr, exit with status 1
    };

    Action action = Action::openWindow;
    // Absolute paths given with --config and --known-hosts; empty means the standard location.
    QString configPath;
    QString knownHostsPath;
    QString error;
};

class CommandLine {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)

public:
    // `arguments` as the process got them, the program first. Relative file names are taken from
    // `workingDirectory` (the process's current directory when empty).
    static CommandLineRequest parse(const QStringList& arguments, const QString& workingDirectory = QString());

    // The help text of --help, in the interface language installed at the time of the call.
    static QString helpText();
    // "Torvane 1.0.0", the line --version prints.
    static QString versionText();
};
