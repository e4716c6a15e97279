// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// OpenSSH is the judge of what the writer produces: for every concrete alias of a fixture, the effective
// configuration `ssh -G` prints must be the same for the source text and for the rendered document,
// and a block the document holds switched off must be invisible to it.

#include "ssh_config_parser.h"
#include "uuid.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Writes configurations to a temporary directory, runs ssh -G on them and compares the effective
// settings it prints for a set of aliases. One test takes the judged fixtures, the other seeded
// random texts from ConfigGenerator. Both compare the source with the normalised save, then edit
// the document and compare the layout-keeping save with the normalised one. initTestCase must come
// first, as it finds the ssh program and creates the files that fixtures include.
class TestSSHConfigOpenSSH : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void renderedConfigMeansTheSame_data();
    void renderedConfigMeansTheSame();
    void randomConfigsMeanTheSame();

private:
    // The exit code starts at -1, so a run that did not finish cannot pass for a successful one.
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

// Qt Test calls this once before the other tests and skips them all if a check in it fails, so
// they can rely on m_ssh and m_dir.
void TestSSHConfigOpenSSH::initTestCase() {
    m_ssh = QStandardPaths::findExecutable(u"ssh"_qs);
    QVERIFY2(!m_ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    QVERIFY(m_dir.isValid());
    // Files the fixtures pull in with Include, at absolute paths so ssh never looks into a real ~/.ssh.
    QVERIFY(QDir(m_dir.path()).mkpath(u"conf.d"_qs));
    QVERIFY(QDir(m_dir.path()).mkpath(u"home/.ssh"_qs));
    write(u"conf.d/extra.conf"_qs, u"Host included\n  HostName included.example.com\n  User inc\n"_qs);
    // Bare options without a Host line, meant for an Include inside a block, whereas extra.conf
    // brings a block of its own.
    write(u"conf.d/in-block.inc"_qs, u"  Port 4022\n  User from-include\n"_qs);
}

// Writes the bytes without translating line ends, so CR LF reaches ssh unchanged. Truncating
// matters because names are reused, and a longer earlier text would otherwise leave its tail
// behind. The file is closed on return, before ssh reads it.
QString TestSSHConfigOpenSSH::write(const QString& name, const QString& text) const {
    const QString path = m_dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text.toUtf8()) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

// With -G ssh prints the settings it would use and exits without connecting. The double dash ends
// the options, so the alias is taken as a host name whatever it starts with.
TestSSHConfigOpenSSH::Run TestSSHConfigOpenSSH::sshG(const QString& configPath, const QString& alias) const {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, m_dir.filePath(u"home"_qs));
    // Keeps the agent of the developer's session out of the run, so the result does not depend on
    // who starts it.
    env.remove(u"SSH_AUTH_SOCK"_qs);
    process.setProcessEnvironment(env);
    // -F alone keeps ssh away from both the user's and the system-wide configuration.
    process.start(m_ssh, {u"-G"_qs, u"-F"_qs, configPath, u"--"_qs, alias});
    // After 30 seconds the default Run is returned, and destroying the QProcess kills an ssh that
    // still hangs.
    if (!process.waitForFinished(30000))
        return {};
    return {process.exitCode(), QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

void TestSSHConfigOpenSSH::renderedConfigMeansTheSame_data() {
    QTest::addColumn<QString>("fixture");
    const QStringList names = QDir(QStringLiteral(TORVANE_TEST_DATA_DIR "/judged")).entryList({u"*.config"_qs});
    // A wrong data path would otherwise give no rows, and the test would have nothing to compare.
    QVERIFY(!names.isEmpty());
    for (const QString& name : names)
        QTest::newRow(qPrintable(name)) << name;
}

// Wildcards and negations match hosts but do not name one to ask ssh about: "h3.lab" qualifies,
// "*.lab" and "!h1" do not.
static bool isConcreteAlias(const QString& pattern) {
    return !pattern.contains(u'*') && !pattern.contains(u'?') && !pattern.startsWith(u'!');
}

void TestSSHConfigOpenSSH::renderedConfigMeansTheSame() {
    QFETCH(QString, fixture);
    QFile file(QStringLiteral(TORVANE_TEST_DATA_DIR "/judged/") + fixture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QString source = QString::fromUtf8(file.readAll());
    // Fixtures cannot know the temporary directory, so they hold a placeholder. It has to be
    // replaced before the check below, which expects a slash right after Include.
    source.replace(u"@DIR@"_qs, m_dir.path());
    // Also catches Include lines that are commented out, since a disabled block may hold one.
    QVERIFY2(!QRegularExpression(u"(?im)^\\s*#?\\s*Include\\s+(?!/)"_qs).match(source).hasMatch(),
             "a judged fixture may only include absolute paths");

    const auto parsed = m_parser.parse(source);
    QVERIFY2(parsed.errors.isEmpty(), "judged fixtures hold only lines OpenSSH and the parser both read");
    const SSHConfigDocument& document = parsed.document;

    // The same document with the disabled blocks taken out, to compare against later: a
    // switched-off block must have the same effect as no block.
    SSHConfigDocument withoutDisabled = document;
    withoutDisabled.hosts.removeIf([](const SSHHost& h) { return !h.isEnabled; });

    const QString rendered = m_parser.render(document);
    // Reading the rendered text and rendering it again must change nothing.
    QCOMPARE(m_parser.render(m_parser.parse(rendered).document), rendered);

    const QString sourcePath = write(u"source.config"_qs, source);
    const QString renderedPath = write(u"rendered.config"_qs, rendered);
    const QString prunedPath = write(u"pruned.config"_qs, m_parser.render(withoutDisabled));

    QStringList aliases;
    QStringList disabledAliases;
    for (const SSHHost& host : document.hosts)
        for (const QString& pattern : host.patterns)
            if (isConcreteAlias(pattern))
                (host.isEnabled ? aliases : disabledAliases) << pattern;
    // A "# judge:" line names further aliases worth asking about (wildcard and Match targets).
    static const QRegularExpression judgeLine(u"(?m)^# judge:(.*)$"_qs);
    // Only the first such line counts. Its aliases join the enabled ones, so they are not expected
    // to be unknown.
    if (const auto m = judgeLine.match(source); m.hasMatch())
        aliases << m.captured(1).split(u' ', Qt::SkipEmptyParts);
    // Without aliases the loops below would run zero times and the fixture would pass unchecked.
    QVERIFY(!aliases.isEmpty());

    // Disabled aliases are asked as well, as wildcard blocks may still match them and must do so
    // alike in both texts.
    for (const QString& alias : std::as_const(aliases) + disabledAliases) {
        const Run expected = sshG(sourcePath, alias);
        const Run actual = sshG(renderedPath, alias);
        QVERIFY2(expected.exitCode == 0, qPrintable(alias + u": " + expected.errors));
        QVERIFY2(actual.exitCode == 0, qPrintable(alias + u": " + actual.errors));
        if (actual.output != expected.output)
            QFAIL(qPrintable(u"ssh -G " + alias + u" differs:\n--- source\n" + expected.output + u"\n--- rendered\n" +
                             actual.output));
    }

    // The layout-keeping save, of the fixture as read (the text itself) and after the last block has
    // moved to the front and the first one has a new value: it means what the normalised save means.
    QCOMPARE(m_parser.renderKeepingLayout(document), source);
    SSHConfigDocument edited = document;
    // Order carries meaning, since ssh takes the first value it finds for an option. A block moved
    // to the front can therefore override others, and both saves have to show the same result.
    edited.hosts.move(edited.hosts.size() - 1, 0);
    SSHHost changed = edited.hosts.last();
    // Appended behind the existing options, so a Port that stands earlier in the block still wins.
    changed.items.append(SSHOption{newUuid(), u"Port"_qs, u"2345"_qs});
    edited.hosts.last() = changed;
    const QString keptPath = write(u"kept.config"_qs, m_parser.renderKeepingLayout(edited));
    const QString normalisedPath = write(u"normalised.config"_qs, m_parser.render(edited));
    for (const QString& alias : std::as_const(aliases) + disabledAliases) {
        const Run kept = sshG(keptPath, alias);
        const Run normalised = sshG(normalisedPath, alias);
        QVERIFY2(kept.exitCode == 0, qPrintable(alias + u": " + kept.errors));
        if (kept.output != normalised.output)
            QFAIL(qPrintable(u"ssh -G " + alias + u" differs after an edit:\n--- normalised\n" + normalised.output +
                             u"\n--- layout kept\n" + kept.output));
    }

    for (const QString& alias : std::as_const(disabledAliases)) {
        const Run rendered = sshG(renderedPath, alias);
        const Run pruned = sshG(prunedPath, alias);
        QVERIFY2(rendered.exitCode == 0 && pruned.exitCode == 0, qPrintable(alias));
        // Without a HostName ssh prints the alias itself as hostname. This holds only if no other
        // block sets a HostName for the alias, which a fixture with disabled blocks has to
        // observe.
        QVERIFY2(rendered.output.contains(u"\nhostname " + alias + u'\n'), qPrintable(alias + u" is not unknown"));
        QCOMPARE(rendered.output, pruned.output);
    }
}

namespace {

// A random configuration of the kinds of lines users write and that OpenSSH accepts: Host and Match
// blocks (live and commented out), live lines after a disabled block, every separator form, keywords
// in any case, indentation with tabs, comments, group comments and headings, values holding the
// characters that are no separator to OpenSSH, and either line end.
class ConfigGenerator {
public:
    explicit ConfigGenerator(quint32 seed) : m_random(seed) {}

    // The names each configuration is asked about. The last one holds a no-break space, which is
    // no separator to OpenSSH: a parser that split there would turn one pattern into h1 and h2 and
    // change the answers for those two.
    static const QStringList& aliases() {
        static const QStringList list{u"h0"_qs, u"h1"_qs, u"h2"_qs, u"h3.lab"_qs, u"h4.lab"_qs, u"h1\u00A0h2"_qs};
        return list;
    }

    QString config() {
        QStringList lines;
        // An option before the first block applies to all hosts, so one text in three starts with
        // such a line.
        if (chance(3))
            lines << option();
        const int blocks = 1 + int(m_random.bounded(6));
        for (int b = 0; b < blocks; ++b) {
            if (chance(4))
                lines << pick({u"# Group: g1"_qs, u"# Group: g2, g3"_qs, u"# PROD"_qs, u"# note"_qs, QString()});
            const bool disabled = chance(3);
            const QString header = blockHeader();
            // Three ways of commenting out a block line, with and without a blank after the hash,
            // and indented.
            lines << (disabled ? pick({u"# "_qs, u"#"_qs, u"  # "_qs}) : QString()) + header;
            const int body = int(m_random.bounded(4));
            for (int i = 0; i < body; ++i) {
                if (disabled)
                    lines << pick({u"#   "_qs, u"#"_qs, u"# "_qs}) + option().trimmed();
                else
                    lines << indent() + option();
                if (chance(6))
                    lines << pick({u"  # comment"_qs, QString(), u"\t"_qs});
            }
            // Live lines after a disabled block: OpenSSH gives them to the block before.
            if (disabled && chance(2))
                for (int i = 0, n = 1 + int(m_random.bounded(2)); i < n; ++i)
                    lines << indent() + option();
        }
        // A catch-all at the end in both of its spellings, which fills in whatever the blocks
        // above left open.
        if (chance(3))
            lines << pick({u"Host *"_qs, u"Match all"_qs}) << indent() + option();
        QString end = chance(4) ? u"\r\n"_qs : u"\n"_qs;
        QString text;
        // One line in twelve on average gets trailing white space; empty lines are left alone.
        // Each line is terminated, so these texts always end with a line end.
        for (const QString& line : std::as_const(lines))
            // A form feed alone on a line is an error to OpenSSH, which never strips a line's first unit.
            text += line + (!line.isEmpty() && chance(12) ? pick({u" "_qs, u"\t"_qs, u"\f"_qs}) : QString()) + end;
        return text;
    }

private:
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }
    QString pick(const QStringList& from) { return from[int(m_random.bounded(from.size()))]; }
    // Includes no indentation at all, since a block lasts until the next Host or Match line and
    // not until the indentation ends.
    QString indent() { return pick({u"  "_qs, u"    "_qs, u"\t"_qs, QString(), u" \t"_qs}); }
    QString separator() { return pick({u" "_qs, u"\t"_qs, u"="_qs, u" = "_qs, u"\t=\t"_qs, u"  "_qs, u" ="_qs}); }

    // OpenSSH ignores the case of keywords, so all three spellings must read alike.
    QString keyword(const QString& word) {
        switch (m_random.bounded(3)) {
        case 0:
            return word.toUpper();
        case 1:
            return word.toLower();
        default:
            return word;
        }
    }

    QString blockHeader() {
        if (chance(3))
            return keyword(u"Match"_qs) + separator() +
                   pick({u"all"_qs, u"host h1"_qs, u"host h*,!h2"_qs, u"originalhost *.lab"_qs, u"host h0 user root"_qs,
                         u"!host h3.lab"_qs});
        // One to three patterns, possibly repeated. A line with nothing but "!h1" is allowed too
        // and matches no host, because a negation never matches on its own.
        QStringList patterns;
        for (int i = 0, n = 1 + int(m_random.bounded(3)); i < n; ++i)
            patterns << pick({u"h0"_qs, u"h1"_qs, u"h2"_qs, u"*.lab"_qs, u"h?"_qs, u"!h1"_qs, u"h1\u00A0h2"_qs,
                              u"h3.lab"_qs, u"other"_qs});
        return keyword(u"Host"_qs) + separator() + patterns.join(pick({u" "_qs, u"\t"_qs, u"  "_qs}));
    }

    QString option() {
        // The upper bound is exclusive, so n runs from 1 to 8 and the ports below from 2201 to
        // 2208.
        const QString n = QString::number(m_random.bounded(1, 9));
        const QStringList keys{u"User"_qs,        u"Port"_qs,         u"HostName"_qs, u"ServerAliveInterval"_qs,
                               u"Compression"_qs, u"ForwardAgent"_qs, u"SetEnv"_qs,   u"LocalCommand"_qs};
        const qsizetype k = m_random.bounded(keys.size());
        // Characters that Unicode or C count as white space or line breaks, plus a plain x for
        // comparison. They are placed inside a value, so a parser that splits or trims by those
        // wider rules loses part of it.
        static const QStringList exotic{u"\u00A0"_qs, u"\u2028"_qs, u"\u2029"_qs, u"\u0085"_qs, u"\v"_qs,
                                        u"\f"_qs,     u"\r"_qs,     u"\u3000"_qs, u"x"_qs};
        QString value;
        // The cases follow the order of keys above, with LocalCommand as the default. A key
        // inserted there shifts the numbers here, and ssh may then reject the value.
        switch (k) {
        case 0:
            value = u"u"_qs + n + (chance(4) ? u"\u00A0z"_qs : QString());
            break;
        case 1:
            value = u"220"_qs + n;
            break;
        case 2:
            value = u"n"_qs + n + u".example"_qs;
            break;
        case 3:
            value = n;
            break;
        case 4:
        case 5:
            value = pick({u"yes"_qs, u"no"_qs});
            break;
        case 6:
            value = u"V"_qs + n + u"=a"_qs + pick(exotic) + u"b"_qs;
            break;
        default:
            value = u"echo "_qs + n + pick(exotic) + u"e"_qs;
            break;
        }
        return keyword(keys[k]) + separator() + value;
    }

    QRandomGenerator m_random;
};

QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\n')
            out += u"\\n\n"_qs;
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() >= 0x2000)
            out += u"\\u{"_qs + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    return out;
}

} // namespace

// One edit of the kinds the editor makes: a value, enabling or disabling, a move, a removal, a new block.
void editRandomly(SSHConfigDocument& document, QRandomGenerator& random) {
    QList<SSHHost>& hosts = document.hosts;
    const qsizetype n = hosts.size();
    const qsizetype at = n > 0 ? qsizetype(random.bounded(quint32(n))) : 0;
    // An empty document can only gain a block, so it goes straight to the default case, where at
    // is 0.
    switch (n > 0 ? random.bounded(5) : 4) {
    case 0: {
        SSHHost host = hosts[at];
        host.items.append(SSHOption{newUuid(), u"Port"_qs, u"2345"_qs});
        hosts[at] = host;
        break;
    }
    case 1: {
        SSHHost host = hosts[at];
        host.isEnabled = !host.isEnabled;
        hosts[at] = host;
        break;
    }
    case 2:
        hosts.move(at, qsizetype(random.bounded(quint32(n))));
        break;
    case 3:
        hosts.removeAt(at);
        break;
    default:
        // The new block uses h2, one of the aliases asked about, so its position influences what
        // ssh prints.
        hosts.insert(at, SSHHost{newUuid(), {u"h2"_qs}, {}, true, {SSHOption{newUuid(), u"User"_qs, u"fresh"_qs}}});
        break;
    }
}

// Random configurations, each read and written back: for every alias, `ssh -G` must print the same
// before and after, and a second save must change nothing. Then one edit: the layout-keeping save of
// the edited document must mean what its normalised save means. The ssh runs of one configuration go
// in parallel.
void TestSSHConfigOpenSSH::randomConfigsMeanTheSame() {
    ConfigGenerator generator(20261218);
    // A generator of its own for the edits, so changing them does not alter the sequence of
    // configurations.
    QRandomGenerator editor(1218);
    // The same environment as in sshG, prepared once, because the processes here are started
    // together and not one after another.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"HOME"_qs, m_dir.filePath(u"home"_qs));
    env.remove(u"SSH_AUTH_SOCK"_qs);
    const QStringList& aliases = ConfigGenerator::aliases();
    for (int round = 0; round < 200; ++round) {
        const QString source = generator.config();
        const auto parsed = m_parser.parse(source);
        const QString rendered = m_parser.render(parsed.document);
        const QString context = u"\n--- source\n"_qs + escaped(source) + u"\n--- rendered\n"_qs + escaped(rendered);
        // value(0) gives a default error for an empty list, where an index would be out of range.
        // That matters because the message may be built even when the check passes.
        QVERIFY2(parsed.errors.isEmpty(), qPrintable(parsed.errors.value(0).message + context));
        QVERIFY2(m_parser.render(m_parser.parse(rendered).document) == rendered,
                 qPrintable(u"a second save changes the text"_qs + context));

        SSHConfigDocument edited = parsed.document;
        editRandomly(edited, editor);
        const QString normalised = m_parser.render(edited);
        const QString kept = m_parser.renderKeepingLayout(edited);
        const QString editContext =
            u"\n--- edited, normalised\n"_qs + escaped(normalised) + u"\n--- edited, layout kept\n"_qs + escaped(kept);

        // The loop over the results relies on this order: source, rendered, normalised, kept. The
        // names are reused in each round, which works because all runs of a round have finished
        // before the next one writes.
        const QString paths[4] = {
            write(u"random-source.config"_qs, source), write(u"random-rendered.config"_qs, rendered),
            write(u"random-normalised.config"_qs, normalised), write(u"random-kept.config"_qs, kept)};
        // Held by pointer because a QProcess can be neither copied nor moved when the vector
        // grows. If a check fails and the function returns, destroying them also ends the runs
        // still going.
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString& alias : aliases) {
            for (const QString& path : paths) {
                auto& process = runs.emplace_back(std::make_unique<QProcess>());
                process->setProcessEnvironment(env);
                process->start(m_ssh, {u"-G"_qs, u"-F"_qs, path, u"--"_qs, alias});
            }
        }
        // Four runs in a row belong to one alias: i = 8 covers runs 8 to 11 and aliases[2]. Six
        // aliases make 24 processes in a round.
        for (qsizetype i = 0; i < qsizetype(runs.size()); i += 4) {
            QProcess& before = *runs[size_t(i)];
            QProcess& after = *runs[size_t(i + 1)];
            QProcess& normalisedRun = *runs[size_t(i + 2)];
            QProcess& keptRun = *runs[size_t(i + 3)];
            QVERIFY(before.waitForFinished(30000) && after.waitForFinished(30000));
            QVERIFY(normalisedRun.waitForFinished(30000) && keptRun.waitForFinished(30000));
            const QString alias = aliases[i / 4];
            const QString normalisedOut = QString::fromUtf8(normalisedRun.readAllStandardOutput());
            // Exit codes are compared with each other and not with 0. What counts after an edit is
            // that ssh treats both saves alike.
            if (keptRun.exitCode() != normalisedRun.exitCode() ||
                QString::fromUtf8(keptRun.readAllStandardOutput()) != normalisedOut)
                QFAIL(qPrintable(u"ssh -G "_qs + alias + u" differs between the two saves of an edit: "_qs +
                                 QString::fromUtf8(keptRun.readAllStandardError()) + context + editContext));
            const QString expected = QString::fromUtf8(before.readAllStandardOutput());
            const QString actual = QString::fromUtf8(after.readAllStandardOutput());
            // Separates a mistake in the generator from one in the writer: if ssh refuses the
            // source itself, comparing the two outputs says nothing.
            QVERIFY2(before.exitCode() == 0, qPrintable(u"ssh rejects the generated text: "_qs +
                                                        QString::fromUtf8(before.readAllStandardError()) + context));
            // A rendered text that ssh rejects fails here too, even if the two outputs happened to
            // be equal.
            if (after.exitCode() != 0 || actual != expected)
                QFAIL(qPrintable(u"ssh -G "_qs + alias + u" differs after a save: "_qs +
                                 QString::fromUtf8(after.readAllStandardError()) + context));
        }
    }
}

QTEST_GUILESS_MAIN(TestSSHConfigOpenSSH)
#include "test_ssh_config_openssh.moc"
