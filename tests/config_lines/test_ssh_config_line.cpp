// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// The raw editor's reading of single lines must be the parser's: every row is read by both.

#include "ssh_config_line.h"
#include "ssh_config_parser.h"

#include <QTest>

// Registers Kind with Qt's meta-type system, through which the table's cells travel from
// addColumn<Kind>() to QFETCH(Kind, ...). The macro specialises a template, so it has to stay at
// global scope and ahead of the first use.
Q_DECLARE_METATYPE(SSHConfigLine::Kind)

class TestSSHConfigLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the slot named with _data first and then calls its partner once per row, so the
    // two names must change together.
    void classifyLine_data();
    void classifyLine();
    void blockStartLine_data();
    void blockStartLine();
};

using Kind = SSHConfigLine::Kind;

// A row gives the raw line, then the four expected results in the order of the columns added here.
// An empty keyword means that the keyword and value spans are not compared for that row.
void TestSSHConfigLine::classifyLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("startsBlock");
    QTest::newRow("empty") << u""_qs << Kind::Blank << QString() << QString() << false;
    QTest::newRow("spaces") << u"   \t"_qs << Kind::Blank << QString() << QString() << false;
    QTest::newRow("option") << u"  User bob"_qs << Kind::Option << u"User"_qs << u"bob"_qs << false;
    // The spans leave out the indentation, the blanks around the equals sign and the trailing
    // blank, so the value is exactly "22".
    QTest::newRow("option with =") << u"\tPort = 22 "_qs << Kind::Option << u"Port"_qs << u"22"_qs << false;
    QTest::newRow("host") << u"Host web db"_qs << Kind::Option << u"Host"_qs << u"web db"_qs << true;
    QTest::newRow("host with =") << u"host=web"_qs << Kind::Option << u"host"_qs << u"web"_qs << true;
    QTest::newRow("bare host") << u"Host"_qs << Kind::Option << u"Host"_qs << QString() << false;
    // OpenSSH separates words at space and tab only: a no-break space is part of the word.
    QTest::newRow("host and no-break space") << u"Host\u00A0web"_qs << Kind::Other << QString() << QString() << false;
    QTest::newRow("host and tab") << u"Host\tweb\r"_qs << Kind::Option << u"Host"_qs << u"web"_qs << true;
    QTest::newRow("match") << u"Match user bob"_qs << Kind::Option << u"Match"_qs << u"user bob"_qs << true;
    QTest::newRow("bare match") << u"Match "_qs << Kind::Option << u"Match"_qs << QString() << false;
    QTest::newRow("disabled match") << u"# Match all"_qs << Kind::DisabledBlock << u"Match"_qs << u"all"_qs << true;
    QTest::newRow("hostname") << u"HostName web"_qs << Kind::Option << u"HostName"_qs << u"web"_qs << false;
    QTest::newRow("not an option") << u"-bad line"_qs << Kind::Other << QString() << QString() << false;
    QTest::newRow("comment") << u"  # note"_qs << Kind::Comment << QString() << QString() << false;
    QTest::newRow("disabled host") << u"# Host old"_qs << Kind::DisabledBlock << u"Host"_qs << u"old"_qs << true;
    QTest::newRow("indented disabled host")
        << u"  #Host old"_qs << Kind::DisabledBlock << u"Host"_qs << u"old"_qs << true;
    // One comment sign switches a block off; with two, the line is plain comment text and opens
    // nothing.
    QTest::newRow("twice commented host") << u"## Host old"_qs << Kind::Comment << QString() << QString() << false;
    QTest::newRow("group") << u"# Group: werk, klanten"_qs << Kind::GroupComment << QString() << QString() << false;
    QTest::newRow("group lower case") << u"#group:a"_qs << Kind::GroupComment << QString() << QString() << false;
    // The group grammar trims the Unicode spaces around "#", as the group field of the form does.
    QTest::newRow("group after a no-break space")
        << u"#\u00A0Group: werk"_qs << Kind::GroupComment << QString() << QString() << false;
    // Separators alone after the colon give no label, so the line falls back to a comment and must
    // not label the block after it.
    QTest::newRow("group without labels") << u"# Group: ,"_qs << Kind::Comment << QString() << QString() << false;
    // A heading needs its capitals and a start in the first column; the two rows after this one
    // break one of these conditions each.
    QTest::newRow("heading") << u"# PRODUCTION / EU-1"_qs << Kind::HeadingComment << QString() << QString() << false;
    QTest::newRow("indented heading is a comment")
        << u" # PRODUCTION"_qs << Kind::Comment << QString() << QString() << false;
    QTest::newRow("lower-case comment") << u"# Production"_qs << Kind::Comment << QString() << QString() << false;
}

void TestSSHConfigLine::classifyLine() {
    QFETCH(QString, line);
    QFETCH(Kind, kind);
    QFETCH(QString, keyword);
    QFETCH(QString, value);
    QFETCH(bool, startsBlock);
    const SSHConfigLine parts = SSHConfigLines::classifyLine(line);
    QCOMPARE(parts.kind, kind);
    QCOMPARE(parts.startsBlock, startsBlock);
    // The spans are offsets into the line as it was passed in, so cutting them out of it checks
    // position and length together. The bare host row gets here too, with an empty value.
    if (!keyword.isEmpty()) {
        QCOMPARE(line.mid(parts.keywordStart, parts.keywordLength), keyword);
        QCOMPARE(line.mid(parts.valueStart, parts.valueLength), value);
    }
    // The parser opens a block exactly where the editor's colours say one starts.
    const SSHConfigParser::ParseResult parsed = SSHConfigParser().parse(QString(u"Host first\n"_qs + line + u"\n"_qs));
    // "Host first" accounts for one block, so a second can only come from the line under test:
    // "User bob" leaves one, "# Host old" makes two.
    QCOMPARE(parsed.document.hosts.size() == 2, startsBlock);
    if (startsBlock)
        QCOMPARE(parsed.document.hosts.last().isEnabled, kind == Kind::Option);
    // A line coloured as a group or heading labels the block after it, and no other line does.
    if (!startsBlock) {
        // "Host next" comes last here, so labels it carries come from the line above it. Rows that
        // open a block are left out, since such a line would stand in between as a block of its
        // own.
        const SSHConfigParser::ParseResult labelled = SSHConfigParser().parse(QString(line + u"\nHost next\n"_qs));
        QCOMPARE(!labelled.document.hosts.last().groups.isEmpty(),
                 kind == Kind::GroupComment || kind == Kind::HeadingComment);
    }
}

// The block index counts from 0 and the expected line from 1, which leaves 0 free to mean that
// there is no such block.
void TestSSHConfigLine::blockStartLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("block");
    QTest::addColumn<int>("line");
    const QString text = QStringLiteral("Include conf.d/*\n"
                                        "\n"
                                        "# Group: werk\n"
                                        "Host web\n"
                                        "  User deploy\n"
                                        "# Host old\n"
                                        "#   HostName old.example\n"
                                        "Match host *.internal\n"
                                        "  ProxyJump bastion\n");
    QTest::newRow("first block, after the global part") << text << 0 << 4;
    QTest::newRow("switched-off block counts") << text << 1 << 6;
    QTest::newRow("Match block") << text << 2 << 8;
    QTest::newRow("no such block") << text << 3 << 0;
    QTest::newRow("empty text") << QString() << 0 << 0;
    QTest::newRow("CR LF lines") << QStringLiteral("Host a\r\n  User x\r\nHost b\r\n") << 1 << 3;
}

void TestSSHConfigLine::blockStartLine() {
    QFETCH(QString, text);
    QFETCH(int, block);
    QFETCH(int, line);
    QCOMPARE(SSHConfigLines::blockStartLine(text, block), line);
    if (line > 0) // the parser agrees on which blocks there are
        QVERIFY(block < SSHConfigParser().parse(text).document.hosts.size());
}

QTEST_GUILESS_MAIN(TestSSHConfigLine)
#include "test_ssh_config_line.moc"
