// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Saves while other programs write the same file: ssh appending host keys, a tool rewriting the
// config, a second instance of the editor. The other writers are real processes on the real file
// system; what counts is what is on disk afterwards. TORVANE_RACE_SAVES sets how many saves each
// race runs (a long run for figures; the default keeps the suite quick).

#include "scratch_files.h"
#include "ssh_file_service.h"

#include <QLockFile>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <csignal>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <functional>
#include <memory>

namespace {

int raceSaves(int fallback) {
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("TORVANE_RACE_SAVES", &ok);
    return ok && fromEnvironment > 0 ? fromEnvironment : fallback;
}

const SSHFileServiceError* changedOnDisk(const SSHFileService::CheckedWriteResult& result) {
    if (result.ok())
        return nullptr;
    const auto* error = std::get_if<SSHFileServiceError>(&result.error());
    return error && error->kind == SSHFileServiceError::Kind::changedOnDisk ? error : nullptr;
}

QString failureText(const SSHFileService::CheckedWriteResult& result) {
    return result.ok() ? QStringLiteral("<success>") : errorDescription(result.error());
}

void appendLine(const QByteArray& path, const QByteArray& line) {
    const int fd = ::open(path.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd >= 0) {
        (void)!::write(fd, line.constData(), size_t(line.size()));
        ::close(fd);
    }
}

// A child process that runs `work(round)` until the parent says stop, then reports how many rounds
// it finished through a pipe.
class OtherWriter {
public:
    explicit OtherWriter(std::function<void(int)> work) {
        int toParent[2], toChild[2];
        if (::pipe(toParent) != 0 || ::pipe(toChild) != 0)
            return;
        m_pid = ::fork();
        if (m_pid == 0) {
#if defined(__linux__)
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
            ::close(toParent[0]);
            ::close(toChild[1]);
            ::fcntl(toChild[0], F_SETFL, O_NONBLOCK);
            int rounds = 0;
            char stop;
            while (::read(toChild[0], &stop, 1) != 1) {
                work(rounds++);
                if (rounds % 4 == 0)
                    ::usleep(50); // room for the saver on a busy machine
            }
            (void)!::write(toParent[1], &rounds, sizeof rounds);
            ::_exit(0);
        }
        ::close(toParent[1]);
        ::close(toChild[0]);
        m_fromChild = toParent[0];
        m_toChild = toChild[1];
    }

    bool started() const {
        return m_pid > 0;
    }

    // Stops the writer after the round it is in and returns how many rounds it finished.
    int stop() {
        (void)!::write(m_toChild, "x", 1);
        int rounds = -1;
        (void)!::read(m_fromChild, &rounds, sizeof rounds);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ::close(m_fromChild);
        ::close(m_toChild);
        return rounds;
    }

private:
    pid_t m_pid = -1;
    int m_fromChild = -1;
    int m_toChild = -1;
};

struct Home {
    QString home;
    QString config;
    QString knownHosts;
};

Home makeHome(const QString& root) {
    Home home{root + QStringLiteral("/home")};
    QDir().mkpath(home.home + QStringLiteral("/.ssh"));
    home.config = home.home + QStringLiteral("/.ssh/config");
    home.knownHosts = home.home + QStringLiteral("/.ssh/known_hosts");
    return home;
}

// Writes the whole file again as an editor or a tool would: by rename over it, or in place.
void rewrite(const QString& path, const QByteArray& bytes, bool inPlace) {
    const QByteArray native = QFile::encodeName(path);
    if (inPlace) {
        const int fd = ::open(native.constData(), O_WRONLY | O_TRUNC | O_CLOEXEC);
        if (fd >= 0) {
            (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
            ::close(fd);
        }
        return;
    }
    const QByteArray temporary = native + ".tool";
    const int fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    (void)!::write(fd, bytes.constData(), size_t(bytes.size()));
    ::close(fd);
    ::rename(temporary.constData(), native.constData());
}

// The real file system with something done at one step of a save.
class SteppingIn : public LocalFileManager {
public:
    FileStep at = FileStep::exchange;
    int refusal = 0; // errno the step then fails with
    std::function<void()> action;

protected:
    int beforeStep(FileStep step, const QByteArray& path) override {
        Q_UNUSED(path);
        if (step != at)
            return 0;
        if (action)
            std::exchange(action, nullptr)();
        return refusal;
    }
};

} // namespace

class TestSaveRaces : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();

    void appendDuringTheSave_data();
    void appendDuringTheSave();
    void replacedDuringTheSave_data();
    void replacedDuringTheSave();
    void writerStillOpenIsWaitedFor();

    void concurrentAppenderLosesNoLine();
    void concurrentRewriterLosesNoWrite_data();
    void concurrentRewriterLosesNoWrite();
    void twoInstancesSavingInTurn();
    void secondInstanceIsToldWhoHoldsTheLock();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString scratch(const QString& name) const {
        const QString path = QDir(m_dir->path()).filePath(name);
        QDir().mkpath(path);
        return path;
    }
};

void TestSaveRaces::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
}

void TestSaveRaces::appendDuringTheSave_data() {
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<int>("refusal"); // the exchange fails with this: 0 none, EINVAL a file system without it
    QTest::addColumn<QByteArray>("loaded");

    QTest::newRow("known_hosts: kept after ours") << true << 0 << QByteArray("oud.example ssh-ed25519 AAAA\n");
    QTest::newRow("known_hosts without exchange: kept after ours")
        << true << EINVAL << QByteArray("oud.example ssh-ed25519 AAAA\n");
    QTest::newRow("known_hosts whose last line had no break")
        << true << 0 << QByteArray("oud.example ssh-ed25519 AAAA");
    QTest::newRow("config: given back, nothing written") << false << 0 << QByteArray("Host oud\n");
}

// ssh adds a host key after the save compared the file and before its new file is in place: the
// line lands in the old file, which the save takes out of place.
void TestSaveRaces::appendDuringTheSave() {
    QFETCH(bool, knownHosts);
    QFETCH(int, refusal);
    QFETCH(QByteArray, loaded);

    const Home home = makeHome(scratch(QStringLiteral("append")));
    const QString path = knownHosts ? home.knownHosts : home.config;
    writeBytes(path, loaded);
    auto files = std::make_shared<SteppingIn>();
    auto service = SSHFileService::forHome(files, home.home);
    const auto load = service->readStamped(path);
    QVERIFY(load.ok());

    const QByteArray line = "nieuw.example ssh-ed25519 BBBB\n";
    const QByteArray added = loaded.endsWith('\n') ? line : '\n' + line;
    files->refusal = refusal;
    files->action = [&] { appendLine(QFile::encodeName(path), added); };
    const QString ours = u"# mijn wijziging\n"_qs + load.value().text;
    const auto result = knownHosts ? service->writeKnownHosts(ours, load.value().stamp)
                                   : service->writeConfig(ours, load.value().stamp);

    if (!knownHosts) {
        const SSHFileServiceError* error = changedOnDisk(result);
        QVERIFY2(error, qPrintable(failureText(result)));
        QCOMPARE(error->diskText->toUtf8(), loaded + added);
        QCOMPARE(readBytes(path), loaded + added);
        QCOMPARE(backupsOf(path), QStringList());
        QCOMPARE(hiddenEntriesOf(QFileInfo(path).path()), QStringList());
        return;
    }
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    const QByteArray expected = ours.toUtf8() + (ours.endsWith(u'\n') ? "" : "\n") + line;
    QCOMPARE(readBytes(path), expected);
    QCOMPARE(result.value().keptFromOthers.toUtf8(), line);
    // The stamp is of our text alone: the kept line shows as an addition to what we wrote.
    const auto now = service->stampOf(path);
    QVERIFY(!result.value().stamp.hasSameContent(now.value()));
    QCOMPARE(appendedLines(ours, QString::fromUtf8(readBytes(path))), std::optional<QString>(QString::fromUtf8(line)));
    QVERIFY(result.value().backupPath.has_value());
    QCOMPARE(readBytes(*result.value().backupPath), loaded + added);
    QCOMPARE(hiddenEntriesOf(QFileInfo(path).path()), QStringList());
}

void TestSaveRaces::replacedDuringTheSave_data() {
    QTest::addColumn<bool>("knownHosts");
    QTest::addColumn<bool>("inPlace");

    QTest::newRow("config renamed over") << false << false;
    QTest::newRow("config rewritten in place") << false << true;
    QTest::newRow("known_hosts renamed over (ssh-keygen -R)") << true << false;
}

// Another program writes a new version after the save compared the file: it goes back in place.
void TestSaveRaces::replacedDuringTheSave() {
    QFETCH(bool, knownHosts);
    QFETCH(bool, inPlace);

    const Home home = makeHome(scratch(QStringLiteral("replaced")));
    const QString path = knownHosts ? home.knownHosts : home.config;
    writeBytes(path, "eerste regel\ntweede regel\n");
    auto files = std::make_shared<SteppingIn>();
    auto service = SSHFileService::forHome(files, home.home);
    const auto load = service->readStamped(path);
    QVERIFY(load.ok());

    const QByteArray theirs = "van een ander programma\n";
    files->action = [&] { rewrite(path, theirs, inPlace); };
    const auto result = knownHosts ? service->writeKnownHosts(u"van ons\n"_qs, load.value().stamp)
                                   : service->writeConfig(u"van ons\n"_qs, load.value().stamp);
    const SSHFileServiceError* error = changedOnDisk(result);
    QVERIFY2(error, qPrintable(failureText(result)));
    QCOMPARE(error->diskText->toUtf8(), theirs);
    QVERIFY(error->diskStamp.hasSameContent(service->stampOf(path).value()));
    QCOMPARE(readBytes(path), theirs);
    QCOMPARE(backupsOf(path), QStringList());
    QCOMPARE(hiddenEntriesOf(QFileInfo(path).path()), QStringList());
}

// A writer that opened the old file before the exchange and writes a moment after it: the save waits
// until it has closed the file, and keeps its line.
void TestSaveRaces::writerStillOpenIsWaitedFor() {
    const Home home = makeHome(scratch(QStringLiteral("open")));
    writeBytes(home.knownHosts, "oud.example ssh-ed25519 AAAA\n");
#if defined(F_SETLEASE)
    {
        const int probe = ::open(QFile::encodeName(home.knownHosts).constData(), O_RDONLY | O_CLOEXEC);
        const bool leases = probe >= 0 && ::fcntl(probe, F_SETLEASE, F_RDLCK) == 0;
        if (probe >= 0)
            ::close(probe);
        if (!leases)
            QSKIP("this file system grants no leases: an open writer cannot be told");
    }
#else
    QSKIP("no leases on this system: an open writer cannot be told");
#endif
    auto files = std::make_shared<SteppingIn>();
    auto service = SSHFileService::forHome(files, home.home);
    const auto load = service->readStamped(home.knownHosts);
    QVERIFY(load.ok());

    std::thread late;
    files->action = [&] {
        const int fd = ::open(QFile::encodeName(home.knownHosts).constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        QVERIFY(fd >= 0);
        late = std::thread([fd] {
            ::usleep(30 * 1000);
            (void)!::write(fd, "laat.example ssh-ed25519 CCCC\n", 30);
            ::close(fd);
        });
    };
    const auto result = service->writeKnownHosts(u"# van ons\n"_qs + load.value().text, load.value().stamp);
    late.join();
    QVERIFY2(result.ok(), qPrintable(failureText(result)));
    QCOMPARE(readBytes(home.knownHosts),
             QByteArray("# van ons\noud.example ssh-ed25519 AAAA\nlaat.example ssh-ed25519 CCCC\n"));
}

// ssh after first connections: a child appends host keys, one open and write per line, while the
// editor reads the file and saves its own change to it again and again. Lines that land while a save
// is under way (after its comparison) are what the exchange must keep. Every appended line must end
// up in the file.
void TestSaveRaces::concurrentAppenderLosesNoLine() {
    const int saves = raceSaves(80);
    const Home home = makeHome(scratch(QStringLiteral("appender")));
    writeBytes(home.knownHosts, "# save\nbegin.example ssh-ed25519 AAAA\n");
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.home);

    const QByteArray native = QFile::encodeName(home.knownHosts);
    // Far faster than ssh ever adds keys: about one line per save.
    OtherWriter appender([&](int round) {
        appendLine(native, "appended-" + QByteArray::number(round) + ".example ssh-ed25519 AAAA\n");
        ::usleep(useconds_t((round * 7919) % 4000));
    });
    QVERIFY(appender.started());

    int saved = 0, kept = 0, asked = 0;
    for (int i = 0; i < saves; ++i) {
        const auto load = service->readStamped(home.knownHosts);
        QVERIFY(load.ok());
        // The edit: the first line says which save this is.
        const QString text = u"# save %1\n"_qs.arg(i) + load.value().text.mid(load.value().text.indexOf(u'\n') + 1);
        const auto result = service->writeKnownHosts(text, load.value().stamp);
        if (changedOnDisk(result)) {
            ++asked; // a line came between the read and the save's comparison: the editor merges it
            continue;
        }
        QVERIFY2(result.ok(), qPrintable(failureText(result)));
        ++saved;
        kept += result.value().keptFromOthers.isEmpty() ? 0 : 1;
    }
    const int appended = appender.stop();

    const QByteArray final = readBytes(home.knownHosts);
    int lost = 0;
    for (int round = 0; round < appended; ++round)
        if (!final.contains(QByteArray("appended-" + QByteArray::number(round) + ".example ssh-ed25519 AAAA\n")))
            ++lost;
    qInfo("appender: %d saves, %d appended lines, %d lost, %d saves kept lines added while they ran, %d told of "
          "lines added before",
          saved, appended, lost, kept, asked);
    QVERIFY(appended > 0);
    QVERIFY(saved > 0);
    QCOMPARE(lost, 0);
}

void TestSaveRaces::concurrentRewriterLosesNoWrite_data() {
    QTest::addColumn<bool>("inPlace");
    QTest::newRow("tool that renames its new file over the config") << false;
    QTest::newRow("tool that rewrites the config in place") << true;
}

// A tool adds a host block to the config again and again (reading it and writing it whole), while the
// editor reads the file and saves its own change to it. When the editor is told the file changed, it
// reads it again (the user choosing Reload). No block the tool wrote may be missing at the end.
void TestSaveRaces::concurrentRewriterLosesNoWrite() {
    QFETCH(bool, inPlace);
    const int saves = raceSaves(80);
    const Home home = makeHome(scratch(QStringLiteral("rewriter")));
    writeBytes(home.config, "Host begin\n");
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.home);

    OtherWriter tool([&](int round) {
        const QByteArray current = readBytes(home.config);
        if (current == "<unreadable>")
            return;
        rewrite(home.config, current + "Host outside-" + QByteArray::number(round) + "\n", inPlace);
        ::usleep(useconds_t((round * 7919) % 4000));
    });
    QVERIFY(tool.started());

    int saved = 0, asked = 0, failures = 0;
    for (int i = 0; i < saves; ++i) {
        const auto load = service->readStamped(home.config);
        QVERIFY(load.ok());
        // The edit: a comment on top, replaced each time.
        QString text = load.value().text;
        if (text.startsWith(u"# ours"))
            text = text.mid(text.indexOf(u'\n') + 1);
        text = u"# ours %1\n"_qs.arg(i) + text;
        const auto result = service->writeConfig(text, load.value().stamp);
        if (changedOnDisk(result)) {
            ++asked;
        } else if (!result.ok()) {
            ++failures; // a read-back that saw the tool's next write: reported, nothing lost
        } else {
            ++saved;
        }
    }
    const int written = tool.stop();

    // The tool's own last write is what counts; each of its writes kept every earlier block it read.
    const QByteArray final = readBytes(home.config);
    int lost = 0;
    for (int round = 0; round < written; ++round)
        if (!final.contains(QByteArray("Host outside-" + QByteArray::number(round) + "\n")))
            ++lost;
    qInfo("rewriter (%s): %d saves, %d asked, %d failed read-backs, %d outside writes, %d lost",
          inPlace ? "in place" : "rename", saved, asked, failures, written, lost);
    QVERIFY(written > 0);
    QCOMPARE(lost, 0);
}

// Two editors on one home, each adding blocks and saving with what it loaded, reloading when told
// the file changed. Every save reported as done must be on disk.
void TestSaveRaces::twoInstancesSavingInTurn() {
    const int saves = raceSaves(80);
    const Home home = makeHome(scratch(QStringLiteral("instances")));
    writeBytes(home.config, "Host begin\n");

    const auto instance = [&](int id, int writeTo) {
        auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.home);
        int done = 0;
        for (int i = 0; i < saves; ++i) {
            for (int attempt = 0; attempt < 50; ++attempt) {
                const auto load = service->readStamped(home.config);
                if (!load.ok())
                    continue;
                const QString text = load.value().text + u"Host instance%1-%2\n"_qs.arg(id).arg(i);
                if (service->writeConfig(text, load.value().stamp).ok()) {
                    ++done;
                    break;
                }
            }
        }
        (void)!::write(writeTo, &done, sizeof done);
    };
    int reports[2];
    QCOMPARE(::pipe(reports), 0);
    pid_t children[2];
    for (int id = 0; id < 2; ++id) {
        children[id] = ::fork();
        QVERIFY(children[id] >= 0);
        if (children[id] == 0) {
#if defined(__linux__)
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
            instance(id, reports[1]);
            ::_exit(0);
        }
    }
    ::close(reports[1]);
    int reported = 0;
    for (int id = 0; id < 2; ++id) {
        int done = 0;
        QCOMPARE(::read(reports[0], &done, sizeof done), ssize_t(sizeof done));
        reported += done;
        int status = 0;
        ::waitpid(children[id], &status, 0);
    }
    ::close(reports[0]);

    const QByteArray final = readBytes(home.config);
    const int onDisk = int(final.count("Host instance"));
    qInfo("two instances: %d saves reported, %d blocks on disk, %d lost", reported, onDisk, reported - onDisk);
    QCOMPARE(onDisk, reported);
    QVERIFY(reported > 0);
}

// While another process holds the save lock, a save waits and then says who holds it; nothing is
// written. A lock whose process is gone does not stop anyone.
void TestSaveRaces::secondInstanceIsToldWhoHoldsTheLock() {
    const Home home = makeHome(scratch(QStringLiteral("lock")));
    writeBytes(home.config, "Host a\n");
    FileServiceOptions quick;
    quick.lockWaitMs = 200;
    auto service = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.home, quick);
    const auto load = service->readStamped(home.config);
    QVERIFY(load.ok());
    const QString lockPath = home.home + QStringLiteral("/.ssh/.config.lock");

    int ready[2];
    QCOMPARE(::pipe(ready), 0);
    const pid_t holder = ::fork();
    QVERIFY(holder >= 0);
    if (holder == 0) {
        QLockFile lock(lockPath);
        lock.lock();
        (void)!::write(ready[1], "x", 1);
        ::pause();
        ::_exit(0);
    }
    char byte;
    QCOMPARE(::read(ready[0], &byte, 1), ssize_t(1));
    const auto refused = service->writeConfig(u"Host b\n"_qs, load.value().stamp);
    QVERIFY(!refused.ok());
    const auto* error = std::get_if<SSHFileServiceError>(&refused.error());
    QVERIFY2(error && error->kind == SSHFileServiceError::Kind::busy, qPrintable(failureText(refused)));
    QCOMPARE(error->holderProcess, qint64(holder));
    QVERIFY2(error->description().contains(QString::number(holder)), qPrintable(error->description()));
    QCOMPARE(readBytes(home.config), QByteArray("Host a\n"));

    // Killed while holding it: the lock is stale and the next save goes through.
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    const auto saved = service->writeConfig(u"Host b\n"_qs, load.value().stamp);
    QVERIFY2(saved.ok(), qPrintable(failureText(saved)));
    QCOMPARE(readBytes(home.config), QByteArray("Host b\n"));
    QVERIFY(!QFileInfo::exists(lockPath));
}

QTEST_GUILESS_MAIN(TestSaveRaces)
#include "test_save_races.moc"
