// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The jump chain we show for a host, hop by hop, against what `ssh -G` says ssh uses for each hop when
// it is started the way a ProxyJump starts it.

#include "proxy_chain.h"
#include "ssh_config_evaluator.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

namespace {

// Both sides read this text: initTestCase writes it to disk for ssh, and the tests hand the same
// file's contents to the evaluator. `edge` has a ProxyJump that must lose when target's list names
// edge, and `mid` sets neither user nor port, so alice and 2200 can only come from that list.
const char* const kConfig = R"(Host target
  HostName Target.internal
  ProxyJump alice@mid:2200,edge
Host edge
  HostName edge.example.com
  User ops
  ProxyJump unused-because-listed
Host mid
  HostName 10.0.0.2
  ProxyJump bastion
Host bastion
  HostName bastion.example.com
  Port 2022
  User jump
Host loop-a
  ProxyJump loop-b
Host loop-b
  ProxyJump loop-a
Host cmd
  ProxyCommand nc -X connect -x proxy:3128 %h %p
  ProxyJump bastion
Host direct
  ProxyJump none
Host *.lan
  HostName %h.home.arpa
  ProxyJump bastion
)";

// An account without a passwd entry gives an empty name instead of a null dereference.
QString localUserName() {
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

} // namespace

// The tests share one config, which initTestCase has to write first; they only read it afterwards,
// so their order does not matter.
class TestProxyChain : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void chainsAsSshFollowsThem_data();
    void chainsAsSshFollowsThem();
    void parsesJumpLists();
    void completesAndFindsHostsBehindAJump();

private:
    QMap<QString, QString> sshG(const QStringList& arguments);

    QTemporaryDir m_dir;
    QString m_ssh, m_config;
};

void TestProxyChain::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client must be installed");
    m_config = m_dir.filePath(QStringLiteral("config"));
    QFile file(m_config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The bytes reach the disk when `file` is destroyed at the end of this function, before a test
    // starts ssh.
    file.write(kConfig);
}

// Runs ssh -G on the shared config and maps each printed keyword to its value. A keyword printed
// more than once keeps its last value.
QMap<QString, QString> TestProxyChain::sshG(const QStringList& arguments) {
    QProcess ssh;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), m_dir.path());
    ssh.setProcessEnvironment(env);
    ssh.setStandardInputFile(QProcess::nullDevice());
    ssh.start(m_ssh, QStringList{QStringLiteral("-G"), QStringLiteral("-F"), m_config} + arguments);
    // qFatal ends the whole run, as QVERIFY's bare return does not compile in a function with a
    // result.
    if (!ssh.waitForFinished(30000) || ssh.exitCode() != 0)
        qFatal("ssh -G failed: %s", ssh.readAllStandardError().constData());
    QMap<QString, QString> values;
    for (const QString& line : QString::fromUtf8(ssh.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        values.insert(line.left(space), line.mid(space + 1));
    }
    return values;
}

void TestProxyChain::chainsAsSshFollowsThem_data() {
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QStringList>("hops");  // aliases, first contacted first
    QTest::addColumn<QStringList>("flags"); // per hop: "list" (jump from a list), "loop", "host" (a config host)

    // target's list ends in edge, so edge comes right before it and gets the rest of the list,
    // `alice@mid:2200`, in place of its own ProxyJump. mid follows its own block to bastion, which
    // is contacted first.
    QTest::newRow("three hops") << "target" << QStringList{"bastion", "mid", "edge", "target"}
                                << QStringList{"host", "host", "host list", "host"};
    // The walk back from loop-a meets loop-a again and stops there, so the repeated hop stands
    // first and carries the flag.
    QTest::newRow("loop") << "loop-a" << QStringList{"loop-a", "loop-b", "loop-a"}
                          << QStringList{"host loop", "host", "host"};
    QTest::newRow("proxy command wins") << "cmd" << QStringList{"cmd"} << QStringList{"host"};
    QTest::newRow("none") << "direct" << QStringList{"direct"} << QStringList{"host"};
    // Only the pattern `*.lan` matches, so the jump applies but the host flag stays off.
    QTest::newRow("wildcard only") << "printer.lan" << QStringList{"bastion", "printer.lan"} << QStringList{"host", ""};
}

void TestProxyChain::chainsAsSshFollowsThem() {
    QFETCH(QString, alias);
    QFETCH(QStringList, hops);
    QFETCH(QStringList, flags);

    QFile file(m_config);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const SSHConfigEvaluator evaluator(QString::fromUtf8(file.readAll()), m_config, m_dir.path(), localUserName());
    const ProxyChain chain = proxyChain(evaluator, alias);

    QStringList aliases, hopFlags;
    for (const ProxyHop& hop : chain.hops) {
        aliases.append(hop.alias);
        QStringList f;
        if (hop.isConfigHost)
            f.append(QStringLiteral("host"));
        if (hop.jumpFromList)
            f.append(QStringLiteral("list"));
        if (hop.isLoop)
            f.append(QStringLiteral("loop"));
        // The words must be appended in the order the data rows spell them; no flags at all join
        // to an empty string.
        hopFlags.append(f.join(u' '));
    }
    QCOMPARE(aliases, hops);
    QCOMPARE(hopFlags, flags);
    QCOMPARE(chain.hasLoop(), alias == u"loop-a");
    QCOMPARE(chain.jumpDisabled, alias == u"direct");

    // Each hop is started by the next one's jump: its list entry gives user and port, and the entries
    // before it reach ssh as -J.
    for (qsizetype i = 0; i < chain.hops.size(); ++i) {
        const ProxyHop& hop = chain.hops[i];
        QStringList arguments;
        // The last hop is the host asked for: nothing jumps through it, so no list entry adds a
        // user or port.
        if (i + 1 < chain.hops.size()) {
            // For mid the next hop is edge, whose jump `alice@mid:2200` yields -l alice -p 2200.
            // last() needs a non-empty list, so a hop with a successor relies on that successor
            // having a jump.
            const JumpTarget entry = parseProxyJump(chain.hops[i + 1].proxyJump).last();
            QCOMPARE(entry.host, hop.alias);
            if (!entry.user.isEmpty())
                arguments << QStringLiteral("-l") << entry.user;
            if (!entry.port.isEmpty())
                arguments << QStringLiteral("-p") << entry.port;
        }
        // Other hops get no -J, so ssh has to find their ProxyJump in the config by itself.
        if (hop.jumpFromList)
            arguments << QStringLiteral("-J") << hop.proxyJump;
        const auto ssh = sshG(arguments << QStringLiteral("--") << hop.alias);
        const QString context = hop.alias + u" in " + alias;
        // Our side keeps the spelling of the file, `Target.internal`, while ssh is expected to
        // print it in lower case.
        QVERIFY2(ssh.value(QStringLiteral("hostname")) == hop.hostName.toLower(), qPrintable(context));
        // An empty user or port means the config and the list set none, so ssh's defaults are
        // expected: the local login name and port 22.
        QVERIFY2(ssh.value(QStringLiteral("user")) == (hop.user.isEmpty() ? localUserName() : hop.user),
                 qPrintable(context));
        QVERIFY2(ssh.value(QStringLiteral("port")) == (hop.port.isEmpty() ? u"22"_qs : hop.port), qPrintable(context));
        // A keyword ssh did not print reads as a null string, which equals the empty proxyJump of
        // a hop without a jump.
        QVERIFY2(ssh.value(QStringLiteral("proxyjump")) == hop.proxyJump, qPrintable(context));
        if (!hop.proxyCommand.isEmpty())
            QVERIFY2(ssh.value(QStringLiteral("proxycommand")).startsWith(u"nc -X connect"), qPrintable(context));
        else
            QVERIFY2(!ssh.contains(QStringLiteral("proxycommand")), qPrintable(context));
    }
}

// Within a list `none` is a host name like any other; standing alone it means no jump and gives an
// empty list.
void TestProxyChain::parsesJumpLists() {
    QCOMPARE(parseProxyJump(QStringLiteral("a, bob@b:2200,ssh://carol@[fe80::1]:22,[::1],none")),
             (QList<JumpTarget>{{{}, u"a"_qs, {}},
                                {u"bob"_qs, u"b"_qs, u"2200"_qs},
                                {u"carol"_qs, u"fe80::1"_qs, u"22"_qs},
                                {{}, u"::1"_qs, {}},
                                {{}, u"none"_qs, {}}}));
    QVERIFY(parseProxyJump(QStringLiteral("none")).isEmpty());
}

void TestProxyChain::completesAndFindsHostsBehindAJump() {
    const QStringList aliases{u"bastion"_qs, u"Backup"_qs, u"edge"_qs, u"*.lan"_qs};
    // Matching ignores case, and only the entry being typed is completed: earlier entries and
    // `alice@` stay as they are. Patterns such as `*.lan` are not offered, and after a colon,
    // where a port belongs, nothing is.
    QCOMPARE(proxyJumpCompletions(u"b"_qs, aliases), (QStringList{u"bastion"_qs, u"Backup"_qs}));
    QCOMPARE(proxyJumpCompletions(u"edge, alice@bas"_qs, aliases), QStringList{u"edge, alice@bastion"_qs});
    QCOMPARE(proxyJumpCompletions(u""_qs, aliases), (QStringList{u"bastion"_qs, u"Backup"_qs, u"edge"_qs}));
    QVERIFY(proxyJumpCompletions(u"bastion:"_qs, aliases).isEmpty());

    QFile file(m_config);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const SSHConfigEvaluator evaluator(QString::fromUtf8(file.readAll()), m_config, m_dir.path(), localUserName());
    // target counts although it reaches bastion only by way of mid. edge does not, since its own
    // block jumps elsewhere. The result keeps the order of `hosts`.
    const QStringList hosts{u"target"_qs, u"edge"_qs, u"mid"_qs, u"bastion"_qs, u"cmd"_qs, u"printer.lan"_qs};
    // cmd's ProxyJump bastion loses to its ProxyCommand.
    QCOMPARE(hostsReachedThrough(evaluator, hosts, u"bastion"_qs),
             (QStringList{u"target"_qs, u"mid"_qs, u"printer.lan"_qs}));
    QCOMPARE(hostsReachedThrough(evaluator, hosts, u"edge"_qs), QStringList{u"target"_qs});
}

QTEST_GUILESS_MAIN(TestProxyChain)
#include "test_proxy_chain.moc"
