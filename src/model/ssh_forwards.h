// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "result.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// LocalForward, RemoteForward and DynamicForward values as ssh reads them: the keyword's words (quotes
// already removed) are joined with ":" and cut into fields at ":" — a field in brackets is taken
// literally ("[::1]", "[/tmp/a:b]"), a backslash escapes the next character, and a field holding "/"
// is a Unix socket path. Ports are numbers 0–65535 or service names; only a RemoteForward may listen
// on port 0 (the server picks one), and a destination port must not be 0.
enum class ForwardKind { Local, Remote, Dynamic };

struct SSHForward {
    ForwardKind kind = ForwardKind::Local;
    // The listening side. No bind address is ssh's default (loopback, unless GatewayPorts); "" and "*"
    // mean every interface.
    std::optional<QString> bindAddress;
    int listenPort = 0;
    QString listenSocket; // set instead of a port for a Unix socket
    // Where connections go. A RemoteForward without one is a SOCKS proxy on the server; a
    // DynamicForward never has one.
    QString destinationHost;
    int destinationPort = 0;
    QString destinationSocket;
    // The value as it stands in the file (the keyword's arguments); empty for a forward made here.
    QString written;
    QStringList writtenArguments; // its words, as ssh splits them

    bool listensOnSocket() const { return !listenSocket.isEmpty(); }
    bool hasDestination() const { return !destinationHost.isEmpty() || !destinationSocket.isEmpty(); }
    bool isReverseSocks() const { return kind == ForwardKind::Remote && !hasDestination(); }
    // Same forward, whatever its spelling.
    bool sameMeaning(const SSHForward& other) const;
    bool operator==(const SSHForward&) const = default;
};

// A forward line as the file holds it: the keyword's kind and the text after it.
struct ForwardLine {
    ForwardKind kind = ForwardKind::Local;
    QString value;

    bool operator==(const ForwardLine&) const = default;
};

struct ForwardError {
    enum class Kind {
        Empty,              // no value at all
        MissingDestination, // a LocalForward with one argument
        ExtraArguments,     // more words than the keyword takes
        Unreadable,   // fields ssh cannot read: open bracket, too many or too few
        BadListenPort,      // not 1–65535 (0–65535 for RemoteForward) nor a service name
        BadDestinationPort, // not 1–65535 nor a service name
        TooLong,            // a host name or socket path longer than the system allows
    };
    Kind kind;

    QString description() const;
    bool operator==(const ForwardError&) const = default;
};

QString forwardKeyword(ForwardKind kind);                     // "LocalForward"…
std::optional<ForwardKind> forwardKindOfKey(QStringView key); // "localforward" (any case) → Local

// Reads one value. `arguments` are the words after the keyword, as ssh splits them; `written` is kept
// in the result for formatForward().
Result<SSHForward, ForwardError> parseForward(ForwardKind kind, const QStringList& arguments,
                                              const QString& written = {});

// A forward from the cells of a table row: `bindAddress` empty for none ("*" for every interface),
// `listen` a port or socket path, `destination` "host:port", "[v6]:port" or a socket path (empty for a
// DynamicForward or a reverse SOCKS proxy). Read exactly as ssh would read the line written from them.
Result<SSHForward, ForwardError> forwardFromFields(ForwardKind kind, const QString& bindAddress, const QString& listen,
                                                   const QString& destination);

// The value to write: `written` when it still says exactly this forward, otherwise the plain spelling
// ("8080 localhost:80", "[::1]:8080 [fe80::1]:80", "/run/a.sock /run/b.sock").
QString formatForward(const SSHForward& forward);

// What `ssh -G` prints for the forward after its key ("[localhost]:8080 [db]:5432").
QString effectiveForwardText(const SSHForward& forward);

// The forwards of one host, for the conflict check.
struct HostForwards {
    QString host;
    QList<SSHForward> forwards;
    bool gatewayPorts = false; // GatewayPorts yes: forwards without bind address listen everywhere
};

// Two forwards that cannot both listen, or one that needs rights the user lacks.
struct ForwardConflict {
    enum class Kind {
        SameListener,  // same local port (or socket) and overlapping bind addresses as an earlier forward
        PrivilegedPort // a local port below the first one the user may bind
    };
    Kind kind;
    qsizetype host = 0;
    qsizetype forward = 0;
    qsizetype otherHost = -1; // SameListener: the earlier forward
    qsizetype otherForward = -1;

    bool operator==(const ForwardConflict&) const = default;
};

// Local and dynamic forwards listen on this machine: every pair of them on the same port whose bind
// addresses overlap ("*" overlaps everything) is flagged on the later one, within a host and across
// hosts. Ports below `firstUnprivilegedPort` are flagged too (0 when the user may bind any).
QList<ForwardConflict> forwardConflicts(const QList<HostForwards>& hosts, int firstUnprivilegedPort);

// The first port this process may listen on: 0 for root, else the kernel's setting where it has one
// (Linux), else 1024.
int firstUnprivilegedPort();
