#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// The user defaults the editor keeps between runs (only the chosen terminal today).
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
};

// Backed by QSettings: the user-defaults plist on macOS, an INI file on Linux.
class QSettingsStore : public SettingsStore {
public:
    explicit QSettingsStore(std::unique_ptr<QSettings> settings);
    ~QSettingsStore() override;

    std::optional<QString> value(const QString& key) const override;
    void setString(const QString& key, const QString& value) override;

private:
    std::unique_ptr<QSettings> m_settings;
};
