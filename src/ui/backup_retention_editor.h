// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QWidget>

class QComboBox;
class QLabel;
class QSpinBox;
class SettingsStore;

// "Keep backups": all, the last N per file, or those of the last D days, kept in the user defaults
// (BackupRetention::settingsKey) as soon as it is changed. Shown by Preferences and by the backups
// window; each shows the stored choice again when its window becomes active, so the two agree.
class BackupRetentionEditor : public QWidget {
    Q_OBJECT
public:
    explicit BackupRetentionEditor(SettingsStore& settings, QWidget* parent = nullptr);

    // Reads the stored choice again.
    void showSetting();

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void edited();
    void showFields();

    SettingsStore& m_settings;
    QLabel* m_label = nullptr;
    QComboBox* m_mode = nullptr;
    QSpinBox* m_count = nullptr;
    QSpinBox* m_days = nullptr;
    QLabel* m_note = nullptr;
    bool m_showing = false;
};
