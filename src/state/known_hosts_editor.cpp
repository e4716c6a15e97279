// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_editor.h"

#include "text.h"
#include "view_model_caches.h"

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <atomic>
#include <functional>
#include <iterator>
#include <thread>
#include <vector>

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

QString decodedUtf8(QByteArrayView bytes) {
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(bytes);
}

// The fields of a plain entry line (KnownHostsRecords::plainEntryLine): hosts, key type, key and the
// comment, which is empty or the rest of the line.
std::array<QByteArrayView, 4> plainLineFields(QByteArrayView line) {
    std::array<QByteArrayView, 4> fields;
    qsizetype start = 0;
    for (int f = 0; f < 3; ++f) {
        const qsizetype space = line.indexOf(' ', start);
        const qsizetype end = space < 0 ? line.size() : space;
        fields[size_t(f)] = line.sliced(start, end - start);
        start = std::min(line.size(), end + 1);
    }
    fields[3] = line.sliced(start);
    return fields;
}

// The hosts of entry record `i`; a plain line's are read from its first field, nothing else decoded.
QStringList hostsOfRecord(const KnownHostsRecords& records, qsizetype i) {
    const std::optional<QByteArrayView> line = records.plainEntryLine(i);
    if (!line)
        return records.entryAt(i)->hosts;
    const QByteArrayView field = plainLineFields(*line)[0];
    QStringList hosts;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = field.indexOf(',', start);
        const qsizetype end = comma < 0 ? field.size() : comma;
        hosts.append(decodedUtf8(field.sliced(start, end - start)));
        if (comma < 0)
            return hosts;
        start = comma + 1;
    }
}

// Whether the host name matches the hosts of entry record `i`; a plain line's hashed field is tested
// straight from its bytes.
bool hostNameMatches(const KnownHostsRecords& records, qsizetype i, const known_hosts_keys::HostMatcher& host) {
    if (const std::optional<QByteArrayView> line = records.plainEntryLine(i)) {
        const qsizetype space = line->indexOf(' ');
        const QByteArrayView field = space < 0 ? *line : line->first(space);
        if (field.startsWith('|'))
            return host.matchHashedField(field) != known_hosts_keys::HostMatch::none;
    }
    return host.match(hostsOfRecord(records, i)) != known_hosts_keys::HostMatch::none;
}

// The key field of entry record `i`.
QString keyOfRecord(const KnownHostsRecords& records, qsizetype i) {
    if (const std::optional<QByteArrayView> line = records.plainEntryLine(i))
        return decodedUtf8(plainLineFields(*line)[2]);
    return records.entryAt(i)->key;
}

// The fields addKnownHostFields adds for a plain entry line, straight from its bytes: the hosts
// (commas become spaces), no marker, "keyType key", the comment. A field with characters beyond
// ASCII is decoded for the full lower-case mapping.
// An ASCII line is searched in place in `text`, the records' own text; a line with characters beyond
// ASCII is decoded for the full lower-case mapping.
void addPlainLineFields(LoweredSearchIndex::Item& item, QByteArrayView line, const QByteArray& text) {
    qsizetype firstSpace = -1;
    qsizetype thirdSpace = -1;
    int spaces = 0;
    bool ascii = true;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const auto c = static_cast<unsigned char>(line[i]);
        ascii = ascii && c < 0x80;
        if (c == ' ') {
            ++spaces;
            if (spaces == 1)
                firstSpace = i;
            else if (spaces == 3)
                thirdSpace = i;
        }
    }
    if (!ascii) {
        const std::array<QByteArrayView, 4> fields = plainLineFields(line);
        item.addField(decodedUtf8(fields[0]).replace(u',', u' '));
        item.addField(QString());
        item.addField({decodedUtf8(fields[1]), decodedUtf8(fields[2])});
        item.addField(decodedUtf8(fields[3]));
        return;
    }
    const auto length = quint32(line.size());
    item.searchInPlace(line.data() - text.constData(), length, firstSpace < 0 ? length : quint32(firstSpace),
                       thirdSpace < 0 ? length : quint32(thirdSpace));
}

// The lowered texts of all records into `index`. With `stop` set part-way, the index is left invalid.
void buildSearchIndex(LoweredSearchIndex& index, const KnownHostsRecords& records,
                      const std::atomic<bool>* stop = nullptr) {
    qsizetype expected = 0;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!records.plainEntryLine(i) && records.isEntry(i))
            expected += 256;
    }
    index.setSharedText(records.sharedText());
    bool stopped = false;
    index.rebuild(records.size(), expected, [&](qsizetype i, LoweredSearchIndex::Item& item) {
        if (stop && (i & 1023) == 0 && stop->load(std::memory_order_relaxed))
            stopped = true;
        if (stopped || !records.isEntry(i))
            return;
        if (const std::optional<QByteArrayView> line = records.plainEntryLine(i))
            addPlainLineFields(item, *line, records.sharedText());
        else
            addKnownHostFields(item, records.recordAt(i));
    });
    if (stopped)
        index.invalidate();
}

// Below this many records the texts are built on the first search: it costs less than a thread.
constexpr qsizetype backgroundIndexMinimum = 4096;

bool knownHostEntryMatches(const KnownHostEntry& entry, const QString& query) {
    bool found = false;
    forEachEntryField(entry, [&](const QString& field) { found = found || field.contains(query); });
    return found;
}

using known_hosts_keys::KnownHostsSearch;

bool isSha256Search(const KnownHostsSearch& search) {
    return search.kind == KnownHostsSearch::Kind::fingerprint && search.term.startsWith(u"SHA256:");
}

// work(begin, end) over [0, count) in a few slices at once. A host-name search costs one HMAC per
// hashed entry and a first fingerprint search one SHA-256 per key: at 100,000 entries that is more
// than a keystroke may take on one core. The slices only read shared data and write their own
// positions.
template <typename Work> void inSlices(qsizetype count, const Work& work) {
    const qsizetype threads = std::clamp<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1, 8);
    if (count < 4096 || threads == 1) {
        work(qsizetype(0), count);
        return;
    }
    const qsizetype slice = (count + threads - 1) / threads;
    std::vector<std::thread> helpers;
    for (qsizetype begin = slice; begin < count; begin += slice)
        helpers.emplace_back([&work, begin, end = std::min(count, begin + slice)] { work(begin, end); });
    work(qsizetype(0), std::min(count, slice));
    for (std::thread& helper : helpers)
        helper.join();
}

// work(begin, end, out) in slices as inSlices, each appending ascending positions of its own range to
// `out`: the lists joined in order.
template <typename Work> QList<qsizetype> collectInSlices(qsizetype count, const Work& work) {
    const qsizetype threads = std::clamp<qsizetype>(qsizetype(std::thread::hardware_concurrency()), 1, 8);
    QList<qsizetype> all;
    if (count < 4096 || threads == 1) {
        work(qsizetype(0), count, all);
        return all;
    }
    const qsizetype slice = (count + threads - 1) / threads;
    std::vector<QList<qsizetype>> parts(size_t((count + slice - 1) / slice));
    inSlices(count, [&](qsizetype begin, qsizetype end) { work(begin, end, parts[size_t(begin / slice)]); });
    qsizetype total = 0;
    for (const QList<qsizetype>& part : parts)
        total += part.size();
    all.reserve(total);
    for (const QList<qsizetype>& part : parts)
        all.append(part);
    return all;
}

} // namespace

// The views read the filtered list after every keystroke and every change, with tens of thousands
// of entries loaded: the lower-cased texts are kept parallel to the records (no fields for records
// that are no entry), with the last result and the inputs it was computed from.
struct KnownHostsEditor::Caches {
    quint64 revision = 0;
    LoweredSearchIndex index;

    // A large file's texts are built on a worker thread right after load, so that neither the start
    // nor the first keystroke pays for them (building them in the keystroke alone costs about as much
    // as the keystroke itself at 100,000 entries). The worker reads its own shallow copy of the
    // records, which the editor never writes while the worker runs: every write first takes the
    // finished texts (waiting for the rest when needed), a new document first stops the worker.
    // The worker hands its texts over as soon as it is done (`done` runs on the worker, last), so that
    // its copy of the records and the thread go then and not only at the next search.
    struct Background {
        quint64 serial = 0;
        KnownHostsRecords records;
        LoweredSearchIndex index;
        std::atomic<bool> stop = false;
        std::thread worker;
    };
    std::unique_ptr<Background> background;
    quint64 backgroundSerial = 0;

    void startBackgroundIndex(const KnownHostsRecords& records, const std::function<void(quint64)>& done) {
        background = std::make_unique<Background>();
        background->serial = ++backgroundSerial;
        background->records = records;
        Background* job = background.get();
        try {
            job->worker = std::thread([job, done] {
                try {
                    buildSearchIndex(job->index, job->records, &job->stop);
                } catch (const std::bad_alloc&) {
                    // Left invalid: the first search builds the texts itself.
                    job->index.invalidate();
                }
                if (!job->stop.load())
                    done(job->serial);
            });
        } catch (const std::system_error&) {
            background.reset();
        }
    }
    // Waits for the worker and keeps what it built.
    void finishBackgroundIndex() {
        if (!background)
            return;
        background->worker.join();
        if (background->index.isValid())
            index = std::move(background->index);
        background.reset();
    }
    void stopBackgroundIndex() {
        if (!background)
            return;
        background->stop = true;
        background->worker.join();
        background.reset();
    }
    ~Caches() { stopBackgroundIndex(); }

    // The search text as classified, for the text it was classified from.
    bool searchValid = false;
    QString searchText;
    KnownHostsSearch search;

    // SHA-256 fingerprints parallel to the records, filled by the first fingerprint search; an
    // edited record is computed again when next asked. Each slot names its entry, so a slot that no
    // longer lines up with its record is never taken for it.
    std::vector<QString> fingerprints;
    std::vector<QUuid> fingerprintIds;
    std::vector<char> fingerprintKnown;

    bool hasFingerprint(qsizetype at, const QUuid& entryID) const {
        return size_t(at) < fingerprintKnown.size() && fingerprintKnown[size_t(at)] &&
               fingerprintIds[size_t(at)] == entryID;
    }

    // Key facts per entry, with the key field they were computed from.
    QHash<QUuid, std::pair<QString, KeyFacts>> keyFacts;

    // The last searches of this revision: a query that contains one of them only tests that one's
    // text hits, and typing back to one takes its result. Kept within a bound on their size.
    struct PastSearch {
        QString key;     // the trimmed search text
        QString lowered; // its text query
        bool textIndexed = false;
        QList<qsizetype> textHits;
        QList<qsizetype> hits;
    };
    quint64 pastRevision = 0;
    std::vector<PastSearch> past;
    // The hits of the last host-name and fingerprint searches of this revision beyond their text.
    struct OwnHits {
        QString key; // the trimmed search text
        QList<qsizetype> found;
    };
    std::vector<OwnHits> ownHits;

    // The positions of all entries, and of the entries a host name can match beyond their text.
    bool allEntriesValid = false;
    quint64 allEntriesRevision = 0;
    QList<qsizetype> allEntries;
    bool hostCandidatesValid = false;
    quint64 hostCandidatesRevision = 0;
    QList<qsizetype> hostCandidates;

    bool filteredValid = false;
    quint64 filteredRevision = 0;
    QString filteredQuery;
    QList<qsizetype> filteredRecords;
    // The entries of filteredRecords, decoded when first asked for.
    bool filteredEntriesValid = false;
    QList<KnownHostEntry> filteredEntries;

    // Position of the record that holds the entry last asked about.
    bool entryIndexValid = false;
    quint64 entryIndexRevision = 0;
    QUuid entryIndexID;
    std::optional<qsizetype> entryIndex;
};

KnownHostsEditor::KnownHostsEditor(QObject* parent) : QObject(parent), m_caches(std::make_unique<Caches>()) {}

KnownHostsEditor::~KnownHostsEditor() = default;

KnownHostsRecords& KnownHostsEditor::writableRecords() {
    m_caches->finishBackgroundIndex();
    return m_document.records;
}

void KnownHostsEditor::setDocument(KnownHostsDocument document) {
    m_caches->stopBackgroundIndex();
    m_document = std::move(document);
    m_caches->revision++;
    m_caches->index.invalidate();
    m_caches->fingerprints.clear();
    m_caches->fingerprintIds.clear();
    m_caches->fingerprintKnown.clear();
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
    dropHiddenSelection();
}

void KnownHostsEditor::dropHiddenSelection() {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (p && !entryPassesSearch(*p, *m_document.records.entryAt(*p)))
        setSelectedEntryID(QUuid());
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
    if (m_document.records.size() >= backgroundIndexMinimum)
        m_caches->startBackgroundIndex(m_document.records, [this](quint64 serial) {
            // Queued to this object's thread; dropped with the object if it goes first.
            QMetaObject::invokeMethod(
                this,
                [this, serial] {
                    if (!m_caches->background || m_caches->background->serial != serial)
                        return;
                    m_caches->finishBackgroundIndex();
                    Q_EMIT searchIndexReady();
                },
                Qt::QueuedConnection);
        });
}

bool KnownHostsEditor::isBuildingSearchIndex() const {
    return m_caches->background != nullptr;
}

void KnownHostsEditor::clear() {
    setDocument(KnownHostsDocument::empty);
    setParseErrors({});
    setSelectedEntryID(QUuid());
    setDirty(false);
    setEntryCount(0);
}

void KnownHostsEditor::recordEdited(qsizetype at, const KnownHostsRecord& before) {
    m_caches->revision++;
    LoweredSearchIndex::Item item;
    addKnownHostFields(item, m_document.records.recordAt(at));
    m_caches->index.replace(at, item);
    if (size_t(at) < m_caches->fingerprintKnown.size())
        m_caches->fingerprintKnown[size_t(at)] = 0;
    Q_EMIT recordChanged(at, before);
}

void KnownHostsEditor::recordDeleted(qsizetype at, const KnownHostsRecord& removed) {
    m_caches->revision++;
    m_caches->index.remove(at);
    if (size_t(at) < m_caches->fingerprintKnown.size()) {
        m_caches->fingerprints.erase(m_caches->fingerprints.begin() + at);
        m_caches->fingerprintIds.erase(m_caches->fingerprintIds.begin() + at);
        m_caches->fingerprintKnown.erase(m_caches->fingerprintKnown.begin() + at);
    }
    Q_EMIT recordRemoved(at, removed);
}

void KnownHostsEditor::ensureSelection() {
    if (!m_selectedEntryID.isNull() && indexOfRecord(m_selectedEntryID)) {
        dropHiddenSelection();
        return;
    }
    // The first entry the list shows, not one the search hides. Without a search that is the first
    // entry; with one the indexed filter answers faster than testing entry after entry.
    const KnownHostsRecords& records = m_document.records;
    if (text::trimmed(m_searchText).isEmpty()) {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.isEntry(i)) {
                setSelectedEntryID(records.entryIdAt(i));
                return;
            }
        }
        setSelectedEntryID(QUuid());
        return;
    }
    const QList<qsizetype> shown = filteredRecordIndices();
    setSelectedEntryID(shown.isEmpty() ? QUuid() : records.entryIdAt(shown.first()));
}

void KnownHostsEditor::updateEntryCount() {
    const KnownHostsRecords& records = m_document.records;
    qint64 count = 0;
    for (qsizetype i = 0; i < records.size(); ++i)
        count += records.isEntry(i) ? 1 : 0;
    setEntryCount(count);
}

void KnownHostsEditor::renumber() {
    // Read first and write only what differs: an untouched list is not copied when a view still
    // shares it.
    const KnownHostsRecords& records = m_document.records;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (records.isEntry(i) && records.lineNumberAt(i) != i + 1)
            writableRecords().setLineNumber(i, i + 1);
    // Line numbers are not searched, so the per-record search texts stay valid.
    m_caches->revision++;
    Q_EMIT documentChanged();
}

void KnownHostsEditor::prepareSearch() const {
    Caches& c = *m_caches;
    // Waiting for the worker never costs more than building from the start here.
    c.finishBackgroundIndex();
    if (!c.index.isValid())
        buildSearchIndex(c.index, m_document.records);
}

const KnownHostsSearch& KnownHostsEditor::currentSearch() const {
    Caches& c = *m_caches;
    if (!c.searchValid || c.searchText != m_searchText) {
        c.search = known_hosts_keys::classifySearch(m_searchText);
        c.searchText = m_searchText;
        c.searchValid = true;
    }
    return c.search;
}

void KnownHostsEditor::prepareFingerprints() const {
    Caches& c = *m_caches;
    const KnownHostsRecords& records = m_document.records;
    const size_t n = size_t(records.size());
    if (c.fingerprintKnown.size() != n) {
        c.fingerprints.assign(n, QString());
        c.fingerprintIds.assign(n, QUuid());
        c.fingerprintKnown.assign(n, 0);
    }
    inSlices(records.size(), [&](qsizetype begin, qsizetype end) {
        for (qsizetype i = begin; i < end; ++i) {
            const QUuid id = records.entryIdAt(i);
            if (id.isNull() || c.hasFingerprint(i, id))
                continue;
            c.fingerprints[size_t(i)] =
                known_hosts_keys::fingerprintOfKeyField(keyOfRecord(records, i)).value_or(QString());
            c.fingerprintIds[size_t(i)] = id;
            c.fingerprintKnown[size_t(i)] = 1;
        }
    });
}

bool KnownHostsEditor::entryPassesSearch(qsizetype at, const KnownHostEntry& entry) const {
    const QString query = text::lowered(text::trimmed(m_searchText));
    if (query.isEmpty() || knownHostEntryMatches(entry, query))
        return true;
    const KnownHostsSearch& search = currentSearch();
    if (isSha256Search(search)) {
        const Caches& c = *m_caches;
        if (c.hasFingerprint(at, entry.id))
            return c.fingerprints[size_t(at)].startsWith(search.term);
    }
    return known_hosts_keys::matchesSearch(entry, search);
}

QList<qsizetype> KnownHostsEditor::filteredRecordIndices() const {
    Caches& c = *m_caches;
    const QString query = text::lowered(text::trimmed(m_searchText));
    const QString cacheKey = text::trimmed(m_searchText).toString();
    if (c.filteredValid && c.filteredRevision == c.revision && c.filteredQuery == cacheKey)
        return c.filteredRecords;

    const KnownHostsRecords& records = m_document.records;
    if (c.pastRevision != c.revision) {
        c.past.clear();
        c.ownHits.clear();
        c.pastRevision = c.revision;
    }
    for (const Caches::PastSearch& past : c.past) {
        if (past.key == cacheKey) {
            c.filteredRecords = past.hits;
            c.filteredEntriesValid = false;
            c.filteredEntries.clear();
            c.filteredValid = true;
            c.filteredRevision = c.revision;
            c.filteredQuery = cacheKey;
            return past.hits;
        }
    }
    QList<qsizetype> hits;
    QList<qsizetype> textHits;
    bool textIndexed = false;
    if (query.isEmpty()) {
        hits = allEntryPositions();
    } else {
        // The text hits, joined by the entries that the host name or the fingerprint finds. Both
        // lists are ascending, so the result is their union without a pass over every record.
        if (LoweredSearchIndex::canSearch(query)) {
            prepareSearch();
            textIndexed = true;
            const QByteArray needle = query.toUtf8();
            // What contains this query contains every part of it: the hits of the longest past
            // query inside it are the only candidates.
            const Caches::PastSearch* narrower = nullptr;
            for (const Caches::PastSearch& past : c.past)
                if (past.textIndexed && query.contains(past.lowered) &&
                    (!narrower || past.lowered.size() > narrower->lowered.size()))
                    narrower = &past;
            // Only entry records have fields, so every hit is an entry. A short query hits most
            // of a large file, one search call per hit: the slices share that out.
            if (narrower) {
                const QList<qsizetype>& from = narrower->textHits;
                textHits = collectInSlices(from.size(), [&](qsizetype begin, qsizetype end, QList<qsizetype>& out) {
                    for (qsizetype k = begin; k < end; ++k)
                        if (c.index.itemContains(from.at(k), needle))
                            out.append(from.at(k));
                });
            } else {
                textHits = collectInSlices(records.size(), [&](qsizetype begin, qsizetype end, QList<qsizetype>& out) {
                    c.index.forEachMatch(needle, begin, end, [&](qsizetype i) { out.append(i); });
                });
            }
        } else {
            for (qsizetype i = 0; i < records.size(); ++i)
                if (const std::optional<KnownHostEntry> entry = records.entryAt(i))
                    if (knownHostEntryMatches(*entry, query))
                        textHits.append(i);
        }
        QList<qsizetype> found;
        const KnownHostsSearch& search = currentSearch();
        // Typing back over a name finds its hashes again: each query's own hits are kept apart from
        // the past searches, which large text results push out.
        const auto known = std::find_if(c.ownHits.cbegin(), c.ownHits.cend(),
                                        [&](const Caches::OwnHits& own) { return own.key == cacheKey; });
        if (known != c.ownHits.cend()) {
            found = known->found;
        } else if (isSha256Search(search)) {
            prepareFingerprints();
            for (qsizetype i = 0; i < records.size(); ++i)
                if (!c.fingerprints[size_t(i)].isEmpty() && c.fingerprints[size_t(i)].startsWith(search.term))
                    found.append(i);
        } else if (search.kind != KnownHostsSearch::Kind::text) {
            // A plain pattern without wildcards matches the name only by being it, and then the
            // text search has found it already: only hashed fields and wildcard patterns remain.
            const bool hostName = search.kind == KnownHostsSearch::Kind::hostName;
            const QList<qsizetype> candidates =
                hostName && textIndexed && query == search.term ? hostSearchCandidates() : allEntryPositions();
            std::vector<char> matched(size_t(candidates.size()), 0);
            inSlices(candidates.size(), [&](qsizetype begin, qsizetype end) {
                for (qsizetype k = begin; k < end; ++k) {
                    const qsizetype i = candidates.at(k);
                    // A host name is matched against the hosts alone, which a plain line gives
                    // without decoding the rest (the same test as matchesSearch).
                    if (hostName)
                        matched[size_t(k)] = hostNameMatches(records, i, search.host);
                    else
                        matched[size_t(k)] = known_hosts_keys::matchesSearch(*records.entryAt(i), search) ? 1 : 0;
                }
            });
            for (qsizetype k = 0; k < candidates.size(); ++k)
                if (matched[size_t(k)])
                    found.append(candidates.at(k));
        }
        if (known == c.ownHits.cend() && search.kind != KnownHostsSearch::Kind::text) {
            c.ownHits.insert(c.ownHits.begin(), Caches::OwnHits{cacheKey, found});
            // At most 32, holding at most one position per record.
            qsizetype held = 0;
            for (size_t k = 0; k < c.ownHits.size(); ++k) {
                held += c.ownHits[k].found.size();
                if (k >= 32 || (k > 0 && held > records.size())) {
                    c.ownHits.resize(k);
                    break;
                }
            }
        }
        if (found.isEmpty()) {
            hits = textHits;
        } else {
            hits.reserve(textHits.size() + found.size());
            std::set_union(textHits.cbegin(), textHits.cend(), found.cbegin(), found.cend(), std::back_inserter(hits));
        }
    }

    if (!query.isEmpty()) {
        c.past.insert(c.past.begin(), Caches::PastSearch{cacheKey, query, textIndexed, textHits, hits});
        // At most eight, holding at most two positions per record.
        qsizetype held = 0;
        for (size_t k = 0; k < c.past.size(); ++k) {
            held += c.past[k].textHits.size() + c.past[k].hits.size();
            if (k >= 8 || (k > 0 && held > 2 * records.size())) {
                c.past.resize(k);
                break;
            }
        }
    }
    c.filteredRecords = hits;
    c.filteredEntriesValid = false;
    c.filteredEntries.clear();
    c.filteredValid = true;
    c.filteredRevision = c.revision;
    c.filteredQuery = cacheKey;
    return hits;
}

QList<qsizetype> KnownHostsEditor::allEntryPositions() const {
    Caches& c = *m_caches;
    if (!c.allEntriesValid || c.allEntriesRevision != c.revision) {
        const KnownHostsRecords& records = m_document.records;
        QList<qsizetype> all;
        all.reserve(m_entryCount);
        for (qsizetype i = 0; i < records.size(); ++i)
            if (records.isEntry(i))
                all.append(i);
        c.allEntries = std::move(all);
        c.allEntriesValid = true;
        c.allEntriesRevision = c.revision;
    }
    return c.allEntries;
}

QList<qsizetype> KnownHostsEditor::hostSearchCandidates() const {
    Caches& c = *m_caches;
    prepareSearch();
    if (!c.hostCandidatesValid || c.hostCandidatesRevision != c.revision) {
        // The hosts are the first field of an entry's search text: a hashed field begins with "|"
        // (lower-casing keeps it), a pattern with a wildcard holds "*" or "?".
        QList<qsizetype> candidates;
        const qsizetype count = m_document.records.size();
        for (qsizetype i = 0; i < count; ++i) {
            const std::optional<QByteArrayView> hosts = c.index.firstField(i);
            if (!hosts)
                continue;
            if (hosts->startsWith('|') || hosts->contains('*') || hosts->contains('?'))
                candidates.append(i);
        }
        c.hostCandidates = std::move(candidates);
        c.hostCandidatesValid = true;
        c.hostCandidatesRevision = c.revision;
    }
    return c.hostCandidates;
}

QList<KnownHostEntry> KnownHostsEditor::filteredEntries() const {
    Caches& c = *m_caches;
    const QList<qsizetype> hits = filteredRecordIndices();
    if (!c.filteredEntriesValid) {
        // Decoded once, with the exact reservation.
        QList<KnownHostEntry> result;
        result.reserve(hits.size());
        for (qsizetype i : hits)
            result.append(*m_document.records.entryAt(i));
        c.filteredEntries = std::move(result);
        c.filteredEntriesValid = true;
    }
    return c.filteredEntries;
}

bool KnownHostsEditor::recordPassesSearch(qsizetype at) const {
    const KnownHostsRecords& records = m_document.records;
    if (at < 0 || at >= records.size())
        return false;
    const std::optional<KnownHostEntry> entry = records.entryAt(at);
    return entry && entryPassesSearch(at, *entry);
}

std::optional<qsizetype> KnownHostsEditor::indexOfRecord(const QUuid& entryID) const {
    Caches& c = *m_caches;
    if (c.entryIndexValid && c.entryIndexRevision == c.revision && c.entryIndexID == entryID)
        return c.entryIndex;

    std::optional<qsizetype> found;
    if (!entryID.isNull()) {
        const KnownHostsRecords& records = m_document.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.entryIdAt(i) == entryID) {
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

std::optional<qsizetype> KnownHostsEditor::indexOfShownSelection() const {
    const std::optional<qsizetype> p = indexOfRecord(m_selectedEntryID);
    if (!p || !entryPassesSearch(*p, *m_document.records.entryAt(*p)))
        return std::nullopt;
    return p;
}

std::optional<KnownHostEntry> KnownHostsEditor::selectedEntry() const {
    const std::optional<qsizetype> p = indexOfShownSelection();
    if (!p)
        return std::nullopt;
    return m_document.records.entryAt(*p);
}

std::optional<QString> KnownHostsEditor::matchedHostName(const KnownHostEntry& entry) const {
    const KnownHostsSearch& search = currentSearch();
    if (!entry.isHashed || search.kind != KnownHostsSearch::Kind::hostName)
        return std::nullopt;
    if (search.host.match(entry.hosts) != known_hosts_keys::HostMatch::hashed)
        return std::nullopt;
    return search.term;
}

KnownHostsEditor::KeyFacts KnownHostsEditor::keyFacts(const KnownHostEntry& entry) const {
    const QString field = entry.keyType + u' ' + entry.key;
    auto& cache = m_caches->keyFacts;
    const auto cached = cache.constFind(entry.id);
    if (cached != cache.cend() && cached->first == field)
        return cached->second;
    KeyFacts facts;
    const known_hosts_keys::KeyResult result = known_hosts_keys::inspectKey(entry.keyType, entry.key);
    if (const auto* info = std::get_if<known_hosts_keys::KeyInfo>(&result)) {
        facts.isKey = true;
        facts.fingerprint = known_hosts_keys::sha256Fingerprint(*info);
        facts.bits = info->bits;
        facts.displayType = info->displayType;
        facts.listLine = known_hosts_keys::keygenListLine(entry);
    }
    // Only the entries someone looked at are kept; a reload starts afresh.
    if (cache.size() > 4096)
        cache.clear();
    cache.insert(entry.id, {field, facts});
    return facts;
}

bool KnownHostsEditor::setMarker(std::optional<KnownHostMarker> marker) {
    const std::optional<qsizetype> p = indexOfShownSelection();
    if (!p)
        return false;
    const KnownHostsRecord before = m_document.records.recordAt(*p);
    auto& entry = std::get<KnownHostEntry>(writableRecords()[*p].kind);
    entry.marker = marker;
    entry.markerText.clear();
    recordEdited(*p, before);
    setDirty(true);
    renumber();
    updateEntryCount();
    dropHiddenSelection();
    return true;
}

std::optional<bool> KnownHostsEditor::toggleComment() {
    const std::optional<qsizetype> p = indexOfShownSelection();
    if (!p)
        return std::nullopt;
    const KnownHostsRecord before = m_document.records.recordAt(*p);
    auto& entry = std::get<KnownHostEntry>(writableRecords()[*p].kind);
    entry.isCommentedOut = !entry.isCommentedOut;
    const bool commentedOut = entry.isCommentedOut;
    recordEdited(*p, before);
    setDirty(true);
    renumber();
    updateEntryCount();
    dropHiddenSelection();
    return commentedOut;
}

bool KnownHostsEditor::removeRecords(const QList<qsizetype>& ascending) {
    if (ascending.isEmpty())
        return false;
    for (auto i = ascending.crbegin(); i != ascending.crend(); ++i) {
        const KnownHostsRecord removed = m_document.records.recordAt(*i);
        writableRecords().removeAt(*i);
        recordDeleted(*i, removed);
    }
    setDirty(true);
    renumber();
    updateEntryCount();
    ensureSelection();
    return true;
}

bool KnownHostsEditor::removeSelectedEntry() {
    const std::optional<qsizetype> p = indexOfShownSelection();
    if (!p)
        return false;
    const KnownHostsRecord removed = m_document.records.recordAt(*p);
    writableRecords().removeAt(*p);
    recordDeleted(*p, removed);
    setDirty(true);
    renumber();
    updateEntryCount();
    ensureSelection();
    return true;
}

void KnownHostsEditor::insertRecord(qsizetype at, KnownHostsRecord record) {
    at = std::clamp<qsizetype>(at, 0, m_document.records.size());
    writableRecords().insert(at, std::move(record));
    m_caches->revision++;
    LoweredSearchIndex::Item item;
    addKnownHostFields(item, m_document.records.recordAt(at));
    m_caches->index.insert(at, item);
    Q_EMIT recordInserted(at);
    renumber();
    updateEntryCount();
}

void KnownHostsEditor::replaceRecord(qsizetype at, KnownHostsRecord record) {
    if (at < 0 || at >= m_document.records.size())
        return;
    const KnownHostsRecord before = m_document.records.recordAt(at);
    writableRecords().replace(at, std::move(record));
    recordEdited(at, before);
    renumber();
    updateEntryCount();
}

void KnownHostsEditor::removeRecord(qsizetype at) {
    if (at < 0 || at >= m_document.records.size())
        return;
    const KnownHostsRecord removed = m_document.records.recordAt(at);
    writableRecords().removeAt(at);
    recordDeleted(at, removed);
    renumber();
    updateEntryCount();
    ensureSelection();
}
