// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// `torvane check` as a script meets it: a process of its own without a display, its lines, its JSON and
// its exit status.

#include "openssh_test_support.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>

#include <sys/stat.h>

using namespace openssh_test;

// Starts the check tool as a child process on a temporary home and compares its exit status,
// standard output and standard error with what a script may rely on. Each data row gets a fresh
// home from init, the test writes a configuration into it, and run passes the home and the row's
// arguments to the tool. Findings of error severity give status 1, warnings alone give 0, and a
// wrong command line gives 2. One test also rebuilds the text lines from the JSON, so the two
// outputs cannot drift apart.
class TestCheckCommand : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void exitStatus_data();
    void exitStatus();
    void jsonHoldsTheSameFindings();
    void wrongCommandLine_data();
    void wrongCommandLine();

private:
    // The -1 stays when the tool times out or crashes, and no test expects it, so such a run fails
    // the first comparison.
    struct Run {
        int exitCode = -1;
        QString output;
        QString errorOutput;
    };
    Run run(const QStringList& arguments) const;
    QString ssh(const QString& name) const { return m_home->filePath(u".ssh/"_qs + name); }

    std::unique_ptr<QTemporaryDir> m_home;
};

void TestCheckCommand::init() {
    // Qt Test calls init before each data row. The assignment deletes the previous directory, so
    // no file or mode carries over.
    m_home = std::make_unique<QTemporaryDir>();
    QDir(m_home->path()).mkpath(u".ssh"_qs);
    ::chmod(QFile::encodeName(ssh(QString())).constData(), 0700);
}

TestCheckCommand::Run TestCheckCommand::run(const QStringList& arguments) const {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these variables gone the tool cannot lean on the desktop session of whoever runs the
    // tests.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QString::fromLatin1(name));
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVANE_CHECK_TOOL), QStringList{m_home->path()} + arguments);
    if (!process.waitForFinished(60000))
        return {};
    // After a crash exitCode() means nothing, so it is replaced by -1.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError())};
}

void TestCheckCommand::exitStatus_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<uint>("mode");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("lines"); // "CONFIG" stands for the configuration's path
    QTest::newRow("clean") << QByteArray("Host a\n  User x\n") << 0600u << 0 << QStringList();
    QTest::newRow("warnings only") << QByteArray("Host a\n  User x\nHost a\n  User y\n") << 0600u << 0
                                   << QStringList{u"CONFIG:3: warning: "_qs, u"CONFIG:4: warning: "_qs};
    QTest::newRow("a line ssh refuses") << QByteArray("Host a\n  Port none\n") << 0600u << 1
                                        << QStringList{u"CONFIG:2: error: "_qs};
    // The mode concerns the file as a whole, so the expected line has no number after the path.
    QTest::newRow("mode ssh refuses") << QByteArray("Host a\n") << 0666u << 1 << QStringList{u"CONFIG: error: "_qs};
}

void TestCheckCommand::exitStatus() {
    QFETCH(QByteArray, config);
    QFETCH(uint, mode);
    QFETCH(int, exitCode);
    QFETCH(QStringList, lines);
    // The file lies outside .ssh, so its findings show that --config was followed.
    const QString path = writeFile(m_home->filePath(u"dotfiles/ssh_config"_qs), config);
    ::chmod(QFile::encodeName(path).constData(), mode);
    const Run result = run({u"--config"_qs, path});
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(result.errorOutput, QString());
    QStringList findings = result.output.split(u'\n', Qt::SkipEmptyParts);
    findings.removeIf([](const QString& line) { return line.startsWith(u"    "); }); // the fix under a finding
    // Equal sizes are checked first because the loop indexes findings by the positions of lines.
    QCOMPARE(findings.size(), lines.size());
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // "CONFIG:2: error: " becomes the real path plus ":2: error: ". The size check demands a
        // message after that prefix.
        const QString start = QString(lines[i]).replace(u"CONFIG"_qs, path);
        QVERIFY2(findings[i].startsWith(start) && findings[i].size() > start.size(), qPrintable(findings[i]));
    }
}

void TestCheckCommand::jsonHoldsTheSameFindings() {
    writeFile(ssh(u"config"_qs), "Host a\n  Port none\n");
    ::chmod(QFile::encodeName(ssh(u"config"_qs)).constData(), 0664);
    // Both runs see the same unchanged home, so any difference comes from the output format.
    const Run text = run({});
    const Run json = run({u"--json"_qs});
    QCOMPARE(json.exitCode, 1);
    QCOMPARE(text.exitCode, 1);
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(json.output.toUtf8(), &error);
    QCOMPARE(error.error, QJsonParseError::NoError);
    const QJsonArray findings = document.object().value(u"findings"_qs).toArray();
    QStringList fromJson;
    bool fixOffered = false;
    for (const QJsonValue& value : findings) {
        const QJsonObject finding = value.toObject();
        // A finding without a line yields 0 here and is rendered without a number, as in the text
        // output.
        const int line = finding.value(u"line"_qs).toInt();
        fromJson.append(finding.value(u"file"_qs).toString() + (line > 0 ? u':' + QString::number(line) : QString()) +
                        u": "_qs + finding.value(u"severity"_qs).toString() + u": "_qs +
                        finding.value(u"message"_qs).toString());
        const QJsonObject fix = finding.value(u"fix"_qs).toObject();
        // A missing "fix" converts to an empty object, so findings without one are skipped.
        if (!fix.isEmpty()) {
            fixOffered = true;
            QCOMPARE(fix.value(u"path"_qs).toString(), ssh(u"config"_qs));
            QCOMPARE(fix.value(u"mode"_qs).toString(), u"0644"_qs);
        }
    }
    QVERIFY(fixOffered);
    QStringList fromText = text.output.split(u'\n', Qt::SkipEmptyParts);
    fromText.removeIf([](const QString& line) { return line.startsWith(u"    "); });
    QCOMPARE(fromJson, fromText);
    // Two empty lists would also compare equal. The bad port and the 0664 mode must give at least
    // two findings.
    QVERIFY(fromText.size() >= 2);
}

void TestCheckCommand::wrongCommandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("unknown option") << QStringList{u"--frobnicate"_qs};
    QTest::newRow("config without file") << QStringList{u"--config"_qs};
}

void TestCheckCommand::wrongCommandLine() {
    QFETCH(QStringList, arguments);
    const Run result = run(arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.output, QString());
    QVERIFY(result.errorOutput.contains(u"torvane check [--json] [--config"_qs));

    // Help that was asked for goes to standard output with status 0, while the same usage after a
    // mistake goes to standard error.
    const Run help = run({u"--help"_qs});
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.output.contains(u"torvane check [--json] [--config"_qs));
}

QTEST_GUILESS_MAIN(TestCheckCommand)
#include "test_check_command.moc"
