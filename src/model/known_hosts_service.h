// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"

#include <QStringView>

#include <optional>

// Reads and writes ~/.ssh/known_hosts with OpenSSH's lines and fields (text.h): a line ends at LF (CR LF
// files are written back with CR LF), fields are separated by spaces and tabs. Every line keeps its place, and a line
// nobody changed is written back byte for byte; only edited and new entries are written normalised (single spaces,
// lower-case markers, no empty host names). Lines that begin with "#" and read as an entry are commented-out entries.
// Stateless; never fails.
//
// A parsed document keeps the text once, as UTF-8 (KnownHostsRecords): parseUtf8() of the bytes as read
// costs little more than the bytes themselves.
class KnownHostsService {
public:
    struct ParseResult {
        KnownHostsDocument document;
        QList<KnownHostsParseError> errors;
    };

    ParseResult parse(QStringView text) const;
    // The same for the file's bytes as read; the document keeps them as its text.
    ParseResult parseUtf8(QByteArray utf8) const;
    QString render(const KnownHostsDocument& document) const;
    // render(document).toUtf8(), without the detour; an unchanged document gives its text back.
    QByteArray renderUtf8(const KnownHostsDocument& document) const;

    std::optional<KnownHostEntry> parseEntry(QStringView line, qint64 lineNumber, bool isCommentedOut) const;
    QStringView stripCommentMarker(QStringView trimmedLine) const;
    QString renderRecord(const KnownHostsRecord& record) const;
};
