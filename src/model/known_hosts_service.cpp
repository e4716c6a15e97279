#include "known_hosts_service.h"

#include "known_hosts_keys.h"
#include "text.h"
#include "text_scan.h"
#include "uuid.h"

#include <QCoreApplication>

#include <algorithm>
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
    for (qsizetype i = text_scan::findLineFeed(data, 0, size); i < size; i = text_scan::findLineFeed(data, i + 1, size))
        lineEnds.push_back(i);
    lineEnds.push_back(size);
    result.document.lineEnd = text::lineEndOf(text);
    records.reserve(qsizetype(lineEnds.size()));
    // A large file's list is tens of megabytes of fresh memory, written once front to back.
    text_scan::adviseHugePages(records.data(), size_t(records.capacity()) * sizeof(KnownHostsRecord));

    // The entries' strings take about as many bytes as the UTF-16 text (keys and hosts are copied out of
    // it), plus their headers.
    const text_scan::HeapReservation heap(size_t(size) * sizeof(char16_t) * 5 / 4);

    text_scan::SmallStringSet keyTypes;
    Fields fields;
    qsizetype start = 0;
    qint64 lineNumber = 0;
    for (const qsizetype lineFeed : lineEnds) {
        // A CR right before the LF belongs to the line end. Further CRs at the end are left out too: they
        // can only end the last field (a key, whose decoding skips them, or a comment), and written back
        // before an LF they would be read as the line end.
        qsizetype end = lineFeed;
        while (end > start && data[end - 1] == u'\r')
            --end;
        const QStringView line = text.sliced(start, end - start);
        start = lineFeed + 1;
        ++lineNumber;

        QStringView trimmed = text::trimmedWordSeparators(line);
        while (trimmed.endsWith(u'\r'))
            trimmed = text::trimmedWordSeparators(trimmed.chopped(1));
        KnownHostsRecord& record = records.emplaceBack();
        record.id = newUuid();
        if (trimmed.isEmpty()) {
            record.kind = KnownHostsBlankLine{};
        } else if (trimmed.front() == u'#') {
            // Only a line whose key field is a real key is an entry switched off; prose such as
            // "# old router key, replaced 2023" stays a comment, so Uncomment never turns it into a line.
            const QStringView uncommented = stripCommentMarker(trimmed);
            std::optional<KnownHostEntry> entry;
            if (known_hosts_keys::readsAsCommentedOutEntry(uncommented))
                entry = readEntry(uncommented, lineNumber, true, fields, &keyTypes);
            if (entry)
                record.kind = std::move(*entry);
            else
                record.kind = KnownHostsCommentLine{trimmed.toString()};
        } else if (auto entry = readEntry(trimmed, lineNumber, false, fields, &keyTypes)) {
            record.kind = std::move(*entry);
        } else {
            result.errors.append(
                KnownHostsParseError{lineNumber, QCoreApplication::translate("KnownHosts", invalidLineMessage)});
            record.kind = KnownHostsInvalidLine{line.toString()};
        }
    }
    return result;
}

QString KnownHostsService::render(const KnownHostsDocument& document) const {
    const QList<KnownHostsRecord>& records = document.records;
    const bool crLf = document.lineEnd == LineEnd::crLf;
    return text_scan::writeSized([&](auto& sink) {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (i > 0)
                sink.put(crLf ? QStringView(u"\r\n") : QStringView(u"\n"));
            writeRecord(sink, records[i]);
        }
    });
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
