#pragma once

#include <QTextDocument>
#include <QWidget>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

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

private:
    void open(bool withReplace);
    bool find(QTextDocument::FindFlags flags);
    bool selectionIsMatch() const;
    void showResult(bool found);

    QPlainTextEdit* m_editor;
    QLineEdit* m_findField = nullptr;
    QLineEdit* m_replaceField = nullptr;
    QWidget* m_replaceRow = nullptr;
    QLabel* m_status = nullptr;
};
