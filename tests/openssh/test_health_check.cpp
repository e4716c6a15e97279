// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The health check of a scratch ~/.ssh, with ssh -G and ssh-keygen as judges where they have a verdict.

#include "health_check.h"
#include "key_test_support.h"
#include "openssh_test_support.h"

#include <QSignalSpy>

#include <sys/stat.h>
#include <unistd.h>

using namespace openssh_test;
using namespace key_test;

// Builds small ~/.ssh directories with known faults and compares the findings of the health check
// with the expected file, line, severity and fix. Before each data row init creates a private home
// with a plain configuration, the test adds its faults, and check runs the whole examination on
// it. Where ssh or ssh-keygen can judge the same files, the test asks them too, so that the
// expectation rests on their behaviour. The helpers find and describe pick a finding from the list
// and print the list when a test fails. The last test runs the check through HealthCheckService,
// which answers with a signal.
Q_DECLARE_METATYPE(HealthFinding::Severity)
Q_DECLARE_METATYPE(HealthFinding::Topic)

class TestHealthCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void cleanHomeHasNothingToSay();
    void permissionRules_data();
    void permissionRules();
    void includedFileThatSshRefuses();
    void linesSshRefuses();
    void blocksAndHops();
    void keysAndCertificates();
    void knownHostsLinesSshCannotRead();
    void badFilesEndWithAFinding_data();
    void badFilesEndWithAFinding();
    void sshThatCannotJudge_data();
    void sshThatCannotJudge();
    void serviceRunsOffTheCallingThread();

private:
    // Without a text the configuration on disk is examined. With one, the text takes the place of
    // the file's content.
    QList<HealthFinding> check(const std::optional<QString>& text = std::nullopt) const;
    static const HealthFinding* find(const QList<HealthFinding>& findings, HealthFinding::Topic topic, int line = -1);
    QString ssh(const QString& name) const { return m_home->filePath(u".ssh/"_qs + name); }
    QString config() const { return ssh(u"config"_qs); }
    // The mode is set explicitly, because a loose umask could leave the file writable by the group
    // and add a finding that the test did not plan.
    void writeConfig(const QByteArray& text) const {
        writeFile(config(), text);
        ::chmod(QFile::encodeName(config()).constData(), 0600);
    }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestHealthCheck::init() {
    // The directory is made anew for each row, since the tests change modes and owners and put
    // directories or pipes in place of files.
    m_home = std::make_unique<QTemporaryDir>();
    QDir(m_home->path()).mkpath(u".ssh"_qs);
    ::chmod(QFile::encodeName(ssh(QString())).constData(), 0700);
    // This configuration must give no finding. Tests that do not write their own rely on that when
    // they count findings.
    writeConfig("Host *\n  ServerAliveInterval 30\n");
}

void TestHealthCheck::cleanup() {
    // The home is deleted after each row, even if the test left halfway through a failed
    // comparison.
    m_home.reset();
}

// The user name is fixed and the environment empty, so the result does not depend on the account
// or the shell that runs the tests.
QList<HealthFinding> TestHealthCheck::check(const std::optional<QString>& text) const {
    HealthCheck::Setup setup;
    setup.homeDirectory = m_home->path();
    setup.localUser = u"tester"_qs;
    setup.environment = QProcessEnvironment();
    return HealthCheck(setup).run(config(), text);
}

// Gives the first match, or null if there is none, and a negative line matches any line. The
// pointer leads into the list passed in, so keep that list in a variable for as long as the
// pointer is used.
const HealthFinding* TestHealthCheck::find(const QList<HealthFinding>& findings, HealthFinding::Topic topic, int line) {
    for (const HealthFinding& finding : findings)
        if (finding.topic == topic && (line < 0 || finding.line == line))
            return &finding;
    return nullptr;
}

// Writes one finding per line, so a failed check shows everything that was found and not merely
// that something was wrong.
static QString describe(const QList<HealthFinding>& findings) {
    QStringList lines;
    for (const HealthFinding& finding : findings)
        lines.append(finding.file + u':' + QString::number(finding.line) + u": "_qs +
                     severityKeyword(finding.severity) + u": "_qs + finding.message);
    return lines.join(u'\n');
}

void TestHealthCheck::cleanHomeHasNothingToSay() {
    makeKey(ssh(u"id_ed25519"_qs), {u"-t"_qs, u"ed25519"_qs});
    writeFile(ssh(u"known_hosts"_qs), "");
    // The jump host has a block of its own and the key exists, so neither ProxyJump nor
    // IdentityFile gives cause for a finding.
    writeConfig("Host web\n  HostName web.example.org\n  IdentityFile ~/.ssh/id_ed25519\n  ProxyJump jump\n"
                "Host jump\n  HostName 192.0.2.1\n");
    const QList<HealthFinding> findings = check();
    QVERIFY2(findings.isEmpty(), qPrintable(describe(findings)));
}

void TestHealthCheck::permissionRules_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<HealthFinding::Severity>("severity");
    QTest::addColumn<uint>("fixMode"); // 0: no fix offered
    // ssh refuses a configuration that others may write, hence an error. The fix takes the write
    // bits away and leaves reading allowed: 0664 becomes 0644.
    QTest::newRow("config writable by group") << u"config"_qs << 0664u << HealthFinding::Severity::Error << 0644u;
    QTest::newRow("config writable by all") << u"config"_qs << 0666u << HealthFinding::Severity::Error << 0644u;
    // The part after the colon is a mark for the test and no part of the file name. A change of
    // mode cannot cure a wrong owner, so no fix is expected.
    QTest::newRow("config of another user") << u"config:owner"_qs << 0600u << HealthFinding::Severity::Error << 0u;
    // The empty target stands for the .ssh directory itself.
    QTest::newRow("ssh directory open") << QString() << 0777u << HealthFinding::Severity::Warning << 0700u;
    QTest::newRow("known_hosts writable") << u"known_hosts"_qs << 0666u << HealthFinding::Severity::Warning << 0600u;
    QTest::newRow("private key readable") << u"id_ed25519"_qs << 0644u << HealthFinding::Severity::Error << 0600u;
    // Reading by the group alone is enough for an error, not just reading by everyone.
    QTest::newRow("private key group only") << u"id_ed25519"_qs << 0640u << HealthFinding::Severity::Error << 0600u;
}

void TestHealthCheck::permissionRules() {
    QFETCH(QString, target);
    QFETCH(uint, mode);
    QFETCH(HealthFinding::Severity, severity);
    QFETCH(uint, fixMode);
    // Key and known_hosts exist in every row, so all rows start from the same home. The
    // configuration does not name the key, so it has to be found by its usual name.
    makeKey(ssh(u"id_ed25519"_qs), {u"-t"_qs, u"ed25519"_qs});
    writeFile(ssh(u"known_hosts"_qs), "");
    // Takes the part before the colon, so "config:owner" gives the path of config.
    const QString path = ssh(target.section(u':', 0, 0));
    // The home must be without findings before the change, so that the one found afterwards can be
    // blamed on it.
    QVERIFY(check().isEmpty());
    const QByteArray name = QFile::encodeName(path);
    QCOMPARE(::chmod(name.constData(), mode), 0);
    // Giving a file to another user needs root rights, so this row depends on the account that
    // runs the tests.
    if (target.endsWith(u":owner"))
        QCOMPARE(::chown(name.constData(), 4242, 4242), 0);

    const QList<HealthFinding> findings = check();
    QCOMPARE(findings.size(), 1);
    const HealthFinding& finding = findings.first();
    // For an empty name the helper returns the directory with a slash at its end, while the
    // finding has none, so the last character is cut off.
    QCOMPARE(finding.file, target.isEmpty() ? ssh(QString()).chopped(1) : path);
    QCOMPARE(finding.severity, severity);
    QVERIFY(!finding.message.isEmpty());
    // A fix must be there exactly when the row names a mode for it.
    QCOMPARE(finding.fix.has_value(), fixMode != 0);
    if (!finding.fix)
        return;
    QCOMPARE(finding.fix->mode, fixMode);
    QCOMPARE(finding.fix->path, finding.file);
    // The fix is what it says: applied, the finding is gone.
    QCOMPARE(::chmod(QFile::encodeName(finding.fix->path).constData(), finding.fix->mode), 0);
    // The check runs again on the repaired home. An empty list also shows that the fix caused no
    // new finding.
    QVERIFY2(check().isEmpty(), qPrintable(describe(check())));
}

void TestHealthCheck::includedFileThatSshRefuses() {
    const QString included = writeFile(ssh(u"conf.d/extra"_qs), "Host extra\n  User e\n");
    // Absolute: ssh reads a relative Include against the home of the user database, not this scratch home.
    writeConfig("Include " + QFile::encodeName(ssh(u"conf.d/*"_qs)) + "\n");
    ::chmod(QFile::encodeName(included).constData(), 0600);
    // With mode 0600 the included file passes, so the finding below comes from the mode and not
    // from the Include.
    QVERIFY2(check().isEmpty(), qPrintable(describe(check())));
    ::chmod(QFile::encodeName(included).constData(), 0666);

    // The judge: ssh itself refuses the configuration for this file.
    QProcess judge;
    // The configuration is named with -F, so ssh reads the scratch file and not that of the
    // account running the tests.
    judge.start(u"ssh"_qs, {u"-G"_qs, u"-F"_qs, config(), u"extra"_qs});
    QVERIFY(judge.waitForFinished(20000));
    QVERIFY(judge.exitCode() != 0);
    QVERIFY(QString::fromUtf8(judge.readAllStandardError()).contains(u"Bad owner or permissions"_qs));

    const QList<HealthFinding> findings = check();
    // The list is kept in a variable, because the pointer returned here leads into it.
    const HealthFinding* permission = find(findings, HealthFinding::Topic::Permissions);
    QVERIFY2(permission, qPrintable(describe(findings)));
    // The finding names the included file, which is the one to repair, and not the configuration
    // that includes it.
    QCOMPARE(permission->file, included);
    QCOMPARE(permission->severity, HealthFinding::Severity::Error);
    QCOMPARE(findings.size(), 1); // ssh's own words for it are the same finding
    QVERIFY(HealthCheck::hasErrors(findings));
}

void TestHealthCheck::linesSshRefuses() {
    writeConfig("Host a\n  User x\n  Frobnicate yes\nHost b\n  Port notaport\n");
    const QList<HealthFinding> findings = check();
    // ssh -G names the line; the check names the same file and line.
    QProcess judge;
    judge.start(u"ssh"_qs, {u"-G"_qs, u"-F"_qs, config(), u"a"_qs});
    QVERIFY(judge.waitForFinished(20000));
    const QString said = QString::fromUtf8(judge.readAllStandardError());
    // This secures the expectation itself: if ssh named another line, the comparison with the
    // finding would prove nothing.
    QVERIFY2(said.contains(config() + u": line 3:"_qs), qPrintable(said));
    const HealthFinding* refused = find(findings, HealthFinding::Topic::OpenSSH, 3);
    QVERIFY2(refused, qPrintable(describe(findings)));
    QCOMPARE(refused->file, config());
    QCOMPARE(refused->severity, HealthFinding::Severity::Error);
    // Case is ignored, since the message may spell the option differently from the file.
    QVERIFY(refused->message.contains(u"Frobnicate"_qs, Qt::CaseInsensitive));

    // Unsaved text is judged as it will be, not the file on disk.
    QVERIFY(!HealthCheck::hasErrors(check(u"Host a\n  User x\n"_qs)));
}

void TestHealthCheck::blocksAndHops() {
    writeConfig("Host web\n"                                                                   // 1
                "  User first\n"                                                               // 2
                "Host web\n"                                                                   // 3
                "  User second\n"                                                              // 4
                "  Port 2222\n"                                                                // 5
                "Host app\n"                                                                   // 6
                "  ProxyJump bastion,web,ops@gw.example.org:2200,[2001:db8::1]:22,192.0.2.7\n" // 7
                "Host *.internal\n"                                                            // 8
                "Host db\n"                                                                    // 9
                "  ProxyJump ssh://root@edge.internal:22\n");                                  // 10
    const QList<HealthFinding> findings = check();

    // ssh -G judges which User line web gets.
    QProcess judge;
    // ssh keeps the first value it obtains for an option, so the User of the earlier block must
    // win.
    judge.start(u"ssh"_qs, {u"-G"_qs, u"-F"_qs, config(), u"web"_qs});
    QVERIFY(judge.waitForFinished(20000));
    // The line break in front ties the match to a whole line, so a longer key that ends in "user"
    // does not count.
    QVERIFY(QString::fromUtf8(judge.readAllStandardOutput()).contains(u"\nuser first\n"_qs));
    const HealthFinding* duplicate = find(findings, HealthFinding::Topic::Duplicates);
    QVERIFY2(duplicate, qPrintable(describe(findings)));
    QCOMPARE(duplicate->line, 3);
    QVERIFY(duplicate->message.contains(u"web"_qs));
    QVERIFY(find(findings, HealthFinding::Topic::Shadowed, 4));
    QVERIFY(!find(findings, HealthFinding::Topic::Shadowed, 5));

    // Only "bastion" is neither a host of the configuration nor a name or address as written.
    QList<const HealthFinding*> hops;
    // All findings on jump hosts are collected instead of only the first, because the test must
    // show that the other hops raise none.
    for (const HealthFinding& finding : findings)
        if (finding.topic == HealthFinding::Topic::ProxyJump)
            hops.append(&finding);
    QCOMPARE(hops.size(), 1);
    QCOMPARE(hops.first()->line, 7);
    QVERIFY(hops.first()->message.contains(u"bastion"_qs));
    QCOMPARE(hops.first()->severity, HealthFinding::Severity::Warning);
    // Repeated blocks, options without effect and unknown hops are warnings, so none of them makes
    // the configuration count as broken.
    QVERIFY(!HealthCheck::hasErrors(findings));
}

void TestHealthCheck::keysAndCertificates() {
    // This key serves only to sign the two certificates below.
    makeKey(ssh(u"ca"_qs), {u"-t"_qs, u"ed25519"_qs});
    makeKey(ssh(u"id_work"_qs), {u"-t"_qs, u"ed25519"_qs});
    makeKey(ssh(u"id_old"_qs), {u"-t"_qs, u"ed25519"_qs});
    // A failed QCOMPARE leaves the lambda and not the test, so the test goes on and the checks
    // below may fail as well.
    auto sign = [&](const QString& key, const QString& validity) {
        QCOMPARE(runTool(u"ssh-keygen"_qs,
                         {u"-q"_qs, u"-s"_qs, ssh(u"ca"_qs), u"-I"_qs, key, u"-V"_qs, validity, ssh(key + u".pub"_qs)})
                     .exitCode,
                 0);
    };
    // The interval runs from a day ago to two days ahead. The certificate is valid now but close
    // to its end, which calls for a warning.
    sign(u"id_work"_qs, u"-1d:+2d"_qs);          // beside the key, expires soon
    sign(u"id_old"_qs, u"20200101:20200201"_qs); // named by CertificateFile, expired
    // ssh-keygen writes the certificate as id_old-cert.pub beside the key. Under another name it
    // is reached through the CertificateFile line alone.
    QVERIFY(QFile::rename(ssh(u"id_old-cert.pub"_qs), ssh(u"old.cert"_qs)));
    writeConfig("Host work\n"                         // 1
                "  IdentityFile ~/.ssh/id_work\n"     // 2
                "Host old\n"                          // 3
                "  IdentityFile ~/.ssh/id_old\n"      // 4
                "  CertificateFile ~/.ssh/old.cert\n" // 5
                "Host gone\n"                         // 6
                "  IdentityFile ~/.ssh/id_gone\n"     // 7
                "Host per-host\n"                     // 8
                "  IdentityFile ~/.ssh/id_%h\n"       // 9
                "Host odd\n"                          // 10
                "  IdentityFile ~/.ssh/id_%Q\n");     // 11
    const QList<HealthFinding> findings = check();
    const QString all = describe(findings);

    const HealthFinding* soon = find(findings, HealthFinding::Topic::Certificates, 2);
    QVERIFY2(soon, qPrintable(all));
    QCOMPARE(soon->severity, HealthFinding::Severity::Warning);
    const HealthFinding* expired = find(findings, HealthFinding::Topic::Certificates, 5);
    QVERIFY2(expired, qPrintable(all));
    QCOMPARE(expired->severity, HealthFinding::Severity::Error);
    // ssh-keygen -L judges the end shown.
    const QString listing = runTool(u"ssh-keygen"_qs, {u"-L"_qs, u"-f"_qs, ssh(u"old.cert"_qs)}).output;
    // The interval ended with 20200201, which means the start of that day. The listing and the
    // message must show the same moment in their own notation.
    QVERIFY(listing.contains(u"to 2020-02-01T00:00:00"_qs));
    QVERIFY(expired->message.contains(u"2020-02-01 00:00"_qs));

    const HealthFinding* gone = find(findings, HealthFinding::Topic::Keys, 7);
    QVERIFY2(gone, qPrintable(all));
    // A key file that does not exist is a warning, as ssh goes on without it.
    QCOMPARE(gone->severity, HealthFinding::Severity::Warning);
    const HealthFinding* perHost = find(findings, HealthFinding::Topic::Keys, 9);
    // The token %h becomes the host name, so the message must name id_per-host and not the text as
    // written.
    QVERIFY2(perHost && perHost->message.contains(ssh(u"id_per-host"_qs)), qPrintable(all));
    // ssh knows no token %Q for this option, so the path cannot be formed and an error is due.
    const HealthFinding* odd = find(findings, HealthFinding::Topic::Keys, 11);
    QVERIFY2(odd && odd->severity == HealthFinding::Severity::Error, qPrintable(all));
    QVERIFY2(findings.size() == 5, qPrintable(all));
}

void TestHealthCheck::knownHostsLinesSshCannotRead() {
    makeKey(ssh(u"hostkey"_qs), {u"-t"_qs, u"ed25519"_qs});
    // The fields of a real public key, put behind a host name, give a line that ssh can read.
    const QByteArray key = ScratchKey::publicFields(ssh(u"hostkey.pub"_qs));
    const QByteArray lines[] = {
        "good1 " + key,                // 1
        "garbage",                     // 2
        "bad3 ssh-ed25519 not*base64", // 3
        "# a comment",                 // 4
        "",                            // 5
        "good6,10.0.0.6 " + key,       // 6
        "bad7 ssh-ed25519",            // 7
    };
    // Joining with line breaks puts the entry at index i on line i + 1, the numbers used below.
    writeFile(ssh(u"known_hosts"_qs), QByteArrayList(std::begin(lines), std::end(lines)).join('\n') + '\n');
    const QList<HealthFinding> findings = check();

    // The judge: ssh-keygen -l lists the lines ssh can read; every other entry line is a finding.
    const QString listed = runTool(u"ssh-keygen"_qs, {u"-l"_qs, u"-f"_qs, ssh(u"known_hosts"_qs)}).output;
    // The judge's list is built from what it leaves out: an entry whose host field does not appear
    // in the listing could not be read.
    QList<int> unreadable;
    for (int i = 0; i < int(std::size(lines)); ++i) {
        const QByteArray host = lines[i].split(' ').first();
        // Blank lines and comments are missing from the listing too, but they are no entries and
        // must not count as unreadable.
        if (!lines[i].isEmpty() && !lines[i].startsWith('#') && !listed.contains(QString::fromUtf8(host)))
            unreadable.append(i + 1);
    }
    QCOMPARE(unreadable, QList<int>({2, 3, 7}));
    QList<int> flagged;
    for (const HealthFinding& finding : findings) {
        // Findings about other files or topics fail here, so the comparison below covers the
        // entire result.
        QCOMPARE(finding.file, ssh(u"known_hosts"_qs));
        QCOMPARE(finding.topic, HealthFinding::Topic::KnownHosts);
        flagged.append(finding.line);
    }
    // The comparison includes the order, so the findings must come in the order of the lines.
    QCOMPARE(flagged, unreadable);
}

void TestHealthCheck::badFilesEndWithAFinding_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("key is a directory") << u"key-directory"_qs;
    // Opening a pipe that has no writer normally blocks, so the check has to notice the file type
    // instead of simply reading.
    QTest::newRow("key is a fifo") << u"key-fifo"_qs;
    QTest::newRow("key is no key") << u"key-text"_qs;
    QTest::newRow("known_hosts is a fifo") << u"known-fifo"_qs;
    QTest::newRow("config is a directory") << u"config-directory"_qs;
}

void TestHealthCheck::badFilesEndWithAFinding() {
    QFETCH(QString, kind);
    const QString key = ssh(u"id_bad"_qs);
    // All rows name the key, though not all create it. In the known_hosts row the missing key
    // gives a mere warning, so it cannot be mistaken for the expected error.
    writeConfig("Host a\n  IdentityFile ~/.ssh/id_bad\n");
    if (kind == u"key-directory")
        QDir().mkpath(key);
    else if (kind == u"key-fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(key).constData(), 0600), 0);
    else if (kind == u"key-text")
        writeFile(key, "hello\n");
    else if (kind == u"known-fifo")
        QCOMPARE(::mkfifo(QFile::encodeName(ssh(u"known_hosts"_qs)).constData(), 0600), 0);
    else if (kind == u"config-directory") {
        // The file from writeConfig has to go first, as no directory can be created under a name
        // that is taken.
        QFile::remove(config());
        QDir().mkpath(config());
    }
    // That this call returns at all is part of the test, since a blocked read would never get to
    // the checks below.
    const QList<HealthFinding> findings = check();
    QVERIFY2(HealthCheck::hasErrors(findings), qPrintable(describe(findings)));
    // Trouble with a key is reported at the configuration that names it, so config is expected for
    // the key rows as well.
    const QString expectedFile = kind.startsWith(u"known") ? ssh(u"known_hosts"_qs) : config();
    QVERIFY2(std::any_of(findings.begin(), findings.end(),
                         [&](const HealthFinding& f) {
                             // Severity and file must fit the same finding. An error on one file
                             // and a warning on the other would not do.
                             return f.severity == HealthFinding::Severity::Error && f.file == expectedFile;
                         }),
             qPrintable(describe(findings)));
}

void TestHealthCheck::sshThatCannotJudge_data() {
    QTest::addColumn<QByteArray>("script"); // empty: no ssh at all
    QTest::addColumn<QString>("status");
    QTest::newRow("missing") << QByteArray() << u"Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd."_qs;
    // With exec the sleep replaces the shell, so ending the process at the timeout ends the sleep
    // too.
    QTest::newRow("silent") << QByteArray("exec sleep 30\n")
                            << u"Controle door OpenSSH overgeslagen: ssh -G gaf geen antwoord binnen de tijd."_qs;
}

void TestHealthCheck::sshThatCannotJudge() {
    QFETCH(QByteArray, script);
    QFETCH(QString, status);
    // The shared helper sets neither program nor time limit, so this test fills in a setup of its
    // own.
    HealthCheck::Setup setup;
    setup.homeDirectory = m_home->path();
    setup.environment = QProcessEnvironment();
    // The limit is far below the 30 seconds that the silent fake sleeps, which keeps the test
    // short.
    setup.timeout = std::chrono::milliseconds(500);
    setup.sshProgram =
        script.isEmpty() ? m_home->filePath(u"no-ssh"_qs) : writeFakeSsh(m_home->filePath(u"ssh"_qs), script);
    const QList<HealthFinding> findings = HealthCheck(setup).run(config());
    // The configuration from init has no faults, so the skipped judgement is the single thing to
    // report.
    QCOMPARE(findings.size(), 1);
    // A judge that cannot answer says nothing against the configuration, so this is a warning and
    // not an error.
    QCOMPARE(findings.first().severity, HealthFinding::Severity::Warning);
    QCOMPARE(findings.first().message, status);
}

void TestHealthCheck::serviceRunsOffTheCallingThread() {
    // The file on disk has an error and the text passed below has none, so the result shows which
    // of them was examined.
    writeConfig("Host a\n  Frobnicate 1\n");
    HealthCheck::Setup setup;
    setup.homeDirectory = m_home->path();
    HealthCheckService service(setup);
    QSignalSpy finished(&service, &HealthCheckService::finished);
    service.run(config());
    // The second request comes while the first may still be at work. Its number identifies the
    // answer that counts.
    const quint64 newer = service.run(config(), u"Host a\n  User b\n"_qs);
    // The service is busy as soon as run returns, before the event loop has turned.
    QVERIFY(service.isBusy());
    // The macro keeps the event loop turning while it waits, which lets the answer from the other
    // thread be delivered.
    QTRY_VERIFY_WITH_TIMEOUT(!service.isBusy(), 30000);
    // Only the last signal is examined, so the test leaves open whether the first request also
    // reports. What matters is that the newest answer comes last.
    QCOMPARE(finished.last().at(0).toULongLong(), newer);
    QVERIFY(!HealthCheck::hasErrors(finished.last().at(1).value<QList<HealthFinding>>()));
}

QTEST_GUILESS_MAIN(TestHealthCheck)
#include "test_health_check.moc"
