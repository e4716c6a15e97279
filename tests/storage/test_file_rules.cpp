// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// What the file service refuses to read or replace, what a save with nothing new does, and the owner
// and mode rules ssh applies to the files it reads (with ssh itself as the judge).

#include "scratch_files.h"
#include "ssh_file_service.h"
#include "ssh_permissions.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <memory>

namespace {

constexpr uid_t otherUser = 4242;
constexpr gid_t otherGroup = 4242;

QString failureText(const SSHFileService::CheckedWriteResult& result) {
    return result.ok() ? QStringLiteral("<success>") : errorDescription(result.error());
}

struct stat statOf(const QString& path) {
    struct stat info {};
    (void)::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

class TestFileRules : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void saveOfTheSameTextWritesNothing_data();
    void saveOfTheSameTextWritesNothing();
    void hostileFilesAreRefused_data();
    void hostileFilesAreRefused();
    void anotherUsersFileIsNeverReplaced();
    void setgidFolderDoesNotRegroupTheFile();

    void permissionFindingsAgreeWithSsh_data();
    void permissionFindingsAgreeWithSsh();
    void folderAndKnownHostsFindings();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
    QString m_ssh;
    std::shared_ptr<SSHFileService> service(FileServiceOptions options = {}) const {
        return SSHFileService::forHome(std::make_shared<LocalFileManager>(), m_home, options);
    }
};

void TestFileRules::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_home = m_dir->filePath(QStringLiteral("home"));
    m_ssh = m_home + QStringLiteral("/.ssh");
    QVERIFY(QDir().mkpath(m_ssh));
}

void TestFileRules::saveOfTheSameTextWritesNothing_data() {
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<QByteArray>("onDisk"); // null: no file
    QTest::newRow("config, same bytes") << false << QByteArray("Host a\n    User b\n");
    QTest::newRow("known_hosts, same bytes") << true << QByteArray("a.example ssh-ed25519 AAAA\n");
    QTest::newRow("known_hosts, no file and no entry") << true << QByteArray();
}

void TestFileRules::saveOfTheSameTextWritesNothing() {
    QFETCH(bool, knownHosts);
    QFETCH(QByteArray, onDisk);
    auto files = service();
    const QString path = knownHosts ? files->knownHostsPath() : files->configPath();
    if (!onDisk.isNull())
        writeBytes(path, onDisk);
    const struct stat before = statOf(path);
    const auto load = files->readStamped(path);
    QVERIFY(load.ok());

    const auto saved = knownHosts ? files->writeKnownHosts(load.value().text, load.value().stamp)
                                  : files->writeConfig(load.value().text, load.value().stamp);
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    QVERIFY(saved.value().nothingChanged);
    QVERIFY(!saved.value().backupPath);
    QCOMPARE(QFileInfo::exists(path), !onDisk.isNull());
    QCOMPARE(entriesOf(m_ssh).size(), onDisk.isNull() ? 0 : 1);
    if (!onDisk.isNull()) {
        const struct stat after = statOf(path);
        QCOMPARE(after.st_ino, before.st_ino);
        QCOMPARE(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    // A real change is still written, against the stamp the unchanged save gave back.
    const auto changed = knownHosts ? files->writeKnownHosts(u"b.example ssh-ed25519 BBBB\n"_qs, saved.value().stamp)
                                    : files->writeConfig(u"Host b\n"_qs, saved.value().stamp);
    QVERIFY2(changed.ok(), qPrintable(failureText(changed)));
    QVERIFY(!changed.value().nothingChanged);
}

void TestFileRules::hostileFilesAreRefused_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("expected"); // part of the message
    QTest::newRow("config over the size limit") << u"large"_qs << u"te groot"_qs;
    QTest::newRow("config that is a FIFO") << u"fifo"_qs << u"geen gewoon bestand"_qs;
    QTest::newRow("config linked to /dev/zero") << u"zero"_qs << u"geen gewoon bestand"_qs;
    QTest::newRow("sparse file of 4 GiB") << u"sparse"_qs << u"te groot"_qs;
}

// Each is refused at once with a message naming the file, by the service and by the read that
// included files go through; nothing blocks and nothing is allocated for the file's claimed size.
void TestFileRules::hostileFilesAreRefused() {
    QFETCH(QString, kind);
    QFETCH(QString, expected);
    FileServiceOptions small;
    small.maxConfigBytes = 4096;
    auto files = service(small);
    const QString path = files->configPath();
    const QByteArray native = QFile::encodeName(path);
    if (kind == u"large") {
        writeBytes(path, QByteArray(5000, '#'));
    } else if (kind == u"fifo") {
        QCOMPARE(::mkfifo(native.constData(), 0600), 0);
    } else if (kind == u"zero") {
        QCOMPARE(::symlink("/dev/zero", native.constData()), 0);
    } else {
        const int fd = ::open(native.constData(), O_WRONLY | O_CREAT, 0600);
        QVERIFY(fd >= 0);
        QCOMPARE(::ftruncate(fd, off_t(4) << 30), 0);
        ::close(fd);
    }

    QElapsedTimer clock;
    clock.start();
    const auto read = files->readStamped(path);
    QVERIFY(!read.ok());
    QVERIFY2(read.error().description().contains(path) && read.error().description().contains(expected),
             qPrintable(read.error().description()));
    const auto included = readRegularFile(path, ReadLimits{4096, 1000});
    QVERIFY(!included.ok());
    QVERIFY2(included.error().description().contains(path), qPrintable(included.error().description()));
    QVERIFY2(clock.elapsed() < 5000, "a refusal must not wait for the file");
}

// Run as another user: a config that belongs to someone else (here root) in a folder the user may
// write is never replaced by one the user owns; the save says why.
void TestFileRules::anotherUsersFileIsNeverReplaced() {
    if (::geteuid() != 0)
        QSKIP("needs root to make a file of another user");
    QCOMPARE(::chmod(QFile::encodeName(m_dir->path()).constData(), 0755), 0);
    QCOMPARE(::chown(QFile::encodeName(m_home).constData(), otherUser, otherGroup), 0);
    QCOMPARE(::chown(QFile::encodeName(m_ssh).constData(), otherUser, otherGroup), 0);
    const QString config = m_ssh + QStringLiteral("/config");
    writeBytes(config, "Host van-root\n", 0644);

    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(otherGroup) != 0 || ::setuid(otherUser) != 0)
            ::_exit(10);
        auto files = SSHFileService::forHome(std::make_shared<LocalFileManager>(), m_home);
        const auto load = files->readStamped(files->configPath());
        if (!load.ok())
            ::_exit(11);
        const auto saved = files->writeConfig(u"Host van-mij\n"_qs, load.value().stamp);
        if (saved.ok())
            ::_exit(12);
        const QString message = errorDescription(saved.error());
        ::_exit(message.contains(files->configPath()) && message.contains(u"andere gebruiker") ? 0 : 13);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    QCOMPARE(WEXITSTATUS(status), 0);
    QCOMPARE(readBytes(config), QByteArray("Host van-root\n"));
    QCOMPARE(statOf(config).st_uid, uid_t(0));
    QCOMPARE(backupsOf(config), QStringList());
}

// A folder with the setgid bit gives new files its own group. A 0640 config saved there keeps its
// own group, so the folder's group does not gain read access; the same for a copied backup.
void TestFileRules::setgidFolderDoesNotRegroupTheFile() {
    QCOMPARE(::chown(QFile::encodeName(m_ssh).constData(), uid_t(-1), otherGroup), 0);
    QCOMPARE(::chmod(QFile::encodeName(m_ssh).constData(), 02770), 0);
    auto files = service();
    const QString config = files->configPath();
    writeBytes(config, "Host a\n", 0640);
    QCOMPARE(::chown(QFile::encodeName(config).constData(), uid_t(-1), ::getegid()), 0);
    const gid_t group = statOf(config).st_gid;
    QVERIFY(group != otherGroup);
    // A second name makes the backup a copy.
    QCOMPARE(::link(QFile::encodeName(config).constData(), QFile::encodeName(m_home + u"/tweede"_qs).constData()), 0);

    const auto load = files->readStamped(config);
    QVERIFY(load.ok());
    const auto saved = files->writeConfig(u"Host b\n"_qs, load.value().stamp);
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    for (const QString& written : {config, *saved.value().backupPath}) {
        const struct stat info = statOf(written);
        QVERIFY2(
            info.st_gid == group || (info.st_mode & 070) == 0,
            qPrintable(
                QStringLiteral("%1: group %2, mode %3").arg(written).arg(info.st_gid).arg(info.st_mode & 07777, 0, 8)));
    }
    QCOMPARE(statOf(config).st_gid, group);
    QCOMPARE(modeOf(config), 0640);
}

void TestFileRules::permissionFindingsAgreeWithSsh_data() {
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("otherOwner");
    QTest::addColumn<int>("refused"); // -1: as this system's ssh decides
    QTest::newRow("0600, ours") << 0600 << false << 0;
    QTest::newRow("0644, ours") << 0644 << false << 0;
    // Debian's ssh lets a group write when that group is the owner's own and has no one else in it.
    QTest::newRow("0664, group may write") << 0664 << false << -1;
    QTest::newRow("0666, anyone may write") << 0666 << false << 1;
    QTest::newRow("0600, another user's") << 0600 << true << 1;
}

// An included file, as ssh checks every file it includes: the finding says what ssh -G says.
void TestFileRules::permissionFindingsAgreeWithSsh() {
    QFETCH(int, mode);
    QFETCH(bool, otherOwner);
    QFETCH(int, refused);
    const QString ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    if (ssh.isEmpty())
        QSKIP("ssh is not installed");
    if (otherOwner && ::geteuid() != 0)
        QSKIP("needs root to make a file of another user");
    const QString main = m_ssh + QStringLiteral("/config");
    const QString included = m_ssh + QStringLiteral("/included");
    writeBytes(main, "Include " + QFile::encodeName(included) + "\n");
    writeBytes(included, "Host judged\n    User judge\n", mode);
    if (otherOwner)
        QCOMPARE(::chown(QFile::encodeName(included).constData(), otherUser, otherGroup), 0);

    QProcess run;
    run.start(ssh, {QStringLiteral("-G"), QStringLiteral("-F"), main, QStringLiteral("judged")});
    QVERIFY(run.waitForFinished(20000));
    const QString errors = QString::fromUtf8(run.readAllStandardError());
    const bool sshRefused = run.exitCode() != 0 && errors.contains(u"Bad owner or permissions");
    if (refused >= 0)
        QCOMPARE(sshRefused, refused == 1);

    const auto findings = permissionFindings(m_ssh, {main, included}, m_ssh + u"/known_hosts"_qs, ::geteuid());
    QCOMPARE(!findings.isEmpty(), sshRefused);
    for (const PermissionFinding& finding : findings) {
        QCOMPARE(finding.path, included);
        QCOMPARE(finding.kind, otherOwner ? PermissionFinding::Kind::configNotOwned
                                          : PermissionFinding::Kind::configWritableByOthers);
        QVERIFY2(finding.description().contains(included), qPrintable(finding.description()));
    }
}

void TestFileRules::folderAndKnownHostsFindings() {
    QCOMPARE(::chmod(QFile::encodeName(m_ssh).constData(), 0777), 0);
    const QString knownHosts = m_ssh + QStringLiteral("/known_hosts");
    writeBytes(knownHosts, "a.example ssh-ed25519 AAAA\n", 0444);
    // Seen as an ordinary user who owns both: the folder is open to others, known_hosts read-only.
    QCOMPARE(::chown(QFile::encodeName(m_ssh).constData(), otherUser, otherGroup), 0);
    QCOMPARE(::chown(QFile::encodeName(knownHosts).constData(), otherUser, otherGroup), 0);
    const auto findings = permissionFindings(m_ssh, {}, knownHosts, otherUser);
    QCOMPARE(findings.size(), 2);
    QCOMPARE(findings.at(0).kind, PermissionFinding::Kind::folderWritableByOthers);
    QCOMPARE(findings.at(0).mode, 0777);
    QCOMPARE(findings.at(1).kind, PermissionFinding::Kind::knownHostsNotWritable);
    // The same folder seen by a third user, who owns neither.
    const auto stranger = permissionFindings(m_ssh, {}, m_ssh + u"/missing"_qs, otherUser + 1);
    QCOMPARE(stranger.size(), 1);
    QCOMPARE(stranger.at(0).kind, PermissionFinding::Kind::folderNotOwned);
    QCOMPARE(stranger.at(0).owner, otherUser);
}

QTEST_GUILESS_MAIN(TestFileRules)
#include "test_file_rules.moc"
