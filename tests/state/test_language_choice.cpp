// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fakes.h"
#include "language_choice.h"
#include "settings_store.h"

#include <QCoreApplication>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

// The interface language: which translation the choice installs with which system language, that it
// replaces the one before, and that it is remembered. The texts come from the real compiled
// translations embedded in the editor state.

namespace {

// The Dutch source text doubles as the lookup key, so it must match the key in the embedded
// translations character for character. A differing key finds nothing, and the source itself comes
// back with "alias(sen)" in it.
const char* const aliasesNotCompared = "%n alias(sen) niet vergeleken: ssh -G gaf een fout of geen antwoord.";

// Looks the text up anew at each call, so it shows whichever translator is installed at that
// moment. Without a match Qt returns the source text, so "Niet gevonden" alone does not prove that
// a Dutch translator is present.
QString notFound() {
    return QCoreApplication::translate("FindBar", "Niet gevonden");
}

// The count n does two things: it picks the singular or plural form and it replaces %n in the
// result.
QString aliases(int n) {
    return QCoreApplication::translate("ChangePreviewDialog", aliasesNotCompared, nullptr, n);
}

// Counts the language changes the application is told about.
class LanguageChangeCounter : public QObject {
public:
    int count = 0;
    // A filter on the application object also sees the events of other objects, so the receiver is
    // compared as well. Without that, one change passed on to several objects would be counted
    // several times.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::LanguageChange)
            ++count;
        // False lets the event travel on to its receiver; the counter only listens.
        return false;
    }
};

} // namespace

class TestLanguageChoice : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void systemFollowsDutchOnly_data();
    void systemFollowsDutchOnly();
    void switchingReplacesTheTranslator();
    void originalGivesTheSingularAndPluralForms();
    void rememberedAcrossRuns();
};

// Qt Test runs this after each test function and each data row, also after a failed one.
// Translators and the default locale belong to the whole process, so a row that ended in English
// would otherwise leak into the next. An empty store means the original language.
void TestLanguageChoice::cleanup() {
    MemorySettingsStore nothing;
    LanguageChoice(&nothing).apply();
}

void TestLanguageChoice::systemFollowsDutchOnly_data() {
    QTest::addColumn<QString>("stored"); // empty: nothing remembered
    QTest::addColumn<QString>("system");
    QTest::addColumn<LanguageChoice::Language>("effective");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("defaultLocale");
    QTest::addColumn<QString>("thousands"); // 12345 as views show it
    using L = LanguageChoice::Language;
    // The values are streamed in the order in which the columns were added, and with the same
    // types; a swapped pair of strings would compile and test the wrong thing.
    const auto row = [](const char* name, const char* stored, const char* system, L effective, const char* text,
                        const char* defaultLocale, const char* thousands) {
        QTest::newRow(name) << QString::fromUtf8(stored) << QString::fromUtf8(system) << effective
                            << QString::fromUtf8(text) << QString::fromUtf8(defaultLocale)
                            << QString::fromUtf8(thousands);
    };
    // Without a stored choice the system language plays no part in the text: a German system gets
    // Dutch here, while the stored value "system" gives it English further down.
    row("nothing remembered", "", "de_DE", L::original, "Niet gevonden", "de_DE", "12345");
    row("unknown value", "klingon", "en_US", L::original, "Niet gevonden", "en_US", "12345");
    row("original on an English system", "original", "en_GB", L::original, "Niet gevonden", "en_GB", "12345");
    // The default locale has to follow the language, or English text would stand beside Dutch
    // number formatting: nl_NL becomes en_US and 12345 is shown as 12,345.
    row("english on a Dutch system", "english", "nl_NL", L::english, "Not found", "en_US", "12,345");
    row("system, Dutch", "system", "nl_NL", L::original, "Niet gevonden", "nl_NL", "12345");
    // Dutch is recognised by language and not by territory, so nl_BE counts too and keeps its own
    // locale name.
    row("system, Belgian Dutch", "system", "nl_BE", L::original, "Niet gevonden", "nl_BE", "12345");
    row("system, German", "system", "de_DE", L::english, "Not found", "en_US", "12,345");
    row("system, British English keeps its variant", "system", "en_GB", L::english, "Not found", "en_GB", "12,345");
}

void TestLanguageChoice::systemFollowsDutchOnly() {
    QFETCH(QString, stored);
    QFETCH(QString, system);
    QFETCH(LanguageChoice::Language, effective);
    QFETCH(QString, text);
    QFETCH(QString, defaultLocale);
    QFETCH(QString, thousands);

    MemorySettingsStore store;
    // An empty column leaves the key out of the store altogether, which is a different case from a
    // key with an unknown value such as "klingon".
    if (!stored.isEmpty())
        store.values.insert(SettingsStore::languageKey, stored);
    // The system locale is passed in, so the outcome does not depend on the machine that runs the
    // test.
    LanguageChoice choice(&store, QLocale(system));
    // Checked before apply(): the effective language is worked out from the stored value and the
    // system locale, without installing anything.
    QCOMPARE(choice.effectiveLanguage(), effective);
    QVERIFY(choice.apply());
    QCOMPARE(notFound(), text);
    QCOMPARE(QLocale().name(), defaultLocale);
    QCOMPARE(QLocale().toString(12345), thousands);
    QCOMPARE(store.writes, 0); // applying remembers nothing
}

void TestLanguageChoice::switchingReplacesTheTranslator() {
    MemorySettingsStore store;
    LanguageChoice choice(&store, QLocale(QStringLiteral("nl_NL")));
    LanguageChangeCounter counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    QSignalSpy changed(&choice, &LanguageChoice::languageChanged);

    // select() takes effect at once, with no apply() after it, and emits languageChanged one time.
    choice.select(LanguageChoice::Language::english);
    QCOMPARE(notFound(), QStringLiteral("Not found"));
    QCOMPARE(changed.size(), 1);
    // Kept as a baseline instead of a fixed number, because swapping translators may send more
    // than one event.
    const int afterFirst = counter.count;
    QVERIFY(afterFirst > 0);
    // The same language again changes nothing the widgets would have to redo.
    QVERIFY(choice.apply());
    QCOMPARE(counter.count, afterFirst);

    choice.select(LanguageChoice::Language::original);
    QCOMPARE(notFound(), QStringLiteral("Niet gevonden"));
    QCOMPARE(QLocale().name(), QStringLiteral("nl_NL"));
    QVERIFY(counter.count > afterFirst);

    // Another choice of the same process (the one the app applies at start) shares the translators:
    // the last one applied wins, none stays behind.
    MemorySettingsStore other;
    other.values.insert(SettingsStore::languageKey, QStringLiteral("english"));
    LanguageChoice(&other).apply();
    QCOMPARE(notFound(), QStringLiteral("Not found"));
    // This object's own choice has not changed since it was last applied. Skipping the work on
    // that ground would leave the other object's English in place, so what counts is what the
    // process has installed now.
    choice.apply();
    QCOMPARE(notFound(), QStringLiteral("Niet gevonden"));
    QCoreApplication::instance()->removeEventFilter(&counter);
}

void TestLanguageChoice::originalGivesTheSingularAndPluralForms() {
    // The source text says "alias(sen)"; the original language gives each count its own form.
    MemorySettingsStore store;
    LanguageChoice choice(&store);
    QVERIFY(choice.apply());
    // Without an installed translator this would read "1 alias(sen)", so the Dutch original needs
    // a translation of its own as well.
    QCOMPARE(aliases(1), QStringLiteral("1 alias niet vergeleken: ssh -G gaf een fout of geen antwoord."));
    QCOMPARE(aliases(3), QStringLiteral("3 aliassen niet vergeleken: ssh -G gaf een fout of geen antwoord."));

    choice.select(LanguageChoice::Language::english);
    QCOMPARE(aliases(1), QStringLiteral("1 alias not compared: ssh -G failed or gave no answer."));
    // Zero takes the plural form in English.
    QCOMPARE(aliases(0), QStringLiteral("0 aliases not compared: ssh -G failed or gave no answer."));
}

void TestLanguageChoice::rememberedAcrossRuns() {
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("settings.ini"));
    {
        // The inner block stands for the first run: the store and its QSettings are destroyed at
        // its end, which writes the file before the second store opens it.
        QSettingsStore store(std::make_unique<QSettings>(file, QSettings::IniFormat));
        LanguageChoice choice(&store);
        QCOMPARE(choice.language(), LanguageChoice::Language::original);
        choice.select(LanguageChoice::Language::system);
    }
    QSettingsStore reopened(std::make_unique<QSettings>(file, QSettings::IniFormat));
    QCOMPARE(reopened.value(SettingsStore::languageKey), QStringLiteral("system"));
    QCOMPARE(LanguageChoice(&reopened).language(), LanguageChoice::Language::system);
}

QTEST_GUILESS_MAIN(TestLanguageChoice)
#include "test_language_choice.moc"
