// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_config_line.h"

#include "ssh_config_parser.h"
#include "text.h"

namespace {

// Fills in the keyword and value of the trimmed option or block line `t`, which starts at `offset`
// of its line; false when `t` is neither.
bool readKeywordLine(QStringView t, qsizetype offset, SSHConfigLine& line) {
    qsizetype keyword = 0;
    if (const std::optional<SSHBlockKind> block = SSHConfigGrammar::blockKeyword(t)) {
        keyword = *block == SSHBlockKind::host ? 4 : 5;
        line.startsBlock = true;
    } else {
        keyword = SSHConfigGrammar::optionKeywordLength(t);
        if (keyword == 0)
            return false;
    }
    const QStringView value = SSHConfigGrammar::afterSeparator(t.sliced(keyword));
    line.keywordStart = offset;
    line.keywordLength = keyword;
    // The value is a view into the same characters as `t`, so the pointer difference is its
    // distance from the keyword's start: "Port = 22" at offset 2 gives valueStart 2 + 7 = 9. An
    // inline comment is not split off and counts towards valueLength.
    line.valueStart = offset + (value.data() - t.data());
    line.valueLength = value.size();
    return true;
}

} // namespace

// Offsets in the result count from the start of the untrimmed `line`, also for a switched-off
// block: "# Host a" gives keywordStart 2 and valueStart 7.
SSHConfigLine SSHConfigLines::classifyLine(QStringView line) {
    using Kind = SSHConfigLine::Kind;
    SSHConfigLine result;
    const QStringView t = text::trimmedConfigLine(line);
    if (t.isEmpty())
        return result;
    const qsizetype start = t.data() - line.data();
    if (t.front() != u'#') {
        result.kind = readKeywordLine(t, start, result) ? Kind::Option : Kind::Other;
        return result;
    }
    const QStringView uncommented = SSHConfigGrammar::uncommented(t);
    // Tested before headings, because keywords match in any case: "# HOST A" would otherwise pass
    // as a heading.
    if (SSHConfigGrammar::blockKeyword(uncommented)) {
        SSHConfigLine disabled;
        readKeywordLine(uncommented, uncommented.data() - line.data(), disabled);
        disabled.kind = Kind::DisabledBlock;
        return disabled;
    }
    if (SSHConfigGrammar::declaresGroups(t))
        result.kind = Kind::GroupComment;
    else if (start == 0 && SSHConfigGrammar::sectionHeading(t))
        result.kind = Kind::HeadingComment;
    else
        result.kind = Kind::Comment;
    return result;
}

int SSHConfigLines::blockStartLine(QStringView text, qsizetype blockIndex) {
    qsizetype seen = 0;
    int line = 1;
    // `<=` lets the text after the last LF, even when empty, be visited once as a line; `end + 1`
    // then passes the size and stops the loop.
    for (qsizetype start = 0; start <= text.size(); ++line) {
        qsizetype end = text.indexOf(u'\n', start);
        if (end < 0)
            end = text.size();
        // `seen` goes up only on lines that start a block, since && skips the increment otherwise.
        if (classifyLine(text.sliced(start, end - start)).startsBlock && seen++ == blockIndex)
            return line;
        start = end + 1;
    }
    return 0;
}
