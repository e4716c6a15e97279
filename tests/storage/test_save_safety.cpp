// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Saves that are interrupted, files that others change while they are open, and the metadata a save
// must keep. Everything runs on the real file system in a scratch folder.

#include "fault_injecting_file_manager.h"
#include "scratch_files.h"
#include "ssh_file_service.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QSemaphore>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>

#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#if defined(__linux__)
#include <sched.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/xattr.h>
#endif

#include <functional>
#include <memory>
#include <utility>

namespace {

// Large enough that the data goes to disk in several chunks, so a kill can land between two of them.
QByteArray makeText(const char* tag, qsizetype size) {
    // Adds whole numbered entries until the size is reached, so the result ends on a full entry
    // and may run over by less than one. The first entry for "oud" is "Host oud-0", a line break
    // and the indented HostName line, 34 bytes in all. The running number makes each entry
    // different, so a missing or repeated piece shows up in a comparison.
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += "Host " + QByteArray(tag) + '-' + QByteArray::number(i) + "\n    HostName 192.0.2.7\n";
    return text;
}

// The two texts differ in tag and in length (at least 153600 and 204800 bytes), so a file cut
// short or mixed from both equals neither. The tests compare whole files with these constants, so
// prepare() and the checks must keep using the same two.
const QByteArray oldText = makeText("oud", 150 * 1024);
const QByteArray newText = makeText("nieuw", 200 * 1024);

// Later than anything a test's child process can have written.
QDateTime afterEverything() {
    return QDateTime::currentDateTimeUtc().addSecs(2);
}

// Sets both access and modification time relative to now. A negative value lies in the future:
// 3600 means an hour ago, -5 means five seconds ahead. The QCOMPARE inside returns from this
// helper only, so a calling test goes on after a failure here.
void setModifiedTime(const QString& path, qint64 secondsAgo) {
    struct timespec times[2];
    ::clock_gettime(CLOCK_REALTIME, &times[0]);
    times[0].tv_sec -= secondsAgo;
    times[1] = times[0];
    // AT_SYMLINK_NOFOLLOW changes the time of a symbolic link itself. The cleanup test depends on
    // that when it ages a link pointing at the config: without the flag the config's own time
    // would move instead.
    QCOMPARE(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, AT_SYMLINK_NOFOLLOW), 0);
}

// Changes one byte of the loaded text in place and puts the file's times back: size, inode and time
// are all as they were, and only the content tells the change.
bool rewriteKeepingSizeAndTime(const QString& path) {
    // The times have to be read before the write, because the write replaces them. False means
    // that the file could not be examined or its times could not be put back, and callers wrap the
    // call in QVERIFY for that reason.
    const QByteArray native = QFile::encodeName(path);
    struct stat before;
    if (::stat(native.constData(), &before) != 0)
        return false;
    // Starts from oldText and not from the file, so the size stays the same only for a file that
    // still holds oldText. Index 5 is the first character after "Host ", which turns "Host oud-0"
    // into "Host Xud-0".
    QByteArray changed = oldText;
    changed[5] = 'X';
    writeBytes(path, changed);
#if defined(__APPLE__)
    const struct timespec times[2] = {before.st_atimespec, before.st_mtimespec};
#else
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
#endif
    return ::utimensat(AT_FDCWD, native.constData(), times, 0) == 0;
}

// Used as the message of checks that may expect either outcome. The error is read only after ok()
// says there is one, and a save that went through where a refusal was expected is reported as
// "<success>".
QString failureText(const SSHFileService::CheckedWriteResult& result) {
    return result.ok() ? QStringLiteral("<success>") : errorDescription(result.error());
}

// The changedOnDisk error of a failed checked write, or null.
const SSHFileServiceError* changedOnDisk(const SSHFileService::CheckedWriteResult& result) {
    if (result.ok())
        return nullptr;
    // The error is a variant, so another kind of failure gives null here, just as success does.
    // The returned pointer points into the result: the result must outlive it, and a temporary may
    // only be tested for null within the same expression.
    const auto* error = std::get_if<SSHFileServiceError>(&result.error());
    return error && error->kind == SSHFileServiceError::Kind::changedOnDisk ? error : nullptr;
}

// getfacl's numeric listing without the header, or empty when the tool is missing or fails.
QString aclOf(const QString& path) {
    QProcess getfacl;
    getfacl.start(QStringLiteral("getfacl"), {QStringLiteral("-c"), QStringLiteral("-n"), path});
    // waitForFinished also returns false when the program could not be started, so a missing tool
    // and a timeout of ten seconds both end in the empty string. Comparing two such listings then
    // says nothing, which is why the ACL tests first demand that setAcl worked.
    if (!getfacl.waitForFinished(10000) || getfacl.exitCode() != 0)
        return QString();
    return QString::fromUtf8(getfacl.readAllStandardOutput());
}

// Adds entries to the ACL the file already has. False covers both a missing setfacl and a file
// system that refuses ACLs, and the tests answer either with a skip. Adding a named user also sets
// the mask, which the group bits of the mode then show: 0600 with "u:4242:r" reads as 0640.
bool setAcl(const QString& aclEntries, const QString& path) {
    if (QStandardPaths::findExecutable(QStringLiteral("setfacl")).isEmpty())
        return false;
    return QProcess::execute(QStringLiteral("setfacl"), {QStringLiteral("-m"), aclEntries, path}) == 0;
}

// Where one save writes, and where its backups and temporary files show up.
struct SaveSite {
    QString home;
    QString location;    // the path the service writes
    QStringList folders; // every folder the save may leave something in
    QString dataFile;    // the file the bytes end up in (the link's target for a linked location)
    // Tells save() to read the stamp first and pass it to the write.
    bool checked = false;
};

// The checked layouts save with the stamp of a load, as the editor does: by exchange, under the lock.
enum class Layout { config, knownHosts, linkedConfig, hardLinkedConfig, newFile, checkedConfig, checkedKnownHosts };

// Builds a fresh home below root and returns where to look afterwards. Each layout except newFile
// starts with oldText in dataFile. The folders list must name every folder the save can write in,
// since hiddenEntries() looks nowhere else for leftovers.
SaveSite prepare(const QString& root, Layout layout) {
    SaveSite site;
    site.home = root + QStringLiteral("/home");
    const QString ssh = site.home + QStringLiteral("/.ssh");
    QDir().mkpath(ssh);
    site.folders << ssh;
    const bool knownHosts = layout == Layout::knownHosts || layout == Layout::checkedKnownHosts;
    site.checked = layout == Layout::checkedConfig || layout == Layout::checkedKnownHosts;
    site.location = ssh + (knownHosts ? QStringLiteral("/known_hosts") : QStringLiteral("/config"));
    site.dataFile = site.location;
    // Here location and dataFile part ways: home/.ssh/config is a symbolic link to
    // dotfiles/ssh_config. The link may be made before its target exists; the write to dataFile
    // further down creates the target.
    if (layout == Layout::linkedConfig) {
        const QString dotfiles = root + QStringLiteral("/dotfiles");
        QDir().mkpath(dotfiles);
        site.folders << dotfiles;
        site.dataFile = dotfiles + QStringLiteral("/ssh_config");
        ::symlink(QFile::encodeName(site.dataFile).constData(), QFile::encodeName(site.location).constData());
    }
    if (layout != Layout::newFile)
        writeBytes(site.dataFile, oldText);
    // This has to come after the text is written, because a hard link needs an existing file. The
    // file then has two names and a link count of 2, the case in which a backup must be a copy.
    if (layout == Layout::hardLinkedConfig) {
        // A second name, as a dotfiles tool that links instead of symlinking gives it.
        const QString dotfiles = root + QStringLiteral("/dotfiles");
        QDir().mkpath(dotfiles);
        site.folders << dotfiles;
        ::link(QFile::encodeName(site.dataFile).constData(),
               QFile::encodeName(dotfiles + QStringLiteral("/ssh_config")).constData());
    }
    return site;
}

// The backups that are still a name of the file the location shows. Whoever writes that file in place
// (ssh appending a host key) would change them too.
QStringList backupsSharingTheFile(const SaveSite& site) {
    // stat follows a symbolic link at the location, so for a linked config the comparison is with
    // the target's inode. With no file at the location there is nothing to share and the list is
    // empty.
    struct stat live;
    if (::stat(QFile::encodeName(site.location).constData(), &live) != 0)
        return {};
    QStringList shared;
    for (const QString& backup : backupsOf(site.location)) {
        struct stat info;
        const QString full = QFileInfo(site.location).dir().filePath(backup);
        // Inode numbers are unique only within one device, so both the inode and the device must
        // match before two names count as the same file.
        if (::lstat(QFile::encodeName(full).constData(), &info) == 0 && info.st_ino == live.st_ino &&
            info.st_dev == live.st_dev)
            shared << backup;
    }
    return shared;
}

// Gives plain and checked saves one result type, so that the kill and failure tests can run the
// same code for each layout. The file kind follows from the end of the location: a path ending in
// "known_hosts" goes to writeKnownHosts, any other to writeConfig.
SSHFileService::WriteResult save(SSHFileService& service, const SaveSite& site, const QByteArray& text) {
    const bool knownHosts = site.location.endsWith(u"known_hosts");
    if (!site.checked)
        return knownHosts ? service.writeKnownHosts(QString::fromUtf8(text))
                          : service.writeConfig(QString::fromUtf8(text));
    // A checked save takes its stamp immediately before writing, so nothing has changed in between
    // and the write is expected to pass the check. The steps of this read belong to the save: a
    // fault that hits it is returned as the error of the whole save.
    const auto load = service.readStamped(site.location);
    if (!load.ok())
        return SSHFileService::WriteResult(load.error());
    auto saved = knownHosts ? service.writeKnownHosts(QString::fromUtf8(text), load.value().stamp)
                            : service.writeConfig(QString::fromUtf8(text), load.value().stamp);
    if (!saved.ok())
        return SSHFileService::WriteResult(saved.error());
    // Drops the new stamp and keeps the optional backup path, which is all that a plain save
    // returns.
    return SSHFileService::WriteResult(saved.value().backupPath);
}

QStringList hiddenEntries(const SaveSite& site) {
    QStringList found;
    for (const QString& folder : site.folders)
        found += hiddenEntriesOf(folder);
    return found;
}

// What must hold after any save, finished or not: the file is the old text or the new (or still
// absent when there was none), and every backup name holds the complete old text.
void checkOldOrNew(const SaveSite& site, bool hadFile) {
    // The checks return from this helper only, so a caller that must stop has to ask
    // QTest::currentTestFailed() itself. The location is read through a link if there is one, and
    // backups are looked up beside the location, not beside the link's target.
    const QByteArray now = readBytes(site.location);
    if (hadFile)
        QVERIFY2(now == oldText || now == newText, qPrintable(QStringLiteral("%1 bytes").arg(now.size())));
    else
        QVERIFY2(!QFileInfo::exists(site.location) || now == newText,
                 qPrintable(QStringLiteral("%1 bytes").arg(now.size())));
    for (const QString& backup : backupsOf(site.location))
        QVERIFY2(readBytes(QFileInfo(site.location).dir().filePath(backup)) == oldText, qPrintable(backup));
}

// The real file system with every step of the given kinds failing as if its system call had.
class RefusingFileManager : public LocalFileManager {
public:
    // Refuses each step of the listed kinds, however often it comes, where the fault injecting
    // manager is given one numbered step. An empty list refuses nothing and leaves the plain local
    // file system, which some rows use as the normal case.
    explicit RefusingFileManager(QList<FileStep> refused) : m_refused(std::move(refused)) {}

protected:
    // Runs before the step itself. A value other than 0 is the error number the step fails with,
    // and 0 lets it go ahead.
    int beforeStep(FileStep step, const QByteArray& path) override {
        Q_UNUSED(path);
        return m_refused.contains(step) ? EIO : 0;
    }

private:
    QList<FileStep> m_refused;
};

// The real file system with another writer stepping in right after the new file took its place.
class WriterAfterRename : public LocalFileManager {
public:
    // Runs at most once for each manager. Left empty, the class acts as a plain local file
    // manager, which the read-back test uses for its control save.
    std::function<void()> otherWriter;

protected:
    int beforeStep(FileStep step, const QByteArray& path) override {
        Q_UNUSED(path);
        // The order matters: this hook runs before a step, so at the rename itself the new file is
        // not yet in place. The flag is therefore set only after this test, and the other writer
        // runs at the first step that follows. The exchange empties the function before calling
        // it, so later steps find nothing to run.
        if (m_renamed && otherWriter)
            std::exchange(otherWriter, nullptr)();
        m_renamed = m_renamed || step == FileStep::rename;
        return 0;
    }

private:
    bool m_renamed = false;
};

struct stat statOf(const QString& path) {
    // Starts zeroed, so that a path that cannot be examined shows a link count of 0 and fails a
    // comparison with 1 instead of comparing leftover memory.
    struct stat info {};
    (void)::stat(QFile::encodeName(path).constData(), &info);
    return info;
}

} // namespace

// Data columns take a custom type only when it is registered as a metatype. The macro specialises
// a Qt template, so it has to stand at global scope, outside the unnamed namespace above.
Q_DECLARE_METATYPE(Layout)
Q_DECLARE_METATYPE(QList<FileStep>)

class TestSaveSafety : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // files of another. It finds the data functions by name: a slot ending in _data supplies the
    // rows of the slot with the same name without that ending.
    void init();

    void killAtEveryStepLeavesOldOrNewText_data();
    void killAtEveryStepLeavesOldOrNewText();
    void failureAtEveryStepCleansUp_data();
    void failureAtEveryStepCleansUp();
    void killLoop();
    void cleanupRemovesOnlyInterruptedTemporaries();
    void backupIsTheOldFileOrACopy_data();
    void backupIsTheOldFileOrACopy();
    void failedReplacementLeavesNoSharedBackup_data();
    void failedReplacementLeavesNoSharedBackup();
    void readBackSeesEveryByte_data();
    void readBackSeesEveryByte();

    void outsideAppendIsReportedWithTheDiskText_data();
    void outsideAppendIsReportedWithTheDiskText();
    void outsideChangeRefusesTheWrite_data();
    void outsideChangeRefusesTheWrite();
    void unchangedFileIsWritten_data();
    void unchangedFileIsWritten();
    void hashNotYetTakenStillGuardsTheSave_data();
    void hashNotYetTakenStillGuardsTheSave();
    void appendedLines_data();
    void appendedLines();

    void aclAndAttributesAreCarried();
    void groupBitsNeverWiden_data();
    void groupBitsNeverWiden();
    void fileSystemWithoutAcls();

private:
    // Replacing the pointer in init() deletes the previous row's folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_dir;

    // Creates the subfolder if needed. The same name within one row gives the same folder again,
    // so loops that need a clean start put the step number in the name.
    QString scratch(const QString& name) const {
        const QString path = QDir(m_dir->path()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

void TestSaveSafety::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSaveSafety::killAtEveryStepLeavesOldOrNewText_data() {
    QTest::addColumn<Layout>("layout");
    QTest::newRow("config") << Layout::config;
    QTest::newRow("known_hosts") << Layout::knownHosts;
    QTest::newRow("config linked into a dotfiles folder") << Layout::linkedConfig;
    QTest::newRow("config with a second name (copied backup)") << Layout::hardLinkedConfig;
    QTest::newRow("first save, no file yet") << Layout::newFile;
    QTest::newRow("config, checked save") << Layout::checkedConfig;
    QTest::newRow("known_hosts, checked save") << Layout::checkedKnownHosts;
}

// Repeats one save once for each step it takes, and each time ends the process just before that
// step. After each kill the file must be whole, and a later cleanup by a new service must remove
// what was left without touching the file or its backups.
void TestSaveSafety::killAtEveryStepLeavesOldOrNewText() {
    QFETCH(Layout, layout);
    const bool hadFile = layout != Layout::newFile;

    // A dry run tells how many steps a save takes, and that the data really is written in chunks.
    auto counter = std::make_shared<FaultInjectingFileManager>();
    {
        const SaveSite site = prepare(scratch(QStringLiteral("count")), layout);
        auto service = SSHFileService::forHome(counter, site.home);
        QVERIFY(save(*service, site, newText).ok());
    }
    // The loop bound comes from the dry run, so it holds only while a save of the same layout
    // takes the same steps each time. A run with fewer steps would finish its save, and the exit
    // code check below would catch that.
    const int steps = counter->stepsTaken();
    // Guards the test itself: with fewer chunks no kill would fall in the middle of the data, and
    // the test would pass without trying the hard case.
    QVERIFY2(counter->steps().count(FileStep::write) >= 3, "the new text should need several write steps");
    if (layout == Layout::hardLinkedConfig)
        QVERIFY2(counter->steps().count(FileStep::copy) >= 3, "the backup should need several copy steps");
    else if (hadFile)
        QVERIFY2(counter->steps().contains(FileStep::backupLink) && !counter->steps().contains(FileStep::copy),
                 "the backup should be a second name of the old file");

    for (int step = 1; step <= steps; ++step) {
        // Each step gets its own folder, prepared by the parent, so the remains of one kill cannot
        // influence the next.
        const SaveSite site = prepare(scratch(QStringLiteral("kill-%1").arg(step)), layout);
        // The save runs in a child because the injected fault ends the whole process. The parent
        // then sees only what reached the file system, as a program started after a crash would.
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            auto files =
                std::make_shared<FaultInjectingFileManager>(FaultInjectingFileManager::Fault::exitProcess, step);
            // The child leaves through _exit, which skips the exit handlers and buffered output it
            // inherited from the test program. Codes 0 and 1 both mean that the save came to an
            // end and the fault did not strike.
            auto service = SSHFileService::forHome(files, site.home);
            ::_exit(save(*service, site, newText).ok() ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY2(WIFEXITED(status) && WEXITSTATUS(status) == FaultInjectingFileManager::exitCode,
                 qPrintable(QStringLiteral("step %1 of %2: status %3").arg(step).arg(steps).arg(status)));

        checkOldOrNew(site, hadFile);
        // checkOldOrNew() can only return from itself, so the loop asks whether it failed and adds
        // the step number to the report.
        if (QTest::currentTestFailed())
            QFAIL(qPrintable(QStringLiteral("killed before step %1 of %2").arg(step).arg(steps)));

        // Counted before the cleanup, so that the number it returns can be held against what was
        // really there. The cutoff in the future makes files count that were written only a moment
        // ago.
        const qsizetype leftBehind = hiddenEntries(site).size();
        auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
        QCOMPARE(service->removeInterruptedSaveFiles(afterEverything()), int(leftBehind));
        QCOMPARE(hiddenEntries(site), QStringList());
        checkOldOrNew(site, hadFile);
        // Asked only after the cleanup. A kill can fall between the making of the backup's link
        // and the rename, while old file and backup are still one inode, so the state right after
        // the kill is not held to this rule.
        QCOMPARE(backupsSharingTheFile(site), QStringList());
    }
}

void TestSaveSafety::failureAtEveryStepCleansUp_data() {
    // Uses the same rows, so a layout added for the kill test is tried with failing steps as well.
    killAtEveryStepLeavesOldOrNewText_data();
}

void TestSaveSafety::failureAtEveryStepCleansUp() {
    QFETCH(Layout, layout);
    const bool hadFile = layout != Layout::newFile;

    // Kept outside the block because the loop needs both its step count and its step list, the
    // latter to name the kind of step in a message.
    auto counter = std::make_shared<FaultInjectingFileManager>();
    {
        const SaveSite site = prepare(scratch(QStringLiteral("count")), layout);
        QVERIFY(save(*SSHFileService::forHome(counter, site.home), site, newText).ok());
    }

    for (int step = 1; step <= counter->stepsTaken(); ++step) {
        const SaveSite site = prepare(scratch(QStringLiteral("fail-%1").arg(step)), layout);
        auto files = std::make_shared<FaultInjectingFileManager>(FaultInjectingFileManager::Fault::fail, step);
        const auto result = save(*SSHFileService::forHome(files, site.home), site, newText);

        // Only the directory sync after the rename is best effort; any other failing step fails the
        // save, and then the file must still be the old one.
        const QString where = QStringLiteral("step %1 (%2)").arg(step).arg(int(counter->steps().at(step - 1)));
        // The result and the file must agree: success demands the new text, failure the old text
        // or, on a first save, no file at all. This is stricter than checkOldOrNew(), which
        // accepts either text whatever the save reported.
        const QByteArray now = readBytes(site.location);
        if (result.ok())
            QVERIFY2(now == newText, qPrintable(where));
        else if (hadFile)
            QVERIFY2(now == oldText, qPrintable(where));
        else
            QVERIFY2(!QFileInfo::exists(site.location), qPrintable(where));
        checkOldOrNew(site, hadFile);
        // No cleanup is called here, unlike after a kill. The process lives on, so the failed save
        // itself has to remove its temporary files before it returns.
        QVERIFY2(hiddenEntries(site).isEmpty(), qPrintable(where + u": " + hiddenEntries(site).join(u", ")));
        QVERIFY2(backupsSharingTheFile(site).isEmpty(), qPrintable(where));
    }
}

// A child saves in a loop and is killed with SIGKILL at random moments: the kernel, not our code,
// picks where the save stops. Seeded, so a failing run can be repeated.
void TestSaveSafety::killLoop() {
    const int iterations = 300;
    QRandomGenerator random(20261218);
    const QByteArray first = makeText("een", 120 * 1024);
    const QByteArray second = makeText("twee", 90 * 1024);
    // All iterations share this one file. What one child leaves in place is the old text of the
    // next, so a backup may hold any of the three complete texts and not just oldText.
    const SaveSite site = prepare(scratch(QStringLiteral("loop")), Layout::knownHosts);
    const QList<QByteArray> complete{oldText, first, second};

    int saves = 0, kills = 0, backups = 0, truncatedBackups = 0, badTargets = 0, temporariesFound = 0, leftOver = 0;
    for (int i = 0; i < iterations; ++i) {
        // The child sends one byte for each finished save. The bytes stay in the pipe after the
        // child is killed, so the parent can still count them.
        int pipe[2];
        QCOMPARE(::pipe(pipe), 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            ::close(pipe[0]);
#if defined(__linux__)
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
            auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
            // The bound is far more than fits in the few milliseconds before the kill, yet it
            // keeps a child from saving endlessly. The two texts alternate, starting with the
            // first, so each save really changes the file.
            for (int n = 0; n < 100000; ++n) {
                if (service->writeKnownHosts(QString::fromUtf8(n % 2 ? second : first)).ok())
                    (void)!::write(pipe[1], "s", 1);
            }
            ::_exit(0);
        }
        ::close(pipe[1]);
        ::usleep(static_cast<useconds_t>(random.bounded(4000)));
        ::kill(child, SIGKILL);
        // The parent slept between 0 and 3999 microseconds before the kill. Waiting for the child
        // here makes sure that it has stopped writing before its files are examined.
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        kills += WIFSIGNALED(status) ? 1 : 0;
        char buffer[256];
        // Reads until end of file, which comes only because the parent closed its own writing end
        // after the fork and the child's end went with the child. With the parent's end still open
        // this read would block for good.
        for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;)
            saves += int(got);
        ::close(pipe[0]);

        if (!complete.contains(readBytes(site.location)))
            ++badTargets;
        const QDir folder = QFileInfo(site.location).dir();
        // Backups are removed once checked, so each iteration counts only its own and the folder
        // does not fill up over 300 rounds.
        for (const QString& backup : backupsOf(site.location)) {
            ++backups;
            if (!complete.contains(readBytes(folder.filePath(backup))))
                ++truncatedBackups;
            QFile::remove(folder.filePath(backup));
        }
        // Temporary files are expected after a kill and are merely counted. What must be zero is
        // the number still there after the cleanup.
        temporariesFound += int(hiddenEntries(site).size());
        SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home)
            ->removeInterruptedSaveFiles(afterEverything());
        leftOver += int(hiddenEntries(site).size());
    }
    // The totals are printed before the checks, so the numbers of a failing run are in the log
    // too. The count of saves is reported only, since it depends on the speed of the machine.
    qInfo("kill loop: %d iterations, %d saves, %d kills, %d backups, %d truncated backups, %d targets neither old nor "
          "new, %d temporary files found after kills, %d left after cleanup",
          iterations, saves, kills, backups, truncatedBackups, badTargets, temporariesFound, leftOver);
    // A child that stopped by itself would not count as a kill, so this shows that each round was
    // truly interrupted by the signal.
    QCOMPARE(kills, iterations);
    QCOMPARE(truncatedBackups, 0);
    QCOMPARE(badTargets, 0);
    QCOMPARE(leftOver, 0);
}

void TestSaveSafety::cleanupRemovesOnlyInterruptedTemporaries() {
    const SaveSite site = prepare(scratch(QStringLiteral("cleanup")), Layout::config);
    const QDir ssh(site.folders.first());
    // These names have all that the cleanup asks for: a leading dot, the name of a file the
    // service writes or of its backup, the marker, and six characters at the end as mkstemp makes
    // them. "AbC123" has six, while "short" and "Abc12" in the list below have five.
    const QStringList interrupted{
        u".config.saving-AbC123"_qs,
        u".known_hosts.saving-xyz789"_qs,
        u".config.backup-20250101-000000-000-ABCDEF12.copying-Q1w2E3"_qs,
    };
    const QStringList kept{
        u".config.saving-Zz9999"_qs,                      // a save of this process, still running
        u"config.backup-20250101-000000-000-ABCDEF12"_qs, // a finished backup
        u".config.saving-short"_qs,                       // not a name mkstemp makes
        u".ssh_config.saving-AbC123"_qs,                  // another file's
        u".known_hosts.backup-x.copying-Abc12"_qs,        // not a name mkstemp makes
    };
    for (const QString& name : interrupted + kept)
        writeBytes(ssh.filePath(name), "x");
    // Skips the first kept name, which therefore keeps its fresh time and is spared for its age
    // alone. The others are made an hour old, so that only their names can save them.
    for (const QString& name : interrupted + kept.mid(1))
        setModifiedTime(ssh.filePath(name), 3600);
    // A folder and a symbolic link with fitting names and an old time: neither is a file that a
    // save made, so both must stay. The link points to the config beside it, so following it would
    // put the real file at risk.
    QVERIFY(ssh.mkdir(u".known_hosts.saving-Dir123"_qs));
    setModifiedTime(ssh.filePath(u".known_hosts.saving-Dir123"_qs), 3600);
    QCOMPARE(::symlink("config", QFile::encodeName(ssh.filePath(u".config.saving-Lnk123"_qs)).constData()), 0);
    setModifiedTime(ssh.filePath(u".config.saving-Lnk123"_qs), 3600);

    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    // Without an argument the service uses its own cutoff, which must lie after the files of an
    // hour ago and before the one written just now.
    QCOMPARE(service->removeInterruptedSaveFiles(), int(interrupted.size()));
    for (const QString& name : interrupted)
        QVERIFY2(!QFileInfo::exists(ssh.filePath(name)), qPrintable(name));
    for (const QString& name : kept + QStringList{u".known_hosts.saving-Dir123"_qs})
        QVERIFY2(QFileInfo::exists(ssh.filePath(name)), qPrintable(name));
    // Asks for the link itself, because an existence check follows a link and would only tell that
    // the config is there.
    QVERIFY(QFileInfo(ssh.filePath(u".config.saving-Lnk123"_qs)).isSymLink());
    QCOMPARE(readBytes(site.location), oldText);
}

// A file of its own keeps its data under the backup's name, without a copy; one that has another name
// (which someone may write in place) or whose link is refused is copied. Either way the backup's time
// is the save's, not the old file's.
void TestSaveSafety::backupIsTheOldFileOrACopy_data() {
    QTest::addColumn<Layout>("layout");
    QTest::addColumn<QList<FileStep>>("refused");
    QTest::addColumn<bool>("linked");

    QTest::newRow("file of its own: linked") << Layout::config << QList<FileStep>{} << true;
    QTest::newRow("symlinked file of its own: its target linked") << Layout::linkedConfig << QList<FileStep>{} << true;
    QTest::newRow("file with a second name: copied") << Layout::hardLinkedConfig << QList<FileStep>{} << false;
    QTest::newRow("link refused: copied") << Layout::config << QList<FileStep>{FileStep::backupLink} << false;
}

void TestSaveSafety::backupIsTheOldFileOrACopy() {
    QFETCH(Layout, layout);
    QFETCH(QList<FileStep>, refused);
    QFETCH(bool, linked);

    const SaveSite site = prepare(scratch(QStringLiteral("backup")), layout);
    // Makes the old file an hour old. Only then does the check on the backup's time tell the time
    // of the save from the time of the old file.
    setModifiedTime(site.dataFile, 3600);
    const struct stat before = statOf(site.dataFile);
    auto service = SSHFileService::forHome(std::make_shared<RefusingFileManager>(refused), site.home);
    const auto saved = save(*service, site, newText);
    QVERIFY(saved.ok());
    QVERIFY(saved.value());

    const QString backup = *saved.value();
    const struct stat after = statOf(backup);
    // The same inode means that the backup is the old file itself under another name; a different
    // one means a copy. Equal bytes alone could not tell the two apart.
    QCOMPARE(after.st_ino == before.st_ino, linked);
    // A linked backup has a count of 2 while the old file is still in place, and the rename that
    // puts the new file there brings it back to 1. A copy has 1 from the start. Any other count
    // means that some name still shares the backup's data.
    QCOMPARE(after.st_nlink, nlink_t(1));
    QCOMPARE(readBytes(backup), oldText);
    QCOMPARE(readBytes(site.location), newText);
    QVERIFY2(qAbs(QFileInfo(backup).lastModified().secsTo(QDateTime::currentDateTime())) < 60,
             qPrintable(QFileInfo(backup).lastModified().toString(Qt::ISODate)));
    QCOMPARE(hiddenEntries(site), QStringList());
}

// The replacement fails after the backup's link: the old file stays in place, and the backup must not
// stay a name of it. It gets a copy of its own, or, where that cannot be made either, goes.
void TestSaveSafety::failedReplacementLeavesNoSharedBackup_data() {
    // The second column is the number of backups that must remain. With only the write refused,
    // the copy can still be made and one backup stays. A refused rename or copy also stops that
    // copy, so none may stay.
    QTest::addColumn<QList<FileStep>>("refused");
    QTest::addColumn<int>("backups");

    QTest::newRow("write fails: the backup becomes a copy") << QList<FileStep>{FileStep::write} << 1;
    QTest::newRow("every rename fails: the backup goes") << QList<FileStep>{FileStep::rename} << 0;
    QTest::newRow("write and copy fail: the backup goes") << QList<FileStep>{FileStep::write, FileStep::copy} << 0;
}

void TestSaveSafety::failedReplacementLeavesNoSharedBackup() {
    QFETCH(QList<FileStep>, refused);
    QFETCH(int, backups);

    const SaveSite site = prepare(scratch(QStringLiteral("failed")), Layout::knownHosts);
    auto service = SSHFileService::forHome(std::make_shared<RefusingFileManager>(refused), site.home);
    QVERIFY(!save(*service, site, newText).ok());

    QCOMPARE(readBytes(site.location), oldText);
    QCOMPARE(backupsOf(site.location).size(), qsizetype(backups));
    QCOMPARE(backupsSharingTheFile(site), QStringList());
    QCOMPARE(hiddenEntries(site), QStringList());
    // What ssh does after a first connection changes the file, never a backup.
    QFile file(site.location);
    QVERIFY(file.open(QIODevice::Append));
    file.write("added.example ssh-ed25519 AAAA\n");
    file.close();
    for (const QString& backup : backupsOf(site.location))
        QCOMPARE(readBytes(QFileInfo(site.location).dir().filePath(backup)), oldText);
}

// The read-back compares the file piece by piece: a difference anywhere, in the first piece, the last
// or past the end, fails the save.
void TestSaveSafety::readBackSeesEveryByte_data() {
    // Each row is what the other writer leaves in place of newText. The changed bytes keep the
    // length equal, so only a comparison of content finds them; the longer and shorter rows test
    // the end of the file.
    QTest::addColumn<QByteArray>("onDisk");

    QByteArray firstByte = newText;
    firstByte[0] = 'h';
    QByteArray lastByte = newText;
    lastByte[lastByte.size() - 1] = ' ';
    QByteArray notUtf8 = newText;
    // Pieces count from 0, so index chunkSize is the first byte of the second piece and this is
    // the one after it. The byte 0xFF cannot occur in UTF-8, so the read-back must cope with bytes
    // that do not decode to text.
    notUtf8[LocalFileManager::chunkSize + 1] = '\xFF';
    QTest::newRow("first byte") << firstByte;
    QTest::newRow("last byte") << lastByte;
    QTest::newRow("not UTF-8 in the second piece") << notUtf8;
    QTest::newRow("one byte more") << newText + '\n';
    QTest::newRow("one byte less") << newText.chopped(1);
    // Removes exactly one piece's length from the end, so a comparison that stops quietly when the
    // file runs out would miss it.
    QTest::newRow("one piece less") << newText.chopped(LocalFileManager::chunkSize);
    QTest::newRow("empty") << QByteArray();
}

void TestSaveSafety::readBackSeesEveryByte() {
    QFETCH(QByteArray, onDisk);

    const SaveSite site = prepare(scratch(QStringLiteral("readback")), Layout::config);
    auto files = std::make_shared<WriterAfterRename>();
    // The function holds references to site and onDisk, which both live until the end of the test
    // and so outlast the save that calls it.
    files->otherWriter = [&] { writeBytes(site.dataFile, onDisk); };
    auto service = SSHFileService::forHome(files, site.home);
    const auto saved = save(*service, site, newText);
    QVERIFY(!saved.ok());
    // Compares the full message, so that a save failing for another reason does not pass for a
    // failed read-back.
    QCOMPARE(errorDescription(saved.error()),
             QStringLiteral("Verificatie van opgeslagen bestand mislukt op ") + site.location + u'.');

    // Without the other writer the same save is verified.
    const SaveSite plain = prepare(scratch(QStringLiteral("readback-plain")), Layout::config);
    QVERIFY(save(*SSHFileService::forHome(std::make_shared<WriterAfterRename>(), plain.home), plain, newText).ok());
}

void TestSaveSafety::outsideAppendIsReportedWithTheDiskText_data() {
    QTest::addColumn<QByteArray>("loaded");
    QTest::addColumn<QByteArray>("written"); // what the other writer adds
    QTest::addColumn<QByteArray>("appended");

    const QByteArray line =
        "nieuw.example.org ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl\n";
    QTest::newRow("ssh adds a host key") << QByteArray("oud.example.org ssh-rsa AAAAB3Nza\n") << line << line;
    // The other writer first completes the open last line and then adds its own. The written bytes
    // thus begin with a line break that belongs to the old line, and the reported addition is the
    // new line alone.
    QTest::newRow("last line had no line break")
        << QByteArray("oud.example.org ssh-rsa AAAAB3Nza") << "\n" + line << line;
    QTest::newRow("two keys to an empty file") << QByteArray() << line + line << line + line;
}

void TestSaveSafety::outsideAppendIsReportedWithTheDiskText() {
    QFETCH(QByteArray, loaded);
    QFETCH(QByteArray, written);
    QFETCH(QByteArray, appended);

    const SaveSite site = prepare(scratch(QStringLiteral("append")), Layout::knownHosts);
    // Replaces the text that prepare() put there, so that the loaded text is the one of this row.
    writeBytes(site.location, loaded);
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto load = service->readStamped(site.location);
    QVERIFY(load.ok());

    QFile file(site.location);
    QVERIFY(file.open(QIODevice::Append));
    file.write(written);
    file.close();

    const QString edited = load.value().text + u"# opmerking\n"_qs;
    const auto refused = service->writeKnownHosts(edited, load.value().stamp);
    const SSHFileServiceError* error = changedOnDisk(refused);
    QVERIFY2(error, qPrintable(failureText(refused)));
    QCOMPARE(error->path, site.location);
    QVERIFY(error->description().contains(site.location));
    QCOMPARE(readBytes(site.location), loaded + written);
    QCOMPARE(backupsOf(site.location), QStringList());
    QVERIFY(error->diskText.has_value());
    QCOMPARE(*error->diskText, QString::fromUtf8(loaded + written));
    // The leading colons are needed: this class has a slot of the same name, which would otherwise
    // hide the free function.
    const auto added = ::appendedLines(load.value().text, *error->diskText);
    QVERIFY(added.has_value());
    QCOMPARE(*added, QString::fromUtf8(appended));

    // The caller merges and writes against what it now knows is on disk.
    const QString merged =
        (loaded.isEmpty() || loaded.endsWith('\n') ? QString::fromUtf8(loaded) : QString::fromUtf8(loaded + '\n')) +
        *added + u"# opmerking\n"_qs;
    // The stamp from the error describes the file as it was when the save was refused, so a caller
    // can retry against it without loading again.
    const auto saved = service->writeKnownHosts(merged, error->diskStamp);
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    QCOMPARE(readBytes(site.location), merged.toUtf8());
    // The backup holds the file with the other writer's lines, because that is what the merged
    // text replaced.
    QCOMPARE(readBytes(QFileInfo(*saved.value().backupPath).filePath()), loaded + written);
}

void TestSaveSafety::outsideChangeRefusesTheWrite_data() {
    QTest::addColumn<QString>("outside");
    // Tells whether the error must carry the text on disk. It cannot when the file is gone or is
    // no longer valid UTF-8.
    QTest::addColumn<bool>("textKnown");

    QTest::newRow("rewritten by another editor") << u"rewrite"_qs << true;
    QTest::newRow("same size, same inode, time put back") << u"sameSize"_qs << true;
    QTest::newRow("replaced by a new file (rename over)") << u"replace"_qs << true;
    QTest::newRow("deleted") << u"delete"_qs << false;
    QTest::newRow("no longer UTF-8") << u"binary"_qs << false;
    QTest::newRow("created where there was none") << u"create"_qs << true;
}

void TestSaveSafety::outsideChangeRefusesTheWrite() {
    QFETCH(QString, outside);
    QFETCH(bool, textKnown);

    // The "create" row loads while there is no file. That load succeeds too, and its stamp records
    // the absence, so a file that appears later counts as a change.
    const SaveSite site =
        prepare(scratch(QStringLiteral("refuse")), outside == u"create" ? Layout::newFile : Layout::config);
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto load = service->readStamped(site.location);
    QVERIFY(load.ok());

    const QByteArray path = QFile::encodeName(site.location);
    if (outside == u"rewrite" || outside == u"create") {
        writeBytes(site.location, "Host iemand-anders\n");
    } else if (outside == u"sameSize") {
        QVERIFY(rewriteKeepingSizeAndTime(site.location));
        // Makes sure that the row tests what it says: the metadata of the two stamps is equal, so
        // only the content can lead to the refusal.
        QVERIFY(load.value().stamp.hasSameMetadata(service->stampOf(site.location).value().metadata));
    } else if (outside == u"replace") {
        // Writing beside the file and renaming over it gives the location a new inode, as many
        // editors do when they save.
        writeBytes(site.location + u".neu", "Host vervangen\n");
        QCOMPARE(::rename(QFile::encodeName(site.location + u".neu").constData(), path.constData()), 0);
    } else if (outside == u"delete") {
        QVERIFY(QFile::remove(site.location));
    } else if (outside == u"binary") {
        writeBytes(site.location, "Host \xFF\n");
    }
    // Taken after the outside change and before the save, so it serves both to check the text in
    // the error and to show that the refused save left the disk alone.
    const QByteArray onDisk = QFileInfo::exists(site.location) ? readBytes(site.location) : QByteArray();

    const auto result = service->writeConfig(u"Host mijn-wijziging\n"_qs, load.value().stamp);
    const SSHFileServiceError* error = changedOnDisk(result);
    QVERIFY2(error, qPrintable(failureText(result)));
    QCOMPARE(error->diskText.has_value(), textKnown);
    if (textKnown)
        QCOMPARE(error->diskText->toUtf8(), onDisk);
    // A deleted file gives a stamp that says so, and the refused save must not bring the file
    // back.
    QCOMPARE(error->diskStamp.exists, outside != u"delete");
    if (error->diskStamp.exists)
        QVERIFY(error->diskStamp.hasSameContent(service->stampOf(site.location).value()));

    // Nothing written: no new text, no backup, no temporary file.
    QCOMPARE(QFileInfo::exists(site.location), outside != u"delete");
    QCOMPARE(QFileInfo::exists(site.location) ? readBytes(site.location) : QByteArray(), onDisk);
    QCOMPARE(backupsOf(site.location), QStringList());
    QCOMPARE(hiddenEntries(site), QStringList());
}

void TestSaveSafety::unchangedFileIsWritten_data() {
    QTest::addColumn<QString>("outside");

    QTest::newRow("untouched") << u"none"_qs;
    QTest::newRow("touched: new time, same bytes") << u"touch"_qs;
    QTest::newRow("rewritten with the same bytes as a new file") << u"sameBytes"_qs;
    QTest::newRow("absent and still absent") << u"absent"_qs;
}

void TestSaveSafety::unchangedFileIsWritten() {
    QFETCH(QString, outside);

    const SaveSite site =
        prepare(scratch(QStringLiteral("write")), outside == u"absent" ? Layout::newFile : Layout::config);
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto load = service->readStamped(site.location);
    QVERIFY(load.ok());
    QCOMPARE(load.value().stamp.exists, outside != u"absent");

    if (outside == u"touch") {
        // Five seconds ahead, so that the time surely differs from the load's even though the file
        // was written only a moment ago.
        setModifiedTime(site.location, -5);
    } else if (outside == u"sameBytes") {
        // The same bytes under a new inode: metadata has changed and content has not, and the save
        // must go by the content.
        writeBytes(site.location + u".neu", oldText);
        QCOMPARE(::rename(QFile::encodeName(site.location + u".neu").constData(),
                          QFile::encodeName(site.location).constData()),
                 0);
    }

    const auto saved = service->writeConfig(u"Host een\n"_qs, load.value().stamp);
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    QCOMPARE(readBytes(site.location), QByteArray("Host een\n"));
    // A backup exists only where there was a file to keep, so the first save of an absent file
    // returns none.
    QCOMPARE(saved.value().backupPath.has_value(), outside != u"absent");
    if (saved.value().backupPath)
        QCOMPARE(readBytes(*saved.value().backupPath), oldText);

    // The stamp of what was written is what the disk holds, so the next save goes through too,
    // and an outside change after it is caught again.
    QCOMPARE(saved.value().stamp, service->stampOf(site.location).value());
    // Saves in a row need no new load, as each result carries the stamp for the next. The last
    // part writes from outside after the second save, and the third save must be refused.
    const auto again = service->writeConfig(u"Host twee\n"_qs, saved.value().stamp);
    QVERIFY2(again.ok(), qPrintable(failureText(again)));
    writeBytes(site.location, "Host derde\n");
    QVERIFY(changedOnDisk(service->writeConfig(u"Host vier\n"_qs, again.value().stamp)));
    QCOMPARE(readBytes(site.location), QByteArray("Host derde\n"));
}

void TestSaveSafety::hashNotYetTakenStillGuardsTheSave_data() {
    QTest::addColumn<QString>("outside");
    QTest::addColumn<bool>("refused");

    QTest::newRow("same size, same inode, time put back") << u"sameSize"_qs << true;
    QTest::newRow("touched: new time, same bytes") << u"touch"_qs << false;
    QTest::newRow("untouched") << u"none"_qs << false;
}

// A load leaves the hash of its bytes to a pool thread. Here that pool is kept busy, so the hash has
// not been taken when the file changes on disk and the save comes: the save must take it itself
// (waiting on the pool would hang) and still tell a same-size rewrite from an unchanged file.
void TestSaveSafety::hashNotYetTakenStillGuardsTheSave() {
    QFETCH(QString, outside);
    QFETCH(bool, refused);

    QThreadPool* pool = QThreadPool::globalInstance();
    // The pool is shared by the whole process, so its size is remembered and restored for the
    // tests that follow.
    const int threads = pool->maxThreadCount();
    pool->waitForDone();
    // One thread is enough to block the pool completely: the task below occupies it until the gate
    // opens, and anything queued later has to wait behind it.
    pool->setMaxThreadCount(1);
    QSemaphore started, gate;
    pool->start([&] {
        started.release();
        gate.acquire();
    });
    // Waits until the blocking task really runs. Without this, the hash task of the load could be
    // the first to get the thread.
    started.acquire();
    // Runs on each way out, including the early return and a failed check. It opens the gate and
    // waits for the task before the semaphores, declared earlier and so destroyed later, go away.
    // Without it the task would wait forever or use semaphores that no longer exist.
    const auto reopen = qScopeGuard([&] {
        gate.release();
        pool->waitForDone();
        pool->setMaxThreadCount(threads);
    });

    const SaveSite site = prepare(scratch(QStringLiteral("deferred")), Layout::knownHosts);
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto load = service->readStampedUtf8(site.location);
    QVERIFY(load.ok());
    QCOMPARE(load.value().bytes, oldText);

    if (outside == u"sameSize") {
        QVERIFY(rewriteKeepingSizeAndTime(site.location));
    } else if (outside == u"touch") {
        setModifiedTime(site.location, -5);
    }
    const QByteArray onDisk = readBytes(site.location);

    // Compared while the pool is still blocked, so the hash must be taken in this thread. An
    // answer that relied on the queued task would not come.
    QCOMPARE(load.value().stamp.hasSameContent(service->stampOf(site.location).value()), !refused);
    const auto result = service->writeKnownHosts(u"# mijn wijziging\n"_qs, load.value().stamp);
    if (refused) {
        QVERIFY2(changedOnDisk(result), qPrintable(failureText(result)));
        QCOMPARE(readBytes(site.location), onDisk);
        QCOMPARE(backupsOf(site.location), QStringList());
        return;
    }
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(readBytes(site.location), QByteArray("# mijn wijziging\n"));
    // The save's own stamp is deferred too, and it is the disk's.
    QCOMPARE(result.value().stamp, service->stampOf(site.location).value());
    // The stamp of the first load is stale after the test's own save as well: the file now holds
    // other bytes, and a stamp stands for the content it was taken from, whoever changed it.
    QVERIFY(changedOnDisk(service->writeKnownHosts(u"# nog een\n"_qs, load.value().stamp)));
}

void TestSaveSafety::appendedLines_data() {
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("appended"); // null: not an append

    // Null and empty are different here: null in the last column means that the function must
    // return no value at all. Only whole added lines count, so "a" growing into "ab" is a changed
    // line and not an append.
    const QString none;
    QTest::newRow("line added") << u"a\n"_qs << u"a\nb\n"_qs << u"b\n"_qs;
    QTest::newRow("break completed, line added") << u"a"_qs << u"a\nb\n"_qs << u"b\n"_qs;
    QTest::newRow("added line without break") << u"a\n"_qs << u"a\nb"_qs << u"b"_qs;
    QTest::newRow("empty file filled") << QString() << u"a\n"_qs << u"a\n"_qs;
    QTest::newRow("equal") << u"a\n"_qs << u"a\n"_qs << none;
    QTest::newRow("only the break added") << u"a"_qs << u"a\n"_qs << none;
    QTest::newRow("last line extended") << u"a"_qs << u"ab\n"_qs << none;
    QTest::newRow("first line changed") << u"a\nb\n"_qs << u"x\nb\nc\n"_qs << none;
    QTest::newRow("lines removed") << u"a\nb\n"_qs << u"a\n"_qs << none;
    QTest::newRow("emptied") << u"a\n"_qs << QString() << none;
}

void TestSaveSafety::appendedLines() {
    QFETCH(QString, loaded);
    QFETCH(QString, disk);
    QFETCH(QString, appended);

    const auto result = ::appendedLines(loaded, disk);
    // Compares the presence of a value before its text, because a null QString equals an empty one
    // and the text alone could not tell "no append" from "nothing appended".
    QCOMPARE(result.has_value(), !appended.isNull());
    if (result)
        QCOMPARE(*result, appended);
}

void TestSaveSafety::aclAndAttributesAreCarried() {
    const SaveSite site = prepare(scratch(QStringLiteral("acl")), Layout::config);
    if (!setAcl(u"u:4242:r"_qs, site.location))
        QSKIP("setfacl is missing or this file system refuses ACLs");
    const QString acl = aclOf(site.location);
    // Confirms the starting point: a named user may read while the owning group may not. That is
    // the difference that a mode alone cannot carry over, since its group bits show the mask.
    QVERIFY2(acl.contains(u"user:4242:r--") && acl.contains(u"group::---"), qPrintable(acl));
    const int mode = modeOf(site.location);
#if defined(__linux__)
    // The 8 is the length of "behouden" without its closing zero. A file system may take ACLs and
    // still refuse user attributes, so this part is optional and its absence is only reported.
    const bool withAttribute =
        ::setxattr(QFile::encodeName(site.location).constData(), "user.torvane", "behouden", 8, 0) == 0;
#else
    const bool withAttribute = false;
#endif

    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto saved = service->writeConfig(u"Host b\n"_qs);
    QVERIFY(saved.ok());
    // Checks both the new file and the backup, since each has to carry the ACL, the mode and the
    // attribute of the old file.
    for (const QString& file : {site.location, *saved.value()}) {
        QCOMPARE(aclOf(file), acl);
        QCOMPARE(modeOf(file), mode);
#if defined(__linux__)
        if (withAttribute) {
            // Filled with zeros, so that the 8 bytes read back are followed by a zero and can be
            // turned into a QByteArray as a string.
            char value[32] = {};
            QCOMPARE(::getxattr(QFile::encodeName(file).constData(), "user.torvane", value, sizeof value), ssize_t(8));
            QCOMPARE(QByteArray(value), QByteArray("behouden"));
        }
#endif
    }
    if (!withAttribute)
        qInfo("extended attributes not tried: the file system refuses user attributes");
}

void TestSaveSafety::groupBitsNeverWiden_data() {
    // The umask of 000 shows whether the save relies on it to keep the group out, and 077 whether
    // it wrongly strips rights that the old file gave. The save must come out the same under both.
    QTest::addColumn<int>("mode"); // 0: no file yet
    QTest::addColumn<QString>("acl");
    QTest::addColumn<int>("umask");

    QTest::newRow("0600 with a named reader, umask 000") << 0600 << u"u:4242:r"_qs << 0;
    QTest::newRow("0640 with a named writer, umask 077") << 0640 << u"u:4242:rw"_qs << 077;
    QTest::newRow("0600, umask 000") << 0600 << QString() << 0;
    QTest::newRow("0640, umask 077") << 0640 << QString() << 077;
    QTest::newRow("new file, umask 000") << 0 << QString() << 0;
}

void TestSaveSafety::groupBitsNeverWiden() {
    QFETCH(int, mode);
    QFETCH(QString, acl);
    QFETCH(int, umask);

    const SaveSite site = prepare(scratch(QStringLiteral("group")), mode ? Layout::config : Layout::newFile);
    // The mode is set before the ACL is added, because chmod on a file with an ACL would change
    // its mask and so limit the named user.
    if (mode)
        QCOMPARE(::chmod(QFile::encodeName(site.location).constData(), mode_t(mode)), 0);
    if (!acl.isEmpty() && !setAcl(acl, site.location))
        QSKIP("setfacl is missing or this file system refuses ACLs");
    // Picks the entry of the owning group alone. Its name is empty, so "group::" matches it and
    // not the entries of named groups.
    const auto owningGroup = [](const QString& listing) {
        return listing.split(u'\n').filter(QRegularExpression(u"^group::"_qs)).join(u'\n');
    };
    const QString groupBefore = owningGroup(aclOf(site.location));
    // Zero for a new file, so that no group right at all is accepted there. For 0640 with a named
    // writer the bits show the mask, which makes them read and write.
    const int groupBitsBefore = mode ? (modeOf(site.location) & 070) : 0;

    // The umask holds for the whole process, so it is put back right after the save, before a
    // failing check can return from the test. The leading colons reach the system call, which the
    // local variable of the same name hides.
    const mode_t previous = ::umask(mode_t(umask));
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), site.home);
    const auto saved = service->writeConfig(u"Host b\n"_qs);
    ::umask(previous);
    QVERIFY(saved.ok());

    QStringList written{site.location};
    if (saved.value())
        written << *saved.value();
    for (const QString& file : written) {
        // Keeps only the group bits that are new. With read allowed before (040), a file of 0640
        // gives 0, while 0660 would give 020 and fail. Losing a bit passes here.
        QCOMPARE(modeOf(file) & 070 & ~groupBitsBefore, 0);
        // The mode may look unchanged while the owning group itself gained rights, since its bits
        // show the mask. The group's own entry is therefore compared as well.
        if (mode)
            QCOMPARE(owningGroup(aclOf(file)), groupBefore);
        else
            QCOMPARE(modeOf(file), 0600);
    }
}

// A home whose .ssh lives on ramfs, which holds neither ACLs nor extended attributes, mounted in a
// private mount namespace of a child process. First a config there: saving must simply work. Then a
// config that links to a file with an ACL elsewhere: the backup beside the link cannot carry the ACL,
// and must then not open the file to the owning group, which the mode alone (showing the ACL's
// mask) would do.
void TestSaveSafety::fileSystemWithoutAcls() {
#if defined(__linux__)
    const QString root = scratch(QStringLiteral("noacl"));
    const QString home = root + QStringLiteral("/home");
    const QString ssh = home + QStringLiteral("/.ssh");
    const QString data = root + QStringLiteral("/ssh_config");
    QVERIFY(QDir().mkpath(ssh));
    writeBytes(data, oldText);
    if (!setAcl(u"u:4242:r"_qs, data))
        QSKIP("setfacl is missing or this file system refuses ACLs");
    QCOMPARE(modeOf(data), 0640); // the mode's group bits show the mask

    // The child can report only through its exit code. The named outcomes run from 0 to 4, and 77
    // stands apart to mean that the test could not be set up, which leads to a skip.
    enum Outcome { ok, plainSaveFailed, linkedSaveFailed, backupWrong, groupOpened, cannotMount = 77 };
    const pid_t child = ::fork();
    QVERIFY(child >= 0);
    if (child == 0) {
        // The order is needed: first an own mount namespace, then private propagation, then the
        // mount. With propagation still shared, the new mount could appear outside the child. The
        // namespace and its ramfs go when the child ends, so nothing has to be unmounted.
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("none", QFile::encodeName(ssh).constData(), "ramfs", 0, nullptr) != 0)
            ::_exit(cannotMount);
        auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home);
        // Two saves, because the first finds no file and only the second has an old one to back up
        // on this file system.
        if (!service->writeConfig(u"Host a\n"_qs).ok() || !service->writeConfig(u"Host b\n"_qs).ok())
            ::_exit(plainSaveFailed);
        ::unlink(QFile::encodeName(service->configPath()).constData());
        ::symlink(QFile::encodeName(data).constData(), QFile::encodeName(service->configPath()).constData());
        // The location now links out of the ramfs to a file on another file system. A hard link
        // cannot cross that border, so the backup beside the link has to be a copy.
        const auto saved = service->writeConfig(u"Host c\n"_qs);
        if (!saved.ok() || !saved.value())
            ::_exit(linkedSaveFailed);
        if (readBytes(*saved.value()) != oldText)
            ::_exit(backupWrong);
        ::_exit((modeOf(*saved.value()) & 070) == 0 ? ok : groupOpened);
    }
    int status = 0;
    QCOMPARE(::waitpid(child, &status, 0), child);
    QVERIFY(WIFEXITED(status));
    if (WEXITSTATUS(status) == cannotMount)
        QSKIP("no private mount namespace with ramfs here");
    // Comes after the test for cannotMount, so any other code is a real failure and its number
    // tells which step in the child went wrong.
    QCOMPARE(WEXITSTATUS(status), int(ok));
    // The linked file itself kept its ACL: its new version lives beside it, where ACLs work.
    QVERIFY2(aclOf(data).contains(u"user:4242:r--"), qPrintable(aclOf(data)));
    // The parent can read this after the child is gone because the linked file lies outside the
    // ramfs, which disappeared with the child.
    QCOMPARE(readBytes(data), QByteArray("Host c\n"));
#else
    QSKIP("ramfs and mount namespaces are Linux features");
#endif
}

// Starts the tests with an application object that needs no display. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestSaveSafety)
#include "test_save_safety.moc"
