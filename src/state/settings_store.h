#pragma once

#include <QString>

#include <memory>
#include <optional>

class QSettings;

// Keys of the user defaults the window keeps itself (the terminal's key belongs to TerminalChoice).
namespace settings_keys {
// "yes" once the user let ssh -G run a configuration's Match exec commands for the effective
// configuration; "no" when they refused.
inline const QString effectiveConfigMatchExec = QStringLiteral("effectiveConfigRunsMatchExec");
} // namespace settings_keys

// The user defaults the editor keeps between runs: the chosen terminal and the Match exec answer.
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
