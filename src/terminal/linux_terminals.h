// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// How a Linux terminal is told to run a command.
enum class TerminalCommandForm {
    argumentVector, // the command follows as separate arguments: `xterm -e sh -c SCRIPT sh COMMAND`
    singleString,   // the terminal splits one argument itself, shell-like: `tilix -e "sh -c …"`
};

// One supported Linux terminal, keyed by its desktop-file ID.
struct LinuxTerminalCandidate {
    QString desktopId;
    QString fallbackName;
    QString program;              // the executable started with the command
    QStringList aliases;          // other executables that are this terminal (x-terminal-emulator targets)
    QStringList commandArguments; // what comes before the command: {"-e"}, {"--"}, {"start", "--"}
    TerminalCommandForm form = TerminalCommandForm::argumentVector;

    bool operator==(const LinuxTerminalCandidate&) const = default;
};

// The supported Linux terminals in the order they are offered when the system names no default.
const QList<LinuxTerminalCandidate>& linuxTerminalCandidates();
const LinuxTerminalCandidate* findLinuxTerminalCandidate(const QString& desktopId);

// The candidate whose program or alias is this executable name ("gnome-terminal.wrapper" counts as
// "gnome-terminal", "lxterm" as xterm).
const LinuxTerminalCandidate* findLinuxTerminalByExecutable(const QString& executableName);

// The shell script that runs the command (its first positional parameter) and, when it fails,
// keeps the window open until Enter so the user can read why.
QString keepOpenScript();

// The arguments after `program` that make the terminal run `command`, a complete shell command
// line. The command travels as its own argument, never spliced into script text.
QStringList linuxTerminalArguments(const LinuxTerminalCandidate& candidate, const QString& command);
