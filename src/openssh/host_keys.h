// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "key_files.h"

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

// Something about a key file that the user should hear of.
enum class KeyProblem {
    Missing,            // a configured file that is not there (ssh skips it)
    Directory,          // the path is a directory
    Special,            // a FIFO, device or socket: never opened
    Unreadable,         // no permission, or an I/O error
    TooLarge,           // far larger than any key
    NotAKey,            // ssh-keygen does not read it as a key
    Unprotected,        // open to group or others: ssh ignores the key
    PublicHalfOnly,     // only FILE.pub exists: ssh can use the key through the agent alone
    NoPublicHalf,       // no FILE.pub beside the private key
    CertificateExpired, // valid-before has passed
    CertificateNotYetValid,
    CertificateExpiresSoon, // within kCertificateWarningDays
    UnknownToken,           // the path uses a %-token or ${NAME} ssh cannot expand
};

// Certificates are said to expire soon from this many days before their end.
constexpr int kCertificateWarningDays = 7;

// One file a host uses: an IdentityFile, a CertificateFile, or the FILE-cert.pub ssh loads beside an identity.
struct HostKey {
    enum class Role { Identity, Certificate };
    Role role = Role::Identity;
    QString configured;          // the value as ssh -G prints it
    QString path;                // expanded
    bool isDefault = false;      // one of the keys ssh tries when the configuration names none
    bool besideIdentity = false; // a FILE-cert.pub found next to an identity
    keyfiles::FileState::Kind fileKind = keyfiles::FileState::Kind::Missing;
    uint mode = 0;
    uint owner = 0;
    bool modeAccepted = true;
    QString publicPath; // FILE.pub, when it is a regular file
    keyfiles::Encryption encryption = keyfiles::Encryption::Unknown;
    std::optional<keyfiles::Fingerprint> fingerprint;
    std::optional<bool> inAgent; // nothing when the agent could not be asked
    std::optional<keyfiles::Certificate> certificate;
    QList<KeyProblem> problems;

    bool exists() const { return fileKind != keyfiles::FileState::Kind::Missing; }
    QString problemText(KeyProblem problem) const;
};

// The agent the host would use and the keys it holds.
struct AgentStatus {
    enum class State {
        Disabled,   // IdentityAgent none
        NotSet,     // no IdentityAgent and no SSH_AUTH_SOCK
        Missing,    // the socket path does not exist
        NotASocket, // the path is something else
        NoAnswer,   // ssh-add -l did not end within the time limit
        Refused,    // ssh-add could not talk to it
        Ready,
    };
    State state = State::NotSet;
    QString socket;
    QList<keyfiles::Fingerprint> keys;

    QString statusText() const;
};

struct HostKeysReport {
    QString alias;
    QString error; // why ssh -G gave no answer; empty when it did
    QList<HostKey> keys;
    bool usesDefaultKeys = false; // the configuration names no IdentityFile
    bool identitiesOnly = false;
    AgentStatus agent;
};

// Works out the keys a host uses, as ssh -G sees them, and what each file is: its state and mode against
// OpenSSH's rule, the public half, its type, size and fingerprint from ssh-keygen -l, passphrase or not
// (from the file's own format, never by asking), whether the host's agent holds it (ssh-add -l) and, for a
// certificate, ssh-keygen -L's principals and validity. Every tool runs with a time limit and no terminal.
//
// Synchronous: call it on a worker thread (HostKeysService does) or on the command line.
class HostKeysInspector {
    Q_DECLARE_TR_FUNCTIONS(HostKeysInspector)

public:
    struct Setup {
        QString homeDirectory;
        QString localUser;
        QString sshProgram = QStringLiteral("ssh");
        QString keygenProgram = QStringLiteral("ssh-keygen");
        QString addProgram = QStringLiteral("ssh-add");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(); // SSH_AUTH_SOCK, ${NAME}
        std::chrono::milliseconds timeout = std::chrono::seconds(10);
        std::chrono::milliseconds agentTimeout = std::chrono::seconds(3);
    };
    explicit HostKeysInspector(Setup setup);

    // `configPath`: the configuration ssh reads (-F). With `text`, ssh reads that instead, from a private
    // copy (0600 in a 0700 folder) whose Include lines name what the file's would. A configuration with
    // Match exec is not run unless `execConsented`: ssh -G would run its commands.
    HostKeysReport inspect(const QString& alias, const QString& configPath, bool execConsented = false,
                           const QDateTime& now = QDateTime::currentDateTimeUtc(),
                           const std::optional<QString>& text = std::nullopt) const;

    // The keys' facts from values as ssh -G prints them (key → values); for callers that ran ssh -G already.
    HostKeysReport inspectValues(const QString& alias, const QHash<QString, QStringList>& values,
                                 const QStringList& defaultIdentities, const QDateTime& now) const;

    keyfiles::PathContext pathContext(const QString& alias, const QHash<QString, QStringList>& values) const;
    const Setup& setup() const { return m_setup; }

private:
    Setup m_setup;
};

// HostKeysInspector on a worker thread, for the keys pane: one inspection at a time, a newer request
// makes an older one moot, and the result arrives on the owner's thread.
class HostKeysService : public QObject {
    Q_OBJECT

public:
    explicit HostKeysService(HostKeysInspector::Setup setup, QObject* parent = nullptr);
    ~HostKeysService() override;

    quint64 inspect(const QString& alias, const QString& configPath, bool execConsented = false,
                    const std::optional<QString>& text = std::nullopt);

    // ssh-add for a key without a passphrase, to the agent at `socket`, without a terminal (a key with
    // one goes to the user's terminal instead, where ssh-add asks for it).
    void addToAgent(const QString& privateKeyPath, const QString& socket);

    const HostKeysInspector& inspector() const { return m_inspector; }

Q_SIGNALS:
    void finished(quint64 request, const HostKeysReport& report);
    // `message`: ssh-add's own words when it failed.
    void addedToAgent(const QString& privateKeyPath, bool ok, const QString& message);

private:
    HostKeysInspector m_inspector;
    QThreadPool m_pool;
    std::atomic<quint64> m_wanted{0};
};

Q_DECLARE_METATYPE(HostKeysReport)
