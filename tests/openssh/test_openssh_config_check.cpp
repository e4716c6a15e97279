// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The pre-save check: the installed ssh judges the candidate text; its verdict, its line and the
// cases where it must not or cannot run.

#include "openssh_config_check.h"
#include "openssh_test_support.h"
#include "ssh_config_syntax.h"

#include <QStandardPaths>

using namespace openssh_test;

// Hands candidate config texts to OpenSSHConfigCheck and compares outcome, file, line, message and
// status text with what is expected. Most tests let the installed ssh judge; two use shell scripts
// in its place, to stall and to record what they were given. initTestCase writes the files that
// Include lines refer to, and the later tests only read them. The config at configPath() is never
// written here: the path only tells the check where the text belongs and what to call it in its
// results.
class TestOpenSSHConfigCheck : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void goodTextIsAccepted_data();
    void goodTextIsAccepted();
    void rejectedTextNamesLineAndMessage_data();
    void rejectedTextNamesLineAndMessage();
    void errorInIncludedFileNamesThatFile();
    void everyUnknownOptionIsListed();
    void includeLoopIsRejected();
    void matchExecIsNotRun_data();
    void matchExecIsNotRun();
    void byteOrderMarkIsNamed();
    void newerKeywordNamesItsRelease();
    void missingSshSkips_data();
    void missingSshSkips();
    void slowSshTimesOut();
    void copyIsPrivateAndReachesSshAsArguments();
    void includeLinesAreAnchoredInAnyCase_data();
    void includeLinesAreAnchoredInAnyCase();

private:
    // The twenty seconds are far more than ssh needs, so a slow machine does not turn a verdict
    // into a timeout. slowSshTimesOut builds its own check with a short limit.
    OpenSSHConfigCheck check(const QString& program = u"ssh"_qs) const {
        return OpenSSHConfigCheck(program, m_home.path(), std::chrono::seconds(20));
    }
    // Results must name this path, although ssh reads a temporary copy somewhere else.
    QString configPath() const { return m_home.filePath(u".ssh/config"_qs); }

    QTemporaryDir m_home;
};

void TestOpenSSHConfigCheck::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(u"ssh"_qs).isEmpty(), "the OpenSSH client must be installed");
    QVERIFY(m_home.isValid());
    writeFile(m_home.filePath(u".ssh/conf.d/good.conf"_qs), "Host included\n  User inc\n");
    writeFile(m_home.filePath(u".ssh/extra/bad.conf"_qs), "Host bad\n  User x\n  Frobnicate yes\n");
    // Four self-includes multiply at each level: 4, 16, 64 and so on. A look-up that did not
    // remember the files it had read would take very long on this.
    writeFile(m_home.filePath(u".ssh/loop.conf"_qs), "Include loop.conf loop.conf loop.conf loop.conf\n");
    // Only included by the last row of matchExecIsNotRun_data, which expects that the command is
    // not started.
    writeFile(m_home.filePath(u".ssh/runs.conf"_qs), "Match exec \"touch /tmp/never\"\n  User x\n");
}

void TestOpenSSHConfigCheck::goodTextIsAccepted_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << u"Host web\n  HostName web.example.com\n  Port 2222\n"_qs;
    QTest::newRow("crlf") << u"Host web\r\n  Port 22\r\n"_qs;
    QTest::newRow("match host") << u"Match host *.example.com\n  User deploy\n"_qs;
    // "exec" here is the pattern of "host", not a criterion.
    QTest::newRow("exec as a host pattern") << u"Match host exec\n  User x\n"_qs;
    QTest::newRow("relative include") << u"Include conf.d/*.conf\nHost a\n  Port 1\n"_qs;
    QTest::newRow("tilde include") << u"Include ~/.ssh/conf.d/good.conf\n"_qs;
    // A pattern that matches no file is no error for ssh, so the check must not make it one.
    QTest::newRow("include of nothing") << u"Include missing/*.conf\n"_qs;
}

void TestOpenSSHConfigCheck::goodTextIsAccepted() {
    QFETCH(QString, text);
    const ConfigCheckResult result = check().check(text, configPath());
    QVERIFY2(result.accepted(), qPrintable(result.statusText() + u"\n" + result.sshErrorOutput));
    // The status texts are shown to the user in Dutch and are compared word for word, so a change
    // of wording has to be made here too.
    QCOMPARE(result.statusText(), u"OpenSSH accepteert de configuratie."_qs);
}

void TestOpenSSHConfigCheck::rejectedTextNamesLineAndMessage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("message");
    QTest::newRow("unknown option") << u"Host a\n  User x\n  Frobnicate yes\n"_qs << 3
                                    << u"Bad configuration option: frobnicate"_qs;
    QTest::newRow("bad port") << u"Host a\n  Port abc\n"_qs << 2 << u"Bad port 'abc'."_qs;
    QTest::newRow("crlf keeps numbering") << u"Host a\r\n\r\n  Port 99999\r\n"_qs << 3 << u"Bad port '99999'."_qs;
    QTest::newRow("late line") << u"Host a\n  Port 22\n\n\n\nHost b\n  Compression maybe\n"_qs << 7
                               << u"unsupported option \"maybe\"."_qs;
}

void TestOpenSSHConfigCheck::rejectedTextNamesLineAndMessage() {
    QFETCH(QString, text);
    QFETCH(int, line);
    QFETCH(QString, message);
    const ConfigCheckResult result = check().check(text, configPath());
    QVERIFY2(result.rejected(), qPrintable(result.statusText()));
    QVERIFY(result.inCandidate);
    // The message of ssh names the temporary copy; the result must have turned that back into the
    // user's own file.
    QCOMPARE(result.file, configPath());
    QCOMPARE(result.line, line);
    QCOMPARE(result.message, message);
    // The message is filled in last, so a percent sign with a digit inside it would not be taken
    // for a placeholder.
    QCOMPARE(result.statusText(), u"OpenSSH weigert de configuratie: regel %1: %2"_qs.arg(line).arg(message));
}

void TestOpenSSHConfigCheck::errorInIncludedFileNamesThatFile() {
    // Relative to ~/.ssh of the given home, as for the real file, not to the temp copy's folder.
    const ConfigCheckResult result = check().check(u"Host a\n  Port 1\nInclude extra/*.conf\n"_qs, configPath());
    QVERIFY2(result.rejected(), qPrintable(result.statusText()));
    QVERIFY(!result.inCandidate);
    // An error outside the candidate keeps its own path, and its line counts within bad.conf.
    QCOMPARE(result.file, m_home.filePath(u".ssh/extra/bad.conf"_qs));
    QCOMPARE(result.line, 3);
    QVERIFY2(result.statusText().contains(u"bad.conf regel 3: Bad configuration option: frobnicate"),
             qPrintable(result.statusText()));
}

// ssh reads on after an unknown keyword, so one run can yield several problems. They are listed in
// reading order, across the candidate and its includes.
void TestOpenSSHConfigCheck::everyUnknownOptionIsListed() {
    const ConfigCheckResult result =
        check().check(u"Frobnicate yes\nHost a\n  Port 2\n  Wibble 1\nInclude extra/bad.conf\n"_qs, configPath());
    QVERIFY(result.rejected());
    const QString included = m_home.filePath(u".ssh/extra/bad.conf"_qs);
    QCOMPARE(result.problems,
             (QList<ConfigCheckProblem>{{configPath(), 1, true, u"Bad configuration option: frobnicate"_qs},
                                        {configPath(), 4, true, u"Bad configuration option: wibble"_qs},
                                        {included, 3, false, u"Bad configuration option: frobnicate"_qs}}));
    QCOMPARE(result.line, 1);
}

void TestOpenSSHConfigCheck::includeLoopIsRejected() {
    // The look-up for Match exec reads each file once, however often it includes itself.
    const ConfigCheckResult result = check().check(u"Include loop.conf\n"_qs, configPath());
    QVERIFY(result.rejected());
    // ssh gives no line with this message. Zero stands for that, and the status text then leaves
    // out the "regel" part.
    QCOMPARE(result.line, 0);
    QCOMPARE(result.statusText(), u"OpenSSH weigert de configuratie: Too many recursive configuration includes"_qs);
}

// The outcome column holds the enum as an int, so that -1 can mark the row in which the exec sits
// in an included file. %1 becomes the path of the marker that the command would create.
void TestOpenSSHConfigCheck::matchExecIsNotRun_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("outcome");
    // Judged, but reported as not fully checked: which hosts the exec criteria select was not run.
    const int accepted = int(ConfigCheckResult::Outcome::Skipped);
    QTest::newRow("plain") << u"Match exec \"touch %1\"\n  User x\n"_qs << accepted;
    QTest::newRow("any case, after another criterion") << u"  MATCH host a EXEC \"touch %1\"\n"_qs << accepted;
    QTest::newRow("negated") << u"Match !exec \"touch %1\"\n"_qs << accepted;
    QTest::newRow("equals separators") << u"Match=exec=\"touch %1\"\n"_qs << accepted;
    QTest::newRow("two of them, unquoted") << u"Match exec /bin/true user a exec \"touch %1\"\r\n"_qs << accepted;
    // The keywords of such a text are still judged, on the lines where they stand.
    QTest::newRow("bad keyword below") << u"Match exec \"touch %1\"\n  User x\n  Frobnicate 1\n"_qs
                                       << int(ConfigCheckResult::Outcome::Rejected);
    // An included file is ssh's to read: it is not checked.
    QTest::newRow("in an included file") << u"Include runs.conf\n# %1\n"_qs << -1;
}

// Whatever the verdict, the marker file must not appear. After that the rows split in three: not
// checked at all because of an include, rejected for another keyword, or judged with the exec
// criteria left out.
void TestOpenSSHConfigCheck::matchExecIsNotRun() {
    QFETCH(QString, text);
    QFETCH(int, outcome);
    // The commands would touch this file, so its absence shows that none of them ran.
    const QString marker = m_home.filePath(u"ran"_qs);
    const ConfigCheckResult result = check().check(text.arg(marker), configPath());
    QVERIFY(!QFile::exists(marker));
    QCOMPARE(int(result.outcome), outcome < 0 ? int(ConfigCheckResult::Outcome::Skipped) : outcome);
    if (outcome < 0) {
        QCOMPARE(result.skipReason, ConfigCheckResult::SkipReason::MatchExec);
        QVERIFY(result.statusText().startsWith(u"Controle door OpenSSH overgeslagen"));
        QVERIFY(result.statusText().contains(u"Match exec"));
    } else if (result.rejected()) {
        QCOMPARE(result.line, 3);
        QCOMPARE(result.message, u"Bad configuration option: frobnicate"_qs);
    } else {
        QVERIFY2(result.execNotRun, qPrintable(result.sshErrorOutput));
        // Differs from MatchExec above: here ssh did judge the keywords, and the status says what
        // was not carried out.
        QCOMPARE(result.skipReason, ConfigCheckResult::SkipReason::MatchExecNotRun);
        QVERIFY(result.statusText().contains(u"Match exec zijn daarbij niet uitgevoerd"));
    }
}

// A keyword of a newer release: the refusal names the release that reads it.
void TestOpenSSHConfigCheck::newerKeywordNamesItsRelease() {
    const ConfigCheckResult result = check().check(u"Host a\n  WarnWeakCrypto no\n"_qs, configPath());
    // Depends on the installed ssh: one that knows the keyword accepts the text, and then there is
    // no refusal to look at.
    if (result.accepted())
        QSKIP("the installed ssh reads it");
    QVERIFY(result.rejected());
    QCOMPARE(result.line, 2);
    QVERIFY2(result.message.endsWith(u"(vereist OpenSSH ≥ 10.1)"_qs), qPrintable(result.message));
}

// ssh reads a byte order mark as part of the first keyword; the status says so in its own words.
void TestOpenSSHConfigCheck::byteOrderMarkIsNamed() {
    const ConfigCheckResult result = check().check(u"\uFEFFHost a\n  User x\n"_qs, configPath());
    QVERIFY(result.rejected());
    QCOMPARE(result.line, 1);
    QVERIFY2(result.message.contains(u"BOM"), qPrintable(result.message));
}

// One row is an absolute path, the other a bare name that has to be looked up on PATH. Both must
// end in the same skip reason.
void TestOpenSSHConfigCheck::missingSshSkips_data() {
    QTest::addColumn<QString>("program");
    QTest::newRow("path that does not exist") << u"/nonexistent/bin/ssh"_qs;
    QTest::newRow("name not on PATH") << u"torvane-no-such-ssh"_qs;
}

void TestOpenSSHConfigCheck::missingSshSkips() {
    QFETCH(QString, program);
    // A text that ssh would reject: a Skipped outcome then shows that no verdict was made up for
    // the absent program.
    const ConfigCheckResult result = check(program).check(u"Frobnicate yes\n"_qs, configPath());
    QCOMPARE(result.outcome, ConfigCheckResult::Outcome::Skipped);
    QCOMPARE(result.skipReason, ConfigCheckResult::SkipReason::SshMissing);
    QCOMPARE(result.statusText(), u"Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd."_qs);
}

void TestOpenSSHConfigCheck::slowSshTimesOut() {
    // exec replaces the shell with sleep, so ending the process leaves no child behind. Thirty
    // seconds against a limit of 300 milliseconds makes the timeout certain.
    const QString fake = writeFakeSsh(m_home.filePath(u"bin/slow-ssh"_qs), "exec sleep 30\n");
    const OpenSSHConfigCheck slow(fake, m_home.path(), std::chrono::milliseconds(300));
    const ConfigCheckResult result = slow.check(u"Host a\n"_qs, configPath());
    QCOMPARE(result.outcome, ConfigCheckResult::Outcome::Skipped);
    QCOMPARE(result.skipReason, ConfigCheckResult::SkipReason::Timeout);
    QVERIFY(result.statusText().startsWith(u"Controle door OpenSSH overgeslagen"));
}

void TestOpenSSHConfigCheck::copyIsPrivateAndReachesSshAsArguments() {
    // The fake records what it was given, then fails like ssh does on a bad line.
    const QString record = m_home.filePath(u"record"_qs);
    // In the script $3 is the path of the copy, after -G and -F. It writes its arguments one per
    // line, then the modes of the copy and of its folder, then the copy's content. Last it prints
    // an error in the form ssh uses and exits with 255, so the check has something to parse.
    const QString fake = writeFakeSsh(m_home.filePath(u"bin/recording-ssh"_qs),
                                      "printf '%s\\n' \"$@\" > '" + record.toUtf8() +
                                          "'\n"
                                          "stat -c '%a' \"$3\" \"$(dirname \"$3\")\" >> '" +
                                          record.toUtf8() +
                                          "'\n"
                                          "cat \"$3\" >> '" +
                                          record.toUtf8() +
                                          "'\n"
                                          "echo \"$3 line 2: Bad number 'x; rm -rf /'.\" >&2\nexit 255\n");
    // The Port value would do harm if a shell ever saw it. The Include line mixes a quoted
    // relative path containing a space, an absolute path and a comment; the rewritten line quotes
    // both paths and drops the comment.
    const QString text = u"Host a\n  Port x; rm -rf /\n  Include \"sub dir/*.conf\" /abs/x.conf # note\n"_qs;
    const ConfigCheckResult result = check(fake).check(text, configPath());
    QVERIFY(result.rejected());
    QCOMPARE(result.line, 2);
    QCOMPARE(result.message, u"Bad number 'x; rm -rf /'."_qs);

    QFile file(record);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    QCOMPARE(lines.mid(0, 2), (QStringList{u"-G"_qs, u"-F"_qs}));
    QCOMPARE(lines.value(3), u"--"_qs);
    // 600 for the copy and 700 for its folder, so other users can read neither.
    QCOMPARE(lines.mid(5, 2), (QStringList{u"600"_qs, u"700"_qs}));
    // Same lines, the relative Include made absolute against the home's .ssh.
    QCOMPARE(lines.mid(7, 3),
             (QStringList{u"Host a"_qs, u"  Port x; rm -rf /"_qs,
                          u"Include \"%1/.ssh/sub dir/*.conf\" \"/abs/x.conf\""_qs.arg(m_home.path())}));
    QVERIFY(!QFile::exists(lines.value(2))); // the copy is gone afterwards
}

void TestOpenSSHConfigCheck::includeLinesAreAnchoredInAnyCase_data() {
    // %1 stands for the home's .ssh folder, %2 for the home. Only Include lines change, and every other unit stays.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("anchored");
    QTest::newRow("first line, no line feed") << u"include a.conf"_qs << u"Include \"%1/a.conf\""_qs;
    // A rewritten line loses its indentation and gets the spelling "Include", but keeps its CRLF.
    // The path a.conf goes under .ssh, while ~/b goes under the home.
    QTest::newRow("any case, CRLF, between hosts") << u"Host x\r\n\tINCLUDE a.conf ~/b\r\nHost y\r\n"_qs
                                                   << u"Host x\r\nInclude \"%1/a.conf\" \"%2/b\"\r\nHost y\r\n"_qs;
    QTest::newRow("equals sign, last line")
        << u"Host x\n  iNcLuDe=conf.d/*\n"_qs << u"Host x\nInclude \"%1/conf.d/*\"\n"_qs;
    // "include" as a host pattern, as a value, within a comment or as the start of a longer word
    // is no Include line, so the text must come back unchanged.
    QTest::newRow("the word elsewhere") << u"Host include\n  User include # include x\n# Include y\nIncludes z\n"_qs
                                        << u"Host include\n  User include # include x\n# Include y\nIncludes z\n"_qs;
    // With nothing relative on it the line is left exactly as typed, without added quotes.
    QTest::newRow("absolute paths stay") << u"Include /etc/ssh/x.conf\n"_qs << u"Include /etc/ssh/x.conf\n"_qs;
    // Only the first word of a line is the keyword, so the second "include" of the Include line is
    // a path and is anchored like any other.
    QTest::newRow("two on one line") << u"Host a include\ninclude a include\n"_qs
                                     << u"Host a include\nInclude \"%1/a\" \"%1/include\"\n"_qs;
}

void TestOpenSSHConfigCheck::includeLinesAreAnchoredInAnyCase() {
    QFETCH(QString, text);
    QFETCH(QString, anchored);
    const QString ssh = m_home.filePath(u".ssh"_qs);
    QCOMPARE(check().anchorIncludes(text), anchored.arg(ssh, m_home.path()));
    // The Include lines a save looks at again are the same lines.
    QStringList arguments;
    // Gathers the arguments of all Include lines into one list in text order. For the last row
    // that is "a" and "include".
    for (const openssh::ConfigLine& line : openssh::tokenizeText(text))
        if (line.keyword == u"include")
            arguments.append(line.arguments);
    // Compared with the raw text and not the anchored one, so the arguments must come back as the
    // user typed them.
    QCOMPARE(OpenSSHConfigCheck::includeArguments(text), arguments);
}

QTEST_GUILESS_MAIN(TestOpenSSHConfigCheck)
#include "test_openssh_config_check.moc"
