// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Our evaluation of OpenSSH's rules against OpenSSH itself: for every concrete name of every fixture, each
// key the evaluator reports must be what `ssh -G` prints, and every key it does not report must be at
// ssh's default. Then the shadowed-option flags on a table of small configurations.

#include "openssh_test_support.h"
#include "ssh_config_evaluator.h"
#include "ssh_config_syntax.h"

#include <QDirIterator>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace openssh_test;

namespace {

// Looks the user up by real uid in the passwd database instead of trusting USER. The evaluator
// gets this name for "Match localuser", and the ssh child runs under the same uid, so both judge
// the criterion for the same person. A uid with no entry gives an empty string.
QString localUserName() {
    const passwd* entry = getpwuid(getuid());
    return entry ? QString::fromLocal8Bit(entry->pw_name) : QString();
}

// Copies files only, so an empty directory does not appear in the copy. QDir::Hidden is needed
// twice over: to list dot files and to let the iterator descend into a directory such as .ssh.
void copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(path));
        // `from` must have no trailing slash: with from = "/d/home", the path
        // "/d/home/.ssh/block.inc" leaves "/.ssh/block.inc", whose leading slash joins it to `to`.
        writeFile(to + path.mid(from.size()), file.readAll());
    }
}

// An unreadable fixture aborts the whole run, because an empty text in its place would be judged
// as an empty configuration.
QString readText(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

using KeyValues = QMap<QString, QStringList>;

// Case does not matter here. A word outside the list, such as "ask", is not a flag and goes on to
// the rules for its key.
bool isFlagWord(const QString& v) {
    static const QStringList words{u"yes"_qs, u"no"_qs, u"true"_qs, u"false"_qs, u"off"_qs};
    return words.contains(v.toLower());
}

// What ssh -G prints for a value as written; these are the only rewrites ssh makes on the fixtures' values.
QString normalised(const QString& key, QString value, const QString& alias) {
    // Runs before the rules for single keys, so it applies whatever the key is. judge() passes
    // both sides through here: "No" from the configuration and "false" from ssh both become "no"
    // and compare equal.
    if (isFlagWord(value)) // yes/true and no/false/off are the same setting; ssh prints either spelling
        return value.toLower() == u"yes" || value.toLower() == u"true" ? u"yes"_qs : u"no"_qs;
    // For alias "a", "%h.example" becomes "a.example", and "H2.Example" becomes "h2.example".
    if (key == u"hostname") // %h expanded, then lowered
        return value.replace(u"%h"_qs, alias).replace(u"%%"_qs, u"%"_qs).toLower();
    // "1000 x:1" splits into "1000", which has no colon and stays, and "x:1", which becomes
    // "[x]:1". A part that already starts with a bracket is left alone, so ssh's own output passes
    // through unchanged. The last colon is the one before the port, which matters for a host that
    // itself contains colons.
    if (key == u"localforward" || key == u"remoteforward") {
        // "8080 localhost:80" is printed as "8080 [localhost]:80".
        QStringList parts = value.split(u' ');
        for (QString& part : parts)
            if (const qsizetype colon = part.lastIndexOf(u':'); colon > 0 && !part.startsWith(u'['))
                part = u'[' + part.left(colon) + u"]:" + part.mid(colon + 1);
        return parts.join(u' ');
    }
    // The level may be written in either case in the configuration, while ssh prints it in
    // capitals.
    if (key == u"loglevel")
        return value.toUpper();
    return value;
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in the order declared, calling each _data()
// slot to make the rows of the test it is named after. All tests share one temporary directory:
// working files such as judged.config are overwritten by each use, and files a test adds under the
// home directory stay there for the tests after it.
class TestSSHConfigEvaluator : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void effectiveValuesMatchSsh_data();
    void effectiveValuesMatchSsh();
    void charactersAsSshReadsThem_data();
    void charactersAsSshReadsThem();
    void randomConfigsMatchSsh();
    void sourcesNameFileAndLine();
    void includedBlocksAreListed();
    void undecidedMatchIsReported();
    void newerMatchCriteriaAsConnectMeetsThem_data();
    void newerMatchCriteriaAsConnectMeetsThem();
    void includeLoopStopsAtTheDepthLimit();
    void hostileIncludesAreSkipped_data();
    void hostileIncludesAreSkipped();
    void sharedEvaluatorIsOnePerInputs();
    void shadowedOptions_data();
    void shadowedOptions();

private:
    KeyValues sshG(const QString& configPath, const QString& alias, QString* errors = nullptr) const;
    QString prepared(const QString& text, QString* sshText) const;
    void judge(const QString& text, const QStringList& extraAliases);

    // Full path of the ssh client, found once so that every run uses the same binary.
    QString m_ssh;
    QTemporaryDir m_dir;
    // Stands in for the user's home on both sides: ssh gets it through HOME and the evaluator as
    // an argument. If the two differed, relative and "~" includes would name different files.
    QString m_home;
};

// If a check fails here, Qt Test runs none of the test functions, so they can rely on m_ssh and
// m_home being set.
void TestSSHConfigEvaluator::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(u"ssh"_qs);
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client must be installed");
    QVERIFY(m_dir.isValid());
    m_home = m_dir.filePath(u"home"_qs);
    // The tests work on a copy because some of them write their own files into .ssh, which must
    // not end up in the source tree.
    copyTree(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/home"), m_home);
    // What the judged fixtures of the config tests pull in.
    writeFile(m_dir.filePath(u"conf.d/extra.conf"_qs), "Host included\n  HostName included.example.com\n  User inc\n");
    // Fixtures reach these two files through the @DIR@ placeholder, which prepared() replaces with
    // the path of m_dir.
    writeFile(m_dir.filePath(u"conf.d/in-block.inc"_qs), "  Port 4022\n  User from-include\n");
}

// Runs ssh -G for one name and returns its output as lower-case key to values, in the order
// printed; a key printed on several lines keeps them all. An empty map means that ssh refused the
// configuration or the name, with the reason in `errors` if the caller asked for it.
KeyValues TestSSHConfigEvaluator::sshG(const QString& configPath, const QString& alias, QString* errors) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, m_home); // ssh reads "~" in Include through HOME
    process.setProcessEnvironment(env);
    process.setStandardInputFile(QProcess::nullDevice());
    // With -F, ssh leaves out the system-wide configuration, so the machine's own settings cannot
    // colour the result. "--" ends the options, so an alias that starts with "-" is still taken as
    // a name.
    process.start(m_ssh, {u"-G"_qs, u"-F"_qs, configPath, u"--"_qs, alias});
    // Also false when ssh could not be started at all, not just after 30 seconds.
    if (!process.waitForFinished(30000))
        qFatal("ssh -G did not finish");
    if (errors)
        *errors = QString::fromUtf8(process.readAllStandardError());
    KeyValues values;
    // Returns before any output is parsed, because prepared() and judge() both take an empty map
    // as the sign of a refusal.
    if (process.exitCode() != 0)
        return values;
    // Splits at LF alone and trims nothing, so a CR or other odd character inside a value survives
    // to be compared.
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        // "port 2201" gives key "port" and value "2201"; just the first space divides, so
        // "localforward 1000 [x]:1" keeps its whole value. Without a space, left(-1) is the full
        // line and the value is empty.
        values[line.left(space).toLower()].append(space < 0 ? QString() : line.mid(space + 1));
    }
    return values;
}

// The fixture's text for the evaluator, and in `sshText` the same with the lines ssh refuses blanked out
// (the evaluator must ignore those lines as ssh would if it carried on).
QString TestSSHConfigEvaluator::prepared(const QString& original, QString* sshText) const {
    // The returned text keeps the lines ssh refuses, since the evaluator has to cope with them;
    // they are cleared in `lines` alone, which becomes sshText.
    const QString text = QString(original).replace(u"@DIR@"_qs, m_dir.path());
    QStringList lines = text.split(u'\n');
    const QString probe = m_dir.filePath(u"probe.config"_qs);
    static const QRegularExpression badLine(u"line (\\d+): Bad configuration option"_qs);
    // Each pass writes the probe file, lets ssh read it, and clears the first line it complains
    // about. The loop ends when ssh prints a configuration, or after 20 passes; if ssh still
    // refuses the text then, judge() fails on the empty result.
    for (int attempt = 0; attempt < 20; ++attempt) {
        writeFile(probe, lines.join(u'\n'));
        QString errors;
        if (!sshG(probe, u"x"_qs, &errors).isEmpty())
            break;
        const auto m = badLine.match(errors);
        // Any complaint other than an unknown option means the fixture itself is wrong, and
        // blanking lines would hide that.
        if (!m.hasMatch())
            qFatal("ssh refuses the fixture: %s", qPrintable(errors));
        lines[m.captured(1).toInt() - 1].clear();
    }
    *sshText = lines.join(u'\n');
    return text;
}

// One row per *.config file in the three directories, so a new fixture is picked up by being put
// there. The row carries the full path and is named after the file.
void TestSSHConfigEvaluator::effectiveValuesMatchSsh_data() {
    QTest::addColumn<QString>("fixture");
    for (const QString& dir :
         {QStringLiteral(TORVANE_CONFIG_TEST_DATA_DIR "/judged"), QStringLiteral(TORVANE_CONFIG_TEST_DATA_DIR "/data"),
          QStringLiteral(TORVANE_TEST_DATA_DIR "/data")})
        for (const QString& name : QDir(dir).entryList({u"*.config"_qs}))
            QTest::newRow(qPrintable(name)) << dir + u'/' + name;
}

void TestSSHConfigEvaluator::effectiveValuesMatchSsh() {
    QFETCH(QString, fixture);
    // No extra names: the fixture has to supply them itself, through its blocks or a "# judge:"
    // line.
    judge(readText(fixture), {});
}

void TestSSHConfigEvaluator::charactersAsSshReadsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("aliases");
    // Only LF ends a line, only space and tab split words; everything else is part of a word.
    QTest::newRow("NBSP in a pattern") << u"Host web\u00a0prod\n  Port 1\nHost web\n  Port 2\n"_qs
                                       << QStringList{u"web"_qs, u"web\u00a0prod"_qs};
    // judge() drops the pattern "a\rb" because it holds a control character, so "a" and "b" are
    // asked for here: a reader that ended the line or the word at the CR would give them the wrong
    // block's settings.
    QTest::newRow("lone CR") << u"Host a\rb\n  Port 3\nHost a\n  User x\ry\n  Port\r4\n"_qs
                             << QStringList{u"a"_qs, u"b"_qs};
    QTest::newRow("CR LF") << u"Host a\r\n  Port 5\r\n  User \"q u\"\r\n"_qs << QStringList{u"a"_qs};
    QTest::newRow("U+2028, NEL, VT, FF")
        << u"Host a\u2028b c\u0085d\n  User u\u000bv\n  Port 6\u000c\nHost b\n  Port 7\n"_qs
        << QStringList{u"a\u2028b"_qs, u"b"_qs, u"c\u0085d"_qs};
    // Patterns are matched on UTF-8 bytes: "?" is one byte and "é" two.
    QTest::newRow("patterns count bytes")
        << u"Host caf?\n  Port 9\nHost caf??\n  Port 10\nMatch originalhost caf?,!ca?\n  User bytes\n"_qs
        << QStringList{u"café"_qs};
    // "b" stands behind the comment sign; judging it shows whether the evaluator took it for a
    // second pattern. The "#" inside the quotes and the one in the middle of a word test the
    // places where it may not start a comment.
    QTest::newRow("comments and escapes")
        << u"Host a # b\n  User \"x # y\"\n  HostName h\\ x#y\n  Port 8 # 9\n"_qs << QStringList{u"a"_qs, u"b"_qs};
}

void TestSSHConfigEvaluator::charactersAsSshReadsThem() {
    QFETCH(QString, text);
    QFETCH(QStringList, aliases);
    judge(text, aliases);
}

// Seeded random configurations of blocks, Match criteria, separators and accumulating keywords: the
// evaluator must agree with ssh on each of them. A failure prints the configuration.
void TestSSHConfigEvaluator::randomConfigsMatchSsh() {
    // The fixed seed gives the same numbers in every run, so a failing round can be repeated.
    // Adding an entry to one of the lists, or one more draw, changes the configurations that
    // follow.
    QRandomGenerator random(20261218);
    // bounded() excludes its upper end, so the index is always valid as long as the list is not
    // empty.
    auto pick = [&](const QStringList& list) { return list[random.bounded(int(list.size()))]; };
    // Chosen to overlap on the names judged below: "a" and "A" differ in case, "ab" meets both
    // "a*" and "?b", and a Host line made up of negated patterns alone matches nothing.
    const QStringList patterns{u"a"_qs,  u"b"_qs,  u"c"_qs,  u"A"_qs, u"a*"_qs,
                               u"?b"_qs, u"!a"_qs, u"!c"_qs, u"*"_qs, u"*.example"_qs};
    // "host" looks at the host name as set so far and "originalhost" at the name typed, so these
    // criteria are paired with the HostName values below: "HostName %h.example" turns "a" into a
    // name that "host *.example" matches. "final" makes ssh read the configuration a second time.
    const QStringList criteria{u"host a"_qs,
                               u"host *.example"_qs,
                               u"host A,!b"_qs,
                               u"originalhost a,b"_qs,
                               u"!originalhost c"_qs,
                               u"user u1"_qs,
                               u"user root,u2"_qs,
                               u"localuser root"_qs,
                               u"all"_qs,
                               u"final"_qs,
                               u"!host h1.example"_qs,
                               u"canonical"_qs};
    // Holds rival values for one key (two Users, two Ports), where the first one met counts, keys
    // that collect several values (IdentityFile, the forwards), and options that act on others:
    // "SendEnv -A" takes back an earlier A, and ProxyJump and ProxyCommand shut each other out.
    const QStringList options{u"User u1"_qs,
                              u"User u2"_qs,
                              u"Port 2201"_qs,
                              u"Port 2202"_qs,
                              u"HostName h1.example"_qs,
                              u"HostName %h.example"_qs,
                              u"HostName H2.Example"_qs,
                              u"IdentityFile k1"_qs,
                              u"IdentityFile k2"_qs,
                              u"CertificateFile c1"_qs,
                              u"LocalForward 1000 x:1"_qs,
                              u"RemoteForward 2000 y:2"_qs,
                              u"DynamicForward 3000"_qs,
                              u"SendEnv A B"_qs,
                              u"SendEnv -A C"_qs,
                              u"SetEnv X=1 Y=2"_qs,
                              u"SetEnv Z=3"_qs,
                              u"ProxyJump j1"_qs,
                              u"ProxyCommand nc %h %p"_qs,
                              u"Compression yes"_qs,
                              u"Compression no"_qs,
                              u"ServerAliveInterval 5"_qs,
                              u"ConnectTimeout 9"_qs,
                              u"ClearAllForwardings yes"_qs,
                              u"StrictHostKeyChecking no"_qs};
    const QStringList separators{u" "_qs, u"="_qs, u" = "_qs, u"\t"_qs, u"  "_qs};
    // Rewrites an option without changing its meaning: "Port 2201" may come out as a tab followed
    // by "port=2201".
    auto optionLine = [&]() -> QString {
        QString line = pick(options);
        const qsizetype space = line.indexOf(u' ');
        QString keyword = line.left(space);
        // One keyword in four changes case, since keywords are read without regard to it.
        if (random.bounded(4) == 0)
            keyword = random.bounded(2) ? keyword.toLower() : keyword.toUpper();
        // Just the first space is replaced by the separator; the rest of the value, as in "1000
        // x:1", keeps its own.
        return pick({u"  "_qs, u"\t"_qs, QString()}) + keyword + pick(separators) + line.mid(space + 1);
    };
    for (int round = 0; round < 60; ++round) {
        QString text;
        // None to two options ahead of the first block, which apply to every name.
        for (int i = random.bounded(3); i > 0; --i)
            text += optionLine() + u'\n';
        // One to five blocks, the upper bound being excluded.
        for (int block = random.bounded(1, 6); block > 0; --block) {
            if (random.bounded(3) == 0) {
                QStringList match;
                for (int c = random.bounded(1, 3); c > 0; --c)
                    match << pick(criteria);
                // ssh accepts "all" alone or right after "canonical" or "final" and rejects other
                // combinations. A rejected Match line is not an unknown option, so prepared()
                // would abort the run on it.
                if (match.contains(u"all"_qs))
                    match = {u"all"_qs};
                text += u"Match " + match.join(u' ') + u'\n';
            } else {
                QStringList host;
                for (int p = random.bounded(1, 4); p > 0; --p)
                    host << pick(patterns);
                text += pick({u"Host "_qs, u"Host="_qs, u"host "_qs}) + host.join(u' ') + u'\n';
            }
            // None to three options, so empty blocks occur too.
            for (int o = random.bounded(0, 4); o > 0; --o)
                text += optionLine() + u'\n';
        }
        // Given explicitly because a random configuration may hold nothing but wildcards and
        // negations, which leave judge() no name of its own.
        const QStringList names{u"a"_qs, u"b"_qs, u"c"_qs, u"A"_qs, u"ab"_qs, u"x.example"_qs};
        judge(text, names);
        // A failed check inside judge() returns from judge() alone; without this test the loop
        // would go on and bury the configuration that failed.
        if (QTest::currentTestFailed()) {
            qWarning("failing configuration (round %d):\n%s", round, qPrintable(text));
            return;
        }
        // A line flagged as shadowed is used for no name: without it, ssh -G prints the same for every name.
        const QString path = writeFile(m_dir.filePath(u"random.config"_qs), text);
        // Built from the text as generated, with no Include in it, so the line number of each
        // flagged option is a line of `text`.
        const SSHConfigEvaluator evaluator(text, path, m_home, localUserName());
        for (const ShadowedOption& shadowed : evaluator.shadowedOptions()) {
            QStringList lines = text.split(u'\n');
            // Clearing the line keeps all others at their numbers. Each flagged line is taken out
            // on its own, from a fresh copy, so a wrong flag can be pinned to its line.
            lines[shadowed.option.line - 1].clear();
            const QString without = writeFile(m_dir.filePath(u"without.config"_qs), lines.join(u'\n'));
            for (const QString& name : names) {
                // Compares the complete output, so a change in any key or in the order of a
                // repeated one counts as use of the line.
                if (sshG(path, name) != sshG(without, name)) {
                    qWarning("line %d is not shadowed for %s in:\n%s", shadowed.option.line, qPrintable(name),
                             qPrintable(text));
                    QFAIL("a flagged line is used");
                }
            }
        }
    }
}

// Compares evaluator and ssh in both directions for each name: what the evaluator reports must be
// printed by ssh, and what ssh prints beyond that must be its default. The evaluator reads the
// full text while ssh reads the one with refused lines blanked. A failure returns at the first
// difference.
void TestSSHConfigEvaluator::judge(const QString& original, const QStringList& extraAliases) {
    QString sshText;
    const QString text = prepared(original, &sshText);
    const QString configPath = writeFile(m_dir.filePath(u"judged.config"_qs), sshText);
    const QString emptyPath = writeFile(m_dir.filePath(u"empty.config"_qs), QByteArray());
    const SSHConfigEvaluator evaluator(text, configPath, m_home, localUserName());

    QStringList aliases;
    for (const ConfigBlock& block : evaluator.blocks())
        for (const QString& pattern : block.patterns)
            if (!pattern.contains(u'*') && !pattern.contains(u'?') && !pattern.startsWith(u'!'))
                aliases << pattern;
    // A fixture with wildcards alone names its cases in a comment: "# judge: web-1 db" adds
    // "web-1" and "db". (?m) lets ^ and $ match at every line; the first such line is the one
    // used.
    static const QRegularExpression judgeLine(u"(?m)^# judge:(.*)$"_qs);
    if (const auto m = judgeLine.match(text); m.hasMatch())
        aliases << m.captured(1).split(u' ', Qt::SkipEmptyParts);
    aliases << extraAliases;
    aliases.removeDuplicates();
    // ssh refuses a name with a control character on its command line.
    aliases.removeIf(
        [](const QString& a) { return std::any_of(a.begin(), a.end(), [](QChar c) { return c < u' '; }); });
    // With no names the loop below would not run, and the fixture would pass without a single
    // comparison.
    QVERIFY(!aliases.isEmpty());

    for (const QString& alias : std::as_const(aliases)) {
        const KeyValues actual = sshG(configPath, alias);
        // Defaults are asked for per name because some depend on it: without a HostName, ssh
        // prints the name itself.
        const KeyValues defaults = sshG(emptyPath, alias);
        QVERIFY2(!actual.isEmpty(), qPrintable(alias));
        const EffectiveConfig effective = evaluator.evaluate(alias);
        QSet<QString> reported;
        for (const EffectiveOption& option : effective.options) {
            reported.insert(option.key);
            QStringList expected;
            for (const EffectiveValue& value : option.values) {
                // "SetEnv X=1 Y=2" is one value with two arguments, but two lines in ssh's output,
                // so the arguments are listed one by one to line up with them.
                if (option.key == u"setenv") // printed one variable per line
                    for (const QString& word : value.arguments)
                        expected << word;
                else
                    expected << normalised(option.key, value.text, alias);
            }
            // ssh's side is normalised as well, so a difference in spelling that normalised()
            // evens out cannot fail the test.
            QStringList printed;
            for (const QString& value : actual.value(option.key))
                printed << normalised(option.key, value, alias);
            // List equality checks number and order too, which matters for keys that collect
            // values, such as identityfile.
            if (printed != expected)
                QFAIL(qPrintable(u"%1: %2: evaluator %3, ssh -G %4"_qs.arg(alias, option.key, expected.join(u" | "),
                                                                           printed.join(u" | "))));
        }
        // Whatever we do not report, the configuration did not set: ssh must print its default there.
        for (auto it = actual.cbegin(); it != actual.cend(); ++it) {
            if (reported.contains(it.key()))
                continue;
            if (it.value() != defaults.value(it.key()))
                QFAIL(qPrintable(u"%1: %2 = %3 in ssh -G, not reported by the evaluator"_qs.arg(
                    alias, it.key(), it.value().join(u" | "))));
        }
    }
}

void TestSSHConfigEvaluator::sourcesNameFileAndLine() {
    const QString text = readText(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/include.config"));
    // The text is handed over directly and this test writes no such file; the path serves to name
    // the sources in the results.
    const QString main = m_dir.filePath(u"main.config"_qs);
    const SSHConfigEvaluator evaluator(text, main, m_home, localUserName());
    const EffectiveConfig config = evaluator.evaluate(u"web-1"_qs);
    const QString ssh = m_home + u"/.ssh/"_qs;

    struct Expected {
        QString key;
        QString file;
        int line;
        QString value;
    };
    const QList<Expected> expected{
        {u"compression"_qs, ssh + u"conf.d/10-first.conf"_qs, 2, u"yes"_qs},
        {u"user"_qs, ssh + u"block.inc"_qs, 1, u"blockuser"_qs},
        {u"identityfile"_qs, ssh + u"block.inc"_qs, 2, u"~/.ssh/block_key"_qs},
        {u"hostname"_qs, main, 8, u"web1.example.com"_qs},
        {u"serveraliveinterval"_qs, main, 14, u"40"_qs},
    };
    // Checked first, because a mismatch ends the test here and the loop can then index both lists
    // by the same number.
    QCOMPARE(config.options.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i) {
        QCOMPARE(config.options[i].key, expected[i].key);
        // The outer parentheses are for the preprocessor, which does not respect braces and would
        // split the macro's arguments at the comma.
        QCOMPARE(config.options[i].values.value(0).source, (ConfigSource{expected[i].file, expected[i].line}));
        QCOMPARE(config.options[i].values.value(0).text, expected[i].value);
    }
    QCOMPARE(config.appliedBlocks, (QList<ConfigSource>{{main, 6}, {main, 13}}));
}

void TestSSHConfigEvaluator::includedBlocksAreListed() {
    const QString text = readText(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/include.config"));
    const QString main = m_dir.filePath(u"main.config"_qs);
    const SSHConfigEvaluator evaluator(text, main, m_home, localUserName());
    const QString ssh = m_home + u"/.ssh/"_qs;
    // Sorted as glob sorts (bytes: "10-" before "2-"); a file reached twice is listed once.
    QCOMPARE(evaluator.includedFiles(), (QStringList{ssh + u"conf.d/10-first.conf", ssh + u"nested/leaf.conf",
                                                     ssh + u"conf.d/2-second.conf", ssh + u"block.inc"}));
    // Each block is flattened into one string, so a mismatch prints something readable.
    QStringList listed;
    for (const ConfigBlock& block : evaluator.blocks())
        listed << u"%1:%2 %3 %4 depth %5"_qs.arg(QFileInfo(block.source.file).fileName())
                      .arg(block.source.line)
                      .arg(block.isMatch ? u"Match"_qs : u"Host"_qs, block.header)
                      .arg(block.includeDepth);
    // Blocks stand in the order they are read, not file by file: the one from leaf.conf, at depth
    // 2, sits between the two of 10-first.conf that surround its inclusion. block.inc appears
    // among the files above but adds no block.
    QCOMPARE(listed, (QStringList{
                         u"10-first.conf:3 Host app.inc depth 1"_qs,
                         u"leaf.conf:2 Host other depth 2"_qs,
                         u"10-first.conf:6 Match originalhost deep.inc depth 1"_qs,
                         u"2-second.conf:1 Host app.inc deep.inc depth 1"_qs,
                         u"main.config:6 Host web-1 WEB-1 depth 0"_qs,
                         u"main.config:10 Host *.inc depth 0"_qs,
                         u"main.config:13 Host * depth 0"_qs,
                     }));
}

void TestSSHConfigEvaluator::undecidedMatchIsReported() {
    const QString text = u"Host a\n  Port 1\nMatch exec \"test -e /x\"\n  User maybe\nMatch localnetwork 10.0.0.0/8\n"
                         u"  User net\nHost *\n  User fallback\n"_qs;
    const SSHConfigEvaluator evaluator(text, u"/c"_qs, m_home, u"me"_qs);
    const EffectiveConfig config = evaluator.evaluate(u"a"_qs);
    // Each entry names the Match line and the criterion that could not be decided. Deciding "exec"
    // would mean running the command, and "localnetwork" depends on the machine's interfaces.
    QCOMPARE(config.notEvaluated,
             (QList<UnevaluatedCriterion>{{{u"/c"_qs, 3}, u"exec"_qs}, {{u"/c"_qs, 5}, u"localnetwork"_qs}}));
    const EffectiveOption* user = config.option(u"user");
    QVERIFY(user);
    QCOMPARE(user->values.value(0).text, u"fallback"_qs);
    // The first value met counts, so either Match block would beat "fallback" if its criterion
    // held. Both lines must therefore be named as able to change the answer.
    QCOMPARE(user->undecidedBy, (QList<ConfigSource>{{u"/c"_qs, 3}, {u"/c"_qs, 5}}));
}

// Criteria of OpenSSH 9.4 and 10.0 that a Connect decides: ssh opens a shell session, runs no command,
// and is tagged as the Tag line says. The installed ssh may be older, so these are stated, not judged.
void TestSSHConfigEvaluator::newerMatchCriteriaAsConnectMeetsThem_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("user");
    // "work" fails against "home" and matches "w*", so the second block decides and the user is
    // "w".
    QTest::newRow("tagged") << u"Host a\n  Tag work\nMatch tagged home\n  User h\nMatch tagged w*\n  User w\n"_qs
                            << u"w"_qs;
    QTest::newRow("no tag is the empty tag") << u"Match tagged work\n  User w\nMatch !tagged work\n  User none\n"_qs
                                             << u"none"_qs;
    QTest::newRow("a shell session") << u"Match sessiontype exec\n  User e\nMatch sessiontype shell\n  User s\n"_qs
                                     << u"s"_qs;
    // The SessionType line has to come before the Match lines, since criteria are judged by what
    // has been set up to that point.
    QTest::newRow("SessionType decides the session")
        << u"Host a\n  SessionType none\nMatch sessiontype shell\n  User s\nMatch sessiontype none\n  User n\n"_qs
        << u"n"_qs;
    QTest::newRow("no command") << u"Match command ls*\n  User c\nMatch !command ls*\n  User plain\n"_qs
                                << u"plain"_qs;
}

void TestSSHConfigEvaluator::newerMatchCriteriaAsConnectMeetsThem() {
    QFETCH(QString, text);
    QFETCH(QString, user);
    const SSHConfigEvaluator evaluator(text, u"/c"_qs, m_home, u"me"_qs);
    const EffectiveConfig config = evaluator.evaluate(u"a"_qs);
    // Makes sure the criterion was really decided: a negated criterion that was merely skipped
    // would otherwise be hard to tell from one that failed.
    QVERIFY(config.notEvaluated.isEmpty());
    const EffectiveOption* option = config.option(u"user");
    QVERIFY(option);
    QCOMPARE(option->values.value(0).text, user);
}

void TestSSHConfigEvaluator::includeLoopStopsAtTheDepthLimit() {
    // ssh gives up on this file ("Too many recursive configuration includes"); we must neither hang nor crash.
    writeFile(m_home + u"/.ssh/loop.conf"_qs, "Port 1\nInclude loop.conf\nHost a\n  User u\n");
    const SSHConfigEvaluator evaluator(u"Include loop.conf\nHost *\n  User other\n"_qs, u"/c"_qs, m_home, u"me"_qs);
    const QList<ConfigDiagnostic> diagnostics = evaluator.diagnostics();
    // The loop is reported once, at the Include line inside loop.conf, and the file is listed once
    // although it is entered repeatedly.
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics[0].kind, ConfigDiagnostic::Kind::IncludeTooDeep);
    QCOMPARE(diagnostics[0].source, (ConfigSource{m_home + u"/.ssh/loop.conf"_qs, 2}));
    QCOMPARE(evaluator.includedFiles(), QStringList{m_home + u"/.ssh/loop.conf"_qs});
    const EffectiveConfig config = evaluator.evaluate(u"a"_qs);
    // Reaching the limit must not throw away what was read: Port comes from before the inner
    // Include and User from after it, and that User beats "other", which is met later.
    QCOMPARE(config.option(u"port")->values.value(0).text, u"1"_qs);
    QCOMPARE(config.option(u"user")->values.value(0).source, (ConfigSource{m_home + u"/.ssh/loop.conf"_qs, 4}));
}

void TestSSHConfigEvaluator::hostileIncludesAreSkipped_data() {
    QTest::addColumn<QString>("kind");
    QTest::newRow("a device that never ends") << u"zero"_qs;
    QTest::newRow("a FIFO no one writes") << u"fifo"_qs;
    QTest::newRow("a pattern naming thousands of files") << u"glob"_qs;
}

// Each is skipped with a diagnostic naming it, at once, and the rest of the configuration counts.
void TestSSHConfigEvaluator::hostileIncludesAreSkipped() {
    QFETCH(QString, kind);
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Used as it stands by the "zero" row; the other two replace it. Reading this device to its
    // end would not finish.
    QString target = u"/dev/zero"_qs;
    if (kind == u"fifo") {
        target = scratch.filePath(u"fifo"_qs);
        // Opening a FIFO for reading normally blocks until someone opens it for writing, which
        // nobody does here, so an evaluator that simply opened it would hang the test.
        QCOMPARE(::mkfifo(QFile::encodeName(target).constData(), 0600), 0);
    } else if (kind == u"glob") {
        // The "<=" makes one file more than the limit, the smallest number that exceeds it. The
        // files are empty, since their count alone is tested.
        for (size_t i = 0; i <= openssh::maxIncludedFiles; ++i)
            QFile(scratch.filePath(u"f%1.conf"_qs.arg(i))).open(QIODevice::WriteOnly);
        target = scratch.filePath(u"*.conf"_qs);
    }
    const SSHConfigEvaluator evaluator(u"Include %1\nHost a\n  User kept\n"_qs.arg(target), u"/c"_qs, m_home,
                                       u"me"_qs);
    const QList<ConfigDiagnostic> diagnostics = evaluator.diagnostics();
    // One diagnostic for the Include line as a whole, also when its pattern stands for very many
    // files.
    QCOMPARE(diagnostics.size(), 1);
    QCOMPARE(diagnostics[0].kind, ConfigDiagnostic::Kind::UnreadableInclude);
    QCOMPARE(diagnostics[0].source, (ConfigSource{u"/c"_qs, 1}));
    QVERIFY(diagnostics[0].detail.contains(target));
    // An oversized pattern is dropped entirely; the files up to the limit are not read in its
    // place.
    QVERIFY(evaluator.includedFiles().isEmpty());
    QCOMPARE(evaluator.evaluate(u"a"_qs).option(u"user")->values.value(0).text, u"kept"_qs);
}

void TestSSHConfigEvaluator::sharedEvaluatorIsOnePerInputs() {
    const QString included = m_home + u"/.ssh/shared.conf"_qs;
    writeFile(included, "Host a\n  Port 1\n");
    QString text = u"Include shared.conf\n"_qs;
    for (int i = 0; i < 2000; ++i) // long enough to be made while the other threads ask
        text += u"Host h%1\n  User u%1\n"_qs.arg(i);
    const QString path = m_dir.filePath(u"shared.config"_qs);
    // Reads the port for "a", which comes from the included file alone, so the answer tells which
    // version of that file an evaluator has read.
    const auto portOf = [](const SSHConfigEvaluator& evaluator) {
        return evaluator.evaluate(u"a"_qs).option(u"port")->values.value(0).text;
    };

    // Asked at once from several threads, while each keeps what it got: one evaluator for all.
    std::vector<std::shared_ptr<const SSHConfigEvaluator>> got(6);
    std::vector<std::unique_ptr<QThread>> threads;
    for (size_t i = 0; i < got.size(); ++i)
        threads.emplace_back(
            QThread::create([&, i] { got[i] = SSHConfigEvaluator::shared(text, path, m_home, u"me"_qs); }));
    // Started in a second loop, after all threads have been created, so that their calls overlap
    // as much as possible.
    for (const auto& thread : threads)
        thread->start();
    // Every thread must have ended before `got` is read below; the time limit turns a deadlock
    // into a failure.
    for (const auto& thread : threads)
        QVERIFY(thread->wait(20000));
    // Compares addresses: equal contents in separate evaluators would not do.
    for (const auto& evaluator : got)
        QCOMPARE(evaluator.get(), got.front().get());
    QCOMPARE(portOf(*got.front()), u"1"_qs);
    // `got` still holds the evaluator here, so what is shown is reuse while somebody keeps it.
    QCOMPARE(SSHConfigEvaluator::shared(text, path, m_home, u"me"_qs).get(), got.front().get());

    // Other inputs are another evaluator.
    QVERIFY(SSHConfigEvaluator::shared(text + u"Host b\n"_qs, path, m_home, u"me"_qs).get() != got.front().get());
    QVERIFY(SSHConfigEvaluator::shared(text, path, m_home, u"you"_qs).get() != got.front().get());

    // An included file changed: asked to read the files from now on, it is read again.
    writeFile(included, "Host a\n  Port 2\n");
    // The time is taken after the file is rewritten, so an evaluator that read it earlier is too
    // old to be returned. Swapping the two steps would let the old content pass as current.
    const auto reread = SSHConfigEvaluator::shared(text, path, m_home, u"me"_qs, std::chrono::steady_clock::now());
    QVERIFY(reread.get() != got.front().get());
    QCOMPARE(portOf(*reread), u"2"_qs);
    // The earlier evaluator keeps answering from what it read; those who still hold it do not see
    // its answers change.
    QCOMPARE(portOf(*got.front()), u"1"_qs);
}

void TestSSHConfigEvaluator::shadowedOptions_data() {
    QTest::addColumn<QString>("text");
    // "line key ← overriding line (its block line)", one per flagged option.
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("Host * first") << u"Host *\n  User all\nHost a\n  User mine\n  Port 2\n"_qs
                                  << QStringList{u"4 user <- 2 (1 Host *)"_qs};
    QTest::newRow("global line before blocks")
        << u"Port 7\nHost a b\n  Port 2\n  User u\n"_qs << QStringList{u"3 port <- 1 (0 )"_qs};
    QTest::newRow("one name still uses it") << u"Host a\n  User first\nHost a b\n  User mine\n"_qs << QStringList{};
    QTest::newRow("every name overridden") << u"Host a\n  User first\nHost b\n  User second\nHost a b\n  User mine\n"_qs
                                           << QStringList{u"6 user <- 2 (1 Host a)"_qs};
    // These keys collect values instead of keeping the first, so a later line still adds
    // something.
    QTest::newRow("repeatable never") << u"Host *\n  IdentityFile k1\n  LocalForward 1 h:2\nHost a\n"
                                         u"  IdentityFile k2\n  LocalForward 3 h:4\n"_qs
                                      << QStringList{};
    QTest::newRow("negation keeps the earlier block away")
        << u"Host * !a\n  User all\nHost a\n  User mine\n"_qs << QStringList{};
    QTest::newRow("wildcard covered by a wider one")
        << u"Host web-*\n  Port 1\nHost web-1?\n  Port 2\nHost web*x\n  Port 3\n"_qs
        << QStringList{u"4 port <- 2 (1 Host web-*)"_qs};
    // "web-12" fits the second pattern but not the first, so Port 2 still has a use.
    QTest::newRow("wildcard not covered") << u"Host web-?\n  Port 1\nHost web-*\n  Port 2\n"_qs << QStringList{};
    QTest::newRow("Match all covers") << u"Match all\n  Port 1\nHost *.x\n  Port 2\n"_qs
                                      << QStringList{u"4 port <- 2 (1 Match all)"_qs};
    QTest::newRow("undecided Match does not count")
        << u"Match exec true\n  Port 1\nHost a\n  Port 2\n"_qs << QStringList{};
    QTest::newRow("Match host decided per name") << u"Match originalhost a,b\n  Port 1\nHost a b\n  Port 2\n"_qs
                                                 << QStringList{u"4 port <- 2 (1 Match originalhost a,b)"_qs};
    QTest::newRow("ProxyCommand blocks ProxyJump") << u"Host *\n  ProxyCommand nc %h %p\nHost a\n  ProxyJump j\n"_qs
                                                   << QStringList{u"4 proxyjump <- 2 (1 Host *)"_qs};
    // KeepAlive is another spelling of TCPKeepAlive, so both are compared and reported under
    // "tcpkeepalive".
    QTest::newRow("alias keyword shares the key") << u"Host *\n  KeepAlive no\nHost a\n  TCPKeepAlive yes\n"_qs
                                                  << QStringList{u"4 tcpkeepalive <- 2 (1 Host *)"_qs};
    QTest::newRow("case matters for Host") << u"Host A\n  User upper\nHost a\n  User lower\n"_qs << QStringList{};
}

void TestSSHConfigEvaluator::shadowedOptions() {
    QFETCH(QString, text);
    QFETCH(QStringList, expected);
    const SSHConfigEvaluator evaluator(text, u"/c"_qs, m_home, u"me"_qs);
    QStringList actual;
    for (const ShadowedOption& s : evaluator.shadowedOptions()) {
        // No row has an Include, so each flagged option must come from the main text; the strings
        // built below leave the file name out.
        QCOMPARE(s.option.file, u"/c"_qs);
        actual << u"%1 %2 <- %3 (%4 %5)"_qs.arg(s.option.line)
                      .arg(s.key)
                      .arg(s.overriddenBy.line)
                      .arg(s.overridingBlock.line)
                      .arg(s.overridingBlockHeader);
    }
    // Also checks the order of the flags and, in rows that expect an empty list, that nothing was
    // flagged.
    QCOMPARE(actual, expected);
}

// Creates a QCoreApplication, so the tests run without a display. The .moc file has to be included
// after it because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSSHConfigEvaluator)
#include "test_ssh_config_evaluator.moc"
