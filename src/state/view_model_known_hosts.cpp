#include "ssh_config_view_model.h"
#include "text.h"
#include "uuid.h"

namespace {

const QString selectEntryFirst = QStringLiteral("Selecteer eerst een known_hosts entry.");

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
    return entry && entry->isCommentedOut ? QStringLiteral("Uncomment") : QStringLiteral("Comment Out");
}

void SSHConfigViewModel::setMarker(std::optional<KnownHostMarker> marker) {
    if (!m_knownHosts->setMarker(marker)) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    if (marker)
        setStatusMessage(QStringLiteral("Marker gezet op ") + rawValue(*marker) + u'.');
    else
        setStatusMessage(QStringLiteral("Marker verwijderd."));
}

void SSHConfigViewModel::toggleCommentOnSelectedEntry() {
    if (!m_knownHosts->toggleComment()) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    if (m_knownHosts->selectedEntry()->isCommentedOut)
        setStatusMessage(QStringLiteral("Entry is uitgecommentarieerd."));
    else
        setStatusMessage(QStringLiteral("Entry is weer actief gemaakt."));
}

void SSHConfigViewModel::deleteSelectedKnownHostEntry() {
    if (!m_knownHosts->removeSelectedEntry()) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    setStatusMessage(QStringLiteral("known_hosts entry verwijderd."));
}

void SSHConfigViewModel::findOrCreateHostForSelectedEntry() {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    const std::optional<KnownHostSeed> seed = rules::makeKnownHostSeed(*entry);
    if (!seed) {
        setStatusMessage(QStringLiteral("Kan geen bruikbare host-alias bepalen uit deze known_hosts entry."));
        return;
    }

    for (const SSHHost& host : m_config->document().hosts) {
        for (const QString& pattern : host.patterns) {
            if (text::equalsIgnoringCase(pattern, seed->alias)) {
                setSelectedHostID(host.id);
                setActiveEditorTab(EditorTab::structured);
                setStatusMessage(QStringLiteral("Bestaande SSH-config host geselecteerd: ") + seed->alias);
                return;
            }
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
    const QUuid id = host.id;
    m_config->insertNewHost(std::move(host));
    setSelectedHostID(id);
    setActiveEditorTab(EditorTab::structured);
    setDocumentDirty(true);
    setStatusMessage(QStringLiteral("Nieuwe SSH-config host aangemaakt op basis van known_hosts: ") + seed->alias);
}
