#include "known_hosts_editor.h"

#include "text.h"
#include "view_model_caches.h"

#include <algorithm>

namespace {

// The searchable fields of an entry, lower-cased: hosts, marker, "keyType key", comment.
template <typename Visit> void forEachEntryField(const KnownHostEntry& entry, Visit&& visit) {
    visit(text::lowered(entry.hosts.join(u' ')));
    visit(entry.marker ? text::lowered(rawValue(*entry.marker)) : QString());
    visit(text::lowered(QString(entry.keyType + u' ' + entry.key)));
    visit(text::lowered(entry.comment));
}

void addKnownHostFields(LoweredSearchIndex::Item& item, const KnownHostsRecord& record) {
    if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
        item.addField(entry->hosts, u' ');
        item.addField(entry->marker ? rawValue(*entry->marker) : QString());
        item.addField({entry->keyType, entry->key});
        item.addField(entry->comment);
    }
}

bool knownHostEntryMatches(const KnownHostEntry& entry, const QString& query) {
    bool found = false;
    forEachEntryField(entry, [&](const QString& field) { found = found || field.contains(query); });
    return found;
}

} // namespace

// The views read the filtered list after every keystroke and every change, with tens of thousands
// of entries loaded: the lower-cased texts are kept parallel to the records (no fields for records
// that are no entry), with the last result and the inputs it was computed from.
struct KnownHostsEditor::Caches {
    quint64 revision = 0;
    LoweredSearchIndex index;

    bool filteredValid = false;
    quint64 filteredRevision = 0;
    QString filteredQuery;
    QList<qsizetype> filteredRecords;
    QList<KnownHostEntry> filteredEntries;

    // Position of the record that holds the entry last asked about.
    bool entryIndexValid = false;
    quint64 entryIndexRevision = 0;
    QUuid entryIndexID;
    std::optional<qsizetype> entryIndex;
};

KnownHostsEditor::KnownHostsEditor(QObject* parent) : QObject(parent), m_caches(std::make_unique<Caches>()) {}

KnownHostsEditor::~KnownHostsEditor() = default;

void KnownHostsEditor::setDocument(KnownHostsDocument document) {
    m_document = std::move(document);
    m_caches->revision++;
    m_caches->index.invalidate();
    Q_EMIT recordsReset();
    Q_EMIT documentChanged();
}

void KnownHostsEditor::setParseErrors(QList<KnownHostsParseError> errors) {
    m_parseErrors = std::move(errors);
    Q_EMIT parseErrorsChanged();
}

void KnownHostsEditor::setSelectedEntryID(const QUuid& id) {
    m_selectedEntryID = id;
    Q_EMIT selectedEntryIDChanged();
}

void KnownHostsEditor::setSearchText(const QString& text) {
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void KnownHostsEditor::setDirty(bool dirty) {
    m_dirty = dirty;
    Q_EMIT dirtyChanged();
}

void KnownHostsEditor::setEntryCount(qint64 count) {
    m_entryCount = count;
    Q_EMIT entryCountChanged();
}

void KnownHostsEditor::load(KnownHostsDocument document, QList<KnownHostsParseError> errors) {
    setDocument(std::move(document));
    setParseErrors(std::move(errors));
    ensureSelection();
    setDirty(false);
    updateEntryCount();
    prepareSearch();
}

void KnownHostsEditor::clear() {
    setDocument(KnownHostsDocument::empty);
    setParseErrors({});
    setSelectedEntryID(QUuid());
    setDirty(false);
    setEntryCount(0);
}

void KnownHostsEditor::recordEdited(qsizetype at) {
    m_caches->revision++;
    LoweredSearchIndex::Item item;
    addKnownHostFields(item, m_document.records.at(at));
    m_caches->index.replace(at, item);
    Q_EMIT recordChanged(at);
}

void KnownHostsEditor::recordDeleted(qsizetype at) {
    m_caches->revision++;
    m_caches->index.remove(at);
    Q_EMIT recordRemoved(at);
}

void KnownHostsEditor::ensureSelection() {
    if (!m_selectedEntryID.isNull() && indexOfRecord(m_selectedEntryID))
        return;
    for (const KnownHostsRecord& record : m_document.records) {
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
            setSelectedEntryID(entry->id);
            return;
        }
    }
    setSelectedEntryID(QUuid());
}

void KnownHostsEditor::updateEntryCount() {
    const auto& records = m_document.records;
    const qint64 count = std::count_if(records.cbegin(), records.cend(), [](const KnownHostsRecord& r) {
        return std::holds_alternative<KnownHostEntry>(r.kind);
    });
    setEntryCount(count);
}

void KnownHostsEditor::renumber() {
    // Read first and write only what differs: an untouched list is not copied when a view still
    // shares it.
    auto& records = m_document.records;
    for (qsizetype i = 0; i < records.size(); ++i) {
        const auto* entry = std::get_if<KnownHostEntry>(&std::as_const(records)[i].kind);
        if (entry && entry->lineNumber != i + 1)
            std::get<KnownHostEntry>(records[i].kind).lineNumber = i + 1;
    }
    // Line numbers are not searched, so the per-record search texts stay valid.
    m_caches->revision++;
    Q_EMIT documentChanged();
}

void KnownHostsEditor::prepareSearch() const {
    Caches& c = *m_caches;
    if (c.index.isValid())
        return;
    const QList<KnownHostsRecord>& records = m_document.records;
    qsizetype expected = 0;
    for (const KnownHostsRecord& record : records) {
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
            expected += entry->keyType.size() + entry->key.size() + entry->comment.size() + 24;
            for (const QString& host : entry->hosts)
                expected += host.size() + 1;
        }
    }
    c.index.rebuild(records.size(), expected,
                    [&](qsizetype i, LoweredSearchIndex::Item& item) { addKnownHostFields(item, records.at(i)); });
}

QList<qsizetype> KnownHostsEditor::filteredRecordIndices() const {
    Caches& c = *m_caches;
    const QString query = text::lowered(text::trimmed(m_searchText));
    if (c.filteredValid && c.filteredRevision == c.revision && c.filteredQuery == query)
        return c.filteredRecords;

    const QList<KnownHostsRecord>& records = m_document.records;
    QList<qsizetype> hits;
    if (query.isEmpty()) {
        hits.reserve(m_entryCount);
        for (qsizetype i = 0; i < records.size(); ++i)
            if (std::holds_alternative<KnownHostEntry>(records.at(i).kind))
                hits.append(i);
    } else if (LoweredSearchIndex::canSearch(query)) {
        prepareSearch();
        // Only entry records have fields, so every hit is an entry.
        c.index.forEachMatch(query.toUtf8(), [&](qsizetype i) { hits.append(i); });
    } else {
        for (qsizetype i = 0; i < records.size(); ++i)
            if (const auto* entry = std::get_if<KnownHostEntry>(&records.at(i).kind))
                if (knownHostEntryMatches(*entry, query))
                    hits.append(i);
    }

    // The entries themselves are copied once, with the exact reservation: re-copying a large result
    // while it grows costs more than the search.
    QList<KnownHostEntry> result;
    result.reserve(hits.size());
    for (qsizetype i : hits)
        result.append(std::get<KnownHostEntry>(records.at(i).kind));

    c.filteredRecords = hits;
    c.filteredEntries = result;
    c.filteredValid = true;
    c.filteredRevision = c.revision;
    c.filteredQuery = query;
    return hits;
}

QList<KnownHostEntry> KnownHostsEditor::filteredEntries() const {
    filteredRecordIndices();
    return m_caches->filteredEntries;
}

bool KnownHostsEditor::recordPassesSearch(qsizetype at) const {
    const QList<KnownHostsRecord>& records = m_document.records;
    if (at < 0 || at >= records.size())
        return false;
    const auto* entry = std::get_if<KnownHostEntry>(&records.at(at).kind);
    if (!entry)
        return false;
    const QString query = text::lowered(text::trimmed(m_searchText));
    return query.isEmpty() || knownHostEntryMatches(*entry, query);
}

std::optional<qsizetype> KnownHostsEditor::indexOfRecord(const QUuid& entryID) const {
    Caches& c = *m_caches;
    if (c.entryIndexValid && c.entryIndexRevision == c.revision && c.entryIndexID == entryID)
        return c.entryIndex;

    std::optional<qsizetype> found;
    if (!entryID.isNull()) {
        const QList<KnownHostsRecord>& records = m_document.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            const auto* entry = std::get_if<KnownHostEntry>(&records.at(i).kind);
            if (entry && entry->id == entryID) {
                found = i;
                break;
            }
        }
    }
    c.entryIndexValid = true;
    c.entryIndexRevision = c.revision;
    c.entryIndexID = entryID;
    c.entryIndex = found;
    return found;
}

std::optional<KnownHostEntry> KnownHostsEditor::selectedEntry() const {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (!p)
        return std::nullopt;
    return std::get<KnownHostEntry>(m_document.records.at(*p).kind);
}

bool KnownHostsEditor::setMarker(std::optional<KnownHostMarker> marker) {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (!p)
        return false;
    auto& entry = std::get<KnownHostEntry>(m_document.records[*p].kind);
    entry.marker = marker;
    entry.markerText.clear();
    recordEdited(*p);
    setDirty(true);
    renumber();
    updateEntryCount();
    return true;
}

bool KnownHostsEditor::toggleComment() {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (!p)
        return false;
    auto& entry = std::get<KnownHostEntry>(m_document.records[*p].kind);
    entry.isCommentedOut = !entry.isCommentedOut;
    recordEdited(*p);
    setDirty(true);
    renumber();
    updateEntryCount();
    return true;
}

bool KnownHostsEditor::removeSelectedEntry() {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (!p)
        return false;
    m_document.records.removeAt(*p);
    recordDeleted(*p);
    setDirty(true);
    renumber();
    updateEntryCount();
    ensureSelection();
    return true;
}

void KnownHostsEditor::insertRecord(qsizetype at, KnownHostsRecord record) {
    at = std::clamp<qsizetype>(at, 0, m_document.records.size());
    m_document.records.insert(at, std::move(record));
    m_caches->revision++;
    LoweredSearchIndex::Item item;
    addKnownHostFields(item, m_document.records.at(at));
    m_caches->index.insert(at, item);
    Q_EMIT recordInserted(at);
    renumber();
    updateEntryCount();
}

void KnownHostsEditor::replaceRecord(qsizetype at, KnownHostsRecord record) {
    if (at < 0 || at >= m_document.records.size())
        return;
    m_document.records[at] = std::move(record);
    recordEdited(at);
    renumber();
    updateEntryCount();
}

void KnownHostsEditor::removeRecord(qsizetype at) {
    if (at < 0 || at >= m_document.records.size())
        return;
    m_document.records.removeAt(at);
    recordDeleted(at);
    renumber();
    updateEntryCount();
    ensureSelection();
}
