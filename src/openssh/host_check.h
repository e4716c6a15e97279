// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QProcess;
class QTimer;

// What one non-interactive `ssh` run for a host ended in, read from ssh's "-v" error output.
struct HostCheckOutcome {
    enum class Kind {
        connected,       // authenticated (user, authMethod)
        hostKeyUnknown,  // no key of the offered type is known and strict checking refused it
        hostKeyChanged,  // a stored key of the offered type differs (offending file:line)
        keyTypeNotKnown, // the host's stored keys are of other types than the one it offered now
        authRefused,     // the host key was accepted, authentication was not (methods the server offers)
        nameNotResolved,
        refused,      // nothing listens on the port
        timedOut,     // no connection, or no answer, within the time limit
        proxyFailed,  // the ProxyJump / ProxyCommand hop failed (message: what it said)
        sshMissing,   // no ssh program to run
        invalidAlias, // the name would not reach ssh as a plain destination; nothing was run
        cancelled,
        other, // anything else: message holds ssh's last line
    };
    Kind kind = Kind::other;
    QString user;
    QString authMethod;
    QStringList methods;
    QString keyType;     // the offered host key's type as ssh prints it ("ED25519")
    QString fingerprint; // the offered host key's "SHA256:…"
    QString offendingKeyType;
    QString offendingFile;
    qint64 offendingLine = 0;
    QString message; // a line of ssh's, control characters removed

    // One sentence for the status line and the host's badge.
    QString statusText() const;
    bool operator==(const HostCheckOutcome&) const = default;
};

// Reads ssh's standard error of a run with -v (BatchMode, StrictHostKeyChecking=yes). `timedOut`: the run
// was stopped at its time limit. Lines of a ProxyJump hop (which ssh runs with -v too) are told apart
// from the destination's by where they come.
HostCheckOutcome classifyHostCheck(const QByteArray& standardError, int exitCode, bool timedOut);

// A destination that ssh would read as an option or that carries control characters, NUL, U+2028 or
// U+2029 is never run.
bool isAcceptableDestination(const QString& alias);

// Where the checks find ssh and the user's files. Empty fields mean what ssh itself uses: the user's
// ~/.ssh/config and known_hosts files. Tests give their own.
struct HostCheckSetup {
    QString sshProgram;         // empty: "ssh" on PATH
    QString configPath;         // passed as -F when set
    QString userKnownHostsFile; // passed as -o UserKnownHostsFile= when set
    QString homeDirectory;      // HOME of the runs when set
    int connectTimeoutSeconds = 10;
    // The whole run, proxies and authentication included, is stopped after this long.
    std::chrono::milliseconds timeLimit = std::chrono::seconds(20);
};

// One ssh process, started from an argument vector in a session of its own (so that no terminal can
// prompt and a hanging proxy command dies with it), with a time limit. Keeps at most a bounded tail of
// its error output, so that a server sending megabytes of banner cannot fill memory.
class SshProcess : public QObject {
    Q_OBJECT

public:
    enum class End { exited, timedOut, cancelled, notStarted };

    SshProcess(const HostCheckSetup& setup, QStringList arguments, QObject* parent = nullptr);
    ~SshProcess() override;

    void start();
    // Stops the run and its proxies; finished() follows with End::cancelled.
    void cancel();

    static QString resolvedProgram(const QString& program);

Q_SIGNALS:
    void finished(SshProcess::End end, int exitCode, const QByteArray& standardOutput, const QByteArray& standardError);

private:
    void stop(End end);
    void done(int exitCode);

    HostCheckSetup m_setup;
    QStringList m_arguments;
    QProcess* m_process = nullptr;
    QTimer* m_timer = nullptr;
    QByteArray m_stdout;
    QByteArray m_stderr;
    End m_end = End::exited;
    bool m_finished = false;
};

struct HostCheckResult {
    quint64 request = 0;
    QString alias;
    HostCheckOutcome outcome;
    qint64 elapsedMs = 0;
};

// Checks hosts in the background: the user's own ssh for the alias, non-interactively, through the
// proxies of the configuration, with a time limit; never writes a known_hosts file. Each check answers
// once with finished(), also when cancelled.
class HostChecker : public QObject {
    Q_OBJECT

public:
    explicit HostChecker(HostCheckSetup setup, QObject* parent = nullptr);
    ~HostChecker() override;

    // The number finished() will carry. An alias that cannot be run answers at once (invalidAlias,
    // sshMissing), still through the signal.
    quint64 check(const QString& alias);
    void cancel(quint64 request);
    void cancelAll();
    int runningCount() const;

    // The ssh arguments of a check (public for the tests that judge them).
    QStringList checkArguments(const QString& alias) const;
    const HostCheckSetup& setup() const { return m_setup; }

Q_SIGNALS:
    void finished(const HostCheckResult& result);

private:
    struct Run;
    void complete(quint64 request, HostCheckOutcome outcome);

    HostCheckSetup m_setup;
    quint64 m_lastRequest = 0;
    QList<std::shared_ptr<Run>> m_runs;
};

// "Check all shown hosts": at most `concurrency` checks at a time, in the given order, until done or
// stopped. resultReady() for each host that was checked; finished() once at the end (also after stop()).
class HostCheckQueue : public QObject {
    Q_OBJECT

public:
    HostCheckQueue(HostChecker* checker, int concurrency = 4, QObject* parent = nullptr);

    void start(const QStringList& aliases);
    // Cancels the running checks (their results arrive as cancelled) and starts no more.
    void stop();
    bool isRunning() const { return m_running; }
    int pendingCount() const { return int(m_pending.size()); }

Q_SIGNALS:
    void resultReady(const HostCheckResult& result);
    void finished();

private:
    void startMore();
    void onFinished(const HostCheckResult& result);

    QPointer<HostChecker> m_checker;
    int m_concurrency;
    QStringList m_pending;
    QList<quint64> m_active;
    bool m_running = false;
    bool m_startScheduled = false;
};
