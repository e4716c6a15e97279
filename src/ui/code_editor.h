// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QPlainTextEdit>
#include <QSet>

class QCompleter;
class SSHConfigHighlighter;
struct SSHKeyword;

// The raw configuration editor: a plain text editor with line numbers, colours, keyword completion and
// the keyword under the text cursor announced for a help line.
class CodeEditor : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CodeEditor(QWidget* parent = nullptr);

    SSHConfigHighlighter* highlighter() const { return m_highlighter; }
    QCompleter* completer() const { return m_completer; }

    // 1-based line numbers with a parse error: underlined in the text, marked in the gutter.
    void setErrorLines(const QSet<int>& lines);

    // Puts the text cursor at the start of the 1-based `line` and scrolls it to the top of the view.
    // Lines beyond the text go to the last line.
    void showLine(int line);

    // The keyword whose name the given text position is on (its keyword word, not its value), if any.
    const SSHKeyword* keywordAt(const QTextCursor& cursor) const;

    int lineNumberAreaWidth() const;
    void paintLineNumbers(QPaintEvent* event);

Q_SIGNALS:
    // The keyword under the text cursor changed; nullptr when the cursor is on no keyword.
    void keywordUnderCursorChanged(const SSHKeyword* keyword);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void updateLineNumberArea(const QRect& rect, int dy);
    void updateLineNumberAreaGeometry();
    void insertCompletion(const QString& keyword);
    // The word before the text cursor when it stands where a keyword goes, else an empty text.
    QString keywordPrefixAtCursor() const;
    void cursorMoved();

    QWidget* m_lineNumberArea = nullptr;
    SSHConfigHighlighter* m_highlighter = nullptr;
    QCompleter* m_completer = nullptr;
    QSet<int> m_errorLines;
    const SSHKeyword* m_keywordUnderCursor = nullptr;
};
