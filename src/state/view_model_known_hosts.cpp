#include "ssh_config_view_model.h"
#include "text.h"
#include "uuid.h"
#include "view_model_caches.h"

#include <algorithm>

namespace {

const QString selectEntryFirst = QStringLiteral("Selecteer eerst een known_hosts entry.");

// The searchable fields of an entry, lower-cased: hosts, marker, "keyType key", comment.
template <typename Visit> void forEachEntryField(const KnownHostEntry& entry, Visit&& visit) {
    visit(text::lowered(entry.hosts.join(u' ')));
    visit(entry.marker ? text::lowered(rawValue(*entry.marker)) : QString());
    visit(text::lowered(QString(entry.keyType + u' ' + entry.key)));
    visit(text::lowered(entry.comment));
}

} // namespace

void SSHConfigViewModel::Caches::addKnownHostFields(LoweredSearchIndex::Item& item, const KnownHostsRecord& record) {
    if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
        item.addField(entry->hosts, u' ');
        item.addField(entry->marker ? rawValue(*entry->marker) : QString());
        item.addField({entry->keyType, entry->key});
        item.addField(entry->comment);
    }
}

bool SSHConfigViewModel::Caches::knownHostEntryMatches(const KnownHostEntry& entry, const QString& query) {
    bool found = false;
    forEachEntryField(entry, [&](const QString& field) { found = found || field.contains(query); });
    return found;
}

void SSHConfigViewModel::knownHostsRecordsReplaced() {
    m_caches->knownHostsRevision++;
    m_caches->knownHostIndex.invalidate();
    Q_EMIT knownHostsRecordsReset();
    Q_EMIT knownHostsDocumentChanged();
}

void SSHConfigViewModel::knownHostsRecordEdited(qsizetype at) {
    m_caches->knownHostsRevision++;
    LoweredSearchIndex::Item item;
    Caches::addKnownHostFields(item, m_knownHostsDocument.records.at(at));
    m_caches->knownHostIndex.replace(at, item);
    Q_EMIT knownHostsRecordChanged(at);
}

void SSHConfigViewModel::knownHostsRecordDeleted(qsizetype at) {
    m_caches->knownHostsRevision++;
    m_caches->knownHostIndex.remove(at);
    Q_EMIT knownHostsRecordRemoved(at);
}

void SSHConfigViewModel::prepareKnownHostSearch() const {
    Caches& c = *m_caches;
    if (c.knownHostIndex.isValid())
        return;
    const QList<KnownHostsRecord>& records = m_knownHostsDocument.records;
    qsizetype expected = 0;
    for (const KnownHostsRecord& record : records) {
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
            expected += entry->keyType.size() + entry->key.size() + entry->comment.size() + 24;
            for (const QString& host : entry->hosts)
                expected += host.size() + 1;
        }
    }
    c.knownHostIndex.rebuild(records.size(), expected, [&](qsizetype i, LoweredSearchIndex::Item& item) {
        Caches::addKnownHostFields(item, records.at(i));
    });
}

QList<qsizetype> SSHConfigViewModel::filteredKnownHostRecordIndices() const {
    Caches& c = *m_caches;
    const QString query = text::lowered(text::trimmed(m_knownHostsSearchText));
    if (c.filteredEntriesValid && c.filteredEntriesRevision == c.knownHostsRevision && c.filteredEntriesQuery == query)
        return c.filteredEntryRecords;

    const QList<KnownHostsRecord>& records = m_knownHostsDocument.records;
    QList<qsizetype> hits;
    if (query.isEmpty()) {
        hits.reserve(m_knownHostsEntryCount);
        for (qsizetype i = 0; i < records.size(); ++i)
            if (std::holds_alternative<KnownHostEntry>(records.at(i).kind))
                hits.append(i);
    } else if (LoweredSearchIndex::canSearch(query)) {
        prepareKnownHostSearch();
        // Only entry records have fields, so every hit is an entry.
        c.knownHostIndex.forEachMatch(query.toUtf8(), [&](qsizetype i) { hits.append(i); });
    } else {
        for (qsizetype i = 0; i < records.size(); ++i)
            if (const auto* entry = std::get_if<KnownHostEntry>(&records.at(i).kind))
                if (Caches::knownHostEntryMatches(*entry, query))
                    hits.append(i);
    }

    // The entries themselves are copied once, with the exact reservation: re-copying a large result
    // while it grows costs more than the search.
    QList<KnownHostEntry> result;
    result.reserve(hits.size());
    for (qsizetype i : hits)
        result.append(std::get<KnownHostEntry>(records.at(i).kind));

    c.filteredEntryRecords = hits;
    c.filteredEntries = result;
    c.filteredEntriesValid = true;
    c.filteredEntriesRevision = c.knownHostsRevision;
    c.filteredEntriesQuery = query;
    return hits;
}

QList<KnownHostEntry> SSHConfigViewModel::filteredKnownHostEntries() const {
    filteredKnownHostRecordIndices();
    return m_caches->filteredEntries;
}

bool SSHConfigViewModel::knownHostRecordPassesSearch(qsizetype at) const {
    const QList<KnownHostsRecord>& records = m_knownHostsDocument.records;
    if (at < 0 || at >= records.size())
        return false;
    const auto* entry = std::get_if<KnownHostEntry>(&records.at(at).kind);
    if (!entry)
        return false;
    const QString query = text::lowered(text::trimmed(m_knownHostsSearchText));
    return query.isEmpty() || Caches::knownHostEntryMatches(*entry, query);
}

std::optional<qsizetype> SSHConfigViewModel::indexOfKnownHostRecord(const QUuid& entryID) const {
    Caches& c = *m_caches;
    if (c.entryIndexValid && c.entryIndexRevision == c.knownHostsRevision && c.entryIndexID == entryID)
        return c.entryIndex;

    std::optional<qsizetype> found;
    if (!entryID.isNull()) {
        const QList<KnownHostsRecord>& records = m_knownHostsDocument.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const auto* entry = std::get_if<KnownHostEntry>(&records.at(i).kind);
            if (entry && entry->id == entryID) {
                found = i;
                break;
            }
        }
    }
    c.entryIndexValid = true;
    c.entryIndexRevision = c.knownHostsRevision;
    c.entryIndexID = entryID;
    c.entryIndex = found;
    return found;
}

std::optional<KnownHostEntry> SSHConfigViewModel::selectedKnownHostEntry() const {
    const std::optional<qsizetype> p = indexOfKnownHostRecord(m_selectedKnownHostEntryID);
    if (!p)
        return std::nullopt;
    return std::get<KnownHostEntry>(m_knownHostsDocument.records.at(*p).kind);
}

QString SSHConfigViewModel::commentToggleTitle() const {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    return entry && entry->isCommentedOut ? QStringLiteral("Uncomment") : QStringLiteral("Comment Out");
}

void SSHConfigViewModel::setMarker(std::optional<KnownHostMarker> marker) {
    const std::optional<qsizetype> p = indexOfKnownHostRecord(m_selectedKnownHostEntryID);
    if (!p) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    auto& entry = std::get<KnownHostEntry>(m_knownHostsDocument.records[*p].kind);
    entry.marker = marker;
    entry.markerText.clear();
    knownHostsRecordEdited(*p);
    setKnownHostsDirty(true);
    renumberKnownHostEntries();
    updateKnownHostsEntryCount();
    if (marker)
        setStatusMessage(QStringLiteral("Marker gezet op ") + rawValue(*marker) + u'.');
    else
        setStatusMessage(QStringLiteral("Marker verwijderd."));
}

void SSHConfigViewModel::toggleCommentOnSelectedEntry() {
    const std::optional<qsizetype> p = indexOfKnownHostRecord(m_selectedKnownHostEntryID);
    if (!p) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    auto& entry = std::get<KnownHostEntry>(m_knownHostsDocument.records[*p].kind);
    entry.isCommentedOut = !entry.isCommentedOut;
    const bool commentedOut = entry.isCommentedOut;
    knownHostsRecordEdited(*p);
    setKnownHostsDirty(true);
    renumberKnownHostEntries();
    updateKnownHostsEntryCount();
    if (commentedOut)
        setStatusMessage(QStringLiteral("Entry is uitgecommentarieerd."));
    else
        setStatusMessage(QStringLiteral("Entry is weer actief gemaakt."));
}

void SSHConfigViewModel::deleteSelectedKnownHostEntry() {
    const std::optional<qsizetype> p = indexOfKnownHostRecord(m_selectedKnownHostEntryID);
    if (!p) {
        setStatusMessage(selectEntryFirst);
        return;
    }
    m_knownHostsDocument.records.removeAt(*p);
    knownHostsRecordDeleted(*p);
    setKnownHostsDirty(true);
    renumberKnownHostEntries();
    updateKnownHostsEntryCount();
    ensureKnownHostSelection();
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

    for (const SSHHost& host : m_document.hosts) {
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
    m_document.hosts.append(std::move(host));
    documentHostInserted(m_document.hosts.size() - 1);
    setSelectedHostID(id);
    setActiveEditorTab(EditorTab::structured);
    setDocumentDirty(true);
    setStatusMessage(QStringLiteral("Nieuwe SSH-config host aangemaakt op basis van known_hosts: ") + seed->alias);
}
