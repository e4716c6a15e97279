// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backup_store.h"
#include "config_session.h"
#include "editor_state_fakes.h"
#include "known_hosts_rekey.h"
#include "known_hosts_session.h"
#include "scratch_home.h"
#include "ssh_file_service.h"
#include "sshd_fixture.h"

#include <QFile>

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

// A session holds one file: two sessions of the same kind side by side (a second known_hosts, an
// included config) never write, reload or flag each other's file.
class TestFileSessions : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void knownHostsSessionsKeepToTheirFile();
    void outsideChangeReachesOnlyItsSession();
    void configSessionSavesItsOwnFile();
    void restoredTextIsOneUndoStep();
    void saveAppliesBackupRetention();
    void acceptedHostKeyIsOneUndoStep();
};

namespace {

// The four host names and keys differ, so an entry that ends up in the wrong file or session shows
// at once.
const QByteArray firstFile = "alpha ssh-ed25519 AAAAC3NzaKeyA\nbeta ssh-ed25519 AAAAC3NzaKeyB\n";
const QByteArray secondFile = "gamma ssh-ed25519 AAAAC3NzaKeyC\ndelta ssh-ed25519 AAAAC3NzaKeyD\n";

// Two sessions on two files of one scratch home, loaded and unedited. The order of the members
// matters: files and the paths are initialised from scratch, so it comes first, and the sessions,
// declared last, are destroyed before the things they work on.
struct TwoKnownHosts {
    ScratchHome scratch;
    std::shared_ptr<SSHFileService> files =
        SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    QString firstPath = scratch.sshPath(QStringLiteral("known_hosts"));
    QString secondPath = scratch.sshPath(QStringLiteral("known_hosts2"));
    std::unique_ptr<KnownHostsSession> first;
    std::unique_ptr<KnownHostsSession> second;

    TwoKnownHosts() {
        ScratchHome::writeFile(firstPath, firstFile);
        ScratchHome::writeFile(secondPath, secondFile);
        first = std::make_unique<KnownHostsSession>(files, firstPath);
        second = std::make_unique<KnownHostsSession>(files, secondPath);
        first->load(false);
        second->load(false);
    }
};

// One string for each entry the editor shows, its hosts joined with commas. It reads the filtered
// list, so a search text in the editor would shorten the result.
QStringList hostsOf(const KnownHostsSession& session) {
    QStringList hosts;
    for (const KnownHostEntry& entry : session.editor()->filteredEntries())
        hosts.append(entry.hosts.join(u','));
    return hosts;
}

} // namespace

void TestFileSessions::knownHostsSessionsKeepToTheirFile() {
    TwoKnownHosts f;
    QSignalSpy firstReports(f.first.get(), &FileSession::statusReported);
    QSignalSpy backups(f.second.get(), &FileSession::backupMade);
    QSignalSpy reports(f.second.get(), &FileSession::statusReported);

    // Deletes gamma, which leaves delta as the only line of the second file.
    f.second->editor()->setSelectedEntryID(f.second->editor()->filteredEntries().first().id);
    f.second->deleteSelectedEntry();
    QVERIFY(f.second->isDirty());
    QVERIFY(!f.first->isDirty());
    QCOMPARE(f.first->undoStack()->count(), 0);
    QCOMPARE(f.second->undoStack()->count(), 1);

    f.second->save();
    QVERIFY(!f.second->isDirty());
    QCOMPARE(ScratchHome::readFile(f.secondPath), QByteArray("delta ssh-ed25519 AAAAC3NzaKeyD\n"));
    QCOMPARE(ScratchHome::readFile(f.firstPath), firstFile);
    // The backup sits beside the file it copies and holds what that file held.
    QCOMPARE(backups.size(), 1);
    const QString backup = backups.first().first().toString();
    // The dot matters here: the first path is the start of the second one, but a backup of
    // known_hosts goes on with .backup- right after the name, without the 2.
    QVERIFY2(backup.startsWith(f.secondPath + QStringLiteral(".backup-")), qPrintable(backup));
    QCOMPARE(ScratchHome::readFile(backup), secondFile);
    QVERIFY(reports.last().first().toString().contains(f.secondPath));
    QCOMPARE(firstReports.size(), 0);
    QCOMPARE(hostsOf(*f.first), QStringList({QStringLiteral("alpha"), QStringLiteral("beta")}));
}

void TestFileSessions::outsideChangeReachesOnlyItsSession() {
    TwoKnownHosts f;
    // Unsaved work in the first file, none in the second.
    f.first->editor()->setSelectedEntryID(f.first->editor()->filteredEntries().first().id);
    // Deletes alpha, so the first session is dirty and shows beta only.
    f.first->deleteSelectedEntry();

    // ssh appends to the second file: that session reads it again, the first is not disturbed.
    ScratchHome::writeFile(f.secondPath, secondFile + "epsilon ssh-ed25519 AAAAC3NzaKeyE\n");
    QSignalSpy secondReports(f.second.get(), &FileSession::statusReported);
    // Both sessions check, though only the second file was changed; the first must find nothing.
    f.first->checkOnDisk();
    f.second->checkOnDisk();
    QCOMPARE(hostsOf(*f.second),
             QStringList({QStringLiteral("gamma"), QStringLiteral("delta"), QStringLiteral("epsilon")}));
    // The flag is for a change that was not taken in; after the reload there is nothing to flag.
    QVERIFY(!f.second->changedOnDisk());
    QVERIFY(!f.first->changedOnDisk());
    QCOMPARE(hostsOf(*f.first), QStringList({QStringLiteral("beta")}));
    QVERIFY(secondReports.last().first().toString().contains(f.secondPath));

    // A change under the unsaved work is flagged, and the work kept.
    ScratchHome::writeFile(f.firstPath, "zeta ssh-ed25519 AAAAC3NzaKeyZ\n");
    f.first->checkOnDisk();
    f.second->checkOnDisk();
    QVERIFY(f.first->changedOnDisk());
    QVERIFY(!f.second->changedOnDisk());
    // zeta is on disk but not in the session: a reload would have thrown the deletion away.
    QCOMPARE(hostsOf(*f.first), QStringList({QStringLiteral("beta")}));
    QVERIFY(f.first->isDirty());
}

void TestFileSessions::configSessionSavesItsOwnFile() {
    ScratchHome scratch;
    QDir(scratch.sshPath(QString())).mkpath(QStringLiteral("config.d"));
    const QString mainPath = scratch.sshPath(QStringLiteral("config"));
    const QString includedPath = scratch.sshPath(QStringLiteral("config.d/work"));
    // The main file includes the other by pattern, yet the session below is opened on the included
    // file alone.
    const QByteArray mainText = "Include config.d/*\n\nHost home\n    HostName home.example\n";
    ScratchHome::writeFile(mainPath, mainText);
    ScratchHome::writeFile(includedPath, "# work hosts\nHost build\n  HostName build.example\n  User ci\n");
    auto files = SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    ConfigSession session(files, includedPath, std::make_shared<MemorySettingsStore>(),
                          std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), scratch.path()));
    session.load(false);
    QVERIFY(session.loadError().isEmpty());
    // Only build is there: a session on an included file does not bring in home from the main
    // file.
    QCOMPARE(session.document().hosts.size(), 1);

    SSHHost host = session.document().hosts.first();
    // get_if gives null for an item of another kind, which is then passed over. Changing the value
    // in place keeps the option where it stood in the block.
    for (SSHHostItem& item : host.items)
        if (auto* option = std::get_if<SSHOption>(&item); option && option->key == QStringLiteral("User"))
            option->value = QStringLiteral("deploy");
    QVERIFY(session.updateHost(host, 0));
    QVERIFY(session.documentDirty());
    session.save();
    QVERIFY2(!session.hasUnsavedChanges(), qPrintable(session.loadError()));
    // The file the session holds is written, the main file is untouched.
    QCOMPARE(ScratchHome::readFile(includedPath),
             QByteArray("# work hosts\nHost build\n  HostName build.example\n  User deploy\n"));
    QCOMPARE(ScratchHome::readFile(mainPath), mainText);
    // After the save the raw text is that of the file, without a new load.
    QCOMPARE(session.rawText(), QStringLiteral("# work hosts\nHost build\n  HostName build.example\n  User deploy\n"));
}

void TestFileSessions::restoredTextIsOneUndoStep() {
    TwoKnownHosts f;
    // An edit before the restore stays undoable after it: the restore is a step, not a new load.
    f.first->editor()->setSelectedEntryID(f.first->editor()->filteredEntries().first().id);
    f.first->deleteSelectedEntry();
    // Replaces the whole text with that of the second file, on top of the deletion.
    f.first->replaceText(QString::fromUtf8(secondFile));
    QCOMPARE(hostsOf(*f.first), (QStringList{QStringLiteral("gamma"), QStringLiteral("delta")}));
    QVERIFY(f.first->isDirty());
    QCOMPARE(f.first->undoStack()->count(), 2);
    f.first->undoStack()->undo();
    QCOMPARE(hostsOf(*f.first), QStringList{QStringLiteral("beta")});
    // Still dirty, because the deletion is left; only the second undo reaches the loaded state.
    QVERIFY(f.first->isDirty());
    f.first->undoStack()->undo();
    QCOMPARE(hostsOf(*f.first), (QStringList{QStringLiteral("alpha"), QStringLiteral("beta")}));
    QVERIFY(!f.first->isDirty());
    // Two redos in the same order: the deletion first, then the restore over it.
    f.first->undoStack()->redo();
    f.first->undoStack()->redo();
    QCOMPARE(hostsOf(*f.first), (QStringList{QStringLiteral("gamma"), QStringLiteral("delta")}));
    f.first->save();
    QCOMPARE(ScratchHome::readFile(f.firstPath), secondFile);

    ScratchHome scratch;
    const QString path = scratch.sshPath(QStringLiteral("config"));
    ScratchHome::writeFile(path, "Host old\n    User me\n");
    auto files = SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    ConfigSession config(files, path, std::make_shared<MemorySettingsStore>(),
                         std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), scratch.path()));
    config.load(false);
    const QString restored = QStringLiteral("# kept as written\nHost restored\n  HostName r.example\n");
    config.replaceText(restored);
    QCOMPARE(config.rawText(), restored);
    // The replaced text is parsed at once: raw text and document change in one step and, below, go
    // back in one step.
    QCOMPARE(config.document().hosts.size(), 1);
    QCOMPARE(config.document().hosts.first().patterns, QStringList{QStringLiteral("restored")});
    QVERIFY(config.hasUnsavedChanges());
    QCOMPARE(config.undoStack()->count(), 1);
    config.undoStack()->undo();
    QCOMPARE(config.rawText(), QStringLiteral("Host old\n    User me\n"));
    QCOMPARE(config.document().hosts.first().patterns, QStringList{QStringLiteral("old")});
    QVERIFY(!config.hasUnsavedChanges());
    config.undoStack()->redo();
    // Saved as restored: its comment and indentation are the backup's.
    config.save();
    QVERIFY2(!config.hasUnsavedChanges(), qPrintable(config.loadError()));
    QCOMPARE(ScratchHome::readFile(path), restored.toUtf8());
}

void TestFileSessions::saveAppliesBackupRetention() {
    // With "keep the last one", an older backup that holds the same text as the new backup goes; the
    // new one stays. Both files take the same path after their save.
    ScratchHome scratch;
    auto files = SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    const QString configPath = scratch.sshPath(QStringLiteral("config"));
    const QString knownHostsPath = scratch.sshPath(QStringLiteral("known_hosts"));
    const QByteArray configText = "Host a\n    User me\n";
    for (const auto& [path, text] : {std::pair{configPath, configText}, std::pair{knownHostsPath, firstFile}}) {
        ScratchHome::writeFile(path, text);
        // The name carries an older time than the save will give, and the text equals the file's,
        // which is what the save is about to back up.
        ScratchHome::writeFile(path + QStringLiteral(".backup-20200101-000000-000-ABCDEF01"), text);
    }
    // Built with describe() for one removed backup, so that the check below does not depend on the
    // wording.
    const QString retained = BackupStore::describe(BackupStore::Removal{{BackupInfo{}}, {}, {}});
    // Takes the session by its base class and the edit with its save as a callable, since the two
    // kinds are edited in different ways.
    const auto check = [&](FileSession& session, const QString& path, const auto& save) {
        session.setRetentionSetting([] { return std::optional<QString>(QStringLiteral("last:1")); });
        QSignalSpy backups(&session, &FileSession::backupMade);
        QSignalSpy reports(&session, &FileSession::statusReported);
        save();
        QCOMPARE(backups.size(), 1);
        QVERIFY(QFile::exists(backups.first().first().toString()));
        // With only the last one kept and two present, the older one goes.
        QVERIFY(!QFile::exists(path + QStringLiteral(".backup-20200101-000000-000-ABCDEF01")));
        // What was removed is added to the end of the save's own status line, after a space.
        QVERIFY2(reports.last().first().toString().endsWith(u' ' + retained),
                 qPrintable(reports.last().first().toString()));
    };

    ConfigSession config(files, configPath, std::make_shared<MemorySettingsStore>(),
                         std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), scratch.path()));
    config.load(false);
    check(config, configPath, [&] {
        config.replaceText(QStringLiteral("Host b\n"));
        config.save();
    });
    KnownHostsSession knownHosts(files, knownHostsPath);
    knownHosts.load(false);
    check(knownHosts, knownHostsPath, [&] {
        knownHosts.editor()->setSelectedEntryID(knownHosts.editor()->filteredEntries().first().id);
        knownHosts.deleteSelectedEntry();
        knownHosts.save();
    });
}

void TestFileSessions::acceptedHostKeyIsOneUndoStep() {
    ScratchHome scratch;
    const QString keys = scratch.path() + QStringLiteral("/keys");
    QVERIFY(QDir().mkpath(keys));
    // makeKey returns false when no key could be made; the test is then skipped, not failed.
    if (!sshd_test::makeKey(keys + QStringLiteral("/old")) || !sshd_test::makeKey(keys + QStringLiteral("/new")))
        QSKIP("ssh-keygen is not available");
    const QString oldKey = sshd_test::publicKey(keys + QStringLiteral("/old.pub"));
    const QString newKey = sshd_test::publicKey(keys + QStringLiteral("/new.pub"));
    // OpenSSH writes a host on a port other than 22 in this form, brackets round the name and the
    // port after a colon.
    const QString host = QStringLiteral("[127.0.0.1]:2222");
    // The same old key stands under three hosts, with the one to change in the middle. A plan that
    // went by the key alone would also hit its neighbours.
    const QByteArray before = "other.example " + oldKey.toUtf8() + "\n" + host.toUtf8() + ' ' + oldKey.toUtf8() +
                              "\nlast.example " + oldKey.toUtf8() + "\n";
    const QString path = scratch.sshPath(QStringLiteral("known_hosts"));
    ScratchHome::writeFile(path, before);
    auto files = SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    KnownHostsSession session(files, path);
    session.load(false);

    // A public key line is type, space, key: section 0 is the type, section 1 the key itself.
    const known_hosts_rekey::OfferedKey offered{newKey.section(u' ', 0, 0), newKey.section(u' ', 1, 1)};
    // The plan fits the document as it is now. The test uses it twice: here, and at the end on a
    // document that has changed.
    const auto plan = known_hosts_rekey::rekeyHost(session.document(), {host, {offered}, {offered}});
    QVERIFY(plan.ok());
    session.applyRekeyPlan(plan.value());
    // The old line goes and the new one is added at the end, so last.example moves up to second.
    const QString expected = QString::fromUtf8("other.example " + oldKey.toUtf8() + "\nlast.example " +
                                               oldKey.toUtf8() + "\n" + host.toUtf8() + ' ' + newKey.toUtf8() + "\n");
    QCOMPARE(session.service().render(session.document()), expected);
    QVERIFY(session.isDirty());
    // Removing and adding make one step, so no undo can leave the host with neither key or both.
    QCOMPARE(session.undoStack()->count(), 1);
    session.undoStack()->undo();
    QCOMPARE(session.service().render(session.document()), QString::fromUtf8(before));
    QVERIFY(!session.isDirty());

    // A plan made for other records is refused whole: nothing changes, the status line says why.
    session.editor()->setSelectedEntryID(session.editor()->filteredEntries().first().id);
    // The undo brought back three entries. After the first deletion the next entry is selected, so
    // the second call removes that one and last.example is left.
    session.deleteSelectedEntry();
    session.deleteSelectedEntry();
    const KnownHostsDocument edited = session.document();
    QSignalSpy reports(&session, &FileSession::statusReported);
    session.applyRekeyPlan(plan.value());
    QCOMPARE(session.document(), edited);
    // Two deletions. The undone step of the plan left the stack when the first deletion was
    // pushed, as QUndoStack drops what could be redone.
    QCOMPARE(session.undoStack()->count(), 2);
    QCOMPARE(reports.size(), 1);
}

QTEST_GUILESS_MAIN(TestFileSessions)
#include "test_file_sessions.moc"
