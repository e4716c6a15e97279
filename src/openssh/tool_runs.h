// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QByteArray>
#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <chrono>

// One run of an OpenSSH tool (ssh -G, ssh-keygen, ssh-add) and what came of it.
struct ToolRun {
    QString program; // a path, or a bare name looked up on PATH
    QStringList arguments;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();

    enum class Outcome { NotRun, Missing, Finished, Crashed, TimedOut };
    Outcome outcome = Outcome::NotRun;
    int exitCode = -1;
    QByteArray output;
    QByteArray errorOutput;

    bool succeeded() const { return outcome == Outcome::Finished && exitCode == 0; }
};

// Starts every run at once and waits, in an event loop of the calling thread, until each has ended or
// the time limit has passed; what is still running then is killed. Argument vectors only, no shell;
// standard input is the null device and each tool runs in a session of its own, without a controlling
// terminal, so that none of them can ever ask for a passphrase. Meant for worker threads and for the
// command line; the window never calls it.
void runTools(QList<ToolRun>& runs, std::chrono::milliseconds timeout);
