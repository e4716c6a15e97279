// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// How a finished child process ended.
struct ProcessOutcome {
    bool exitedNormally = true; // false when a signal ended it
    int exitCode = 0;
    QByteArray standardOutput;
    QByteArray standardError;

    bool succeeded() const { return exitedNormally && exitCode == 0; }
    bool operator==(const ProcessOutcome&) const = default;
};

// Every outside program the terminal integration starts goes through this, so the code that
// drives osascript, open, mdfind, plutil and the Linux terminals runs against a fake in tests.
class ProcessRunner {
public:
    virtual ~ProcessRunner() = default;

    // Starts the program (no shell), writes `standardInput` and closes it, and waits for the end
    // without a time limit: an AppleScript may sit behind a permission prompt for as long as the
    // user takes. Fails only when the program cannot be started.
    virtual Result<ProcessOutcome, PlatformError> run(const QString& program, const QStringList& arguments,
                                                      const QByteArray& standardInput = {}) = 0;

    // Starts the program so that it outlives us, with its standard channels on the null device.
    // Returns the process id of the started program.
    virtual Result<qint64, PlatformError> startDetached(const QString& program, const QStringList& arguments,
                                                        const QString& workingDirectory = {}) = 0;
};

// The real thing, on QProcess.
class QtProcessRunner : public ProcessRunner {
public:
    Result<ProcessOutcome, PlatformError> run(const QString& program, const QStringList& arguments,
                                              const QByteArray& standardInput = {}) override;
    Result<qint64, PlatformError> startDetached(const QString& program, const QStringList& arguments,
                                                const QString& workingDirectory = {}) override;
};
