// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QList>
#include <QString>

class SSHConfigEvaluator;

// One machine on the way to a host, as ssh reaches it.
struct ProxyHop {
    QString alias;             // the name ssh is given for this hop (as written in the ProxyJump list)
    QString hostName;          // effective HostName; the alias when none is set
    QString user;              // from the jump list, else the hop's User; empty: the local user
    QString port;              // from the jump list, else the hop's Port; empty: 22
    QString proxyJump;         // the jump ssh uses to reach this hop; empty when it connects directly
    QString proxyCommand;      // the command ssh reaches this hop through instead of a jump
    bool jumpFromList = false; // reached through the previous entry of a ProxyJump list, whatever its own config says
    bool isConfigHost = false; // a Host line of the configuration names it (not only through wildcards)
    bool isLoop = false;       // already on the way: ssh would start itself over and over

    bool operator==(const ProxyHop&) const = default;
};

// The way to a host: `hops` from the first machine ssh connects to up to, and including, the host itself.
struct ProxyChain {
    QList<ProxyHop> hops;
    bool jumpDisabled = false; // the host's ProxyJump is "none"
    bool hasLoop() const;

    bool operator==(const ProxyChain&) const = default;
};

// The chain ssh follows for `alias`: a ProxyJump "a,b" makes ssh reach b through a (b's own jump is not
// used), and a through a's own configuration, which may jump again; a ProxyCommand ends the chain.
ProxyChain proxyChain(const SSHConfigEvaluator& evaluator, const QString& alias);

// The entries of a ProxyJump value: "[user@]host[:port]" and "ssh://[user@]host[:port]", comma separated.
struct JumpTarget {
    QString user;
    QString host;
    QString port;

    bool operator==(const JumpTarget&) const = default;
};
QList<JumpTarget> parseProxyJump(const QString& value);

// What the ProxyJump field offers while the user types `typed`: its last entry completed from
// `aliases` (the config's concrete host names), keeping the entries before it and a "user@" prefix.
// Nothing once a port is being typed.
QStringList proxyJumpCompletions(const QString& typed, const QStringList& aliases);

// The names of `aliases` whose chain goes through `jumpHost` ("via bastion"), in their order.
QStringList hostsReachedThrough(const SSHConfigEvaluator& evaluator, const QStringList& aliases,
                                const QString& jumpHost);
