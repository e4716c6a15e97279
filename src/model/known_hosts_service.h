#pragma once

#include "known_hosts_document.h"

#include <QStringView>

#include <optional>

// Reads and writes ~/.ssh/known_hosts with OpenSSH's lines and fields (text.h): a line ends at LF (CR LF
// files are written back with CR LF), fields are separated by spaces and tabs. Every line keeps its place; entries are
// normalised to single spaces and lower-case markers; lines that begin with "#" and read as an entry are commented-out
// entries. Stateless; never fails.
//
// Process-wide side effect: parse() of a large text (16 MiB and more) changes glibc's malloc settings
// for every thread while it runs (text_scan::HeapReservation) so that the entries' strings land in
// huge pages; they are restored before it returns.
class KnownHostsService {
public:
    struct ParseResult {
        KnownHostsDocument document;
        QList<KnownHostsParseError> errors;
    };

    ParseResult parse(QStringView text) const;
    QString render(const KnownHostsDocument& document) const;

    std::optional<KnownHostEntry> parseEntry(QStringView line, qint64 lineNumber, bool isCommentedOut) const;
    QStringView stripCommentMarker(QStringView trimmedLine) const;
    QString renderRecord(const KnownHostsRecord& record) const;
};
