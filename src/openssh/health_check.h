// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "result.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <optional>

// A repair the user can ask for. Nothing is changed until they do, after a confirmation naming the file.
struct HealthFix {
    enum class Kind { SetMode };
    Kind kind = Kind::SetMode;
    QString path;
    uint mode = 0600;

    QString description() const;
    bool operator==(const HealthFix&) const = default;
};

// Applies a fix: the file's mode narrowed to the fix's bits (never widened). Only for a file of the user's
// own; the caller has asked the user first.
VoidResult<PlatformError> applyHealthFix(const HealthFix& fix);

// One finding of the health check, like a compiler's: where, how bad, why in one sentence.
struct HealthFinding {
    enum class Severity { Note, Warning, Error };
    enum class Topic { Permissions, OpenSSH, Shadowed, Keys, Certificates, ProxyJump, Duplicates, KnownHosts };
    Severity severity = Severity::Warning;
    Topic topic = Topic::OpenSSH;
    QString file;
    int line = 0; // 0: the file as a whole
    QString message;
    std::optional<HealthFix> fix;

    bool operator==(const HealthFinding&) const = default;
};

// "error", "warning", "note": fixed words, as compilers print them, so scripts can read them.
QString severityKeyword(HealthFinding::Severity severity);

// Everything ssh reads for a user, judged in one place:
// - OpenSSH's permission rules: the configuration and every included file must be owned by the user or
//   root and not writable by group or others ("Bad owner or permissions" makes ssh refuse the whole
//   configuration); private keys must not be open to group or others; ~/.ssh and known_hosts files that
//   others may write are reported too, as anyone who can write them can change what ssh trusts;
// - what the installed ssh -G refuses, at its file and line;
// - option lines that ssh never uses (shadowed by an earlier block);
// - IdentityFile and CertificateFile lines whose file is missing, unprotected or not a key, and
//   certificates that have expired, are not yet valid or expire within a week;
// - ProxyJump hops that name no host of the configuration and do not look like a host name or address
//   (judged as written; nothing is looked up);
// - a Host name that an earlier block already claims;
// - known_hosts lines ssh cannot read.
// Synchronous; HealthCheckService runs it off the window thread.
class HealthCheck {
    Q_DECLARE_TR_FUNCTIONS(HealthCheck)

public:
    struct Setup {
        QString homeDirectory;
        QString localUser;
        QString sshProgram = QStringLiteral("ssh");
        QString keygenProgram = QStringLiteral("ssh-keygen");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(); // ${NAME} in paths
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
    };
    explicit HealthCheck(Setup setup);

    // Judges the configuration at `configPath` with `text` as its content (what a save would write), or
    // the file as it is on disk when there is no text. Findings in file and line order.
    QList<HealthFinding> run(const QString& configPath, const std::optional<QString>& text = std::nullopt,
                             const QDateTime& now = QDateTime::currentDateTimeUtc()) const;

    // True when a finding is an error: the command line's exit status.
    static bool hasErrors(const QList<HealthFinding>& findings);

private:
    Setup m_setup;
};

// HealthCheck on a worker thread, for the checks view: the newest request wins, results arrive on the
// owner's thread.
class HealthCheckService : public QObject {
    Q_OBJECT

public:
    explicit HealthCheckService(HealthCheck::Setup setup, QObject* parent = nullptr);
    ~HealthCheckService() override;

    quint64 run(const QString& configPath, const std::optional<QString>& text = std::nullopt);
    bool isBusy() const { return m_wanted.load() != m_done; }

Q_SIGNALS:
    void finished(quint64 request, const QList<HealthFinding>& findings);

private:
    HealthCheck m_check;
    QThreadPool m_pool;
    std::atomic<quint64> m_wanted{0};
    quint64 m_done = 0;
};

Q_DECLARE_METATYPE(HealthFinding)
