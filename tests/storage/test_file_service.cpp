// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_manager.h"
#include "home_directory.h"
#include "scratch_files.h"
#include "ssh_file_service.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <thread>
#include <vector>

// Runs saves and reads of config and known_hosts through SSHFileService against real files, in a
// fresh temporary home for each test run. A test prepares the disk, calls the service once or
// more, then checks the returned value or error together with bytes, modes, links and the names
// left in the folder. Most services here sit on LocalFileManager; the failure tests put
// FaultyFileManager under them to break one step or to change the file right after it was written.
// The home and .ssh paths are shared members, and a service takes the home path when it is made,
// so a test that moves the home must do so first. The last tests cover the choice of the home
// directory itself.
Q_DECLARE_METATYPE(FileKind)

namespace {

// Recognisable text, so that a test can tell that the error it got back is the injected one and
// arrived unchanged.
const QString injectedMessage = QStringLiteral("Eingespritzter Fehler.");

// The real file system with one step made to fail, or with another writer stepping in after a write.
class FaultyFileManager : public FileManager {
public:
    // Name of the method that must fail; empty lets every step through. The name readFile covers
    // both read methods.
    QString failingStep;
    // Runs inside writeAtomically, after the real write and before the caller gets its result, so
    // it comes before any read-back the service does. The argument is the path that was written.
    std::function<void(const QString&)> afterWrite;

    // This and kindOf have no injected failure, so what the service learns about a location is the
    // real state of the disk even while another step is made to fail.
    bool fileExists(const QString& path) const override { return m_real.fileExists(path); }
    FileKind kindOf(const QString& path) const override { return m_real.kindOf(path); }
    VoidResult<PlatformError> createDirectory(const QString& path, bool intermediate) override {
        if (failingStep == u"createDirectory")
            return PlatformError{injectedMessage};
        return m_real.createDirectory(path, intermediate);
    }
    VoidResult<PlatformError> copyItem(const QString& from, const QString& to) override {
        if (failingStep == u"copyItem")
            return PlatformError{injectedMessage};
        return m_real.copyItem(from, to);
    }
    VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) override {
        // The injected failure returns before the disk is touched, so the old file, or its
        // absence, is what a test finds afterwards.
        if (failingStep == u"writeAtomically")
            return PlatformError{injectedMessage};
        auto result = m_real.writeAtomically(path, data);
        if (afterWrite)
            afterWrite(path);
        return result;
    }
    Result<QByteArray, PlatformError> readFile(const QString& path) const override {
        if (failingStep == u"readFile")
            return PlatformError{injectedMessage};
        return m_real.readFile(path);
    }
    Result<FileContent, PlatformError> readFileWithMetadata(const QString& path) const override {
        // Shares its step name with readFile, so that a read fails whichever of the two methods
        // the service uses for it.
        if (failingStep == u"readFile")
            return PlatformError{injectedMessage};
        return m_real.readFileWithMetadata(path);
    }
    int removeInterruptedWrites(const QString& path, const QDateTime& olderThan) override {
        return m_real.removeInterruptedWrites(path, olderThan);
    }

private:
    LocalFileManager m_real;
};

// Reads the link itself without following it. readlink adds no terminating NUL, so the length it
// returns sets the size of the result; a path that is not a link or does not exist gives an empty
// array.
QByteArray linkText(const QString& path) {
    char buffer[4096];
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return length < 0 ? QByteArray() : QByteArray(buffer, length);
}

// The error's text, for failure messages and exact comparisons; QVERIFY2 builds its message even on success.
QString failureText(const SSHFileService::WriteResult& result) {
    return result.ok() ? QStringLiteral("<success>") : errorDescription(result.error());
}

// Reads fail with a plain PlatformError, while a save fails with a variant that can also hold an
// SSHFileServiceError; hence the two overloads.
QString failureText(const Result<QString, PlatformError>& result) {
    return result.ok() ? QStringLiteral("<success>") : result.error().description();
}

} // namespace

// Qt Test runs each private slot as a test, except the set-up slots and those ending in _data,
// which supply the rows for the slot of the same name. A row is fetched by column name, so the
// names in QFETCH must match those in addColumn.
class TestFileService : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();

    void firstSaveCreatesDirectoryAndFile_data();
    void firstSaveCreatesDirectoryAndFile();
    void laterSaveBacksUpOldBytesAndKeepsMode_data();
    void laterSaveBacksUpOldBytesAndKeepsMode();
    void savingEmptyText();
    void backupNamesWithinOneMillisecondDiffer();
    void existingBackupIsNeverOverwritten();
    void copyNeverOverwritesItsDestination();
    void ownerIsKeptWhenSavingAsRoot();

    void verificationComparesTheText_data();
    void verificationComparesTheText();
    void verificationFailsWhenAnotherWriterStepsIn_data();
    void verificationFailsWhenAnotherWriterStepsIn();
    void failingStepEndsTheSave_data();
    void failingStepEndsTheSave();

    void symlinkedLocationStaysALink_data();
    void symlinkedLocationStaysALink();
    void readOnlyLinkTargetFailsAndChangesNothing();
    void locationThatIsNotARegularFile_data();
    void locationThatIsNotARegularFile();
    void regularFileWhereTheDirectoryMustBe();
    void readingADeviceIsRefused();
    void linkLoopIsAnErrorNotAnEmptyFile();

    void readingMissingFileGivesEmptyText();
    void readingRoundTripsBytesExactly_data();
    void readingRoundTripsBytesExactly();
    void readingInvalidUtf8Fails_data();
    void readingInvalidUtf8Fails();

    void standardLocationsUnderHome_data();
    void standardLocationsUnderHome();
    void chooseHomeDirectory_data();
    void chooseHomeDirectory();
    void processHomeDirectoryIsComputedOnce();

private:
    // Replaced by init; destroying the old object removes the folder of the run before it.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_home;
    QString m_ssh;

    // Gives a path beside the home, for files that must live outside it, such as link targets.
    QString path(const QString& relative) const { return QDir(m_dir->path()).filePath(relative); }
    // Without an argument the service works on the real file system. It gets the value m_home has
    // at this moment; a later change of m_home does not belong to it.
    std::shared_ptr<SSHFileService> service(std::shared_ptr<FileManager> files = {}) const {
        return SSHFileService::forHome(files ? files : std::make_shared<LocalFileManager>(), m_home);
    }
};

// Runs once, before all tests. The sign in a POSIX TZ value is reversed: TVN-14 means 14 hours
// ahead of UTC. tzset makes the C library take up the new value before any time is formatted.
void TestFileService::initTestCase() {
    // A zone far from UTC, so that a backup stamped in UTC instead of local time shows.
    qputenv("TZ", "TVN-14");
    ::tzset();
}

// Qt Test calls this before every test function and again for every data row, so no row sees the
// files of another. Only the home is made, not .ssh: tests of a first save need the service to
// create that folder, and the others make it themselves.
void TestFileService::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_home = path(QStringLiteral("home"));
    m_ssh = m_home + QStringLiteral("/.ssh");
    QVERIFY(QDir().mkpath(m_home));
}

void TestFileService::firstSaveCreatesDirectoryAndFile_data() {
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<QString>("homeBelow");
    // 0 means that .ssh does not exist before the save; another value is the mode it is given
    // beforehand.
    QTest::addColumn<int>("existingSshMode");
    QTest::addColumn<int>("expectedSshMode");

    QTest::newRow("config, no .ssh yet") << false << QString() << 0 << 0700;
    QTest::newRow("known_hosts, no .ssh yet") << true << QString() << 0 << 0700;
    QTest::newRow("home and .ssh both missing") << false << QStringLiteral("not/yet/there") << 0 << 0700;
    // An existing folder is left as the user set it: 0700 applies only to a folder the save
    // creates.
    QTest::newRow("existing .ssh keeps its mode") << true << QString() << 0755 << 0755;
}

void TestFileService::firstSaveCreatesDirectoryAndFile() {
    QFETCH(bool, knownHosts);
    QFETCH(QString, homeBelow);
    QFETCH(int, existingSshMode);
    QFETCH(int, expectedSshMode);

    if (!homeBelow.isEmpty()) {
        // Moves the home three levels down to not/yet/there, none of which exists, so the save has
        // to create the whole chain. This must come before service(), which reads m_home.
        m_home = m_home + u'/' + homeBelow;
        m_ssh = m_home + QStringLiteral("/.ssh");
    }
    if (existingSshMode != 0) {
        QVERIFY(QDir().mkpath(m_ssh));
        // mkpath leaves the mode to the umask, so the wanted mode is set explicitly.
        QCOMPARE(::chmod(QFile::encodeName(m_ssh).constData(), static_cast<mode_t>(existingSshMode)), 0);
    }
    auto files = service();
    const QString text = QStringLiteral("Host eerste\n    HostName 192.0.2.1\n");
    const auto result = knownHosts ? files->writeKnownHosts(text) : files->writeConfig(text);
    const QString location = knownHosts ? files->knownHostsPath() : files->configPath();

    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    // With no old file there is nothing to back up, and the save succeeds without a backup path.
    QVERIFY(!result.value().has_value());
    QCOMPARE(readBytes(location), text.toUtf8());
    QCOMPARE(modeOf(m_ssh), expectedSshMode);
    QCOMPARE(modeOf(location), 0600);
    // The saved file is the sole entry, so a temporary file left behind by the write would fail
    // here.
    QCOMPARE(entriesOf(m_ssh), QStringList{QFileInfo(location).fileName()});
}

void TestFileService::laterSaveBacksUpOldBytesAndKeepsMode_data() {
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<int>("mode");

    QTest::newRow("private config 0600") << false << 0600;
    QTest::newRow("world-readable known_hosts 0644") << true << 0644;
    QTest::newRow("group-readable config 0640") << false << 0640;
    // Opening a 0400 file for writing would fail for an ordinary user. Replacing it needs write
    // access to the folder only, and the new file must then be read-only again.
    QTest::newRow("read-only known_hosts 0400") << true << 0400;
}

// Saves over an existing file and follows the old bytes into the backup and the new ones into the
// file. Both must carry the old mode: a backup of a 0600 file with wider rights would show its
// contents to others.
void TestFileService::laterSaveBacksUpOldBytesAndKeepsMode() {
    QFETCH(bool, knownHosts);
    QFETCH(int, mode);

    auto files = service();
    const QString location = knownHosts ? files->knownHostsPath() : files->configPath();
    const QString name = QFileInfo(location).fileName();
    QVERIFY(QDir().mkpath(m_ssh));
    const QByteArray old = "oude inhoud \xC3\xA9\n";
    writeBytes(location, old, mode);

    // The window is one second wider than the save on both sides. With the zone set in
    // initTestCase, a stamp in UTC would be read back as a time 14 hours too early and fall well
    // before it.
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    const auto result = knownHosts ? files->writeKnownHosts(u"nieuw\n"_qs) : files->writeConfig(u"nieuw\n"_qs);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QVERIFY(result.value().has_value());

    const QString backup = *result.value();
    const QFileInfo backupInfo(backup);
    QCOMPARE(backupInfo.path(), m_ssh);
    // Matches the whole name, for example config.backup-20240229-235958-007-0A1B2C3D. The one
    // captured group is the date, time and milliseconds, which is parsed below; the eight
    // hexadecimal digits after it are the tag.
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name) + QStringLiteral(R"(\.backup-(\d{8}-\d{6}-\d{3})-[0-9A-F]{8})")));
    const auto match = pattern.match(backupInfo.fileName());
    QVERIFY2(match.hasMatch(), qPrintable(backupInfo.fileName()));
    // Local time, as the user reads the clock: a UTC stamp would fall outside this window in most zones.
    const QDateTime stamp = QDateTime::fromString(match.captured(1), QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QVERIFY2(stamp >= before && stamp <= after, qPrintable(match.captured(1)));

    QCOMPARE(backupsOf(location), QStringList{backupInfo.fileName()});
    QCOMPARE(readBytes(backup), old);
    QCOMPARE(readBytes(location), QByteArray("nieuw\n"));
    QCOMPARE(modeOf(location), mode);
    QCOMPARE(modeOf(backup), mode);
    QCOMPARE(entriesOf(m_ssh).size(), 2); // no temporary file left behind
}

// A null QString is a valid text to save. It empties the file, and the old contents are kept in a
// backup as with any other save.
void TestFileService::savingEmptyText() {
    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), "Host a\n");

    const auto result = files->writeConfig(QString());
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QVERIFY(result.value().has_value());
    QCOMPARE(readBytes(*result.value()), QByteArray("Host a\n"));
    QCOMPARE(QFileInfo(files->configPath()).size(), 0);
}

// Holds the clock still, so that two saves get the same time in their backup names and only the
// tag can keep them apart.
void TestFileService::backupNamesWithinOneMillisecondDiffer() {
    auto files = service();
    // The 7 milliseconds show that the field is padded to three digits: the expected names contain
    // 007.
    const QDateTime frozen(QDate(2024, 2, 29), QTime(23, 59, 58, 7));
    files->setBackupNameSources([frozen] { return frozen; },
                                [] {
                                    // Handed out in turn: the save of "tweede" takes the first tag
                                    // and the save of "derde" the second. The modulo keeps the
                                    // index within the array should more be asked for.
                                    static const char* const tags[] = {"0A1B2C3D", "DEADBEEF", "12345678"};
                                    static int next = 0;
                                    return QString::fromLatin1(tags[next++ % 3]);
                                });
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->knownHostsPath(), "eerste\n");

    const auto second = files->writeKnownHosts(u"tweede\n"_qs);
    const auto third = files->writeKnownHosts(u"derde\n"_qs);
    QVERIFY2(second.ok() && third.ok(), qPrintable(failureText(second) + failureText(third)));
    QCOMPARE(QFileInfo(*second.value()).fileName(), u"known_hosts.backup-20240229-235958-007-0A1B2C3D"_qs);
    QCOMPARE(QFileInfo(*third.value()).fileName(), u"known_hosts.backup-20240229-235958-007-DEADBEEF"_qs);
    // Each backup holds what the file contained just before its own save, so the backup made by
    // the second save has the text from before the first of the two.
    QCOMPARE(readBytes(*second.value()), QByteArray("eerste\n"));
    QCOMPARE(readBytes(*third.value()), QByteArray("tweede\n"));

    // With the real clock and tags, a burst of saves still never reuses a name.
    auto real = service();
    QStringList names;
    for (int i = 0; i < 20; ++i) {
        // Every number differs from the text before it, so each of the 20 saves replaces something
        // and returns a backup path that can be dereferenced.
        const auto saved = real->writeKnownHosts(QString::number(i));
        QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
        names << *saved.value();
    }
    names.removeDuplicates();
    QCOMPARE(names.size(), 20);
}

// The name with tag AAAAAAAA is already taken on disk. The service must ask for a new tag until
// the name is free: the first two tries both give the taken name and the third gives BBBBBBBB.
void TestFileService::existingBackupIsNeverOverwritten() {
    auto files = service();
    const QDateTime frozen(QDate(2025, 1, 2), QTime(3, 4, 5, 600));
    QStringList tags{u"AAAAAAAA"_qs, u"AAAAAAAA"_qs, u"BBBBBBBB"_qs};
    // The list holds exactly the three tags needed; takeFirst must not be called on an empty list,
    // so a further request would break the test.
    files->setBackupNameSources([frozen] { return frozen; }, [&tags] { return tags.takeFirst(); });
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), "huidig\n");
    const QString taken = m_ssh + QStringLiteral("/config.backup-20250102-030405-600-AAAAAAAA");
    writeBytes(taken, "eerdere backup\n");

    const auto result = files->writeConfig(u"nieuw\n"_qs);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(*result.value(), m_ssh + QStringLiteral("/config.backup-20250102-030405-600-BBBBBBBB"));
    QCOMPARE(readBytes(taken), QByteArray("eerdere backup\n"));
    QCOMPARE(readBytes(*result.value()), QByteArray("huidig\n"));
}

void TestFileService::copyNeverOverwritesItsDestination() {
    LocalFileManager files;
    writeBytes(path(u"bron"_qs), "bron\n");
    writeBytes(path(u"doel"_qs), "doel\n");
    // The link text is relative and resolves beside the link, to the existing doel. A copy that
    // followed the link would overwrite doel, and one that replaced the link would change its
    // text; both are checked below.
    QVERIFY(::symlink("doel", QFile::encodeName(path(u"link"_qs)).constData()) == 0);

    QVERIFY(!files.copyItem(path(u"bron"_qs), path(u"doel"_qs)).ok());
    QVERIFY(!files.copyItem(path(u"bron"_qs), path(u"link"_qs)).ok());
    QCOMPARE(readBytes(path(u"doel"_qs)), QByteArray("doel\n"));
    QCOMPARE(linkText(path(u"link"_qs)), QByteArray("doel"));
}

// A file written by root belongs to root unless its owner is set. If a save did not restore it,
// the user would lose access to their own config. User and group have different numbers, so a swap
// of the two would show, and the loop asks the same of the backup.
void TestFileService::ownerIsKeptWhenSavingAsRoot() {
    if (::geteuid() != 0)
        QSKIP("only root can give a file to another user");
    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), "Host a\n", 0640);
    QCOMPARE(::chown(QFile::encodeName(files->configPath()).constData(), 4242, 4343), 0);

    const auto result = files->writeConfig(u"Host b\n"_qs);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    for (const QString& written : {files->configPath(), *result.value()}) {
        struct stat info;
        QCOMPARE(::stat(QFile::encodeName(written).constData(), &info), 0);
        QCOMPARE(info.st_uid, uid_t(4242));
        QCOMPARE(info.st_gid, gid_t(4343));
        QCOMPARE(int(info.st_mode & 07777), 0640);
    }
}

// The read-back is judged against the text, not against whatever its encoding gave: a text that UTF-8
// cannot hold (a lone surrogate, which the encoder turns into '?') is never reported as saved.
void TestFileService::verificationComparesTheText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("verified");

    QTest::newRow("ASCII") << u"Host a\n"_qs << true;
    QTest::newRow("accents and a pair of surrogates") << u"# caf\u00e9 \U0001F511\nHost b\n"_qs << true;
    QTest::newRow("byte order mark kept") << u"\uFEFFHost c\n"_qs << true;
    // U+D83D is the first half of a pair. Encoded alone it becomes '?', which reads back as U+003F
    // and so differs from the text that was asked for.
    QTest::newRow("lone high surrogate") << (u"# "_qs + QChar(0xD83D) + u"\nHost d\n"_qs) << false;
    QTest::newRow("lone low surrogate at the end") << (u"Host e\n# "_qs + QChar(0xDD11)) << false;
    const QString longComment = u"# "_qs + QString(1000, u'x');
    QTest::newRow("pair deep in a long text") << (longComment + u"\U0001F511\nHost f\n"_qs) << true;
    // The lone surrogate comes after 1002 code units, the "# " and 1000 times x, so comparing just
    // the start of the text would miss it. The row above has a complete pair at the same place and
    // must pass.
    QTest::newRow("lone surrogate deep in a long text") << (longComment + QChar(0xD83D) + u"\nHost g\n"_qs) << false;
}

void TestFileService::verificationComparesTheText() {
    QFETCH(QString, text);
    QFETCH(bool, verified);

    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), "Host oud\n");
    const auto result = files->writeConfig(text);
    QCOMPARE(result.ok(), verified);
    if (verified) {
        QCOMPARE(readBytes(files->configPath()), text.toUtf8());
    } else {
        // The message is compared in full, so it must name the location that was saved to.
        QCOMPARE(errorDescription(result.error()),
                 QStringLiteral("Verificatie van opgeslagen bestand mislukt op ") + files->configPath() + u'.');
    }
}

void TestFileService::verificationFailsWhenAnotherWriterStepsIn_data() {
    QTest::addColumn<QByteArray>("otherWriterBytes");

    QTest::newRow("other text") << QByteArray("Host iemand-anders\n");
    // The file then holds 12 bytes where 11 were written. A comparison that stopped at the length
    // of the saved text would call these equal.
    QTest::newRow("same text plus one byte") << QByteArray("Host nieuw\n\n");
    // These bytes cannot be decoded at all. The save must still report a failed verification and
    // not the error a plain read gives for invalid UTF-8.
    QTest::newRow("bytes that are not UTF-8") << QByteArray("Host \xFF\n");
}

void TestFileService::verificationFailsWhenAnotherWriterStepsIn() {
    QFETCH(QByteArray, otherWriterBytes);

    auto faulty = std::make_shared<FaultyFileManager>();
    // Overwrites the file between the write and the read-back, as another program could. The
    // captured bytes are a local of this test, which outlives the save.
    faulty->afterWrite = [&](const QString& written) { writeBytes(written, otherWriterBytes); };
    auto files = service(faulty);
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), "Host oud\n");

    const auto result = files->writeConfig(u"Host nieuw\n"_qs);
    QVERIFY(!result.ok());
    // The write itself succeeded, so the failure must be the service's own error and not a
    // PlatformError from the file manager.
    QVERIFY(std::holds_alternative<SSHFileServiceError>(result.error()));
    QCOMPARE(errorDescription(result.error()),
             QStringLiteral("Verificatie van opgeslagen bestand mislukt op ") + files->configPath() + u'.');
    // The backup was made before the write, so the old text can still be recovered although the
    // file now holds someone else's bytes.
    const QStringList backups = backupsOf(files->configPath());
    QCOMPARE(backups.size(), 1);
    QCOMPARE(readBytes(m_ssh + u'/' + backups.first()), QByteArray("Host oud\n"));
}

// The rows follow the order of a save: make the folder, copy the old file to a backup, write, read
// back. What is on disk afterwards shows how far the save came before the step that failed.
void TestFileService::failingStepEndsTheSave_data() {
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("fileBefore");
    QTest::addColumn<QByteArray>("fileAfter"); // null: no file
    QTest::addColumn<int>("backups");

    // A null array, told apart below by isNull(), stands for a file that must not exist; an empty
    // array would mean an empty file.
    const QByteArray none;
    QTest::newRow("directory cannot be made: nothing written") << u"createDirectory"_qs << false << none << 0;
    QTest::newRow("backup copy fails: file not written") << u"copyItem"_qs << true << QByteArray("oud\n") << 0;
    QTest::newRow("write fails: old file and backup stay") << u"writeAtomically"_qs << true << QByteArray("oud\n") << 1;
    QTest::newRow("write of a new file fails: no file") << u"writeAtomically"_qs << false << none << 0;
    // The new bytes are expected on disk: a failed read-back does not undo the write, and the
    // backup keeps the old ones.
    QTest::newRow("read-back fails: new file and backup stay") << u"readFile"_qs << true << QByteArray("nieuw\n") << 1;
}

void TestFileService::failingStepEndsTheSave() {
    QFETCH(QString, step);
    QFETCH(bool, fileBefore);
    QFETCH(QByteArray, fileAfter);
    QFETCH(int, backups);

    auto faulty = std::make_shared<FaultyFileManager>();
    faulty->failingStep = step;
    auto files = service(faulty);
    // In the createDirectory row .ssh must be missing, or the service would have no folder to
    // make. The write row without an old file does need it, so that the save gets as far as the
    // write.
    if (fileBefore || step != u"createDirectory")
        QVERIFY(QDir().mkpath(m_ssh));
    if (fileBefore)
        writeBytes(files->knownHostsPath(), "oud\n");

    const auto result = files->writeKnownHosts(u"nieuw\n"_qs);
    QVERIFY(!result.ok());
    // The service passes the file manager's error on as it is, inside the variant type of a save
    // failure.
    QCOMPARE(result.error(), SSHFileServiceFailure(PlatformError{injectedMessage}));
    if (fileAfter.isNull())
        QVERIFY(!QFileInfo::exists(files->knownHostsPath()));
    else
        QCOMPARE(readBytes(files->knownHostsPath()), fileAfter);
    QCOMPARE(backupsOf(files->knownHostsPath()).size(), backups);
    if (step == u"createDirectory")
        QVERIFY(!QFileInfo::exists(m_ssh));
}

void TestFileService::symlinkedLocationStaysALink_data() {
    QTest::addColumn<QByteArray>("link");       // text of home/.ssh/config
    QTest::addColumn<QByteArray>("secondLink"); // text of dotfiles/ssh/config-link, when the chain has two
    QTest::addColumn<bool>("targetExists");
    QTest::addColumn<QString>("otherFileSystem"); // where the dotfiles live when not beside the home

    // '@' stands for the folder that holds the dotfiles.
    QTest::newRow("absolute link") << QByteArray("@/dotfiles/ssh/config") << QByteArray() << true << QString();
    // Resolved from home/.ssh, where the link lies: the first .. is the home, the second is the
    // folder that holds both the home and dotfiles.
    QTest::newRow("relative link") << QByteArray("../../dotfiles/ssh/config") << QByteArray() << true << QString();
    QTest::newRow("chain of two links") << QByteArray("@/dotfiles/ssh/config-link") << QByteArray("config") << true
                                        << QString();
    // The target does not exist yet, though its folder does. The save must create the file where
    // the link points, and not put a regular file in the link's place.
    QTest::newRow("link to a file not made yet")
        << QByteArray("../../dotfiles/ssh/config") << QByteArray() << false << QString();
    QTest::newRow("link into another file system")
        << QByteArray("@/dotfiles/ssh/config") << QByteArray() << true << u"/dev/shm"_qs;
}

// Saves through a link and checks that the link is untouched, that the file it finally points to
// has the new text, and that the backup lies in .ssh beside the link instead of in the dotfiles
// folder.
void TestFileService::symlinkedLocationStaysALink() {
    QFETCH(QByteArray, link);
    QFETCH(QByteArray, secondLink);
    QFETCH(bool, targetExists);
    QFETCH(QString, otherFileSystem);

    // A rename cannot cross file systems: only a temporary file beside the target can replace it there.
    std::unique_ptr<QTemporaryDir> elsewhere;
    QString root = m_dir->path();
    if (!otherFileSystem.isEmpty()) {
        struct stat here, there;
        // Different device numbers mean different file systems. When /dev/shm is missing or on the
        // same device as the temporary folder, the row would test nothing new and is skipped.
        if (::stat(QFile::encodeName(otherFileSystem).constData(), &there) != 0 ||
            ::stat(QFile::encodeName(root).constData(), &here) != 0 || here.st_dev == there.st_dev)
            QSKIP("no second file system to link into");
        elsewhere = std::make_unique<QTemporaryDir>(otherFileSystem + u"/torvane-test-XXXXXX");
        QVERIFY(elsewhere->isValid());
        root = elsewhere->path();
    }
    const QString dotfiles = root + u"/dotfiles/ssh";
    const QString target = dotfiles + QStringLiteral("/config");
    QVERIFY(QDir().mkpath(dotfiles));
    QVERIFY(QDir().mkpath(m_ssh));
    if (targetExists)
        writeBytes(target, "Host oud\n", 0644);
    // Absolute links can be completed only now that the folder is known. Relative ones have no '@'
    // and stay as they are; linkText is later compared with this completed text.
    link.replace('@', QFile::encodeName(root));
    auto files = service();
    QCOMPARE(::symlink(link.constData(), QFile::encodeName(files->configPath()).constData()), 0);
    if (!secondLink.isEmpty())
        QCOMPARE(::symlink(secondLink.constData(), QFile::encodeName(dotfiles + u"/config-link").constData()), 0);
    // The row without a target expects config here too, because the save creates it. Any other
    // name would be a backup or temporary file left among the user's dotfiles.
    const QStringList dotfilesBefore =
        QStringList{u"config"_qs} + (secondLink.isEmpty() ? QStringList() : QStringList{u"config-link"_qs});

    const auto result = files->writeConfig(u"Host nieuw\n"_qs);
    QVERIFY2(result.ok(), qPrintable(failureText(result)));

    QVERIFY(QFileInfo(files->configPath()).isSymLink());
    QCOMPARE(linkText(files->configPath()), link);
    QCOMPARE(readBytes(target), QByteArray("Host nieuw\n"));
    // An existing target keeps its 0644; a newly made one gets the private mode 0600.
    QCOMPARE(modeOf(target), targetExists ? 0644 : 0600);
    QCOMPARE(entriesOf(dotfiles), dotfilesBefore);
    if (targetExists) {
        QVERIFY(result.value().has_value());
        QCOMPARE(QFileInfo(*result.value()).path(), m_ssh);
        QVERIFY(QFileInfo(*result.value()).fileName().startsWith(u"config.backup-"));
        // The backup must be a copy of the contents. A copied link would point to the target,
        // which by now holds the new text.
        QVERIFY(!QFileInfo(*result.value()).isSymLink());
        QCOMPARE(readBytes(*result.value()), QByteArray("Host oud\n"));
        QCOMPARE(modeOf(*result.value()), 0644);
        QCOMPARE(entriesOf(m_ssh).size(), 2);
    } else {
        QVERIFY(!result.value().has_value());
        QCOMPARE(entriesOf(m_ssh), QStringList{u"config"_qs});
    }
}

void TestFileService::readOnlyLinkTargetFailsAndChangesNothing() {
    // Root passes every permission check, but not a kernel file system that refuses new files.
    QString target;
    QByteArray before;
    QString store;
    // Set up before the folder is locked, so that it also runs when a check returns from the test
    // early. As root the path stays empty and nothing is changed back.
    const auto unlock = qScopeGuard([&] {
        if (!store.isEmpty()) // let the temporary folder be removed
            ::chmod(QFile::encodeName(store).constData(), 0755);
    });
    if (::geteuid() == 0) {
        // Root can read this file, but procfs accepts no new files beside it, so the atomic write
        // cannot place its temporary file.
        target = u"/proc/version"_qs;
        if (!QFileInfo(target).isFile())
            QSKIP("needs /proc to give root a directory it cannot write to");
        before = readBytes(target);
    } else {
        store = path(u"store"_qs);
        QVERIFY(QDir().mkpath(store));
        target = store + u"/config";
        before = "Host beheerd\n";
        writeBytes(target, before, 0444);
        // Mode 0555 takes away the right to create or rename files in the folder, so the write
        // fails for an ordinary user.
        QCOMPARE(::chmod(QFile::encodeName(store).constData(), 0555), 0);
    }
    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    QCOMPARE(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(files->configPath()).constData()), 0);

    const auto result = files->writeConfig(u"Host nieuw\n"_qs);
    QVERIFY(!result.ok());
    const QString message = failureText(result);
    // The message must name both paths: the user knows the link in .ssh, but the folder that
    // refuses the write is that of the target.
    QVERIFY2(message.contains(target) && message.contains(files->configPath()), qPrintable(message));
    QCOMPARE(linkText(files->configPath()), QFile::encodeName(target));
    QCOMPARE(readBytes(target), before);
    // The backup goes to .ssh, which is writable, and is made before the write is tried; it stays
    // when the write fails.
    const QStringList backups = backupsOf(files->configPath());
    QCOMPARE(backups.size(), 1);
    QCOMPARE(readBytes(m_ssh + u'/' + backups.first()), before);
    // No temporary file may remain beside the target. This can be listed only for the folder made
    // here, since /proc has many other entries.
    if (::geteuid() != 0)
        QCOMPARE(entriesOf(QFileInfo(target).path()), QStringList{u"config"_qs});
}

void TestFileService::locationThatIsNotARegularFile_data() {
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("throughLink");
    QTest::addColumn<QString>("expectedEnd");

    const QString folder = u" is een map, geen gewoon bestand."_qs;
    const QString other = u" is geen gewoon bestand."_qs;
    QTest::newRow("directory") << u"directory"_qs << false << folder;
    // Opening a FIFO for reading normally blocks until a writer opens it, so a plain open would
    // hang the test at this point.
    QTest::newRow("FIFO, must not hang") << u"fifo"_qs << false << other;
    QTest::newRow("link to a directory") << u"directory"_qs << true << folder;
    QTest::newRow("link to a FIFO, must not hang") << u"fifo"_qs << true << other;
}

void TestFileService::locationThatIsNotARegularFile() {
    QFETCH(QString, what);
    QFETCH(bool, throughLink);
    QFETCH(QString, expectedEnd);

    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    const QString location = files->knownHostsPath();
    const QString thing = throughLink ? path(u"elders"_qs) : location;
    // The subfolder gives the directory contents, so that the check at the end can tell an
    // untouched directory from one that was replaced or emptied.
    if (what == u"directory")
        QVERIFY(QDir().mkpath(thing + u"/inhoud"));
    else
        QCOMPARE(::mkfifo(QFile::encodeName(thing).constData(), 0600), 0);
    if (throughLink)
        QCOMPARE(::symlink(QFile::encodeName(thing).constData(), QFile::encodeName(location).constData()), 0);
    const QStringList sshBefore = entriesOf(m_ssh);

    const auto read = files->readText(location);
    QVERIFY(!read.ok());
    // Through a link the message still names the location in .ssh, not the thing it leads to.
    QCOMPARE(read.error().description(), location + expectedEnd);

    const auto written = files->writeKnownHosts(u"nieuw\n"_qs);
    QVERIFY(!written.ok());
    QCOMPARE(failureText(written), location + expectedEnd);
    QCOMPARE(entriesOf(m_ssh), sshBefore); // no backup, no temporary file
    QCOMPARE(QFileInfo(thing).isDir(), what == u"directory");
    if (what == u"directory")
        QCOMPARE(entriesOf(thing), QStringList{u"inhoud"_qs});
    else
        QVERIFY(S_ISFIFO([&] {
            // The object itself must still be a FIFO. A write that renamed a new file over it
            // would leave a regular file here.
            struct stat info {};
            ::stat(QFile::encodeName(thing).constData(), &info);
            return info.st_mode;
        }()));

    // The file manager refuses on its own too, for callers that skip the service's check.
    LocalFileManager local;
    QVERIFY(!local.readFile(location).ok());
    QVERIFY(!local.copyItem(location, m_ssh + u"/kopie").ok());
    QVERIFY(!local.writeAtomically(location, "x").ok());
    QCOMPARE(entriesOf(m_ssh), sshBefore);
}

// Here .ssh itself is a regular file, so no config can exist below it. Reading treats that as a
// missing file and gives empty text, while saving must fail and leave the file as it was.
void TestFileService::regularFileWhereTheDirectoryMustBe() {
    writeBytes(m_ssh, "geen map\n");
    auto files = service();

    QCOMPARE(files->readText(files->configPath()).value(), QString());
    const auto result = files->writeConfig(u"Host a\n"_qs);
    QVERIFY(!result.ok());
    QVERIFY2(failureText(result).contains(files->configPath()), qPrintable(failureText(result)));
    QCOMPARE(readBytes(m_ssh), QByteArray("geen map\n"));
    QCOMPARE(entriesOf(m_home), QStringList{u".ssh"_qs});
}

// Reading /dev/null gives zero bytes, which would pass for an empty config. The refusal must come
// from the kind of file, found by following the link, and the message names the link.
void TestFileService::readingADeviceIsRefused() {
    QVERIFY(QDir().mkpath(m_ssh));
    auto files = service();
    QCOMPARE(::symlink("/dev/null", QFile::encodeName(files->configPath()).constData()), 0);

    const auto read = files->readText(files->configPath());
    QVERIFY(!read.ok());
    QCOMPARE(read.error().description(), QString(files->configPath() + u" is geen gewoon bestand."));
}

void TestFileService::linkLoopIsAnErrorNotAnEmptyFile() {
    QVERIFY(QDir().mkpath(m_ssh));
    auto files = service();
    // The link points to its own name, so following it fails with an error other than "does not
    // exist". If that counted as a missing file, the user would be shown an empty config.
    QCOMPARE(::symlink("config", QFile::encodeName(files->configPath()).constData()), 0);

    const auto read = files->readText(files->configPath());
    QVERIFY(!read.ok());
    QVERIFY2(failureText(read).contains(files->configPath()), qPrintable(failureText(read)));
    const auto written = files->writeConfig(u"Host a\n"_qs);
    QVERIFY(!written.ok());
    QCOMPARE(linkText(files->configPath()), QByteArray("config"));
    QCOMPARE(entriesOf(m_ssh), QStringList{u"config"_qs});
}

void TestFileService::readingMissingFileGivesEmptyText() {
    auto files = service();
    // The second path lacks its parent folder as well; that too counts as a missing file and not
    // as a failure.
    for (const QString& missing : QStringList{files->configPath(), m_home + u"/nergens/config"}) {
        const auto read = files->readText(missing);
        QVERIFY2(read.ok(), qPrintable(failureText(read)));
        QCOMPARE(read.value(), QString());
    }
}

void TestFileService::readingRoundTripsBytesExactly_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");

    QTest::newRow("plain") << QByteArray("Host a\n") << u"Host a\n"_qs;
    QTest::newRow("multibyte characters")
        << QByteArray("# caf\xC3\xA9 \xE4\xB8\xAD \xF0\x9F\x94\x91\n") << u"# café 中 🔑\n"_qs;
    QTest::newRow("byte order mark is kept") << QByteArray("\xEF\xBB\xBFHost a\n") << u"\uFEFFHost a\n"_qs;
    // The explicit length of 3 is needed on both sides: without it the literal would end at the
    // NUL byte and only "a" would be tested.
    QTest::newRow("NUL byte is kept") << QByteArray("a\0b", 3) << QString(QStringView(u"a\0b", 3).toString());
    QTest::newRow("CR LF and no final newline") << QByteArray("a\r\nb") << u"a\r\nb"_qs;
    QTest::newRow("highest code point") << QByteArray("\xF4\x8F\xBF\xBF") << QString::fromUcs4(U"\U0010FFFF");
}

// Decodes the file, compares the text, then saves that same text and compares the bytes. A byte
// order mark, CR LF or missing final newline that was tidied up on the way would change a file the
// user did not edit.
void TestFileService::readingRoundTripsBytesExactly() {
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);

    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), bytes);

    const auto read = files->readText(files->configPath());
    QVERIFY2(read.ok(), qPrintable(failureText(read)));
    QCOMPARE(read.value(), text);
    const auto saved = files->writeConfig(read.value());
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    QCOMPARE(readBytes(files->configPath()), bytes);
}

void TestFileService::readingInvalidUtf8Fails_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("line");

    QTest::newRow("Latin-1 e acute") << QByteArray("Host caf\xE9\n") << 1;
    QTest::newRow("stray continuation byte on line 3") << QByteArray("a\nb\n\x80\n") << 3;
    // The file ends after two of the three bytes of a character. The error belongs to the line
    // where that sequence starts.
    QTest::newRow("sequence cut off at the end") << QByteArray("a\n\xE4\xB8") << 2;
    // Decoded loosely, C0 AF would give U+002F, the slash, which UTF-8 allows only as the single
    // byte 2F. The next row is the same character spread over three bytes.
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << 1;
    QTest::newRow("overlong three-byte form") << QByteArray("\xE0\x80\xAF") << 1;
    // ED A0 80 would decode to U+D800, a surrogate, which UTF-8 does not allow to be encoded on
    // its own.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xA0\x80") << 1;
    // This sequence would be U+110000, one above the highest code point that the round-trip test
    // accepts.
    QTest::newRow("above U+10FFFF") << QByteArray("\xF4\x90\x80\x80") << 1;
    QTest::newRow("lead byte F5") << QByteArray("\xF5\x80\x80\x80") << 1;
    // The literal is split because a hexadecimal escape takes in every hex digit that follows: in
    // one piece, the letter a would become part of the escape.
    QTest::newRow("lead byte without its continuation") << QByteArray("\xC3"
                                                                      "a")
                                                        << 1;
    QTest::newRow("UTF-16 with byte order mark") << QByteArray("\xFF\xFEH\0o\0", 6) << 1;
}

void TestFileService::readingInvalidUtf8Fails() {
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);

    auto files = service();
    QVERIFY(QDir().mkpath(m_ssh));
    writeBytes(files->configPath(), bytes);

    const auto read = files->readText(files->configPath());
    QVERIFY(!read.ok());
    QCOMPARE(read.error().description(),
             QStringLiteral("%1 is geen geldige UTF-8 tekst (regel %2).").arg(files->configPath()).arg(line));
    QCOMPARE(readBytes(files->configPath()), bytes);
}

void TestFileService::standardLocationsUnderHome_data() {
    QTest::addColumn<QString>("home");
    QTest::addColumn<QString>("config");
    QTest::addColumn<QString>("knownHosts");

    QTest::newRow("plain") << u"/home/anna"_qs << u"/home/anna/.ssh/config"_qs << u"/home/anna/.ssh/known_hosts"_qs;
    // The slash at the end of the home must not give a double slash in the paths.
    QTest::newRow("trailing slash") << u"/home/anna/"_qs << u"/home/anna/.ssh/config"_qs
                                    << u"/home/anna/.ssh/known_hosts"_qs;
    QTest::newRow("root directory") << u"/"_qs << u"/.ssh/config"_qs << u"/.ssh/known_hosts"_qs;
}

void TestFileService::standardLocationsUnderHome() {
    QFETCH(QString, home);
    QFETCH(QString, config);
    QFETCH(QString, knownHosts);

    // Calls forHome directly, because service() would use the temporary home. Only the paths are
    // asked for, so these homes need not exist.
    const auto files = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home);
    QCOMPARE(files->configPath(), config);
    QCOMPARE(files->knownHostsPath(), knownHosts);
}

void TestFileService::chooseHomeDirectory_data() {
    QTest::addColumn<QByteArray>("databaseHome");
    QTest::addColumn<bool>("hasEntry");
    QTest::addColumn<QString>("expected");

    QTest::newRow("no database entry") << QByteArray() << false << u"/fallback"_qs;
    // An entry can be present with an empty home field; it must lead to the fallback just as a
    // missing entry does.
    QTest::newRow("entry without home") << QByteArray("") << true << u"/fallback"_qs;
    QTest::newRow("entry with home") << QByteArray("/Users/anna") << true << u"/Users/anna"_qs;
    QTest::newRow("non-ASCII home") << QByteArray("/home/zo\xC3\xAB") << true << u"/home/zoë"_qs;
}

void TestFileService::chooseHomeDirectory() {
    QFETCH(QByteArray, databaseHome);
    QFETCH(bool, hasEntry);
    QFETCH(QString, expected);

    // The leading :: picks the free function, which the test method of the same name would
    // otherwise hide. nullptr is passed explicitly because constData() of a null QByteArray points
    // to an empty string, and the two cases would look the same.
    QCOMPARE(::chooseHomeDirectory(hasEntry ? databaseHome.constData() : nullptr, u"/fallback"_qs), expected);
}

void TestFileService::processHomeDirectoryIsComputedOnce() {
    // Sized in advance, so that each thread writes to its own element and the vector does not move
    // while they run. The elements are read only after every thread has been joined.
    std::vector<QString> seen(8);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i)
        threads.emplace_back([&seen, i] { seen[i] = processHomeDirectory(); });
    for (auto& thread : threads)
        thread.join();
    // A separate lookup on the main thread gives the value that all eight threads must have
    // received.
    const QString expected = lookUpHomeDirectory();
    QVERIFY(!expected.isEmpty());
    for (const QString& home : seen)
        QCOMPARE(home, expected);
}

// Supplies main() with a QCoreApplication, so the tests need no display. The moc file is included
// after it because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestFileService)
#include "test_file_service.moc"
