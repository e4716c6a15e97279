// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QObject>
#include <QSet>
#include <QTextCharFormat>
#include <QTextLayout>

class QPlainTextEdit;
class QTextBlock;

// Colours an OpenSSH client configuration in a QPlainTextEdit: keywords, values, comments, group and
// heading comments, switched-off blocks, and lines with parse errors underlined.
//
// Unlike QSyntaxHighlighter, which colours every line of a new text before it can be shown, this colours
// only the lines on screen, when they come into view or change. A configuration of 80,000 lines then
// opens as fast as without colours.
class SSHConfigHighlighter : public QObject {
    Q_OBJECT
public:
    enum class Role {
        Keyword,        // a keyword OpenSSH knows
        BlockKeyword,   // Host and Match
        UnknownKeyword, // a word in keyword position OpenSSH does not know
        Value,
        Comment,
        GroupComment,
        HeadingComment,
        Disabled, // a switched-off block, its "# Host" line included
        Error,    // added on top of the others on a line with a parse error
    };

    explicit SSHConfigHighlighter(QPlainTextEdit* editor);

    // 1-based line numbers of the lines to underline.
    void setErrorLines(const QSet<int>& lines);
    const QSet<int>& errorLines() const { return m_errorLines; }

    QTextCharFormat format(Role role) const;

    // Picks light or dark colours to suit the editor's palette; call it when the palette changes
    // (a switch between light and dark).
    void paletteChanged();

    // Colours the lines now on screen that are not coloured yet. Runs by itself when the editor
    // scrolls, resizes or changes; public so that callers and tests need not wait for a repaint.
    void highlightVisibleBlocks();

    // The formats of one line given whether it lies in a switched-off block; `inDisabledBlock` is
    // updated to the state after the line. The rules, separate from the document, for tests and
    // benchmarks.
    QList<QTextLayout::FormatRange> formatsForLine(QStringView line, bool& inDisabledBlock, bool hasError) const;

private:
    void setColours();
    void contentsChanged(int position, int removed, int added);
    void highlightBlock(QTextBlock block);
    bool stateBefore(const QTextBlock& block) const;

    QPlainTextEdit* m_editor;
    QSet<int> m_errorLines;
    bool m_applying = false;
    QTextCharFormat m_formats[int(Role::Error) + 1];
};
