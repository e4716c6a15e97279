// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backup_store.h"
#include "scratch_files.h"
#include "ssh_file_service.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <unistd.h>

// Runs BackupStore against real files in one temporary folder: listing, reading, comparing,
// removing and thinning out the backups of "config". Before each test init() empties the folder
// and makes a new store, so tests share the folder but no files. Backups come either from
// SSHFileService, which shows that writer and store agree on the names, or from backupName() with
// a chosen time. Ages and cut-offs are counted from the single moment in m_now. Declaring the
// metatype lets a retention policy be a column in the test tables.
Q_DECLARE_METATYPE(BackupRetention)

namespace {

// A backup name of `of` made at `time`, with the random part `tag`.
QString backupName(const QString& of, const QDateTime& time, const QString& tag = QStringLiteral("0A1B2C3D")) {
    // The time has a fixed width, with the milliseconds always in three digits, so names of one
    // file sort by time. The default tag has the form the store accepts: eight upper-case
    // hexadecimal digits.
    return of + QStringLiteral(".backup-") + time.toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) + u'-' + tag;
}

// Names that resemble a backup of "config" but are not ours: they must never be listed or removed.
const QStringList foreignNames = {
    QStringLiteral("config.backup-20200101-000000-000-deadbeef"),     // lower-case digits
    QStringLiteral("config.backup-20200101-000000-000-DEADBEEF.old"), // something after the name
    QStringLiteral("config.backup-20200101-000000-DEADBEEF"),         // no milliseconds
    QStringLiteral("config2.backup-20200101-000000-000-DEADBEEF"),    // another file's
    QStringLiteral(".config.backup-20200101-000000-000-DEADBEEF"),
};

} // namespace

class BackupStoreTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Set by init(). The file itself does not exist until a test writes it.
    QString m_config;
    std::unique_ptr<BackupStore> m_store;
    // Taken once for the whole run. Backup times and the moment given to applyRetention() both
    // come from it, so a slow run cannot push a backup over an age limit.
    const QDateTime m_now = QDateTime::currentDateTime();

    // Returns the full path, so that a test can go on to change or remove the file.
    QString write(const QString& name, const QByteArray& bytes) {
        const QString path = QDir(m_dir.path()).filePath(name);
        writeBytes(path, bytes);
        return path;
    }

private Q_SLOTS:
    // Qt Test calls this before every test function and before every row of a table. A backup left
    // by an earlier row would otherwise be listed in the next one.
    void init() {
        QVERIFY(m_dir.isValid());
        for (const QString& entry : entriesOf(m_dir.path())) {
            const QString path = QDir(m_dir.path()).filePath(entry);
            // A link to a folder counts as a folder for isDir(), so links are sorted out and
            // removed as files. Removing them recursively could empty the folder they point to.
            QFileInfo(path).isDir() && !QFileInfo(path).isSymLink() ? void(QDir(path).removeRecursively())
                                                                    : void(QFile::remove(path));
        }
        m_config = QDir(m_dir.path()).filePath(QStringLiteral("config"));
        m_store = std::make_unique<BackupStore>(std::make_shared<LocalFileManager>());
    }

    // The service's own names are what the store lists, in the order they were made.
    void listsTheServicesBackupsNewestFirst() {
        SSHFileService service(std::make_shared<LocalFileManager>(), m_config, QString());
        QDateTime clock = m_now.addSecs(-60);
        // Each call moves the clock on by one second, so the backups get different, rising times
        // however fast the saves follow each other. With a fixed tag, the time is all that keeps
        // their names apart.
        service.setBackupNameSources([&] { return clock = clock.addSecs(1); },
                                     [] { return QStringLiteral("ABCDEF01"); });
        // There is no file yet, so this save makes no backup.
        QVERIFY(service.writeConfig(QStringLiteral("Host one\n")));
        // Each save backs up what it replaces: first "one", then "two", then "three". The last
        // save repeats the same text and still makes a backup, which gives the three expected
        // below.
        for (const char* text : {"Host two\n", "Host three\n", "Host three\n"})
            QVERIFY(service.writeConfig(QString::fromLatin1(text)));
        for (const QString& name : foreignNames)
            write(name, "Host old\n");

        const QList<BackupInfo> backups = m_store->list(m_config);
        QCOMPARE(backups.size(), 3);
        QCOMPARE(m_store->readText(backups[0].path).value(), QStringLiteral("Host three\n"));
        QCOMPARE(m_store->readText(backups[1].path).value(), QStringLiteral("Host two\n"));
        QCOMPARE(m_store->readText(backups[2].path).value(), QStringLiteral("Host one\n"));
        QVERIFY(backups[0].time > backups[1].time);
        QVERIFY(backups[0].timeFromName);
        QCOMPARE(backups[2].size, qint64(9));
        // "Host one" and "Host two" are 9 bytes each with their newline, "Host three" is 11. The
        // planted foreign files must not be in the sum.
        QCOMPARE(BackupStore::totals(backups), (BackupStore::Totals{3, 9 + 9 + 11}));
    }

    // A name whose time does not exist is still ours: the file's modification time says when.
    void timeFallsBackToTheModificationTime() {
        // The digits have the right form, but month 13, day 99 and hour 25 do not exist.
        const QString path = write(QStringLiteral("config.backup-20261399-250000-000-0A1B2C3D"), "Host a\n");
        // Whole seconds, so that the exact comparison also holds on a file system that stores no
        // fractions.
        const QDateTime mtime = QDateTime::fromSecsSinceEpoch(1700000000);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(mtime, QFileDevice::FileModificationTime));
        file.close();

        const QList<BackupInfo> backups = m_store->list(m_config);
        QCOMPARE(backups.size(), 1);
        QVERIFY(!backups[0].timeFromName);
        QCOMPARE(backups[0].time, mtime);
    }

    // What cannot be restored is listed with the reason; reading it says so instead of giving a text.
    void unrestorableBackupsSayWhy() {
        // The three are made 3, 2 and 1 seconds back. Listed newest first they come out in
        // reverse: link, binary file, directory.
        const QString directory = QDir(m_dir.path()).filePath(backupName(QStringLiteral("config"), m_now.addSecs(-3)));
        QVERIFY(QDir().mkpath(directory));
        // The bytes FF and FE cannot occur in UTF-8, so the content cannot be read as text.
        const QString binary = write(backupName(QStringLiteral("config"), m_now.addSecs(-2)), "Host a\n\xff\xfe\n");
        const QString target = write(QStringLiteral("elsewhere"), "Host secret\n");
        const QString link = QDir(m_dir.path()).filePath(backupName(QStringLiteral("config"), m_now.addSecs(-1)));
        // The target is a readable file that is no backup. Following the link would offer its text
        // as an earlier config, so the link itself has to be rejected.
        QVERIFY(QFile::link(target, link));

        QList<BackupInfo> backups = m_store->list(m_config);
        QCOMPARE(backups.size(), 3);
        // inspect() writes the problem into the entry it is given, hence the reference and the
        // list that is not const.
        for (BackupInfo& backup : backups)
            m_store->inspect(backup);
        QCOMPARE(backups[0].problem, BackupProblem::notRegularFile); // the link
        QCOMPARE(backups[1].problem, BackupProblem::notUtf8);
        QCOMPARE(backups[2].problem, BackupProblem::notRegularFile); // the directory

        const auto linkRead = m_store->readText(link);
        QVERIFY(!linkRead);
        QVERIFY2(linkRead.error().description().contains(QStringLiteral("geen gewoon bestand")),
                 qPrintable(linkRead.error().description()));
        const auto binaryRead = m_store->readText(binary);
        QVERIFY(!binaryRead);
        QVERIFY2(binaryRead.error().description().contains(QStringLiteral("UTF-8")),
                 qPrintable(binaryRead.error().description()));
    }

    void vanishedBackupGivesAClearMessage() {
        const QString path = write(backupName(QStringLiteral("config"), m_now), "Host a\n");
        const QList<BackupInfo> backups = m_store->list(m_config);
        QCOMPARE(backups.size(), 1);
        // The list was made before this, so it still names a file that is gone, as a list on
        // screen would.
        QVERIFY(QFile::remove(path));

        const auto read = m_store->readText(backups[0].path);
        QVERIFY(!read);
        QCOMPARE(read.error().description(), QStringLiteral("De backup %1 bestaat niet meer.").arg(path));
        // A backup that is already gone counts as failed, not as removed.
        const BackupStore::Removal removal = m_store->remove(backups);
        QVERIFY(removal.removed.isEmpty());
        QCOMPARE(removal.failed.size(), 1);
    }

    void comparesHostsAndEntries_data() {
        // The kind travels as an int and is cast back in the test, so the enum needs no metatype
        // of its own.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("backup");
        QTest::addColumn<QString>("summary");

        const int config = int(BackupFileKind::config);
        const int knownHosts = int(BackupFileKind::knownHosts);
        QTest::newRow("same text") << config << "Host a\n  HostName x\n"
                                   << "Host a\n  HostName x\n"
                                   << "Gelijk aan het huidige bestand";
        // The backup is seen against the current file: "d" and "e" are only in the backup (2
        // erbij), "b" is only in the current file (1 eraf), "a" has another port (1 gewijzigd) and
        // "c" is equal.
        QTest::newRow("host added, removed, changed") << config << "Host a\n  Port 22\nHost b\nHost c\n"
                                                      << "Host a\n  Port 2222\nHost c\nHost d\nHost e\n"
                                                      << "Hosts: 2 erbij, 1 eraf, 1 gewijzigd";
        QTest::newRow("match block changed") << config << "Match user root\n  Port 1\n"
                                             << "Match user root\n  Port 2\n"
                                             << "Hosts: 0 erbij, 0 eraf, 1 gewijzigd";
        // The commented-out block is still paired with the active one by its pattern. Otherwise
        // this would read as one added and one removed.
        QTest::newRow("disabled block counts as a change") << config << "Host a\n  Port 1\n"
                                                           << "# Host a\n#  Port 1\n"
                                                           << "Hosts: 0 erbij, 0 eraf, 1 gewijzigd";
        QTest::newRow("only the global part") << config << "User me\nHost a\n"
                                              << "User you\nHost a\n"
                                              << "Hosts gelijk; de tekst verschilt elders";
        // The first "Host a" of each side form a pair and are equal, so the second one is left
        // over as removed. Pairing it with the backup's block would report a change instead.
        QTest::newRow("duplicate patterns pair in order") << config << "Host a\n  Port 1\nHost a\n  Port 2\n"
                                                          << "Host a\n  Port 1\n"
                                                          << "Hosts: 0 erbij, 1 eraf, 0 gewijzigd";
        // Keys have no count for changed ones: "c" and "d" are added, "b" is removed.
        QTest::newRow("entries") << knownHosts << "a ssh-ed25519 AAAA\nb ssh-ed25519 BBBB\n"
                                 << "a ssh-ed25519 AAAA\nc ssh-ed25519 CCCC\nd ssh-rsa DDDD\n"
                                 << "Sleutels: 2 erbij, 1 eraf";
        const QString key = QStringLiteral("AAAAC3NzaC1lZDI1NTE5AAAAILllQoo2fc2vgthqS+CWXLGEybYP5NhZbcBWaFMO0bdJ");
        // Here the commented-out form is a different entry, so it counts once on each side, unlike
        // a disabled Host block.
        QTest::newRow("commented out entry differs") << knownHosts << "a ssh-ed25519 " + key + "\n"
                                                     << "#a ssh-ed25519 " + key + "\n"
                                                     << "Sleutels: 1 erbij, 1 eraf";
        QTest::newRow("only comments") << knownHosts << "# mine\na ssh-ed25519 AAAA\n"
                                       << "a ssh-ed25519 AAAA\n"
                                       << "Sleutels gelijk; de tekst verschilt elders";
    }
    void comparesHostsAndEntries() {
        QFETCH(int, kind);
        QFETCH(QString, current);
        QFETCH(QString, backup);
        QFETCH(QString, summary);
        QCOMPARE(BackupStore::describe(BackupStore::compare(BackupFileKind(kind), current, backup)), summary);
    }

    void retentionKeepsExactlyTheExpectedSet_data() {
        QTest::addColumn<BackupRetention>("policy");
        // One backup per entry, "<age in days>:<text>", newest first; the texts are of equal size, so
        // only their content tells them apart.
        QTest::addColumn<QStringList>("backups");
        QTest::addColumn<QString>("disk"); // the file's own text; empty: the file is gone
        QTest::addColumn<QList<int>>("kept");

        // Each helper also fills in the number its mode does not use, so that a row names only the
        // one that matters.
        const auto last = [](int n) { return BackupRetention{BackupRetention::Mode::lastCount, n, 30}; };
        const auto days = [](int d) { return BackupRetention{BackupRetention::Mode::newerThanDays, 10, d}; };
        QTest::newRow("all keeps every backup")
            << BackupRetention{} << QStringList{"0:x", "1:x", "400:x"} << "x" << QList<int>{0, 1, 2};
        QTest::newRow("last 2 of copies of the file")
            << last(2) << QStringList{"0:x", "1:x", "2:x", "3:x"} << "x" << QList<int>{0, 1};
        // Index 0 stays as the last one. "b" has no other copy, and the newer "c" keeps that text,
        // so the older "c" may go. The oldest "x" goes too, because the file itself holds that
        // text.
        QTest::newRow("last 1 keeps the only copies, the newest of each text")
            << last(1) << QStringList{"0:x", "1:b", "2:c", "3:c", "4:x"} << "x" << QList<int>{0, 1, 2};
        QTest::newRow("last 5 of 3") << last(5) << QStringList{"0:x", "1:x", "2:x"} << "x" << QList<int>{0, 1, 2};
        QTest::newRow("newer than 7 days")
            << days(7) << QStringList{"1:x", "5:x", "8:x", "30:x"} << "x" << QList<int>{0, 1};
        QTest::newRow("the newest stays however old") << days(7) << QStringList{"10:x", "20:x"} << "x" << QList<int>{0};
        // At 10 days "a" is past the limit but is the newest copy of its text, so it stays and the
        // one of 30 days goes. "x" at 20 days goes because the file holds it.
        QTest::newRow("an old only copy stays")
            << days(7) << QStringList{"1:x", "10:a", "20:x", "30:a"} << "x" << QList<int>{0, 1};
        // Without the file no text is held elsewhere: the newest "a" and the only "b" stay, and
        // just the second "a" goes.
        QTest::newRow("file gone: its last text stays")
            << last(1) << QStringList{"0:a", "1:a", "2:b"} << "" << QList<int>{0, 2};
        // Large texts of one size that begin and end alike: only their middles tell them apart.
        QTest::newRow("large texts differing in the middle")
            << last(1) << QStringList{"0:x", "1:Bone", "2:Btwo"} << "x" << QList<int>{0, 1, 2};
        QTest::newRow("large copies") << last(1) << QStringList{"0:x", "1:Bone", "2:Bone"} << "x" << QList<int>{0, 1};
        // The two last are "x" and the newer "a". That one covers the older "a", while "b" is too
        // old for the count but has no other copy.
        QTest::newRow("a copy kept elsewhere is enough")
            << last(2) << QStringList{"0:x", "1:a", "2:a", "3:b"} << "x" << QList<int>{0, 1, 3};
    }
    void retentionKeepsExactlyTheExpectedSet() {
        QFETCH(BackupRetention, policy);
        QFETCH(QStringList, backups);
        QFETCH(QString, disk);
        QFETCH(QList<int>, kept);

        // "B…": 20 KB whose middle line names the text.
        const auto textOf = [](const QString& tag) -> QByteArray {
            const QByteArray line = "Host " + tag.toLatin1() + '\n';
            if (!tag.startsWith(u'B'))
                return line;
            // The tags "Bone" and "Btwo" are equally long, so both texts are 10000 + 1 + 10 +
            // 10000 + 1 = 20012 bytes. Neither the size nor a look at the start or end can tell
            // them apart.
            const QByteArray padding(10000, '#');
            return padding + '\n' + line + padding + '\n';
        };
        if (!disk.isEmpty())
            write(QStringLiteral("config"), textOf(disk));
        QStringList names;
        for (qsizetype i = 0; i < backups.size(); ++i) {
            const QStringList parts = backups[i].split(u':');
            // Minutes apart within a day, so that the order is the table's.
            const QDateTime made = m_now.addDays(-parts[0].toInt()).addSecs(-60 * (i + 1));
            // The index as last digit keeps the tag at eight characters as long as a row has no
            // more than ten backups.
            names.append(backupName(QStringLiteral("config"), made, QStringLiteral("0000000%1").arg(i)));
            write(names.last(), textOf(parts[1]));
        }
        // Not ours, older than anything and copies of a text that stays: removed if taken for ours.
        for (const QString& name : foreignNames)
            write(name, textOf(backups[0].split(u':')[1]));
        const QString directory = QDir(m_dir.path()).filePath(backupName(QStringLiteral("config"), m_now.addYears(-3)));
        QVERIFY(QDir().mkpath(directory));
        // Named as the newest backup of all, but no backup: the real newest one still stays.
        const QString newer = QDir(m_dir.path()).filePath(backupName(QStringLiteral("config"), m_now.addSecs(3600)));
        QVERIFY(QDir().mkpath(newer));

        const BackupStore::Removal removal = m_store->applyRetention(m_config, policy, m_now);
        QVERIFY2(removal.failed.isEmpty(), qPrintable(removal.firstError));

        QStringList expected;
        for (int i : kept)
            expected.append(names[i]);
        // Built from the names in table order by looking on disk, so the result depends neither on
        // the store's own listing nor on its sorting.
        QStringList left;
        for (const QString& name : names) {
            if (QFileInfo::exists(QDir(m_dir.path()).filePath(name)))
                left.append(name);
        }
        QCOMPARE(left, expected);
        for (const QString& name : foreignNames)
            QVERIFY2(QFileInfo::exists(QDir(m_dir.path()).filePath(name)), qPrintable(name));
        QVERIFY(QFileInfo(directory).isDir());
        QVERIFY(QFileInfo(newer).isDir());
    }

    // "Remove older…" acts on what was shown: a backup replaced since then stays.
    void removeLeavesWhatChangedSinceListing() {
        // The file holds the same text as the older backup, which makes that backup removable at
        // all. The newest one is kept whatever the cut-off.
        write(QStringLiteral("config"), "Host x\n");
        write(backupName(QStringLiteral("config"), m_now.addSecs(-1)), "Host x\n");
        const QString older = write(backupName(QStringLiteral("config"), m_now.addSecs(-100)), "Host x\n");
        const QList<BackupInfo> chosen = m_store->removableOlderThan(m_config, m_now.addSecs(-50));
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen[0].path, older);

        // The path stays the same, but size and content do not. remove() has to notice that from
        // the entry it was given, leave the file and name it in the error.
        writeBytes(older, "Host something else entirely\n");
        const BackupStore::Removal removal = m_store->remove(chosen);
        QVERIFY(removal.removed.isEmpty());
        QVERIFY(QFileInfo::exists(older));
        QVERIFY2(removal.firstError.contains(older), qPrintable(removal.firstError));
    }

    // The save path's call: the choice as stored, after each save of the same text.
    void retentionAfterEachSave() {
        SSHFileService service(std::make_shared<LocalFileManager>(), m_config, QString());
        QDateTime clock = m_now.addSecs(-60);
        service.setBackupNameSources([&] { return clock = clock.addSecs(1); },
                                     [] { return QStringLiteral("ABCDEF01"); });
        LocalFileManager files;
        // Save 0 makes no backup and save 1 backs up "Host first". Saves 2 to 5 back up "Host x"
        // four times. From save 4 on, "last:2" drops the oldest "Host x" each time, while "Host
        // first" outlives the count.
        for (int save = 0; save < 6; ++save) {
            const auto saved =
                service.writeConfig(save == 0 ? QStringLiteral("Host first\n") : QStringLiteral("Host x\n"));
            QVERIFY(saved);
            const BackupStore::Removal removal = applyBackupRetention(files, m_config, QStringLiteral("last:2"));
            QVERIFY2(removal.failed.isEmpty(), qPrintable(removal.firstError));
        }
        // The last two, and the one copy of "Host first", which the file no longer holds.
        QStringList left;
        for (const BackupInfo& backup : m_store->list(m_config))
            left.append(QString::fromUtf8(readBytes(backup.path)));
        QCOMPARE(left, (QStringList{"Host x\n", "Host x\n", "Host first\n"}));
        // When nothing was removed and nothing failed there is nothing to tell, so the description
        // is empty.
        QCOMPARE(BackupStore::describe(BackupStore::Removal{}), QString());
    }

    void retentionSetting_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<BackupRetention>("retention");
        QTest::addColumn<QString>("written");
        QTest::newRow("all") << "all" << BackupRetention{} << "all";
        // The number the mode does not use is part of the expected value too: 30 days here, a
        // count of 10 in the next row.
        QTest::newRow("last") << "last:7" << BackupRetention{BackupRetention::Mode::lastCount, 7, 30} << "last:7";
        QTest::newRow("days") << "days:90" << BackupRetention{BackupRetention::Mode::newerThanDays, 10, 90}
                              << "days:90";
        // This row and the two after it give a setting that cannot be used as a policy. They fall
        // back to keeping everything, so a damaged setting never leads to removals.
        QTest::newRow("zero is all") << "last:0" << BackupRetention{} << "all";
        QTest::newRow("negative is all") << "days:-3" << BackupRetention{} << "all";
        QTest::newRow("garbage is all") << "last:7 days" << BackupRetention{} << "all";
    }
    void retentionSetting() {
        QFETCH(QString, stored);
        QFETCH(BackupRetention, retention);
        QFETCH(QString, written);
        QCOMPARE(BackupRetention::fromSetting(stored), retention);
        // Writing a policy back gives its plain form: a valid setting returns unchanged, an
        // unusable one becomes "all".
        QCOMPARE(BackupRetention::fromSetting(stored).toSetting(), written);
        // A setting that was never stored also means keeping everything.
        QCOMPARE(BackupRetention::fromSetting(std::nullopt), BackupRetention{});
    }
};

QTEST_GUILESS_MAIN(BackupStoreTest)
#include "test_backup_store.moc"
