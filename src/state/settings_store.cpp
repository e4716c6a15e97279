// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "settings_store.h"

#include <QSettings>

QSettingsStore::QSettingsStore(std::unique_ptr<QSettings> settings) : m_settings(std::move(settings)) {}

QSettingsStore::~QSettingsStore() = default;

std::optional<QString> QSettingsStore::value(const QString& key) const {
    const QVariant value = m_settings->value(key);
    if (!value.isValid())
        return std::nullopt;
    return value.toString();
}

void QSettingsStore::setString(const QString& key, const QString& value) {
    m_settings->setValue(key, value);
    // Written through at once: the choice must survive a crash or a forced quit.
    m_settings->sync();
}

bool adoptPreviousSettings(QSettings& previous, QSettings& current) {
    // System-wide fallback files (/etc/xdg, the organisation's shared file) are nobody's own
    // settings: they neither count as values already there nor get copied.
    const bool currentFallbacks = current.fallbacksEnabled();
    current.setFallbacksEnabled(false);
    const bool currentEmpty = current.allKeys().isEmpty();
    current.setFallbacksEnabled(currentFallbacks);
    if (!currentEmpty || &previous == &current)
        return false;
    const bool previousFallbacks = previous.fallbacksEnabled();
    previous.setFallbacksEnabled(false);
    const QStringList keys = previous.allKeys();
    for (const QString& key : keys)
        current.setValue(key, previous.value(key));
    previous.setFallbacksEnabled(previousFallbacks);
    if (keys.isEmpty())
        return false;
    current.sync();
    return current.status() == QSettings::NoError;
}
