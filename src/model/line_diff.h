#pragma once

#include <QList>
#include <QString>
#include <QStringView>

// A line-by-line comparison of two texts, in the hunks of a unified diff. Lines end at LF only, the way
// OpenSSH reads its files: a CR before the LF is part of the line, so a change of line ends shows as a
// change of the line. The pairing of lines is GNU diff's (the same hunks `diff -u` prints), so what the
// preview shows is what a user who runs diff on the two files sees.

struct LineDiffLine {
    enum class Kind : quint8 { Context, Removed, Added };

    Kind kind = Kind::Context;
    int oldNumber = 0;           // 1-based number in the old text; 0 on an added line
    int newNumber = 0;           // 1-based number in the new text; 0 on a removed line
    QString text;                // without its LF; a CR stays
    bool missingNewline = false; // the last line of its text, which does not end in LF

    bool operator==(const LineDiffLine&) const = default;
};

struct LineDiffHunk {
    // The numbers of the "@@ -oldStart,oldCount +newStart,newCount @@" line: the first line of the range,
    // or the line before it when the range is empty (0 in an empty text).
    int oldStart = 0;
    int oldCount = 0;
    int newStart = 0;
    int newCount = 0;
    QList<LineDiffLine> lines;

    bool operator==(const LineDiffHunk&) const = default;
};

// The hunks that turn `oldText` into `newText`, with `context` unchanged lines around each change;
// changes closer than twice the context share a hunk. Equal texts give no hunks.
QList<LineDiffHunk> lineDiff(QStringView oldText, QStringView newText, int context = 3);

// "@@ -oldStart,oldCount +newStart,newCount @@", a count of 1 left out as diff does.
QString unifiedHunkHeader(const LineDiffHunk& hunk);

// The hunks as `diff -u` prints them after its two file lines: "@@ … @@" lines, then each line behind
// ' ', '-' or '+', and "\ No newline at end of file" after a line without LF.
QString renderUnifiedDiff(const QList<LineDiffHunk>& hunks);
