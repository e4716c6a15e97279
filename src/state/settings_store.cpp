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
