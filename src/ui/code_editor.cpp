// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "code_editor.h"

#include "ssh_config_highlighter.h"
#include "ssh_config_line.h"
#include "ssh_keywords.h"
#include "ui_style.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QFontInfo>
#include <QHelpEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStringListModel>
#include <QTextBlock>
#include <QToolTip>

namespace {

// Extends a plain text editor with a line number gutter, coloured ssh_config lines, keyword
// completion and keyword tooltips. The gutter is a child widget without logic of its own: its size
// and painting come from the editor, which knows the block geometry. Cursor moves and tooltips
// look up the keyword at a text position, while completion reads the word typed before the cursor.
// Typed keys reach the base class first, so the prefix is read from the changed text. Showing,
// resizing and jumping to a line each ask the highlighter to treat the blocks then in view.
class LineNumberArea : public QWidget {
public:
    explicit LineNumberArea(CodeEditor* editor) : QWidget(editor), m_editor(editor) {
        setObjectName(QStringLiteral("lineNumberArea"));
    }
    QSize sizeHint() const override { return {m_editor->lineNumberAreaWidth(), 0}; }

protected:
    void paintEvent(QPaintEvent* event) override { m_editor->paintLineNumbers(event); }

private:
    CodeEditor* m_editor;
};

constexpr int minimumCompletionPrefix = 2;

// The system's fixed font is not fixed-pitch everywhere: without a platform theme (and on the offscreen
// platform) Qt hands out the ordinary body font. Columns only line up in a monospace family, so ask
// the font matcher for one.
QFont editorFont() {
    QFont font = ui::monospacedFont();
    // QFontInfo describes the font the matcher really picked, while QFont repeats what was asked
    // for, so the pitch has to be tested here.
    if (QFontInfo(font).fixedPitch())
        return font;
    font.setFamilies({QStringLiteral("monospace"), QStringLiteral("DejaVu Sans Mono"),
                      QStringLiteral("Liberation Mono"), QStringLiteral("Noto Mono"), QStringLiteral("Menlo"),
                      QStringLiteral("Courier New"), QStringLiteral("Courier")});
    // The hint and the pitch flag steer the matcher when none of these families is installed.
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    return font;
}

} // namespace

CodeEditor::CodeEditor(QWidget* parent) : QPlainTextEdit(parent) {
    setFont(editorFont());
    setLineWrapMode(QPlainTextEdit::NoWrap);
    // changeEvent() uses the gutter and the highlighter for a palette change only, so a font
    // change from setFont() may arrive before they exist. The signals are connected after both are
    // made.
    m_lineNumberArea = new LineNumberArea(this);
    m_highlighter = new SSHConfigHighlighter(this);

    m_completer = new QCompleter(new QStringListModel(SSHKeywords::names(), this), this);
    m_completer->setObjectName(QStringLiteral("keywordCompleter"));
    m_completer->setCaseSensitivity(Qt::CaseInsensitive);
    // This promises sorted input, which lets the completer search by halves: names() has to
    // deliver case-insensitive order or matches go missing.
    m_completer->setModelSorting(QCompleter::CaseInsensitivelySortedModel);
    m_completer->setCompletionMode(QCompleter::PopupCompletion);
    // QPlainTextEdit has no completer support of its own, so keyPressEvent() drives the popup and
    // insertCompletion() writes the choice.
    m_completer->setWidget(this);
    m_completer->popup()->setObjectName(QStringLiteral("keywordCompletionPopup"));
    connect(m_completer, qOverload<const QString&>(&QCompleter::activated), this, &CodeEditor::insertCompletion);

    connect(this, &QPlainTextEdit::blockCountChanged, this, &CodeEditor::updateLineNumberAreaGeometry);
    connect(this, &QPlainTextEdit::updateRequest, this, &CodeEditor::updateLineNumberArea);
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &CodeEditor::cursorMoved);
    updateLineNumberAreaGeometry();
}

void CodeEditor::updateLineNumberAreaGeometry() {
    // A digit more (line 1,000, 10,000…) widens the gutter; the text moves over for it.
    const int width = lineNumberAreaWidth();
    // The margin moves the viewport to the right; the gutter fills the strip that this frees
    // beside it.
    setViewportMargins(width, 0, 0, 0);
    const QRect contents = contentsRect();
    m_lineNumberArea->setGeometry(contents.left(), contents.top(), width, contents.height());
}

void CodeEditor::setErrorLines(const QSet<int>& lines) {
    m_errorLines = lines;
    m_highlighter->setErrorLines(lines);
    m_lineNumberArea->update();
}

void CodeEditor::showLine(int line) {
    const int count = document()->blockCount();
    const QTextBlock block = document()->findBlockByNumber(std::clamp(line, 1, count) - 1);
    QTextCursor cursor(block);
    setTextCursor(cursor);
    // Without line wrapping the vertical scroll bar counts lines, so this puts the line at the top.
    verticalScrollBar()->setValue(block.blockNumber());
    m_highlighter->highlightVisibleBlocks();
}

const SSHKeyword* CodeEditor::keywordAt(const QTextCursor& cursor) const {
    const QString text = cursor.block().text();
    const SSHConfigLine parts = SSHConfigLines::classifyLine(text);
    if (parts.kind != SSHConfigLine::Kind::Option && parts.kind != SSHConfigLine::Kind::DisabledBlock)
        return nullptr;
    const int column = cursor.positionInBlock();
    // Both ends count: a keyword of 4 letters at column 2 matches columns 2 to 6, so a cursor
    // right behind the last letter still finds it.
    if (column < parts.keywordStart || column > parts.keywordStart + parts.keywordLength)
        return nullptr;
    return SSHKeywords::find(QStringView(text).sliced(parts.keywordStart, parts.keywordLength));
}

void CodeEditor::cursorMoved() {
    const SSHKeyword* keyword = keywordAt(textCursor());
    if (keyword == m_keywordUnderCursor)
        return;
    // Stored before the signal goes out, so a slot that moves the cursor is compared with the new
    // keyword.
    m_keywordUnderCursor = keyword;
    Q_EMIT keywordUnderCursorChanged(keyword);
}

// Skips the indentation and accepts what follows, up to the cursor, as one ASCII word that starts
// with a letter. An indented "Host" gives "Host"; "Host ex" gives an empty text because of the
// space.
QString CodeEditor::keywordPrefixAtCursor() const {
    const QTextCursor cursor = textCursor();
    const QString before = cursor.block().text().left(cursor.positionInBlock());
    qsizetype start = 0;
    while (start < before.size() && (before[start] == u' ' || before[start] == u'\t'))
        ++start;
    const QStringView word = QStringView(before).sliced(start);
    for (QChar c : word)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80))
            return {};
    if (!word.isEmpty() && !word.front().isLetter())
        return {};
    // Only the keyword position completes: the rest of the line must not hold a keyword already.
    const QString after = cursor.block().text().mid(cursor.positionInBlock());
    // With the cursor between "Ho" and "st", a completion would be glued to the letters that
    // remain.
    if (!after.isEmpty() && after.front().isLetterOrNumber())
        return {};
    return word.toString();
}

void CodeEditor::insertCompletion(const QString& keyword) {
    QTextCursor cursor = textCursor();
    const QString prefix = keywordPrefixAtCursor();
    // At the end of a line the value comes next, so the separating space comes with the keyword.
    const bool atLineEnd = cursor.atBlockEnd();
    // Selecting the prefix makes insertText() replace it, so the list's spelling wins over the
    // typed case. The line end was tested before this, because the move takes the cursor away from
    // it.
    cursor.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor, int(prefix.size()));
    cursor.insertText(atLineEnd ? keyword + u' ' : keyword);
    setTextCursor(cursor);
}

void CodeEditor::keyPressEvent(QKeyEvent* event) {
    QAbstractItemView* popup = m_completer->popup();
    if (popup->isVisible()) {
        // The completer passes these keys to the editor first. Ignoring them hands them back; the
        // base class would put a line break or tab in the text.
        switch (event->key()) {
        case Qt::Key_Enter:
        case Qt::Key_Return:
        case Qt::Key_Escape:
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            // The completer chooses or closes.
            event->ignore();
            return;
        default:
            break;
        }
    }
    const bool explicitRequest = event->key() == Qt::Key_Space && (event->modifiers() & Qt::ControlModifier);
    if (!explicitRequest)
        QPlainTextEdit::keyPressEvent(event);

    const QString typed = event->text();
    const bool typedWordCharacter = !typed.isEmpty() && typed.front().isLetterOrNumber();
    // Backspace goes on while the popup is open, since a shorter prefix can match more. Keys
    // without text, such as arrows, close the popup.
    if (!explicitRequest && !(popup->isVisible() && event->key() == Qt::Key_Backspace) && !typedWordCharacter) {
        popup->hide();
        return;
    }
    const QString prefix = keywordPrefixAtCursor();
    if (!explicitRequest && prefix.size() < minimumCompletionPrefix) {
        popup->hide();
        return;
    }
    // A new prefix filters the list again and makes the first match current. An unchanged prefix
    // leaves the user's choice in the list alone.
    if (prefix != m_completer->completionPrefix()) {
        m_completer->setCompletionPrefix(prefix);
        popup->setCurrentIndex(m_completer->completionModel()->index(0, 0));
    }
    // Nothing to offer, or the one match is already typed in full.
    if (m_completer->completionCount() == 0 ||
        (m_completer->completionCount() == 1 &&
         m_completer->currentCompletion().compare(prefix, Qt::CaseInsensitive) == 0)) {
        popup->hide();
        return;
    }
    QRect rect = cursorRect();
    rect.setWidth(popup->sizeHintForColumn(0) + popup->verticalScrollBar()->sizeHint().width());
    m_completer->complete(rect);
}

void CodeEditor::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::PaletteChange) {
        m_highlighter->paletteChanged();
        m_lineNumberArea->update();
    }
}

bool CodeEditor::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        auto* help = static_cast<QHelpEvent*>(event);
        if (const SSHKeyword* keyword = keywordAt(cursorForPosition(help->pos()))) {
            QToolTip::showText(help->globalPos(),
                               QString::fromLatin1(keyword->name) + QStringLiteral(": ") +
                                   SSHKeywords::description(*keyword),
                               viewport());
        } else {
            QToolTip::hideText();
        }
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

int CodeEditor::lineNumberAreaWidth() const {
    int digits = 1;
    // Counts decimal digits: 9 lines give 1, 1,000 lines give 4.
    for (int count = std::max(1, blockCount()); count >= 10; count /= 10)
        ++digits;
    return 8 + fontMetrics().horizontalAdvance(u'9') * std::max(digits, 3);
}

void CodeEditor::updateLineNumberArea(const QRect& rect, int dy) {
    if (dy != 0)
        m_lineNumberArea->scroll(0, dy);
    else
        m_lineNumberArea->update(0, rect.y(), m_lineNumberArea->width(), rect.height());
}

void CodeEditor::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    updateLineNumberAreaGeometry();
    m_highlighter->highlightVisibleBlocks();
}

void CodeEditor::showEvent(QShowEvent* event) {
    QPlainTextEdit::showEvent(event);
    m_highlighter->highlightVisibleBlocks();
}

void CodeEditor::paintLineNumbers(QPaintEvent* event) {
    QPainter painter(m_lineNumberArea);
    painter.fillRect(event->rect(), palette().color(QPalette::AlternateBase));
    QTextBlock block = firstVisibleBlock();
    // contentOffset() turns document coordinates into those of the viewport, whose top the gutter
    // shares.
    int top = qRound(blockBoundingGeometry(block).translated(contentOffset()).top());
    const int height = fontMetrics().height();
    const QColor normal = ui::secondaryTextColor(this);
    while (block.isValid() && top <= event->rect().bottom()) {
        const int bottom = top + qRound(blockBoundingRect(block).height());
        if (block.isVisible() && bottom >= event->rect().top()) {
            const int line = block.blockNumber() + 1;
            const bool hasError = m_errorLines.contains(line);
            painter.setPen(hasError ? ui::errorColor(palette(), QPalette::AlternateBase) : normal);
            // The painter keeps its font between lines, so bold has to be switched off again after
            // a line with an error.
            QFont font = painter.font();
            font.setBold(hasError);
            painter.setFont(font);
            painter.drawText(0, top, m_lineNumberArea->width() - 4, height, Qt::AlignRight, QString::number(line));
        }
        block = block.next();
        top = bottom;
    }
}
