// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "language_choice.h"

#include <QCoreApplication>
#include <QTranslator>

#include <cstdio>

namespace {

struct Translators {
    QTranslator english;
    QTranslator plurals;
    bool englishLoaded = false;
    bool pluralsLoaded = false;
    // Installing a translator twice would list it twice; removing it then leaves one behind.
    QTranslator* installed = nullptr;
};

// Made on first use, after the application object exists; they live as long as the process.
Translators& translators() {
    static Translators* shared = [] {
        auto* t = new Translators;
        t->englishLoaded = t->english.load(LanguageChoice::englishResource);
        t->pluralsLoaded = t->plurals.load(LanguageChoice::pluralsResource);
        return t;
    }();
    return *shared;
}

} // namespace

LanguageChoice::LanguageChoice(SettingsStore* settings, const QLocale& systemLocale, QObject* parent)
    : QObject(parent), m_settings(settings), m_systemLocale(systemLocale) {}

QString LanguageChoice::settingValue(Language language) {
    switch (language) {
    case Language::english:
        return QStringLiteral("english");
    case Language::system:
        return QStringLiteral("system");
    case Language::original:
        break;
    }
    return QStringLiteral("original");
}

LanguageChoice::Language LanguageChoice::fromSettingValue(const QString& value) {
    if (value == u"english")
        return Language::english;
    if (value == u"system")
        return Language::system;
    return Language::original;
}

LanguageChoice::Language LanguageChoice::language() const {
    const std::optional<QString> stored = m_settings->value(SettingsStore::languageKey);
    return stored ? fromSettingValue(*stored) : Language::original;
}

LanguageChoice::Language LanguageChoice::effectiveLanguage() const {
    const Language chosen = language();
    if (chosen != Language::system)
        return chosen;
    return m_systemLocale.language() == QLocale::Dutch ? Language::original : Language::english;
}

void LanguageChoice::select(Language language) {
    m_settings->setString(SettingsStore::languageKey, settingValue(language));
    apply();
    Q_EMIT languageChanged();
}

bool LanguageChoice::apply() {
    const bool english = effectiveLanguage() == Language::english;
    // The locale first: views format numbers and dates again when the language change reaches them.
    if (!english) {
        // The system's dates, but counts as they have always been shown: without group separators.
        QLocale original = m_systemLocale;
        original.setNumberOptions(original.numberOptions() | QLocale::OmitGroupSeparator);
        QLocale::setDefault(original);
    } else if (m_systemLocale.language() == QLocale::English)
        QLocale::setDefault(m_systemLocale);
    else
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    Translators& t = translators();
    QTranslator* wanted = english ? &t.english : &t.plurals;
    const bool loaded = english ? t.englishLoaded : t.pluralsLoaded;
    if (!loaded) {
        std::fprintf(stderr, "torvane: the translation %s is missing from the build\n",
                     qPrintable(english ? englishResource : pluralsResource));
        wanted = nullptr;
    }
    // Each install and removal sends the widgets a language change: only when something changes.
    if (t.installed != wanted) {
        if (t.installed)
            QCoreApplication::removeTranslator(t.installed);
        if (wanted)
            QCoreApplication::installTranslator(wanted);
        t.installed = wanted;
    }
    // The widgets get the change as a posted event; deliver it now, so that the window speaks the
    // new language when this returns.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}
