// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "host_check.h"
#include "known_hosts_rekey.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

// Where ssh looks a configured host's key up and writes it, from `ssh -G alias`.
struct HostKeyTarget {
    QString hostName;
    int port = 22;
    QString hostKeyAlias;
    bool hashKnownHosts = false;
    // The UserKnownHostsFile paths with "~" expanded; ssh writes new keys to the first.
    QStringList userKnownHostsFiles;
    // The name the host's entries are stored under (known_hosts_keys::hostKeyLookupName).
    QString lookupName;

    bool operator==(const HostKeyTarget&) const = default;
};

// Reads `ssh -G` output; `home` expands "~/".
HostKeyTarget parseHostKeyTarget(const QByteArray& sshGOutput, const QString& home);

struct OfferedHostKeys {
    quint64 request = 0;
    QString alias;
    HostKeyTarget target;
    QList<known_hosts_rekey::OfferedKey> keys; // one per key type the host offers, in ssh's preference order
    // Why no key came back (refused, timed out, proxy failed…); none when keys were fetched.
    std::optional<HostCheckOutcome> failure;
};

// Asks a host for every key it offers, through the same path a check takes (the user's ssh and
// configuration, ProxyJump and ProxyCommand included), one connection per key type. Each connection
// accepts the key into a private, empty known_hosts file in a 0700 temporary folder and stops before it
// logs in; nothing of the user's is written and nothing is trusted by it.
class HostKeyFetcher : public QObject {
    Q_OBJECT

public:
    explicit HostKeyFetcher(HostCheckSetup setup, QObject* parent = nullptr);
    ~HostKeyFetcher() override;

    // One fetch at a time: a new one stops the one before, whose answer never arrives.
    quint64 fetch(const QString& alias);
    void cancel();
    bool isRunning() const;

    // The key types asked for, one connection each.
    static QStringList keyAlgorithms();

Q_SIGNALS:
    void finished(const OfferedHostKeys& keys);

private:
    struct Fetch;
    void targetKnown(SshProcess::End end, const QByteArray& standardOutput, const QByteArray& standardError);
    void keyRunDone(int index, SshProcess::End end, int exitCode, const QByteArray& standardError);
    void complete();
    QStringList commonArguments() const;

    HostCheckSetup m_setup;
    quint64 m_lastRequest = 0;
    std::unique_ptr<Fetch> m_fetch;
};
