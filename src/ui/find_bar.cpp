// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "find_bar.h"

#include "ui_style.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextBlock>
#include <QToolButton>

// Searches and replaces in the editor's document, with the editor's own selection as the search
// position: a hit becomes the selection, the next search starts from it, and replace() changes it
// only if it still matches the find field. Buttons and the keys caught in the two fields lead to
// the same methods. Results go through showStatus(), which remembers what it showed so that a
// change of language can rebuild the text. The editor is used through a plain pointer and has to
// outlive any use of the bar.
FindBar::FindBar(QPlainTextEdit* editor, QWidget* parent) : QWidget(parent), m_editor(editor) {
    setObjectName(QStringLiteral("findBar"));
    auto* rows = new QGridLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setHorizontalSpacing(6);
    rows->setVerticalSpacing(4);

    m_findField = new QLineEdit;
    m_findField->setObjectName(QStringLiteral("findField"));
    m_findField->setClearButtonEnabled(true);
    m_previousButton = new QPushButton;
    m_previousButton->setObjectName(QStringLiteral("findPreviousButton"));
    m_nextButton = new QPushButton;
    m_nextButton->setObjectName(QStringLiteral("findNextButton"));
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("findStatusLabel"));
    ui::styleSecondaryLabel(m_status, ui::footnoteFont());
    m_closeButton = new QToolButton;
    m_closeButton->setObjectName(QStringLiteral("findCloseButton"));
    m_closeButton->setText(QStringLiteral("✕")); // a sign, the same in every language
    m_closeButton->setAutoRaise(true);

    auto* findRow = new QHBoxLayout;
    findRow->addWidget(m_findField, 1);
    findRow->addWidget(m_previousButton);
    findRow->addWidget(m_nextButton);
    findRow->addWidget(m_status);
    findRow->addWidget(m_closeButton);
    rows->addLayout(findRow, 0, 0);

    m_replaceRow = new QWidget;
    m_replaceRow->setObjectName(QStringLiteral("replaceRow"));
    auto* replaceRow = new QHBoxLayout(m_replaceRow);
    replaceRow->setContentsMargins(0, 0, 0, 0);
    m_replaceField = new QLineEdit;
    m_replaceField->setObjectName(QStringLiteral("replaceField"));
    m_replaceButton = new QPushButton;
    m_replaceButton->setObjectName(QStringLiteral("replaceButton"));
    m_replaceAllButton = new QPushButton;
    m_replaceAllButton->setObjectName(QStringLiteral("replaceAllButton"));
    replaceRow->addWidget(m_replaceField, 1);
    replaceRow->addWidget(m_replaceButton);
    replaceRow->addWidget(m_replaceAllButton);
    rows->addWidget(m_replaceRow, 1, 0);

    connect(m_nextButton, &QPushButton::clicked, this, &FindBar::findNext);
    connect(m_previousButton, &QPushButton::clicked, this, &FindBar::findPrevious);
    connect(m_closeButton, &QToolButton::clicked, this, &FindBar::close);
    connect(m_replaceButton, &QPushButton::clicked, this, &FindBar::replace);
    connect(m_replaceAllButton, &QPushButton::clicked, this, [this] { replaceAll(); });
    // An old result says nothing about the text now being typed. textEdited does not fire for
    // setText(), so open() clears the status itself.
    connect(m_findField, &QLineEdit::textEdited, this, [this] { showStatus(Status::none); });
    m_findField->installEventFilter(this);
    m_replaceField->installEventFilter(this);
    retranslateUi();
    hide();
}

void FindBar::retranslateUi() {
    m_findField->setPlaceholderText(tr("Zoeken"));
    m_previousButton->setText(tr("Vorige"));
    m_nextButton->setText(tr("Volgende"));
    m_closeButton->setToolTip(tr("Sluiten (Esc)"));
    m_replaceField->setPlaceholderText(tr("Vervangen door"));
    m_replaceButton->setText(tr("Vervang"));
    m_replaceAllButton->setText(tr("Alles vervangen"));
    // Builds the status again from the remembered state and count, so a result on screen changes
    // language too.
    showStatus(m_shownStatus, m_replacedCount);
}

void FindBar::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void FindBar::showStatus(Status status, int replaced) {
    m_shownStatus = status;
    m_replacedCount = replaced;
    switch (status) {
    case Status::none:
        m_status->clear();
        break;
    case Status::notFound:
        m_status->setText(tr("Niet gevonden"));
        break;
    case Status::replaced:
        // The count goes in as the number for %n, which lets a translation choose its singular or
        // plural form.
        m_status->setText(tr("%n vervangen", nullptr, replaced));
        break;
    }
}

void FindBar::openFind() {
    open(false);
}

void FindBar::openReplace() {
    open(true);
}

void FindBar::open(bool withReplace) {
    const QString selected = m_editor->textCursor().selectedText();
    // selectedText() marks a line break with a paragraph separator. A selection across lines
    // cannot match in this search, so the field then keeps its earlier text, as it does without a
    // selection.
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator))
        m_findField->setText(selected);
    m_replaceRow->setVisible(withReplace);
    showStatus(Status::none);
    // The bar has to be visible before its field can take the focus. Selecting the whole text
    // afterwards lets typing replace it at once.
    show();
    m_findField->setFocus(Qt::ShortcutFocusReason);
    m_findField->selectAll();
}

void FindBar::close() {
    hide();
    m_editor->setFocus(Qt::OtherFocusReason);
}

// Enter searches forward and Shift+Enter backward in both fields, except that plain Enter in the
// replace field replaces. Returning true consumes the key, so neither the field nor a parent
// widget acts on it as well.
bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_replaceField && !(key->modifiers() & Qt::ShiftModifier))
                replace();
            else if (key->modifiers() & Qt::ShiftModifier)
                findPrevious();
            else
                findNext();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool FindBar::findNext() {
    return find({});
}

bool FindBar::findPrevious() {
    return find(QTextDocument::FindBackward);
}

// Case is ignored, since no flag asks otherwise. A search from a selection starts behind it, or
// before it when going backward, so repeated calls move on. In "ab ab" with the first "ab"
// selected, the next hit is at 3; the call after that finds nothing from 5, wraps to 0 and selects
// the first again. Without a hit the editor's cursor stays put.
bool FindBar::find(QTextDocument::FindFlags flags) {
    const QString needle = m_findField->text();
    if (needle.isEmpty())
        return false;
    QTextDocument* document = m_editor->document();
    const QTextCursor from = m_editor->textCursor();
    QTextCursor match = document->find(needle, from, flags);
    if (match.isNull()) {
        // Wrap around to the other end.
        QTextCursor start(document);
        if (flags & QTextDocument::FindBackward)
            start.movePosition(QTextCursor::End);
        match = document->find(needle, start, flags);
    }
    const bool found = !match.isNull();
    if (found)
        m_editor->setTextCursor(match);
    showResult(found);
    return found;
}

// Compares without case, as find() does: with "host" in the field, a selected "Host" counts. A
// selection made by hand counts just as well as one from a search.
bool FindBar::selectionIsMatch() const {
    const QTextCursor cursor = m_editor->textCursor();
    return cursor.hasSelection() && cursor.selectedText().compare(m_findField->text(), Qt::CaseInsensitive) == 0;
}

// With no match selected this only searches, so the first press shows the hit and the second
// replaces it and moves to the next.
void FindBar::replace() {
    if (m_findField->text().isEmpty())
        return;
    if (selectionIsMatch()) {
        QTextCursor cursor = m_editor->textCursor();
        cursor.insertText(m_replaceField->text());
        // textCursor() returned a copy, which now stands behind the inserted text. Setting it
        // makes the following search continue from there instead of inside the replacement.
        m_editor->setTextCursor(cursor);
    }
    findNext();
}

// Works through the whole document from its start, whatever is selected, and returns the number of
// replacements.
int FindBar::replaceAll() {
    const QString needle = m_findField->text();
    if (needle.isEmpty())
        return 0;
    QTextDocument* document = m_editor->document();
    const QString replacement = m_replaceField->text();
    QTextCursor edit(document);
    // Groups the edits on the document into one undo step, though they are made through other
    // cursors. Each begin needs its end, so nothing may leave the function between the two.
    edit.beginEditBlock();
    int count = 0;
    // After insertText() the cursor stands behind the new text and the search goes on there
    // without wrapping. The loop therefore ends even if the replacement contains the needle: "aaa"
    // with "a" replaced by "aa" gives three replacements and "aaaaaa".
    for (QTextCursor match = document->find(needle, 0); !match.isNull(); match = document->find(needle, match)) {
        match.insertText(replacement);
        ++count;
    }
    edit.endEditBlock();
    showStatus(count == 0 ? Status::notFound : Status::replaced, count);
    return count;
}

// A hit needs no words, as the selection in the editor shows it; this also clears an earlier "not
// found".
void FindBar::showResult(bool found) {
    showStatus(found ? Status::none : Status::notFound);
}
