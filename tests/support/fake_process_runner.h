// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "process_runner.h"

#include <QList>

#include <functional>

// Records every program start and answers from a script the test sets.
class FakeProcessRunner : public ProcessRunner {
public:
    // run() leaves workingDirectory empty and startDetached() leaves standardInput empty; detached
    // tells the two apart.
    struct Call {
        QString program;
        QStringList arguments;
        QByteArray standardInput;
        bool detached = false;
        QString workingDirectory;
    };

    using RunAnswer = std::function<Result<ProcessOutcome, PlatformError>(const Call&)>;
    using DetachedAnswer = std::function<Result<qint64, PlatformError>(const Call&)>;

    // Both default answers are successes, so a test sets an answer only when it needs a particular
    // outcome or an error.
    RunAnswer runAnswer = [](const Call&) { return Result<ProcessOutcome, PlatformError>(ProcessOutcome{}); };
    DetachedAnswer detachedAnswer = [](const Call&) { return Result<qint64, PlatformError>(qint64(4242)); };
    QList<Call> calls;

    Result<ProcessOutcome, PlatformError> run(const QString& program, const QStringList& arguments,
                                              const QByteArray& standardInput = {}) override {
        // The call is recorded before the answer runs, so an answer can count itself in calls. It
        // receives a reference into that list and must not start another program through this
        // runner while still using it, since an append can move the elements.
        calls.append(Call{program, arguments, standardInput, false, {}});
        return runAnswer(calls.last());
    }

    Result<qint64, PlatformError> startDetached(const QString& program, const QStringList& arguments,
                                                const QString& workingDirectory = {}) override {
        calls.append(Call{program, arguments, {}, true, workingDirectory});
        return detachedAnswer(calls.last());
    }

    // Only the code and the two outputs vary: exited(1) is still a successful Result, carrying
    // code 1 and empty outputs.
    static ProcessOutcome exited(int code, const QByteArray& out = {}, const QByteArray& err = {}) {
        return ProcessOutcome{true, code, out, err};
    }
};
