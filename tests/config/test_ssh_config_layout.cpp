// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The layout-keeping save: untouched parts are written exactly as they stood, edited ones in the
// normalised form, and what the saved text reads back as is what the user saw before the save.

#include "config_dump.h"
#include "host_rules.h"
#include "ssh_config_parser.h"
#include "ssh_source_layout.h"
#include "uuid.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTest>

// Checks the save that keeps a file's layout, renderKeepingLayout, against the text a document was
// parsed from. The tests parse a text, change the document or leave it alone, write it, and
// compare the result with an exact expectation, with the source line by line, or with what it
// reads back as. The layout travels inside the document from parse to save, so edits are made on
// the parsed document itself. Fixed rows pin single cases, while LayoutGenerator supplies seeded
// random configurations that repeat from run to run.
class TestSSHConfigLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void untouchedIsByteForByte_data();
    void untouchedIsByteForByte();
    void randomUntouchedIsByteForByte();
    void editTouchesOnlyThatBlock_data();
    void editTouchesOnlyThatBlock();
    void movedBlockKeepsItsText();
    void headingsNeverRelabel_data();
    void headingsNeverRelabel();
    void randomEditsReadBackAsSeen();
    void unreadableLinesAreWrittenAsTheDocumentHoldsThem();
    void documentWithoutLayoutIsNormalised();
    void editsAreLineExact_data();
    void editsAreLineExact();
    void randomEditChangesOnlyItsLines();
};

namespace {

// Shared by all tests and const, so parsing one text cannot leave anything in its members that
// would colour the next one.
const SSHConfigParser parser;

// Opened without QIODevice::Text, so CR LF pairs reach the parser as they stand in the fixture. A
// missing fixture aborts the whole run through qFatal, because a test on an empty text could pass
// without checking anything.
QString fixture(const QString& name) {
    QFile file(QStringLiteral(TORVANE_TEST_DATA_DIR "/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\n')
            out += u"\\n\n"_qs;
        else if (c == u'\r')
            out += u"\\r"_qs;
        else if (c == u'\t')
            out += u"\\t"_qs;
        else if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            out += u"\\u{"_qs + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    return out;
}

// What the user sees of a document: everything but identities, blank lines and the quotes a value is
// written in (the form shows it without them).
QStringList seen(const SSHConfigDocument& document) {
    // Built on dump, so two documents compare equal here even though their hosts and options carry
    // different ids.
    QStringList lines = dump(document);
    // Trimmed first, because dump indents a blank item inside a block by two spaces while a global
    // one has no indent.
    lines.removeIf([](const QString& l) { return l.trimmed() == u"blank"; });
    for (QString& line : lines)
        line.remove(u'«').remove(u'»');
    return lines;
}

// A random configuration in the shapes people write by hand: headings, group comments (several labels
// on a line), indentation with tabs and four spaces, comments between blocks, disabled blocks, Match
// blocks, either line end, with or without a final line end.
class LayoutGenerator {
public:
    // The fixed seed makes each round repeatable. Adding, removing or reordering a draw anywhere
    // in config() shifts all later texts of the same seed.
    explicit LayoutGenerator(quint32 seed) : m_random(seed) {}

    // The two switches leave out the shapes whose lines a save may write at another place. With
    // liveAfterDisabled off, no live line follows a disabled block; with grouping off, there are
    // no headings and no group comments. A switch that is off also skips its draws, so the same
    // seed then gives entirely different texts.
    QString config(bool liveAfterDisabled = true, bool grouping = true) {
        QStringList lines;
        if (chance(2))
            lines << u"# my config"_qs << u"Include /etc/ssh/extra.conf"_qs << QString();
        const int blocks = 1 + int(m_random.bounded(8));
        for (int b = 0; b < blocks; ++b) {
            if (grouping && chance(4))
                lines << pick({u"# PRODUCTION"_qs, u"# STAGING"_qs, u"#  TEST 2"_qs});
            if (grouping && chance(3))
                lines << pick({u"# Group: werk, klanten"_qs, u"#group:web"_qs, u"# Group: db"_qs});
            if (chance(5))
                lines << u"# about the next host"_qs;
            const bool disabled = chance(5);
            // One block in six is a Match block. Otherwise block 3 becomes "Host h3", or "Host h3
            // h3.x" one time in three, so aliases differ between blocks and a mixed-up order shows
            // in the comparison.
            const QString header =
                chance(6) ? QString(u"Match host m"_qs + QString::number(b))
                          : pick({u"Host"_qs, u"HOST"_qs, u"Host="_qs}) + u" h"_qs + QString::number(b) +
                                (chance(3) ? QString(u" h"_qs + QString::number(b) + u".x"_qs) : QString());
            lines << (disabled ? u"# "_qs : QString()) + header;
            const QString indent = pick({u"  "_qs, u"    "_qs, u"\t"_qs});
            // The count is drawn once, before the first pass, and lies between 0 and 3, so blocks
            // without a body occur too. Keys are picked independently and may repeat within a
            // block.
            for (int i = 0, n = int(m_random.bounded(4)); i < n; ++i) {
                const QString option = pick({u"User"_qs, u"Port"_qs, u"HostName"_qs, u"ForwardAgent"_qs}) +
                                       pick({u" "_qs, u"\t"_qs, u" = "_qs}) + u"v"_qs + QString::number(i) +
                                       (chance(4) ? pick({u"  # why"_qs, u"\t#x"_qs}) : QString());
                // In a disabled block the hash goes in front of the indentation, giving "#    User
                // v0" with four spaces, so the indentation has to be found behind the hash.
                lines << (disabled ? u"#"_qs + indent : indent) + option;
                if (chance(6))
                    lines << indent + u"# note"_qs;
            }
            // An enabled line straight after a commented-out block. It is no part of that block,
            // which makes it the hardest line to give back in its place.
            if (disabled && liveAfterDisabled && chance(3))
                lines << indent + u"User live"_qs;
            if (chance(2))
                lines << QString();
        }
        if (chance(3))
            lines << u"Host *"_qs << u"  IdentitiesOnly yes"_qs;
        // A group comment with no block after it that it could label; it still has to survive the
        // save.
        if (grouping && chance(6))
            lines << u"# Group: later"_qs;
        const QString end = chance(4) ? u"\r\n"_qs : u"\n"_qs;
        // join puts line ends between the lines only, so at this point the last line has none.
        QString text = (chance(8) ? u"\uFEFF"_qs : QString()) + lines.join(end);
        // Half of the texts end with a line end. A third of the rest, one in six overall, get a
        // line end and then a last line of a single character. The remaining third of all texts
        // stay without a final line end. The "x" is a live line and is therefore offered only when
        // liveAfterDisabled allows it.
        if (chance(2))
            text += end;
        else if (chance(3))
            text += end + (liveAfterDisabled ? pick({u"x"_qs, u" "_qs, u"#"_qs}) : pick({u" "_qs, u"#"_qs}));
        return text;
    }

    // Public together with chance and pick, so that editRandomly draws from the same sequence and
    // one seed fixes both the text and its edits.
    quint32 bounded(quint32 n) { return m_random.bounded(n); }
    // True once in oneIn draws on average: chance(4) draws 0 to 3 and holds for 0.
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }
    // The list must not be empty, since there is no index to draw from it.
    QString pick(const QStringList& from) { return from[int(m_random.bounded(from.size()))]; }

private:
    QRandomGenerator m_random;
};

// The pointer leads into host.items and is valid only until that list changes. Returns null for a
// block without options, which callers have to handle.
SSHOption* firstOption(SSHHost& host) {
    for (SSHHostItem& item : host.items)
        if (auto* option = std::get_if<SSHOption>(&item))
            return option;
    return nullptr;
}

// One edit as the editor state makes them: on a copy of the host, put back in its place.
QString editRandomly(SSHConfigDocument& document, LayoutGenerator& g) {
    QList<SSHHost>& hosts = document.hosts;
    const qsizetype n = hosts.size();
    const qsizetype at = n > 0 ? qsizetype(g.bounded(quint32(n))) : 0;
    // Without hosts only adding is possible, so 6 leads to the default case. Otherwise 0 to 7 is
    // drawn: 3 and 4 both move and 6 and 7 both add, which makes these two edits twice as likely
    // as each of the others.
    switch (n > 0 ? g.bounded(8) : 6) {
    case 0: {
        SSHHost host = hosts[at];
        // A block may hold only comments or nothing at all; it then gets a new option, so this
        // case changes the document either way.
        if (SSHOption* option = firstOption(host))
            option->value += u"x"_qs;
        else
            rules::setOption(host, u"User"_qs, u"added"_qs);
        hosts[at] = host;
        return u"edit option of "_qs + QString::number(at);
    }
    case 1: {
        SSHHost host = hosts[at];
        host.isEnabled = !host.isEnabled;
        hosts[at] = host;
        return u"toggle "_qs + QString::number(at);
    }
    case 2: {
        SSHHost host = hosts[at];
        // Removes a random group or adds one. A picked group the host already has in any case is
        // not added again, so this edit can leave the document as it was.
        if (!host.groups.isEmpty() && g.chance(2))
            host.groups.removeAt(qsizetype(g.bounded(quint32(host.groups.size()))));
        else if (const QString group = g.pick({u"nieuw"_qs, u"PRODUCTION"_qs, u"web"_qs});
                 !host.groups.contains(group, Qt::CaseInsensitive))
            host.groups.append(group);
        hosts[at] = host;
        return u"groups of "_qs + QString::number(at);
    }
    case 3:
    case 4: {
        // The target lies between 0 and n - 1 and may equal the start, which gives a move that
        // changes nothing and must save that way.
        const qsizetype to = qsizetype(g.bounded(quint32(n)));
        hosts.move(at, to);
        return u"move "_qs + QString::number(at) + u" to "_qs + QString::number(to);
    }
    case 5:
        hosts.removeAt(at);
        return u"delete "_qs + QString::number(at);
    default: {
        SSHHost host;
        host.id = newUuid();
        host.patterns = {u"new-host"_qs};
        if (g.chance(2))
            host.groups = {g.pick({u"STAGING"_qs, u"klanten"_qs})};
        host.items = {SSHOption{newUuid(), u"HostName"_qs, u"example.com"_qs}};
        // n + 1 positions, so the new host can also go behind the last one. With no hosts this
        // draws from a single value and gives 0.
        const qsizetype to = qsizetype(g.bounded(quint32(n + 1)));
        hosts.insert(to, host);
        return u"add at "_qs + QString::number(to);
    }
    }
}

// A text that ends with a newline yields an empty last entry, and a CR stays at the end of its
// line, so a changed line end counts as a changed line.
QStringList fileLines(const QString& text) {
    return text.split(u'\n');
}

} // namespace

void TestSSHConfigLayout::untouchedIsByteForByte_data() {
    QTest::addColumn<QString>("text");
    // Each fixture in the judged directory becomes a row of its own, so a new file there is
    // covered without touching this code.
    for (const QString& name : QDir(QStringLiteral(TORVANE_TEST_DATA_DIR "/judged")).entryList({u"*.config"_qs}))
        QTest::newRow(qPrintable(name)) << fixture(u"judged/"_qs + name);
    QTest::newRow("empty") << QString();
    QTest::newRow("no final line end, tabs, CR LF") << u"Host a\r\n\tUser x\r\n\r\n# Group: w, k\r\nHost b"_qs;
    QTest::newRow("mixed line ends, lone CR") << u"Host a\n  User x\r\n  Port 1\r\r\n\nHost b\n"_qs;
    QTest::newRow("trailing group comments and a heading at the end") << u"Host a\n# Group: later\n\n# END\n"_qs;
    // The first live line follows a disabled block with nothing before it, the second one follows
    // a disabled block that comes after Host a. These are two different places for the parser to
    // put such a line.
    QTest::newRow("live lines after disabled blocks")
        << u"# Host old\n#   User o\n  User g\nHost a\n# Host b\n  Port 2\n"_qs;
    QTest::newRow("non-ASCII") << u"# Grüße — 🚀\nHost café\n  User zoë\u00A0x\n"_qs;
    QTest::newRow("byte order mark") << u"\uFEFF# hello\nHost a\n  User x\n"_qs;
    // Here the mark stands on the line that opens the first block, with no comment or global line
    // to take it.
    QTest::newRow("byte order mark before a block line") << u"\uFEFFHost a\n"_qs;
    QTest::newRow("last line of one character") << u"Host a\n  User x\n#"_qs;
    // An equals sign in front of a keyword, uneven gaps before a comment and a quoted value:
    // details the normalised form would not reproduce, so the original text must be used.
    QTest::newRow("= before keywords, inline comments")
        << u"=Host b # bee\n=User bb\n  Port 22   # ssh\n  IdentityFile \"~/my keys/id\"\n"_qs;
}

void TestSSHConfigLayout::untouchedIsByteForByte() {
    QFETCH(QString, text);
    const SSHConfigDocument document = parser.parse(text).document;
    QCOMPARE(parser.renderKeepingLayout(document), text);
    // A copy of the document, as the editor holds one, shares what it was parsed as.
    SSHConfigDocument copy = document;
    // Gives the copy a host list of its own in memory with equal content, so the result may not
    // depend on both documents sharing one list.
    copy.hosts.detach();
    QCOMPARE(parser.renderKeepingLayout(copy), text);
}

void TestSSHConfigLayout::randomUntouchedIsByteForByte() {
    LayoutGenerator g(1812);
    for (int round = 0; round < 500; ++round) {
        const QString text = g.config();
        const QString written = parser.renderKeepingLayout(parser.parse(text).document);
        // Both texts go through escaped, since a difference here is often just a CR, a tab or a
        // byte order mark.
        QVERIFY2(written == text,
                 qPrintable(u"\n--- source\n"_qs + escaped(text) + u"\n--- written\n"_qs + escaped(written)));
    }
}

// The block is an index into the hosts of mixed.config. An empty expected list means that the
// written lines are not compared one by one.
void TestSSHConfigLayout::editTouchesOnlyThatBlock_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QStringList>("expected");
    // One line, after the block's last option and in its indentation, before the blank line that ends it.
    QTest::newRow("option of a block in a section") << 2 << u"port"_qs << QStringList{u"  Port 2"_qs};
    // Disabling rewrites several lines, so this row relies on the bounds of the block and on
    // reading the result back.
    QTest::newRow("disable a block keeps its group comment") << 1 << u"disable"_qs << QStringList{};
}

// Finds the changed region by counting the equal lines at both ends of the two texts, then checks
// that this region lies within the lines the layout gives to the edited block.
void TestSSHConfigLayout::editTouchesOnlyThatBlock() {
    QFETCH(int, block);
    QFETCH(QString, edit);
    QFETCH(QStringList, expected);
    const QString text = fixture(u"judged/mixed.config"_qs);
    SSHConfigDocument document = parser.parse(text).document;
    SSHHost host = document.hosts[block];
    if (edit == u"port")
        rules::setOption(host, u"Port"_qs, u"2"_qs);
    else
        host.isEnabled = false;
    document.hosts[block] = host;
    const QString written = parser.renderKeepingLayout(document);

    // The lines in front of the block's first line and after its last one are the source's.
    const QStringList before = fileLines(text);
    const QStringList after = fileLines(written);
    qsizetype prefix = 0;
    while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
        ++prefix;
    // Counted only in what the prefix left over, so no line is used twice. With a, b before and a,
    // b, b after, the prefix is 2, the suffix must stay 0, and exactly one added line remains.
    qsizetype suffix = 0;
    while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
           before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
        ++suffix;
    // The layout still describes the source text, since the edit replaced the host and not the
    // layout. Its offsets therefore belong to text and not to written.
    const SSHSourceLayout& layout = *document.layout.data;
    qsizetype first = -1;
    qsizetype last = -1;
    // A run ends where the next one begins, so the last run serves only as an end mark. A block
    // can own several runs: first keeps the line of the earliest and last ends on that of the
    // latest, which relies on the runs being in text order.
    for (qsizetype r = 0; r + 1 < layout.runs.size(); ++r) {
        if (layout.runs[r].owner != block)
            continue;
        const qsizetype line = text.left(layout.runs[r].begin16).count(u'\n');
        if (first < 0)
            first = line;
        last = text.left(layout.runs[r + 1].begin16 - 1).count(u'\n');
    }
    const QString context = u"\n--- written\n"_qs + written;
    QVERIFY2(prefix >= first, qPrintable(u"a line before the block changed"_qs + context));
    // The difference is the index just behind the last changed source line, so it may reach last +
    // 1 but not go beyond it.
    QVERIFY2(before.size() - suffix <= last + 1, qPrintable(u"a line after the block changed"_qs + context));
    if (!expected.isEmpty())
        QCOMPARE(after.mid(prefix, after.size() - suffix - prefix), expected);
    QCOMPARE(seen(parser.parse(written).document), seen(document));
}

// Moves one block to each position in turn, its own included, and looks for its exact source text
// in the result. Only the lines around it, such as headings and group comments, may differ.
void TestSSHConfigLayout::movedBlockKeepsItsText() {
    const QString text = fixture(u"judged/mixed.config"_qs);
    SSHConfigDocument document = parser.parse(text).document;
    const qsizetype from = 1; // bastion, tab-indented, in the PRODUCTION section
    const QString blockText = u"Host bastion\n\tHostName bastion.example.com\n\tPort 2222\n\tUser\tops\n"_qs;
    // Guards the test itself: if the fixture changes, this fails first and the save is not blamed.
    QVERIFY(text.contains(blockText));
    for (qsizetype to = 0; to < document.hosts.size(); ++to) {
        // A fresh copy for each target, so the moves do not add up.
        SSHConfigDocument moved = document;
        moved.hosts.move(from, to);
        const QString written = parser.renderKeepingLayout(moved);
        QVERIFY2(written.contains(blockText), qPrintable(written));
        QCOMPARE(seen(parser.parse(written).document), seen(moved));
    }
}

// Edits are written as "move FROM TO", "delete AT", "ungroup AT" and "add AT", with positions
// counted from 0 in the host list. A heading labels all blocks up to the next heading, so moving
// or changing one block can alter the groups of its neighbours unless the save adds lines.
void TestSSHConfigLayout::headingsNeverRelabel_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("expected");
    const QString sections = u"# PROD\nHost a\nHost b\n\n# TEST\nHost c\nHost d\n"_qs;
    // The order becomes b, a, c, d. The heading stays with a, so b in front of it gets a copy, and
    // the blank line that followed b moves along with it.
    QTest::newRow("block taken out of its section by a move")
        << sections << u"move 1 0"_qs << u"# PROD\nHost b\n\n# PROD\nHost a\n# TEST\nHost c\nHost d\n"_qs;
    // The heading goes to the end together with a. Now b stands first with no heading above it and
    // gets a group comment to keep its label.
    QTest::newRow("block moved into another section")
        << sections << u"move 0 3"_qs << u"# Group: PROD\nHost b\n\n# TEST\nHost c\nHost d\n\n# PROD\nHost a\n"_qs;
    // The heading outlives the block it stood above, because d still needs it.
    QTest::newRow("first block of a section deleted")
        << sections << u"delete 2"_qs << u"# PROD\nHost a\nHost b\n\n# TEST\nHost d\n"_qs;
    // With b ungrouped, a heading above a would reach b as well. So a gets a group comment, which
    // labels one block only, and the heading is written again from c on.
    QTest::newRow("heading group removed from a block in the middle")
        << u"# PROD\nHost a\nHost b\nHost c\n"_qs << u"ungroup 1"_qs
        << u"# Group: PROD\nHost a\nHost b\n# PROD\nHost c\n"_qs;
    // No heading can end a section, so a block without groups after one takes every heading before it.
    QTest::newRow("new block in the last section")
        << sections << u"add 4"_qs
        << u"# Group: PROD\nHost a\n# Group: PROD\nHost b\n\n# Group: TEST\nHost c\n# Group: TEST\nHost d\n\nHost new\n"_qs;
    // The heading cannot stay above a, as it would then label top too, which has no group.
    QTest::newRow("block moved to the top of the file")
        << u"Include x\n\nHost top\n# PROD\nHost a\n"_qs << u"move 1 0"_qs
        << u"Include x\n\n# Group: PROD\nHost a\n\nHost top\n"_qs;
}

void TestSSHConfigLayout::headingsNeverRelabel() {
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    SSHConfigDocument document = parser.parse(text).document;
    const QStringList words = edit.split(u' ');
    const qsizetype at = words[1].toInt();
    // Only a move has a third word, so words[2] is read in this branch alone.
    if (words[0] == u"move")
        document.hosts.move(at, words[2].toInt());
    else if (words[0] == u"delete")
        document.hosts.removeAt(at);
    else if (words[0] == u"ungroup")
        document.hosts[at].groups.clear();
    else
        document.hosts.insert(at, SSHHost{newUuid(), {u"new"_qs}, {}, true, {}});
    const QString written = parser.renderKeepingLayout(document);
    // Checked before the exact text, so a block that changed its group is reported as such and not
    // merely as a difference in wording.
    QCOMPARE(seen(parser.parse(written).document), seen(document));
    QCOMPARE(written, expected);
}

// Seeded random edit sequences: after each save, the text reads back as the document the user saw,
// and a save of that changes nothing.
void TestSSHConfigLayout::randomEditsReadBackAsSeen() {
    LayoutGenerator g(20261218);
    for (int round = 0; round < 400; ++round) {
        const QString text = g.config();
        SSHConfigDocument document = parser.parse(text).document;
        QStringList edits;
        // One to four edits pile up on the same document without reading it again in between.
        // Later saves therefore work from a layout that is already several edits old.
        for (int step = 0, steps = 1 + int(g.bounded(4)); step < steps; ++step) {
            edits << editRandomly(document, g);
            const QString written = parser.renderKeepingLayout(document);
            const SSHConfigDocument reread = parser.parse(written).document;
            const QString context = u"\n--- source\n"_qs + escaped(text) + u"\n--- edits: "_qs + edits.join(u", ") +
                                    u"\n--- written\n"_qs + escaped(written);
            if (seen(reread) != seen(document))
                QFAIL(qPrintable(u"reads back otherwise:\n"_qs + seen(reread).join(u'\n') + u"\n--- expected\n"_qs +
                                 seen(document).join(u'\n') + context));
            // Saving what was just read must give the same text, otherwise a file would keep
            // changing without any edit.
            QVERIFY2(parser.renderKeepingLayout(reread) == written,
                     qPrintable(u"a second save changes it"_qs + context));
        }
    }
}

// The document holds a line it cannot read as a comment, and that is what ssh must see after a save:
// such a block is written anew, the others stay as they were.
void TestSSHConfigLayout::unreadableLinesAreWrittenAsTheDocumentHoldsThem() {
    const auto parsed = parser.parse(u"Host a\n\tUser x\nHost b\n    -broken\n    User y\nHost c\n\tPort 1\n"_qs);
    QCOMPARE(parsed.errors.size(), 1);
    // Block b comes out normalised: two spaces where four stood, and the unreadable line as a
    // comment. The tabs of a and c show that they were copied from the source.
    QCOMPARE(parser.renderKeepingLayout(parsed.document),
             u"Host a\n\tUser x\nHost b\n  # -broken\n  User y\nHost c\n\tPort 1\n"_qs);
}

void TestSSHConfigLayout::documentWithoutLayoutIsNormalised() {
    SSHConfigDocument document = parser.parse(u"Host a\n\tUser x\n"_qs).document;
    // Drops what the parse recorded, which leaves the same situation as a document built from
    // scratch.
    document.layout = {};
    QCOMPARE(parser.renderKeepingLayout(document), parser.render(document));
    // Pins the text as well, because the comparison above would also hold if both functions were
    // wrong in the same way. The tab becomes two spaces.
    QCOMPARE(parser.renderKeepingLayout(document), u"Host a\n  User x\n"_qs);
}

// Edits as the host form makes them, and the text a save writes: the lines that changed and no others.
void TestSSHConfigLayout::editsAreLineExact_data() {
    // An edit may hold several steps, one on each line. A step without VALUE or TEXT removes the
    // option or the comment.
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("edit"); // "set BLOCK KEY VALUE", "comment BLOCK KEY TEXT", "add-host ALIAS"
    QTest::addColumn<QString>("expected");
    QTest::newRow("value of the last block keeps the final newline")
        << u"Host first\n  User a\n\nHost last\n  HostName last.example.org\n"_qs << u"set 1 Port 2222"_qs
        << u"Host first\n  User a\n\nHost last\n  HostName last.example.org\n  Port 2222\n"_qs;
    QTest::newRow("option before the blank line that ends the block")
        << u"Host a\n  User x\n\n# web servers\nHost b\n  User y\n"_qs << u"set 0 Port 2"_qs
        << u"Host a\n  User x\n  Port 2\n\n# web servers\nHost b\n  User y\n"_qs;
    QTest::newRow("a new host ends with a newline")
        << u"Host a\n  User x\n"_qs << u"add-host new-host"_qs
        << u"Host a\n  User x\n\nHost new-host\n  HostName new-host.example.com\n"_qs;
    QTest::newRow("a new host after a file without final newline")
        << u"Host a\n  User x"_qs << u"add-host n"_qs << u"Host a\n  User x\n\nHost n\n  HostName n.example.com\n"_qs;
    // The counterpart of the row above: changing an existing line leaves the end of the file
    // alone, whereas adding a host completes it with a newline.
    QTest::newRow("an edit of the last line keeps the missing newline")
        << u"Host a\n  User x"_qs << u"set 0 User y"_qs << u"Host a\n  User y"_qs;
    // Only the characters of the value change; the tab before 22 and the untouched USER=x stay as
    // typed.
    QTest::newRow("tab indentation, = separator and case of the key stay")
        << u"Host a\n\tUSER=x\n\tPort\t22\n\tHostName a.example\n"_qs << u"set 0 Port 2222"_qs
        << u"Host a\n\tUSER=x\n\tPort\t2222\n\tHostName a.example\n"_qs;
    QTest::newRow("four spaces for a new option") << u"Host a\n    User x\n"_qs << u"set 0 Port 2"_qs
                                                  << u"Host a\n    User x\n    Port 2\n"_qs;
    // The three spaces before the comment stay, though the value is two characters shorter.
    QTest::newRow("inline comment stays with its edited value")
        << u"Host a\n  User daveho   # Your username\n"_qs << u"set 0 User dave"_qs
        << u"Host a\n  User dave   # Your username\n"_qs;
    QTest::newRow("inline comment edited") << u"Host a\n  User daveho   # Your username\n"_qs
                                           << u"comment 0 User # login"_qs << u"Host a\n  User daveho   # login\n"_qs;
    // A new comment is set off by one space, and removing one also removes the gap before it, so
    // no trailing blank remains.
    QTest::newRow("inline comment added and removed")
        << u"Host a\n  User x\n  Port 22 # old\n"_qs << u"comment 0 User # me\ncomment 0 Port"_qs
        << u"Host a\n  User x # me\n  Port 22\n"_qs;
    QTest::newRow("a path with a space is quoted") << u"Host a\n  User x\n"_qs
                                                  << u"set 0 IdentityFile ~/.ssh/my keys/id_ed25519"_qs
                                                  << u"Host a\n  User x\n  IdentityFile \"~/.ssh/my keys/id_ed25519\"\n"_qs;
    QTest::newRow("a quoted value keeps its quotes")
        << u"Host a\n  IdentityFile \"~/keys/a\"\n"_qs << u"set 0 IdentityFile ~/keys/b"_qs
        << u"Host a\n  IdentityFile \"~/keys/b\"\n"_qs;
    QTest::newRow("a removed option removes its line")
        << u"Host a\n\tUser x\n\tPort 1\n\tHostName h\n"_qs << u"set 0 Port"_qs << u"Host a\n\tUser x\n\tHostName h\n"_qs;
    QTest::newRow("an option of a disabled block") << u"# Host a\n#\tUser x\n"_qs << u"set 0 User y"_qs
                                                   << u"# Host a\n#\tUser y\n"_qs;
    QTest::newRow("CR LF stays") << u"Host a\r\n  User x\r\n\r\nHost b\r\n"_qs << u"set 0 Port 2"_qs
                                 << u"Host a\r\n  User x\r\n  Port 2\r\n\r\nHost b\r\n"_qs;
    QTest::newRow("a byte order mark stays") << u"\uFEFF# hello\nHost a\n  User x\n"_qs << u"add-host zz-new"_qs
                                             << u"\uFEFF# hello\nHost a\n  User x\n\nHost zz-new\n"
                                                "  HostName zz-new.example.com\n"_qs;
    // ssh uses the first value it finds for an option, so a host placed behind the catch-all would
    // lose to it. The quotes around the star must not hide that this block is one.
    QTest::newRow("a new host goes in front of a quoted catch-all")
        << u"Host a\n  User x\n\nHost \"*\"\n  User all\n"_qs << u"add-host n"_qs
        << u"Host a\n  User x\n\nHost n\n  HostName n.example.com\n\nHost \"*\"\n  User all\n"_qs;
}

void TestSSHConfigLayout::editsAreLineExact() {
    QFETCH(QString, text);
    QFETCH(QString, edit);
    QFETCH(QString, expected);
    SSHConfigDocument document = parser.parse(text).document;
    // All steps work on the same document and only the final state is saved, as when a user
    // changes several fields before saving.
    for (const QString& step : edit.split(u'\n')) {
        const QStringList words = step.split(u' ');
        if (words[0] == u"add-host") {
            SSHHost host{newUuid(), {words[1]}, {}, true, {}};
            rules::setOption(host, u"HostName"_qs, words[1] + u".example.com");
            document.hosts.insert(rules::newHostPosition(document.hosts), host);
            continue;
        }
        // Looked up again in each step, as an add-host step may shift the list and its storage.
        SSHHost& host = document.hosts[words[1].toInt()];
        // Puts a value containing spaces back together, and is empty when the step has only three
        // words.
        const QString rest = words.mid(3).join(u' ');
        if (words[0] == u"set") {
            rules::setOption(host, words[2], rest);
        } else {
            // Unlike a value, a comment is set directly on the option, under the exact spelling of
            // its key. The text includes its hash: "comment 0 User # login" stores "# login".
            for (SSHHostItem& item : host.items)
                if (auto* option = std::get_if<SSHOption>(&item); option && option->key == words[2])
                    option->comment = rest;
        }
    }
    const QString written = parser.renderKeepingLayout(document);
    QCOMPARE(escaped(written), escaped(expected));
    QCOMPARE(seen(parser.parse(written).document), seen(document));
}

// Seeded random configurations (mixed indentation and separators, inline comments, CR LF, a BOM, no
// final newline) and one edit of the host form each: a changed value or pattern list rewrites one line,
// an added option adds one, a removed one removes one, and after an add the file ends with a newline.
void TestSSHConfigLayout::randomEditChangesOnlyItsLines() {
    LayoutGenerator g(28);
    for (int round = 0; round < 600; ++round) {
        // Live lines after a disabled block belong to the block before it, and heading and group lines
        // to the block after them: a save writes them there, which moves them past the lines between.
        const QString text = g.config(false, false);
        SSHConfigDocument document = parser.parse(text).document;
        if (document.hosts.isEmpty())
            continue;
        const qsizetype at = qsizetype(g.bounded(quint32(document.hosts.size())));
        SSHHost& host = document.hosts[at];
        QList<qsizetype> options;
        // Items also hold comments and blank lines, so the positions of the options are collected
        // first and the edit picks among those.
        for (qsizetype i = 0; i < host.items.size(); ++i)
            if (std::holds_alternative<SSHOption>(host.items[i]))
                options.append(i);
        // The default fits a rewritten line, which counts as one removed and one added. Removing
        // an option sets added to 0, adding one sets removed to 0.
        int removed = 1;
        int added = 1;
        QString kind;
        const quint32 choice = g.bounded(4);
        // Patterns exist only in Host blocks. A draw that does not fit the block, such as this one
        // for a Match block or a value change without options, ends in the last branch and adds an
        // option.
        if (choice == 0 && host.kind == SSHBlockKind::host) {
            kind = u"pattern"_qs;
            host.patterns.append(u"extra"_qs);
        } else if (choice == 1 && !options.isEmpty()) {
            kind = u"value"_qs;
            std::get<SSHOption>(host.items[options[qsizetype(g.bounded(quint32(options.size())))]]).value += u"z"_qs;
        } else if (choice == 2 && !options.isEmpty()) {
            kind = u"remove"_qs;
            host.items.removeAt(options[qsizetype(g.bounded(quint32(options.size())))]);
            added = 0;
        } else {
            kind = u"add"_qs;
            // A key the generator does not write, so this adds a line and never changes an
            // existing one.
            rules::setOption(host, u"ConnectTimeout"_qs, u"7"_qs);
            removed = 0;
        }
        const QString written = parser.renderKeepingLayout(document);
        const QString context = u"\n--- "_qs + kind + u" in block "_qs + QString::number(at) + u"\n--- source\n"_qs +
                                escaped(text) + u"\n--- written\n"_qs + escaped(written);
        // Compared as lines that all end with a newline: whether the last one has it is the next law.
        const QString lineEnd = document.lineEnd == LineEnd::crLf ? u"\r\n"_qs : u"\n"_qs;
        // Completes a last line without line end in the style of the document, so that "User v0"
        // at the end of a CR LF file equals "User v0\r\n" in the saved text.
        auto lines = [&](QString t) {
            if (!t.endsWith(u'\n'))
                t += lineEnd;
            return t.split(u'\n');
        };
        const QStringList before = lines(text);
        const QStringList after = lines(written);
        qsizetype prefix = 0;
        while (prefix < before.size() && prefix < after.size() && before[prefix] == after[prefix])
            ++prefix;
        // Repeated lines are no problem, because the suffix stops at the prefix. If one of two
        // equal option lines is removed, the prefix runs over the remaining one and exactly one
        // source line is left as removed.
        qsizetype suffix = 0;
        while (suffix < before.size() - prefix && suffix < after.size() - prefix &&
               before[before.size() - 1 - suffix] == after[after.size() - 1 - suffix])
            ++suffix;
        // A removal at the end of a file without final newline may leave a blank line last, which then
        // reads as the line end of the one before.
        const bool lastBlockUnterminated = !text.endsWith(u'\n') && at == document.hosts.size() - 1;
        QVERIFY2((before.size() - prefix - suffix == removed && after.size() - prefix - suffix == added) ||
                     (lastBlockUnterminated && kind == u"remove"),
                 qPrintable(u"the edit changed other lines"_qs + context));
        if (kind == u"add")
            QVERIFY2(written.endsWith(u'\n'), qPrintable(u"no final newline after an add"_qs + context));
        QVERIFY2(seen(parser.parse(written).document) == seen(document), qPrintable(u"reads back otherwise"_qs + context));
    }
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included because the class
// with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestSSHConfigLayout)
#include "test_ssh_config_layout.moc"
