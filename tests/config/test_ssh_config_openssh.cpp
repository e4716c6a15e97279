// OpenSSH is the judge of what the writer produces: for every concrete alias of a fixture, the effective
// configuration `ssh -G` prints must be the same for the source text and for the rendered document,
// and a block the document holds switched off must be invisible to it.

#include "ssh_config_parser.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestSSHConfigOpenSSH : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void renderedConfigMeansTheSame_data();
    void renderedConfigMeansTheSame();

private:
    struct Run {
        int exitCode = -1;
        QString output;
        QString errors;
    };
    Run sshG(const QString& configPath, const QString& alias) const;
    QString write(const QString& name, const QString& text) const;

    QString m_ssh;
    QTemporaryDir m_dir;
    SSHConfigParser m_parser;
};

void TestSSHConfigOpenSSH::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(u"ssh"_qs);
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    QVERIFY(m_dir.isValid());
    // Files the fixtures pull in with Include, at absolute paths so ssh never looks into a real ~/.ssh.
    QVERIFY(QDir(m_dir.path()).mkpath(u"conf.d"_qs));
    QVERIFY(QDir(m_dir.path()).mkpath(u"home/.ssh"_qs));
    write(u"conf.d/extra.conf"_qs, u"Host included\n  HostName included.example.com\n  User inc\n"_qs);
    write(u"conf.d/in-block.inc"_qs, u"  Port 4022\n  User from-include\n"_qs);
}

QString TestSSHConfigOpenSSH::write(const QString& name, const QString& text) const {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

TestSSHConfigOpenSSH::Run TestSSHConfigOpenSSH::sshG(const QString& configPath, const QString& alias) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, m_dir.filePath(u"home"_qs));
    env.remove(u"SSH_AUTH_SOCK"_qs);
    process.setProcessEnvironment(env);
    // -F alone keeps ssh away from both the user's and the system-wide configuration.
    process.start(m_ssh, {u"-G"_qs, u"-F"_qs, configPath, u"--"_qs, alias});
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestSSHConfigOpenSSH::renderedConfigMeansTheSame_data() {
    QTest::addColumn<QString>("fixture");
    const QStringList names = QDir(QStringLiteral(TORVANE_TEST_DATA_DIR "/judged")).entryList({u"*.config"_qs});
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

static bool isConcreteAlias(const QString& pattern) {
    return !pattern.contains(u'*') && !pattern.contains(u'?') && !pattern.startsWith(u'!');
}

void TestSSHConfigOpenSSH::renderedConfigMeansTheSame() {
    QFETCH(QString, fixture);
    QFile file(QStringLiteral(TORVANE_TEST_DATA_DIR "/judged/") + fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString source = QString::fromUtf8(file.readAll());
    source.replace(u"@DIR@"_qs, m_dir.path());
    QVERIFY2(!QRegularExpression(u"(?im)^\\s*#?\\s*Include\\s+(?!/)"_qs).match(source).hasMatch(),
             "a judged fixture may only include absolute paths");

    const auto parsed = m_parser.parse(source);
    QVERIFY2(parsed.errors.isEmpty(), "judged fixtures hold only lines OpenSSH and the parser both read");
    const SSHConfigDocument& document = parsed.document;

    SSHConfigDocument withoutDisabled = document;
    withoutDisabled.hosts.removeIf([](const SSHHost& h) { return !h.isEnabled; });

    const QString sourcePath = write(u"source.config"_qs, source);
    const QString renderedPath = write(u"rendered.config"_qs, m_parser.render(document));
    const QString prunedPath = write(u"pruned.config"_qs, m_parser.render(withoutDisabled));

    QStringList aliases;
    QStringList disabledAliases;
    for (const SSHHost& host : document.hosts)
        for (const QString& pattern : host.patterns)
            if (isConcreteAlias(pattern))
                (host.isEnabled ? aliases : disabledAliases) << pattern;
    // A "# judge:" line names further aliases worth asking about (wildcard and Match targets).
    static const QRegularExpression judgeLine(u"(?m)^# judge:(.*)$"_qs);
    if (const auto m = judgeLine.match(source); m.hasMatch())
        aliases << m.captured(1).split(u' ', Qt::SkipEmptyParts);
    QVERIFY(!aliases.isEmpty());

    for (const QString& alias : std::as_const(aliases) + disabledAliases) {
        const Run expected = sshG(sourcePath, alias);
        const Run actual = sshG(renderedPath, alias);
        QVERIFY2(expected.exitCode == 0, qPrintable(alias + u": " + expected.errors));
        QVERIFY2(actual.exitCode == 0, qPrintable(alias + u": " + actual.errors));
        if (actual.output != expected.output)
            QFAIL(qPrintable(u"ssh -G " + alias + u" differs:\n--- source\n" + expected.output + u"\n--- rendered\n" +
                             actual.output));
    }

    for (const QString& alias : std::as_const(disabledAliases)) {
        const Run rendered = sshG(renderedPath, alias);
        const Run pruned = sshG(prunedPath, alias);
        QVERIFY2(rendered.exitCode == 0 && pruned.exitCode == 0, qPrintable(alias));
        QVERIFY2(rendered.output.contains(u"\nhostname " + alias + u'\n'), qPrintable(alias + u" is not unknown"));
        QCOMPARE(rendered.output, pruned.output);
    }
}

QTEST_GUILESS_MAIN(TestSSHConfigOpenSSH)
#include "test_ssh_config_openssh.moc"
