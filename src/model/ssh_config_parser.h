// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QCoreApplication>
#include <QStringView>

#include <cstddef>
#include <optional>

// Where the parts of one option, Host or Match line stand, as OpenSSH reads it: offsets into the line
// that was looked at. A line may begin with "=" before its keyword, as OpenSSH skips one there.
struct SSHLineTokens {
    qsizetype keywordStart = 0;
    qsizetype keywordLength = 0;
    // The arguments, without an inline comment and the white space in front of it.
    qsizetype valueStart = 0;
    qsizetype valueLength = 0;
    // The inline comment, from its "#" to the end of the trimmed line; -1 when there is none.
    qsizetype commentStart = -1;
    qsizetype commentLength = 0;
};

// Reads and writes the OpenSSH client configuration, with Torvane's comment conventions for groups
// ("# Group: a, b"), section headings ("# PRODUCTION") and disabled blocks ("# Host old", "# Match …").
// Lines and words are what OpenSSH reads (text.h): a line ends at LF, and a file with CR LF line ends
// is written back with them. "Host" and "Match" lines each start a block. A disabled block holds only
// commented lines: the live lines after it are read, as OpenSSH reads them, into the last live block
// (or the part before the first block) and written there, ahead of the disabled block.
// Stateless; never fails: unreadable body lines are kept as comments and reported.
class SSHConfigParser {
    Q_DECLARE_TR_FUNCTIONS(SSHConfigParser)

public:
    struct ParseResult {
        SSHConfigDocument document;
        QList<SSHParseError> errors;
    };

    ParseResult parse(QStringView text) const;
    // The normalised form: every block laid out the same way, whatever the text it came from.
    QString render(const SSHConfigDocument& document) const;
    // The text a save writes by default: every block and the global part that still hold what they
    // were parsed as are written exactly as they stood in the parsed text, line ends included; the
    // others (edited, added, enabled or disabled, given other groups) in the normalised form. Where a
    // section heading would give a block other groups than the document does, the block gets group
    // lines or a heading line of its own, or the heading is left out. An edited block keeps every
    // line it did not change (indentation, separators, quotes, inline comments) and gets its added
    // options after its last one. A file that ended with a newline, or gained a line, ends with one.
    // A document without a layout is written as render() writes it, with a final newline.
    QString renderKeepingLayout(const SSHConfigDocument& document) const;

    // The section heading a block inserted at `position` of `document` would be written under by
    // renderKeepingLayout: the last heading line of the parsed text before the nearest earlier block
    // that is still there as parsed. A heading cannot be closed, so a new block that does not carry
    // its group makes a keeping save leave the heading out and label every block it covered.
    static std::optional<QString> headingInForceAt(const SSHConfigDocument& document, qsizetype position);

    // Where a new option of the block goes: after its last option and the comments right below that,
    // so that the blank lines and comments that end the block (and lead to the next one) stay last.
    static qsizetype newOptionPosition(const SSHHost& host);

    // The line grammar the parser reads option, Host and Match lines with; none for a line that is blank,
    // a comment, or does not begin with a keyword. An inline comment is a word beginning with "#"
    // outside quotes (OpenSSH 8.5 and later), except on the lines whose keyword takes the rest of the
    // line as it is (ProxyCommand and the other commands, Match).
    static std::optional<SSHLineTokens> lineTokens(QStringView line);
    // The same for a commented line of a switched-off block, read after its "#" and one space.
    static std::optional<SSHLineTokens> commentedLineTokens(QStringView line);

    // The value as one argument OpenSSH reads back unchanged: in double quotes, with backslashes and
    // double quotes escaped.
    static QString quotedArgument(QStringView value);
    // Does the value, written bare, fail to read back as one argument (white space, quotes, a leading
    // "#" that would start a comment)?
    static bool needsQuotes(QStringView value);

    // About the memory that reading, decoding, parsing and rendering a file of `fileBytes` takes at
    // once: what a load readies the heap for (text_scan::HeapReservation).
    static std::size_t workingMemoryFor(qint64 fileBytes);
};

// The grammar parse() reads every line with, for readers of one line at a time (the raw editor's
// colours, SSHConfigLines). Each function takes a line trimmed as OpenSSH trims it
// (text::trimmedConfigLine).
namespace SSHConfigGrammar {

// The block the line opens: "Host" or "Match" in any case, ended where OpenSSH ends a keyword and
// followed by arguments (criteria for Match); none for any other line.
std::optional<SSHBlockKind> blockKeyword(QStringView line);
// The length of an option line's keyword ("^[A-Za-z][A-Za-z0-9]*", ended where OpenSSH ends a
// keyword or at the line's end), or 0 when the line is no option line.
qsizetype optionKeywordLength(QStringView line);
// What follows a keyword without the separator before it: spaces and tabs with at most one "=".
QStringView afterSeparator(QStringView rest);
// A comment line without its "#" (and one space after it), trimmed; any other line as it is.
QStringView uncommented(QStringView line);
// The name of a section heading ("# PRODUCTION"); the parser reads one only from the first column.
std::optional<QString> sectionHeading(QStringView line);
// Does the comment give the next block at least one group ("# Group: a, b")?
bool declaresGroups(QStringView line);

} // namespace SSHConfigGrammar
