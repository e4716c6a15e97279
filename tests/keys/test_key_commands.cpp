// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The key actions' command lines, read back by a real sh, and their host edit, read back by ssh -G.

#include "host_rules.h"
#include "key_commands.h"
#include "ssh_config_parser.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The words sh makes of a command line: its program replaced by printf, so nothing runs but printf.
QStringList wordsOf(const QString& command, QString* environment = nullptr) {
    QString line = command;
    if (line.startsWith(u"SSH_AUTH_SOCK=")) {
        // The search is for " ssh-" and not for the first space, because the quoted socket path
        // may hold one: in SSH_AUTH_SOCK='/run/agent sock' ssh-add, the first space lies inside
        // the quotes.
        const qsizetype space = line.indexOf(u" ssh-");
        if (environment)
            *environment = line.left(space);
        line = line.mid(space + 1);
    }
    const qsizetype space = line.indexOf(u' ');
    QProcess sh;
    // printf reuses its format for each remaining argument, so every word sh arrives at comes out
    // on a line of its own. Quoting, globs and substitutions are still handled by sh, as they
    // would be for the real program.
    sh.start(u"sh"_qs, {u"-c"_qs, u"printf '%s\\n' "_qs + line.mid(space + 1)});
    sh.waitForFinished(10000);
    QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(u'\n');
    // The output ends in a line feed, so the split leaves an empty last element: "--\n/k\n" gives
    // "--", "/k" and "". With no output at all the split still yields one empty string, so there
    // is something to remove.
    words.removeLast();
    // The program name comes from the raw text, not from sh, since printf took its place.
    return QStringList{line.left(space)} + words;
}

} // namespace

class TestKeyCommands : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void commandsKeepEveryWord_data();
    void commandsKeepEveryWord();
    void refusedTargets();
    void useIdentityFileAsSshReadsIt_data();
    void useIdentityFileAsSshReadsIt();
};

void TestKeyCommands::commandsKeepEveryWord_data() {
    QTest::addColumn<QString>("path");
    QTest::newRow("plain") << u"/home/me/.ssh/id_ed25519"_qs;
    QTest::newRow("space") << u"/home/me/my keys/id x"_qs;
    QTest::newRow("quote") << u"/home/me/it's"_qs;
    // Left unquoted, this path would make sh run touch, and the file would then be found at the
    // end of commandsKeepEveryWord().
    QTest::newRow("substitution") << u"/tmp/$(touch /tmp/torvane-owned)`id`"_qs;
    QTest::newRow("glob and semicolon") << u"/tmp/*; echo hi"_qs;
}

void TestKeyCommands::commandsKeepEveryWord() {
    QFETCH(QString, path);
    QString environment;
    QCOMPARE(wordsOf(keycommands::addToAgent(path, u"/run/agent sock"_qs), &environment),
             (QStringList{u"ssh-add"_qs, u"--"_qs, path}));
    QCOMPARE(environment, u"SSH_AUTH_SOCK='/run/agent sock'"_qs);
    QCOMPARE(wordsOf(keycommands::addToAgent(path)), (QStringList{u"ssh-add"_qs, u"--"_qs, path}));
    // installOnHost() and newKey() give a result that can be empty, hence the dereference;
    // refusedTargets() covers the empty case.
    QCOMPARE(wordsOf(*keycommands::installOnHost(path + u".pub"_qs, u"web"_qs)),
             (QStringList{u"ssh-copy-id"_qs, u"-i"_qs, path + u".pub"_qs, u"web"_qs}));
    QCOMPARE(wordsOf(*keycommands::newKey(u"ed25519"_qs, path, u"me@host $HOME"_qs)),
             (QStringList{u"ssh-keygen"_qs, u"-t"_qs, u"ed25519"_qs, u"-f"_qs, path, u"-C"_qs, u"me@host $HOME"_qs}));
    QVERIFY(!QFile::exists(u"/tmp/torvane-owned"_qs));
}

void TestKeyCommands::refusedTargets() {
    // A host that starts with "-" would be read as an option, not as a destination.
    QVERIFY(!keycommands::installOnHost(u"/k.pub"_qs, u"-oProxyCommand=touch /tmp/x"_qs));
    // Unquoted, a line feed ends a shell command, so the rest would run as a command of its own.
    QVERIFY(!keycommands::installOnHost(u"/k.pub"_qs, u"web\nrm"_qs));
    QVERIFY(!keycommands::newKey(u"dsa"_qs, u"/k"_qs, u"c"_qs));
    QVERIFY(!keycommands::newKey(u"ed25519"_qs, u"/k\n"_qs, u"c"_qs));
    // A relative name that starts with "-" stays a file name.
    QCOMPARE(wordsOf(*keycommands::newKey(u"rsa"_qs, u"-key"_qs, u"c"_qs)).mid(1),
             (QStringList{u"-t"_qs, u"rsa"_qs, u"-b"_qs, u"4096"_qs, u"-f"_qs, u"./-key"_qs, u"-C"_qs, u"c"_qs}));
}

void TestKeyCommands::useIdentityFileAsSshReadsIt_data() {
    QTest::addColumn<QString>("file"); // under the home
    QTest::addColumn<bool>("identitiesOnly");
    QTest::newRow("under ~/.ssh") << u".ssh/id_work"_qs << false;
    QTest::newRow("with a space") << u".ssh/my key"_qs << true;
}

void TestKeyCommands::useIdentityFileAsSshReadsIt() {
    QFETCH(QString, file);
    QFETCH(bool, identitiesOnly);
    QTemporaryDir home;
    const SSHConfigParser parser;
    SSHConfigDocument document = parser.parse(u"Host web\n  User me\n"_qs).document;
    // A reference into the document, so that the edit below is part of what render() writes.
    SSHHost& host = document.hosts.first();
    const QString path = home.filePath(file);
    QVERIFY(keycommands::useIdentityFile(host, path, home.path(), identitiesOnly));
    QVERIFY(!keycommands::useIdentityFile(host, path, home.path(), identitiesOnly)); // once is enough
    QCOMPARE(rules::optionValue(host, u"IdentityFile"),
             std::optional<QString>(keycommands::identityFileValue(path, home.path())));

    const QString config = home.filePath(u"config"_qs);
    QFile out(config);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(parser.render(document).toUtf8());
    // Closing flushes the buffered text, so ssh reads the complete file.
    out.close();
    QProcess ssh;
    // -G prints the resolved options without connecting, and -F makes ssh read this file instead
    // of the user's and the system's configuration.
    ssh.start(u"ssh"_qs, {u"-G"_qs, u"-F"_qs, config, u"web"_qs});
    QVERIFY(ssh.waitForFinished(20000));
    const QString effective = QString::fromUtf8(ssh.readAllStandardOutput());
    // The path passed in was absolute, yet ssh must report it under "~/" and, for "my key", as one
    // unquoted value. The line feeds on both sides make it match a whole line.
    QVERIFY2(effective.contains(u"\nidentityfile ~/"_qs + file + u'\n'), qPrintable(effective));
    // Compared both ways: the row with false also fails if the option was written unasked.
    QCOMPARE(effective.contains(u"\nidentitiesonly yes\n"_qs), identitiesOnly);
}

QTEST_GUILESS_MAIN(TestKeyCommands)
#include "test_key_commands.moc"
