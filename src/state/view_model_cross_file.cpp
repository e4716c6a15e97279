// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The questions that join the config and known_hosts: which hosts an entry belongs to, which entries
// a host has, and the host made from an entry.
#include "known_hosts_keys.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "uuid.h"

#include <algorithm>

namespace {

// The value of a host's first option with this name, as ssh takes the first one.
QString optionValue(const SSHHost& host, QStringView key) {
    // An absent option and one with an empty value both give an empty string, so callers treat
    // them alike.
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            if (text::equalsIgnoringCase(option->key, key))
                return text::trimmed(option->value).toString();
    return {};
}

// Empty, non-numeric and out-of-range text such as 0 or 65536 all fall back to 22, the default
// port of ssh.
int portOf(QStringView text) {
    bool ok = false;
    const int port = text.toInt(&ok);
    return ok && port > 0 && port < 65536 ? port : 22;
}

int hostPort(const SSHHost& host) {
    return portOf(optionValue(host, u"Port"));
}

// The name ssh looks a host up under when it is reached by this alias.
QString lookupNameOf(const SSHHost& host, const QString& alias) {
    // Without a HostName the alias itself is the name, so two aliases of one block can have
    // different lookup names.
    const QString hostName = optionValue(host, u"HostName");
    return known_hosts_keys::hostKeyLookupName(optionValue(host, u"HostKeyAlias"),
                                               hostName.isEmpty() ? alias : hostName, hostPort(host));
}

// Is this the block an entry for the seed's host and port belongs to: one ssh looks up under the
// entry's name (through its HostName or HostKeyAlias), or one named like the entry's host?
bool hostReachesSeed(const SSHHost& host, const rules::KnownHostSeed& seed) {
    if (host.kind != SSHBlockKind::host)
        return false;
    // A seed without a port counts as port 22, so it also fits a host that writes Port 22 out or
    // leaves it away.
    const int port = seed.port ? portOf(*seed.port) : 22;
    const QString wanted = known_hosts_keys::hostLookupName(seed.hostName, port);
    for (const QString& pattern : host.patterns) {
        if (!rules::isConcretePattern(pattern))
            continue;
        // With HostName web1.lan and Port 2222, the block "Host web" is found here for a seed of
        // web1.lan and port 2222, though its alias differs.
        if (lookupNameOf(host, pattern) == wanted)
            return true;
        // Catches a block named like the entry whose HostName or HostKeyAlias leads to another
        // lookup name. The ports must still agree: web1 on 2222 is not the web1 on 22.
        if (text::equalsIgnoringCase(pattern, seed.alias) && hostPort(host) == port)
            return true;
    }
    return false;
}

} // namespace

// Turns the entry into a seed, selects the first config host that reaches it, and only when there
// is none adds a new one. Running it again on the same entry therefore normally returns to the
// host made before.
void SSHConfigViewModel::findOrCreateHostForSelectedEntry() {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(KnownHostsSession::selectEntryFirstMessage());
        return;
    }
    std::optional<KnownHostSeed> seed = rules::makeKnownHostSeed(*entry);
    if (!seed && entry->isHashed) {
        // A hashed name is known only when the search found the entry under it.
        const std::optional<QString> matched = m_knownHosts->matchedHostName(*entry);
        if (!matched) {
            setStatusMessage(tr("De host van deze known_hosts entry is gehasht; de naam is niet te achterhalen. "
                                "Zoek op de hostnaam om de entry te vinden."));
            return;
        }
        // The found name replaces the hashed one in a copy, so the seed is made as for a readable
        // entry and the known_hosts document stays as it is.
        KnownHostEntry named = *entry;
        named.hosts = {*matched};
        seed = rules::makeKnownHostSeed(named);
    }
    if (!seed) {
        setStatusMessage(tr("Kan geen bruikbare host-alias bepalen uit deze known_hosts entry."));
        return;
    }

    // Disabled hosts take part as well, so one of them is selected rather than doubled by a new
    // block.
    for (const SSHHost& host : m_config->document().hosts) {
        if (hostReachesSeed(host, *seed)) {
            setSelectedHostID(host.id);
            setActiveEditorTab(EditorTab::structured);
            const bool namedLikeEntry =
                std::any_of(host.patterns.cbegin(), host.patterns.cend(),
                            [&](const QString& p) { return text::equalsIgnoringCase(p, seed->alias); });
            // The message names the block by the entry's alias if it carries that, else by the
            // block's own first alias, which is what the user sees in the config.
            setStatusMessage(
                tr("Bestaande SSH-config host geselecteerd: %1")
                    .arg(namedLikeEntry ? seed->alias : rules::firstConcreteAlias(host).value_or(seed->alias)));
            return;
        }
    }

    SSHHost host;
    host.id = newUuid();
    host.patterns = {seed->alias};
    host.isEnabled = true;
    // HostName is written even when it equals the alias; User and Port only when the seed has
    // them, which leaves the defaults to ssh.
    host.items.append(SSHOption{newUuid(), QStringLiteral("HostName"), seed->hostName});
    if (seed->user)
        host.items.append(SSHOption{newUuid(), QStringLiteral("User"), *seed->user});
    if (seed->port)
        host.items.append(SSHOption{newUuid(), QStringLiteral("Port"), *seed->port});
    // The host is moved away here, so the message below takes the alias from the seed.
    m_configSession->addNewHost(std::move(host));
    setActiveEditorTab(EditorTab::structured);
    setStatusMessage(tr("Nieuwe SSH-config host aangemaakt op basis van known_hosts: %1").arg(seed->alias));
}

// The name under which the last search found the entry goes first, as it is the readable name of a
// hashed entry. An entry that gives no name at all falls through to the host shown as selected in
// the config, and an empty string means there is nothing to propose.
QString SSHConfigViewModel::hostNameForKeyRemoval() const {
    if (const std::optional<KnownHostEntry> entry = selectedKnownHostEntry()) {
        if (const std::optional<QString> matched = m_knownHosts->matchedHostName(*entry))
            return *matched;
        if (const std::optional<KnownHostSeed> seed = rules::makeKnownHostSeed(*entry))
            return known_hosts_keys::hostLookupName(seed->hostName, seed->port ? portOf(*seed->port) : 22);
    }
    if (const std::optional<qsizetype> at = shownSelectedHostIndex()) {
        const SSHHost& host = m_config->document().hosts.at(*at);
        if (const std::optional<QString> alias = rules::firstConcreteAlias(host))
            return lookupNameOf(host, *alias);
    }
    return {};
}

// Match blocks and disabled hosts are left out, since ssh would not look up a key for them by
// alias.
QStringList SSHConfigViewModel::configHostsUsingKnownHostEntry(const KnownHostEntry& entry) const {
    QStringList aliases;
    for (const SSHHost& host : m_config->document().hosts) {
        if (host.kind != SSHBlockKind::host || !host.isEnabled)
            continue;
        for (const QString& pattern : host.patterns) {
            if (rules::isConcretePattern(pattern) &&
                known_hosts_keys::HostMatcher(lookupNameOf(host, pattern)).match(entry.hosts) !=
                    known_hosts_keys::HostMatch::none) {
                // One alias per block is enough; a block whose aliases all lead to the entry would
                // otherwise be listed several times.
                aliases.append(pattern);
                break;
            }
        }
    }
    return aliases;
}

// Looks up the first concrete alias only, whereas configHostsUsingKnownHostEntry tries each one. A
// Match block or a host with only wildcards gives an empty list.
QList<KnownHostEntry> SSHConfigViewModel::knownHostEntriesForConfigHost(const SSHHost& host) const {
    QList<KnownHostEntry> entries;
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    if (host.kind != SSHBlockKind::host || !alias)
        return entries;
    const KnownHostsDocument& document = m_knownHosts->document();
    // The record indices hold for this document alone, so the entries are copied out at once.
    for (const known_hosts_keys::HostEntryMatch& match :
         known_hosts_keys::findHostEntries(document, lookupNameOf(host, *alias)))
        entries.append(*document.records.entryAt(match.recordIndex));
    return entries;
}

// Gives the very name knownHostEntriesForConfigHost searches by, and an empty string under the
// same conditions that leave its list empty.
QString SSHConfigViewModel::knownHostLookupNameOfConfigHost(const SSHHost& host) const {
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    if (host.kind != SSHBlockKind::host || !alias)
        return {};
    return lookupNameOf(host, *alias);
}
