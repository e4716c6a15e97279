// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_config_highlighter.h"

#include "ssh_config_line.h"
#include "ssh_keywords.h"

#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>

#include <optional>

namespace {
// A block's user state: not coloured yet, or coloured with the state after the line.
constexpr int notHighlighted = -1;
constexpr int afterEnabledLine = 0;
constexpr int afterDisabledLine = 1;

// Whether a switched-off block goes on after a line of this kind, when the line decides it on its own:
// it starts at a "# Host" line and ends at any live line. Comments and blank lines keep the state.
std::optional<bool> stateAfter(const SSHConfigLine& parts) {
    switch (parts.kind) {
    case SSHConfigLine::Kind::DisabledBlock:
        return true;
    case SSHConfigLine::Kind::Option:
    case SSHConfigLine::Kind::Other:
        return false;
    default:
        return std::nullopt;
    }
}

QTextCharFormat colored(const QColor& color, bool bold = false, bool italic = false) {
    QTextCharFormat format;
    format.setForeground(color);
    if (bold)
        format.setFontWeight(QFont::Bold);
    format.setFontItalic(italic);
    return format;
}
} // namespace

SSHConfigHighlighter::SSHConfigHighlighter(QPlainTextEdit* editor) : QObject(editor), m_editor(editor) {
    setColours();
    connect(editor->document(), &QTextDocument::contentsChange, this, &SSHConfigHighlighter::contentsChanged);
    connect(editor, &QPlainTextEdit::updateRequest, this, [this] { highlightVisibleBlocks(); });
}

void SSHConfigHighlighter::setColours() {
    const bool dark = m_editor->palette().color(QPalette::Base).lightness() < 128;
    m_formats[int(Role::Keyword)] = colored(dark ? QColor(0x7a, 0xb8, 0xff) : QColor(0x1f, 0x4f, 0xa8), true);
    m_formats[int(Role::BlockKeyword)] = colored(dark ? QColor(0xe0, 0x8c, 0xff) : QColor(0x8a, 0x2b, 0xa8), true);
    m_formats[int(Role::UnknownKeyword)] = colored(dark ? QColor(0xff, 0xb0, 0x5c) : QColor(0xb0, 0x5a, 0x00));
    m_formats[int(Role::Value)] = colored(dark ? QColor(0xa8, 0xd8, 0x8a) : QColor(0x2b, 0x6e, 0x1e));
    m_formats[int(Role::Comment)] = colored(dark ? QColor(0x9a, 0x9a, 0x9a) : QColor(0x6a, 0x6a, 0x6a), false, true);
    m_formats[int(Role::GroupComment)] = colored(dark ? QColor(0x5c, 0xd6, 0xc8) : QColor(0x00, 0x7a, 0x70), true);
    m_formats[int(Role::HeadingComment)] = colored(dark ? QColor(0xff, 0xd7, 0x5c) : QColor(0x8a, 0x5a, 0x00), true);
    m_formats[int(Role::Disabled)] = colored(dark ? QColor(0x80, 0x80, 0x80) : QColor(0x90, 0x90, 0x90), false, true);
    QTextCharFormat error;
    error.setUnderlineStyle(QTextCharFormat::WaveUnderline);
    error.setUnderlineColor(dark ? QColor(0xff, 0x6b, 0x6b) : QColor(0xd0, 0x20, 0x20));
    m_formats[int(Role::Error)] = error;
}

void SSHConfigHighlighter::paletteChanged() {
    const QColor before = m_formats[int(Role::Keyword)].foreground().color();
    setColours();
    if (m_formats[int(Role::Keyword)].foreground().color() == before)
        return;
    // Every line coloured so far has the old colours; each gets the new ones when it is shown again.
    for (QTextBlock block = m_editor->document()->begin(); block.isValid(); block = block.next())
        block.setUserState(notHighlighted);
    highlightVisibleBlocks();
}

QTextCharFormat SSHConfigHighlighter::format(Role role) const {
    return m_formats[int(role)];
}

void SSHConfigHighlighter::setErrorLines(const QSet<int>& lines) {
    if (lines == m_errorLines)
        return;
    // Only the lines whose underline comes or goes need colouring again.
    QSet<int> changed = lines;
    changed.unite(m_errorLines);
    changed.subtract(QSet<int>(lines).intersect(m_errorLines));
    m_errorLines = lines;
    QTextDocument* document = m_editor->document();
    for (int line : std::as_const(changed)) {
        QTextBlock block = document->findBlockByNumber(line - 1);
        if (block.isValid() && block.userState() != notHighlighted)
            block.setUserState(notHighlighted);
    }
    highlightVisibleBlocks();
}

QList<QTextLayout::FormatRange> SSHConfigHighlighter::formatsForLine(QStringView line, bool& inDisabledBlock,
                                                                     bool hasError) const {
    using Kind = SSHConfigLine::Kind;
    QList<QTextLayout::FormatRange> ranges;
    auto add = [&](qsizetype start, qsizetype length, Role role) {
        if (length > 0)
            ranges.append({int(start), int(length), m_formats[int(role)]});
    };
    const SSHConfigLine parts = SSHConfigLines::classifyLine(line);
    switch (parts.kind) {
    case Kind::Blank:
        break;
    case Kind::Other:
        inDisabledBlock = false;
        break;
    case Kind::Option: {
        const SSHKeyword* keyword = SSHKeywords::find(line.sliced(parts.keywordStart, parts.keywordLength));
        const Role role = !keyword ? Role::UnknownKeyword : keyword->startsBlock ? Role::BlockKeyword : Role::Keyword;
        add(parts.keywordStart, parts.keywordLength, role);
        add(parts.valueStart, parts.valueLength, Role::Value);
        // A live line ends a switched-off block, whether it starts a block of its own or not.
        inDisabledBlock = false;
        break;
    }
    case Kind::Comment:
        add(0, line.size(), inDisabledBlock ? Role::Disabled : Role::Comment);
        break;
    case Kind::GroupComment:
        add(0, line.size(), Role::GroupComment);
        break;
    case Kind::HeadingComment:
        add(0, line.size(), Role::HeadingComment);
        break;
    case Kind::DisabledBlock: {
        add(0, line.size(), Role::Disabled);
        QTextCharFormat keyword = m_formats[int(Role::Disabled)];
        keyword.setFontWeight(QFont::Bold);
        ranges.append({int(parts.keywordStart), int(parts.keywordLength), keyword});
        inDisabledBlock = true;
        break;
    }
    }
    if (hasError)
        add(0, std::max<qsizetype>(line.size(), 1), Role::Error);
    return ranges;
}

bool SSHConfigHighlighter::stateBefore(const QTextBlock& block) const {
    // Usually the line above is coloured already; otherwise the nearest line above that is not a
    // comment or blank decides.
    for (QTextBlock previous = block.previous(); previous.isValid(); previous = previous.previous()) {
        if (previous.userState() != notHighlighted)
            return previous.userState() == afterDisabledLine;
        if (const std::optional<bool> state = stateAfter(SSHConfigLines::classifyLine(previous.text())))
            return *state;
    }
    return false;
}

void SSHConfigHighlighter::highlightBlock(QTextBlock block) {
    bool inDisabledBlock = stateBefore(block);
    const QList<QTextLayout::FormatRange> ranges =
        formatsForLine(block.text(), inDisabledBlock, m_errorLines.contains(block.blockNumber() + 1));
    block.layout()->setFormats(ranges);
    block.setUserState(inDisabledBlock ? afterDisabledLine : afterEnabledLine);
    m_editor->document()->markContentsDirty(block.position(), block.length());
}

void SSHConfigHighlighter::contentsChanged(int position, int removed, int added) {
    Q_UNUSED(removed);
    if (m_applying)
        return;
    QTextDocument* document = m_editor->document();
    QTextBlock block = document->findBlock(position);
    const QTextBlock last = document->findBlock(position + added);
    const bool oneLine = block == last;
    const int oldState = block.userState();
    while (block.isValid()) {
        block.setUserState(notHighlighted);
        if (block == last)
            break;
        block = block.next();
    }
    // An edit inside one line that leaves the state after it as it was changes nothing below it;
    // otherwise the lines below may change colour, up to the next line that decides the state itself.
    if (oneLine && oldState != notHighlighted) {
        bool state = stateBefore(last);
        formatsForLine(last.text(), state, false);
        if (int(state) == oldState)
            return;
    }
    for (block = last.next(); block.isValid(); block = block.next()) {
        if (stateAfter(SSHConfigLines::classifyLine(block.text())))
            break;
        block.setUserState(notHighlighted);
    }
}

void SSHConfigHighlighter::highlightVisibleBlocks() {
    if (m_applying || !m_editor->isVisible())
        return;
    m_applying = true;
    const QRect area = m_editor->viewport()->rect();
    QTextBlock block = m_editor->cursorForPosition(area.topLeft()).block();
    const QTextBlock last = m_editor->cursorForPosition(QPoint(0, area.bottom())).block();
    while (block.isValid()) {
        if (block.userState() == notHighlighted)
            highlightBlock(block);
        if (block == last)
            break;
        block = block.next();
    }
    m_applying = false;
}
