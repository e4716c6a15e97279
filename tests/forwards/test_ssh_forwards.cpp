// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Forward values read and written by us, judged by what `ssh -G` makes of the same lines.

#include "effective_forwards.h"
#include "ssh_config_evaluator.h"
#include "ssh_config_syntax.h"
#include "ssh_forwards.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The data tables store their cells by meta-type, so both enums are registered for addColumn and
// QFETCH.
Q_DECLARE_METATYPE(ForwardKind)
Q_DECLARE_METATYPE(ForwardError::Kind)

namespace {

// Parses a value that is expected to be good and ends the run if it is not. The words come with
// quotes and escapes resolved, while the raw value goes along as the spelling that formatForward
// gives back for an unedited forward.
SSHForward parsed(ForwardKind kind, const QString& value) {
    const auto words = openssh::splitArguments(value);
    if (!words)
        qFatal("open quote in %s", qPrintable(value));
    const auto result = parseForward(kind, *words, value);
    if (!result)
        qFatal("%s does not parse: %s", qPrintable(value), qPrintable(result.error().description()));
    return result.value();
}

} // namespace

class TestSSHForwards : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void roundTripsAsSshReadsThem_data();
    void roundTripsAsSshReadsThem();
    void refusedLikeSsh_data();
    void refusedLikeSsh();
    void conflicts();
    void effectiveForwardsOfAHost();

private:
    // The forward lines ssh -G prints for `key` (without the key); nullopt when ssh refuses the file.
    std::optional<QStringList> sshForwards(const QString& line, const QString& key);

    // Holds a single `config` file that is overwritten before each ssh run, so a test must not
    // count on what an earlier one left there.
    QTemporaryDir m_dir;
    QString m_ssh;
};

// Only looks for ssh and checks the directory; each test writes the config it needs itself.
void TestSSHForwards::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client must be installed");
    QVERIFY(m_dir.isValid());
}

// Puts the line into a block for the host `fw` and asks ssh about that host, so the line is read
// as part of a real config file.
std::optional<QStringList> TestSSHForwards::sshForwards(const QString& line, const QString& key) {
    const QString path = m_dir.filePath(QStringLiteral("config"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        qFatal("cannot write the config");
    file.write(QStringLiteral("Host fw\n  %1\n").arg(line).toUtf8());
    // Closing flushes the text; ssh started before this could read an empty or partial file.
    file.close();
    QProcess ssh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    ssh.setProcessEnvironment(env);
    ssh.setStandardInputFile(QProcess::nullDevice());
    ssh.start(m_ssh, {QStringLiteral("-G"), QStringLiteral("-F"), path, QStringLiteral("--"), QStringLiteral("fw")});
    if (!ssh.waitForFinished(30000))
        qFatal("ssh -G did not finish");
    // A refusal stays distinct from an empty list, which means that ssh took the file but printed
    // no forward for the key. refusedLikeSsh relies on the difference.
    if (ssh.exitCode() != 0)
        return std::nullopt;
    QStringList values;
    // ssh prints keywords in lower case. The trailing space keeps the key from matching a longer
    // keyword that starts the same way.
    const QString prefix = key.toLower() + u' ';
    for (const QString& out : QString::fromUtf8(ssh.readAllStandardOutput()).split(u'\n'))
        if (out.startsWith(prefix))
            values.append(out.mid(prefix.size()));
    return values;
}

// Where `plain` differs from `value`, the row shows a spelling that is kept while the forward is
// untouched but lost once it is written from its fields.
void TestSSHForwards::roundTripsAsSshReadsThem_data() {
    QTest::addColumn<ForwardKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("plain"); // how we write the same forward afresh

    const auto L = ForwardKind::Local, R = ForwardKind::Remote, D = ForwardKind::Dynamic;
    QTest::newRow("local port to host") << L << "8080 localhost:80"
                                        << "8080 localhost:80";
    QTest::newRow("local with bind address") << L << "127.0.0.1:8080 db.internal:5432"
                                             << "127.0.0.1:8080 db.internal:5432";
    QTest::newRow("ipv6 both sides") << L << "[::1]:8080 [fe80::1]:80"
                                     << "[::1]:8080 [fe80::1]:80";
    QTest::newRow("star bind") << L << "*:8080 web:80"
                               << "*:8080 web:80";
    QTest::newRow("empty bind") << L << ":8080 web:80"
                                << ":8080 web:80";
    QTest::newRow("bracketed plain host") << L << "8080 [web]:80"
                                          << "8080 web:80";
    // The service name is looked up while parsing, so the forward holds the number 80 and the name
    // survives only in the written text.
    QTest::newRow("service name port") << L << "8080 web:http"
                                       << "8080 web:80";
    QTest::newRow("quoted words") << L << "\"8080\" \"web:80\""
                                  << "8080 web:80";
    // The config line holds two backslashes. Splitting into words leaves one, which then makes the
    // next colon part of the host: `we:b`. Written afresh, that host needs brackets to keep its
    // colon apart from the port's.
    QTest::newRow("escaped colon") << L << "8080 we\\\\:b:80"
                                   << "8080 [we:b]:80";
    QTest::newRow("socket to host") << L << "/tmp/in.sock web:80"
                                    << "/tmp/in.sock web:80";
    QTest::newRow("port to socket") << L << "8080 /run/docker.sock"
                                    << "8080 /run/docker.sock";
    QTest::newRow("socket to socket") << L << "/tmp/a.sock /tmp/b.sock"
                                      << "/tmp/a.sock /tmp/b.sock";
    QTest::newRow("bind to socket") << L << "127.0.0.1:8080 /run/x.sock"
                                    << "127.0.0.1:8080 /run/x.sock";
    // Slash-separated host and port is read by today's ssh as a socket path, and kept as one.
    QTest::newRow("host slash port") << L << "8080 localhost/80"
                                     << "8080 localhost/80";
    // Without the brackets the colon would separate a host from a port.
    QTest::newRow("socket path with colon") << L << "8080 [/tmp/a:b]"
                                            << "8080 [/tmp/a:b]";
    // The quotes have to survive in the plain spelling too, or the path would fall apart into two
    // words.
    QTest::newRow("socket path with space") << L << "8080 \"/tmp/my dir/s\""
                                            << "8080 \"/tmp/my dir/s\"";
    QTest::newRow("remote") << R << "8080 localhost:80"
                            << "8080 localhost:80";
    // Port 0 is good only for a remote forward, where the server picks a free port;
    // refusedLikeSsh_data has the local and dynamic rows that fail.
    QTest::newRow("remote port 0") << R << "0 localhost:80"
                                   << "0 localhost:80";
    // A remote forward without a destination is a SOCKS proxy listening on the server. The same
    // single word as a local forward is a missing destination.
    QTest::newRow("reverse socks") << R << "1080"
                                   << "1080";
    QTest::newRow("reverse socks with bind") << R << "*:1080"
                                             << "*:1080";
    QTest::newRow("remote socket") << R << "/tmp/r.sock /tmp/l.sock"
                                   << "/tmp/r.sock /tmp/l.sock";
    QTest::newRow("dynamic") << D << "1080"
                             << "1080";
    QTest::newRow("dynamic bind") << D << "localhost:1080"
                                  << "localhost:1080";
    QTest::newRow("dynamic ipv6") << D << "[::1]:1080"
                                  << "[::1]:1080";
    QTest::newRow("dynamic socket") << D << "/tmp/socks.sock"
                                    << "/tmp/socks.sock";
}

// Takes each value through three spellings: as written, afresh from the fields, and after an edit.
// Ours are parsed back and compared by meaning, and ssh judges the first and the last.
void TestSSHForwards::roundTripsAsSshReadsThem() {
    QFETCH(ForwardKind, kind);
    QFETCH(QString, value);
    QFETCH(QString, plain);
    const QString keyword = forwardKeyword(kind);

    SSHForward forward = parsed(kind, value);
    QCOMPARE(formatForward(forward), value); // unedited: as written
    const auto seen = sshForwards(keyword + u' ' + value, keyword);
    QVERIFY2(seen, "ssh refuses the value");
    // Comparing whole lists also catches a value that ssh turns into more than one forward.
    QCOMPARE(*seen, QStringList{effectiveForwardText(forward)});

    SSHForward fresh = forward;
    // With the written text gone, formatForward has only the fields to work from: `8080 [web]:80`
    // becomes `8080 web:80`.
    fresh.written.clear();
    QCOMPARE(formatForward(fresh), plain);
    QVERIFY(parsed(kind, plain).sameMeaning(forward));

    // An edit is written in the plain spelling, and ssh reads the edited forward.
    if (forward.listensOnSocket())
        forward.listenSocket += QStringLiteral("-2");
    else
        forward.listenPort = 4444;
    // Unlike in `fresh`, `written` still holds the old text here, so formatForward has to notice
    // that it no longer fits the fields. `8080 [web]:80` must come out as `4444 web:80`, not as it
    // was.
    const QString edited = formatForward(forward);
    QVERIFY(edited != value);
    QVERIFY(parsed(kind, edited).sameMeaning(forward));
    // A refusal becomes an empty list, so it shows up as a failed comparison rather than as an
    // access to an empty optional.
    QCOMPARE(sshForwards(keyword + u' ' + edited, keyword).value_or(QStringList()),
             QStringList{effectiveForwardText(forward)});
}

void TestSSHForwards::refusedLikeSsh_data() {
    QTest::addColumn<ForwardKind>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<ForwardError::Kind>("error");

    using E = ForwardError::Kind;
    const auto L = ForwardKind::Local, R = ForwardKind::Remote, D = ForwardKind::Dynamic;
    QTest::newRow("no destination") << L << "8080" << E::MissingDestination;
    // This is how ssh -L takes a forward on the command line; in a config file the listener and
    // the destination are separate words.
    QTest::newRow("colon-joined in one word") << L << "8080:web:80" << E::MissingDestination;
    QTest::newRow("local port 0") << L << "0 web:80" << E::BadListenPort;
    // Ports end at 65535.
    QTest::newRow("port too high") << L << "70000 web:80" << E::BadListenPort;
    QTest::newRow("unknown service") << L << "nosuchservice web:80" << E::BadListenPort;
    QTest::newRow("destination port 0") << L << "8080 web:0" << E::BadDestinationPort;
    QTest::newRow("destination without port") << R << "8080 web" << E::Unreadable;
    // A listener has at most a bind address and a port, so three fields cannot be told apart; an
    // IPv6 address needs brackets for that reason.
    QTest::newRow("too many fields") << L << "a:b:8080 web:80" << E::Unreadable;
    QTest::newRow("open bracket") << L << "[::1:8080 web:80" << E::Unreadable;
    QTest::newRow("text after bracket") << L << "[::1]x:8080 web:80" << E::Unreadable;
    QTest::newRow("extra word") << L << "8080 web:80 more" << E::ExtraArguments;
    QTest::newRow("dynamic with destination") << D << "1080 web:80" << E::ExtraArguments;
    QTest::newRow("dynamic port 0") << D << "0" << E::BadListenPort;
    // With its slash the path has 201 characters, more than a Unix socket address can hold (108
    // bytes on Linux).
    QTest::newRow("socket path too long") << L << u"8080 /"_qs + QString(200, u'a') << E::TooLong;
}

// Checks both directions of the agreement: we refuse the value for the expected reason, and ssh
// refuses the same line. A row must not leave a quote open, as the words are taken from
// splitArguments without a check.
void TestSSHForwards::refusedLikeSsh() {
    QFETCH(ForwardKind, kind);
    QFETCH(QString, value);
    QFETCH(ForwardError::Kind, error);

    const auto result = parseForward(kind, openssh::splitArguments(value).value(), value);
    QVERIFY(!result);
    QCOMPARE(result.error().kind, error);
    QVERIFY(!result.error().description().isEmpty());
    // This tests the optional, not the list in it: a value that ssh accepts without printing a
    // forward fails here as well.
    QVERIFY2(!sshForwards(forwardKeyword(kind) + u' ' + value, forwardKeyword(kind)), "ssh accepts it");
}

void TestSSHForwards::conflicts() {
    const auto L = ForwardKind::Local, R = ForwardKind::Remote, D = ForwardKind::Dynamic;
    // The first two forwards are identical on purpose: the repetition is no conflict, and db's
    // 8080 is reported against the first of them only.
    const HostForwards web{QStringLiteral("web"),
                           {parsed(L, QStringLiteral("8080 a:80")), parsed(L, QStringLiteral("8080 a:80")),
                            parsed(R, QStringLiteral("9000 a:80")), parsed(L, QStringLiteral("80 a:80"))}};
    const HostForwards db{QStringLiteral("db"),
                          {parsed(L, QStringLiteral("127.0.0.1:8080 b:80")), // loopback, as web's default
                           parsed(L, QStringLiteral("10.0.0.5:9000 b:80")),  // web's 9000 is on the server
                           parsed(D, QStringLiteral("*:9000")),              // everywhere overlaps 10.0.0.5
                           parsed(L, QStringLiteral("192.168.1.2:7000 b:80"))}};
    HostForwards gateway{QStringLiteral("gw"), {parsed(L, QStringLiteral("7000 c:80"))}};

    using C = ForwardConflict;
    // A limit of 0 makes no port privileged, so web's port 80 goes unreported here; with 1024 it
    // becomes {0, 3}.
    QCOMPARE(forwardConflicts({web, db, gateway}, 0),
             (QList<C>{{C::Kind::SameListener, 1, 0, 0, 0}, {C::Kind::SameListener, 1, 2, 1, 1}}));
    // With GatewayPorts the bind-less forward listens everywhere, over db's 192.168.1.2:7000.
    gateway.gatewayPorts = true;
    QCOMPARE(forwardConflicts({web, db, gateway}, 1024), (QList<C>{{C::Kind::PrivilegedPort, 0, 3},
                                                                   {C::Kind::SameListener, 1, 0, 0, 0},
                                                                   {C::Kind::SameListener, 1, 2, 1, 1},
                                                                   {C::Kind::SameListener, 2, 0, 1, 3}}));
}

void TestSSHForwards::effectiveForwardsOfAHost() {
    // Forwards of every block that applies, the keywords mixed, a repeated one among them.
    const QString config = QStringLiteral("Host app\n"
                                          "  DynamicForward 1080\n"
                                          "  LocalForward 8080 localhost:80\n"
                                          "  GatewayPorts yes\n"
                                          "Host *\n"
                                          "  RemoteForward 9000 localhost:9000\n"
                                          "  LocalForward 8080 localhost:80\n"
                                          "  LocalForward [::1]:5432 db:5432\n"
                                          "  LocalForward /tmp/app.sock /run/app.sock\n");
    const QString path = m_dir.filePath(QStringLiteral("config"));
    // The evaluator gets the text itself; the file is written further down, for ssh alone.
    const HostForwards forwards =
        effectiveForwards(SSHConfigEvaluator(config, path, m_dir.path(), {}), QStringLiteral("app"));
    QVERIFY(forwards.gatewayPorts);
    // GatewayPorts turns the missing bind address into `*`. The remote forward is absent because
    // it listens on the server, the repeated 8080 appears once, and the dynamic listener comes
    // last although its line is first in the block.
    QCOMPARE(localListeners(forwards),
             (QStringList{u"*:8080"_qs, u"[::1]:5432"_qs, u"/tmp/app.sock"_qs, u"*:1080"_qs}));

    // sshForwards cannot serve here, as it writes a single line for the host `fw`, and this test
    // needs several blocks.
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(config.toUtf8());
    file.close();
    QProcess ssh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    ssh.setProcessEnvironment(env);
    ssh.setStandardInputFile(QProcess::nullDevice());
    ssh.start(m_ssh, {u"-G"_qs, u"-F"_qs, path, u"--"_qs, u"app"_qs});
    // The exit code means something only once the process has finished, so the wait has to come
    // first.
    QVERIFY(ssh.waitForFinished(30000) && ssh.exitCode() == 0);
    const QStringList output = QString::fromUtf8(ssh.readAllStandardOutput()).split(u'\n');
    // Per key, in ssh's order (ssh -G also lists a local forward to a socket under dynamicforward).
    for (const ForwardKind kind : {ForwardKind::Local, ForwardKind::Remote, ForwardKind::Dynamic}) {
        const QString key = forwardKeyword(kind).toLower() + u' ';
        QStringList seen, ours;
        for (const QString& line : output)
            if (line.startsWith(key) && !(kind == ForwardKind::Dynamic && line.contains(u"/tmp/app.sock")))
                seen.append(line.mid(key.size()));
        for (const SSHForward& forward : forwards.forwards)
            if (forward.kind == kind)
                ours.append(effectiveForwardText(forward));
        // Order and number both count: the 8080 forward that two blocks repeat must appear in our
        // list exactly as often as ssh prints it.
        QCOMPARE(ours, seen);
    }
}

QTEST_GUILESS_MAIN(TestSSHForwards)
#include "test_ssh_forwards.moc"
