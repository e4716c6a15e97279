/*
 * Connects the known_hosts editor with the SSH config: it edits the selected entry, finds or
 * builds the config host for it, and lists or removes the keys of a host. Both sides meet on the
 * lookup name, which lookupNameOf() derives from a config host's HostKeyAlias, HostName, alias and
 * port. Commands act on the current selection and report through the status line. Edits to
 * known_hosts set no dirty flag here, since the known_hosts editor keeps its own; only a new
 * config host marks the config document dirty.
 */
#include "known_hosts_keys.h"
#include "ssh_config_view_model.h"
#include "text.h"
#include "uuid.h"

#include <algorithm>

namespace {

QString selectEntryFirst() {
    return SSHConfigViewModel::tr("Selecteer eerst een known_hosts entry.");
}

// The value of a host's first option with this name, as ssh takes the first one.
QString optionValue(const SSHHost& host, QStringView key) {
    // Items that are not options are skipped and the name is compared without regard to case. A
    // missing option and a blank one both give an empty string, so callers cannot tell them apart.
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            if (text::equalsIgnoringCase(option->key, key))
                return text::trimmed(option->value).toString();
    return {};
}

// Anything that is not a number from 1 to 65535 falls back to 22: "2222" gives 2222, while "0",
// "65536", "abc" and an empty text give 22.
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
    const QString hostName = optionValue(host, u"HostName");
    // Without a HostName the alias itself is the name to connect to, so it takes that place here.
    return known_hosts_keys::hostKeyLookupName(optionValue(host, u"HostKeyAlias"),
                                               hostName.isEmpty() ? alias : hostName, hostPort(host));
}

// Is this the block an entry for the seed's host and port belongs to: one ssh looks up under the
// entry's name (through its HostName or HostKeyAlias), or one named like the entry's host?
bool hostReachesSeed(const SSHHost& host, const rules::KnownHostSeed& seed) {
    if (host.kind != SSHBlockKind::host)
        return false;
    // A seed without a port stands for port 22, the same default hostPort() uses, so the two can
    // be compared.
    const int port = seed.port ? portOf(*seed.port) : 22;
    const QString wanted = known_hosts_keys::hostLookupName(seed.hostName, port);
    for (const QString& pattern : host.patterns) {
        // A pattern that is not concrete stands for no single host, so no lookup name can be made
        // from it.
        if (!rules::isConcretePattern(pattern))
            continue;
        if (lookupNameOf(host, pattern) == wanted)
            return true;
        // This catches a block that shares the name but leads elsewhere through its HostName. For
        // alias "web" on port 22, "Host WEB" without a Port matches; with Port 2222 it does not
        // match by name.
        if (text::equalsIgnoringCase(pattern, seed.alias) && hostPort(host) == port)
            return true;
    }
    return false;
}

} // namespace

QList<KnownHostEntry> SSHConfigViewModel::filteredKnownHostEntries() const {
    return m_knownHosts->filteredEntries();
}

QList<qsizetype> SSHConfigViewModel::filteredKnownHostRecordIndices() const {
    return m_knownHosts->filteredRecordIndices();
}

bool SSHConfigViewModel::knownHostRecordPassesSearch(qsizetype at) const {
    return m_knownHosts->recordPassesSearch(at);
}

std::optional<KnownHostEntry> SSHConfigViewModel::selectedKnownHostEntry() const {
    return m_knownHosts->selectedEntry();
}

QString SSHConfigViewModel::commentToggleTitle() const {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    // With no entry selected the title is that of commenting out.
    return entry && entry->isCommentedOut ? tr("Uncomment") : tr("Comment Out");
}

// An empty marker removes the one the entry has; a false result from the editor is reported as no
// entry being selected.
void SSHConfigViewModel::setMarker(std::optional<KnownHostMarker> marker) {
    if (!m_knownHosts->setMarker(marker)) {
        setStatusMessage(selectEntryFirst());
        return;
    }
    if (marker)
        setStatusMessage(tr("Marker gezet op %1.").arg(rawValue(*marker)));
    else
        setStatusMessage(tr("Marker verwijderd."));
}

void SSHConfigViewModel::toggleCommentOnSelectedEntry() {
    const std::optional<bool> commentedOut = m_knownHosts->toggleComment();
    // This tests whether there was an entry to toggle, not the state. The bool inside holds the
    // state after the toggle, where false means the entry is active again.
    if (!commentedOut) {
        setStatusMessage(selectEntryFirst());
        return;
    }
    if (*commentedOut)
        setStatusMessage(tr("Entry is uitgecommentarieerd."));
    else
        setStatusMessage(tr("Entry is weer actief gemaakt."));
}

void SSHConfigViewModel::deleteSelectedKnownHostEntry() {
    if (!m_knownHosts->removeSelectedEntry()) {
        setStatusMessage(selectEntryFirst());
        return;
    }
    setStatusMessage(tr("known_hosts entry verwijderd."));
}

void SSHConfigViewModel::findOrCreateHostForSelectedEntry() {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(selectEntryFirst());
        return;
    }
    // The seed carries the alias, host name and optional user and port for a config host. It may
    // be empty, for instance when the entry's host names are hashed.
    std::optional<KnownHostSeed> seed = rules::makeKnownHostSeed(*entry);
    if (!seed && entry->isHashed) {
        // A hashed name is known only when the search found the entry under it.
        const std::optional<QString> matched = m_knownHosts->matchedHostName(*entry);
        if (!matched) {
            setStatusMessage(tr("De host van deze known_hosts entry is gehasht; de naam is niet te achterhalen. "
                                "Zoek op de hostnaam om de entry te vinden."));
            return;
        }
        // The name is put into a copy, so the entry in known_hosts stays hashed.
        KnownHostEntry named = *entry;
        named.hosts = {*matched};
        seed = rules::makeKnownHostSeed(named);
    }
    if (!seed) {
        setStatusMessage(tr("Kan geen bruikbare host-alias bepalen uit deze known_hosts entry."));
        return;
    }

    // The first block that reaches the seed wins, and disabled blocks count too, so no second
    // block is made for a host that is only switched off.
    for (const SSHHost& host : m_config->document().hosts) {
        if (hostReachesSeed(host, *seed)) {
            setSelectedHostID(host.id);
            setActiveEditorTab(EditorTab::structured);
            // The message names the entry's alias if the block lists it, else the block's own
            // first concrete alias, so that the user can find it in the list.
            const bool namedLikeEntry =
                std::any_of(host.patterns.cbegin(), host.patterns.cend(),
                            [&](const QString& p) { return text::equalsIgnoringCase(p, seed->alias); });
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
    host.items.append(SSHOption{newUuid(), QStringLiteral("HostName"), seed->hostName});
    if (seed->user)
        host.items.append(SSHOption{newUuid(), QStringLiteral("User"), *seed->user});
    if (seed->port)
        host.items.append(SSHOption{newUuid(), QStringLiteral("Port"), *seed->port});
    // The id is kept before the host is moved into the editor, and the host must be inserted
    // before it can be selected.
    const QUuid id = host.id;
    m_config->insertNewHost(std::move(host));
    setSelectedHostID(id);
    setActiveEditorTab(EditorTab::structured);
    setDocumentDirty(true);
    setStatusMessage(tr("Nieuwe SSH-config host aangemaakt op basis van known_hosts: %1").arg(seed->alias));
}

// ---- Keys, hashed names and the keys of a host ----

SSHConfigViewModel::KnownHostKeyFacts SSHConfigViewModel::knownHostKeyFacts(const KnownHostEntry& entry) const {
    return m_knownHosts->keyFacts(entry);
}

std::optional<QString> SSHConfigViewModel::knownHostMatchedName(const KnownHostEntry& entry) const {
    return m_knownHosts->matchedHostName(entry);
}

void SSHConfigViewModel::copySelectedKnownHostFingerprint(const std::function<void(const QString&)>& toClipboard) {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(selectEntryFirst());
        return;
    }
    const KnownHostKeyFacts facts = knownHostKeyFacts(*entry);
    // An entry whose key is not valid has no fingerprint, so nothing goes to the clipboard and its
    // old content stays.
    if (!facts.isKey) {
        setStatusMessage(tr("Deze known_hosts entry heeft geen geldige sleutel; er is geen fingerprint."));
        return;
    }
    toClipboard(facts.fingerprint);
    setStatusMessage(tr("Fingerprint gekopieerd: %1").arg(facts.fingerprint));
}

// Tries three sources in order: the name a search matched, the name made from the selected entry,
// then the config host that is selected and shown. If none gives a name the result is empty.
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

QList<KnownHostEntry> SSHConfigViewModel::knownHostKeysOfHost(const QString& name) const {
    const QStringView trimmed = text::trimmed(name);
    QList<KnownHostEntry> entries;
    if (trimmed.isEmpty())
        return entries;
    const KnownHostsDocument& document = m_knownHosts->document();
    // Uses the same search as removeAllKeysOfHost(), so the entries listed are those that would be
    // removed while the document stays the same.
    for (qsizetype at : known_hosts_keys::recordsToRemoveForHost(document, trimmed))
        entries.append(*document.records.entryAt(at));
    return entries;
}

void SSHConfigViewModel::removeAllKeysOfHost(const QString& name) {
    const QString trimmed = text::trimmed(name).toString();
    if (trimmed.isEmpty()) {
        setStatusMessage(tr("Geef de naam van een host op."));
        return;
    }
    // The record indices hold only for the document as it is now, so they are found right before
    // the removal and not taken from an earlier listing.
    const QList<qsizetype> records = known_hosts_keys::recordsToRemoveForHost(m_knownHosts->document(), trimmed);
    if (!m_knownHosts->removeRecords(records)) {
        setStatusMessage(tr("Geen sleutels van host %1 in known_hosts.").arg(trimmed));
        return;
    }
    setStatusMessage(
        tr("%n sleutels van host %1 verwijderd (nog niet opgeslagen).", "", int(records.size())).arg(trimmed));
}

// Gives at most one alias per enabled Host block: if "Host web db" matches through both names,
// only "web" is listed.
QStringList SSHConfigViewModel::configHostsUsingKnownHostEntry(const KnownHostEntry& entry) const {
    QStringList aliases;
    for (const SSHHost& host : m_config->document().hosts) {
        if (host.kind != SSHBlockKind::host || !host.isEnabled)
            continue;
        for (const QString& pattern : host.patterns) {
            if (rules::isConcretePattern(pattern) &&
                known_hosts_keys::HostMatcher(lookupNameOf(host, pattern)).match(entry.hosts) !=
                    known_hosts_keys::HostMatch::none) {
                aliases.append(pattern);
                break;
            }
        }
    }
    return aliases;
}

// The reverse of configHostsUsingKnownHostEntry(), but it looks up only the first concrete alias
// and does not leave out disabled hosts.
QList<KnownHostEntry> SSHConfigViewModel::knownHostEntriesForConfigHost(const SSHHost& host) const {
    QList<KnownHostEntry> entries;
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    if (host.kind != SSHBlockKind::host || !alias)
        return entries;
    const KnownHostsDocument& document = m_knownHosts->document();
    for (const known_hosts_keys::HostEntryMatch& match :
         known_hosts_keys::findHostEntries(document, lookupNameOf(host, *alias)))
        entries.append(*document.records.entryAt(match.recordIndex));
    return entries;
}

QString SSHConfigViewModel::knownHostLookupNameOfConfigHost(const SSHHost& host) const {
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    // A Match block, or a Host block with no concrete alias, has no single name to look up and
    // gives an empty string.
    if (host.kind != SSHBlockKind::host || !alias)
        return {};
    return lookupNameOf(host, *alias);
}
