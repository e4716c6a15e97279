// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "raw_editor_view.h"

#include "code_editor.h"
#include "find_bar.h"
#include "ssh_config_highlighter.h"
#include "ssh_keywords.h"
#include "ui_style.h"

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QCompleter>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QTextDocument>
#include <QVBoxLayout>

namespace {
constexpr int maximumErrorListHeight = 120;

// The keywords and the examples are written as OpenSSH reads them, in every language.
constexpr const char* syntaxHelpLines[] = {
    QT_TRANSLATE_NOOP("RawEditorView", "• Start hostblokken met: Host <alias of patroon>"),
    QT_TRANSLATE_NOOP("RawEditorView", "• Veelgebruikte opties: HostName, User, Port, IdentityFile"),
    QT_TRANSLATE_NOOP("RawEditorView", "• Forwarding opties: LocalForward, RemoteForward, DynamicForward"),
    QT_TRANSLATE_NOOP("RawEditorView", "• Groepen label je met: # Group: werk, klanten"),
    QT_TRANSLATE_NOOP("RawEditorView", "• Disabled host: # Host old-server"),
};
} // namespace

RawEditorView::RawEditorView(Binding binding, QWidget* parent) : QWidget(parent), m_binding(std::move(binding)) {
    auto* column = new QVBoxLayout(this);
    column->setSpacing(10);

    auto* buttons = new QHBoxLayout;
    m_parseButton = new QPushButton;
    m_parseButton->setObjectName(QStringLiteral("parseRawButton"));
    m_saveButton = new QPushButton;
    m_saveButton->setObjectName(QStringLiteral("saveRawButton"));
    buttons->addWidget(m_parseButton);
    buttons->addWidget(m_saveButton);
    buttons->addStretch(1);
    column->addLayout(buttons);

    // The shortcut lives on the view, so it answers only while the raw tab is the one shown.
    m_saveRawAction = new QAction(this);
    m_saveRawAction->setObjectName(QStringLiteral("saveRawAction"));
    m_saveRawAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    m_saveRawAction->setShortcutContext(Qt::WindowShortcut);
    addAction(m_saveRawAction);

    m_syntaxHelpBox = new QGroupBox;
    m_syntaxHelpBox->setObjectName(QStringLiteral("syntaxHelpBox"));
    auto* helpLines = new QVBoxLayout(m_syntaxHelpBox);
    helpLines->setSpacing(4);
    for (qsizetype i = 0; i < qsizetype(std::size(syntaxHelpLines)); ++i) {
        auto* label = new QLabel;
        label->setObjectName(QStringLiteral("syntaxHelpLine"));
        label->setTextFormat(Qt::PlainText);
        ui::styleSecondaryLabel(label, ui::footnoteFont());
        helpLines->addWidget(label);
        m_syntaxHelpLabels.append(label);
    }
    column->addWidget(m_syntaxHelpBox);

    m_editor = new CodeEditor;
    m_editor->setObjectName(QStringLiteral("rawTextEditor"));
    m_editor->setTabChangesFocus(false);
    m_editor->setFrameShape(QFrame::NoFrame);
    // A thin rounded outline in the secondary colour; the frame itself stays out of the way.
    QColor outline = ui::secondaryTextColor(this);
    outline.setAlphaF(0.2f);
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit#rawTextEditor { border: 1px solid rgba(%1, %2, %3, %4); "
                                           "border-radius: 8px; padding: 4px; }")
                                .arg(outline.red())
                                .arg(outline.green())
                                .arg(outline.blue())
                                .arg(outline.alphaF(), 0, 'f', 2));
    column->addWidget(m_editor, 1);

    m_keywordHelp = new QLabel;
    m_keywordHelp->setObjectName(QStringLiteral("keywordHelpLabel"));
    m_keywordHelp->setTextFormat(Qt::PlainText);
    ui::styleSecondaryLabel(m_keywordHelp, ui::footnoteFont());
    // One line that keeps its height, so the editor does not jump as the cursor moves.
    m_keywordHelp->setMinimumHeight(QFontMetrics(m_keywordHelp->font()).lineSpacing());
    column->addWidget(m_keywordHelp);

    m_findBar = new FindBar(m_editor);
    column->addWidget(m_findBar);

    // On the view, so they answer only while the raw tab is shown and leave other tabs' Ctrl+F alone.
    m_findAction = new QAction(this);
    m_findAction->setObjectName(QStringLiteral("rawFindAction"));
    m_findAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_F));
    m_findAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_findAction);
    m_replaceAction = new QAction(this);
    m_replaceAction->setObjectName(QStringLiteral("rawReplaceAction"));
#ifdef Q_OS_MACOS
    // Command-H hides the application on macOS.
    m_replaceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_F));
#else
    m_replaceAction->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));
#endif
    m_replaceAction->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(m_replaceAction);
    connect(m_findAction, &QAction::triggered, this, &RawEditorView::openFind);
    connect(m_replaceAction, &QAction::triggered, this, &RawEditorView::openReplace);

    m_validationBox = new QGroupBox;
    m_validationBox->setObjectName(QStringLiteral("validationBox"));
    auto* validationLayout = new QVBoxLayout(m_validationBox);
    m_errorList = new QPlainTextEdit;
    m_errorList->setObjectName(QStringLiteral("parseErrorList"));
    m_errorList->setReadOnly(true);
    m_errorList->setFrameShape(QFrame::NoFrame);
    m_errorList->setFont(ui::footnoteFont());
    m_errorList->setMaximumHeight(maximumErrorListHeight);
    m_errorList->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_errorList->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette errorPalette = m_errorList->palette();
    errorPalette.setColor(QPalette::Base, Qt::transparent);
    m_errorList->setPalette(errorPalette);
    ui::followPalette(m_errorList, QPalette::Text, ui::errorOnWindow);
    // A click (or Enter) on an error line goes to that line of the text.
    m_errorList->viewport()->installEventFilter(this);
    m_errorList->installEventFilter(this);
    m_errorList->viewport()->setCursor(Qt::PointingHandCursor);
    validationLayout->addWidget(m_errorList);
    m_validationBox->setVisible(false);
    column->addWidget(m_validationBox);

    connect(m_parseButton, &QPushButton::clicked, this, [this] {
        if (m_binding.onParse)
            m_binding.onParse();
    });
    auto save = [this] {
        if (m_binding.onSave)
            m_binding.onSave();
    };
    connect(m_saveButton, &QPushButton::clicked, this, save);
    connect(m_saveRawAction, &QAction::triggered, this, save);
    connect(m_editor, &QPlainTextEdit::textChanged, this, &RawEditorView::textEdited);
    connect(m_editor, &CodeEditor::keywordUnderCursorChanged, this, &RawEditorView::showKeywordHelp);
    m_editor->installEventFilter(this);

    retranslateUi();
    reload();
}

RawEditorView::~RawEditorView() = default;

void RawEditorView::retranslateUi() {
    m_parseButton->setText(tr("&Parse"));
    m_parseButton->setAccessibleName(tr("Parse raw text"));
    m_saveButton->setText(tr("&Save Raw"));
    // The toolbar's Save reads "Save Raw" on this tab too; the two need names of their own.
    m_saveButton->setAccessibleName(tr("Save raw text"));
    m_saveRawAction->setText(tr("Save Raw"));
    m_saveButton->setToolTip(tr("Save Raw (%1)").arg(m_saveRawAction->shortcut().toString(QKeySequence::NativeText)));
    m_syntaxHelpBox->setTitle(tr("SSH syntax hulp"));
    for (qsizetype i = 0; i < m_syntaxHelpLabels.size(); ++i)
        m_syntaxHelpLabels.at(i)->setText(tr(syntaxHelpLines[i]));
    m_editor->setAccessibleName(tr("Raw SSH config"));
    m_editor->setAccessibleDescription(tr("The text of ~/.ssh/config"));
    m_findAction->setText(tr("Zoeken…"));
    m_replaceAction->setText(tr("Zoeken en vervangen…"));
    m_validationBox->setTitle(tr("Validatie"));
    m_errorList->setAccessibleName(tr("Validatie"));
    m_errorList->setToolTip(tr("Klik op een fout om naar de regel te gaan"));
    showErrorLines();
    showKeywordHelp(m_helpKeyword);
}

void RawEditorView::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void RawEditorView::reload() {
    if (!isVisible()) {
        m_stale = true;
        return;
    }
    fill();
}

void RawEditorView::fill() {
    m_stale = false;
    const QString text = m_binding.readText ? m_binding.readText() : QString();
    if (text == m_shownText)
        return;
    m_settingText = true;
    if (!replaceChangedPart(text))
        m_editor->setPlainText(text);
    m_settingText = false;
    m_shownText = text;
    m_editor->highlighter()->highlightVisibleBlocks();
}

bool RawEditorView::replaceChangedPart(const QString& text) {
    // A repeat structured save or a reload mostly changes a few lines of a long text; rebuilding
    // the whole document for them costs a quarter of a second at ten thousand hosts. Only the part
    // between the common start and the common end is replaced, in one edit.
    const QString& shown = m_shownText;
    // The document turns a CR LF pair into one line break, so its positions would no longer be
    // the text's.
    if (shown.isEmpty() || text.isEmpty() || shown.contains(u'\r') || text.contains(u'\r'))
        return false;
    const qsizetype shorter = std::min(shown.size(), text.size());
    qsizetype prefix = 0;
    while (prefix < shorter && shown.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && shown.at(shown.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    // Never between the two halves of a character beyond the BMP.
    if (prefix > 0 && shown.at(prefix - 1).isHighSurrogate())
        --prefix;
    if (suffix > 0 && shown.at(shown.size() - suffix).isLowSurrogate())
        --suffix;
    const qsizetype removed = shown.size() - prefix - suffix;
    const qsizetype added = text.size() - prefix - suffix;
    // A text replaced for the most part is set anew, which is quicker than editing it.
    if (removed + added > shorter / 2)
        return false;
    QTextDocument* document = m_editor->document();
    QTextCursor cursor(document);
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(prefix + removed), QTextCursor::KeepAnchor);
    cursor.insertText(text.mid(prefix, added));
    // As after setPlainText: the owner's text is not something to undo.
    document->clearUndoRedoStacks();
    return true;
}

void RawEditorView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (m_stale)
        reload();
}

void RawEditorView::textEdited() {
    if (m_settingText)
        return;
    // toPlainText() would turn non-breaking spaces into plain ones; only the block breaks are ours to map.
    m_shownText = m_editor->document()->toRawText();
    m_shownText.replace(QChar::ParagraphSeparator, u'\n');
    if (m_binding.writeText)
        m_binding.writeText(m_shownText);
    if (m_binding.onChanged)
        m_binding.onChanged();
}

QString RawEditorView::errorLine(const SSHParseError& error) {
    return tr("Regel %1: %2").arg(QString::number(error.line), error.message);
}

void RawEditorView::setParseErrors(const QList<SSHParseError>& errors) {
    m_validationBox->setVisible(!errors.isEmpty());
    if (errors == m_shownErrors)
        return;
    m_shownErrors = errors;
    showErrorLines();
    QSet<int> errorLines;
    for (const SSHParseError& error : errors)
        errorLines.insert(int(error.line));
    m_editor->setErrorLines(errorLines);
    // As high as its lines, up to the limit; beyond it the list scrolls.
    const int frame =
        2 * m_errorList->frameWidth() + m_errorList->contentsMargins().top() + m_errorList->contentsMargins().bottom();
    const int margin = int(2 * m_errorList->document()->documentMargin());
    const int linesHeight = int(errors.size()) * QFontMetrics(m_errorList->font()).lineSpacing();
    m_errorList->setFixedHeight(std::min(maximumErrorListHeight, linesHeight + margin + frame + 2));
}

void RawEditorView::showErrorLines() {
    QStringList lines;
    lines.reserve(m_shownErrors.size());
    for (const SSHParseError& error : std::as_const(m_shownErrors))
        lines.append(errorLine(error));
    m_errorList->setPlainText(lines.join(u'\n'));
}

void RawEditorView::showLine(int line) {
    // A caller may jump before it shows the tab; the line must be the owner's line.
    if (m_stale)
        fill();
    m_editor->showLine(line);
}

void RawEditorView::openFind() {
    m_findBar->openFind();
}

void RawEditorView::openReplace() {
    m_findBar->openReplace();
}

void RawEditorView::showKeywordHelp(const SSHKeyword* keyword) {
    m_helpKeyword = keyword;
    m_keywordHelp->setText(keyword ? QString::fromLatin1(keyword->name) % QStringLiteral(": ") %
                                         SSHKeywords::description(*keyword)
                                   : QString());
}

void RawEditorView::jumpToErrorAt(const QTextCursor& cursor) {
    const int index = cursor.blockNumber();
    if (index < 0 || index >= m_shownErrors.size())
        return;
    m_editor->showLine(int(m_shownErrors.at(index).line));
    m_editor->setFocus(Qt::OtherFocusReason);
}

bool RawEditorView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_errorList->viewport() && event->type() == QEvent::MouseButtonRelease) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton)
            jumpToErrorAt(m_errorList->cursorForPosition(mouse->position().toPoint()));
    } else if (watched == m_editor && event->type() == QEvent::KeyPress) {
        // Escape in the text closes the find bar too, unless the completion list takes it first.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && m_findBar->isVisible() &&
            !m_editor->completer()->popup()->isVisible()) {
            m_findBar->close();
            return true;
        }
    } else if (watched == m_errorList && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            jumpToErrorAt(m_errorList->textCursor());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
