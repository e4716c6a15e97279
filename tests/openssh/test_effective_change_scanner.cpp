// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Which aliases a save would give another effective configuration: real ssh on a scratch home.

#include "effective_change_scanner.h"
#include "openssh_test_support.h"

#include <QSignalSpy>
#include <QStandardPaths>

using namespace openssh_test;

// Checks which host aliases get different ssh options when the configuration on disk is replaced
// by an edited text. Most tests go through scan, which starts an EffectiveChangeScanner, waits for
// its done signal and gathers the found batches into one sorted list. The order of comparison is
// tested apart through the static aliasesToCompare, without running ssh. The remaining tests cover
// the limit on aliases, text that ssh refuses, Match exec and cancelling. All tests share one
// scratch home whose included files are written once in initTestCase.
Q_DECLARE_METATYPE(QList<EffectiveAliasChange>)

class TestEffectiveChangeScanner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void editedBlocksComeFirst_data();
    void editedBlocksComeFirst();
    void reportsTheChangedKeys_data();
    void reportsTheChangedKeys();
    void nothingChanges_data();
    void nothingChanges();
    void limitIsReported();
    void rejectedTextCountsAsFailed();
    void matchExecRunsNothing();
    void cancelStopsEveryRun();

private:
    // The two pointers are optional outputs. If the scan does not start they are left untouched,
    // which is why callers preset them to the value that would fail.
    QList<EffectiveAliasChange> scan(EffectiveChangeScanner& scanner, const QString& disk, const QString& edited,
                                     bool* capped = nullptr, int* total = nullptr);
    QTemporaryDir m_home;
};

void TestEffectiveChangeScanner::initTestCase() {
    // QSignalSpy stores signal arguments as QVariant, so the list type has to be registered before
    // a spy watches found.
    qRegisterMetaType<QList<EffectiveAliasChange>>();
    QVERIFY2(!QStandardPaths::findExecutable(u"ssh"_qs).isEmpty(), "the OpenSSH client must be installed");
    QVERIFY(m_home.isValid());
    // The two files give the same host another user, so switching the Include between them must
    // show up as a change of user.
    writeFile(m_home.filePath(u".ssh/conf.d/a.conf"_qs), "Host inc\n  User included\n");
    writeFile(m_home.filePath(u".ssh/conf.d/b.conf"_qs), "Host inc\n  User other\n");
}

QList<EffectiveAliasChange> TestEffectiveChangeScanner::scan(EffectiveChangeScanner& scanner, const QString& disk,
                                                             const QString& edited, bool* capped, int* total) {
    // The spies are attached before start, so that no early signal is missed.
    QSignalSpy found(&scanner, &EffectiveChangeScanner::found);
    QSignalSpy progress(&scanner, &EffectiveChangeScanner::progress);
    QSignalSpy done(&scanner, &EffectiveChangeScanner::done);
    if (scanner.start(disk, edited) != EffectiveChangeScanner::Start::Started) {
        qWarning("scan did not start");
        return {};
    }
    if (!done.wait(30000))
        qWarning("scan did not finish");
    // The first argument of done tells whether the limit cut the list of aliases short.
    if (capped)
        *capped = done.isEmpty() ? false : done.first().first().toBool();
    // Progress carries the number done and the total. The last signal holds the final total, and
    // without any signal it counts as 0.
    if (total)
        *total = progress.isEmpty() ? 0 : progress.last().at(1).toInt();
    // QCOMPARE returns without a value when it fails, which does not compile in a function
    // returning a list. The lambda gives it a void function to leave, so a mismatch is recorded
    // and scan goes on.
    if (!progress.isEmpty())
        [&] { QCOMPARE(progress.last().at(0), progress.last().at(1)); }();
    QList<EffectiveAliasChange> changes;
    // Changes may arrive in several batches, so all of them are joined.
    for (const auto& arguments : found)
        changes += arguments.first().value<QList<EffectiveAliasChange>>();
    // Sorting by alias makes the result independent of the order in which runs finish.
    std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.alias < b.alias; });
    return changes;
}

void TestEffectiveChangeScanner::editedBlocksComeFirst_data() {
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QStringList>("aliases");
    const QString base = u"Host a\n  User x\n\nHost b c\n  Port 22\n\nHost *.lan\n  User lan\n\nHost d\n  User y\n"_qs;
    // The edited block names b and c, so these lead, and a and d follow in file order. The pattern
    // *.lan is no alias and is left out.
    QTest::newRow("one option edited") << base << QString(base).replace(u"Port 22"_qs, u"Port 23"_qs)
                                       << QStringList{u"b"_qs, u"c"_qs, u"a"_qs, u"d"_qs};
    // A comment and another indent do not make a block edited, so plain file order remains.
    QTest::newRow("layout only") << base << QString(base).replace(u"  User y"_qs, u"# note\n\tUser y"_qs)
                                 << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // Block d exists only on disk now, yet it is compared, and first, because removing it changes
    // what ssh does for d.
    QTest::newRow("block removed") << base << QString(base).replace(u"Host d\n  User y\n"_qs, QString())
                                   << QStringList{u"d"_qs, u"a"_qs, u"b"_qs, u"c"_qs};
    // Host e exists only in the edited text and still leads, ahead of the four aliases known on
    // disk.
    QTest::newRow("block added") << base << base + u"\nHost e\n  User z\n"_qs
                                 << QStringList{u"e"_qs, u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // Commenting the block out takes a from the edited text, but the alias stays in the list
    // because the disk still has it.
    QTest::newRow("block disabled") << base
                                    << QString(base).replace(u"Host a\n  User x\n"_qs, u"# Host a\n#  User x\n"_qs)
                                    << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // Names that differ only in case count as one alias, listed in the spelling of the edited
    // text.
    QTest::newRow("same name in other case once")
        << u"Host web\n"_qs << u"Host WEB\n  Port 2\n"_qs << QStringList{u"WEB"_qs};
}

void TestEffectiveChangeScanner::editedBlocksComeFirst() {
    QFETCH(QString, disk);
    QFETCH(QString, edited);
    QFETCH(QStringList, aliases);
    QCOMPARE(EffectiveChangeScanner::aliasesToCompare(disk, edited), aliases);
}

void TestEffectiveChangeScanner::reportsTheChangedKeys_data() {
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("edited");
    QTest::addColumn<QList<EffectiveAliasChange>>("changes");
    // The address of web-2 is the same in both texts, so it must not appear in the result.
    QTest::newRow("hostname of one host")
        << u"Host web-1\n  HostName 10.0.0.1\n\nHost web-2\n  HostName 10.0.0.5\n"_qs
        << u"Host web-1\n  HostName 10.0.0.2\n\nHost web-2\n  HostName 10.0.0.5\n"_qs
        << QList<EffectiveAliasChange>{{u"web-1"_qs, {{u"hostname"_qs, u"10.0.0.1"_qs, u"10.0.0.2"_qs}}}};
    // The copies include what the real file includes: relative paths are read against ~/.ssh.
    QTest::newRow("relative include switched")
        << u"Include conf.d/a.conf\nHost inc\n  Port 2200\n"_qs << u"Include conf.d/b.conf\nHost inc\n  Port 2200\n"_qs
        << QList<EffectiveAliasChange>{{u"inc"_qs, {{u"user"_qs, u"included"_qs, u"other"_qs}}}};
    // An option in a block of its own reaches another alias: every alias is compared, not only the edited.
    QTest::newRow("wildcard block reaches others")
        << u"Host db\n  User dba\n\nHost *\n  Port 22\n"_qs << u"Host db\n  User dba\n\nHost *\n  Port 2022\n"_qs
        << QList<EffectiveAliasChange>{{u"db"_qs, {{u"port"_qs, u"22"_qs, u"2022"_qs}}}};
    // Two values of a repeated option are joined with a comma, as in "/k/one, /k/two". The empty
    // old value is a placeholder that the test does not compare.
    QTest::newRow("option added") << u"Host a\n  User x\n"_qs
                                  << u"Host a\n  User x\n  IdentityFile /k/one\n  IdentityFile /k/two\n"_qs
                                  << QList<EffectiveAliasChange>{
                                         {u"a"_qs, {{u"identityfile"_qs, QString(), u"/k/one, /k/two"_qs}}}};
}

void TestEffectiveChangeScanner::reportsTheChangedKeys() {
    QFETCH(QString, disk);
    QFETCH(QString, edited);
    QFETCH(QList<EffectiveAliasChange>, changes);
    EffectiveChangeScanner scanner(u"ssh"_qs, m_home.path(), 200, std::chrono::seconds(20));
    // Starting from true, the later check passes only if scan got as far as writing false.
    bool capped = true;
    const QList<EffectiveAliasChange> actual = scan(scanner, disk, edited, &capped);
    // ssh's defaults for identityfile are several values: only the new ones are checked there.
    if (changes.first().keys.first().key == u"identityfile") {
        // The sizes are checked before first() is used, which must not be called on an empty list.
        QCOMPARE(actual.size(), 1);
        QCOMPARE(actual.first().keys.size(), 1);
        QCOMPARE(actual.first().keys.first().newValue, changes.first().keys.first().newValue);
    } else {
        QCOMPARE(actual, changes);
    }
    QVERIFY(!capped);
    // An alias that could not be compared would be missing from the changes without notice, so the
    // count of failures has to be zero too.
    QCOMPARE(scanner.failedCount(), 0);
    QVERIFY(!scanner.isRunning());
}

void TestEffectiveChangeScanner::nothingChanges_data() {
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("edited");
    const QString text = u"Host a\n  User x\n\nHost b\n  Port 2\n"_qs;
    QTest::newRow("same text") << text << text;
    // This covers a comment line, a tab for spaces and a comment behind the host name, none of
    // which changes an effective value.
    QTest::newRow("comments and indentation") << text << u"# hosts\nHost a\n\tUser x\n\nHost b # b\n    Port 2\n"_qs;
    // The option does differ here, but a pattern gives no alias to ask ssh about. The scan still
    // has to start, or capped would stay true and the test would fail.
    QTest::newRow("no aliases") << u"Host *\n  User x\n"_qs << u"Host *\n  User y\n"_qs;
}

void TestEffectiveChangeScanner::nothingChanges() {
    QFETCH(QString, disk);
    QFETCH(QString, edited);
    EffectiveChangeScanner scanner(u"ssh"_qs, m_home.path(), 200, std::chrono::seconds(20));
    bool capped = true;
    QCOMPARE(scan(scanner, disk, edited, &capped), QList<EffectiveAliasChange>());
    QVERIFY(!capped);
}

void TestEffectiveChangeScanner::limitIsReported() {
    QString disk;
    // This gives h0 to h5 with ports 2000 to 2005, six aliases against a limit of two.
    for (int i = 0; i < 6; ++i)
        disk += u"Host h%1\n  Port %2\n"_qs.arg(i).arg(2000 + i);
    // Port 2004 belongs to h4, so its block is the single edited one.
    const QString edited = QString(disk).replace(u"Port 2004"_qs, u"Port 3004"_qs);
    EffectiveChangeScanner scanner(u"ssh"_qs, m_home.path(), 2, std::chrono::seconds(20));
    bool capped = false;
    int total = 0;
    const QList<EffectiveAliasChange> changes = scan(scanner, disk, edited, &capped, &total);
    QVERIFY(capped);
    // The total counts the aliases that will be compared, so it is the limit and not six.
    QCOMPARE(total, 2);
    // The edited block's alias is among the few compared, though it stands fifth in the file.
    QCOMPARE(changes, (QList<EffectiveAliasChange>{{u"h4"_qs, {{u"port"_qs, u"2004"_qs, u"3004"_qs}}}}));
}

// A text ssh refuses tells nothing about the aliases: they are counted as not compared, never as unchanged.
void TestEffectiveChangeScanner::rejectedTextCountsAsFailed() {
    EffectiveChangeScanner scanner(u"ssh"_qs, m_home.path(), 200, std::chrono::seconds(20));
    QCOMPARE(scan(scanner, u"Host a\n  Port 2\nHost b\n"_qs, u"Host a\n  Frobnicate 3\nHost b\n"_qs),
             QList<EffectiveAliasChange>());
    // One refused line spoils the whole text, so b counts as failed along with a, although its own
    // block is unchanged.
    QCOMPARE(scanner.failedCount(), 2);
}

void TestEffectiveChangeScanner::matchExecRunsNothing() {
    const QString marker = m_home.filePath(u"ran"_qs);
    // If any run evaluated this condition, touch would create the marker file.
    const QString exec = u"Match exec \"touch %1\"\n  User x\nHost a\n  Port 2\n"_qs.arg(marker);
    const QString plain = u"Host a\n  Port 3\n"_qs;
    // Both directions are tried, because a command may stand in the text on disk as well as in the
    // edited one.
    for (const auto& [disk, edited] : {std::pair{exec, plain}, std::pair{plain, exec}}) {
        EffectiveChangeScanner scanner(u"ssh"_qs, m_home.path());
        QSignalSpy done(&scanner, &EffectiveChangeScanner::done);
        // The refusal is the return value of start, so no done signal follows it.
        QCOMPARE(scanner.start(disk, edited), EffectiveChangeScanner::Start::MatchExec);
        QVERIFY(!scanner.isRunning());
        // The event loop turns for a moment, so a signal that was queued by mistake would be seen.
        QTest::qWait(50);
        QVERIFY(done.isEmpty());
    }
    QVERIFY(!QFile::exists(marker));
}

void TestEffectiveChangeScanner::cancelStopsEveryRun() {
    QTemporaryDir bin;
    // The fake sleeps for 30 seconds and the scanner allows 60, so within the time measured below
    // only cancel can end the runs.
    const QString ssh = writeFakeSsh(bin.filePath(u"ssh"_qs), "sleep 30\n");
    EffectiveChangeScanner scanner(ssh, m_home.path(), 200, std::chrono::seconds(60));
    QSignalSpy done(&scanner, &EffectiveChangeScanner::done);
    QSignalSpy progress(&scanner, &EffectiveChangeScanner::progress);
    QCOMPARE(scanner.start(u"Host a\nHost b\n"_qs, u"Host a\n  Port 2\nHost b\n"_qs),
             EffectiveChangeScanner::Start::Started);
    QVERIFY(scanner.isRunning());
    QElapsedTimer timer;
    timer.start();
    scanner.cancel();
    // Waiting for the fakes to end by themselves would take about 30 seconds, so this bound shows
    // that cancel stops them.
    QVERIFY(timer.elapsed() < 5000);
    QVERIFY(!scanner.isRunning());
    QTest::qWait(100);
    QVERIFY(done.isEmpty());
    // A cancelled scan reports nothing at all, neither an end nor a step of progress.
    QVERIFY(progress.isEmpty());
}

QTEST_GUILESS_MAIN(TestEffectiveChangeScanner)
#include "test_effective_change_scanner.moc"
