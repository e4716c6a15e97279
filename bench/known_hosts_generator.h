// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QByteArray>
#include <QString>

// A known_hosts file shaped like a long-lived one: mostly hashed hosts (the OpenSSH default), bracketed
// ports, @cert-authority and @revoked lines, commented-out entries, comment words, and now and then a
// heading or a blank line. The same seed always gives the same bytes, so the benchmarks and the peer
// script measure one and the same file.
struct KnownHostsGeneratorOptions {
    int entries = 100000;
    quint32 seed = 20240611;
};

struct GeneratedKnownHosts {
    QByteArray text; // UTF-8
    // A host whose hashed entry sits on the last line, for `ssh-keygen -F`.
    QString probeHost;
};

GeneratedKnownHosts generateKnownHosts(const KnownHostsGeneratorOptions& options = {});
