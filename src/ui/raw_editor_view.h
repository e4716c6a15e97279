// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QList>
#include <QWidget>

#include <functional>

class CodeEditor;
class FindBar;
class QAction;
class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTextCursor;
struct SSHKeyword;

// The raw tab: the whole configuration as text, "Parse" and "Save Raw", a short syntax help and the
// errors of the last parse. The text lives with the owner and is reached through the binding.
class RawEditorView : public QWidget {
    Q_OBJECT
public:
    struct Binding {
        std::function<QString()> readText;
        std::function<void(const QString&)> writeText;
        std::function<void()> onParse;
        std::function<void()> onSave;
        // Called once for every change the user makes to the text.
        std::function<void()> onChanged;
    };

    explicit RawEditorView(Binding binding, QWidget* parent = nullptr);
    ~RawEditorView() override;

    // Shows the owner's text after it changed. An unchanged text is not set again: replacing a
    // document of tens of thousands of lines costs far more than comparing it. While the view is
    // hidden the text is only marked stale and read again when the view is shown: filling the
    // document is most of what a start or a structured save would otherwise cost.
    void reload();
    // True while the editor holds an older text than the owner's, to be read on the next show.
    bool isStale() const { return m_stale; }
    void setParseErrors(const QList<SSHParseError>& errors);

    // "Regel <line>: <message>"
    static QString errorLine(const SSHParseError& error);

    // While the view is hidden its document may hold an older text (see isStale()).
    CodeEditor* editor() const { return m_editor; }
    FindBar* findBar() const { return m_findBar; }

public Q_SLOTS:
    // Scrolls the text so the 1-based `line` is at the top and puts the text cursor there.
    void showLine(int line);
    // The find bar, without or with its replace row (Ctrl+F / Ctrl+H while the raw tab is shown).
    void openFind();
    void openReplace();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    // The errors of m_shownErrors, one line each, in the list under the text.
    void showErrorLines();
    void fill();
    bool replaceChangedPart(const QString& text);
    void textEdited();
    void showKeywordHelp(const SSHKeyword* keyword);
    void jumpToErrorAt(const QTextCursor& cursor);

    Binding m_binding;
    QPushButton* m_parseButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QAction* m_saveRawAction = nullptr;
    QAction* m_findAction = nullptr;
    QAction* m_replaceAction = nullptr;
    QGroupBox* m_syntaxHelpBox = nullptr;
    QList<QLabel*> m_syntaxHelpLabels;
    CodeEditor* m_editor = nullptr;
    FindBar* m_findBar = nullptr;
    QLabel* m_keywordHelp = nullptr;
    const SSHKeyword* m_helpKeyword = nullptr; // the one m_keywordHelp describes
    QGroupBox* m_validationBox = nullptr;
    QPlainTextEdit* m_errorList = nullptr;
    QList<SSHParseError> m_shownErrors;
    QString m_shownText;
    bool m_settingText = false;
    bool m_stale = false;
};
