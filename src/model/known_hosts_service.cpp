// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_service.h"

#include "known_hosts_keys.h"
#include "text.h"
#include "text_scan.h"
#include "uuid.h"

#include <QCoreApplication>
#include <QStringDecoder>

#include <algorithm>
#include <bit>
#include <cstring>
#include <vector>

namespace {

const char* const invalidLineMessage = QT_TRANSLATE_NOOP("KnownHosts", "Ongeldige known_hosts regel.");

using Fields = text_scan::Words;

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

// The hosts of the field, split at commas; empty pieces are left out. No other character separates or
// surrounds hosts: a field holds no spaces or tabs, and anything else is part of a host for OpenSSH.
QStringList hostsOf(QStringView field) {
    QVarLengthArray<QStringView, 8> pieces;
    qsizetype start = 0;
    for (;;) {
        const qsizetype comma = field.indexOf(u',', start);
        const qsizetype end = comma < 0 ? field.size() : comma;
        const QStringView host = field.sliced(start, end - start);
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
                                        text_scan::SmallStringSet* keyTypes) {
    text_scan::splitWords(line, fields);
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
    if (marker) {
        // OpenSSH takes a marker only in lower case and followed by a space; it skips any other line
        // with a marker field, so that spelling is kept and the line stays skipped.
        const qsizetype after = fields[0].utf16() - line.utf16() + fields[0].size();
        const bool tabAfter = after < line.size() && line[after] == u'\t';
        if (tabAfter || fields[0] != rawValue(*marker))
            entry.markerText = fields[0].toString() + (tabAfter ? QStringView(u"\t") : QStringView());
    }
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

// One writer for both renderRecord() and render().
template <typename Sink> void writeRecord(Sink& out, const KnownHostsRecord& record) {
    if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
        if (entry->isCommentedOut)
            out.put(u"# ");
        if (entry->marker) {
            out.put(entry->markerText.isEmpty() ? rawValue(*entry->marker) : entry->markerText);
            out.put(u' ');
        }
        // A live line whose hosts field begins with "#" would be a comment, and a hosts field that
        // reads as a marker would mark the line: a comma in front or behind keeps the field what it is.
        if (!entry->isCommentedOut && !entry->marker && !entry->hosts.isEmpty() &&
            entry->hosts.front().startsWith(u'#'))
            out.put(u',');
        for (qsizetype i = 0; i < entry->hosts.size(); ++i) {
            if (i > 0)
                out.put(u',');
            out.put(entry->hosts[i]);
        }
        if (!entry->marker && entry->hosts.size() == 1 && markerOf(entry->hosts.front()))
            out.put(u',');
        out.put(u' ');
        out.put(entry->keyType);
        out.put(u' ');
        out.put(entry->key);
        const QStringView comment = text::trimmedWordSeparators(entry->comment);
        if (!comment.isEmpty()) {
            out.put(u' ');
            out.put(comment);
        }
    } else if (const auto* comment = std::get_if<KnownHostsCommentLine>(&record.kind)) {
        const QStringView trimmed = text::trimmedWordSeparators(comment->text);
        if (!trimmed.startsWith(u'#'))
            out.put(u"# ");
        out.put(trimmed);
    } else if (const auto* invalid = std::get_if<KnownHostsInvalidLine>(&record.kind)) {
        out.put(invalid->text);
    }
}

// What a line read as by readLine trims off.
QStringView trimmedLine(QStringView line) {
    QStringView trimmed = text::trimmedWordSeparators(line);
    while (trimmed.endsWith(u'\r'))
        trimmed = text::trimmedWordSeparators(trimmed.chopped(1));
    return trimmed;
}

QString decodeLine(QByteArrayView bytes);
bool isWellFormedUtf8(const unsigned char* p, qsizetype n);
bool isVerbatimEntry(QByteArrayView line);

// A line that begins with "#" and that render() writes exactly as it reads: a commented-out entry
// ("# " and an entry as isVerbatimEntry takes it) or a comment without spaces around it. None for
// other lines, which readLine and render decide.
std::optional<KnownHostsLineKind> verbatimHashLine(QByteArrayView bytes) {
    if (!bytes.startsWith('#'))
        return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    if (!isWellFormedUtf8(p, bytes.size()))
        return std::nullopt;
    const QString decoded = decodeLine(bytes);
    QStringView uncommented = trimmedLine(decoded).sliced(1);
    if (uncommented.startsWith(u' '))
        uncommented = uncommented.sliced(1);
    if (!known_hosts_keys::readsAsCommentedOutEntry(uncommented)) {
        const char last = bytes.back();
        if (last == ' ' || last == '\t')
            return std::nullopt;
        return KnownHostsLineKind::comment;
    }
    if (bytes.startsWith("# ") && isVerbatimEntry(bytes.sliced(2)))
        return KnownHostsLineKind::entry;
    return std::nullopt;
}

// The old parser's view of one line (without its line end): what it reads as. `invalid` tells a line
// that is no entry, comment or blank apart for the parse errors.
// `knownEntry`: the parse of this line found an entry, so a line that begins with "#" need not be
// checked for a key again.
KnownHostsRecordKind readLine(QStringView line, qint64 lineNumber, Fields& fields, text_scan::SmallStringSet* keyTypes,
                              bool& invalid, bool knownEntry = false) {
    // Further CRs at the end can only end the last field (a key, whose decoding skips them, or a
    // comment), and written back before an LF they would be read as the line end.
    const QStringView trimmed = trimmedLine(line);
    invalid = false;
    if (trimmed.isEmpty())
        return KnownHostsBlankLine{};
    if (trimmed.front() == u'#') {
        // Only a line whose key field is a real key is an entry switched off; prose such as
        // "# old router key, replaced 2023" stays a comment, so Uncomment never turns it into a line.
        QStringView uncommented = trimmed.sliced(1);
        if (uncommented.startsWith(u' '))
            uncommented = uncommented.sliced(1);
        if (knownEntry || known_hosts_keys::readsAsCommentedOutEntry(uncommented))
            if (std::optional<KnownHostEntry> entry = readEntry(uncommented, lineNumber, true, fields, keyTypes))
                return std::move(*entry);
        return KnownHostsCommentLine{trimmed.toString()};
    }
    if (std::optional<KnownHostEntry> entry = readEntry(trimmed, lineNumber, false, fields, keyTypes))
        return std::move(*entry);
    invalid = true;
    return KnownHostsInvalidLine{line.toString()};
}

// As the file service decodes a file: a BOM is kept, malformed bytes become U+FFFD.
QString decodeLine(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    const QChar* end = decoder.appendToBuffer(out.data(), bytes);
    out.truncate(end - out.constData());
    return out;
}

// Whether the bytes are well-formed UTF-8 as the decoder reads them (no overlong forms, surrogates or
// values past U+10FFFF).
bool isWellFormedUtf8(const unsigned char* p, qsizetype n) {
    return text_scan::firstMalformedUtf8(reinterpret_cast<const char*>(p), n) < 0;
}

// The position of the first byte at or after `from` that is a space, a control character, DEL or not
// ASCII; `n` when there is none. Sixteen bytes at a time where SSE2 is there.
// With `comma`, a comma is such a byte too.
template <bool comma = false> inline qsizetype findSpecialByte(const unsigned char* p, qsizetype from, qsizetype n) {
    qsizetype i = from;
#ifdef TORVANE_SCAN_SSE2
    const __m128i below = _mm_set1_epi8(0x21);
    const __m128i del = _mm_set1_epi8(comma ? ',' : 0x7F);
    const __m128i del2 = _mm_set1_epi8(0x7F);
    for (; i + 16 <= n; i += 16) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
        // Signed: the bytes of 0x80 and above are negative, so they count as below 0x21 too.
        __m128i special = _mm_or_si128(_mm_cmplt_epi8(chunk, below), _mm_cmpeq_epi8(chunk, del));
        if constexpr (comma)
            special = _mm_or_si128(special, _mm_cmpeq_epi8(chunk, del2));
        const int mask = _mm_movemask_epi8(special);
        if (mask != 0)
            return i + std::countr_zero(unsigned(mask));
    }
#endif
    for (; i < n; ++i)
        if (p[i] < 0x21 || p[i] >= 0x7F || (comma && p[i] == ','))
            return i;
    return n;
}

// Counts the LF bytes.
qsizetype countLineFeeds(const char* p, qsizetype n) {
    qsizetype count = 0;
    qsizetype i = 0;
#ifdef TORVANE_SCAN_SSE2
    const __m128i lf = _mm_set1_epi8('\n');
    while (i + 16 <= n) {
        // Byte counters (at most 255 rounds before they are summed).
        __m128i counts = _mm_setzero_si128();
        for (int round = 0; round < 255 && i + 16 <= n; ++round, i += 16) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
            counts = _mm_sub_epi8(counts, _mm_cmpeq_epi8(chunk, lf));
        }
        const __m128i sums = _mm_sad_epu8(counts, _mm_setzero_si128());
        count += _mm_cvtsi128_si32(sums) + _mm_cvtsi128_si32(_mm_srli_si128(sums, 8));
    }
#endif
    for (; i < n; ++i)
        count += p[i] == '\n' ? 1 : 0;
    return count;
}

// The common line, told without decoding it: an entry without a marker whose fields are separated by
// single spaces, with no empty host between its commas and no other control or space character,
// in well-formed UTF-8. render() writes such an entry exactly as it reads, so the line itself is its text.
bool isPlainEntryLine(QByteArrayView line) {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const qsizetype n = line.size();
    if (n == 0 || p[0] <= ' ' || p[0] == '#' || p[0] == '@' || p[0] == ',')
        return false;
    unsigned char seen = 0;
    qsizetype i = 0;
    // The hosts: no empty host between commas or at the end (p[0] is no comma).
    for (;;) {
        i = findSpecialByte<true>(p, i, n);
        if (i == n)
            return false;
        const unsigned char c = p[i];
        if (c == ' ')
            break;
        if (c == ',') {
            if (i + 1 == n || p[i + 1] == ',' || p[i + 1] == ' ')
                return false;
        } else if (c < 0x21 || c == 0x7F) {
            return false;
        }
        seen |= c;
        ++i;
    }
    int fields = 1;
    while (i < n) {
        ++i; // the space
        if (i == n || p[i] == ' ')
            return false;
        ++fields;
        for (;;) {
            i = findSpecialByte(p, i, n);
            if (i == n || p[i] == ' ')
                break;
            if (p[i] < 0x21 || p[i] == 0x7F)
                return false;
            seen |= p[i];
            ++i;
        }
    }
    return fields >= 3 && ((seen & 0x80) == 0 || isWellFormedUtf8(p, n));
}

// The length of a marker as render() writes it, with its space, at the start of the line; 0 for none.
qsizetype markerPrefix(QByteArrayView line) {
    for (const QByteArrayView marker : {QByteArrayView("@cert-authority "), QByteArrayView("@revoked ")})
        if (line.startsWith(marker))
            return marker.size();
    return 0;
}

// An entry line, with a marker or without, that render() writes exactly as it reads.
bool isVerbatimEntry(QByteArrayView line) {
    const qsizetype marker = markerPrefix(line);
    return isPlainEntryLine(marker > 0 ? line.sliced(marker) : line);
}

// A growing QString for writeRecord, which also takes UTF-8 pieces.
struct Utf16Sink {
    QString out;
    qsizetype used = 0;

    void room(qsizetype n) {
        if (used + n > out.size())
            out.resize(std::max(used + n, out.size() * 2));
    }
    void put(QStringView text) {
        room(text.size());
        std::memcpy(static_cast<void*>(out.data() + used), text.utf16(), size_t(text.size()) * sizeof(char16_t));
        used += text.size();
    }
    void put(char16_t c) { put(QStringView(&c, 1)); }
    void put(const QString& text) { put(QStringView(text)); }
    void putUtf8(QByteArrayView bytes) {
        room(bytes.size());
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
        const QChar* end = decoder.appendToBuffer(out.data() + used, bytes);
        used = end - out.constData();
    }
    QString take() {
        out.truncate(used);
        return std::move(out);
    }
};

} // namespace

KnownHostsService::ParseResult KnownHostsService::parse(QStringView text) const {
    return parseUtf8(text.toUtf8());
}

KnownHostsService::ParseResult KnownHostsService::parseUtf8(QByteArray utf8) const {
    ParseResult result;
    KnownHostsRecords& records = result.document.records;
    records.m_text = std::move(utf8);
    records.m_idBase = newUuid();
    const char* data = records.m_text.constData();
    const qsizetype size = records.m_text.size();

    const char* firstFeed = static_cast<const char*>(std::memchr(data, '\n', size_t(size)));
    const bool crLf = firstFeed && firstFeed > data && firstFeed[-1] == '\r';
    result.document.lineEnd = crLf ? LineEnd::crLf : LineEnd::lf;
    records.m_lines.reserve(countLineFeeds(data, size) + 1);

    // Whether the text is what render() writes for it, as it stands.
    bool wholeVerbatim = true;
    Fields fields;
    text_scan::SmallStringSet keyTypes;
    qsizetype start = 0;
    quint32 lineNumber = 0;
    for (;;) {
        const char* feed = static_cast<const char*>(std::memchr(data + start, '\n', size_t(size - start)));
        const qsizetype lineFeed = feed ? feed - data : size;
        // A CR right before the LF belongs to the line end, and so do further CRs (see readLine).
        qsizetype end = lineFeed;
        while (end > start && data[end - 1] == '\r')
            --end;
        if (feed)
            wholeVerbatim = wholeVerbatim && lineFeed - end == (crLf ? 1 : 0);
        ++lineNumber;

        KnownHostsRecords::Line& line = records.m_lines.emplaceBack();
        line.start = start;
        line.length = quint32(end - start);
        line.serial = lineNumber - 1;
        line.lineNumber = lineNumber;
        const QByteArrayView bytes(data + start, end - start);
        if (bytes.isEmpty()) {
            line.kind = KnownHostsLineKind::blank;
            line.flags = KnownHostsRecords::verbatim;
        } else if (isPlainEntryLine(bytes)) {
            line.kind = KnownHostsLineKind::entry;
            line.flags = KnownHostsRecords::verbatim | KnownHostsRecords::plainEntry;
        } else if (markerPrefix(bytes) > 0 && isVerbatimEntry(bytes)) {
            line.kind = KnownHostsLineKind::entry;
            line.flags = KnownHostsRecords::verbatim;
        } else if (const std::optional<KnownHostsLineKind> kind = verbatimHashLine(bytes)) {
            line.kind = *kind;
            line.flags = KnownHostsRecords::verbatim;
        } else {
            const QString decoded = decodeLine(bytes);
            bool invalid = false;
            KnownHostsRecord record{QUuid(), readLine(decoded, lineNumber, fields, &keyTypes, invalid)};
            if (invalid)
                result.errors.append(
                    KnownHostsParseError{lineNumber, QCoreApplication::translate("KnownHosts", invalidLineMessage)});
            line.kind = KnownHostsLineKind(record.kind.index());
            // An untouched line is written back as read: spacing, tabs, empty host names, comment signs,
            // and malformed UTF-8 too (render() decodes it as the file service does).
            line.flags = KnownHostsRecords::verbatim;
        }
        wholeVerbatim = wholeVerbatim && (line.flags & KnownHostsRecords::verbatim);
        if (!feed)
            break;
        start = lineFeed + 1;
    }
    records.m_nextSerial = lineNumber;
    records.m_wholeVerbatim = wholeVerbatim && !records.m_text.endsWith('\r');
    return result;
}

QString KnownHostsService::render(const KnownHostsDocument& document) const {
    const KnownHostsRecords& records = document.records;
    if (records.m_wholeVerbatim)
        return decodeLine(records.m_text);
    const bool crLf = document.lineEnd == LineEnd::crLf;
    Utf16Sink sink;
    sink.out.reserve(records.m_text.size() + 64);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            sink.put(crLf ? QStringView(u"\r\n") : QStringView(u"\n"));
        if (const std::optional<QByteArrayView> line = records.verbatimLine(i))
            sink.putUtf8(*line);
        else if (records.m_lines.at(i).flags & KnownHostsRecords::separate)
            writeRecord(sink, records.separateRecord(records.m_lines.at(i)));
        else
            writeRecord(sink, records.recordAt(i));
    }
    return sink.take();
}

QByteArray KnownHostsService::renderUtf8(const KnownHostsDocument& document) const {
    const KnownHostsRecords& records = document.records;
    if (records.m_wholeVerbatim)
        return records.m_text;
    const bool crLf = document.lineEnd == LineEnd::crLf;
    QByteArray out;
    out.reserve(records.m_text.size() + 64);
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (i > 0)
            out.append(crLf ? "\r\n" : "\n");
        if (const std::optional<QByteArrayView> line = records.verbatimLine(i))
            out.append(*line);
        else
            out.append(renderRecord(records.recordAt(i)).toUtf8());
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
    return text_scan::writeSized([&](auto& sink) { writeRecord(sink, record); });
}

// ---- KnownHostsRecords ------------------------------------------------------------------------

KnownHostsRecords::KnownHostsRecords(std::initializer_list<KnownHostsRecord> records) {
    for (const KnownHostsRecord& record : records)
        append(record);
}

KnownHostsRecords::KnownHostsRecords(const KnownHostsRecords& other)
    : m_text(other.m_text), m_lines(other.m_lines), m_separate(other.m_separate), m_idBase(other.m_idBase),
      m_nextSerial(other.m_nextSerial), m_wholeVerbatim(other.m_wholeVerbatim) {}

KnownHostsRecords::KnownHostsRecords(KnownHostsRecords&& other) noexcept = default;

KnownHostsRecords& KnownHostsRecords::operator=(const KnownHostsRecords& other) {
    if (this != &other) {
        m_text = other.m_text;
        m_lines = other.m_lines;
        m_separate = other.m_separate;
        m_idBase = other.m_idBase;
        m_nextSerial = other.m_nextSerial;
        m_wholeVerbatim = other.m_wholeVerbatim;
        m_decoded.reset();
    }
    return *this;
}

KnownHostsRecords& KnownHostsRecords::operator=(KnownHostsRecords&& other) noexcept = default;

KnownHostsRecords::~KnownHostsRecords() = default;

QUuid KnownHostsRecords::idOf(quint32 serial, bool entry) const {
    // Lines of one parse share a random base; the serial and the part make each id its own.
    QUuid id = m_idBase;
    id.data1 ^= serial;
    id.data4[7] ^= entry ? 1 : 0;
    return id;
}

KnownHostsRecord KnownHostsRecords::decode(const Line& line) const {
    if (line.flags & separate)
        return separateRecord(line);
    const QString text = decodeLine(QByteArrayView(m_text.constData() + line.start, qsizetype(line.length)));
    Fields fields;
    bool invalid = false;
    KnownHostsRecord record{idOf(line.serial, false), readLine(text, line.lineNumber, fields, nullptr, invalid,
                                                               line.kind == KnownHostsLineKind::entry)};
    if (auto* entry = std::get_if<KnownHostEntry>(&record.kind))
        entry->id = idOf(line.serial, true);
    return record;
}

KnownHostsRecords::RecordMap& KnownHostsRecords::writableSeparate() {
    if (!m_separate)
        m_separate = std::make_shared<RecordMap>();
    else if (m_separate.use_count() > 1)
        m_separate = std::make_shared<RecordMap>(*m_separate);
    return *m_separate;
}

void KnownHostsRecords::forget(quint32 serial) const {
    if (m_decoded)
        m_decoded->erase(serial);
}

const KnownHostsRecord& KnownHostsRecords::at(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (line.flags & separate)
        return separateRecord(line);
    if (!m_decoded)
        m_decoded = std::make_unique<RecordMap>();
    const auto found = m_decoded->find(line.serial);
    if (found != m_decoded->end())
        return found->second;
    return m_decoded->emplace(line.serial, decode(line)).first->second;
}

KnownHostsRecord& KnownHostsRecords::operator[](qsizetype i) {
    Line& line = m_lines[i];
    m_wholeVerbatim = false;
    if (!(line.flags & separate)) {
        KnownHostsRecord record = decode(line);
        forget(line.serial);
        writableSeparate()[line.serial] = std::move(record);
        line.flags = separate;
    }
    return writableSeparate()[line.serial];
}

KnownHostsLineKind KnownHostsRecords::kindAt(qsizetype i) const {
    const Line& line = m_lines.at(i);
    return line.flags & separate ? KnownHostsLineKind(separateRecord(line).kind.index()) : line.kind;
}

QUuid KnownHostsRecords::entryIdAt(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (line.flags & separate) {
        const auto* entry = std::get_if<KnownHostEntry>(&separateRecord(line).kind);
        return entry ? entry->id : QUuid();
    }
    return line.kind == KnownHostsLineKind::entry ? idOf(line.serial, true) : QUuid();
}

KnownHostsRecord KnownHostsRecords::recordAt(qsizetype i) const {
    return decode(m_lines.at(i));
}

std::optional<KnownHostEntry> KnownHostsRecords::entryAt(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (line.flags & separate) {
        const auto* entry = std::get_if<KnownHostEntry>(&separateRecord(line).kind);
        return entry ? std::optional<KnownHostEntry>(*entry) : std::nullopt;
    }
    if (line.kind != KnownHostsLineKind::entry)
        return std::nullopt;
    if (m_decoded) {
        const auto found = m_decoded->find(line.serial);
        if (found != m_decoded->end())
            return std::get<KnownHostEntry>(found->second.kind);
    }
    return std::get<KnownHostEntry>(decode(line).kind);
}

qint64 KnownHostsRecords::lineNumberAt(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (line.flags & separate)
        if (const auto* entry = std::get_if<KnownHostEntry>(&separateRecord(line).kind))
            return entry->lineNumber;
    return line.lineNumber;
}

void KnownHostsRecords::setLineNumber(qsizetype i, qint64 lineNumber) {
    Line& line = m_lines[i];
    line.lineNumber = quint32(lineNumber);
    if (line.flags & separate) {
        if (auto* entry = std::get_if<KnownHostEntry>(&writableSeparate()[line.serial].kind))
            entry->lineNumber = lineNumber;
    } else {
        forget(line.serial);
    }
}

std::optional<QByteArrayView> KnownHostsRecords::plainEntryLine(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (!(line.flags & plainEntry))
        return std::nullopt;
    return QByteArrayView(m_text.constData() + line.start, qsizetype(line.length));
}

std::optional<QByteArrayView> KnownHostsRecords::verbatimLine(qsizetype i) const {
    const Line& line = m_lines.at(i);
    if (!(line.flags & verbatim))
        return std::nullopt;
    return QByteArrayView(m_text.constData() + line.start, qsizetype(line.length));
}

void KnownHostsRecords::insert(qsizetype at, KnownHostsRecord record) {
    Line line;
    line.serial = m_nextSerial++;
    line.flags = separate;
    line.kind = KnownHostsLineKind(record.kind.index());
    if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
        line.lineNumber = quint32(entry->lineNumber);
    writableSeparate()[line.serial] = std::move(record);
    m_lines.insert(at, line);
    m_wholeVerbatim = false;
}

void KnownHostsRecords::replace(qsizetype at, KnownHostsRecord record) {
    Line& line = m_lines[at];
    forget(line.serial);
    line.flags = separate;
    line.kind = KnownHostsLineKind(record.kind.index());
    writableSeparate()[line.serial] = std::move(record);
    m_wholeVerbatim = false;
}

void KnownHostsRecords::removeAt(qsizetype at) {
    const Line& line = m_lines.at(at);
    if ((line.flags & separate) && m_separate)
        writableSeparate().erase(line.serial);
    forget(line.serial);
    m_lines.removeAt(at);
    m_wholeVerbatim = false;
}

bool KnownHostsRecords::operator==(const KnownHostsRecords& other) const {
    if (size() != other.size())
        return false;
    const bool sameText = m_idBase == other.m_idBase && m_text.constData() == other.m_text.constData();
    for (qsizetype i = 0; i < size(); ++i) {
        const Line& a = m_lines.at(i);
        const Line& b = other.m_lines.at(i);
        if (sameText && !(a.flags & separate) && !(b.flags & separate) && a.start == b.start && a.length == b.length &&
            a.serial == b.serial && a.lineNumber == b.lineNumber)
            continue;
        if (recordAt(i) != other.recordAt(i))
            return false;
    }
    return true;
}
