// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "text_diff.h"

#include <QDialog>
#include <QList>
#include <QString>

class QAction;
class QDialogButtonBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QTableView;
class DiffLineModel;

// "Wijzigingen bekijken": the file on disk against the text a save would write, as a unified diff with
// old and new line numbers, before the user decides. Save accepts the dialog, Close (and Escape) rejects
// it; the caller saves on QDialog::Accepted. N / Alt+Down and P / Alt+Up (or the two buttons) jump to the
// next and previous change.
//
// For the configuration the dialog also lists the aliases whose effective configuration (`ssh -G`)
// changes. That comparison runs elsewhere, in the background: the caller calls beginAliasComparison(),
// hands over results with addAliasChanges() as they come, and ends with finishAliasComparison(). Without
// beginAliasComparison() (known_hosts) the section stays hidden.
//
//     ChangePreviewDialog dialog(path, diskText, textToSave, window);
//     dialog.beginAliasComparison();
//     connect(comparer, &Comparer::found, &dialog, &ChangePreviewDialog::addAliasChanges);
//     connect(comparer, &Comparer::done, &dialog, [&](bool capped) { dialog.finishAliasComparison(capped); });
//     if (dialog.exec() == QDialog::Accepted)
//         save();
class ChangePreviewDialog : public QDialog {
    Q_OBJECT
public:
    // One key of one alias's `ssh -G` output that differs; an empty value is a key that is not there.
    struct KeyChange {
        QString key;
        QString oldValue;
        QString newValue;
        bool operator==(const KeyChange&) const = default;
    };
    struct AliasChange {
        QString alias;
        QList<KeyChange> keys;
        bool operator==(const AliasChange&) const = default;
    };

    ChangePreviewDialog(const QString& filePath, const QString& diskText, const QString& savedText,
                        QWidget* parent = nullptr);
    ~ChangePreviewDialog() override;

    const QList<TextDiffHunk>& hunks() const { return m_hunks; }
    // The hunk the view shows as current; -1 when the texts are equal.
    int currentHunk() const { return m_currentHunk; }

    // Shows the alias section with a busy indicator, empty.
    void beginAliasComparison();
    // Appends results; may be called any number of times while the comparison runs.
    void addAliasChanges(const QList<ChangePreviewDialog::AliasChange>& changes);
    // Turns the busy indicator into a count (`done` of `total` aliases compared), when it is known.
    void setAliasProgress(int done, int total);
    // Hides the indicator. `capped`: not every alias was compared (the list has a limit); said in a note.
    void finishAliasComparison(bool capped);
    // Says why (part of) the comparison is missing, in place of "no alias changes", which would then be
    // a claim the comparison cannot make.
    void setAliasNote(const QString& note);
    bool isAliasComparisonRunning() const { return m_aliasComparisonRunning; }

    // "web-1: hostname 10.0.0.1 → 10.0.0.2"
    static QString describe(const QString& alias, const KeyChange& change);

public Q_SLOTS:
    void showNextChange();
    void showPreviousChange();

Q_SIGNALS:
    void currentHunkChanged(int index);

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void showHunk(int index);
    void updateNavigation();
    void updateAliasStatus();

    QString m_filePath;
    QList<TextDiffHunk> m_hunks;
    int m_addedLines = 0;
    int m_removedLines = 0;
    int m_currentHunk = -1;
    DiffLineModel* m_model = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_noChanges = nullptr;
    QTableView* m_diffView = nullptr;
    QStackedWidget* m_diffStack = nullptr;
    QPushButton* m_previousButton = nullptr;
    QPushButton* m_nextButton = nullptr;
    QAction* m_nextAction = nullptr;
    QAction* m_previousAction = nullptr;
    QGroupBox* m_aliasBox = nullptr;
    QListWidget* m_aliasList = nullptr;
    QProgressBar* m_aliasProgress = nullptr;
    QLabel* m_aliasStatus = nullptr;
    QLabel* m_cappedNote = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
    QList<AliasChange> m_aliasChanges; // as listed, to describe them again in another language
    QString m_aliasNote;               // the caller's, in place of the status
    bool m_aliasComparisonRunning = false;
    bool m_aliasCapped = false;
};
