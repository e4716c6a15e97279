// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

#include <cstdio>

using Choice = SSHConfigViewModel::OutsideChangeChoice;
using File = SSHConfigViewModel::SSHFile;

// Other writers of the two files (ssh after a first connection, editors, dotfiles tools), files
// that failed to load, the two config tabs disagreeing, and OpenSSH's judgement before a config
// save: nothing anyone wrote is lost without the user choosing so.
class TestViewModelOutsideChanges : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knownHostsAppendIsMergedIntoTheSave();
    // QtTest pairs a slot with its _data slot by name: the _data slot builds the table, then the
    // test slot runs once per row with a new fixture.
    void outsideRewrite_data();
    void outsideRewrite();
    void failedLoadIsNeverWrittenOver_data();
    void failedLoadIsNeverWrittenOver();
    void rawTabShowsTheDocumentUntilTyped();
    void openSSHCheck_data();
    void openSSHCheck();
    void interruptedSaveFilesRemovedAtLoad();
    void watcherReloadsOrFlags();
    void watcherSeesACreatedFile();
};

namespace {

// Log of the questions the view model asked. It lives at file scope because the callbacks from
// answering() write to it during a later save, while the test bodies read it afterwards.
QStringList recordedDecisions;

// Builds callbacks that log the question and return a fixed answer. The answers are captured by
// value, since the callbacks run after this function has returned. Calling it also empties the
// log, so questions from an earlier phase don't count.
SSHConfigViewModel::SaveDecisions answering(Choice choice, bool saveRaw = false) {
    recordedDecisions.clear();
    SSHConfigViewModel::SaveDecisions decisions;
    decisions.outsideChange = [choice](File file, const QString& path) {
        // The entry is the file kind, a space and the path, which lets outsideRewrite() compare
        // the complete string.
        recordedDecisions.append((file == File::config ? QStringLiteral("config ") : QStringLiteral("known_hosts ")) +
                                 path);
        return choice;
    };
    decisions.saveRawOverFailedLoad = [saveRaw](const QString& path, const QString& reason) {
        // The reason follows the path, so failedLoadIsNeverWrittenOver() matches just the start of
        // this entry.
        recordedDecisions.append(QStringLiteral("raw ") + path + u' ' + reason);
        return saveRaw;
    };
    return decisions;
}

// Moves the modification time two days back. A failing QVERIFY leaves this helper but not the
// calling test, which then continues.
void setOldModificationTime(const QString& path) {
    QFile file(path);
    // setFileTime() needs an open file. ReadWrite keeps the content, where plain WriteOnly would
    // truncate it.
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addDays(-2), QFileDevice::FileModificationTime));
}

} // namespace

void TestViewModelOutsideChanges::knownHostsAppendIsMergedIntoTheSave() {
    ViewModelFixture f;
    f.writeKnownHosts("a.example ssh-ed25519 AAAA\nb.example ssh-ed25519 BBBB\n");
    SSHConfigViewModel& vm = f.make();
    // The answer should never be needed here. If the save did ask, the log would no longer be
    // empty and the check below would fail.
    vm.setSaveDecisions(answering(Choice::overwrite));
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);
    vm.toggleCommentOnSelectedEntry();
    QVERIFY(vm.knownHostsDirty());

    // What ssh does after a first connection: one more line at the end.
    QFile file(f.knownHostsPath());
    // Append mode leaves the loaded bytes as an exact prefix of the new file, which is what sets
    // this case apart from outsideRewrite(). No event loop runs before the save, so the save
    // itself has to notice the extra lines.
    QVERIFY(file.open(QIODevice::Append));
    file.write("new.example ssh-ed25519 NNNN\n|1|bad line\n");
    file.close();

    vm.saveKnownHosts();

    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()),
             QByteArray("a.example ssh-ed25519 AAAA\n# b.example ssh-ed25519 BBBB\nnew.example ssh-ed25519 NNNN\n"
                        "|1|bad line\n"));
    QVERIFY2(recordedDecisions.isEmpty(), "an append is merged without asking");
    // The message counts lines, not entries, so the malformed line is included in the 2.
    QVERIFY2(vm.statusMessage().contains(QStringLiteral("2 regel(s) die buiten Torvane zijn toegevoegd")),
             qPrintable(vm.statusMessage()));
    QVERIFY(!vm.knownHostsDirty());
    const QList<KnownHostEntry> entries = entriesOf(vm.knownHostsDocument());
    // Two loaded entries plus new.example make 3. The commented-out entry still counts, the
    // malformed line does not.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.at(2).hosts, QStringList{QStringLiteral("new.example")});
    QCOMPARE(entries.at(2).lineNumber, 3);
    // The edited entry stays selected; the bad appended line is reported on its own line number.
    QCOMPARE(vm.selectedKnownHostEntryID(), entries.at(1).id);
    QCOMPARE(vm.knownHostsParseErrors().size(), 1);
    // Line numbers refer to the merged file: two loaded lines, then new.example on 3 and the
    // malformed line on 4.
    QCOMPARE(vm.knownHostsParseErrors().first().line, 4);
    // The backup holds what was on disk, append included.
    const QStringList backups = f.backupsOf(f.knownHostsPath());
    QCOMPARE(backups.size(), 1);

    // The merged lines are now ours: a second save writes the same bytes, unasked.
    const QByteArray saved = ViewModelFixture::readFile(f.knownHostsPath());
    vm.saveKnownHosts();
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), saved);
    QVERIFY(recordedDecisions.isEmpty());
}

// Two files times three answers gives six rows, so both files are held to the same rules.
void TestViewModelOutsideChanges::outsideRewrite_data() {
    QTest::addColumn<File>("file");
    QTest::addColumn<Choice>("choice");
    for (File file : {File::config, File::knownHosts}) {
        const char* name = file == File::config ? "config" : "known_hosts";
        QTest::addRow("%s, reload", name) << file << Choice::reload;
        QTest::addRow("%s, overwrite", name) << file << Choice::overwrite;
        QTest::addRow("%s, cancel", name) << file << Choice::cancel;
    }
}

void TestViewModelOutsideChanges::outsideRewrite() {
    QFETCH(File, file);
    QFETCH(Choice, choice);
    ViewModelFixture f;
    f.writeConfig("Host mine\n  User me\n");
    f.writeKnownHosts("a.example ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSaveDecisions(answering(choice));
    const bool config = file == File::config;
    const QString path = config ? f.configPath() : f.knownHostsPath();
    // This text does not begin with the loaded content, so it can't be taken for an append and the
    // user has to be asked.
    const QByteArray theirs =
        config ? QByteArray("Host theirs\n  User them\n") : QByteArray("z.example ssh-rsa ZZZZ\n");
    // The unsaved edit has to exist before the outside write, otherwise there would be nothing to
    // lose and the three answers would not differ. The toggle relies on an entry being selected
    // after loading, as none is selected here.
    if (config)
        vm.addHost();
    else
        vm.toggleCommentOnSelectedEntry();
    ViewModelFixture::writeFile(path, theirs);

    if (config)
        vm.saveConfig();
    else
        vm.saveKnownHosts();

    // Comparing the whole list also proves that the question came exactly once and named the right
    // file.
    QCOMPARE(recordedDecisions,
             QStringList{(config ? QStringLiteral("config ") : QStringLiteral("known_hosts ")) + path});
    const QByteArray onDisk = ViewModelFixture::readFile(path);
    const bool dirty = config ? vm.documentDirty() : vm.knownHostsDirty();
    const bool flagged = config ? vm.configChangedOnDisk() : vm.knownHostsChangedOnDisk();
    switch (choice) {
    // Reload writes nothing, so there is no backup. The edit is dropped and the document now comes
    // from the other writer's text.
    case Choice::reload:
        QCOMPARE(onDisk, theirs);
        QVERIFY(f.backupsOf(path).isEmpty());
        QVERIFY(!dirty);
        if (config)
            QCOMPARE(hostAliases(vm.document().hosts), QList<QString>{"theirs"});
        else
            QCOMPARE(entriesOf(vm.knownHostsDocument()).first().hosts, QStringList{"z.example"});
        QVERIFY2(vm.statusMessage().contains(QStringLiteral("opnieuw geladen, je wijzigingen zijn verworpen")),
                 qPrintable(vm.statusMessage()));
        break;
    case Choice::overwrite: {
        // The expected bytes are rendered from the document after the save, so this checks that
        // disk and memory agree.
        const QString ours =
            config ? vm.parser().renderKeepingLayout(vm.document()) : vm.knownHostsService().render(vm.knownHostsDocument());
        QCOMPARE(onDisk, ours.toUtf8());
        const QStringList backups = f.backupsOf(path);
        QCOMPARE(backups.size(), 1);
        // backupsOf() gives names without a directory, so the name is resolved next to the file.
        // The backup must hold the outside version, the one being replaced, and not the text
        // loaded at the start.
        QCOMPARE(ViewModelFixture::readFile(QFileInfo(path).dir().filePath(backups.first())), theirs);
        QVERIFY(!dirty);
        QVERIFY2(vm.statusMessage().contains(QStringLiteral("daarin staat de versie van buiten Torvane")),
                 qPrintable(vm.statusMessage()));
        break;
    }
    // Cancel keeps both sides: their text on disk, the edit in memory. The dirty and
    // changed-on-disk flags both stay set.
    case Choice::cancel:
        QCOMPARE(onDisk, theirs);
        QVERIFY(f.backupsOf(path).isEmpty());
        QVERIFY(dirty);
        QVERIFY(flagged);
        // Two wordings are accepted because the phrase may open the message, with a capital, or
        // come later in it.
        QVERIFY2(vm.statusMessage().contains(QStringLiteral("niet opgeslagen: ") + path) ||
                     vm.statusMessage().startsWith(QStringLiteral("Niet opgeslagen: ") + path),
                 qPrintable(vm.statusMessage()));
        break;
    }
}

void TestViewModelOutsideChanges::failedLoadIsNeverWrittenOver_data() {
    QTest::addColumn<File>("file");
    QTest::addColumn<QByteArray>("bytes");
    // The byte 0xff can't occur anywhere in valid UTF-8.
    QTest::newRow("config with an invalid UTF-8 byte") << File::config << QByteArray("Host a\n  User b\xff\n");
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. It is 2 bytes of byte order mark plus 7 characters of 2 bytes each, 16 in all.
    QTest::newRow("config in UTF-16") << File::config << QByteArray("\xff\xfeH\0o\0s\0t\0 \0a\0\n\0", 16);
    QTest::newRow("known_hosts with an invalid UTF-8 byte")
        << File::knownHosts << QByteArray("a.example ssh-ed25519 AA\xc3(A\n");
}

void TestViewModelOutsideChanges::failedLoadIsNeverWrittenOver() {
    QFETCH(File, file);
    QFETCH(QByteArray, bytes);
    ViewModelFixture f;
    const bool config = file == File::config;
    const QString path = config ? f.configPath() : f.knownHostsPath();
    f.writeConfig("Host kept\n");
    f.writeKnownHosts("kept.example ssh-ed25519 KKKK\n");
    // Both files are first written in good form and one is then replaced, so just the file under
    // test fails to load.
    ViewModelFixture::writeFile(path, bytes);
    SSHConfigViewModel& vm = f.make();
    vm.setSaveDecisions(answering(Choice::overwrite, false));
    const QString error = config ? vm.configLoadError() : vm.knownHostsLoadError();
    QVERIFY(!error.isEmpty());
    QVERIFY2(vm.statusMessage().contains(error), qPrintable(vm.statusMessage()));

    // Ctrl+S on the tab of the file, an edit and a save, and Save Raw without confirmation.
    vm.setActiveEditorTab(config ? SSHConfigViewModel::EditorTab::structured
                                 : SSHConfigViewModel::EditorTab::knownHosts);
    vm.saveActiveTab();
    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("Niet opgeslagen: ") + path), qPrintable(vm.statusMessage()));
    QVERIFY(vm.statusMessage().contains(error));
    if (config) {
        vm.addHost();
        vm.saveConfig();
        vm.setRawText(QStringLiteral("Host typed\n"));
        // The flags are set by hand to put the model in the state of typed, unsaved text on top of
        // a changed document.
        vm.setRawTextDirty(true);
        vm.setDocumentDirty(true);
        vm.saveRawText();
        // Exactly one question: the two structured saves were refused without asking, and just
        // saveRawText() offers to replace the file.
        QCOMPARE(recordedDecisions.size(), 1);
        QVERIFY(recordedDecisions.first().startsWith(QStringLiteral("raw ") + path));
    } else {
        vm.saveKnownHosts();
        vm.saveAll();
    }
    // Checked after all the attempts together: unchanged bytes and no backup mean that none of
    // them wrote.
    QCOMPARE(ViewModelFixture::readFile(path), bytes);
    QVERIFY(f.backupsOf(path).isEmpty());

    if (config) {
        // Confirmed, the typed text replaces it; the old bytes stay in the backup.
        vm.setSaveDecisions(answering(Choice::cancel, true));
        vm.saveRawText();
        QCOMPARE(ViewModelFixture::readFile(path), QByteArray("Host typed\n"));
        QCOMPARE(f.backupsOf(path).size(), 1);
        // A successful save ends the failed-load state, since the file now holds text the model
        // wrote itself.
        QVERIFY(vm.configLoadError().isEmpty());
    }
}

void TestViewModelOutsideChanges::rawTabShowsTheDocumentUntilTyped() {
    ViewModelFixture f;
    // The uneven spacing matters: a raw tab that showed a normalised rendering would differ from
    // it.
    f.writeConfig("Host web\n    User  me\n");
    SSHConfigViewModel& vm = f.make();
    vm.setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    // Untouched, the raw tab shows the file as it is written.
    QCOMPARE(vm.rawText(), QStringLiteral("Host web\n    User  me\n"));

    vm.setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    vm.addHost();
    vm.setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    // After a structured edit the raw tab shows what a structured save would write, not the old
    // file text.
    QCOMPARE(vm.rawText(), vm.configTextToSave());

    // Typed text stays as typed when the tab is shown again, and Parse resolves a disagreement.
    vm.setRawText(vm.rawText() + QStringLiteral("\nHost typed\n"));
    vm.setRawTextDirty(true);
    vm.setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    // The document now changes while the raw tab holds typed text. Neither contains the other's
    // change, so saveConfig() has to refuse and leave the file as it was.
    vm.deleteSelectedHost();
    vm.saveConfig();
    QVERIFY(vm.statusMessage().contains(QStringLiteral("Kies Parse in de Raw Editor")));
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host web\n    User  me\n"));
    vm.setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    QVERIFY(vm.rawText().endsWith(QStringLiteral("Host typed\n")));
    // Parse takes the typed text into the document, so both tabs agree and the save that was
    // refused before can go ahead from the raw tab.
    vm.parseRawText();
    vm.saveActiveTab();
    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("Raw config opgeslagen")), qPrintable(vm.statusMessage()));
    QVERIFY(ViewModelFixture::readFile(f.configPath()).endsWith("Host typed\n"));
}

void TestViewModelOutsideChanges::openSSHCheck_data() {
    QTest::addColumn<QString>("program");
    QTest::addColumn<bool>("raw");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("written");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("errorLine"); // in the raw editor's list; 0: none

    const QString ssh = QStringLiteral("ssh");
    const QString missing = QStringLiteral("/nonexistent/bin/ssh");
    // QtTest stores a streamed string literal as a QString, which fits the QString columns.
    // Frobnicate is on the third line of the text, hence 3 both in the message and in the error
    // list.
    QTest::newRow("raw, unknown option rejected")
        << ssh << true << "Host a\n  User me\n  Frobnicate yes\n"
        << false << "OpenSSH weigert de configuratie: regel 3: Bad configuration option: frobnicate" << 3;
    QTest::newRow("raw, bad port rejected") << ssh << true << "Host a\n  Port abc\n"
                                            << false << "OpenSSH weigert de configuratie: regel 2:" << 2;
    QTest::newRow("raw, accepted") << ssh << true << "Host a\n  Port 2222\n" << true << "Raw config opgeslagen" << 0;
    // The check runs on the rendered document here, so the row leaves the line number open and
    // expects no entry in the raw editor's list.
    QTest::newRow("structured, unknown option rejected") << ssh << false << "Host a\n  Frobnicate yes\n"
                                                         << false << "OpenSSH weigert de configuratie: regel" << 0;
    QTest::newRow("raw, Match exec skipped")
        << ssh << true << "Match exec \"true\"\n  User me\n"
        << true << "de opdrachten van Match exec zijn daarbij niet uitgevoerd" << 0;
    // The same unknown option is saved here: without ssh there is no verdict, and a missing
    // program must not block saving. The status says that the check was skipped.
    QTest::newRow("structured, ssh missing skipped") << missing << false << "Host a\n  Frobnicate yes\n"
                                                     << true << "ssh is niet geïnstalleerd" << 0;
}

void TestViewModelOutsideChanges::openSSHCheck() {
    QFETCH(QString, program);
    QFETCH(bool, raw);
    QFETCH(QString, text);
    QFETCH(bool, written);
    QFETCH(QString, status);
    QFETCH(int, errorLine);
    // Rows that need the real program are skipped on a machine without it. The row with the
    // missing path still runs, as its program is not plain "ssh".
    if (program == u"ssh" && QStandardPaths::findExecutable(program).isEmpty())
        QSKIP("ssh is not installed");

    ViewModelFixture f;
    f.writeConfig("Host before\n");
    // The model is built directly instead of through make(), so that the row can hand in a check
    // with its own program.
    f.vm = std::make_unique<SSHConfigViewModel>(f.files, f.discovery, f.launcher, f.settings,
                                                std::make_shared<OpenSSHConfigCheck>(program, f.scratch.path()));
    SSHConfigViewModel& vm = *f.vm;
    if (raw) {
        vm.setRawText(text);
        vm.setRawTextDirty(true);
        vm.setDocumentDirty(true);
        vm.saveRawText();
    } else {
        // The structured side gets the text as a parsed document, then saves its rendering.
        vm.setRawText(text);
        vm.setRawTextDirty(true);
        vm.parseRawText();
        // Clearing the flag after the parse tells the model that the tabs agree. With it still
        // set, saveConfig() could refuse because of unparsed raw text and never reach the check.
        vm.setRawTextDirty(false);
        vm.saveConfig();
    }

    QVERIFY2(vm.statusMessage().contains(status), qPrintable(vm.statusMessage()));
    const QByteArray onDisk = ViewModelFixture::readFile(f.configPath());
    if (written) {
        // A structured save writes a rendering that may differ from the input text, so the test
        // asks just that the old content is gone.
        QVERIFY(onDisk != "Host before\n");
        QVERIFY(!vm.documentDirty());
    } else {
        // A rejected save leaves no trace on disk, not even a backup, and the document stays dirty
        // so the user can correct it and save again.
        QCOMPARE(onDisk, QByteArray("Host before\n"));
        QVERIFY(f.backupsOf(f.configPath()).isEmpty());
        QVERIFY(vm.documentDirty());
        QVERIFY(vm.statusMessage().endsWith(QStringLiteral("Er is niets opgeslagen.")));
    }
    if (errorLine > 0) {
        QVERIFY(!vm.parseErrors().isEmpty());
        QCOMPARE(vm.parseErrors().first().line, errorLine);
    }
}

void TestViewModelOutsideChanges::interruptedSaveFilesRemovedAtLoad() {
    ViewModelFixture f;
    f.writeConfig("Host a\n");
    const QString leftover = f.scratch.sshPath(QStringLiteral(".config.saving-AbC123"));
    const QString other = f.scratch.sshPath(QStringLiteral(".known_hosts.saving-xyz789"));
    ViewModelFixture::writeFile(leftover, "Host half");
    ViewModelFixture::writeFile(other, "half");
    // The files are aged before make(), because the clean-up happens during that load.
    setOldModificationTime(leftover);
    setOldModificationTime(other);

    SSHConfigViewModel& vm = f.make();

    QVERIFY(!QFileInfo::exists(leftover));
    QVERIFY(!QFileInfo::exists(other));
    // The count covers both files together: one leftover of config and one of known_hosts.
    QVERIFY2(vm.statusMessage().endsWith(
                 QStringLiteral("2 achtergebleven bestand(en) van een onderbroken opslag verwijderd.")),
             qPrintable(vm.statusMessage()));
    // A second load finds nothing to remove, so the notice must not come back.
    vm.load();
    QVERIFY(!vm.statusMessage().contains(QStringLiteral("achtergebleven")));
}

void TestViewModelOutsideChanges::watcherReloadsOrFlags() {
    ViewModelFixture f;
    f.writeConfig("Host one\nHost two\n");
    f.writeKnownHosts("a.example ssh-ed25519 AAAA\nb.example ssh-ed25519 BBBB\n");
    SSHConfigViewModel& vm = f.make();
    // The second item is selected in both files. Host two moves from index 1 to 2 in the rewrite
    // below, so keeping the index would select Host one.
    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);

    // Without unsaved edits: reloaded, the selection follows the patterns and the line.
    f.writeConfig("Host zero\nHost one\nHost two\n");
    ViewModelFixture::writeFile(f.knownHostsPath(), "x.example ssh-ed25519 XXXX\nb.example ssh-ed25519 BBBB\n");
    // Change notices arrive through the event loop. QTRY_COMPARE keeps it running until the value
    // matches or the timeout passes, where a plain QCOMPARE would look too early.
    QTRY_COMPARE(hostAliases(vm.document().hosts), (QList<QString>{"zero", "one", "two"}));
    QCOMPARE(hostWithID(vm.document(), vm.selectedHostID())->patterns, QStringList{"two"});
    QTRY_COMPARE(entriesOf(vm.knownHostsDocument()).first().hosts, QStringList{"x.example"});
    QCOMPARE(vm.selectedKnownHostEntry()->hosts, QStringList{"b.example"});
    QVERIFY(!vm.configChangedOnDisk());

    // Our own save is no outside change.
    vm.addHost();
    vm.saveConfig();
    const QString saved = vm.statusMessage();
    // The wait gives a late notice of our own write time to arrive. Without it the next checks
    // would pass before the watcher had a chance to react.
    QTest::qWait(300);
    QCOMPARE(vm.statusMessage(), saved);
    QVERIFY(!vm.configChangedOnDisk());

    // With unsaved edits: flagged, nothing replaced until the user chooses Reload.
    vm.addHost();
    // A copy taken before the outside write, to show that the flag goes up without touching the
    // edited document.
    const SSHConfigDocument edited = vm.document();
    f.writeConfig("Host theirs\n");
    QTRY_VERIFY(vm.configChangedOnDisk());
    QCOMPARE(vm.document(), edited);
    QVERIFY(vm.statusMessage().contains(QStringLiteral("kies Reload")));
    // An explicit reload is the point where the edits may be dropped: it clears the flag and takes
    // the text on disk.
    vm.reloadConfig();
    QVERIFY(!vm.configChangedOnDisk());
    QCOMPARE(hostAliases(vm.document().hosts), QList<QString>{"theirs"});
}

void TestViewModelOutsideChanges::watcherSeesACreatedFile() {
    ViewModelFixture f;
    // The model starts without a known_hosts file, so there is no file to watch yet and its later
    // creation has to be noticed all the same.
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.knownHostsEntryCount(), 0);
    // Written the way ssh and our own saves write: a new name renamed into place.
    ViewModelFixture::writeFile(f.knownHostsPath() + QStringLiteral(".tmp"), "n.example ssh-ed25519 NNNN\n");
    // QFile::rename() refuses to replace an existing file. It works here because the target does
    // not exist yet.
    QVERIFY(QFile::rename(f.knownHostsPath() + QStringLiteral(".tmp"), f.knownHostsPath()));
    QTRY_COMPARE(vm.knownHostsEntryCount(), 1);
    // And again after the replace: the watch follows the new file.
    ViewModelFixture::writeFile(f.knownHostsPath() + QStringLiteral(".tmp"),
                                "n.example ssh-ed25519 NNNN\nm.example ssh-ed25519 MMMM\n");
    // The target exists now, so std::rename() is used, which on POSIX systems replaces it in one
    // step. It takes native path bytes, hence encodeName().
    QCOMPARE(std::rename(QFile::encodeName(f.knownHostsPath() + QStringLiteral(".tmp")).constData(),
                         QFile::encodeName(f.knownHostsPath()).constData()),
             0);
    QTRY_COMPARE(vm.knownHostsEntryCount(), 2);
}

// Runs the tests with a QCoreApplication: the watcher tests need its event loop, and no window
// system is required.
QTEST_GUILESS_MAIN(TestViewModelOutsideChanges)
#include "test_view_model_outside_changes.moc"
