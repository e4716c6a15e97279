// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backup_retention_editor.h"

#include "backup_store.h"
#include "settings_store.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {

// The positions of the choices in the combo box.
constexpr int keepAllIndex = 0;
constexpr int keepLastIndex = 1;
constexpr int keepNewerIndex = 2;

} // namespace

// Fills in the texts and then the stored values, and connects the change signals last, so that
// filling the fields here cannot be taken for an edit and written back.
BackupRetentionEditor::BackupRetentionEditor(SettingsStore& settings, QWidget* parent)
    : QWidget(parent), m_settings(settings) {
    setObjectName(QStringLiteral("backupRetentionEditor"));
    m_label = new QLabel;
    m_mode = new QComboBox;
    m_mode->setObjectName(QStringLiteral("backupsKeepMode"));
    // Three blank items create the positions the index constants name; retranslateUi() only
    // replaces their texts, and setItemText() has no effect on an index that does not exist.
    m_mode->addItems({QString(), QString(), QString()});
    m_label->setBuddy(m_mode);
    m_count = new QSpinBox;
    m_count->setObjectName(QStringLiteral("backupsKeepCount"));
    m_count->setRange(1, 99999);
    m_days = new QSpinBox;
    m_days->setObjectName(QStringLiteral("backupsKeepDays"));
    m_days->setRange(1, 99999);
    m_note = new QLabel;
    m_note->setWordWrap(true);

    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_mode);
    row->addWidget(m_count);
    row->addWidget(m_days);
    row->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row);
    layout->addWidget(m_note);

    retranslateUi();
    showSetting();
    connect(m_mode, &QComboBox::currentIndexChanged, this, &BackupRetentionEditor::edited);
    connect(m_count, &QSpinBox::valueChanged, this, &BackupRetentionEditor::edited);
    connect(m_days, &QSpinBox::valueChanged, this, &BackupRetentionEditor::edited);
}

// Copies the stored choice into the fields. A number outside 1 to 99999 is clamped by its spin
// box, and the clamped value is not stored until the user edits something.
void BackupRetentionEditor::showSetting() {
    const BackupRetention retention = BackupRetention::fromSetting(m_settings.value(BackupRetention::settingsKey));
    // The setters below can emit change signals that reach edited(). Without this flag it would
    // save the new count together with the days and mode still left in the other fields. The guard
    // puts the flag back on return.
    const QScopedValueRollback guard(m_showing, true);
    m_count->setValue(retention.count);
    m_days->setValue(retention.days);
    switch (retention.mode) {
    case BackupRetention::Mode::all:
        m_mode->setCurrentIndex(keepAllIndex);
        break;
    case BackupRetention::Mode::lastCount:
        m_mode->setCurrentIndex(keepLastIndex);
        break;
    case BackupRetention::Mode::newerThanDays:
        m_mode->setCurrentIndex(keepNewerIndex);
        break;
    }
    // Needed although edited() does the same: setting an index that is already current emits no
    // signal, and during construction nothing is connected yet.
    showFields();
}

void BackupRetentionEditor::edited() {
    showFields();
    if (m_showing)
        return;
    // Both numbers are passed on whichever mode is chosen, also the one in a hidden field. For the
    // first choice the mode stays as a new BackupRetention has it.
    BackupRetention retention;
    retention.count = m_count->value();
    retention.days = m_days->value();
    if (m_mode->currentIndex() == keepLastIndex)
        retention.mode = BackupRetention::Mode::lastCount;
    else if (m_mode->currentIndex() == keepNewerIndex)
        retention.mode = BackupRetention::Mode::newerThanDays;
    m_settings.setString(BackupRetention::settingsKey, retention.toSetting());
}

void BackupRetentionEditor::showFields() {
    m_count->setVisible(m_mode->currentIndex() == keepLastIndex);
    m_days->setVisible(m_mode->currentIndex() == keepNewerIndex);
}

void BackupRetentionEditor::changeEvent(QEvent* event) {
    // ActivationChange comes both when the window becomes active and when it stops being so;
    // isActiveWindow() limits the reload to the first case.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    else if (event->type() == QEvent::ActivationChange && isActiveWindow())
        showSetting();
    QWidget::changeEvent(event);
}

void BackupRetentionEditor::retranslateUi() {
    m_label->setText(tr("Backups &bewaren:"));
    m_mode->setItemText(keepAllIndex, tr("Alle"));
    m_mode->setItemText(keepLastIndex, tr("Alleen de laatste, per bestand:"));
    m_mode->setItemText(keepNewerIndex, tr("Alleen die van de laatste dagen:"));
    m_count->setAccessibleName(tr("Aantal backups per bestand"));
    m_days->setAccessibleName(tr("Aantal dagen"));
    m_note->setText(tr("Wordt toegepast na elke geslaagde opslag. De nieuwste backup en de enige kopie van een "
                       "eerdere tekst blijven altijd staan."));
}
