// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "process_runner.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

// Runs external programs through QProcess, either waiting for the result or leaving them to live
// on their own. Both ways report an error only when the program could not be started; what happens
// after that is described by the outcome or, for a detached program, not followed at all.
PlatformError startFailure(const QString& program, const QString& reason) {
    return PlatformError{
        QCoreApplication::translate("Terminal", "%1 kon niet worden gestart: %2").arg(program, reason)};
}

} // namespace

Result<ProcessOutcome, PlatformError> QtProcessRunner::run(const QString& program, const QStringList& arguments,
                                                           const QByteArray& standardInput) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.start(QIODevice::ReadWrite);
    // -1 means no time limit, here and in the wait for the end, so the calling thread blocks as
    // long as the program runs.
    if (!process.waitForStarted(-1)) {
        return startFailure(program, process.errorString());
    }
    if (!standardInput.isEmpty()) {
        process.write(standardInput);
    }
    // Signals the end of input once the written data is out; a program that reads until the end
    // would otherwise never finish.
    process.closeWriteChannel();
    process.waitForFinished(-1);

    ProcessOutcome outcome;
    // A crash or a nonzero exit code is still a returned outcome, not an error, so callers must
    // check both fields.
    outcome.exitedNormally = process.exitStatus() == QProcess::NormalExit;
    outcome.exitCode = process.exitCode();
    outcome.standardOutput = process.readAllStandardOutput();
    outcome.standardError = process.readAllStandardError();
    return outcome;
}

Result<qint64, PlatformError> QtProcessRunner::startDetached(const QString& program, const QStringList& arguments,
                                                             const QString& workingDirectory) {
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    // When left empty, the new program starts in this process's own working directory.
    if (!workingDirectory.isEmpty()) {
        process.setWorkingDirectory(workingDirectory);
    }
    // A terminal has its own window; inheriting our channels would only keep pipes of whoever
    // started us open for as long as the terminal lives.
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    qint64 pid = 0;
    // The started program does not depend on the local QProcess and survives its destruction.
    if (!process.startDetached(&pid)) {
        return startFailure(program, process.errorString());
    }
    return pid;
}
