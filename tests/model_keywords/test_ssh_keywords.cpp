// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The keyword table is only worth something if OpenSSH agrees with it: the installed ssh must read every
// keyword it claims, and must keep every occurrence of exactly the options marked as accumulating.

#include "ssh_keywords.h"

#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Checks the SSHKeywords table against the installed ssh by writing small config files, running
// ssh -G on them and comparing exit code, output and error text with what the table says.
// initTestCase must come first, because it finds the program, works out its version and fills the
// sample values that the later tests read. The two data-driven tests share their rows through
// keywordRows, one per table entry, and build config lines from a keyword and its samples. sshG is
// the common path for these runs and keeps their files in one temporary directory. The remaining
// tests look at the table itself, its order, help texts, aliases and lookup rules.
Q_DECLARE_METATYPE(SSHKeywordRepeat)

class TestSSHKeywords : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tableIsUsable();
    void lookupIgnoresCase();
    void tableCoversWhatSSHPrints();
    void openSSHReadsEveryKeyword_data();
    void openSSHReadsEveryKeyword();
    void accumulatesAsOpenSSHDoes_data();
    void accumulatesAsOpenSSHDoes();

private:
    // The default of -1 marks a run that gave no result in time, so a test that expects exit code
    // 0 fails on it instead of reading empty output as an answer.
    struct Run {
        int exitCode = -1;
        QString output;
        QString errors;
    };
    Run sshG(const QString& keyword, const QString& lines);
    void keywordRows();

    QString m_ssh;
    // Major version times ten plus minor, the same scale as sinceVersion in the table, so the two
    // compare as plain integers. It relies on a one-digit minor number.
    int m_sshVersion = 0;
    // Holds the generated configs, the two files for Include and the HOME given to ssh;
    // QTemporaryDir deletes it all when the test object goes away.
    QTemporaryDir m_dir;
    // Two valid values for every keyword, different enough that ssh -G shows which one it kept.
    QHash<QString, std::pair<QString, QString>> m_samples;
    // Counts ssh runs so that each gets a config file of its own name and none overwrites an
    // earlier one.
    int m_runs = 0;
};

// Qt Test calls this before the other tests and runs none of them if it fails, so they can rely on
// m_ssh, m_sshVersion and m_samples being set.
void TestSSHKeywords::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(u"ssh"_qs);
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    QVERIFY(m_dir.isValid());

    QProcess version;
    version.start(m_ssh, {u"-V"_qs});
    QVERIFY(version.waitForFinished(10000));
    // ssh -V prints its banner on standard error; joining both streams finds it wherever it lands.
    const QString banner = QString::fromUtf8(version.readAllStandardError() + version.readAllStandardOutput());
    const QRegularExpressionMatch match = QRegularExpression(u"OpenSSH_(\\d+)\\.(\\d+)"_qs).match(banner);
    QVERIFY2(match.hasMatch(), qPrintable(banner));
    // A banner with OpenSSH_9.6 gives 9 * 10 + 6 = 96, and OpenSSH_10.0 gives 100, which still
    // sorts after it.
    m_sshVersion = match.captured(1).toInt() * 10 + match.captured(2).toInt();

    // Include reads files; two that set different things show whether the second one is read too.
    const QString first = m_dir.filePath(u"first.conf"_qs);
    const QString second = m_dir.filePath(u"second.conf"_qs);
    // Each QFile is closed at the end of its pass, which flushes the text to disk before a later
    // ssh run includes it.
    for (const auto& [path, text] : {std::pair{first, "Port 1111\n"}, std::pair{second, "Compression yes\n"}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(text) > 0);
    }

    // The key, socket and library paths built from this are only names for ssh -G to print; just
    // first.conf and second.conf are created here.
    const QString tmp = m_dir.path();
    // Keys must be spelled exactly as in the table, since QHash lookup minds case, and old alias
    // names need an entry too. ssh must accept both values, and their ssh -G outputs must differ:
    // Port with 2222 and 2223 does, two spellings of one value would not.
    m_samples = {
        {u"AddKeysToAgent"_qs, {u"yes"_qs, u"confirm"_qs}},
        {u"AddressFamily"_qs, {u"inet"_qs, u"inet6"_qs}},
        {u"BatchMode"_qs, {u"yes"_qs, u"no"_qs}},
        {u"BindAddress"_qs, {u"127.0.0.2"_qs, u"127.0.0.3"_qs}},
        {u"BindInterface"_qs, {u"lo"_qs, u"eth9"_qs}},
        {u"CanonicalDomains"_qs, {u"example.com"_qs, u"example.org"_qs}},
        {u"CanonicalizeFallbackLocal"_qs, {u"no"_qs, u"yes"_qs}},
        {u"CanonicalizeHostname"_qs, {u"yes"_qs, u"always"_qs}},
        {u"CanonicalizeMaxDots"_qs, {u"2"_qs, u"3"_qs}},
        {u"CanonicalizePermittedCNAMEs"_qs, {u"*.a.example:*.b.example"_qs, u"*.c.example:*.d.example"_qs}},
        {u"CASignatureAlgorithms"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-512"_qs}},
        {u"CertificateFile"_qs, {tmp + u"/a-cert.pub"_qs, tmp + u"/b-cert.pub"_qs}},
        {u"ChallengeResponseAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"DSAAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"HostbasedKeyTypes"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-256"_qs}},
        {u"KeepAlive"_qs, {u"no"_qs, u"yes"_qs}},
        {u"PubkeyAcceptedKeyTypes"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-256"_qs}},
        {u"SkeyAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"SmartcardDevice"_qs, {tmp + u"/p1.so"_qs, tmp + u"/p2.so"_qs}},
        {u"TISAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"ChannelTimeout"_qs, {u"session=5m"_qs, u"global=10m"_qs}},
        {u"CheckHostIP"_qs, {u"yes"_qs, u"no"_qs}},
        {u"Ciphers"_qs, {u"aes128-ctr"_qs, u"aes256-ctr"_qs}},
        {u"ClearAllForwardings"_qs, {u"yes"_qs, u"no"_qs}},
        {u"Compression"_qs, {u"yes"_qs, u"no"_qs}},
        {u"ConnectionAttempts"_qs, {u"2"_qs, u"3"_qs}},
        {u"ConnectTimeout"_qs, {u"10"_qs, u"20"_qs}},
        {u"ControlMaster"_qs, {u"auto"_qs, u"yes"_qs}},
        {u"ControlPath"_qs, {tmp + u"/cm-%r@%h:%p"_qs, tmp + u"/other-%C"_qs}},
        {u"ControlPersist"_qs, {u"10m"_qs, u"20m"_qs}},
        {u"DynamicForward"_qs, {u"1080"_qs, u"1081"_qs}},
        {u"EnableEscapeCommandline"_qs, {u"yes"_qs, u"no"_qs}},
        {u"EnableSSHKeysign"_qs, {u"yes"_qs, u"no"_qs}},
        {u"EscapeChar"_qs, {u"!"_qs, u"^"_qs}},
        {u"ExitOnForwardFailure"_qs, {u"yes"_qs, u"no"_qs}},
        {u"FingerprintHash"_qs, {u"md5"_qs, u"sha256"_qs}},
        {u"ForkAfterAuthentication"_qs, {u"yes"_qs, u"no"_qs}},
        {u"ForwardAgent"_qs, {u"yes"_qs, u"no"_qs}},
        {u"ForwardX11"_qs, {u"yes"_qs, u"no"_qs}},
        {u"ForwardX11Timeout"_qs, {u"10m"_qs, u"20m"_qs}},
        {u"ForwardX11Trusted"_qs, {u"yes"_qs, u"no"_qs}},
        {u"GatewayPorts"_qs, {u"yes"_qs, u"no"_qs}},
        {u"GlobalKnownHostsFile"_qs, {tmp + u"/gk1"_qs, tmp + u"/gk2"_qs}},
        {u"GSSAPIAuthentication"_qs, {u"yes"_qs, u"no"_qs}},
        {u"GSSAPIDelegateCredentials"_qs, {u"yes"_qs, u"no"_qs}},
        {u"HashKnownHosts"_qs, {u"yes"_qs, u"no"_qs}},
        {u"Host"_qs, {u"x"_qs, u"y"_qs}},
        {u"HostbasedAcceptedAlgorithms"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-256"_qs}},
        {u"HostbasedAuthentication"_qs, {u"yes"_qs, u"no"_qs}},
        {u"HostKeyAlgorithms"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-256"_qs}},
        {u"HostKeyAlias"_qs, {u"alias1"_qs, u"alias2"_qs}},
        {u"HostName"_qs, {u"a.example.com"_qs, u"b.example.com"_qs}},
        {u"IdentitiesOnly"_qs, {u"yes"_qs, u"no"_qs}},
        {u"IdentityAgent"_qs, {tmp + u"/agent1"_qs, tmp + u"/agent2"_qs}},
        {u"IdentityFile"_qs, {tmp + u"/id1"_qs, tmp + u"/id2"_qs}},
        {u"IgnoreUnknown"_qs, {u"FooOption"_qs, u"BarOption"_qs}},
        {u"Include"_qs, {first, second}},
        {u"IPQoS"_qs, {u"lowdelay"_qs, u"throughput"_qs}},
        {u"KbdInteractiveAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"KbdInteractiveDevices"_qs, {u"pam"_qs, u"bsdauth"_qs}},
        {u"KexAlgorithms"_qs, {u"curve25519-sha256"_qs, u"diffie-hellman-group14-sha256"_qs}},
        {u"KnownHostsCommand"_qs, {u"/bin/true"_qs, u"/bin/false"_qs}},
        {u"LocalCommand"_qs, {u"echo a"_qs, u"echo b"_qs}},
        {u"LocalForward"_qs, {u"8080 localhost:80"_qs, u"8081 localhost:81"_qs}},
        {u"LogLevel"_qs, {u"VERBOSE"_qs, u"ERROR"_qs}},
        {u"LogVerbose"_qs, {u"kex.c:*:1000"_qs, u"packet.c:*"_qs}},
        {u"MACs"_qs, {u"hmac-sha2-256"_qs, u"hmac-sha2-512"_qs}},
        {u"Match"_qs, {u"all"_qs, u"user bob"_qs}},
        {u"NoHostAuthenticationForLocalhost"_qs, {u"yes"_qs, u"no"_qs}},
        {u"NumberOfPasswordPrompts"_qs, {u"2"_qs, u"4"_qs}},
        {u"ObscureKeystrokeTiming"_qs, {u"no"_qs, u"interval:40"_qs}},
        {u"PasswordAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"PermitLocalCommand"_qs, {u"yes"_qs, u"no"_qs}},
        {u"PermitRemoteOpen"_qs, {u"localhost:80"_qs, u"localhost:81"_qs}},
        {u"PKCS11Provider"_qs, {tmp + u"/p1.so"_qs, tmp + u"/p2.so"_qs}},
        {u"Port"_qs, {u"2222"_qs, u"2223"_qs}},
        {u"PreferredAuthentications"_qs, {u"publickey"_qs, u"password"_qs}},
        {u"ProxyCommand"_qs, {u"nc %h %p"_qs, u"nc -X 5 %h %p"_qs}},
        {u"ProxyJump"_qs, {u"jump1.example.com"_qs, u"jump2.example.com"_qs}},
        {u"ProxyUseFdpass"_qs, {u"yes"_qs, u"no"_qs}},
        {u"PubkeyAcceptedAlgorithms"_qs, {u"ssh-ed25519"_qs, u"rsa-sha2-256"_qs}},
        {u"PubkeyAuthentication"_qs, {u"no"_qs, u"yes"_qs}},
        {u"RekeyLimit"_qs, {u"1G"_qs, u"2G"_qs}},
        {u"RemoteCommand"_qs, {u"echo a"_qs, u"echo b"_qs}},
        {u"RemoteForward"_qs, {u"8080 localhost:80"_qs, u"8081 localhost:81"_qs}},
        {u"RefuseConnection"_qs, {u"yes"_qs, u"no"_qs}},
        {u"RequestTTY"_qs, {u"yes"_qs, u"force"_qs}},
        {u"RequiredRSASize"_qs, {u"2048"_qs, u"3072"_qs}},
        {u"RevokedHostKeys"_qs, {tmp + u"/r1"_qs, tmp + u"/r2"_qs}},
        {u"SecurityKeyProvider"_qs, {tmp + u"/sk1.so"_qs, tmp + u"/sk2.so"_qs}},
        {u"SendEnv"_qs, {u"LANG"_qs, u"LC_ALL"_qs}},
        {u"ServerAliveCountMax"_qs, {u"2"_qs, u"5"_qs}},
        {u"ServerAliveInterval"_qs, {u"30"_qs, u"60"_qs}},
        {u"SessionType"_qs, {u"none"_qs, u"subsystem"_qs}},
        {u"SetEnv"_qs, {u"FOO=1"_qs, u"BAR=2"_qs}},
        {u"StdinNull"_qs, {u"yes"_qs, u"no"_qs}},
        {u"StreamLocalBindMask"_qs, {u"0177"_qs, u"0077"_qs}},
        {u"StreamLocalBindUnlink"_qs, {u"yes"_qs, u"no"_qs}},
        {u"StrictHostKeyChecking"_qs, {u"accept-new"_qs, u"no"_qs}},
        {u"SyslogFacility"_qs, {u"USER"_qs, u"LOCAL0"_qs}},
        {u"Tag"_qs, {u"one"_qs, u"two"_qs}},
        {u"TCPKeepAlive"_qs, {u"no"_qs, u"yes"_qs}},
        {u"Tunnel"_qs, {u"yes"_qs, u"ethernet"_qs}},
        {u"TunnelDevice"_qs, {u"1:2"_qs, u"3:4"_qs}},
        {u"UpdateHostKeys"_qs, {u"yes"_qs, u"no"_qs}},
        {u"User"_qs, {u"alice"_qs, u"bob"_qs}},
        {u"UserKnownHostsFile"_qs, {tmp + u"/k1"_qs, tmp + u"/k2"_qs}},
        {u"VerifyHostKeyDNS"_qs, {u"yes"_qs, u"no"_qs}},
        {u"VersionAddendum"_qs, {u"one"_qs, u"two"_qs}},
        {u"VisualHostKey"_qs, {u"yes"_qs, u"no"_qs}},
        {u"WarnWeakCrypto"_qs, {u"yes"_qs, u"no"_qs}},
        {u"XAuthLocation"_qs, {u"/usr/bin/xauth"_qs, u"/opt/xauth"_qs}},
    };
}

// `lines` use `keyword`; a few keywords are only valid next to another setting, which comes first.
TestSSHKeywords::Run TestSSHKeywords::sshG(const QString& keyword, const QString& lines) {
    // The extra line goes into each run for this keyword, alone or repeated, so it cancels out
    // when outputs are compared. The config then reads "SessionType none" followed by
    // "ForkAfterAuthentication yes".
    const QString context = keyword == u"ForkAfterAuthentication"_qs ? u"SessionType none\n"_qs : QString();
    const QString configText = context + lines;
    const QString path = m_dir.filePath(u"config-%1"_qs.arg(++m_runs));
    QFile file(path);
    // QVERIFY returns without a value and so can't be used in a function that returns a Run;
    // qFatal stops the program instead. The check is for a negative count because empty text,
    // which writes 0 bytes, is a valid config here.
    if (!file.open(QIODevice::WriteOnly) || file.write(configText.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    // Closing flushes the buffer; without it ssh could read an empty or partial file while this
    // object is still open.
    file.close();
    // With -F ssh reads the given file in place of the user's and the system-wide config, so
    // settings on the test machine don't leak into the output. -G prints the resulting options and
    // exits without connecting.
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, m_dir.path());
    env.remove(u"SSH_AUTH_SOCK"_qs);
    process.setProcessEnvironment(env);
    // An address, not a name: some options (CanonicalizePermittedCNAMEs) make ssh -G look the host up,
    // and a machine without name resolution (a minimal chroot) must give the same answer.
    process.start(m_ssh, {u"-G"_qs, u"-F"_qs, path, u"127.0.0.1"_qs});
    // Covers both a program that failed to start and one still running after ten seconds; the
    // caller gets exit code -1 and empty texts.
    if (!process.waitForFinished(10000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestSSHKeywords::tableIsUsable() {
    QSet<QString> seen;
    // Starts out empty, which sorts before any real name, so the first entry passes the order
    // check below.
    QString previous;
    for (const SSHKeyword& keyword : SSHKeywords::all()) {
        const QString name = QString::fromLatin1(keyword.name);
        QVERIFY2(QRegularExpression(u"^[A-Za-z][A-Za-z0-9]*$"_qs).match(name).hasMatch(), keyword.name);
        // Compared in lower case because ssh ignores case in keywords: "Port" and "port" would be
        // one option listed twice.
        QVERIFY2(!seen.contains(name.toLower()), keyword.name);
        seen.insert(name.toLower());
        // Completion shows the list in this order.
        QVERIFY2(previous.compare(name, Qt::CaseInsensitive) < 0, keyword.name);
        previous = name;
        // Help is shown on one line under the editor.
        const QString help = SSHKeywords::description(keyword);
        QVERIFY2(!help.isEmpty() && !help.contains(u'\n') && help.size() <= 110, keyword.name);
        // A missing entry would make m_samples.value() return two empty strings, and the ssh tests
        // would then write the keyword with no value.
        QVERIFY2(m_samples.contains(name), qPrintable(u"no sample values for "_qs + name));
    }
    // Completion offers current names only; an old name points at one.
    const QStringList offered = SSHKeywords::names();
    QVERIFY(offered.contains(u"KbdInteractiveAuthentication"_qs));
    QVERIFY(!offered.contains(u"ChallengeResponseAuthentication"_qs));
    // An alias must lead to an entry that is not an alias itself, so following aliasOf once is
    // enough and chains or loops can't occur.
    for (const SSHKeyword& keyword : SSHKeywords::all())
        if (keyword.aliasOf)
            QVERIFY2(SSHKeywords::find(QString::fromLatin1(keyword.aliasOf)) &&
                         !SSHKeywords::find(QString::fromLatin1(keyword.aliasOf))->aliasOf,
                     keyword.name);
}

void TestSSHKeywords::lookupIgnoresCase() {
    const SSHKeyword* keyword = SSHKeywords::find(u"localforward");
    QVERIFY(keyword);
    QCOMPARE(keyword->name, "LocalForward");
    QCOMPARE(SSHKeywords::find(u"HOSTNAME")->name, "HostName");
    // One extra letter must be enough to miss: lookup takes whole names, not prefixes.
    QVERIFY(!SSHKeywords::find(u"LocalForwards"));
    QVERIFY(!SSHKeywords::find(u""));
    // U+0130 lower-cases to "i" plus a combining dot in full case mapping; no keyword matches that.
    QVERIFY(!SSHKeywords::find(u"\u0130dentityFile"));
    QVERIFY(SSHKeywords::accumulates(u"identityfile"));
    QVERIFY(!SSHKeywords::accumulates(u"User"));
    // An unknown name counts as not accumulating, so callers get a plain false.
    QVERIFY(!SSHKeywords::accumulates(u"NoSuchOption"));
}

void TestSSHKeywords::tableCoversWhatSSHPrints() {
    // ssh -G prints nearly every option it knows; one missing from the table would get no completion.
    const Run run = sshG(QString(), QString());
    QCOMPARE(run.exitCode, 0);
    // Debian's GSSAPI key exchange patch, not part of OpenSSH itself.
    const QSet<QString> distributionOnly{u"gssapikeyexchange"_qs, u"gssapitrustdns"_qs, u"gssapirenewalforcesrekey"_qs,
                                         u"gssapikexalgorithms"_qs};
    for (const QString& line : run.output.split(u'\n', Qt::SkipEmptyParts)) {
        // Lines have the form "port 22"; the text before the first space is the keyword, in lower
        // case, which find() matches regardless of case.
        const QString key = line.section(u' ', 0, 0);
        if (!distributionOnly.contains(key))
            QVERIFY2(SSHKeywords::find(key), qPrintable(key));
    }
}

// Column names and types must match the QFETCH calls in both tests, though a test may fetch only
// some of them. Rows are named after the keyword, so a failure shows which one, and a single row
// can be run by name.
void TestSSHKeywords::keywordRows() {
    QTest::addColumn<QString>("keyword");
    // Storing this enum in a column needs the metatype declaration at the top.
    QTest::addColumn<SSHKeywordRepeat>("repeat");
    QTest::addColumn<bool>("startsBlock");
    QTest::addColumn<int>("since");
    for (const SSHKeyword& keyword : SSHKeywords::all())
        QTest::newRow(keyword.name) << QString::fromLatin1(keyword.name) << keyword.repeat << keyword.startsBlock
                                    << keyword.sinceVersion;
}

void TestSSHKeywords::openSSHReadsEveryKeyword_data() {
    keywordRows();
}

void TestSSHKeywords::openSSHReadsEveryKeyword() {
    QFETCH(QString, keyword);
    QFETCH(int, since);
    // For Port this writes the single line "Port 2222".
    const Run run = sshG(keyword, keyword + u' ' + m_samples.value(keyword).first + u'\n');
    // An entry marked 100 on ssh 9.6 takes this branch, as 100 > 96. Both the exit code and the
    // message are required, so a run that timed out, with -1 and no error text, doesn't pass as a
    // refusal.
    if (since > m_sshVersion) {
        // The table says this ssh is too old: it must indeed refuse the keyword, or the mark is wrong.
        QVERIFY2(run.exitCode != 0 && run.errors.contains(u"Bad configuration option"_qs), qPrintable(run.errors));
        QSKIP("newer than the installed ssh");
    }
    QVERIFY2(run.exitCode == 0, qPrintable(run.errors));
    // ssh can know a keyword but be built without support for it; it then only prints this message
    // and still exits with 0, so the exit code alone isn't enough.
    QVERIFY2(!run.errors.contains(u"Unsupported option"_qs, Qt::CaseInsensitive), qPrintable(run.errors));
}

void TestSSHKeywords::accumulatesAsOpenSSHDoes_data() {
    keywordRows();
}

void TestSSHKeywords::accumulatesAsOpenSSHDoes() {
    QFETCH(QString, keyword);
    QFETCH(SSHKeywordRepeat, repeat);
    QFETCH(bool, startsBlock);
    QFETCH(int, since);
    if (startsBlock)
        QSKIP("a block keyword sets nothing");
    if (since > m_sshVersion)
        QSKIP("newer than the installed ssh");
    const auto [first, second] = m_samples.value(keyword);
    // Each value is run alone to get a reference output, then both in one file with the first
    // sample on top. Defaults are the same in the three runs, so differences come from the sample
    // lines.
    const Run firstAlone = sshG(keyword, keyword + u' ' + first + u'\n');
    const Run secondAlone = sshG(keyword, keyword + u' ' + second + u'\n');
    const Run both = sshG(keyword, keyword + u' ' + first + u'\n' + keyword + u' ' + second + u'\n');
    QCOMPARE(both.exitCode, 0);
    // With equal outputs the first and last value could not be told apart, and the comparisons
    // below would prove nothing.
    QVERIFY2(firstAlone.output != secondAlone.output, "the samples must differ in what ssh -G shows");
    // Port 2222 followed by Port 2223 prints the same as 2222 alone, so the first wins. Two
    // IdentityFile lines print both paths, which matches neither run alone and so counts as
    // accumulating.
    switch (repeat) {
    case SSHKeywordRepeat::FirstWins:
        QCOMPARE(both.output, firstAlone.output);
        break;
    case SSHKeywordRepeat::LastWins:
        QCOMPARE(both.output, secondAlone.output);
        break;
    case SSHKeywordRepeat::Accumulates:
        // Differing from both single runs rules out that one value replaced the other; the order
        // in which ssh lists them is not checked.
        QVERIFY(both.output != firstAlone.output && both.output != secondAlone.output);
        break;
    }
}

// Sets up a QCoreApplication rather than a GUI one, so the test runs without a display while
// QProcess still works.
QTEST_GUILESS_MAIN(TestSSHKeywords)
#include "test_ssh_keywords.moc"
