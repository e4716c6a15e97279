#include "known_hosts_service.h"

#include "known_hosts_memory.h"
#include "text.h"
#include "uuid.h"

#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <string>
#include <vector>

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

// Index of the first code unit at or after `i` that lies outside [lo, hi). Keys and hosts are long runs of
// printable ASCII, so a block of code units is tested at a time (a 24 MB file spends most of its parse
// here): eight with SSE2, four in a 64-bit word elsewhere.
template <char16_t lo, char16_t hi> qsizetype skipInside(const char16_t* data, qsizetype i, qsizetype size) {
    static_assert(lo <= hi && hi <= 0x8000);
#if defined(__SSE2__)
    // Eight at a time: x is inside when (x - lo) mod 2^16 <= hi - lo - 1, i.e. when the saturating
    // subtraction of hi - lo - 1 leaves zero.
    const __m128i low = _mm_set1_epi16(short(lo));
    const __m128i width = _mm_set1_epi16(short(hi - lo - 1));
    while (i + 8 <= size) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i beyond = _mm_subs_epu16(_mm_sub_epi16(x, low), width);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())) != 0xFFFF)
            break;
        i += 8;
    }
#else
    constexpr quint64 lanes = 0x0001000100010001ULL;
    constexpr quint64 high = lanes * 0x8000;
    while (i + 4 <= size) {
        quint64 w;
        std::memcpy(&w, data + i, sizeof w);
        // Per lane, with every lane below 0x8000 (else the `w` term flags it): x + (0x8000 - hi) sets the
        // high bit when x >= hi, and (x | 0x8000) - lo clears it when x < lo; neither carries into the next lane.
        if ((w | (w + lanes * (0x8000 - hi)) | ~((w | high) - lanes * lo)) & high)
            break;
        i += 4;
    }
#endif
    while (i < size && data[i] >= lo && data[i] < hi)
        ++i;
    return i;
}

// Position of the next line break (text::isLineBreak) at or after `i`, or `size`. Nothing in
// U+000E..U+0084 is a line break.
qsizetype nextLineBreak(const char16_t* data, qsizetype i, qsizetype size) {
    for (;;) {
        i = skipInside<0x000E, 0x0085>(data, i, size);
        if (i == size || text::isLineBreak(data[i]))
            return i;
        ++i;
    }
}

// The field separators are text::isWhiteSpaceProperty; nothing in U+0021..U+0084 has that property.
qsizetype nextFieldSeparator(const char16_t* data, qsizetype i, qsizetype size) {
    for (;;) {
        i = skipInside<0x0021, 0x0085>(data, i, size);
        if (i == size || text::isWhiteSpaceProperty(data[i]))
            return i;
        ++i;
    }
}

using Fields = QVarLengthArray<QStringView, 16>;

// text::splitWords, into a buffer that is reused from line to line instead of a new list per line.
void splitFields(QStringView line, Fields& fields) {
    fields.clear();
    const char16_t* data = line.utf16();
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && text::isWhiteSpaceProperty(data[i]))
            ++i;
        if (i == size)
            break;
        const qsizetype end = nextFieldSeparator(data, i, size);
        fields.append(line.sliced(i, end - i));
        i = end;
    }
}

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
    QVarLengthArray<QStringView, 8> pieces;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = field.indexOf(u',', start);
        const qsizetype end = comma < 0 ? field.size() : comma;
        const QStringView host = text::trimmed(field.sliced(start, end - start));
        if (!host.isEmpty())
            pieces.append(host);
        if (comma < 0)
            break;
        start = comma + 1;
    }
    QStringList hosts;
    hosts.reserve(pieces.size());
    for (QStringView host : pieces)
        hosts.append(host.toString());
    return hosts;
}

bool isHashedHost(const QString& host) {
    return host.startsWith(u"|1|") || host.startsWith(u"|2|");
}

std::optional<KnownHostEntry> readEntry(QStringView line, qint64 lineNumber, bool isCommentedOut, Fields& fields,
                                        KeyTypePool* keyTypes) {
    splitFields(line, fields);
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
    if (marker && fields[0] != rawValue(*marker))
        entry.markerText = fields[0].toString();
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
            out.append(entry->markerText.isEmpty() ? rawValue(*entry->marker) : entry->markerText);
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
    void append(char16_t) { ++length; }
};

// Copies into a buffer that LengthCounter has sized.
struct BufferWriter {
    char16_t* at;
    void append(QStringView s) {
        std::char_traits<char16_t>::copy(at, s.utf16(), size_t(s.size()));
        at += s.size();
    }
    void append(char16_t c) { *at++ = c; }
};

} // namespace

KnownHostsService::ParseResult KnownHostsService::parse(QStringView text) const {
    ParseResult result;
    QList<KnownHostsRecord>& records = result.document.records;
    // One record per line. The line ends are found first so that the list of records, 160 bytes each,
    // is allocated once instead of regrown through a 100,000-line file.
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    std::vector<qsizetype> lineEnds;
    lineEnds.reserve(size_t(size / 128 + 1));
    for (qsizetype i = nextLineBreak(data, 0, size); i < size; i = nextLineBreak(data, i + 1, size))
        lineEnds.push_back(i);
    lineEnds.push_back(size);
    records.reserve(qsizetype(lineEnds.size()));
    // A large file's list is tens of megabytes of fresh memory, written once front to back.
    known_hosts_memory::adviseHugePages(records.data(), size_t(records.capacity()) * sizeof(KnownHostsRecord));

    // The entries' strings take about as many bytes as the UTF-16 text (keys and hosts are copied out of
    // it), plus their headers.
    const known_hosts_memory::HeapReservation heap(size_t(size) * sizeof(char16_t) * 5 / 4);

    KeyTypePool keyTypes;
    Fields fields;
    qsizetype start = 0;
    qint64 lineNumber = 0;
    for (const qsizetype end : lineEnds) {
        const QStringView line = text.sliced(start, end - start);
        start = end + 1;
        ++lineNumber;

        const QStringView trimmed = text::trimmed(line);
        KnownHostsRecord& record = records.emplaceBack();
        record.id = newUuid();
        if (trimmed.isEmpty()) {
            record.kind = KnownHostsBlankLine{};
        } else if (trimmed.front() == u'#') {
            if (auto entry = readEntry(stripCommentMarker(trimmed), lineNumber, true, fields, &keyTypes))
                record.kind = std::move(*entry);
            else
                record.kind = KnownHostsCommentLine{trimmed.toString()};
        } else if (auto entry = readEntry(trimmed, lineNumber, false, fields, &keyTypes)) {
            record.kind = std::move(*entry);
        } else {
            result.errors.append(KnownHostsParseError{lineNumber, invalidLineMessage});
            record.kind = KnownHostsInvalidLine{line.toString()};
        }
    }
    return result;
}

QString KnownHostsService::render(const KnownHostsDocument& document) const {
    const QList<KnownHostsRecord>& records = document.records;
    if (records.isEmpty())
        return QString();
    LengthCounter counter;
    for (const KnownHostsRecord& record : records)
        writeRecord(counter, record);

    QString out(counter.length + records.size() - 1, Qt::Uninitialized);
    known_hosts_memory::adviseHugePages(out.data(), size_t(out.size()) * sizeof(char16_t));
    BufferWriter writer{reinterpret_cast<char16_t*>(out.data())};
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            writer.append(u'\n');
        writeRecord(writer, records[i]);
    }
    return out;
}

std::optional<KnownHostEntry> KnownHostsService::parseEntry(QStringView line, qint64 lineNumber,
                                                            bool isCommentedOut) const {
    Fields fields;
    return readEntry(line, lineNumber, isCommentedOut, fields, nullptr);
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
    QString line(counter.length, Qt::Uninitialized);
    BufferWriter writer{reinterpret_cast<char16_t*>(line.data())};
    writeRecord(writer, record);
    return line;
}
