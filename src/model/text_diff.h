// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A line-by-line comparison of two texts, in the hunks of a unified diff, computed by libgit2. Lines
// end at LF only, the way OpenSSH reads its files: a CR before the LF is part of the line, so a change
// of line ends shows as a change of the line.

struct TextDiffLine {
    enum class Kind : quint8 { Context, Removed, Added };

    Kind kind = Kind::Context;
    int oldNumber = 0;           // 1-based number in the old text; 0 on an added line
    int newNumber = 0;           // 1-based number in the new text; 0 on a removed line
    QString text;                // without its LF; a CR stays
    bool missingNewline = false; // the last line of its text, which does not end in LF

    bool operator==(const TextDiffLine&) const = default;
};

struct TextDiffHunk {
    // The numbers of the "@@ -oldStart,oldCount +newStart,newCount @@" line: the first line of the range,
    // or the line before it when the range is empty (0 in an empty text).
    int oldStart = 0;
    int oldCount = 0;
    int newStart = 0;
    int newCount = 0;
    QList<TextDiffLine> lines;

    bool operator==(const TextDiffHunk&) const = default;
};

// The hunks that turn `oldText` into `newText`, with `context` unchanged lines around each change;
// changes whose contexts would meet share a hunk. Equal texts give no hunks. Applying the hunks to
// the old text always gives the new text exactly.
QList<TextDiffHunk> textDiff(QStringView oldText, QStringView newText, int context = 3);

// "@@ -oldStart,oldCount +newStart,newCount @@", a count of 1 left out as diff does.
QString unifiedHunkHeader(const TextDiffHunk& hunk);

// The hunks as `diff -u` prints them after its two file lines: "@@ … @@" lines, then each line behind
// ' ', '-' or '+', and "\ No newline at end of file" after a line without LF.
QString renderUnifiedDiff(const QList<TextDiffHunk>& hunks);
