// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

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

// The user defaults the editor keeps between runs: the chosen terminal, the Match exec answer, how
// config saves lay out the file and the interface language.
class SettingsStore {
public:
    // "false" when config saves rewrite the whole file in the normalised form; unset or anything
    // else keeps the layout of what the user did not change.
    inline static const QString keepConfigLayoutKey = QStringLiteral("keepConfigLayout");
    // "true" when Save first shows the changes it would write.
    inline static const QString previewBeforeSaveKey = QStringLiteral("previewChangesBeforeSave");
    // The interface language (LanguageChoice): "original", "english" or "system"; unset is the original.
    inline static const QString languageKey = QStringLiteral("interfaceLanguage");

    virtual ~SettingsStore() = default;
    virtual std::optional<QString> value(const QString& key) const = 0;
    virtual void setString(const QString& key, const QString& value) = 0;
};

// Copies every value of `previous` (the store an app kept under a former name) into `current` when
// `current` holds none of its own yet, and says whether it did. `previous` is only read, and once
// `current` has values it is not read again (its fallback setting is kept as it was), so a later run writes the new store alone.
bool adoptPreviousSettings(QSettings& previous, QSettings& current);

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
