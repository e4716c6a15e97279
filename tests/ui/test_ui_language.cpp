// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "language_choice.h"
#include "preferences_view.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"

#include "editor_state_fakes.h"
#include "main_window_fixture.h"
#include "pseudo_translator.h"
#include "widget_lookup.h"

#include <QComboBox>
#include <QDateTime>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSettings>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

// The language picked in Preferences: the window speaks it at once, the original comes back, and the
// choice holds for the next run. The English texts are those of the real translation.

namespace {

// The text a sample names: a property of the object, or "tabText:N" of a tab widget.
QString textOf(const QObject* object, const QByteArray& property) {
    if (property.startsWith("tabText:")) {
        auto* tabs = qobject_cast<const QTabWidget*>(object);
        return tabs ? tabs->tabText(property.mid(8).toInt()) : QStringLiteral("<not a tab widget>");
    }
    return object->property(property.constData()).toString();
}

QComboBox* openLanguagePicker(App& app) {
    app.window->showPreferences();
    auto* dialog = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    if (!dialog || !QTest::qWaitForWindowExposed(dialog))
        return nullptr;
    return dialog->findChild<QComboBox*>(QStringLiteral("preferencesLanguagePicker"));
}

// Picks a language the way a user does: with the keys of the focused list.
void choose(QComboBox* picker, const QString& name) {
    picker->setFocus();
    QTest::keyClick(picker, Qt::Key_Home);
    while (picker->currentText() != name && picker->currentIndex() < picker->count() - 1)
        QTest::keyClick(picker, Qt::Key_Down);
}

} // namespace

class TestUiLanguage : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void cleanup();
    void switchingChangesTextsAtOnce_data();
    void switchingChangesTextsAtOnce();
    void dialogsFollowTheLanguageWhileOpen_data();
    void dialogsFollowTheLanguageWhileOpen();
    void backupDateAndCountFollowTheLanguage();
    void rememberedChoiceHoldsAtStart();
    void preferencesTextsAllTranslate();
};

void TestUiLanguage::cleanup() {
    MemorySettingsStore nothing;
    LanguageChoice(&nothing).apply();
}

// One row per sample text, anywhere under the window (its dialogs included): add a row to check one
// more. The property is one of the object's (text, title, windowTitle, toolTip, placeholderText,
// accessibleName, ...) or "tabText:N" for the title of a tab, e.g.
//   << "editorTabs" << QByteArray("tabText:0") << "Structured Editor" << "Structured Editor"
void TestUiLanguage::switchingChangesTextsAtOnce_data() {
    QTest::addColumn<QString>("objectName");
    QTest::addColumn<QByteArray>("property");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("english");
    QTest::newRow("preferences: files section") << "preferencesFilesSection" << QByteArray("title") << "Bestanden"
                                                << "Files";
    QTest::newRow("preferences: saving section") << "preferencesSavingSection" << QByteArray("title") << "Opslaan"
                                                 << "Saving";
    QTest::newRow("preferences: backup section")
        << "preferencesBackupSection" << QByteArray("title") << "Laatste backup"
        << "Last Backup";
    QTest::newRow("preferences: terminal picker label")
        << "preferencesTerminalPickerLabel" << QByteArray("text") << "Gebruik voor &connect"
        << "Use for &Connect";
    QTest::newRow("preferences: reload button")
        << "preferencesReloadTerminalsButton" << QByteArray("text") << "&Herlaad terminal lijst"
        << "&Reload Terminal List";
    QTest::newRow("preferences: keep layout")
        << "preferencesKeepLayoutCheckBox" << QByteArray("text") << "Opmaak &behouden bij opslaan"
        << "&Keep the layout when saving";
    QTest::newRow("preferences: close button")
        << "preferencesCloseButton" << QByteArray("accessibleName") << "Close preferences"
        << "Close preferences";
    QTest::newRow("window: tab title") << "editorTabs" << QByteArray("tabText:0") << "Structured Editor"
                                       << "Structured Editor";
    QTest::newRow("window: host menu action") << "newGroupAction" << QByteArray("text") << "&Nieuwe groep…"
                                              << "&New Group…";
    QTest::newRow("structured tab: no host placeholder")
        << "noHostPlaceholderTitle" << QByteArray("text") << "Geen host geselecteerd"
        << "No host selected";
    QTest::newRow("structured tab: host form section")
        << "commonOptionsGroupBox" << QByteArray("title") << "Veelgebruikte opties"
        << "Common Options";
    QTest::newRow("raw tab: validation box") << "validationBox" << QByteArray("title") << "Validatie"
                                             << "Validation";
    QTest::newRow("known hosts tab: copy button")
        << "knownHostsCopyFingerprintButton" << QByteArray("text") << "Kopieer"
        << "Copy";
    QTest::newRow("effective pane: filter field")
        << "effectiveConfigFilterField" << QByteArray("placeholderText") << "Zoek optie, waarde of bron"
        << "Search option, value or source";
    QTest::newRow("preferences: language section, the same in every language")
        << "preferencesLanguageSection" << QByteArray("title") << "Taal / Language"
        << "Taal / Language";
}

void TestUiLanguage::switchingChangesTextsAtOnce() {
    QFETCH(QString, objectName);
    QFETCH(QByteArray, property);
    QFETCH(QString, original);
    QFETCH(QString, english);

    App app;
    // The Raw and Known Hosts tabs build their widgets when first shown.
    auto* tabs = app.window->findChild<QTabWidget*>(QStringLiteral("editorTabs"));
    QVERIFY(tabs);
    for (int i = tabs->count() - 1; i >= 0; --i)
        tabs->setCurrentIndex(i);
    QComboBox* picker = openLanguagePicker(app);
    QVERIFY(picker);
    QCOMPARE(picker->currentText(), QStringLiteral("Origineel"));
    const QObject* object = app.window->findChild<QObject*>(objectName);
    QVERIFY2(object, qPrintable(objectName));
    QCOMPARE(textOf(object, property), original);

    choose(picker, QStringLiteral("English"));
    QCOMPARE(app.vm->languageChoice().language(), LanguageChoice::Language::english);
    QCOMPARE(textOf(object, property), english);
    QCOMPARE(picker->currentText(), QStringLiteral("English")); // the names themselves stay

    // The test runs in the C locale: "System" is English there.
    choose(picker, QStringLiteral("System"));
    QCOMPARE(textOf(object, property), english);

    choose(picker, QStringLiteral("Origineel"));
    QCOMPARE(textOf(object, property), original);
    QCOMPARE(app.vm->userDefaults().value(SettingsStore::languageKey), QStringLiteral("original"));
}

// The window's dialogs, opened in English, speak the original as soon as it is chosen again.
void TestUiLanguage::dialogsFollowTheLanguageWhileOpen_data() {
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("english");
    QTest::newRow("new group") << "newGroupAction"
                               << "groupSheet"
                               << "Nieuwe groep"
                               << "New Group";
    QTest::newRow("shadowed options") << "showShadowedOptionsAction"
                                      << "shadowedOptionsDialog"
                                      << "Overschaduwde opties"
                                      << "Shadowed Options";
    QTest::newRow("change preview") << "previewChangesAction"
                                    << "changePreviewDialog"
                                    << "Wijzigingen bekijken — "
                                    << "Review Changes — ";
    QTest::newRow("about") << "aboutAction"
                           << "aboutDialog"
                           << "About Torvane"
                           << "About Torvane";
}

void TestUiLanguage::dialogsFollowTheLanguageWhileOpen() {
    QFETCH(QString, action);
    QFETCH(QString, dialog);
    QFETCH(QString, original);
    QFETCH(QString, english);

    App app;
    app.vm->languageChoice().select(LanguageChoice::Language::english);
    // Some of them are modal: the checks run inside the dialog's own event loop.
    QString seenEnglish, seenOriginal;
    std::function<void()> check = [&] {
        auto* shown = app.window->findChild<QWidget*>(dialog);
        if (!shown || !shown->isVisible()) {
            QTimer::singleShot(20, check);
            return;
        }
        seenEnglish = shown->windowTitle();
        app.vm->languageChoice().select(LanguageChoice::Language::original);
        (void)QTest::qWaitFor([&] { return shown->windowTitle().startsWith(original); }, 2000);
        seenOriginal = shown->windowTitle();
        shown->close();
    };
    QTimer::singleShot(0, check);
    QVERIFY(triggerAction(app.window.get(), action));
    QTRY_VERIFY(!seenOriginal.isEmpty());
    QVERIFY2(seenEnglish.startsWith(english), qPrintable(seenEnglish));
    QVERIFY2(seenOriginal.startsWith(original), qPrintable(seenOriginal));
}

void TestUiLanguage::backupDateAndCountFollowTheLanguage() {
    App app;
    QComboBox* picker = openLanguagePicker(app);
    QVERIFY(picker);
    app.vm->deleteSelectedKnownHostEntry();
    app.vm->saveKnownHosts();
    const QString backup = app.vm->lastBackupPath();
    QVERIFY(QFileInfo::exists(backup));
    const QDateTime made = QFileInfo(backup).lastModified();
    auto* path = app.find<QLabel>("preferencesLastBackupLabel");
    auto* time = app.find<QLabel>("preferencesLastBackupTimeLabel");
    QCOMPARE(path->text(), backup);
    QCOMPARE(time->text(), QStringLiteral("Gemaakt op ") + QLocale::system().toString(made, QLocale::LongFormat));

    choose(picker, QStringLiteral("English"));
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    QCOMPARE(time->text(), QStringLiteral("Made on ") + english.toString(made, QLocale::LongFormat));
    QVERIFY2(time->text().contains(english.monthName(made.date().month())), qPrintable(time->text()));
    QCOMPARE(path->text(), backup);
    QCOMPARE(app.find<QLabel>("preferencesKnownHostsEntryCountLabel")->text(),
             english.toString(app.vm->knownHostsEntryCount()));
}

void TestUiLanguage::rememberedChoiceHoldsAtStart() {
    QTemporaryDir home;
    AppCompositionOptions options;
    options.home = home.path();
    options.settingsFile = home.filePath(QStringLiteral("settings.ini"));
    QSettings(options.settingsFile, QSettings::IniFormat).setValue(SettingsStore::languageKey, u"english"_qs);

    // Composing the editor state installs the remembered language before any window exists.
    const std::unique_ptr<SSHConfigViewModel> vm = composeViewModel(options);
    PreferencesDialog dialog(vm.get());
    QCOMPARE(dialog.findChild<QGroupBox*>(QStringLiteral("preferencesFilesSection"))->title(), QStringLiteral("Files"));
    QCOMPARE(dialog.findChild<QComboBox*>(QStringLiteral("preferencesLanguagePicker"))->currentText(),
             QStringLiteral("English"));
}

void TestUiLanguage::preferencesTextsAllTranslate() {
    App app;
    app.vm->deleteSelectedKnownHostEntry();
    app.vm->saveKnownHosts(); // the backup section and its date are shown
    QComboBox* picker = openLanguagePicker(app);
    QVERIFY(picker);
    auto* dialog = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    const ScopedPseudoTranslation pseudo;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    // Paths and counts are the user's; the language section reads the same in every language; the
    // unnamed ": 1" is the header the combo boxes' pop-up lists have by default and never show.
    const QStringList missed = untranslatedTexts(
        dialog, {QStringLiteral("preferencesConfigPathLabel:"), QStringLiteral("preferencesKnownHostsPathLabel:"),
                 QStringLiteral("preferencesKnownHostsEntryCountLabel:"), QStringLiteral("preferencesLastBackupLabel:"),
                 QStringLiteral(": Taal / Language"), QStringLiteral(": 1")});
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
}

QTEST_MAIN(TestUiLanguage)
#include "test_ui_language.moc"
