// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

// Find and replace over a plain text editor, shown under it: Enter finds the next match, Shift+Enter
// the previous one, Escape closes the bar and returns to the text. Searching wraps around the ends.
class FindBar : public QWidget {
    Q_OBJECT
public:
    explicit FindBar(QPlainTextEdit* editor, QWidget* parent = nullptr);

    // Shows the bar with the find field focused; the selected text, if on one line, becomes the search.
    void openFind();
    // As openFind(), with the replace row.
    void openReplace();
    void close();

    // False when there is no match; the selection then stays where it was.
    bool findNext();
    bool findPrevious();
    // Replaces the selected match, if the selection is one, and selects the next.
    void replace();
    // Replaces every match as one undo step; returns how many.
    int replaceAll();

    QLineEdit* findField() const { return m_findField; }
    QLineEdit* replaceField() const { return m_replaceField; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // What the status beside the buttons says about the last search or replace.
    enum class Status { none, notFound, replaced };
    void retranslateUi();
    void showStatus(Status status, int replaced = 0);

    void open(bool withReplace);
    bool find(QTextDocument::FindFlags flags);
    bool selectionIsMatch() const;
    void showResult(bool found);

    QPlainTextEdit* m_editor;
    QLineEdit* m_findField = nullptr;
    QLineEdit* m_replaceField = nullptr;
    QWidget* m_replaceRow = nullptr;
    QLabel* m_status = nullptr;
    Status m_shownStatus = Status::none;
    int m_replacedCount = 0;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QToolButton* m_closeButton = nullptr;
    QPushButton* m_replaceButton = nullptr;
    QPushButton* m_replaceAllButton = nullptr;
};
