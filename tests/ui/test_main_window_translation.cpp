// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_state_bar.h"
#include "main_window_fixture.h"
#include "pseudo_translator.h"
#include "widget_lookup.h"

#include <QDialog>
#include <QMenuBar>
#include <QRegularExpression>
#include <QtTest>

// The window's texts in another language: every fixed text comes through tr() and is set again when
// the language changes (the translation is installed after the window is built, as when the user
// picks a language in Preferences), and taking the translation away brings the original texts back.
class TestMainWindowTranslation : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyTextOfTheWindowIsTranslated();
    void menusAndTabsFollowTheLanguageAndComeBack();
    void textsThatFollowTheStateAreWorkedOutAgain();
    void dialogsAreTranslated();
};

namespace {

const QString donation = QStringLiteral("https://example.org/coffee");

// What may stay unmarked under the window.
const QStringList allowed = {
    // User data: the donation link's address (the action's and its tool button's tool tip), and the
    // status line's message, which the editor state makes.
    donation,
    QStringLiteral("statusMessageLabel: SSH configuratie geladen. known_hosts geladen."),
    // Qt's own texts: the tab bar's scroll buttons.
    QStringLiteral("ScrollLeftButton:"),
    QStringLiteral("ScrollRightButton:"),

    // OpenSSH's own words, the same in every language: the block keyword and the option names the
    // form's captions and fields are named after.
    QStringLiteral("hostGroupBox: Host"),
    QStringLiteral("hostNameField"),
    QStringLiteral("userField"),
    QStringLiteral("portField"),
    QStringLiteral("identityFileField"),
    QStringLiteral("extraOptionKey: ForwardAgent"),
    // User data of the selected known_hosts entry, and the find bar's close symbol.
    QStringLiteral("knownHostsHostsLabel: bastion.example.net"),
    QStringLiteral("findCloseButton: ✕"),
};

// untranslatedTexts() without the "1" an item view without a header of its own answers for its
// column: Qt's section number, not a text.
QStringList untranslated(const QWidget* root, const QStringList& allowances) {
    static const QRegularExpression sectionNumber(QStringLiteral("^[^:]*: 1$"));
    QStringList missed = untranslatedTexts(root, allowances);
    missed.removeIf([](const QString& entry) { return sectionNumber.match(entry).hasMatch(); });
    return missed;
}

QString marked(const QString& source) {
    return PseudoTranslator::open % source % PseudoTranslator::close;
}

// The language change reaches the widgets as a posted event, as in the running app.
void settle() {
    QCoreApplication::processEvents();
}

// Every tab shown once, so that the pages built on first show are there.
void showEveryTab(App& app) {
    for (int tab : {2, 1, 0}) {
        app.showTab(tab);
        settle();
    }
}

// The menu bar's titles, every menu's action texts and the tab titles, in order.
QStringList menuAndTabTexts(const App& app) {
    QStringList texts;
    for (const QAction* menu : app.window->menuBar()->actions()) {
        texts.append(menu->text());
        if (menu->menu())
            for (const QAction* action : menu->menu()->actions())
                if (!action->isSeparator())
                    texts.append(action->text());
    }
    auto* tabs = app.find<QTabWidget>("editorTabs");
    for (int i = 0; i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

} // namespace

void TestMainWindowTranslation::everyTextOfTheWindowIsTranslated() {
    App app(fixtureText("config"), fixtureText("known_hosts"), QUrl(donation));
    app.selectHost(QStringLiteral("bastion"));
    showEveryTab(app);

    ScopedPseudoTranslation pseudo;
    settle();
    const QStringList missed = untranslated(app.window.get(), allowed);
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
    // Texts of widgets that are hidden now count as well.
    QCOMPARE(app.find<QLabel>("unsavedChangesLabel")->text(), marked(QStringLiteral("Unsaved changes")));
    QCOMPARE(app.find<QLabel>("noHostPlaceholderTitle")->text(), marked(QStringLiteral("Geen host geselecteerd")));
    QCOMPARE(app.find<QWidget>("knownHostsSummary")->accessibleName(), marked(QStringLiteral("Known Hosts")));
}

void TestMainWindowTranslation::menusAndTabsFollowTheLanguageAndComeBack() {
    App app;
    showEveryTab(app);
    const QStringList original = menuAndTabTexts(app);
    const QStringList everything = visibleTexts(app.window.get());
    QVERIFY(original.contains(QStringLiteral("&File")));
    QVERIFY(original.contains(QStringLiteral("Known Hosts")));

    {
        ScopedPseudoTranslation pseudo;
        settle();
        const QStringList translated = menuAndTabTexts(app);
        QCOMPARE(translated.size(), original.size());
        for (const QString& text : translated)
            QVERIFY2(PseudoTranslator::isMarked(text), qPrintable(text));
        QVERIFY(translated.contains(marked(QStringLiteral("&Nieuwe groep…"))));
        QVERIFY(translated.contains(marked(QStringLiteral("Structured Editor"))));
    }
    settle();
    QCOMPARE(menuAndTabTexts(app), original);
    QCOMPARE(visibleTexts(app.window.get()), everything);
}

void TestMainWindowTranslation::textsThatFollowTheStateAreWorkedOutAgain() {
    App app;
    app.selectHost(QStringLiteral("old-server"));
    app.find<QLineEdit>("hostSearchField")->setText(QStringLiteral("o"));
    // A config that does not load shows its bar.
    App broken;
    QFile file(broken.configPath());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("Host web\n  User m\xe9\n");
    file.close();
    broken.vm->reloadConfig();
    auto* bar = broken.find<FileStateBar>("configFileBar");
    QVERIFY(bar->isVisible());

    ScopedPseudoTranslation pseudo;
    settle();
    QVERIFY2(bar->message().startsWith(PseudoTranslator::open % broken.configPath() %
                                       QStringLiteral(" kon niet worden geladen: ")),
             qPrintable(bar->message()));
    QCOMPARE(app.window->windowTitle(),
             marked(QDir::toNativeSeparators(app.configPath()) % QStringLiteral("[*] — Torvane")));
    QCOMPARE(app.find<QLabel>("reorderNote")->text(),
             marked(QStringLiteral("Reorder uitgeschakeld door zoekfilter/groepfilter.")));
    QCOMPARE(app.action("toggleHostEnabledAction")->text(), marked(QStringLiteral("Ena&ble Host")));
    QCOMPARE(app.action("saveAction")->text(), marked(QStringLiteral("Save")));
    QCOMPARE(app.find<QLabel>("knownHostsEntriesLabel")->text(), marked(QStringLiteral("Entries: 8")));

    // Captions that change later are made in the language now installed.
    app.find<QLineEdit>("hostSearchField")->clear();
    QCOMPARE(app.find<QLabel>("reorderNote")->text(), marked(QStringLiteral("Reorder is actief (geen filters).")));
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    QCOMPARE(app.action("saveAction")->text(), marked(QStringLiteral("Save Raw")));
    QVERIFY(app.action("saveAction")->toolTip().startsWith(marked(QStringLiteral("Save Raw"))));
    QCOMPARE(app.window->windowTitle(),
             marked(QDir::toNativeSeparators(app.configPath()) % QStringLiteral("[*] — Torvane")));
}

void TestMainWindowTranslation::dialogsAreTranslated() {
    App app;
    app.window->showAbout();
    app.window->showKeyboardHelp();
    auto* about = app.find<QDialog>("aboutDialog");
    auto* keys = app.find<QDialog>("keyboardHelpDialog");
    const auto firstKey = [keys] { return keys->findChild<QLabel*>(QStringLiteral("keyboardHelpWhat"))->text(); };
    QCOMPARE(about->windowTitle(), QStringLiteral("About Torvane"));
    QCOMPARE(firstKey(), QStringLiteral("Reload both files"));

    {
        // Open while the language changes, both follow.
        ScopedPseudoTranslation pseudo;
        settle();
        QCOMPARE(about->windowTitle(), marked(QStringLiteral("About Torvane")));
        // The name and version, and the address, are the same in every language.
        QStringList missed =
            untranslated(about, {QStringLiteral("aboutTitle: Torvane "), QStringLiteral("aboutHomepage: <a href=")});
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
        QCOMPARE(keys->windowTitle(), marked(QStringLiteral("Keyboard Shortcuts")));
        // The keys are named by Qt's own translation, which the pseudo translation marks too.
        missed = untranslated(keys, {});
        QVERIFY2(missed.isEmpty(), qPrintable(missed.join(u'\n')));
        QCOMPARE(firstKey(), marked(QStringLiteral("Reload both files")));
    }
    settle();
    QCOMPARE(about->windowTitle(), QStringLiteral("About Torvane"));
    QCOMPARE(firstKey(), QStringLiteral("Reload both files"));
    about->reject();
    keys->reject();

    // A question asked now is asked in the language now installed.
    ScopedPseudoTranslation pseudo;
    settle();
    app.action("addHostAction")->trigger();
    DialogAnswer cancel(QStringLiteral("unsavedChangesDialog"), QMessageBox::Cancel);
    QVERIFY(!app.window->close());
    QCOMPARE(cancel.asked.size(), 1);
    QCOMPARE(cancel.asked.first(),
             marked(QStringLiteral("Er zijn niet-opgeslagen wijzigingen in %1.").arg(app.configPath())));
}

QTEST_MAIN(TestMainWindowTranslation)
#include "test_main_window_translation.moc"
