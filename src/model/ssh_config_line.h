// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QStringView>

// Where the parts of one configuration line are, as the raw editor colours them. The line is read
// with the parser's own line grammar (SSHConfigGrammar), so a line is coloured as what the parser
// makes of it. It reads the line on its own; whether a comment belongs to a switched-off block
// depends on the lines before it, which the caller tracks: a DisabledBlock line starts such a block,
// and any live line (Option or Other) ends it.
struct SSHConfigLine {
    enum class Kind {
        Blank,
        Option,         // "Keyword value" (Host and Match lines too); `keyword` and `value` are set
        Comment,        // any other comment
        GroupComment,   // "# Group: a, b"
        HeadingComment, // "# PRODUCTION" in the first column
        DisabledBlock,  // "# Host old-server", "# Match …": a switched-off block starts; keyword and value set
        Other,          // live text that is not an option line
    };
    Kind kind = Kind::Blank;
    qsizetype keywordStart = 0;
    qsizetype keywordLength = 0;
    qsizetype valueStart = 0;
    qsizetype valueLength = 0;

    // A Host or Match line, live or switched off: a line on which the parser opens a block.
    bool startsBlock = false;
};

namespace SSHConfigLines {

SSHConfigLine classifyLine(QStringView line);

// The 1-based line on which the block at `blockIndex` (0-based, in file order, switched-off blocks
// included) starts, or 0 when the text has fewer blocks.
int blockStartLine(QStringView text, qsizetype blockIndex);

} // namespace SSHConfigLines
