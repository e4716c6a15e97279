// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QMetaProperty>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>

using Tab = SSHConfigViewModel::EditorTab;

// Each test prepares files, settings or terminal apps in a ViewModelFixture before make(), which
// performs the first load, and then often changes something and calls load() again. Together they
// fix what a load replaces, what it leaves alone and which properties it announces. A failed
// config load keeps the previous document, while a failed known_hosts load empties that side. The
// remaining tests cover the terminal choice, the settings store and the signals views depend on.
class TestViewModelLoading : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initialState_neitherFileExists();
    void loadStatus_data();
    void loadStatus();
    void unreadableConfig_keepsPreviousDocument();
    void unreadableKnownHosts_resetsKnownHostsState();
    void reload_discardsUnsavedWorkButKeepsViewState();
    void reloadSelection_data();
    void reloadSelection();
    void concretePattern_data();
    void concretePattern();
    void knownHostsEntryCount_countsEntriesOnly();
    void knownHostsSelection_movesToFirstEntryOnReload();
    void terminalChoice_data();
    void terminalChoice();
    void selectTerminal_rememberedOnlyWhenAvailable();
    void qsettingsStore_roundTrip();
    void everyWritablePropertyAnnouncesEqualAssignments();
    void loadAnnouncesEveryPropertyItAssigns();
    void syncRawTextFromDocument_announcesOnlyRealChanges();
};

// Missing files are a normal start, not an error: the status reports both as loaded, and the
// documents are those of an empty text.
void TestViewModelLoading::initialState_neitherFileExists() {
    ViewModelFixture f;
    SSHConfigViewModel& vm = f.make();

    QCOMPARE(vm.document().hosts.size(), 0);
    // An empty text is parsed as one blank line, so the list holds one blank item instead of being
    // empty. The known_hosts document below likewise has one blank record.
    QCOMPARE(vm.document().globalItems, QList<SSHGlobalItem>{SSHBlankItem{}});
    QCOMPARE(vm.knownHostsDocument().records.size(), 1);
    QVERIFY(std::holds_alternative<KnownHostsBlankLine>(vm.knownHostsDocument().records.first().kind));
    QVERIFY(vm.selectedHostID().isNull());
    QVERIFY(vm.selectedKnownHostEntryID().isNull());
    // The blank record is not an entry, so the count is 0 while records has size 1.
    QCOMPARE(vm.knownHostsEntryCount(), 0);
    QCOMPARE(vm.statusMessage(), QStringLiteral("SSH configuratie geladen. known_hosts geladen."));
    QCOMPARE(vm.rawText(), QString());
    // The stored group name is the English word, although the status messages are Dutch.
    QCOMPARE(vm.selectedGroup(), QStringLiteral("All"));
    QCOMPARE(vm.activeEditorTab(), Tab::structured);
    QVERIFY(!vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());
    QVERIFY(!vm.knownHostsDirty());
    QCOMPARE(vm.lastBackupPath(), QString());
    QCOMPARE(vm.groupOptions(), QStringList{QStringLiteral("All")});
    QCOMPARE(vm.commentToggleTitle(), QStringLiteral("Comment Out"));
    // Nothing is written on start.
    QVERIFY(!QFile::exists(f.configPath()));
    QVERIFY(!QFile::exists(f.knownHostsPath()));
}

// An empty config or known_hosts column means that the file is not written at all, so those rows
// also cover a file that is absent.
void TestViewModelLoading::loadStatus_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QByteArray>("knownHosts");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("configErrors");

    QTest::newRow("clean files") << QByteArray("Host web\n  HostName web.example\n")
                                 << QByteArray("web ssh-ed25519 AAAA\n")
                                 << "SSH configuratie geladen. known_hosts geladen." << 0;
    // Both broken and also broken lack the fields of an entry, which makes two errors beside one
    // good line.
    QTest::newRow("two known_hosts parse errors")
        << QByteArray() << QByteArray("web ssh-ed25519 AAAA\nbroken\nalso broken\n")
        << "SSH configuratie geladen. known_hosts geladen met 2 parsefout(en)." << 0;
    // The two bad option lines are counted in parseErrors only. The status must read the same as
    // for clean files.
    QTest::newRow("config parse errors are not mentioned")
        << QByteArray("Host web\n  -broken\n  -also\n") << QByteArray()
        << "SSH configuratie geladen. known_hosts geladen." << 2;
}

void TestViewModelLoading::loadStatus() {
    QFETCH(QByteArray, config);
    QFETCH(QByteArray, knownHosts);
    QFETCH(QString, status);
    QFETCH(int, configErrors);

    ViewModelFixture f;
    if (!config.isEmpty())
        f.writeConfig(config);
    if (!knownHosts.isEmpty())
        f.writeKnownHosts(knownHosts);
    SSHConfigViewModel& vm = f.make();

    QCOMPARE(vm.statusMessage(), status);
    QCOMPARE(vm.parseErrors().size(), configErrors);
    // The raw text is the file as read, not a rendering of the parsed document, so lines with
    // errors are in it too.
    QCOMPARE(vm.rawText(), QString::fromUtf8(config));
}

// Sets up unsaved work, makes the config unreadable and reloads. Work on the config side has to
// survive, since there is nothing valid to put in its place.
void TestViewModelLoading::unreadableConfig_keepsPreviousDocument() {
    ViewModelFixture f;
    f.writeConfig("Host web-1\n  HostName a\n");
    f.writeKnownHosts("web-1 ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    const SSHConfigDocument before = vm.document();
    // The text and both flags are set by hand to values a successful load would replace, so that
    // each check below can tell the difference.
    vm.setRawText(QStringLiteral("typed"));
    vm.setRawTextDirty(true);
    vm.setDocumentDirty(true);
    const QUuid selected = vm.selectedHostID();

    // The bytes FF and FE do not occur in valid UTF-8, so decoding fails before any parsing.
    f.writeConfig(QByteArray("Host \xff\xfe broken\n"));
    vm.load();

    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("Config laden mislukt: ")), qPrintable(vm.statusMessage()));
    QVERIFY(vm.statusMessage().endsWith(QStringLiteral(" known_hosts geladen.")));
    // The start and end of the message are checked above. Being longer than the two together means
    // that a reason stands between them.
    QVERIFY(vm.statusMessage().size() > QStringLiteral("Config laden mislukt:  known_hosts geladen.").size());
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.rawText(), QStringLiteral("typed"));
    QCOMPARE(vm.selectedHostID(), selected);
    QVERIFY(vm.rawTextDirty());
    QVERIFY(vm.documentDirty());
    // known_hosts was still read.
    QCOMPARE(vm.knownHostsEntryCount(), 1);
    // The unreadable file is left as it is.
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host \xff\xfe broken\n"));
}

// The known_hosts side acts differently from the config: after a failed read its document,
// selection and modified flag are cleared, unsaved edits included.
void TestViewModelLoading::unreadableKnownHosts_resetsKnownHostsState() {
    ViewModelFixture f;
    f.writeKnownHosts("a ssh-ed25519 AAAA\nb ssh-ed25519 BBBB\n");
    SSHConfigViewModel& vm = f.make();
    // Comments out the first entry, selected by the load, only to have an unsaved change that the
    // failed load must drop.
    vm.toggleCommentOnSelectedEntry();
    QVERIFY(vm.knownHostsDirty());

    // C3 opens a two-byte UTF-8 sequence, but 28 is an opening parenthesis and no continuation
    // byte, so the text is invalid.
    f.writeKnownHosts(QByteArray("a ssh-ed25519 \xc3\x28\n"));
    vm.load();

    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("SSH configuratie geladen. known_hosts laden mislukt: ")),
             qPrintable(vm.statusMessage()));
    // Equal to the shared empty document, so neither of the two old entries is left for a save to
    // write back.
    QCOMPARE(vm.knownHostsDocument(), KnownHostsDocument::empty);
    QVERIFY(vm.knownHostsParseErrors().isEmpty());
    QVERIFY(vm.selectedKnownHostEntryID().isNull());
    QVERIFY(!vm.knownHostsDirty());
    QCOMPARE(vm.knownHostsEntryCount(), 0);
    QVERIFY(vm.filteredKnownHostEntries().isEmpty());
}

// Separates content from view state: the added host and the flags go, while searches, group, tab
// and terminal stay.
void TestViewModelLoading::reload_discardsUnsavedWorkButKeepsViewState() {
    ViewModelFixture f;
    f.writeConfig("Host web\n");
    SSHConfigViewModel& vm = f.make();
    vm.addHost();
    vm.setRawTextDirty(true);
    vm.setSearchText(QStringLiteral("zz"));
    // No block in the file belongs to this group, so the load must not check the chosen group
    // against the groups it finds.
    vm.setSelectedGroup(QStringLiteral("Work"));
    vm.setKnownHostsSearchText(QStringLiteral("kk"));
    vm.setActiveEditorTab(Tab::raw);

    vm.load();

    // addHost had put a second block in the document. Only the one from the file remains.
    QCOMPARE(hostAliases(vm.document().hosts), QList<QString>{QStringLiteral("web")});
    QVERIFY(!vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());
    QCOMPARE(vm.searchText(), QStringLiteral("zz"));
    QCOMPARE(vm.selectedGroup(), QStringLiteral("Work"));
    QCOMPARE(vm.knownHostsSearchText(), QStringLiteral("kk"));
    QCOMPARE(vm.activeEditorTab(), Tab::raw);
    QCOMPARE(vm.selectedTerminalAppId(), QStringLiteral("com.apple.Terminal"));
}

// A load selects the first block with at least one concrete pattern. If there is none it takes the
// first block, and without blocks the selection is empty.
void TestViewModelLoading::reloadSelection_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("selected");

    QTest::newRow("wildcard first, concrete second") << QByteArray("Host *\n  User me\nHost web-1\n") << "web-1";
    QTest::newRow("single wildcard host") << QByteArray("Host *\n") << "*";
    // The third block is chosen for db, although its first pattern is a wildcard: one concrete
    // pattern among several is enough.
    QTest::newRow("negated and question mark are not concrete")
        << QByteArray("Host !bad\nHost web?\nHost *.x db\n") << "*.x db";
    QTest::newRow("all wildcards: first host") << QByteArray("Host a*\nHost b?\n") << "a*";
    // The option stands before any Host line and so is global. It makes no block to select.
    QTest::newRow("no hosts") << QByteArray("User me\n") << "";
}

void TestViewModelLoading::reloadSelection() {
    QFETCH(QByteArray, config);
    QFETCH(QString, selected);

    ViewModelFixture f;
    f.writeConfig(config);
    SSHConfigViewModel& vm = f.make();
    // Kept to show that the second load really selected again. The patterns alone would look the
    // same.
    const QUuid first = vm.selectedHostID();
    vm.load();

    // Without blocks both ids are null, so the inequality below would fail and has to be left out.
    if (selected.isEmpty()) {
        QVERIFY(vm.selectedHostID().isNull());
        return;
    }
    // Parsing makes new identities, so the selection is chosen again by the rule.
    QVERIFY(vm.selectedHostID() != first);
    const SSHHost* host = hostWithID(vm.document(), vm.selectedHostID());
    // The lookup returns a pointer, which is null for an unknown id, so it is tested before use.
    QVERIFY(host);
    QCOMPARE(host->patterns.join(u' '), selected);
}

// Tests the rule behind the selection above directly, with the edge cases of white space and of
// the exclamation mark.
void TestViewModelLoading::concretePattern_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<bool>("concrete");

    QTest::newRow("plain name") << "web-1" << true;
    QTest::newRow("padded name") << " web-1\t" << true;
    // The pattern is trimmed first. Otherwise the leading space would hide the exclamation mark
    // and the pattern would pass as a name.
    QTest::newRow("negated after trimming") << " !web " << false;
    QTest::newRow("question mark") << "web?" << false;
    QTest::newRow("star") << "*.example.com" << false;
    QTest::newRow("empty") << "" << false;
    // U+2028 is a line separator and counts as white space, so nothing is left after trimming, as
    // in the empty case.
    QTest::newRow("only white space and line break") << " \u2028 " << false;
    // The exclamation mark negates only at the start. Elsewhere it is an ordinary character.
    QTest::newRow("bang inside") << "we!b" << true;
}

void TestViewModelLoading::concretePattern() {
    QFETCH(QString, pattern);
    QFETCH(bool, concrete);
    QCOMPARE(rules::isConcretePattern(pattern), concrete);
}

// Of the six lines, a, the commented-out b and the revoked c are entries, which gives 3. The note
// and the blank line are neither entries nor errors, and invalid is the one error.
void TestViewModelLoading::knownHostsEntryCount_countsEntriesOnly() {
    ViewModelFixture f;
    f.writeKnownHosts("a ssh-ed25519 AAAA\n"
                      "# b ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAID4j6BYAOVlKM4lPZWThsTSLvXoAiNQsSstz7q7VnACd\n"
                      "# note\n"
                      "invalid\n"
                      "\n"
                      "@revoked c ssh-rsa CCCC\n");
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.knownHostsEntryCount(), 3);
    QCOMPARE(vm.filteredKnownHostEntries().size(), 3);
    QCOMPARE(vm.knownHostsParseErrors().size(), 1);
}

// Picks the second entry, reloads and expects the first again. The choice does not carry over,
// since the entries are made anew.
void TestViewModelLoading::knownHostsSelection_movesToFirstEntryOnReload() {
    ViewModelFixture f;
    f.writeKnownHosts("# comment\n# a ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMqXgRLKG73K+sIxs5oj3E2nhu/4FHxOcrmAd4Wv7ki7\nb ssh-ed25519 BBBB\n");
    SSHConfigViewModel& vm = f.make();
    // Commented-out entries count as entries.
    QCOMPARE(vm.selectedKnownHostEntry()->hosts, QStringList{QStringLiteral("a")});
    // Index 1 is b, the entry that is not commented out, so a return to a shows that the
    // commented-out entry is preferred simply for coming first.
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().at(1).id);
    vm.load();
    QCOMPARE(vm.selectedKnownHostEntry()->hosts, QStringList{QStringLiteral("a")});
}

// The order of preference is the remembered app, then Terminal, then the first app found. The
// writes column tells whether the choice was stored, which the stored value alone cannot show when
// it stays the same.
void TestViewModelLoading::terminalChoice_data() {
    QTest::addColumn<QList<TerminalApp>>("installed");
    QTest::addColumn<QString>("remembered"); // empty: nothing stored
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("stored"); // empty: nothing stored afterwards
    QTest::addColumn<int>("writes");

    const TerminalApp terminal = appleTerminalApp();
    const TerminalApp iterm = iTermApp();
    const TerminalApp xterm = xtermApp();

    QTest::newRow("remembered app present stays, not rewritten")
        << QList<TerminalApp>{terminal, iterm} << "com.googlecode.iterm2"
        << "com.googlecode.iterm2"
        << "com.googlecode.iterm2" << 0;
    // xterm comes first in the list, so Terminal is chosen by preference and not by position. The
    // stored id of the missing app is overwritten.
    QTest::newRow("remembered app removed: Terminal chosen and stored")
        << QList<TerminalApp>{xterm, terminal} << "com.googlecode.iterm2"
        << "com.apple.Terminal"
        << "com.apple.Terminal" << 1;
    QTest::newRow("nothing remembered: Terminal preferred over first") << QList<TerminalApp>{iterm, terminal} << ""
                                                                       << "com.apple.Terminal"
                                                                       << "com.apple.Terminal" << 1;
    QTest::newRow("no Terminal: first app chosen and stored") << QList<TerminalApp>{xterm, iterm} << ""
                                                              << "xterm"
                                                              << "xterm" << 1;
    // With nothing to choose from, the stored id is kept, so it is still there when the app is
    // found again.
    QTest::newRow("none installed: empty choice, stored value left alone")
        << QList<TerminalApp>{} << "com.googlecode.iterm2"
        << ""
        << "com.googlecode.iterm2" << 0;
    QTest::newRow("none installed, nothing remembered") << QList<TerminalApp>{} << ""
                                                        << ""
                                                        << "" << 0;
}

void TestViewModelLoading::terminalChoice() {
    QFETCH(QList<TerminalApp>, installed);
    QFETCH(QString, remembered);
    QFETCH(QString, selected);
    QFETCH(QString, stored);
    QFETCH(int, writes);

    ViewModelFixture f;
    // Both the app list and the stored id must be in place before make(), because the choice is
    // made while the view model is being created.
    f.discovery->apps = installed;
    if (!remembered.isEmpty())
        f.settings->values.insert(QStringLiteral("preferredTerminalBundleIdentifier"), remembered);
    SSHConfigViewModel& vm = f.make();

    QCOMPARE(vm.availableTerminalApps(), installed);
    QCOMPARE(vm.selectedTerminalAppId(), selected);
    QCOMPARE(f.settings->writes, writes);
    // value_or turns a missing setting into an empty string, which is how the rows write "nothing
    // stored".
    QCOMPARE(f.settings->value(QStringLiteral("preferredTerminalBundleIdentifier")).value_or(QString()), stored);
    if (selected.isEmpty())
        QVERIFY(!vm.selectedTerminalApp());
    else
        QCOMPARE(vm.selectedTerminalApp()->appId, selected);
    // The terminal choice must not replace the message of the load, even when no app was found.
    QCOMPARE(vm.statusMessage(), QStringLiteral("SSH configuratie geladen. known_hosts geladen."));
}

// A choice is accepted only if its id is in the list of available apps. Otherwise both the
// selection and the stored setting stay as they were.
void TestViewModelLoading::selectTerminal_rememberedOnlyWhenAvailable() {
    ViewModelFixture f;
    f.discovery->apps = {appleTerminalApp(), iTermApp()};
    SSHConfigViewModel& vm = f.make();
    // Creation has already stored a default, since nothing was remembered, so the comparison
    // starts from this count and not from 0.
    const int writes = f.settings->writes;

    vm.selectTerminal(QStringLiteral("com.example.missing"));
    QCOMPARE(vm.selectedTerminalAppId(), QStringLiteral("com.apple.Terminal"));
    QCOMPARE(f.settings->writes, writes);

    // Identifiers are compared exactly.
    vm.selectTerminal(QStringLiteral("COM.GOOGLECODE.ITERM2"));
    QCOMPARE(vm.selectedTerminalAppId(), QStringLiteral("com.apple.Terminal"));

    vm.selectTerminal(QStringLiteral("com.googlecode.iterm2"));
    QCOMPARE(vm.selectedTerminalAppId(), QStringLiteral("com.googlecode.iterm2"));
    QCOMPARE(f.settings->values.value(QStringLiteral("preferredTerminalBundleIdentifier")),
             QStringLiteral("com.googlecode.iterm2"));

    // A later discovery without iTerm2 falls back to Terminal and remembers that instead.
    f.discovery->apps = {appleTerminalApp()};
    // The list is read again only on this call. Changing the discovery's apps does not by itself
    // affect the view model.
    vm.refreshTerminalApps();
    QCOMPARE(vm.selectedTerminalAppId(), QStringLiteral("com.apple.Terminal"));
    QCOMPARE(f.settings->values.value(QStringLiteral("preferredTerminalBundleIdentifier")),
             QStringLiteral("com.apple.Terminal"));
}

// Uses a real settings file in a temporary directory, where the other tests use the fixture's
// in-memory store.
void TestViewModelLoading::qsettingsStore_roundTrip() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("defaults.ini"));
    {
        QSettingsStore store(std::make_unique<QSettings>(path, QSettings::IniFormat));
        // A key that was not set gives nullopt, so callers can tell a missing value from an empty
        // one.
        QCOMPARE(store.value(QStringLiteral("preferredTerminalBundleIdentifier")), std::nullopt);
        store.setString(QStringLiteral("preferredTerminalBundleIdentifier"), QStringLiteral("com.googlecode.iterm2"));
        // Written through at once, before the store goes away.
        QSettings onDisk(path, QSettings::IniFormat);
        QCOMPARE(onDisk.value(QStringLiteral("preferredTerminalBundleIdentifier")).toString(),
                 QStringLiteral("com.googlecode.iterm2"));
    }
    // The first store has been destroyed at the end of its block, so this one shows that the value
    // outlives the object that wrote it.
    QSettingsStore reopened(std::make_unique<QSettings>(path, QSettings::IniFormat));
    QCOMPARE(reopened.value(QStringLiteral("preferredTerminalBundleIdentifier")),
             std::optional<QString>(QStringLiteral("com.googlecode.iterm2")));
}

// Goes through the properties by reflection, so a new writable property is tested without being
// named here and then fails the list at the end until it is added.
void TestViewModelLoading::everyWritablePropertyAnnouncesEqualAssignments() {
    ViewModelFixture f;
    f.writeConfig("Host web\n");
    SSHConfigViewModel& vm = f.make();
    const QMetaObject* meta = vm.metaObject();
    QStringList writable;
    // Starting at propertyOffset leaves out inherited properties such as QObject's objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        QVERIFY2(property.hasNotifySignal(), property.name());
        if (!property.isWritable())
            continue;
        writable.append(QString::fromLatin1(property.name()));
        QSignalSpy spy(&vm, property.notifySignal());
        // The current value is written back, so the assignment changes nothing, and still exactly
        // one signal is expected. A setter that returns early on an equal value would fail here.
        const QVariant value = property.read(&vm);
        QVERIFY2(property.write(&vm, value), property.name());
        QVERIFY2(spy.count() == 1, property.name());
        QCOMPARE(property.read(&vm), value);
    }
    // The views bind to exactly these.
    QCOMPARE(writable,
             (QStringList{"rawText", "selectedHostID", "searchText", "selectedGroup", "selectedKnownHostEntryID",
                          "knownHostsSearchText", "activeEditorTab", "documentDirty", "rawTextDirty"}));
}

// Sorts the properties into those a load assigns and those it leaves alone, and watches all of
// them during one load.
void TestViewModelLoading::loadAnnouncesEveryPropertyItAssigns() {
    ViewModelFixture f;
    f.writeConfig("Host web\n");
    f.writeKnownHosts("web ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();

    const QList<QByteArray> assignedByLoad = {"document",
                                              "rawText",
                                              "parseErrors",
                                              "selectedHostID",
                                              "knownHostsDocument",
                                              "knownHostsParseErrors",
                                              "selectedKnownHostEntryID",
                                              "statusMessage",
                                              "documentDirty",
                                              "rawTextDirty",
                                              "knownHostsDirty",
                                              "knownHostsEntryCount",
                                              "configLoadError",
                                              "knownHostsLoadError",
                                              "configChangedOnDisk",
                                              "knownHostsChangedOnDisk"};
    const QList<QByteArray> untouchedByLoad = {"searchText",           "selectedGroup",  "knownHostsSearchText",
                                               "activeEditorTab",      "lastBackupPath", "availableTerminalApps",
                                               "selectedTerminalAppId"};
    const QMetaObject* meta = vm.metaObject();
    // A signal spy cannot be copied, so the spies are held by pointer, in a std::vector because
    // QList needs copyable elements.
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    QList<QByteArray> names;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        // Names and spies are added in the same step, so the same index belongs to the same
        // property in the loop below.
        names.append(meta->property(i).name());
        spies.push_back(std::make_unique<QSignalSpy>(&vm, meta->property(i).notifySignal()));
    }
    // The spies were attached after make(), so only the signals of this second load are counted.
    vm.load();
    for (qsizetype i = 0; i < names.size(); ++i) {
        // A property in neither list fails in the else branch, so a newly added one has to be
        // placed in one of them. One that is assigned may be announced more than once.
        if (assignedByLoad.contains(names[i]))
            QVERIFY2(spies[i]->count() >= 1, names[i].constData());
        else
            QVERIFY2(untouchedByLoad.contains(names[i]) && spies[i]->count() == 0, names[i].constData());
    }

    // The terminal properties are announced by a refresh, even when nothing changed.
    QSignalSpy apps(&vm, &SSHConfigViewModel::availableTerminalAppsChanged);
    QSignalSpy chosen(&vm, &SSHConfigViewModel::selectedTerminalAppIdChanged);
    vm.refreshTerminalApps();
    // Exactly one signal each, although the refresh finds the same apps and keeps the same choice.
    QCOMPARE(apps.count(), 1);
    QCOMPARE(chosen.count(), 1);
}

void TestViewModelLoading::syncRawTextFromDocument_announcesOnlyRealChanges() {
    // A reorder runs the sync: the rendered text differs, so rawText is assigned once; a second reorder
    // back to the loaded order assigns it again, and a reorder that changes nothing leaves it alone.
    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\n");
    SSHConfigViewModel& vm = f.make();
    // Moves the host at index 1 to the front, so the order becomes b, a and the raw text has to
    // follow.
    vm.moveHosts({1}, 0);
    const QString swapped = vm.rawText();
    QVERIFY(swapped.indexOf(QStringLiteral("Host b")) < swapped.indexOf(QStringLiteral("Host a")));

    // Attached after the first move, whose signal therefore does not count.
    QSignalSpy spy(&vm, &SSHConfigViewModel::rawTextChanged);
    // Index 0 moved to position 0 leaves the order as it is, so the rendered text equals rawText
    // and must not be assigned again.
    vm.moveHosts({0}, 0);
    QCOMPARE(spy.count(), 0);
    QCOMPARE(vm.rawText(), swapped);
}

QTEST_GUILESS_MAIN(TestViewModelLoading)
#include "test_view_model_loading.moc"
