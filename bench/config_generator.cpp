// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "config_generator.h"

#include <QStringBuilder>

namespace bench {

namespace {

// Builds an SSH client configuration of numbered host blocks, with all variation taken from
// arithmetic on the host index, so no random state is involved. isDisabled decides which blocks
// generateConfig comments out, and configProbeAlias applies the same test to step past them. Both
// take host names from alias, so a change to either helper moves the text and the probe together.
bool isDisabled(int i) {
    return i % 10 == 7;
}

QString alias(int i) {
    return QStringLiteral("srv-%1").arg(i, 5, 10, QLatin1Char('0'));
}

const char* const kRegions[] = {"EU-WEST", "EU-CENTRAL", "US-EAST", "US-WEST", "AP-SOUTH"};
const char* const kGroups[] = {"web", "databases", "klanten", "intern", "monitoring", "backup", "ci"};
const char* const kUsers[] = {"deploy", "ops", "root", "admin", "git", "jenkins"};

} // namespace

QString generateConfig(int hostCount) {
    QString out;
    out.reserve(qsizetype(hostCount) * 200);
    out += u"# Generated client configuration for benchmarks\n"
           u"# Beheerd met Torvane — niet handmatig bewerken\n"
           u"AddKeysToAgent yes\n"
           u"ServerAliveInterval 60\n"
           u"HashKnownHosts no\n"
           u"\n";
    for (int i = 0; i < hostCount; ++i) {
        if (i % 1000 == 0)
            out += u"# REGION " % QLatin1StringView(kRegions[(i / 1000) % 5]) % u'\n';
        if (i % 3 == 0)
            out += u"# Group: " % QLatin1StringView(kGroups[i % 7]) % u", " % QLatin1StringView(kGroups[(i / 3) % 7]) %
                   u'\n';
        // Goes before each line of the block itself, so host 7 starts with "#Host srv-00007"; the
        // group comment above and the blank line below stay without it.
        const QString p = isDisabled(i) ? QStringLiteral("#") : QString();
        const QString name = alias(i);
        out += p % u"Host " % name % u' ' % name % u".example.net\n";
        out += p % u"    HostName 10." % QString::number((i >> 16) & 255) % u'.' % QString::number((i >> 8) & 255) %
               u'.' % QString::number(i & 255) % u'\n';
        out += p % u"    User " % QLatin1StringView(kUsers[i % 6]) % u'\n';
        // Evaluates as 22 + (i % 5) * 1000, so host 7 gets 2022.
        out += p % u"    Port " % QString::number(22 + i % 5 * 1000) % u'\n';
        out += p % u"    IdentityFile ~/.ssh/id_ed25519_" % QLatin1StringView(kGroups[i % 7]) % u'\n';
        out += p % u"    ServerAliveInterval " % QString::number(15 + i % 4 * 15) % u'\n';
        if (i % 2 == 0)
            out += p % u"    Compression yes\n";
        if (i % 3 == 1)
            out += p % u"    # rack " % QString::number(i % 40) % u", aangesloten op switch " %
                   QString::number(i % 12) % u'\n';
        out += u'\n';
    }
    out += u"Host *\n    IdentitiesOnly yes\n";
    return out;
}

QString configProbeAlias(int hostCount) {
    // With 10009 hosts this starts at 10007, which is disabled, and the loop settles on 10006.
    // With one host it starts at -1, which qMax raises to 0.
    int i = hostCount - 2;
    while (i > 0 && isDisabled(i))
        --i;
    return alias(qMax(i, 0));
}

} // namespace bench
