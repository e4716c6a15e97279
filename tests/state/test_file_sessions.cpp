// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "config_session.h"
#include "editor_state_fakes.h"
#include "known_hosts_session.h"
#include "scratch_home.h"
#include "ssh_file_service.h"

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
};

namespace {

const QByteArray firstFile = "alpha ssh-ed25519 AAAAC3NzaKeyA\nbeta ssh-ed25519 AAAAC3NzaKeyB\n";
const QByteArray secondFile = "gamma ssh-ed25519 AAAAC3NzaKeyC\ndelta ssh-ed25519 AAAAC3NzaKeyD\n";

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
    f.first->deleteSelectedEntry();

    // ssh appends to the second file: that session reads it again, the first is not disturbed.
    ScratchHome::writeFile(f.secondPath, secondFile + "epsilon ssh-ed25519 AAAAC3NzaKeyE\n");
    QSignalSpy secondReports(f.second.get(), &FileSession::statusReported);
    f.first->checkOnDisk();
    f.second->checkOnDisk();
    QCOMPARE(hostsOf(*f.second),
             QStringList({QStringLiteral("gamma"), QStringLiteral("delta"), QStringLiteral("epsilon")}));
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
    QCOMPARE(hostsOf(*f.first), QStringList({QStringLiteral("beta")}));
    QVERIFY(f.first->isDirty());
}

void TestFileSessions::configSessionSavesItsOwnFile() {
    ScratchHome scratch;
    QDir(scratch.sshPath(QString())).mkpath(QStringLiteral("config.d"));
    const QString mainPath = scratch.sshPath(QStringLiteral("config"));
    const QString includedPath = scratch.sshPath(QStringLiteral("config.d/work"));
    const QByteArray mainText = "Include config.d/*\n\nHost home\n    HostName home.example\n";
    ScratchHome::writeFile(mainPath, mainText);
    ScratchHome::writeFile(includedPath, "# work hosts\nHost build\n  HostName build.example\n  User ci\n");
    auto files = SSHFileService::forHome(std::make_shared<FailingFileManager>(), scratch.path());
    ConfigSession session(files, includedPath, std::make_shared<MemorySettingsStore>(),
                          std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), scratch.path()));
    session.load(false);
    QVERIFY(session.loadError().isEmpty());
    QCOMPARE(session.document().hosts.size(), 1);

    SSHHost host = session.document().hosts.first();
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
    QCOMPARE(session.rawText(), QStringLiteral("# work hosts\nHost build\n  HostName build.example\n  User deploy\n"));
}

QTEST_GUILESS_MAIN(TestFileSessions)
#include "test_file_sessions.moc"
