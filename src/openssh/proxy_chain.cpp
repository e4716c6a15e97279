// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "proxy_chain.h"

#include "ssh_config_evaluator.h"
#include "ssh_config_syntax.h"

#include <QSet>

namespace {

// Deeper than anyone nests jumps; stops a chain that grows through distinct names forever.
constexpr int kMaxDepth = 32;

// An option that is not set and one without values both give an empty string, so callers need a
// single test.
QString firstValue(const EffectiveConfig& config, QStringView key) {
    const EffectiveOption* option = config.option(key);
    return option && !option->values.isEmpty() ? option->values.first().text : QString();
}

// HostName takes two tokens, "%h" (the name given) and "%%".
QString expandedHostName(const QString& value, const QString& alias) {
    // With alias "web", "%h.lan" becomes "web.lan". A pair is consumed as a whole, so "%%h" gives
    // "%h" and is not expanded again. Other tokens, and a percent sign at the end, are copied as
    // they stand.
    QString result;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'%' && i + 1 < value.size() && (value[i + 1] == u'h' || value[i + 1] == u'%')) {
            result += value[++i] == u'h' ? alias : QStringLiteral("%");
            continue;
        }
        result += value[i];
    }
    return result;
}

bool isNone(const QString& value) {
    return value.compare(u"none", Qt::CaseInsensitive) == 0;
}

// A negated pattern counts as well: it excludes a host and does not name one.
bool isWildcard(QStringView pattern) {
    return pattern.contains(u'*') || pattern.contains(u'?') || pattern.startsWith(u'!');
}

// The comparison is exact and case-sensitive. A host matched only by "Host *" or by a Match block
// is not named.
bool namedByHostLine(const SSHConfigEvaluator& evaluator, const QString& alias) {
    for (const ConfigBlock& block : evaluator.blocks())
        if (!block.isMatch)
            for (const QString& pattern : block.patterns)
                if (!isWildcard(pattern) && pattern == alias)
                    return true;
    return false;
}

// reach() and reachList() call each other, going from the target back towards the first machine to
// connect to. Hops are appended as the calls return, so the list ends up in connection order.
class ChainBuilder {
public:
    explicit ChainBuilder(const SSHConfigEvaluator& evaluator) : m_evaluator(evaluator) {}

    // Appends the hops up to and including `target`. `listJump` is set when ssh is told the jump on its
    // command line (the rest of a ProxyJump list), which wins over the hop's own configuration.
    void reach(const JumpTarget& target, const QString& listJump, QList<ProxyHop>& hops, int depth) {
        // Looked up under the name in the jump entry, so a jump host that is itself an alias gets
        // its own HostName, User and Port.
        const EffectiveConfig config = m_evaluator.evaluate(target.host);
        ProxyHop hop;
        hop.alias = target.host;
        hop.hostName = expandedHostName(firstValue(config, u"hostname"), target.host);
        if (hop.hostName.isEmpty())
            hop.hostName = target.host;
        // A user or port written in the jump entry wins over the one configured for that host.
        hop.user = target.user.isEmpty() ? firstValue(config, u"user") : target.user;
        hop.port = target.port.isEmpty() ? firstValue(config, u"port") : target.port;
        hop.isConfigHost = namedByHostLine(m_evaluator, target.host);

        // The hop's own ProxyCommand and ProxyJump are not looked at here. No loop test is needed,
        // because the list loses its last entry at each step: "a,b,c" reaches c through "a,b", b
        // through "a", and a through its own configuration.
        if (!listJump.isEmpty()) {
            hop.proxyJump = listJump;
            hop.jumpFromList = true;
            const QList<JumpTarget> rest = parseProxyJump(listJump);
            reachList(rest, hops, depth + 1);
            hops.append(hop);
            return;
        }
        const QString command = firstValue(config, u"proxycommand");
        const QString jump = firstValue(config, u"proxyjump");
        // A usable ProxyCommand ends the chain at this hop, since what the command connects
        // through is not known here; ProxyJump is followed only without one.
        if (!command.isEmpty() && !isNone(command))
            hop.proxyCommand = command;
        else if (!jump.isEmpty() && !isNone(jump))
            hop.proxyJump = jump;

        if (!hop.proxyJump.isEmpty()) {
            // If a jumps through b and b through a, the second visit to a is marked and not
            // followed, giving a (loop), b, a. Reaching the depth limit is marked the same way.
            if (m_onTheWay.contains(target.host) || depth >= kMaxDepth) {
                hop.isLoop = true;
                hops.append(hop);
                return;
            }
            m_onTheWay.insert(target.host);
            reachList(parseProxyJump(hop.proxyJump), hops, depth + 1);
            // Taken out again on the way back, so the set holds just the hosts whose own ProxyJump
            // is being followed at that moment.
            m_onTheWay.remove(target.host);
        }
        hops.append(hop);
    }

private:
    // ssh reaches the last entry through the ones before it, handed over on its command line.
    void reachList(const QList<JumpTarget>& list, QList<ProxyHop>& hops, int depth) {
        if (list.isEmpty())
            return;
        QStringList before;
        for (qsizetype i = 0; i + 1 < list.size(); ++i)
            before.append(jumpText(list[i]));
        // With a single entry `before` is empty, so reach() falls back on that host's own
        // configuration.
        reach(list.last(), before.join(u','), hops, depth);
    }

    // Writes an entry so that parseProxyJump() reads the same parts back. The brackets keep the
    // colons of an IPv6 address apart from the port: host "::1" with port 22 becomes "[::1]:22".
    static QString jumpText(const JumpTarget& target) {
        QString text = target.user.isEmpty() ? QString() : target.user + u'@';
        text += target.host.contains(u':') ? u'[' + target.host + u']' : target.host;
        if (!target.port.isEmpty())
            text += u':' + target.port;
        return text;
    }

    // Held by reference, so the evaluator has to outlive the builder.
    const SSHConfigEvaluator& m_evaluator;
    QSet<QString> m_onTheWay;
};

} // namespace

bool ProxyChain::hasLoop() const {
    return std::any_of(hops.cbegin(), hops.cend(), [](const ProxyHop& hop) { return hop.isLoop; });
}

QList<JumpTarget> parseProxyJump(const QString& value) {
    QList<JumpTarget> targets;
    if (isNone(value))
        return targets;
    for (QString entry : value.split(u',', Qt::SkipEmptyParts)) {
        entry = entry.trimmed();
        if (entry.startsWith(u"ssh://"))
            entry = entry.mid(6);
        if (entry.endsWith(u'/'))
            entry.chop(1);
        JumpTarget target;
        // Split at the last at sign, so a user name may contain one itself.
        if (const qsizetype at = entry.lastIndexOf(u'@'); at >= 0) {
            target.user = entry.left(at);
            entry = entry.mid(at + 1);
        }
        if (entry.startsWith(u'[')) {
            // An entry whose bracket is not closed is dropped, and the rest of the list is still
            // read.
            const qsizetype close = entry.indexOf(u']');
            if (close < 0)
                continue;
            target.host = entry.mid(1, close - 1);
            if (entry.mid(close + 1).startsWith(u':'))
                target.port = entry.mid(close + 2);
        } else if (const qsizetype colon = entry.lastIndexOf(u':'); colon >= 0) {
            target.host = entry.left(colon);
            target.port = entry.mid(colon + 1);
        } else {
            target.host = entry;
        }
        // An entry such as "bob@" has no host to reach and is left out.
        if (!target.host.isEmpty())
            targets.append(target);
    }
    return targets;
}

ProxyChain proxyChain(const SSHConfigEvaluator& evaluator, const QString& alias) {
    ProxyChain chain;
    const EffectiveConfig config = evaluator.evaluate(alias);
    const EffectiveOption* jump = config.option(u"proxyjump");
    // True only for an explicit "none"; a host without any ProxyJump leaves it false.
    chain.jumpDisabled = jump && !jump->values.isEmpty() && isNone(jump->values.first().text);
    // The target goes in without user or port, so both come from its configuration. reach()
    // appends it last on each of its paths, so `hops` is not empty afterwards.
    ChainBuilder(evaluator).reach(JumpTarget{{}, alias, {}}, {}, chain.hops, 0);
    return chain;
}

QStringList proxyJumpCompletions(const QString& typed, const QStringList& aliases) {
    // Only the part after the last comma is completed. Without a comma the index is -1, which
    // makes the prefix empty and the entry the whole text.
    const qsizetype comma = typed.lastIndexOf(u',');
    QString prefix = typed.left(comma + 1);
    QString entry = typed.mid(comma + 1);
    // Spaces after a comma are the user's own; keep them as typed.
    while (entry.startsWith(u' ')) {
        prefix += u' ';
        entry.remove(0, 1);
    }
    // The user stays in the prefix: "a, bob@w" with the alias "web" completes to "a, bob@web".
    if (const qsizetype at = entry.lastIndexOf(u'@'); at >= 0) {
        prefix += entry.left(at + 1);
        entry = entry.mid(at + 1);
    }
    // Past a colon or a bracket the user is typing a port or an address, where an alias does not
    // fit.
    if (entry.contains(u':') || entry.contains(u'['))
        return {};
    QStringList completions;
    for (const QString& alias : aliases)
        if (!isWildcard(alias) && alias.startsWith(entry, Qt::CaseInsensitive))
            completions.append(prefix + alias);
    return completions;
}

QStringList hostsReachedThrough(const SSHConfigEvaluator& evaluator, const QStringList& aliases,
                                const QString& jumpHost) {
    QStringList reached;
    for (const QString& alias : aliases) {
        // A jump host in a loop would otherwise be listed as reached through itself.
        if (alias == jumpHost)
            continue;
        const ProxyChain chain = proxyChain(evaluator, alias);
        // The last hop is the alias itself and is left out of the search. Subtracting 1 from the
        // end relies on proxyChain() returning at least that hop.
        if (std::any_of(chain.hops.cbegin(), chain.hops.cend() - 1,
                        [&](const ProxyHop& hop) { return hop.alias == jumpHost; }))
            reached.append(alias);
    }
    return reached;
}
