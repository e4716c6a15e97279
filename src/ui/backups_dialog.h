// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "backup_store.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class SettingsStore;
class BackupListModel;

// "Backups": per file, the backups beside it, newest first, with when they were made (in the user's
// locale), their size and what restoring one would change; the change preview of a selected one;
// Restore, which hands its text to the editor (nothing is written until the user saves); "Remove
// older…"; and the "Keep backups" preference that retention after each save follows.
//
//     BackupsDialog dialog({{configPath, BackupFileKind::config, hasUnsavedConfig, restoreConfigText},
//                           {knownHostsPath, BackupFileKind::knownHosts, hasUnsavedKnownHosts, restoreKnownHostsText}},
//                          store, settings, window);
//     connect(&dialog, &BackupsDialog::statusMessage, …);
//     dialog.exec();
class BackupsDialog : public QDialog {
    Q_OBJECT
public:
    struct File {
        QString path;
        BackupFileKind kind = BackupFileKind::config;
        // Whether the editor holds edits of this file not yet saved, which a restore would replace.
        std::function<bool()> hasUnsavedChanges;
        // Puts the text into the editor as one undoable change. None: this file's backups can be
        // looked at and cleaned up, not restored.
        std::function<void(const QString& text)> restore;
    };

    BackupsDialog(QList<File> files, std::shared_ptr<BackupStore> store, SettingsStore& settings,
                  QWidget* parent = nullptr);
    ~BackupsDialog() override;

    // The program the config preview runs for its alias comparison ("ssh" unless a test says otherwise).
    void setSshProgram(const QString& program) { m_sshProgram = program; }

    int currentFile() const { return m_currentFile; }
    void setCurrentFile(int index);
    // The backups of the current file as listed, newest first.
    const QList<BackupInfo>& backups() const;
    // Lists the current file's backups again.
    void refresh();

public Q_SLOTS:
    void previewSelected();
    void restoreSelected();
    void removeOlderThanSelected();

Q_SIGNALS:
    // For the window's status line as well: what a restore or removal did, or why it did nothing.
    void statusMessage(const QString& message);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void say(const QString& message);
    int selectedRow() const;
    void updateButtons();
    void updateTotals();

    QList<File> m_files;
    std::shared_ptr<BackupStore> m_store;
    SettingsStore& m_settings;
    QString m_sshProgram = QStringLiteral("ssh");
    int m_currentFile = -1;

    BackupListModel* m_model = nullptr;
    QLabel* m_fileLabel = nullptr;
    QComboBox* m_fileCombo = nullptr;
    QLabel* m_totals = nullptr;
    QTableView* m_table = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_previewButton = nullptr;
    QPushButton* m_restoreButton = nullptr;
    QPushButton* m_removeOlderButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
