// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QSignalSpy>
#include <QTest>

using Tab = SSHConfigViewModel::EditorTab;

// The comment line, the runs of spaces around "me" and the blank last line make any tidying
// visible: a test that finds these exact bytes in the file knows the text was not rendered anew
// from the parsed document.
static const QString typedText = QStringLiteral("# mine, as typed\nHost typed\n    User   me   \n\n");

// Checks what parsing and saving do to the raw text, the structured document, their two dirty
// flags and the files on disk. Each test writes its starting files first and then calls make(),
// because the view model loads them there. It then brings text, document and flags into the state
// it needs, runs one action, and compares the status message, the flags, the file bytes and often
// the backups. The slots ending in _data supply the rows for the slot of the same name.
class TestViewModelRawSaving : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void parseRawText_data();
    void parseRawText();
    void saveRawText_refusedWithParseErrors();
    void saveRawText_writesTheTextAsTyped();
    void saveRawText_writeFailureKeepsFlags();
    void saveConfig_firstThenSecondSave();
    void saveConfig_writesDespiteParseErrorsAndClearsThem();
    void saveConfig_writeFailure();
    void saveActiveTab_data();
    void saveActiveTab();
    void saveKnownHosts_renumbersAndWrites();
    void saveKnownHosts_writeFailure();
};

void TestViewModelRawSaving::parseRawText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("hosts");
    QTest::addColumn<QString>("selected"); // first pattern of the selected host; empty: none

    QTest::newRow("empty text") << ""
                                << "Raw editor: parse gelukt." << 0 << "";
    // The three lines starting with a dash give one error each, yet both Host blocks become hosts.
    // The selection goes to "web", the second of them, since "*" is a wildcard.
    QTest::newRow("three errors still replace the document") << "Host *\n  -a\n  -b\nHost web\n  -c\n"
                                                             << "Raw editor: 3 parsefout(en)." << 2 << "web";
    // "a*" comes first but is a pattern, so the selection is expected on "b".
    QTest::newRow("clean") << "Host a*\nHost b\n"
                           << "Raw editor: parse gelukt." << 2 << "b";
}

void TestViewModelRawSaving::parseRawText() {
    QFETCH(QString, text);
    QFETCH(QString, status);
    QFETCH(int, hosts);
    QFETCH(QString, selected);

    ViewModelFixture f;
    // No row contains a host named "old", so a parse that read the file instead of the raw text
    // would fail the host count or the selection.
    f.writeConfig("Host old\n");
    SSHConfigViewModel& vm = f.make();
    vm.setRawText(text);
    // Both flags are raised by hand, so the checks after the call show that parsing clears neither
    // of them.
    vm.setRawTextDirty(true);
    vm.setDocumentDirty(true);

    vm.parseRawText();

    QCOMPARE(vm.statusMessage(), status);
    QCOMPARE(vm.document().hosts.size(), hosts);
    // The expected number of errors is read from the message: a 3 in it means three, anything else
    // none. A row with another number of errors needs this line changed too.
    QCOMPARE(vm.parseErrors().size(), status.contains(u'3') ? 3 : 0);
    QVERIFY(vm.documentDirty());
    // Parsing alone keeps the text "edited", so it is not overwritten from the document.
    QVERIFY(vm.rawTextDirty());
    QCOMPARE(vm.rawText(), text);
    // With no hosts the selected ID must be null. That case is split off because the other branch
    // dereferences the host it looks up.
    if (selected.isEmpty())
        QVERIFY(vm.selectedHostID().isNull());
    else
        QCOMPARE(hostWithID(vm.document(), vm.selectedHostID())->patterns.first(), selected);
    // The file is not touched by a parse.
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host old\n"));
}

// Unlike parseRawText(), which takes over a document with errors, saving stops at the first sign
// of them: the errors are reported, but document, selection, flags and file stay as they were.
void TestViewModelRawSaving::saveRawText_refusedWithParseErrors() {
    ViewModelFixture f;
    f.writeConfig("Host old\n");
    SSHConfigViewModel& vm = f.make();
    // A copy, not a reference: the later comparison needs the state from before the call, not the
    // document compared with itself.
    const SSHConfigDocument before = vm.document();
    const QUuid selected = vm.selectedHostID();
    vm.setRawText(QStringLiteral("Host web\n  -a\n  -b\n  -c\n"));
    vm.setRawTextDirty(true);
    vm.setDocumentDirty(true);

    vm.saveRawText();

    QCOMPARE(vm.statusMessage(), QStringLiteral("Niet opgeslagen door parsefouten."));
    QCOMPARE(vm.parseErrors().size(), 3);
    QCOMPARE(vm.parseErrors().first().line, 2);
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.selectedHostID(), selected);
    QVERIFY(vm.rawTextDirty());
    QVERIFY(vm.documentDirty());
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host old\n"));
    QVERIFY(f.backupsOf(f.configPath()).isEmpty());
}

void TestViewModelRawSaving::saveRawText_writesTheTextAsTyped() {
    ViewModelFixture f;
    SSHConfigViewModel& vm = f.make();
    vm.setRawText(typedText);
    vm.setRawTextDirty(true);
    vm.setDocumentDirty(true);

    // No file before: no backup.
    vm.saveRawText();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Raw config opgeslagen naar ") + f.configPath() + u'.');
    QCOMPARE(vm.lastBackupPath(), QString());
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), typedText.toUtf8());
    QVERIFY(!vm.rawTextDirty());
    // Both flags drop together, since the saved text has also been parsed into the document and
    // file, text and document now agree.
    QVERIFY(!vm.documentDirty());
    QCOMPARE(hostAliases(vm.document().hosts), QList<QString>{"typed"});
    QCOMPARE(hostWithID(vm.document(), vm.selectedHostID())->patterns.first(), QStringLiteral("typed"));

    // Over the existing file: a backup with the earlier content.
    const QString second = QStringLiteral("Host second\n");
    vm.setRawText(second);
    vm.saveRawText();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Raw config opgeslagen naar ") + f.configPath() + " met backup.");
    QVERIFY(!vm.lastBackupPath().isEmpty());
    QCOMPARE(ViewModelFixture::readFile(vm.lastBackupPath()), typedText.toUtf8());
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), second.toUtf8());
}

void TestViewModelRawSaving::saveRawText_writeFailureKeepsFlags() {
    ViewModelFixture f;
    f.writeConfig("Host old\n");
    SSHConfigViewModel& vm = f.make();
    vm.setActiveEditorTab(Tab::raw);
    vm.setRawText(QStringLiteral("Host typed\n"));
    vm.setRawTextDirty(true);
    // The flag alone does not get the save refused. No host was added here, so the document holds
    // no edit the text would lose, and the save goes on to the write. In saveActiveTab() below a
    // host is added, and there the same flags lead to a refusal.
    vm.setDocumentDirty(true);
    // Set after make(), so loading has already succeeded and the save is what fails.
    f.fileManager->failWrites = true;

    vm.saveActiveTab();

    QCOMPARE(vm.statusMessage(), QStringLiteral("Opslaan mislukt: Schijf vol."));
    QVERIFY(vm.rawTextDirty());
    QVERIFY(vm.documentDirty());
    // The parsed text is the document now, even though the write failed.
    QCOMPARE(hostAliases(vm.document().hosts), QList<QString>{"typed"});
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host old\n"));

    // The typed text is still what the raw tab saves next time.
    f.fileManager->failWrites = false;
    // Nothing is typed or marked again between the two saves: the text and flags kept from the
    // failed one must be enough.
    vm.saveActiveTab();
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host typed\n"));
    QVERIFY(!vm.rawTextDirty());
}

void TestViewModelRawSaving::saveConfig_firstThenSecondSave() {
    ViewModelFixture f;
    SSHConfigViewModel& vm = f.make();
    vm.addHost();

    vm.saveConfig();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Opgeslagen naar ") + f.configPath() + u'.');
    QCOMPARE(vm.lastBackupPath(), QString());
    // Rendered from the document after the save; the raw text and the file must both match it, so
    // the three views cannot drift apart.
    const QString rendered = vm.parser().renderKeepingLayout(vm.document());
    QCOMPARE(vm.rawText(), rendered);
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), rendered.toUtf8());
    QVERIFY(!vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());

    // Saving without changes writes nothing and makes no backup: the file already holds the text.
    QSignalSpy backupSpy(&vm, &SSHConfigViewModel::lastBackupPathChanged);
    QSignalSpy dirtySpy(&vm, &SSHConfigViewModel::documentDirtyChanged);
    QSignalSpy rawSpy(&vm, &SSHConfigViewModel::rawTextChanged);
    vm.saveConfig();
    QCOMPARE(backupSpy.count(), 0);
    QCOMPARE(dirtySpy.count(), 1); // false again, announced all the same
    QCOMPARE(rawSpy.count(), 1);
    QCOMPARE(vm.statusMessage(), QStringLiteral("Opgeslagen naar ") + f.configPath() + u'.');
    QVERIFY(f.backupsOf(f.configPath()).isEmpty());
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), rendered.toUtf8());

    // A changed text is written over it, with a backup of what was there.
    vm.addHost();
    vm.saveConfig();
    // The count runs on from the 0 checked above, so this 1 belongs to the save of the second
    // added host.
    QCOMPARE(backupSpy.count(), 1);
    QCOMPARE(vm.statusMessage(), QStringLiteral("Opgeslagen naar ") + f.configPath() + " met backup.");
    QCOMPARE(f.backupsOf(f.configPath()).size(), 1);
    QCOMPARE(QFileInfo(vm.lastBackupPath()).fileName(), f.backupsOf(f.configPath()).first());
    QCOMPARE(ViewModelFixture::readFile(vm.lastBackupPath()), rendered.toUtf8());

    // A later save of known_hosts without an earlier file leaves the backup path alone, and with no
    // entry to write it makes no file either.
    const QString backup = vm.lastBackupPath();
    vm.saveKnownHosts();
    QCOMPARE(vm.lastBackupPath(), backup);
    QVERIFY(!QFileInfo::exists(f.knownHostsPath()));
}

// A structured save writes the rendered document, not the raw text, so parse errors do not block
// it as they block saveRawText(). Once the file holds the rendering, the old errors no longer
// describe it and are cleared.
void TestViewModelRawSaving::saveConfig_writesDespiteParseErrorsAndClearsThem() {
    ViewModelFixture f;
    f.writeConfig("Host web\n  -broken\n");
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.parseErrors().size(), 1);

    vm.saveConfig();

    QVERIFY(vm.parseErrors().isEmpty());
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), vm.parser().render(vm.document()).toUtf8());
    // A backup is made only when the bytes change, so this ending also shows that the rendering
    // differs from the loaded file.
    QVERIFY(vm.statusMessage().endsWith(QStringLiteral(" met backup.")));
}

void TestViewModelRawSaving::saveConfig_writeFailure() {
    ViewModelFixture f;
    f.writeConfig("Host web\n  -broken\n");
    SSHConfigViewModel& vm = f.make();
    vm.addHost();
    // Raised by hand so that the check after the failed write can show it was not cleared.
    vm.setRawTextDirty(true);
    f.fileManager->failWrites = true;

    vm.saveConfig();

    QCOMPARE(vm.statusMessage(), QStringLiteral("Opslaan mislukt: Schijf vol."));
    // The rendered text stays, the flags and errors do too.
    QCOMPARE(vm.rawText(), vm.configTextToSave());
    QVERIFY(vm.documentDirty());
    QVERIFY(vm.rawTextDirty());
    QCOMPARE(vm.parseErrors().size(), 1);
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host web\n  -broken\n"));
}

void TestViewModelRawSaving::saveActiveTab_data() {
    QTest::addColumn<Tab>("tab");
    QTest::addColumn<bool>("rawTextDirty");
    QTest::addColumn<bool>("documentDirty");
    // "refused", "rendered", "shown" (the rendering, saved as the raw tab's text), "known_hosts"
    QTest::addColumn<QString>("saved");

    // Every row has a structured edit (Add Host); a raw text marked dirty holds typed edits too, and
    // then neither tab may silently win.
    QTest::newRow("structured, typed text refused") << Tab::structured << true << true << "refused";
    QTest::newRow("structured, clean") << Tab::structured << false << false << "rendered";
    QTest::newRow("known_hosts, config changes left") << Tab::knownHosts << true << true << "known_hosts";
    QTest::newRow("raw, typed and structured edits refused") << Tab::raw << true << true << "refused";
    // The document flag is down here, but the added host is still in the document and missing from
    // the text. The refusal must follow from that difference, not from the flag.
    QTest::newRow("raw, typed without structured flag refused") << Tab::raw << true << false << "refused";
    // This row takes the structured save and its message, "Opgeslagen naar", while the "shown" row
    // below reports "Raw config opgeslagen naar". The bytes written are the same rendering in
    // both.
    QTest::newRow("raw, only structured edits") << Tab::raw << false << true << "rendered";
    // The raw tab shows the document when it has no typed edits, so that is what is saved.
    QTest::newRow("raw, nothing dirty saves what the tab shows") << Tab::raw << false << false << "shown";
}

void TestViewModelRawSaving::saveActiveTab() {
    QFETCH(Tab, tab);
    QFETCH(bool, rawTextDirty);
    QFETCH(bool, documentDirty);
    QFETCH(QString, saved);

    ViewModelFixture f;
    f.writeConfig("Host web\n");
    f.writeKnownHosts("a ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    vm.addHost(); // a structured edit the raw text does not show
    // Set in every row, also where the text counts as clean. It then stands for a stale text that
    // must be replaced by the rendering and must not reach the file.
    vm.setRawText(typedText);
    // The flags come after the edits, so that the row's values apply and not whatever addHost() or
    // setRawText() left behind.
    vm.setRawTextDirty(rawTextDirty);
    vm.setDocumentDirty(documentDirty);
    vm.setActiveEditorTab(tab);
    const SSHConfigDocument documentBefore = vm.document();

    vm.saveActiveTab();

    const QByteArray config = ViewModelFixture::readFile(f.configPath());
    const QByteArray knownHosts = ViewModelFixture::readFile(f.knownHostsPath());
    if (saved == QStringLiteral("known_hosts")) {
        QCOMPARE(config, QByteArray("Host web\n"));
        QVERIFY(f.backupsOf(f.configPath()).isEmpty());
        // known_hosts itself is unchanged: nothing to write, no backup.
        QVERIFY(f.backupsOf(f.knownHostsPath()).isEmpty());
        QCOMPARE(knownHosts, QByteArray("a ssh-ed25519 AAAA\n"));
        QVERIFY(vm.statusMessage().startsWith(QStringLiteral("known_hosts opgeslagen naar ")));
        QVERIFY(vm.documentDirty());
        QCOMPARE(vm.rawText(), typedText);
        return;
    }
    QVERIFY(f.backupsOf(f.knownHostsPath()).isEmpty());
    QCOMPARE(knownHosts, QByteArray("a ssh-ed25519 AAAA\n"));
    if (saved == QStringLiteral("refused")) {
        QCOMPARE(config, QByteArray("Host web\n"));
        QVERIFY2(vm.statusMessage().contains(QStringLiteral("Kies Parse in de Raw Editor")),
                 qPrintable(vm.statusMessage()));
        // Both sides keep their edits for the user to resolve.
        QCOMPARE(vm.rawText(), typedText);
        QCOMPARE(vm.document(), documentBefore);
        // The document flag is not checked here, because the refused rows start with both values
        // of it.
        QVERIFY(vm.rawTextDirty());
        return;
    } else {
        // Rendered from the copy taken before the save, so a save that altered the document could
        // not alter the expected text along with it.
        const QString rendered = vm.parser().renderKeepingLayout(documentBefore);
        QCOMPARE(config, rendered.toUtf8());
        QCOMPARE(vm.rawText(), rendered);
        if (saved == QStringLiteral("shown")) {
            QVERIFY(vm.statusMessage().startsWith(QStringLiteral("Raw config opgeslagen naar ")));
            // A raw save replaces the document with one parsed from the text, so only the aliases
            // are compared. The structured save further down must leave the whole document equal.
            QCOMPARE(hostAliases(vm.document().hosts), hostAliases(documentBefore.hosts));
            QVERIFY(!vm.documentDirty());
            return;
        }
        QVERIFY(vm.statusMessage().startsWith(QStringLiteral("Opgeslagen naar ")));
        QCOMPARE(vm.document(), documentBefore);
    }
    QVERIFY(!vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());
}

void TestViewModelRawSaving::saveKnownHosts_renumbersAndWrites() {
    ViewModelFixture f;
    f.writeKnownHosts("a ssh-ed25519 AAAA\n"
                      "# note\n"
                      "b ssh-ed25519 BBBB\n"
                      "\n"
                      "c ssh-ed25519 CCCC\n"
                      "d ssh-ed25519 DDDD");
    SSHConfigViewModel& vm = f.make();
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().at(1).id); // b
    vm.deleteSelectedKnownHostEntry();
    QVERIFY(vm.knownHostsDirty());

    vm.saveKnownHosts();

    QVERIFY(!vm.knownHostsDirty());
    QCOMPARE(vm.statusMessage(), QStringLiteral("known_hosts opgeslagen naar ") + f.knownHostsPath() + " met backup.");
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()),
             QByteArray("a ssh-ed25519 AAAA\n# note\n\nc ssh-ed25519 CCCC\nd ssh-ed25519 DDDD"));
    const auto& records = vm.knownHostsDocument().records;
    // Each line of the file is one record, comments and blank lines included, so an entry's line
    // number is its index plus 1. Records of another kind have no number to check and are skipped.
    for (qsizetype i = 0; i < records.size(); ++i)
        if (const auto* entry = std::get_if<KnownHostEntry>(&records[i].kind))
            QCOMPARE(entry->lineNumber, i + 1);
    // The entry at record position 4 is on line 5.
    QCOMPARE(std::get<KnownHostEntry>(records[4].kind).lineNumber, 5);
    // 18 bytes is the first line without its newline.
    QCOMPARE(ViewModelFixture::readFile(vm.lastBackupPath()).left(18), QByteArray("a ssh-ed25519 AAAA"));
}

void TestViewModelRawSaving::saveKnownHosts_writeFailure() {
    ViewModelFixture f;
    f.writeKnownHosts("a ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    // This edit alone makes known_hosts dirty; no flag is set by hand, and the failed write must
    // leave it dirty.
    vm.setMarker(KnownHostMarker::revoked);
    f.fileManager->failWrites = true;

    vm.saveKnownHosts();

    QCOMPARE(vm.statusMessage(), QStringLiteral("known_hosts opslaan mislukt: Schijf vol."));
    QVERIFY(vm.knownHostsDirty());
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), QByteArray("a ssh-ed25519 AAAA\n"));
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestViewModelRawSaving)
#include "test_view_model_raw_saving.moc"
