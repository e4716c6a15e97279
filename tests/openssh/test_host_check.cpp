// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// Host checks and offered keys against real sshd servers on 127.0.0.1, with ssh-keygen as the judge of
// the known_hosts files; the outcomes of ssh's own messages where no server can produce them here.
#include "host_check.h"
#include "host_key_fetch.h"
#include "known_hosts_keys.h"
#include "known_hosts_rekey.h"
#include "known_hosts_service.h"
#include "scratch_home.h"
#include "sshd_fixture.h"

#include <QSignalSpy>
#include <QTest>

using namespace known_hosts_rekey;
using Kind = HostCheckOutcome::Kind;

// Q_DECLARE_METATYPE has to stand at global scope, so these three come before the anonymous
// namespace. Kind is the type of a test data column; the two result types travel as QVariants
// inside QSignalSpy and are taken out again with value<>().
Q_DECLARE_METATYPE(HostCheckOutcome::Kind)
Q_DECLARE_METATYPE(HostCheckResult)
Q_DECLARE_METATYPE(OfferedHostKeys)

namespace {

// Runs ssh-keygen and blocks for up to 30 seconds. Only standard output comes back; the exit code
// and standard error are not looked at, so a failed lookup shows up in the callers as text that is
// missing.
QString keygen(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("ssh-keygen"), arguments);
    process.waitForFinished(30000);
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Takes the second space-separated field of a public key line: "ssh-ed25519 AAAA me@host" gives
// "AAAA". Dropping the type and the comment lets keys from different sources be compared by their
// key text alone.
QString keyField(const QString& typeAndKey) {
    return typeAndKey.section(u' ', 1, 1);
}

// A scratch home with a client configuration of its own; the blocks come first, the known_hosts
// locations last (ssh takes the first value it meets), so that the hops ProxyJump starts use them too.
struct Client {
    // The home must stay the first member: knownHosts and config are initialised from it, and
    // members are initialised in the order they are declared. Neither file is created here, so a
    // test that writes no known_hosts starts without one.
    ScratchHome home;
    QString knownHosts = home.sshPath(QStringLiteral("known_hosts"));
    QString config = home.sshPath(QStringLiteral("config"));

    // extra lands after the last line of "Host *" and so belongs to that block, applying to every
    // host. arg() binds to the literal alone, so percent signs in blocks, or in extra, are left as
    // they are. GlobalKnownHostsFile is /dev/null so that keys known to the machine cannot change
    // an outcome.
    void writeConfig(const QString& blocks, const QString& extra = {}) const {
        ScratchHome::writeFile(config, (blocks +
                                        QStringLiteral("Host *\n    UserKnownHostsFile %1\n"
                                                       "    GlobalKnownHostsFile /dev/null\n")
                                            .arg(knownHosts) +
                                        extra)
                                           .toUtf8());
    }
    // The two limits have different units: connectTimeout is in seconds and is ssh's own limit,
    // timeLimitMs is in milliseconds and bounds the whole check. Tests that depend on which limit
    // strikes first pass their own values.
    HostCheckSetup setup(int connectTimeout = 5, int timeLimitMs = 20000) const {
        return {QString(), config, knownHosts, home.path(), connectTimeout, std::chrono::milliseconds(timeLimitMs)};
    }
    QString knownHostsText() const { return QString::fromUtf8(ScratchHome::readFile(knownHosts)); }
    // ssh-keygen -F also matches hashed names, so the same lookup serves plain and hashed files.
    // It prints the matching lines with their keys, and nothing when the name is not there.
    QString found(const QString& name) const {
        return keygen({QStringLiteral("-F"), name, QStringLiteral("-f"), knownHosts});
    }
};

// Runs a single check to its end with a checker of its own. QSignalSpy::wait() counts only signals
// that arrive while it waits, so this relies on finished being emitted after check() has returned,
// even for an alias that is rejected outright. After 60 seconds without a signal a default result
// comes back.
HostCheckResult check(const HostCheckSetup& setup, const QString& alias) {
    HostChecker checker(setup);
    QSignalSpy spy(&checker, &HostChecker::finished);
    checker.check(alias);
    if (!spy.wait(60000))
        return {};
    return spy.first().first().value<HostCheckResult>();
}

// The same pattern as check(), with the same need for a signal that arrives later. Nothing is
// stored here; acceptOffered() is the step that writes the keys.
OfferedHostKeys fetchKeys(const HostCheckSetup& setup, const QString& alias) {
    HostKeyFetcher fetcher(setup);
    QSignalSpy spy(&fetcher, &HostKeyFetcher::finished);
    fetcher.fetch(alias);
    if (!spy.wait(60000))
        return {};
    return spy.first().first().value<OfferedHostKeys>();
}

// What "Accept the new key" does with the answer: the offered keys beside the file, the changed and
// new ones written in place of the stale ones, the file saved.
QList<KeyComparison> acceptOffered(const Client& client, const OfferedHostKeys& keys) {
    const KnownHostsService service;
    const KnownHostsDocument document =
        service.parse(QString::fromUtf8(ScratchHome::readFile(client.knownHosts))).document;
    // The rows for the offered keys come first, in the order of keys.keys; rows for stored keys
    // the server did not offer follow. The loop below pairs keys and rows by index and depends on
    // this.
    const QList<KeyComparison> rows =
        compareHostKeys({{client.knownHosts, document}}, keys.target.lookupName, keys.keys);
    // accepted starts empty and is filled below. hashKnownHosts comes from the target, so that a
    // new line is written in the form the client's configuration asks for.
    RekeyRequest request{keys.target.lookupName, keys.keys, {}, keys.target.hashKnownHosts};
    // Stops at the shorter list. With one offered key and two rows, the second being a stored key
    // no longer offered, only index 0 is visited, so the stored key is never added to the accepted
    // ones. Keys that already match are left out as well.
    for (qsizetype i = 0; i < keys.keys.size() && i < rows.size(); ++i)
        if (rows[i].verdict != KeyVerdict::same)
            request.accepted.append(keys.keys[i]);
    // When no plan can be made the file stays untouched and the empty list tells the caller, whose
    // check on the number of rows then fails.
    const auto plan = rekeyHost(document, request);
    if (!plan.ok())
        return {};
    ScratchHome::writeFile(client.knownHosts, service.render(plan.value().document).toUtf8());
    return rows;
}

} // namespace

// Qt Test runs initTestCase() first, then the slots in turn, once for each row of the function
// with the same name and _data. The tests share no members: each builds its own servers and its
// own Client. Only classify() works without sshd installed; the others skip.
class TestHostCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void classify_data();
    void classify();
    void unknownKeyAcceptedThenConnected_data();
    void unknownKeyAcceptedThenConnected();
    void rotatedKeyChangedAcceptedConnected_data();
    void rotatedKeyChangedAcceptedConnected();
    void keyTypeNoLongerOffered();
    void throughProxyJump();
    void failures_data();
    void failures();
    void queueLimitsAndStops();
};

// QSignalSpy can record an argument only if its type is known to the meta-type system at run time,
// so this has to happen before the first spy is made.
void TestHostCheck::initTestCase() {
    qRegisterMetaType<HostCheckResult>();
    qRegisterMetaType<OfferedHostKeys>();
}

// ssh's messages that no server on 127.0.0.1 can make it print (a name that does not resolve would need a
// resolver), and the parts of the others that matter.
void TestHostCheck::classify_data() {
    QTest::addColumn<QByteArray>("standardError");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("detail"); // user/method, methods, offending file:line or the message

    // The lines end in CR LF, and the expected message has neither the carriage return nor the
    // debug1 line before it.
    QTest::newRow("name not resolved")
        << QByteArray("debug1: Connecting to nohost.example port 22.\r\n"
                      "ssh: Could not resolve hostname nohost.example: Name or service not known\r\n")
        << 255 << Kind::nameNotResolved << "ssh: Could not resolve hostname nohost.example: Name or service not known";
    // The exit code is 1 because the remote side refused the command, yet the login worked, and
    // the "Authenticated to" line decides. The user is git, from the "Authenticating to" line, not
    // the name in the server's greeting.
    QTest::newRow("connected, the remote shell refused the command")
        << QByteArray("debug1: Authenticating to git.example:22 as 'git'\n"
                      "Authenticated to git.example ([192.0.2.1]:22) using \"publickey\".\n"
                      "Hi alice! You've successfully authenticated, but there is no shell access.\n")
        << 1 << Kind::connected << "git publickey";
    // The two lines disagree on purpose: the debug line lists two methods, the final refusal
    // three. The three from "Permission denied" are expected, in their order.
    QTest::newRow("several methods refused")
        << QByteArray("debug1: Authentications that can continue: publickey,password\n"
                      "u@h: Permission denied (publickey,password,keyboard-interactive).\n")
        << 255 << Kind::authRefused << "publickey password keyboard-interactive";
    // The escape character, the bell and the three bytes of U+2028 vanish, while the printable
    // "[31m" after the escape stays. That is why the expected text reads "[31mbad thing".
    QTest::newRow("a server's control characters do not reach the message")
        << QByteArray("kex_exchange_identification: read: \x1b[31mbad\x07\xe2\x80\xa8 thing\n") << 255 << Kind::other
        << "kex_exchange_identification: read: [31mbad thing";
    // ssh's last line speaks only of a connection closed by UNKNOWN. The useful cause is the hop's
    // own refusal further up, so that line has to become the message, and the kind must not be
    // authRefused.
    QTest::newRow("a hop's refusal is the proxy's failure")
        << QByteArray("debug1: Executing proxy command: exec ssh -W '[%h]:%p' jump\n"
                      "u@jump: Permission denied (publickey).\n"
                      "kex_exchange_identification: Connection closed by remote host\n"
                      "Connection closed by UNKNOWN port 65535\n")
        << 255 << Kind::proxyFailed << "u@jump: Permission denied (publickey).";
    // The hop prints an "Authenticated to" line of its own, here for port 2201. Taken alone it
    // would read as a successful check; the failure for port 2202 that follows is what counts.
    QTest::newRow("a hop logged in, the destination refused its key")
        << QByteArray("debug1: Executing proxy command: exec ssh -W '[%h]:%p' jump\n"
                      "debug1: Authenticating to 127.0.0.1:2201 as 'u'\n"
                      "Authenticated to 127.0.0.1 ([127.0.0.1]:2201) using \"publickey\".\n"
                      "debug1: Authenticating to 127.0.0.1:2202 as 'u'\n"
                      "No ED25519 host key is known for [127.0.0.1]:2202 and you have requested strict checking.\n"
                      "Host key verification failed.\n")
        << 255 << Kind::hostKeyUnknown << "Host key verification failed.";
    // Empty output still needs an outcome: other with an empty message. The check on statusText()
    // in classify() then makes sure the user is shown something even here.
    QTest::newRow("nothing at all") << QByteArray() << 255 << Kind::other << "";
}

void TestHostCheck::classify() {
    QFETCH(QByteArray, standardError);
    QFETCH(int, exitCode);
    QFETCH(QString, detail);
    const HostCheckOutcome outcome = classifyHostCheck(standardError, exitCode, false);
    QTEST(outcome.kind, "kind");
    // The detail column means something different for each kind: "git publickey" is user and
    // method, "publickey password keyboard-interactive" is the joined method list, and for the
    // remaining kinds it is the message itself.
    if (outcome.kind == Kind::connected)
        QCOMPARE(outcome.user + u' ' + outcome.authMethod, detail);
    else if (outcome.kind == Kind::authRefused)
        QCOMPARE(outcome.methods.join(u' '), detail);
    else
        QCOMPARE(outcome.message, detail);
    QVERIFY(!outcome.statusText().isEmpty());
}

void TestHostCheck::unknownKeyAcceptedThenConnected_data() {
    QTest::addColumn<bool>("hashKnownHosts");
    QTest::newRow("plain names") << false;
    QTest::newRow("HashKnownHosts yes") << true;
}

// Walks the whole path of a first contact: the check reports an unknown key, the keys are fetched,
// accepted and written, and a second check logs in. Both rows must behave alike except for how the
// name appears in the file.
void TestHostCheck::unknownKeyAcceptedThenConnected() {
    QFETCH(bool, hashKnownHosts);
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    Client client;
    client.writeConfig(server.hostBlock(QStringLiteral("box")),
                       hashKnownHosts ? QStringLiteral("    HashKnownHosts yes\n") : QString());
    const QString name = QStringLiteral("[127.0.0.1]:%1").arg(server.port());
    // ssh-keygen -l prints the bit count, the fingerprint and then the comment, so field 1 is the
    // fingerprint. This gives the expected value without using the code under test.
    const QString fingerprint = keygen({QStringLiteral("-l"), QStringLiteral("-f"),
                                        server.hostKeyPath(QStringLiteral("ed25519")) + QStringLiteral(".pub")})
                                    .section(u' ', 1, 1);

    const HostCheckResult first = check(client.setup(), QStringLiteral("box"));
    QCOMPARE(first.outcome.kind, Kind::hostKeyUnknown);
    QCOMPARE(first.outcome.keyType, QStringLiteral("ED25519"));
    QCOMPARE(first.outcome.fingerprint, fingerprint);
    // A check only reports. It must not leave a known_hosts file behind, since the key has not
    // been accepted yet.
    QVERIFY(!QFile::exists(client.knownHosts));

    const OfferedHostKeys keys = fetchKeys(client.setup(), QStringLiteral("box"));
    QVERIFY(!keys.failure);
    const QList<OfferedKey> expectedKeys{{QStringLiteral("ssh-ed25519"), keyField(server.hostPublicKey())}};
    QCOMPARE(keys.keys, expectedKeys);
    QCOMPARE(keys.target.lookupName, name);
    QCOMPARE(keys.target.hashKnownHosts, hashKnownHosts);
    QCOMPARE(keys.target.userKnownHostsFiles.value(0), client.knownHosts);
    // Fetching wrote nothing of the user's.
    QVERIFY(!QFile::exists(client.knownHosts));

    const QList<KeyComparison> rows = acceptOffered(client, keys);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].verdict, KeyVerdict::newType);
    QCOMPARE(rows[0].offeredFingerprint, fingerprint);
    QVERIFY2(client.found(name).contains(keyField(server.hostPublicKey())), qPrintable(client.knownHostsText()));
    // With plain names the address must be readable in the file, with hashing it must not be. The
    // lookup just above succeeds in both cases, which shows that the hashed line still belongs to
    // this host.
    QCOMPARE(client.knownHostsText().contains(QStringLiteral("127.0.0.1")), !hashKnownHosts);

    const HostCheckResult second = check(client.setup(), QStringLiteral("box"));
    QCOMPARE(second.outcome.kind, Kind::connected);
    QCOMPARE(second.outcome.user, sshd_test::userName());
    QCOMPARE(second.outcome.authMethod, QStringLiteral("publickey"));
    qInfo("a check of a local host that connects took %lld ms", second.elapsedMs);
}

void TestHostCheck::rotatedKeyChangedAcceptedConnected_data() {
    QTest::addColumn<QString>("before");    // KEY: the server's first key, NAME: the host's lookup name
    QTest::addColumn<QString>("otherName"); // a name of the same line that keeps the old key
    QTest::addColumn<qint64>("line");
    QTest::newRow("a line of its own") << "# hosts\nNAME KEY\n"
                                       << "" << qint64(2);
    QTest::newRow("a hashed line") << "HASHED KEY\n"
                                   << "" << qint64(1);
    // The host's name sits between two others, so accepting the new key may take only that name
    // off the line. The line above holds the same old key for a different host and must survive as
    // well.
    QTest::newRow("a line with other names") << "old.example KEY\nbuild-1,NAME,10.1.1.1 KEY\n"
                                             << "build-1" << qint64(2);
}

void TestHostCheck::rotatedKeyChangedAcceptedConnected() {
    QFETCH(QString, before);
    QFETCH(QString, otherName);
    QFETCH(qint64, line);
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    Client client;
    client.writeConfig(server.hostBlock(QStringLiteral("box")));
    const QString name = QStringLiteral("[127.0.0.1]:%1").arg(server.port());
    const QString oldKey = server.hostPublicKey();
    // The placeholders are filled in the local copy of before, which later serves as the exact
    // expected content of the file. KEY goes last, so that the text of the key is not searched for
    // the other placeholders.
    before.replace(QStringLiteral("HASHED"), known_hosts_keys::hashHostName(name));
    before.replace(QStringLiteral("NAME"), name);
    before.replace(QStringLiteral("KEY"), oldKey);
    ScratchHome::writeFile(client.knownHosts, before.toUtf8());
    // Makes sure the prepared line really matches the server before anything changes, so that the
    // failure after the rotation can only come from the new key.
    QCOMPARE(check(client.setup(), QStringLiteral("box")).outcome.kind, Kind::connected);

    // The name and the client configuration made above are used again after this, so the server
    // has to come back on the same port.
    QVERIFY2(server.rotateHostKeys(), qPrintable(server.log()));
    const QString newKey = server.hostPublicKey();
    const HostCheckOutcome changed = check(client.setup(), QStringLiteral("box")).outcome;
    QCOMPARE(changed.kind, Kind::hostKeyChanged);
    QCOMPARE(changed.offendingFile, client.knownHosts);
    QCOMPARE(changed.offendingLine, line);
    // ssh reported the change, but the file must still hold the old key: neither the check nor,
    // below, the fetch may replace it. Only acceptOffered() does.
    QVERIFY(client.found(name).contains(keyField(oldKey)));

    const OfferedHostKeys keys = fetchKeys(client.setup(), QStringLiteral("box"));
    QCOMPARE(keys.keys.size(), 1);
    QCOMPARE(keys.keys[0].key, keyField(newKey));
    QCOMPARE(ScratchHome::readFile(client.knownHosts), before.toUtf8());
    const QList<KeyComparison> rows = acceptOffered(client, keys);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].verdict, KeyVerdict::changed);
    QCOMPARE(rows[0].storedLine, line);

    const QString found = client.found(name);
    // Finding the new key is not enough. If the old one stayed for this name, the host would still
    // be known by a key it has given up.
    QVERIFY2(found.contains(keyField(newKey)) && !found.contains(keyField(oldKey)), qPrintable(found));
    if (!otherName.isEmpty())
        QVERIFY(client.found(otherName).contains(keyField(oldKey)));
    // Covers all rows with one line: where before mentions old.example the lookup must find it,
    // and where it does not the lookup must be empty.
    QVERIFY(client.found(QStringLiteral("old.example")).isEmpty() == !before.contains(u"old.example"));
    QCOMPARE(check(client.setup(), QStringLiteral("box")).outcome.kind, Kind::connected);
}

// The known_hosts file holds only an ECDSA key, while the server offers only ED25519. ssh then has
// a key for the host but none of the offered type, which must be told apart from an unknown host
// and from a changed key.
void TestHostCheck::keyTypeNoLongerOffered() {
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    Client client;
    client.writeConfig(server.hostBlock(QStringLiteral("box")));
    const QString name = QStringLiteral("[127.0.0.1]:%1").arg(server.port());
    const QString retired = client.home.filePath(QStringLiteral("retired"));
    QVERIFY(sshd_test::makeKey(retired, QStringLiteral("ecdsa")));
    ScratchHome::writeFile(client.knownHosts,
                           (name + u' ' + sshd_test::publicKey(retired + QStringLiteral(".pub")) + u'\n').toUtf8());

    const HostCheckOutcome outcome = check(client.setup(), QStringLiteral("box")).outcome;
    QCOMPARE(outcome.kind, Kind::keyTypeNotKnown);
    QCOMPARE(outcome.keyType, QStringLiteral("ED25519"));
    QCOMPARE(outcome.offendingKeyType, QStringLiteral("ECDSA"));
    QCOMPARE(outcome.offendingLine, 1);

    const QList<KeyComparison> rows = acceptOffered(client, fetchKeys(client.setup(), QStringLiteral("box")));
    // One key was offered, yet there are two rows: the offered ED25519 key first, then the stored
    // ECDSA key that has no counterpart.
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].verdict, KeyVerdict::newType);
    QCOMPARE(rows[1].verdict, KeyVerdict::storedNotOffered);
    QCOMPARE(rows[1].displayType, QStringLiteral("ECDSA"));
    // Compares the whole file: the retired key's line is gone although it was never in the
    // accepted list, and exactly one line with the new key is left.
    QCOMPARE(client.knownHostsText(), name + u' ' + server.hostPublicKey() + u'\n');
    QCOMPARE(check(client.setup(), QStringLiteral("box")).outcome.kind, Kind::connected);
}

void TestHostCheck::throughProxyJump() {
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture jump;
    sshd_test::SshdFixture inner;
    QVERIFY2(jump.start(), qPrintable(jump.log()));
    QVERIFY2(inner.start(), qPrintable(inner.log()));
    Client client;
    // The first "ProxyJump jump" line follows inner's block directly and so becomes part of it.
    // The host "broken" reaches the same inner server, but through a port where nothing listens.
    client.writeConfig(
        jump.hostBlock(QStringLiteral("jump")) + inner.hostBlock(QStringLiteral("inner")) +
        QStringLiteral("    ProxyJump jump\n") +
        QStringLiteral("Host broken\n    HostName 127.0.0.1\n    Port %1\n    ProxyJump %2@127.0.0.1:%3\n")
            .arg(inner.port())
            .arg(sshd_test::userName())
            .arg(sshd_test::closedPort()));
    // Only the jump host's key is stored. The hop can therefore be passed, and the unknown key
    // reported next has to be that of the inner server.
    ScratchHome::writeFile(client.knownHosts,
                           QStringLiteral("[127.0.0.1]:%1 %2\n").arg(jump.port()).arg(jump.hostPublicKey()).toUtf8());

    QCOMPARE(check(client.setup(), QStringLiteral("inner")).outcome.kind, Kind::hostKeyUnknown);
    const OfferedHostKeys keys = fetchKeys(client.setup(), QStringLiteral("inner"));
    QCOMPARE(keys.keys.size(), 1);
    QCOMPARE(keys.keys[0].key, keyField(inner.hostPublicKey()));
    acceptOffered(client, keys);
    QCOMPARE(check(client.setup(), QStringLiteral("inner")).outcome.kind, Kind::connected);

    const HostCheckOutcome broken = check(client.setup(), QStringLiteral("broken")).outcome;
    // The hop's connection is refused, but the kind is proxyFailed and not refused, because the
    // destination was never reached. The message still has to name the cause.
    QCOMPARE(broken.kind, Kind::proxyFailed);
    QVERIFY2(broken.message.contains(QStringLiteral("Connection refused")), qPrintable(broken.message));
    const OfferedHostKeys none = fetchKeys(client.setup(), QStringLiteral("broken"));
    QVERIFY(none.keys.isEmpty());
    QVERIFY(none.failure && none.failure->kind == Kind::proxyFailed);
}

void TestHostCheck::failures_data() {
    QTest::addColumn<QString>("server"); // sshd, closed, silent, garbage, banner or none
    QTest::addColumn<QString>("block");  // PORT and IDENTITY filled in; empty: the server's own block
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("timeLimitMs");
    QTest::addColumn<Kind>("kind");

    const QString plain = QStringLiteral("Host h\n    HostName 127.0.0.1\n    Port PORT\n");
    // The key in IDENTITY is freshly made and unknown to the server. IdentitiesOnly keeps keys
    // held by an agent from being offered too, so the refusal does not depend on who runs the
    // test.
    QTest::newRow("authentication refused")
        << "sshd"
        << "Host h\n    HostName 127.0.0.1\n    Port PORT\n    IdentityFile IDENTITY\n    IdentitiesOnly yes\n"
        << "h" << 20000 << Kind::authRefused;
    QTest::newRow("a closed port") << "closed" << plain << "h" << 20000 << Kind::refused;
    QTest::newRow("a socket that never speaks") << "silent" << plain << "h" << 20000 << Kind::timedOut;
    QTest::newRow("a server sending garbage") << "garbage" << plain << "h" << 20000 << Kind::other;
    QTest::newRow("a huge banner") << "banner" << plain << "h" << 20000 << Kind::other;
    // The limit of 1500 ms lies below the two seconds given to ssh, so it is the checker's own
    // limit that has to end this. The odd duration lets the end of failures() find this very
    // process with pgrep.
    QTest::newRow("a ProxyCommand that hangs past the time limit")
        << "none"
        << "Host h\n    HostName 127.0.0.1\n    ProxyCommand sleep 47.25\n"
        << "h" << 1500 << Kind::timedOut;
    QTest::newRow("no ssh program") << "nossh" << plain << "h" << 20000 << Kind::sshMissing;
    // Passed on as it is, this alias would be read by ssh as an option that runs a command. It has
    // to be rejected as an alias instead.
    QTest::newRow("an alias that reads as an option")
        << "none" << plain << "-oProxyCommand=touch x" << 20000 << Kind::invalidAlias;
    QTest::newRow("an alias with a control character")
        << "none" << plain << "h\nProxyCommand x" << 20000 << Kind::invalidAlias;
    // U+2028 is not below 0x20, so a test for ASCII control characters alone would let it through.
    QTest::newRow("an alias with a line separator")
        << "none" << plain << QStringLiteral("h\u2028x") << 20000 << Kind::invalidAlias;
}

void TestHostCheck::failures() {
    QFETCH(QString, server);
    QFETCH(QString, block);
    QFETCH(QString, alias);
    QFETCH(int, timeLimitMs);
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");

    // The servers are held for the whole function, so they are still running during the check. For
    // "none" and "nossh" both stay empty and the port remains 0.
    std::unique_ptr<sshd_test::SshdFixture> sshd;
    std::unique_ptr<sshd_test::FakeServer> fake;
    int port = 0;
    if (server == u"sshd") {
        sshd = std::make_unique<sshd_test::SshdFixture>();
        QVERIFY2(sshd->start(), qPrintable(sshd->log()));
        port = sshd->port();
    } else if (server == u"closed") {
        port = sshd_test::closedPort();
    } else if (server == u"silent") {
        fake = std::make_unique<sshd_test::FakeServer>();
    } else if (server == u"garbage") {
        fake = std::make_unique<sshd_test::FakeServer>(QByteArray("\x01\x02\xff\xfe junk \x1b[31m\r\n").repeated(3));
    } else if (server == u"banner") {
        // Nine bytes repeated 300000 times make about 2.7 MB of text without an SSH version line,
        // so the output has to be coped with in bulk and still end as other.
        fake = std::make_unique<sshd_test::FakeServer>(QByteArray("Welcome\r\n").repeated(300000));
    }
    if (fake)
        port = fake->port();
    Client client;
    const QString stranger = client.home.filePath(QStringLiteral("stranger"));
    QVERIFY(sshd_test::makeKey(stranger));
    block.replace(QStringLiteral("PORT"), QString::number(port));
    block.replace(QStringLiteral("IDENTITY"), stranger);
    client.writeConfig(block);
    // With the server's key already known, ssh gets past the host key and reaches authentication.
    // Otherwise the first row would end as an unknown key instead of a refused login.
    if (sshd)
        ScratchHome::writeFile(client.knownHosts,
                               QStringLiteral("[127.0.0.1]:%1 %2\n").arg(port).arg(sshd->hostPublicKey()).toUtf8());
    const QByteArray knownHostsBefore = ScratchHome::readFile(client.knownHosts);

    QElapsedTimer clock;
    clock.start();
    HostCheckSetup setup = client.setup(2, timeLimitMs);
    if (server == u"nossh")
        setup.sshProgram = client.home.filePath(QStringLiteral("no/such/ssh"));
    const HostCheckResult result = check(setup, alias);
    QTEST(result.outcome.kind, "kind");
    // ssh's own limit is two seconds; ours stops what it does not.
    QVERIFY2(clock.elapsed() < 12000, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(!result.outcome.statusText().isEmpty());
    if (result.outcome.kind == Kind::authRefused)
        QCOMPARE(result.outcome.methods, QStringList{QStringLiteral("publickey")});
    // Server text can end up in these messages; the garbage row sends bytes 1 and 2 and an escape.
    // The message must say something and contain nothing below 0x20.
    if (result.outcome.kind == Kind::other) {
        QVERIFY(!result.outcome.message.isEmpty());
        for (const QChar c : result.outcome.message)
            QVERIFY(c.unicode() >= 0x20);
    }
    QCOMPARE(ScratchHome::readFile(client.knownHosts), knownHostsBefore);
    if (block.contains(u"sleep 47.25")) {
        // The hanging proxy command went with ssh.
        QTRY_VERIFY_WITH_TIMEOUT(
            [] {
                // The macro evaluates the lambda again on each attempt, so each one starts a new
                // pgrep, for up to three seconds. The ^ ties the match to the start of the command
                // line, which finds sleep itself and not a shell that merely mentions it.
                QProcess p;
                p.start(QStringLiteral("pgrep"), {QStringLiteral("-f"), QStringLiteral("^sleep 47.25")});
                p.waitForFinished(5000);
                return p.readAllStandardOutput().trimmed().isEmpty();
            }(),
            3000);
    }
}

void TestHostCheck::queueLimitsAndStops() {
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    sshd_test::FakeServer silent;
    Client client;
    QString blocks;
    // The added line belongs to the block before it. Through HostKeyAlias all five names look up
    // "box", so the single known_hosts line below serves every one of them.
    for (int i = 1; i <= 5; ++i)
        blocks += server.hostBlock(QStringLiteral("box%1").arg(i)) + QStringLiteral("    HostKeyAlias box\n");
    blocks += QStringLiteral("Host quiet*\n    HostName 127.0.0.1\n    Port %1\n").arg(silent.port());
    client.writeConfig(blocks);
    ScratchHome::writeFile(client.knownHosts, (QStringLiteral("box ") + server.hostPublicKey() + u'\n').toUtf8());

    // 30 and 60 seconds are far beyond the five allowed for stopping, so the quiet checks cannot
    // end through a timeout and be mistaken for cancelled ones.
    HostChecker checker(client.setup(30, 60000));
    HostCheckQueue queue(&checker, 2);
    QSignalSpy results(&queue, &HostCheckQueue::resultReady);
    QSignalSpy done(&queue, &HostCheckQueue::finished);
    int most = 0;
    // Samples the number of running checks at each result, the moment when the queue moves on to
    // the next alias and could exceed its limit of two.
    connect(&queue, &HostCheckQueue::resultReady, this, [&] { most = std::max(most, checker.runningCount()); });
    queue.start({QStringLiteral("box1"), QStringLiteral("box2"), QStringLiteral("box3"), QStringLiteral("box4"),
                 QStringLiteral("box5")});
    // Shows that the limit is also used to the full: two checks must be running at once, since a
    // queue working one by one would pass the upper bound as well.
    QTRY_COMPARE(checker.runningCount(), 2);
    QVERIFY(done.wait(60000));
    QCOMPARE(results.size(), 5);
    QVERIFY(most <= 2);
    for (const QList<QVariant>& r : std::as_const(results))
        QCOMPARE(r.first().value<HostCheckResult>().outcome.kind, Kind::connected);

    // Stopping cancels what runs and starts nothing more.
    results.clear();
    done.clear();
    queue.start(
        {QStringLiteral("quiet1"), QStringLiteral("quiet2"), QStringLiteral("quiet3"), QStringLiteral("quiet4")});
    // Gives the first two checks time to start. They hang on the silent server and hold both
    // places, so quiet3 and quiet4 are still waiting when stop() is called.
    QTest::qWait(300);
    QElapsedTimer clock;
    clock.start();
    queue.stop();
    QVERIFY(done.wait(5000));
    QVERIFY(clock.elapsed() < 5000);
    // Four were queued, but only the two that were running report, both as cancelled. The two that
    // were waiting are dropped without a result, and finished is still emitted.
    QCOMPARE(results.size(), 2);
    for (const QList<QVariant>& r : std::as_const(results))
        QCOMPARE(r.first().value<HostCheckResult>().outcome.kind, Kind::cancelled);
    QCOMPARE(queue.pendingCount(), 0);
    QCOMPARE(checker.runningCount(), 0);
}

// Uses a QCoreApplication, which needs no display but gives the spies and processes their event
// loop. The moc file is included below because the Q_OBJECT class is defined in this source file
// and not in a header.
QTEST_GUILESS_MAIN(TestHostCheck)
#include "test_host_check.moc"
