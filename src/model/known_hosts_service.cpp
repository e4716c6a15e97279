#include "known_hosts_service.h"

#include "text.h"
#include "uuid.h"

#include <algorithm>
#include <array>

namespace {

const QString invalidLineMessage = QStringLiteral("Ongeldige known_hosts regel.");

// A large file repeats the same handful of key types on every line. Handing out one shared QString
// per distinct type saves an allocation per entry and keeps the document small; the values are
// indistinguishable from separate copies.
class KeyTypePool {
public:
    QString get(QStringView keyType) {
        for (qsizetype i = 0; i < m_count; ++i)
            if (m_types[i] == keyType)
                return m_types[i];
        QString fresh = keyType.toString();
        m_types[m_next] = fresh;
        m_next = (m_next + 1) % qsizetype(m_types.size());
        if (m_count < qsizetype(m_types.size()))
            ++m_count;
        return fresh;
    }

private:
    std::array<QString, 8> m_types;
    qsizetype m_count = 0;
    qsizetype m_next = 0;
};

std::optional<KnownHostMarker> markerOf(QStringView field) {
    // Only a field that starts with "@" can lower-case to a marker, so the others skip the
    // Unicode lower-casing (and its allocation).
    if (field.isEmpty() || field.front() != u'@')
        return std::nullopt;
    const QString lower = text::lowered(field);
    if (lower == u"@cert-authority")
        return KnownHostMarker::certAuthority;
    if (lower == u"@revoked")
        return KnownHostMarker::revoked;
    return std::nullopt;
}

QStringList hostsOf(QStringView field) {
    QStringList hosts;
    qsizetype start = 0;
    const qsizetype size = field.size();
    for (qsizetype i = 0; i <= size; ++i) {
        if (i < size && field[i] != u',')
            continue;
        const QStringView host = text::trimmed(field.sliced(start, i - start));
        if (!host.isEmpty())
            hosts.append(host.toString());
        start = i + 1;
    }
    return hosts;
}

bool isHashedHost(const QString& host) {
    return host.startsWith(u"|1|") || host.startsWith(u"|2|");
}

std::optional<KnownHostEntry> readEntry(QStringView line, qint64 lineNumber, bool isCommentedOut,
                                        KeyTypePool* keyTypes) {
    const QList<QStringView> fields = text::splitWords(line);
    if (fields.size() < 3)
        return std::nullopt;

    const std::optional<KnownHostMarker> marker = markerOf(fields[0]);
    const qsizetype k = marker ? 1 : 0;
    if (fields.size() < k + 3)
        return std::nullopt;

    QStringList hosts = hostsOf(fields[k]);
    if (hosts.isEmpty())
        return std::nullopt;

    KnownHostEntry entry;
    entry.id = newUuid();
    entry.lineNumber = lineNumber;
    entry.marker = marker;
    entry.isHashed = std::any_of(hosts.cbegin(), hosts.cend(), isHashedHost);
    entry.hosts = std::move(hosts);
    entry.keyType = keyTypes ? keyTypes->get(fields[k + 1]) : fields[k + 1].toString();
    entry.key = fields[k + 2].toString();
    if (fields.size() > k + 3) {
        qsizetype length = fields.size() - (k + 4);
        for (qsizetype i = k + 3; i < fields.size(); ++i)
            length += fields[i].size();
        entry.comment.reserve(length);
        for (qsizetype i = k + 3; i < fields.size(); ++i) {
            if (i > k + 3)
                entry.comment.append(u' ');
            entry.comment.append(fields[i]);
        }
    }
    entry.isCommentedOut = isCommentedOut;
    return entry;
}

// One writer for both renderRecord() and render(): render() sizes the whole text first and then
// appends every line into it, which keeps a 100,000-line file to a single allocation.
template <typename Sink> void writeRecord(Sink& out, const KnownHostsRecord& record) {
    if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
        if (entry->isCommentedOut)
            out.append(u"# ");
        if (entry->marker) {
            out.append(rawValue(*entry->marker));
            out.append(u' ');
        }
        for (qsizetype i = 0; i < entry->hosts.size(); ++i) {
            if (i > 0)
                out.append(u',');
            out.append(entry->hosts[i]);
        }
        out.append(u' ');
        out.append(entry->keyType);
        out.append(u' ');
        out.append(entry->key);
        const QStringView comment = text::trimmed(entry->comment);
        if (!comment.isEmpty()) {
            out.append(u' ');
            out.append(comment);
        }
    } else if (const auto* comment = std::get_if<KnownHostsCommentLine>(&record.kind)) {
        const QStringView trimmed = text::trimmed(comment->text);
        if (!trimmed.startsWith(u'#'))
            out.append(u"# ");
        out.append(trimmed);
    } else if (const auto* invalid = std::get_if<KnownHostsInvalidLine>(&record.kind)) {
        out.append(invalid->text);
    }
}

// Counts what writeRecord() would append.
struct LengthCounter {
    qsizetype length = 0;
    void append(QStringView s) { length += s.size(); }
    void append(const QString& s) { length += s.size(); }
    void append(char16_t) { ++length; }
};

} // namespace

KnownHostsService::ParseResult KnownHostsService::parse(QStringView text) const {
    ParseResult result;
    const QList<QStringView> lines = text::splitLines(text);
    QList<KnownHostsRecord>& records = result.document.records;
    records.reserve(lines.size());
    KeyTypePool keyTypes;

    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qint64 lineNumber = i + 1;
        const QStringView line = lines[i];
        const QStringView trimmed = text::trimmed(line);
        KnownHostsRecord record{newUuid(), KnownHostsBlankLine{}};
        if (trimmed.isEmpty()) {
            // blank stays blank
        } else if (trimmed.front() == u'#') {
            if (auto entry = readEntry(stripCommentMarker(trimmed), lineNumber, true, &keyTypes))
                record.kind = std::move(*entry);
            else
                record.kind = KnownHostsCommentLine{trimmed.toString()};
        } else if (auto entry = readEntry(trimmed, lineNumber, false, &keyTypes)) {
            record.kind = std::move(*entry);
        } else {
            result.errors.append(KnownHostsParseError{lineNumber, invalidLineMessage});
            record.kind = KnownHostsInvalidLine{line.toString()};
        }
        records.append(std::move(record));
    }
    return result;
}

QString KnownHostsService::render(const KnownHostsDocument& document) const {
    const QList<KnownHostsRecord>& records = document.records;
    LengthCounter counter;
    for (const KnownHostsRecord& record : records)
        writeRecord(counter, record);

    QString out;
    out.reserve(counter.length + qMax<qsizetype>(records.size() - 1, 0));
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append(u'\n');
        writeRecord(out, records[i]);
    }
    return out;
}

std::optional<KnownHostEntry> KnownHostsService::parseEntry(QStringView line, qint64 lineNumber,
                                                            bool isCommentedOut) const {
    return readEntry(line, lineNumber, isCommentedOut, nullptr);
}

QStringView KnownHostsService::stripCommentMarker(QStringView trimmedLine) const {
    QStringView rest = trimmedLine;
    if (rest.startsWith(u'#'))
        rest = rest.sliced(1);
    if (rest.startsWith(u' '))
        rest = rest.sliced(1);
    return rest;
}

QString KnownHostsService::renderRecord(const KnownHostsRecord& record) const {
    LengthCounter counter;
    writeRecord(counter, record);
    QString line;
    line.reserve(counter.length);
    writeRecord(line, record);
    return line;
}
