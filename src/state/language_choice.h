// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "settings_store.h"

#include <QLocale>
#include <QObject>
#include <QString>

// Which language the interface speaks, and the setting that remembers it between runs.
//
// The translations are compiled from i18n/*.ts when the app is built and embedded in this library
// (":/i18n/torvane_en.qm", ":/i18n/torvane_plurals.qm"), next to the code that installs them, so that
// the app and every test that links the editor state can switch languages without files on disk.
class LanguageChoice : public QObject {
    Q_OBJECT
public:
    enum class Language {
        // The texts as they are written in the source, with their singular and plural forms.
        original,
        english,
        // English, unless the system speaks Dutch: then the original.
        system,
    };
    Q_ENUM(Language)

    // Resources of the compiled translations.
    inline static const QString englishResource = QStringLiteral(":/i18n/torvane_en.qm");
    inline static const QString pluralsResource = QStringLiteral(":/i18n/torvane_plurals.qm");

    // `systemLocale` is the locale "System" follows; tests pass one, the app the real one.
    explicit LanguageChoice(SettingsStore* settings, const QLocale& systemLocale = QLocale::system(),
                            QObject* parent = nullptr);

    // The remembered choice; nothing remembered (or an unknown value) is the original.
    Language language() const;
    // The language the choice comes down to on this system: original or english, never system.
    Language effectiveLanguage() const;
    // Remembers the choice and applies it at once.
    void select(Language language);
    // Installs the translator of the effective language on the application, in place of the one
    // installed before, and sets the default QLocale to match (the original: the system's locale,
    // numbers without group separators as before; English: the system's English, else US English). The translators are
    // shared by every LanguageChoice of the process: there is one interface, so the last apply() wins. Returns false
    // when the translation could not be loaded (the texts then stay the original ones).
    bool apply();

    static QString settingValue(Language language);
    static Language fromSettingValue(const QString& value);

Q_SIGNALS:
    void languageChanged();

private:
    SettingsStore* m_settings;
    QLocale m_systemLocale;
};
