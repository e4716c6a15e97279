// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The keys of a host: real keys from ssh-keygen, a real ssh-agent on the test's own socket, and
// ssh-keygen -l / -L / ssh -G as the judges of what is shown.

#include "host_keys.h"
#include "key_test_support.h"
#include "openssh_test_support.h"

#include <QScopeGuard>
#include <QSignalSpy>
#include <QTimeZone>

#include <pwd.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace openssh_test;
using namespace key_test;

// Runs HostKeysInspector and HostKeysService against files that the OpenSSH tools make in a
// temporary home, and compares the reports with what those tools say. initTestCase must come
// first: it makes the CA and the three key pairs that later tests name, sign or copy. A typical
// test writes a config into that home, inspects one alias and checks the listed keys, their
// problems and the agent's state. The home is shared by the whole run, so tests that add a
// certificate or a default key remove it again, and inspect() overwrites the same .ssh/config each
// time.
class TestHostKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void keysOfAHost();
    void passphraseProtection_data();
    void passphraseProtection();
    void certificateValidity_data();
    void certificateValidity();
    void badKeyFiles_data();
    void badKeyFiles();
    void agentThatCannotBeAsked_data();
    void agentThatCannotBeAsked();
    void defaultKeysWhenNoneNamed();
    void pathsExpandAsSshExpandsThem_data();
    void pathsExpandAsSshExpandsThem();
    void unsavedTextIsWhatSshReads();
    void serviceAnswersOffTheCallingThread();

private:
    // The default environment is empty, so a test that wants an agent passes SSH_AUTH_SOCK or
    // writes IdentityAgent in its config.
    HostKeysInspector inspector(QProcessEnvironment environment = QProcessEnvironment()) const;
    HostKeysReport inspect(const QByteArray& config, const QString& alias = QStringLiteral("h"),
                           QProcessEnvironment environment = QProcessEnvironment()) const;
    // An empty name gives the .ssh folder itself, which initTestCase uses for its chmod.
    QString ssh(const QString& name) const { return m_home.filePath(u".ssh/"_qs + name); }

    // Deleted with the test object, together with the keys, certificates and configs made in it.
    QTemporaryDir m_home;
    // Path of the private key that signs the test certificates. It is empty until initTestCase
    // sets it.
    QString m_ca;
};

HostKeysInspector TestHostKeys::inspector(QProcessEnvironment environment) const {
    HostKeysInspector::Setup setup;
    setup.homeDirectory = m_home.path();
    setup.localUser = u"tester"_qs;
    setup.environment = environment; // no SSH_AUTH_SOCK of the machine's
    // Bounds the wait in the case where the agent accepts the connection but stays silent. That
    // row takes about this long, so a larger value slows the run.
    setup.agentTimeout = std::chrono::milliseconds(700);
    return HostKeysInspector(setup);
}

// Replaces .ssh/config with the given text, then inspects the alias in it. Two calls in one test
// therefore see the same path with different content, and nothing of an earlier config survives.
HostKeysReport TestHostKeys::inspect(const QByteArray& config, const QString& alias,
                                     QProcessEnvironment environment) const {
    const QString path = writeFile(ssh(u"config"_qs), config);
    // Fixes the mode to owner read and write, whatever umask the test runs under.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return inspector(environment).inspect(alias, path);
}

void TestHostKeys::initTestCase() {
    // A failure here stops the whole run, since QTest runs no test function after a failed
    // initTestCase. The tool's name is the message, so the log says which one is absent.
    for (const char* tool : {"ssh", "ssh-keygen", "ssh-agent", "ssh-add"})
        QVERIFY2(!QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty(), tool);
    QVERIFY(m_home.isValid());
    QDir(m_home.path()).mkpath(u".ssh"_qs);
    ::chmod(QFile::encodeName(ssh(QString())).constData(), 0700);
    m_ca = ssh(u"ca"_qs);
    // A CA is an ordinary key pair: its private half is what ssh-keygen takes after -s.
    makeKey(m_ca, {u"-t"_qs, u"ed25519"_qs});
    makeKey(ssh(u"id_plain"_qs), {u"-t"_qs, u"ed25519"_qs}, QString(), u"plain@test"_qs);
    // The only one of these keys with a passphrase. keysOfAHost expects it to be reported as
    // encrypted and still to have a fingerprint.
    makeKey(ssh(u"id_locked"_qs), {u"-t"_qs, u"ed25519"_qs}, u"correct horse"_qs, u"locked@test"_qs);
    // The size is given explicitly because keysOfAHost compares the reported bits with 2048. The
    // default size of ssh-keygen would not do for that.
    makeKey(ssh(u"id_rsa_test"_qs), {u"-t"_qs, u"rsa"_qs, u"-b"_qs, u"2048"_qs});
}

// Covers one host with everything in order: a key held by the agent with a certificate beside it,
// a locked key and an RSA key. Only id_plain is added to the agent, so the report has to tell held
// keys from the others.
void TestHostKeys::keysOfAHost() {
    Agent agent;
    QVERIFY(agent.isRunning());
    QCOMPARE(agent.add(ssh(u"id_plain"_qs)).exitCode, 0);
    // ssh-keygen writes the certificate next to the public key it signs, so id_plain.pub yields
    // id_plain-cert.pub. The config below never names that file.
    const QString certificate = ssh(u"id_plain-cert.pub"_qs);
    QCOMPARE(runTool(u"ssh-keygen"_qs, {u"-q"_qs, u"-s"_qs, m_ca, u"-I"_qs, u"plain-id"_qs, u"-n"_qs, u"alice,bob"_qs,
                                        u"-V"_qs, u"20260101000000:20991231235959"_qs, ssh(u"id_plain.pub"_qs)})
                 .exitCode,
             0);

    QProcessEnvironment environment;
    environment.insert(u"SSH_AUTH_SOCK"_qs, agent.socket());
    // The home is written once as "~" and once as %d. Both must lead to the temporary home given
    // in the setup and not to the home of the user who runs the test.
    const HostKeysReport report = inspect("Host h\n  IdentityFile ~/.ssh/id_plain\n  IdentityFile %d/.ssh/id_locked\n"
                                          "  IdentityFile ~/.ssh/id_rsa_test\n  IdentitiesOnly yes\n",
                                          u"h"_qs, environment);
    QCOMPARE(report.error, QString());
    QVERIFY(!report.usesDefaultKeys);
    QVERIFY(report.identitiesOnly);
    QCOMPARE(report.agent.state, AgentStatus::State::Ready);
    QCOMPARE(report.agent.socket, agent.socket());

    QStringList paths;
    for (const HostKey& key : report.keys)
        paths.append(key.path);
    // Keys come in the order of the IdentityFile lines, and a certificate found beside a key
    // follows that key directly. The index-based checks below rely on this: 0 is id_plain, 1 its
    // certificate, 2 id_locked, 3 the RSA key.
    QCOMPARE(paths, QStringList({ssh(u"id_plain"_qs), certificate, ssh(u"id_locked"_qs), ssh(u"id_rsa_test"_qs)}));

    // ssh-keygen -l is the judge of every fingerprint, size, type and comment shown.
    for (const HostKey& key : report.keys) {
        QVERIFY2(key.fingerprint, qPrintable(key.path));
        // Both sides go through the same kind of value, so one comparison covers all its fields.
        // The loop includes the locked key, whose fingerprint must be available without the
        // passphrase.
        const auto judged = keyfiles::parseFingerprintLine(fingerprintLine(key.path));
        QVERIFY(judged);
        QCOMPARE(*key.fingerprint, *judged);
        QCOMPARE(key.problems, QList<KeyProblem>());
    }
    QCOMPARE(report.keys[0].fingerprint->type, u"ED25519"_qs);
    QCOMPARE(report.keys[3].fingerprint->bits, 2048);
    QCOMPARE(report.keys[0].inAgent, std::optional<bool>(true));
    // False means the agent answered and does not hold the key. An agent that could not be asked
    // leaves the optional empty, as agentThatCannotBeAsked checks.
    QCOMPARE(report.keys[2].inAgent, std::optional<bool>(false));
    QCOMPARE(report.keys[0].encryption, keyfiles::Encryption::None);
    QCOMPARE(report.keys[2].encryption, keyfiles::Encryption::Encrypted);
    QCOMPARE(report.keys[0].publicPath, ssh(u"id_plain.pub"_qs));

    const HostKey& cert = report.keys[1];
    QVERIFY(cert.besideIdentity);
    QVERIFY(cert.certificate);
    QCOMPARE(cert.certificate->keyId, u"plain-id"_qs);
    QCOMPARE(cert.certificate->principals, QStringList({u"alice"_qs, u"bob"_qs}));
    QCOMPARE(cert.certificate->validFrom, QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc()));
    QCOMPARE(cert.certificate->validTo, QDateTime(QDate(2099, 12, 31), QTime(23, 59, 59), QTimeZone::utc()));
    // Left in place, the certificate would be listed beside id_plain in the reports of later
    // tests.
    QFile::remove(certificate);
}

// The three private key formats ssh-keygen can write, with ecdsa as the type because it can be
// stored in each of them.
void TestHostKeys::passphraseProtection_data() {
    QTest::addColumn<QStringList>("type");
    QTest::addColumn<QString>("passphrase");
    QTest::newRow("openssh format, none") << QStringList{u"-t"_qs, u"ecdsa"_qs} << QString();
    QTest::newRow("openssh format, passphrase") << QStringList{u"-t"_qs, u"ecdsa"_qs} << u"secret"_qs;
    QTest::newRow("PEM, none") << QStringList{u"-t"_qs, u"ecdsa"_qs, u"-m"_qs, u"PEM"_qs} << QString();
    QTest::newRow("PEM, passphrase") << QStringList{u"-t"_qs, u"ecdsa"_qs, u"-m"_qs, u"PEM"_qs} << u"secret"_qs;
    QTest::newRow("PKCS8, passphrase") << QStringList{u"-t"_qs, u"ecdsa"_qs, u"-m"_qs, u"PKCS8"_qs} << u"secret"_qs;
}

void TestHostKeys::passphraseProtection() {
    QFETCH(QStringList, type);
    QFETCH(QString, passphrase);
    const QString path = ssh(u"id_format"_qs);
    makeKey(path, type, passphrase);
    // The judge: ssh-keygen derives the public key with an empty passphrase only from an unprotected key.
    const bool judgedOpen = runTool(u"ssh-keygen"_qs, {u"-y"_qs, u"-P"_qs, QString(), u"-f"_qs, path}).exitCode == 0;
    // Checks the judge before relying on it: ssh-keygen must open the key exactly when the row
    // gave no passphrase.
    QCOMPARE(judgedOpen, passphrase.isEmpty());

    const HostKeysReport report = inspect("Host h\n  IdentityFile ~/.ssh/id_format\n");
    QCOMPARE(report.keys.size(), 1);
    QCOMPARE(report.keys[0].encryption, judgedOpen ? keyfiles::Encryption::None : keyfiles::Encryption::Encrypted);
    // Without the public half, the protected PEM key has no fingerprint to give, yet it is a key.
    QFile::remove(path + u".pub"_qs);
    // Same config and same private key, now with the .pub file gone. What is reported must come
    // from the private file alone.
    const HostKeysReport withoutPublic = inspect("Host h\n  IdentityFile ~/.ssh/id_format\n");
    QVERIFY(!withoutPublic.keys[0].problems.contains(KeyProblem::NotAKey));
    QVERIFY(withoutPublic.keys[0].problems.contains(KeyProblem::NoPublicHalf));
    // The OpenSSH format keeps the public key readable outside the encrypted part, so its
    // fingerprint survives a passphrase. PEM and PKCS8 encrypt the whole key, so only the rows
    // with both -m and a passphrase have none.
    if (type.contains(u"-m"_qs) && !passphrase.isEmpty())
        QVERIFY(!withoutPublic.keys[0].fingerprint);
    else
        QCOMPARE(*withoutPublic.keys[0].fingerprint, *keyfiles::parseFingerprintLine(fingerprintLine(path)));
}

// Relative times keep the rows right on whatever day they run. Starting five minutes ago makes a
// certificate valid now. One hour left must count as expiring soon and thirty days must not, so
// the limit for that warning lies between the two.
void TestHostKeys::certificateValidity_data() {
    QTest::addColumn<QString>("validity");
    QTest::addColumn<QList<KeyProblem>>("problems");
    QTest::newRow("valid") << u"-5m:+30d"_qs << QList<KeyProblem>();
    QTest::newRow("expired") << u"20200101:20200102"_qs << QList<KeyProblem>{KeyProblem::CertificateExpired};
    QTest::newRow("not yet valid") << u"+1d:+30d"_qs << QList<KeyProblem>{KeyProblem::CertificateNotYetValid};
    QTest::newRow("expires soon") << u"-5m:+1h"_qs << QList<KeyProblem>{KeyProblem::CertificateExpiresSoon};
    QTest::newRow("forever") << u"always:forever"_qs << QList<KeyProblem>();
}

void TestHostKeys::certificateValidity() {
    QFETCH(QString, validity);
    QFETCH(QList<KeyProblem>, problems);
    const QString certificate = ssh(u"short-cert.pub"_qs);
    // Without this, a signing that wrote nothing would leave the previous row's certificate to be
    // inspected.
    QFile::remove(certificate);
    // QFile::copy does not overwrite. From the second row on it fails and leaves the identical
    // short.pub in place, which is why its result is not checked.
    QFile::copy(ssh(u"id_plain.pub"_qs), ssh(u"short.pub"_qs));
    QCOMPARE(runTool(u"ssh-keygen"_qs,
                     {u"-q"_qs, u"-s"_qs, m_ca, u"-I"_qs, u"short"_qs, u"-V"_qs, validity, ssh(u"short.pub"_qs)})
                 .exitCode,
             0);
    const HostKeysReport report = inspect("Host h\n  CertificateFile ~/.ssh/short-cert.pub\n");
    // No IdentityFile is named, so default keys can be in the list too. The certificate is
    // therefore found by its role and not by its index.
    const auto found = std::find_if(report.keys.begin(), report.keys.end(),
                                    [](const HostKey& key) { return key.role == HostKey::Role::Certificate; });
    QVERIFY(found != report.keys.end());
    QVERIFY(found->certificate);
    QCOMPARE(found->problems, problems);
    // It was signed without -n, which gives a certificate that names no principals.
    QVERIFY(found->certificate->principals.isEmpty());

    // ssh-keygen -L judges the times shown: its own text, in UTC, holds them.
    const QString listing = runTool(u"ssh-keygen"_qs, {u"-L"_qs, u"-f"_qs, certificate}).output;
    const QString format = u"yyyy-MM-ddTHH:mm:ss"_qs;
    // An open bound has no valid time in the report, so it is not looked up in the listing. For
    // always:forever neither time is set and ssh-keygen must print "Valid: forever"; the other
    // rows have both times, which must appear after "from" and "to".
    if (found->certificate->validFrom.isValid())
        QVERIFY2(listing.contains(u"from "_qs + found->certificate->validFrom.toString(format)), qPrintable(listing));
    if (found->certificate->validTo.isValid())
        QVERIFY2(listing.contains(u" to "_qs + found->certificate->validTo.toString(format)), qPrintable(listing));
    else
        QVERIFY2(listing.contains(u"Valid: forever"_qs), qPrintable(listing));
}

// The kind picks how badKeyFiles prepares the file and is also the end of its name: "fifo" becomes
// .ssh/bad_fifo.
void TestHostKeys::badKeyFiles_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<KeyProblem>("problem");
    QTest::newRow("directory") << u"directory"_qs << KeyProblem::Directory;
    QTest::newRow("fifo") << u"fifo"_qs << KeyProblem::Special;
    QTest::newRow("huge") << u"huge"_qs << KeyProblem::TooLarge;
    QTest::newRow("not a key") << u"text"_qs << KeyProblem::NotAKey;
    QTest::newRow("public half only") << u"public"_qs << KeyProblem::PublicHalfOnly;
    QTest::newRow("open to others") << u"unprotected"_qs << KeyProblem::Unprotected;
    QTest::newRow("missing") << u"missing"_qs << KeyProblem::Missing;
    QTest::newRow("unknown token") << u"token"_qs << KeyProblem::UnknownToken;
}

// Puts one unsuitable thing where IdentityFile points and expects the matching problem on that
// key. The kinds "missing" and "token" create nothing. For "fifo" the inspection must not simply
// open the path, because a blocking open for reading waits until a writer appears.
void TestHostKeys::badKeyFiles() {
    QFETCH(QString, kind);
    QFETCH(KeyProblem, problem);
    const QString path = ssh(u"bad_"_qs + kind);
    const QByteArray name = QFile::encodeName(path);
    if (kind == u"directory")
        QDir().mkpath(path);
    else if (kind == u"fifo")
        QCOMPARE(::mkfifo(name.constData(), 0600), 0);
    else if (kind == u"huge")
        writeFile(path, QByteArray(3 * 1024 * 1024, 'A'));
    else if (kind == u"text")
        writeFile(path, "this is not a key\n");
    else if (kind == u"public")
        QFile::copy(ssh(u"id_plain.pub"_qs), path + u".pub"_qs);
    else if (kind == u"unprotected") {
        // A genuine key with its public half, so that the mode set below is what is wrong with it.
        QFile::copy(ssh(u"id_plain"_qs), path);
        QFile::copy(ssh(u"id_plain.pub"_qs), path + u".pub"_qs);
        ::chmod(name.constData(), 0644);
    }
    // Only the token row departs from the file name: %Q stays in the path as a token that cannot
    // be expanded, so there is no file to look for.
    const QByteArray value = kind == u"token" ? QByteArray("~/.ssh/bad_%Q") : "~/.ssh/bad_" + kind.toUtf8();
    const HostKeysReport report = inspect("Host h\n  IdentityFile " + value + "\n");
    // A bad key is a finding about that key and not a failure of the inspection: the report has no
    // error and still lists the one entry.
    QCOMPARE(report.error, QString());
    QCOMPARE(report.keys.size(), 1);
    // Tests for membership, as a file may have further problems besides the one its row is about.
    QVERIFY(report.keys[0].problems.contains(problem));
    QVERIFY(!report.keys[0].problemText(problem).isEmpty());
    if (kind == u"public") // the public half is still shown and judged
        QCOMPARE(*report.keys[0].fingerprint, *keyfiles::parseFingerprintLine(fingerprintLine(path + u".pub"_qs)));
    if (kind == u"unprotected") {
        // The mode is compared as a number with the permission bits only, while the text must show
        // it in four octal digits, 0644.
        QCOMPARE(report.keys[0].mode, 0644u);
        QVERIFY(report.keys[0].problemText(problem).contains(u"0644"_qs));
    }
}

void TestHostKeys::agentThatCannotBeAsked_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<AgentStatus::State>("state");
    QTest::newRow("not a socket") << u"file"_qs << AgentStatus::State::NotASocket;
    QTest::newRow("missing") << u"missing"_qs << AgentStatus::State::Missing;
    QTest::newRow("does not answer") << u"silent"_qs << AgentStatus::State::NoAnswer;
    QTest::newRow("nobody listens") << u"closed"_qs << AgentStatus::State::Refused;
    QTest::newRow("none") << u"none"_qs << AgentStatus::State::Disabled;
}

// Points IdentityAgent at something that gives no list of keys, and expects the exact reason. The
// rows "missing" and "none" create nothing at the path; for "none" the path is not even used,
// since the config says IdentityAgent none.
void TestHostKeys::agentThatCannotBeAsked() {
    QFETCH(QString, kind);
    QFETCH(AgentStatus::State, state);
    QTemporaryDir dir;
    QString socket = dir.filePath(u"agent"_qs);
    if (kind == u"file")
        writeFile(socket, "x");
    // Listens and never answers: the kernel takes the connection and ssh-add waits for a reply.
    const int silent = kind == u"silent" ? ::socket(AF_UNIX, SOCK_STREAM, 0) : -1;
    // A failing QCOMPARE returns from the function at once, so the descriptor is closed by a guard
    // and not by a line at the end.
    const auto closeSilent = qScopeGuard([silent] {
        if (silent >= 0)
            ::close(silent);
    });
    if (silent >= 0) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        // qstrncpy always ends the copy with a zero byte, also when it has to cut the path to the
        // size of sun_path.
        qstrncpy(address.sun_path, QFile::encodeName(socket).constData(), sizeof address.sun_path);
        // bind creates the socket file at the path. Without the listen that follows, a connection
        // would be refused and the row would test the wrong state.
        QCOMPARE(::bind(silent, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        QCOMPARE(::listen(silent, 4), 0);
    }
    if (kind == u"closed") // a socket left behind by an agent that has gone: nobody listens on it
        QCOMPARE(::mknod(QFile::encodeName(socket).constData(), S_IFSOCK | 0600, 0), 0);
    const QByteArray agentLine =
        kind == u"none" ? QByteArray("IdentityAgent none") : "IdentityAgent " + socket.toUtf8();
    const HostKeysReport report = inspect("Host h\n  IdentityFile ~/.ssh/id_plain\n  " + agentLine + "\n");
    QCOMPARE(report.agent.state, state);
    // No value means "not known". Reporting false here would claim the agent lacks the key
    // although it never said so.
    QVERIFY(!report.keys.value(0).inAgent.has_value());
    QVERIFY(!report.agent.statusText().isEmpty());
}

// With no IdentityFile in the config, the report lists every default key path, whether or not the
// file exists. One of them is created here, so exactly one entry must exist.
void TestHostKeys::defaultKeysWhenNoneNamed() {
    QFile::copy(ssh(u"id_plain"_qs), ssh(u"id_ed25519"_qs));
    QFile::copy(ssh(u"id_plain.pub"_qs), ssh(u"id_ed25519.pub"_qs));
    const HostKeysReport report = inspect("Host h\n  User someone\n");
    QVERIFY(report.usesDefaultKeys);
    QStringList existing;
    for (const HostKey& key : report.keys) {
        QVERIFY(key.isDefault);
        QCOMPARE(key.problems, QList<KeyProblem>()); // a default key that is not there is no problem
        if (key.exists())
            existing.append(key.path);
    }
    QCOMPARE(existing, QStringList{ssh(u"id_ed25519"_qs)});
    // What ssh tries, in ssh's order, as ssh -G -F none lists it.
    QVERIFY(report.keys.size() >= 4);
    // "configured" keeps the path as ssh writes it, with the tilde, while "path" holds the
    // expanded one.
    QCOMPARE(report.keys.first().configured, u"~/.ssh/id_rsa"_qs);
    // The home is shared, so these would turn up as existing default keys in any later inspection
    // without an IdentityFile.
    QFile::remove(ssh(u"id_ed25519"_qs));
    QFile::remove(ssh(u"id_ed25519.pub"_qs));
}

// Each value becomes the IdentityAgent of the config in the test below and is expanded twice, by
// ssh and by keyfiles::expandPath.
void TestHostKeys::pathsExpandAsSshExpandsThem_data() {
    QTest::addColumn<QString>("value");
    // With that config this becomes <home>/s-real.example-2022-remote-<local user>-h: %h is the
    // HostName, %p the port, %r the remote user and %n the alias as typed.
    QTest::newRow("home and names") << u"%d/s-%h-%p-%r-%u-%n"_qs;
    QTest::newRow("local host and uid") << u"/tmp/%L-%l-%i"_qs;
    QTest::newRow("hash and host key alias") << u"/tmp/%C-%k"_qs;
    // Whether %j is known depends on the installed ssh. This row only asks for agreement: both
    // refuse it or both give the same path.
    QTest::newRow("unknown token") << u"/tmp/%j"_qs;
    QTest::newRow("tilde") << u"~/agent-%%"_qs;
    // Gives /tmp/envdir/x-real.example, with the variable set to the same value for ssh and for
    // the expansion.
    QTest::newRow("environment") << u"${TORVANE_TEST_DIR}/x-%h"_qs;
}

void TestHostKeys::pathsExpandAsSshExpandsThem() {
    QFETCH(QString, value);
    // ssh -G prints IdentityAgent expanded, with "~" and %d as the user database has them: that home is
    // used here for the comparison only, nothing is read there.
    const QString databaseHome = QFile::decodeName(::getpwuid(::getuid())->pw_dir);
    QProcessEnvironment environment;
    environment.insert(u"TORVANE_TEST_DIR"_qs, u"/tmp/envdir"_qs);
    const QString config =
        writeFile(m_home.filePath(u"expand.config"_qs),
                  u"Host h\n  HostName real.example\n  User remote\n  Port 2022\n  ProxyJump jump.example\n"
                  "  HostKeyAlias hka\n  IdentityAgent "_qs +
                      value + u"\n"_qs);
    // ssh gets the full environment plus the variable, whereas the context below gets the variable
    // alone.
    QProcessEnvironment sshEnvironment = QProcessEnvironment::systemEnvironment();
    sshEnvironment.insert(u"TORVANE_TEST_DIR"_qs, u"/tmp/envdir"_qs);
    QProcess ssh;
    ssh.setProcessEnvironment(sshEnvironment);
    ssh.start(u"ssh"_qs, {u"-G"_qs, u"-F"_qs, config, u"h"_qs});
    QVERIFY(ssh.waitForFinished(20000));
    // Collects the values under the keyword ssh -G prints. A keyword such as identityfile can
    // occur on several lines, so each one holds a list. pathContext takes the HostName, port and
    // user for the tokens from here.
    QHash<QString, QStringList> values;
    QString judged;
    for (const QString& line : QString::fromUtf8(ssh.readAllStandardOutput()).split(u'\n')) {
        // Splits at the first space only, so a value with spaces in it stays whole.
        const QString key = line.section(u' ', 0, 0), rest = line.section(u' ', 1);
        values[key].append(rest);
        if (key == u"identityagent")
            judged = rest;
    }
    // ssh refuses a token it does not know; so must we.
    const std::optional<QString> expected = judged.isEmpty() ? std::nullopt : std::optional<QString>(judged);

    HostKeysInspector::Setup setup;
    // ssh takes the home from the user database and not from HOME, so the temporary home would
    // give a different path for "~" and %d.
    setup.homeDirectory = databaseHome;
    setup.localUser = QString::fromLocal8Bit(::getpwuid(::getuid())->pw_name);
    setup.environment = environment;
    const keyfiles::PathContext context = HostKeysInspector(setup).pathContext(u"h"_qs, values);
    QCOMPARE(keyfiles::expandPath(value, context), expected);
    // Two refusals also compare equal, so the known tokens must in addition have produced a path.
    if (QTest::currentDataTag() != QByteArray("unknown token"))
        QVERIFY(expected);
}

// Passes the editor's text next to the path of the saved file. The saved file names no key, so the
// keys found can only come from the text.
void TestHostKeys::unsavedTextIsWhatSshReads() {
    const QString config = writeFile(ssh(u"config"_qs), "Host h\n  User saved\n");
    writeFile(ssh(u"keys.conf"_qs), "Host h\n  IdentityFile ~/.ssh/id_locked\n");
    const HostKeysInspector keys = inspector();
    const HostKeysReport edited = keys.inspect(u"h"_qs, config, false, QDateTime::currentDateTimeUtc(),
                                               u"Include keys.conf\nHost h\n  IdentityFile ~/.ssh/id_plain\n"_qs);
    QCOMPARE(edited.error, QString());
    // IdentityFile adds up over matching blocks in reading order. The Include stands first, so
    // id_locked from keys.conf precedes id_plain.
    QCOMPARE(edited.keys.value(0).path, ssh(u"id_locked"_qs)); // the Include is read where the file's would be
    QCOMPARE(edited.keys.value(1).path, ssh(u"id_plain"_qs));
    const HostKeysReport refused =
        keys.inspect(u"h"_qs, config, false, QDateTime::currentDateTimeUtc(), u"Host h\n  Port notaport\n"_qs);
    QVERIFY2(refused.error.contains(config + u" line 2"_qs), qPrintable(refused.error));
}

// Makes two requests in a row and expects an answer to the second only. A finished signal carries
// the request number first and the report second.
void TestHostKeys::serviceAnswersOffTheCallingThread() {
    const QString config = writeFile(ssh(u"config"_qs), "Host a\n  IdentityFile ~/.ssh/id_plain\n");
    HostKeysInspector::Setup setup;
    setup.homeDirectory = m_home.path();
    setup.environment = QProcessEnvironment();
    HostKeysService service(setup);
    QSignalSpy finished(&service, &HostKeysService::finished);
    service.inspect(u"older"_qs, config);
    const quint64 newer = service.inspect(u"a"_qs, config);
    // Spins the event loop until the newer answer is in. The size is tested first because last()
    // may not be called on an empty list.
    QTRY_COMPARE_WITH_TIMEOUT(finished.size() > 0 && finished.last().at(0).toULongLong() == newer, true, 20000);
    // Gives a late answer to the older request time to arrive, so that the loop below would catch
    // it.
    QTest::qWait(50);
    for (const QList<QVariant>& arguments : finished) // the older request is moot once the newer is made
        QCOMPARE(arguments.at(0).toULongLong(), newer);
    const auto report = finished.last().at(1).value<HostKeysReport>();
    QCOMPARE(report.alias, u"a"_qs);
    QCOMPARE(report.keys.value(0).path, ssh(u"id_plain"_qs));
}

// Provides a QCoreApplication, whose event loop the service test needs, without requiring a
// display.
QTEST_GUILESS_MAIN(TestHostKeys)
#include "test_host_keys.moc"
