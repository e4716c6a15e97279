// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "config_dump.h"
#include "host_rules.h"
#include "ssh_config_parser.h"
#include "text.h"
#include "uuid.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

using Lines = QStringList;

// Exercises the parser and renderer of an SSH client configuration in both directions: text to
// document, document to text, and the two chained until the output settles. Table rows feed an
// input to the shared parser, and dump() flattens the resulting document and errors into short
// strings that are compared line by line. Other tests build documents by hand for render(),
// compare against fixture files, or push random pieces and raw bytes through a save. The rule
// running through it is that saving may normalise a text once, but saving the result again must
// change nothing.
class TestSSHConfigParser : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs a slot once per row of the slot with the same name plus _data, which it calls
    // first and does not count as a test. Renaming one half of a pair silently breaks the link
    // between them.
    void parse_data();
    void parse();
    void quotesKeepAPatternWhole();
    void identitiesAreFreshAndDistinct();
    void liveLinesAfterDisabledBlock_data();
    void liveLinesAfterDisabledBlock();
    void render_data();
    void render();
    void roundTripKeepsStructure_data();
    void roundTripKeepsStructure();
    void documentedRoundTripChanges_data();
    void documentedRoundTripChanges();
    void goldenFixture();
    void secondSaveChangesNothing();
    void notAConfig_data();
    void notAConfig();
};

// One instance serves all tests and rows, so parse() and render() must not carry anything over
// from one call to the next. A row that passes alone but fails in a full run points to such
// leftover state.
static SSHConfigParser parser;

// In the expected dumps a leading "#" marks a disabled block, two spaces of indent mark an item
// inside a block, "[a|b]" lists its groups, "key|value" is an option and "#|" introduces a
// trailing comment. Items without indent stand before the first block.
void TestSSHConfigParser::parse_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Lines>("expected");
    // An error reads "line: message: text", with lines counted from 1 in the input as given, so
    // the number can be looked up in the user's file.
    QTest::addColumn<Lines>("errors");

    // Cutting into lines and blanks
    QTest::newRow("empty text is one blank") << QString() << Lines{"blank"} << Lines{};
    // The text after the last line feed counts as a line of its own, here an empty one. Keeping it
    // as a blank item is what lets the writer, which only puts line ends between lines, give back
    // "User me\n" exactly.
    QTest::newRow("final line feed gives a final blank")
        << u"User me\n"_qs << Lines{"directive:User me", "blank"} << Lines{};
    QTest::newRow("final line feed inside a block is the block's blank")
        << u"Host a\n  Port 1\n"_qs << Lines{"host:a", "  option:Port|1", "  blank"} << Lines{};
    QTest::newRow("CR LF ends one line") << u"Host a\r\n  Port 1\r\n  1bad\r\n"_qs
                                         << Lines{"host:a", "  option:Port|1", "  comment:# 1bad", "  blank"}
                                         << Lines{"3: Ongeldige host-regel: 1bad"};
    QTest::newRow("line and paragraph separators and NEL end no line")
        << u"Host a\u2028  Port 1\u2029  User b\u0085"_qs << Lines{"host:a\u2028 Port 1\u2029 User b\u0085"} << Lines{};
    QTest::newRow("lone CR, VT and FF end no line")
        << u"Host a\n  User b\rc\vd\fe\n  Port 2\r\f\n3bad"_qs
        << Lines{"host:a", "  option:User|b\rc\vd\fe", "  option:Port|2", "  comment:# 3bad"}
        << Lines{"4: Ongeldige host-regel: 3bad"};
    QTest::newRow("leading FF is part of the keyword, trailing FF and CR are not")
        << u"Host a\n\fPort 1\n  User u\f\r"_qs << Lines{"host:a", "  comment:# \fPort 1", "  option:User|u"}
        << Lines{"2: Ongeldige host-regel: \fPort 1"};
    QTest::newRow("spaces and tabs only is blank")
        << u" \t \nHost a\n\t  \t"_qs << Lines{"blank", "host:a", "  blank"} << Lines{};

    // Host lines
    QTest::newRow("host keyword in capitals") << u"HOST a b"_qs << Lines{"host:a b"} << Lines{};
    // Patterns are stored as a list, so the original spacing between them is not kept; the single
    // space in the dump comes from joining the list.
    QTest::newRow("indented host line, runs of white space")
        << u"   hOsT   a\t\tb  "_qs << Lines{"host:a b"} << Lines{};
    QTest::newRow("host keyword then tab") << u"Host\tweb"_qs << Lines{"host:web"} << Lines{};
    QTest::newRow("host keyword joined by =") << u"Host=web db"_qs << Lines{"host:web db"} << Lines{};
    QTest::newRow("host keyword with = between spaces") << u"Host = web"_qs << Lines{"host:web"} << Lines{};
    // After the keyword the reader skips white space, at most one "=", and white space again. The
    // second "=" therefore already belongs to the pattern.
    QTest::newRow("only one = is a separator") << u"Host = =odd"_qs << Lines{"host:=odd"} << Lines{};
    QTest::newRow("= inside a pattern stays") << u"Host a=b"_qs << Lines{"host:a=b"} << Lines{};
    // The "=" makes these host lines even though nothing follows it, and the missing patterns are
    // filled in as "*". Without the "=" the keyword alone is no host line, as the next row shows.
    QTest::newRow("host line without patterns is *") << u"Host =\nHost = "_qs << Lines{"host:*", "host:*"} << Lines{};
    // Where no block is open the line is kept as a directive; inside a block it is an option with
    // an empty value. Neither case opens a new block.
    QTest::newRow("keyword alone is not a host line")
        << u"Host\nHost a\n  Host"_qs << Lines{"directive:Host", "host:a", "  option:Host|"} << Lines{};
    // The host keyword counts only when a separator follows it, so a longer word that merely
    // starts with "Host" stays an ordinary option or directive.
    QTest::newRow("HostName is not a host line")
        << u"Hostname x\nHost a\n  HostName y"_qs << Lines{"directive:Hostname x", "host:a", "  option:HostName|y"}
        << Lines{};
    // A no-break space neither separates nor belongs to a keyword, so the line cannot be read at
    // all. It is kept as a comment and reported.
    QTest::newRow("host keyword then no-break space is no keyword at all")
        << u"Host a\n  Host\u00A0b"_qs << Lines{"host:a", "  comment:# Host\u00A0b"}
        << Lines{"2: Ongeldige host-regel: Host\u00A0b"};
    QTest::newRow("no-break and other Unicode spaces are part of a pattern")
        << u"Host web\u00A0prod\u2003db\tx\u3000"_qs << Lines{"host:web\u00A0prod\u2003db x\u3000"} << Lines{};
    // The first CR ends the keyword, but the second stays inside a pattern, giving "a\rb" and "c".
    QTest::newRow("CR separates the keyword, not the patterns")
        << u"Host\ra\rb c"_qs << Lines{"host:a\rb c"} << Lines{};

    // Match lines
    QTest::newRow("Match after a host starts a block of its own")
        << u"Host a\n  User x\nMatch host *.internal exec \"true\"\n  User y\nHost b"_qs
        << Lines{"host:a", "  option:User|x", "match:host *.internal exec \"true\"", "  option:User|y", "host:b"}
        << Lines{};
    // The text after the keyword is kept as one criteria string instead of being split into
    // patterns.
    QTest::newRow("Match in any case and with any separator")
        << u"MATCH all\nmatch=host a\n\tMatch = user b\nmAtCh\tall"_qs
        << Lines{"match:all", "match:host a", "match:user b", "match:all"} << Lines{};
    QTest::newRow("disabled Match block") << u"# Match host old\n#   User o\nHost b"_qs
                                          << Lines{"#match:host old", "  option:User|o", "host:b"} << Lines{};
    // As with Host, the keyword needs both a separator and something after it; a longer word or a
    // bare Match stays an option of the open block.
    QTest::newRow("MatchFoo and a bare Match are options")
        << u"Host a\n  Matchx y\n  Match"_qs << Lines{"host:a", "  option:Matchx|y", "  option:Match|"} << Lines{};

    // Disabled host lines
    QTest::newRow("disabled host line") << u"# Host old\n#   HostName o.example\n#   Port 22"_qs
                                        << Lines{"#host:old", "  option:HostName|o.example", "  option:Port|22"}
                                        << Lines{};
    // One "#" with or without white space after it, at any indent, is enough. Each of these lines
    // closes the previous disabled block, which is why all four come out without items.
    QTest::newRow("disabled host line without space, indented, in capitals")
        << u"#Host a\n    # HOST b\n\t#host\tc\n#Host=d"_qs << Lines{"#host:a", "#host:b", "#host:c", "#host:d"}
        << Lines{};
    // The reader cannot tell prose from a disabled host, so this gives a block with the patterns
    // "names", "below", "are" and "examples". Commented lines after it would then be read as that
    // block's body.
    QTest::newRow("prose that starts with the keyword is a disabled host line")
        << u"# host names below are examples"_qs << Lines{"#host:names below are examples"} << Lines{};
    QTest::newRow("two # make no host line") << u"## Host a"_qs << Lines{"comment:## Host a"} << Lines{};

    // Groups
    QTest::newRow("group comment labels the next block")
        << u"# Group: werk, klanten\nHost a"_qs << Lines{"host:a [werk|klanten]"} << Lines{};
    // Labels are split at commas, trimmed, and dropped when empty, so "werk,,  ,x" leaves two.
    QTest::newRow("group keyword in lower case without space")
        << u"#group:werk,,  ,x\nHost a"_qs << Lines{"host:a [werk|x]"} << Lines{};
    // With no label left there is nothing to attach to the host, so the line stays a comment and
    // its text is not lost.
    QTest::newRow("group comment without labels is a comment")
        << u"# Group:\n# Group: , \nHost a"_qs << Lines{"comment:# Group:", "comment:# Group: ,", "host:a"} << Lines{};
    QTest::newRow("group comment before the first block counts wherever it stands")
        << u"   # Group: werk\nHost a"_qs << Lines{"host:a [werk]"} << Lines{};
    // A group comment in column 1 is held back until the next block opens and does not become an
    // item of the block above it. The indent is the only thing that tells it apart from the
    // comment in the next row.
    QTest::newRow("group comment in column 1 of a block labels the next block")
        << u"Host a\n  Port 1\n# Group: werk\nHost b"_qs << Lines{"host:a", "  option:Port|1", "host:b [werk]"}
        << Lines{};
    QTest::newRow("indented group comment in a block is a comment")
        << u"Host a\n  # Group: werk\nHost b"_qs << Lines{"host:a", "  comment:# Group: werk", "host:b"} << Lines{};
    // Labels are merged across consecutive group comments: "Werk" is kept, "werk" and "WERK" are
    // dropped, and "b" is added.
    QTest::newRow("duplicate labels ignoring case, first spelling wins")
        << u"# Group: Werk, werk\n# Group: WERK, b\nHost a"_qs << Lines{"host:a [Werk|b]"} << Lines{};
    // The grammar is the one the host form and the group list use: labels trimmed of every kind of
    // white space, and a comment keeps declaring groups in a block as before the first block.
    QTest::newRow("group labels trimmed as the host form trims them")
        << u"#\u00A0Group:\u3000werk\u00A0, x\u2028\nHost a\n#\tgroup: b\n#\u00A0Group: c\nHost b"_qs
        << Lines{"host:a [werk|x]", "host:b [b|c]"} << Lines{};
    // No block follows to take the labels, so they move to the global items, one comment per
    // label. The writer puts such comments back after the last block; ahead of it they would label
    // Host a on the next read.
    QTest::newRow("group comments after the last block become global comments")
        << u"Host a\n# Group: x, y"_qs << Lines{"comment:# Group: x", "comment:# Group: y", "host:a"} << Lines{};

    // Section headings
    QTest::newRow("heading labels every following block until the next")
        << u"# PRODUCTION\nHost a\n# Group: web\nHost b\n#  STAGING   EU-1/B_2\nHost c"_qs
        << Lines{"host:a [PRODUCTION]", "host:b [PRODUCTION|web]", "host:c [STAGING EU-1/B_2]"} << Lines{};
    // Headings count in column 1 only, before the first block as well as inside one. Group
    // comments are looser there: before the first block their indent does not matter.
    QTest::newRow("indented heading is a comment")
        << u"  # PRODUCTION\nHost a\n  # STAGING\nHost b"_qs
        << Lines{"comment:# PRODUCTION", "host:a", "  comment:# STAGING", "host:b"} << Lines{};
    // A heading needs at least one letter, which keeps dates and ruler lines from becoming group
    // names.
    QTest::newRow("capitals without a letter are a comment")
        << u"# 2024-01\nHost a\n# ---"_qs << Lines{"comment:# 2024-01", "host:a", "  comment:# ---"} << Lines{};
    // Heading and group labels share one list without case duplicates. The heading comes first, so
    // its spelling "WEB" wins over "web".
    QTest::newRow("heading and group equal ignoring case give one group")
        << u"# WEB\n# Group: web, db\nHost a"_qs << Lines{"host:a [WEB|db]"} << Lines{};
    QTest::newRow("mixed case comment is no heading")
        << u"# Production\nHost a"_qs << Lines{"comment:# Production", "host:a"} << Lines{};

    // Options
    QTest::newRow("option value keeps inner spaces, quotes, = and #")
        << u"Host a\n  ProxyCommand  ssh -W \"%h:%p\"  a=b # c  "_qs
        << Lines{"host:a", "  option:ProxyCommand|ssh -W \"%h:%p\"  a=b # c"} << Lines{};
    // OpenSSH skips one "=" in front of the keyword as well.
    QTest::newRow("= before the keyword") << u"=Host b\n=User bb\n  =  Port 22\n# =Host c\n#=User cc"_qs
                                          << Lines{"host:b", "  option:User|bb", "  option:Port|22", "#host:c",
                                                   "  option:User|cc"}
                                          << Lines{};
    // Inline comments are OpenSSH's (8.5 and later): a word beginning with "#" outside quotes ends the
    // arguments, except on the lines of commands, which take the rest of the line as it stands.
    QTest::newRow("inline comments")
        << u"Host db-01 db-02 # databases\n  User daveho   # Your username\n  HostName h#ost\n"
           "  IdentityFile \"~/my keys/id\" #k\n  SendEnv \"A #B\" C\n  LocalCommand echo 1 # 2"_qs
        << Lines{"host:db-01 db-02 #|# databases", "  option:User|daveho #|# Your username",
                 "  option:HostName|h#ost", "  option:IdentityFile|«~/my keys/id» #|#k", "  option:SendEnv|\"A #B\" C",
                 "  option:LocalCommand|echo 1 # 2"}
        << Lines{};
    QTest::newRow("keyword joined to its value by =")
        << u"Host a\n  IdentitiesOnly=yes"_qs << Lines{"host:a", "  option:IdentitiesOnly|yes"} << Lines{};
    QTest::newRow("= with white space around it") << u"Host a\n  Port = 22\n  User\t=\tme"_qs
                                                  << Lines{"host:a", "  option:Port|22", "  option:User|me"} << Lines{};
    // In "LocalCommand==x" the first "=" ends the keyword and the value is "=x". In "SetEnv A==b"
    // the space already separated the two, and the "=" signs inside the value are untouched.
    QTest::newRow("only the first = separates")
        << u"Host a\n  LocalCommand==x\n  RemoteCommand = = y\n  SetEnv A==b"_qs
        << Lines{"host:a", "  option:LocalCommand|=x", "  option:RemoteCommand|= y", "  option:SetEnv|A==b"} << Lines{};
    // Both spellings give an empty value. Unlike a host line, an option gets no default filled in.
    QTest::newRow("keyword without value")
        << u"Host a\n  ForwardAgent\n  Compression="_qs
        << Lines{"host:a", "  option:ForwardAgent|", "  option:Compression|"} << Lines{};
    // A digit in front, a hyphen, a missing keyword and a non-ASCII letter each make a line
    // unreadable. The text is kept behind "# " so that a save loses nothing and ssh will skip the
    // line.
    QTest::newRow("unreadable body lines become comments and errors")
        << u"Host a\n  1Port 2\n  Host-Name x\n  =\n  Pört 1"_qs
        << Lines{"host:a", "  comment:# 1Port 2", "  comment:# Host-Name x", "  comment:# =", "  comment:# Pört 1"}
        << Lines{"2: Ongeldige host-regel: 1Port 2", "3: Ongeldige host-regel: Host-Name x",
                 "4: Ongeldige host-regel: =", "5: Ongeldige host-regel: Pört 1"};
    // Blanks go to the block that is open when they are read, not to the one that follows, so
    // moving or deleting a block takes its trailing space along.
    QTest::newRow("blank lines before the next host belong to the block")
        << u"Host a\n  Port 1\n\n\nHost b"_qs << Lines{"host:a", "  option:Port|1", "  blank", "  blank", "host:b"}
        << Lines{};
    QTest::newRow("non-ASCII text") << u"# Grüße\nHost café\n  User zoë\n  # überall"_qs
                                    << Lines{"comment:# Grüße", "host:café", "  option:User|zoë", "  comment:# überall"}
                                    << Lines{};

    // Disabled block bodies
    QTest::newRow("disabled block: capitals in column 1 are a heading")
        << u"# Host a\n# PORT 22\nHost b"_qs << Lines{"#host:a", "host:b [PORT 22]"} << Lines{};
    // One "#" is taken off and the rest is read like a live body line. That leaves a comment for
    // "# note", an option with the key "Note" for the sentence, and a blank for the lone "#".
    QTest::newRow("disabled block: commented twice is a comment, sentence is an option")
        << u"# Host a\n#   # note\n# Note this well\n#IdentitiesOnly=yes\n#"_qs
        << Lines{"#host:a", "  comment:# note", "  option:Note|this well", "  option:IdentitiesOnly|yes", "  blank"}
        << Lines{};
    // The line is kept whole, with its own "#", behind a further "# ". The error has its own
    // wording for disabled blocks and also quotes the line with its "#".
    QTest::newRow("disabled block: unreadable line")
        << u"# Host a\n#   1st try"_qs << Lines{"#host:a", "  comment:# #   1st try"}
        << Lines{"2: Ongeldige disabled host-regel: #   1st try"};

    // Before the first block
    QTest::newRow("directives keep their exact text, comments are trimmed, Match starts a block")
        << u"  Include ~/.ssh/conf.d/*  \n\t#  note  \nMatch all"_qs
        << Lines{"directive:  Include ~/.ssh/conf.d/*  ", "comment:#  note", "match:all"} << Lines{};
}

// The document is compared before the errors, so a row that fails on structure stops there and its
// errors go unseen. The dumps leave out the identities, which differ on every parse.
void TestSSHConfigParser::parse() {
    QFETCH(QString, input);
    QFETCH(Lines, expected);
    QFETCH(Lines, errors);
    const auto result = parser.parse(input);
    QCOMPARE(dump(result.document), expected);
    QCOMPARE(dump(result.errors), errors);
}

// OpenSSH does not split its arguments inside quotes or after a backslash.
void TestSSHConfigParser::quotesKeepAPatternWhole() {
    // Patterns are what ssh compares names with: without their quotes and escapes.
    const auto result = parser.parse(u"Host \"a  b\"  c\\ \\ d\t'e\tf' g # the rest"_qs);
    QCOMPARE(result.document.hosts.value(0).patterns,
             (QStringList{u"a  b"_qs, u"c  d"_qs, u"e\tf"_qs, u"g"_qs}));
    QCOMPARE(result.document.hosts.value(0).comment, u"# the rest"_qs);
    // The writer puts quotes back where a pattern contains white space, and always double ones
    // here, whatever quoting or escaping the source used. "g" needs none and gets none.
    QCOMPARE(parser.render(result.document), u"Host \"a  b\" \"c  d\" \"e\tf\" g # the rest"_qs);

    // A quoted catch-all is a catch-all: a new host goes in front of it.
    const auto catchAll = parser.parse(u"Host a\n  User x\n\nHost \"*\"\n  User all\n"_qs).document;
    QVERIFY(rules::isCatchAll(catchAll.hosts[1]));
    // Position 1 is the index of the catch-all itself. ssh keeps the first value it obtains for an
    // option, so a host added behind "*" could no longer override what is set there.
    QCOMPARE(rules::newHostPosition(catchAll.hosts), 1);
}

// Identities are made anew by each parse and take part in comparing documents, so two parses of
// one text are unequal although their dumps match.
void TestSSHConfigParser::identitiesAreFreshAndDistinct() {
    // The body lines must all be options: std::get below throws on a comment or blank item.
    const QString text = u"Host a\n  Port 1\n  User b\n# Host c\n#   Port 2"_qs;
    const auto first = parser.parse(text).document;
    const auto second = parser.parse(text).document;
    QCOMPARE(dump(first), dump(second));
    QVERIFY(first != second);
    QSet<QUuid> ids;
    for (const auto* doc : {&first, &second}) {
        for (const SSHHost& h : doc->hosts) {
            ids.insert(h.id);
            for (const SSHHostItem& i : h.items)
                ids.insert(std::get<SSHOption>(i).id);
        }
    }
    // Each parse yields two blocks and three options, five identities, and the two parses together
    // ten. A smaller set means that an identity was reused.
    QCOMPARE(ids.size(), 10);
    QVERIFY(!ids.contains(QUuid()));
}

// A disabled block holds only its commented lines. OpenSSH applies the live lines after it to the
// last live block (or to everything, before the first block), so they go there and stay live; the
// writer puts them right after that block's own lines, ahead of the disabled block.
void TestSSHConfigParser::liveLinesAfterDisabledBlock_data() {
    // "written" is the text of the first save; it must also come back unchanged from a second one.
    QTest::addColumn<QString>("input");
    QTest::addColumn<Lines>("expected");
    QTest::addColumn<QString>("written");
    // HostName and the note are live, so ssh applies them to Host a. They join its items and are
    // written ahead of the disabled block, which leaves the effective configuration as it was.
    QTest::newRow("after a live block")
        << u"Host a\n  User x\n# Host old\n#   Port 1\n  HostName live.example\n  # note\nHost new"_qs
        << Lines{"host:a",           "  option:User|x", "  option:HostName|live.example",
                 "  comment:# note", "#host:old",       "  option:Port|1",
                 "host:new"}
        << u"Host a\n  User x\n  HostName live.example\n  # note\n\n# Host old\n#   Port 1\n\nHost new"_qs;
    // With no live block to join, the lines become global directives with their indent intact.
    // Attaching them to "old" would comment them out on the next save.
    QTest::newRow("before any live block")
        << u"# Host old\n  HostName old.example\n  Port 2222\nHost new"_qs
        << Lines{"directive:  HostName old.example", "directive:  Port 2222", "#host:old", "host:new"}
        << u"  HostName old.example\n  Port 2222\n\n# Host old\n\nHost new"_qs;
    // The search for the last live block passes over both disabled blocks, and a live Match
    // qualifies as well as a live Host.
    QTest::newRow("after a disabled Match following a disabled host")
        << u"Match user me\n  Port 1\n# Host old\n# Match all\n#   User o\n  ProxyJump j"_qs
        << Lines{"match:user me", "  option:Port|1", "  option:ProxyJump|j",
                 "#host:old",     "#match:all",      "  option:User|o"}
        << u"Match user me\n  Port 1\n  ProxyJump j\n\n# Host old\n\n# Match all\n#   User o"_qs;
}

void TestSSHConfigParser::liveLinesAfterDisabledBlock() {
    QFETCH(QString, input);
    QFETCH(Lines, expected);
    QFETCH(QString, written);
    const auto result = parser.parse(input);
    QCOMPARE(dump(result.document), expected);
    QCOMPARE(parser.render(result.document), written);
    QCOMPARE(parser.render(parser.parse(written).document), written);
}

static SSHOption opt(const QString& key, const QString& value) {
    return SSHOption{newUuid(), key, value};
}
// The parameter order differs from the field order of SSHHost, where the enabled flag stands
// before the items. The block kind is not passed and must default to a host block.
static SSHHost host(QStringList patterns, QList<SSHHostItem> items = {}, QStringList groups = {}, bool enabled = true) {
    return SSHHost{newUuid(), std::move(patterns), std::move(groups), enabled, std::move(items)};
}

// Building documents by hand reaches states that parse() does not hand out, such as repeated
// groups, which it would have merged.
void TestSSHConfigParser::render_data() {
    QTest::addColumn<SSHConfigDocument>("document");
    QTest::addColumn<QString>("expected");

    QTest::newRow("empty document") << SSHConfigDocument::empty << QString();
    // One blank item is one empty line without a line end, so it renders the same as no items at
    // all. It is also what parse() makes of an empty text, which therefore survives a round trip.
    QTest::newRow("one blank global item") << SSHConfigDocument{{SSHBlankItem{}}, {}} << QString();
    QTest::newRow("host without items") << SSHConfigDocument{{}, {host({"a", "b"}, {}, {"werk"})}}
                                        << u"# Group: werk\nHost a b"_qs;
    // The writer fills in no "*" for an empty list; that default belongs to reading.
    QTest::newRow("empty pattern list keeps the trailing space") << SSHConfigDocument{{}, {host({})}} << u"Host "_qs;
    // Directives are written exactly as stored, while comments are trimmed and given "# " if they
    // lack it. An option with an empty value gets no trailing space.
    QTest::newRow("global items, then one separating empty line")
        << SSHConfigDocument{{SSHDirectiveItem{"  Include x  "}, SSHCommentItem{"  # c  "}, SSHCommentItem{"bare"}},
                             {host({"a"}, {opt("Port", "1"), opt("ForwardAgent", "")})}}
        << u"  Include x  \n# c\n# bare\n\nHost a\n  Port 1\n  ForwardAgent"_qs;
    // A separating line is added only where the part before it does not already end in a blank.
    // Without that check the gap would grow by one line on every save.
    QTest::newRow("no extra empty line after a final blank")
        << SSHConfigDocument{{SSHCommentItem{"# c"}, SSHBlankItem{}},
                             {host({"a"}, {opt("Port", "1"), SSHBlankItem{}}), host({"b"}), host({"c"})}}
        << u"# c\n\nHost a\n  Port 1\n\nHost b\n\nHost c"_qs;
    QTest::newRow("groups trimmed, empty skipped, duplicates kept")
        << SSHConfigDocument{{}, {host({"a"}), host({"b"}, {}, {" werk ", "  ", "werk"})}}
        << u"Host a\n\n# Group: werk\n# Group: werk\nHost b"_qs;
    // Options and comments of a disabled block are written behind "#   ". Its blank is written as
    // a truly empty line, which is why the text ends in a line feed.
    QTest::newRow("disabled block")
        << SSHConfigDocument{{},
                             {host({"old"}, {opt("HostName", "o"), SSHCommentItem{" note "}, SSHBlankItem{}},
                                   {"archief"}, false)}}
        << u"# Group: archief\n# Host old\n#   HostName o\n#   # note\n"_qs;
    QTest::newRow("enabled comments are indented and get a #")
        << SSHConfigDocument{{}, {host({"a"}, {SSHCommentItem{"#x"}, SSHCommentItem{"plain"}})}}
        << u"Host a\n  #x\n  # plain"_qs;
    QTest::newRow("key and value written as stored")
        << SSHConfigDocument{{}, {host({"a"}, {opt("Port", " 22")})}} << u"Host a\n  Port  22"_qs;
    // Since the reader skips one "=" after the keyword, a plain "LocalCommand =x" would come back
    // as "x". Writing " = " first uses up that skip and leaves "=x" intact.
    QTest::newRow("value beginning with = keeps it behind a spelled-out separator")
        << SSHConfigDocument{{}, {host({"a"}, {opt("LocalCommand", "=x"), opt("RemoteCommand", "= y")})}}
        << u"Host a\n  LocalCommand = =x\n  RemoteCommand = = y"_qs;
    QTest::newRow("first pattern beginning with = keeps it behind a spelled-out separator")
        << SSHConfigDocument{{}, {host({"=odd", "b"}), host({"=x"}, {}, {}, false)}}
        << u"Host = =odd b\n\n# Host = =x"_qs;
    QTest::newRow("lines that would read as a heading or group comment stand one space in")
        << SSHConfigDocument{{SSHCommentItem{"# PROD"}, SSHCommentItem{"# Group: x"}},
                             {host({"old"}, {opt("TODO", ""), opt("Group:", "x"), opt("Port", "2")}, {}, false)}}
        << u" # PROD\n\n# Host old\n #   TODO\n #   Group: x\n#   Port 2\n# Group: x"_qs;
    // A Match block carries its criteria in a field of its own and leaves the patterns empty;
    // groups, disabling and the "=" rule work as for hosts.
    QTest::newRow("Match blocks, a criteria beginning with = behind a spelled-out separator")
        << SSHConfigDocument{{},
                             {SSHHost{newUuid(), {}, {"w"}, true, {opt("User", "u")}, SSHBlockKind::match, "host a"},
                              SSHHost{newUuid(), {}, {}, false, {opt("Port", "2")}, SSHBlockKind::match, "=x all"}}}
        << u"# Group: w\nMatch host a\n  User u\n\n# Match = =x all\n#   Port 2"_qs;
    // The document's line end is used for every break, including the separating empty line and the
    // break before the final blank.
    QTest::newRow("CR LF line ends") << SSHConfigDocument{{SSHDirectiveItem{"Include x"}},
                                                          {host({"a"}, {opt("Port", "1"), SSHBlankItem{}})},
                                                          LineEnd::crLf}
                                     << u"Include x\r\n\r\nHost a\r\n  Port 1\r\n"_qs;
}

void TestSSHConfigParser::render() {
    QFETCH(SSHConfigDocument, document);
    QFETCH(QString, expected);
    QCOMPARE(parser.render(document), expected);
}

// Texts whose structure must come back unchanged from render and parse (and whose rendering is a
// fixed point), including every separator form OpenSSH accepts.
void TestSSHConfigParser::roundTripKeepsStructure_data() {
    QTest::addColumn<QString>("input");
    QTest::newRow("separators") << u"Host=a\n  IdentitiesOnly=yes\n  Port = 22\n  LocalCommand==x\n"
                                   u"  RemoteCommand = = y\n  User =me\n\nHost = =odd\n  Compression="_qs;
    QTest::newRow("disabled separators") << u"#Host=a\n#IdentitiesOnly=yes\n#LocalCommand==x\n\n# Host = =b"_qs;
    QTest::newRow("groups, headings, disabled blocks")
        << u"Include a\n# top\n\n# PROD\n# Group: web, db\nHost a b\n  Port 1\n  # note\n\n"
           u"# Group: old\n# Host c\n#   User x\n#   # gone\n\nHost d\n  ForwardAgent"_qs;
    // The first parse reports errors here, but the save turns these lines into comments, so the
    // second parse must report none.
    QTest::newRow("unreadable lines") << u"Host a\n  1bad line\n# Host b\n#   2bad"_qs;
    QTest::newRow("CR LF and tabs") << u"Host\ta\r\n\tPort\t1\r\n"_qs;
    // Comments that would read back as a heading in column 1 stay comments and options.
    QTest::newRow("indented capitals comment before the first block") << u"  # PROD\n\nHost a"_qs;
    QTest::newRow("capitals-only option of a disabled block") << u"# Host a\n  # TODO\n#  FIX ME 2\nHost b"_qs;
    QTest::newRow("trailing group comments stay trailing") << u"Host a\nHost b\n# Group: x\n#group: y"_qs;
    QTest::newRow("Match blocks") << u"Host a\nMatch host b\n  User u\n# Match all\n#   Port 1\nmatch=all"_qs;
}

void TestSSHConfigParser::roundTripKeepsStructure() {
    QFETCH(QString, input);
    const auto first = parser.parse(input);
    const QString rendered = parser.render(first.document);
    const auto second = parser.parse(rendered);
    QStringList expected = dump(first.document);
    // A separating empty line the writer adds shows up as a final blank of the block before it.
    QStringList actual = dump(second.document);
    // Both lists lose their block blanks, so added separators do not count as a difference. Only
    // the indented form is removed: blanks among the global items are still compared.
    actual.removeAll(u"  blank"_qs);
    expected.removeAll(u"  blank"_qs);
    QCOMPARE(actual, expected);
    QVERIFY(second.errors.isEmpty());
    QCOMPARE(parser.render(second.document), rendered);
}

// The few ways a round trip changes structure on purpose.
void TestSSHConfigParser::documentedRoundTripChanges_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<Lines>("afterRoundTrip");
    // The added line is read back as an item of Host a, because a blank belongs to the block above
    // it.
    QTest::newRow("empty line added between blocks")
        << u"Host a\n  Port 1\nHost b"_qs << Lines{"host:a", "  option:Port|1", "  blank", "host:b"};
}

void TestSSHConfigParser::documentedRoundTripChanges() {
    QFETCH(QString, input);
    QFETCH(Lines, afterRoundTrip);
    QCOMPARE(dump(parser.parse(parser.render(parser.parse(input).document)).document), afterRoundTrip);
}

// TORVANE_TEST_DATA_DIR has to be a string literal, as it is joined to "/data/" at compile time. A
// missing file ends the whole run, since an empty text would give misleading results.
static QString readFixture(const QString& name) {
    QFile file(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/") + name);
    // Opened without QIODevice::Text, which on Windows would turn CR LF into LF before the parser
    // sees it.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return QString::fromUtf8(file.readAll());
}

void TestSSHConfigParser::goldenFixture() {
    const QString source = readFixture(u"realistic.config"_qs);
    // Guards the fixture itself: an editor or checkout that converts line ends or tabs would
    // otherwise quietly stop those cases from being tested.
    QVERIFY2(source.contains(u"\r\n"_qs) && source.contains(u'\t'), "the fixture must keep its CR LF and tabs");
    const auto result = parser.parse(source);
    // "Ciphers:" fails on the colon and "2FA" on its leading digit. Both lines are kept as
    // comments, so these errors do not stop the save.
    QCOMPARE(dump(result.errors), (Lines{"41: Ongeldige host-regel: Ciphers: aes256-gcm@openssh.com",
                                         "53: Ongeldige disabled host-regel: #   2FA via yubikey"}));
    const QString rendered = parser.render(result.document);
    const QString expected = readFixture(u"realistic.expected"_qs);
    if (rendered != expected) {
        // Line by line, so the first difference is readable.
        const QStringList r = rendered.split(u'\n'), e = expected.split(u'\n');
        // Splitting at the line feed leaves any CR on its line, so a wrong line end is caught too.
        // The loop stops at the shorter text, and the size check after it catches lines missing or
        // added at the end.
        for (qsizetype i = 0; i < qMin(r.size(), e.size()); ++i)
            QCOMPARE(r[i], e[i]);
        QCOMPARE(r.size(), e.size());
    }
    // A second save changes nothing.
    QCOMPARE(parser.render(parser.parse(rendered).document), rendered);
}

// The text with its control and non-ASCII characters spelled out, one line per line.
static QString visible(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\n')
            out += u"\\n\n"_qs;
        else if (c.unicode() < 0x20 || c.unicode() >= 0x7F)
            out += u"\\u{"_qs + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    return out;
}

// Texts stitched from the pieces the grammar reacts to: whatever the first save makes of them, a
// second save must leave as it is.
void TestSSHConfigParser::secondSaveChangesNothing() {
    // The line feed is listed twice to make it twice as likely as any other piece, which gives
    // more texts with several lines.
    static const QStringList pieces{u"Host"_qs, u"host"_qs,   u"Match"_qs,  u"HostName"_qs, u"User"_qs,
                                    u"#"_qs,    u"# "_qs,     u"="_qs,      u" "_qs,        u"  "_qs,
                                    u"\t"_qs,   u"\n"_qs,     u"\n"_qs,     u"\r\n"_qs,     u"\r"_qs,
                                    u"\f"_qs,   u"\u00A0"_qs, u"\u2028"_qs, u"Group:"_qs,   u"PROD"_qs,
                                    u"a"_qs,    u"b,"_qs,     u"*"_qs,      u"1"_qs,        u"TODO"_qs};
    // The fixed seed yields the same texts in every run, so a failure can be repeated. Changing
    // the pieces or their order changes all the texts that follow from it.
    QRandomGenerator random(20261218);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        // The upper bound is exclusive, so a text has 1 to 23 pieces.
        for (int i = 0, n = int(random.bounded(1, 24)); i < n; ++i)
            text += pieces[int(random.bounded(pieces.size()))];
        // The first save may differ from the source and is not compared with it; only a difference
        // between the first and second save counts as a failure.
        const QString first = parser.render(parser.parse(text).document);
        const QString second = parser.render(parser.parse(first).document);
        if (second != first)
            QFAIL(qPrintable(u"source:\n"_qs + visible(text) + u"\nfirst save:\n"_qs + visible(first) +
                             u"\nsecond save:\n"_qs + visible(second)));
    }
}

// What survives of a line: its characters other than white space, "#" and "=", ignoring case (the host
// keyword is respelled, separators are normalised, unreadable lines gain a "#").
static QString substance(QStringView text) {
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!text::isWhiteSpaceProperty(c.unicode()) && c != u'#' && c != u'=')
            out.append(c);
    // Lower case is needed because a host line read as "HOST a" is written back as "Host a".
    return out.toLower();
}

void TestSSHConfigParser::notAConfig_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("unchanged");

    // Seeded as well, so the bytes and the long line are the same in every run.
    QRandomGenerator random(20240611);
    QByteArray bytes(256 * 1024, Qt::Uninitialized);
    for (char& b : bytes)
        b = char(random.bounded(256));
    // Invalid UTF-8 decodes to replacement characters instead of failing. The result is not
    // expected back unchanged, since unreadable lines gain a "#" and spacing may be normalised.
    QTest::newRow("binary bytes decoded leniently") << QString::fromUtf8(bytes) << false;
    QTest::newRow("binary bytes inside a host block") << (u"Host bin\n"_qs + QString::fromUtf8(bytes)) << false;

    QString longLine(1024 * 1024, Qt::Uninitialized);
    // Draws from "!" to "~", the printable ASCII characters without the space, so the line
    // contains nothing that could break or split it at white space.
    for (QChar& c : longLine)
        c = QChar(u'!' + random.bounded(94));
    QTest::newRow("1 MB single line") << longLine << true;
    // ProxyCommand takes the rest of the line as it stands. With an ordinary option, the "#" and
    // quote characters in the random text could be read as comments or quoting.
    QTest::newRow("1 MB option value") << (u"Host a\n  ProxyCommand "_qs + longLine) << true;
    // 99,999 line feeds separate 100,000 empty lines, each a blank item, and joining them again
    // must give the same text.
    QTest::newRow("100k empty lines") << QString(100000 - 1, u'\n') << true;
}

void TestSSHConfigParser::notAConfig() {
    QFETCH(QString, input);
    QFETCH(bool, unchanged);
    const auto result = parser.parse(input);
    const QString rendered = parser.render(result.document);
    if (unchanged)
        QVERIFY(rendered == input);
    // A save may add lines, such as separators, but must not drop one, so the count can only stay
    // equal or grow.
    QVERIFY(rendered.count(u'\n') >= input.count(u'\n'));
    // This compares the order of the characters too. An input whose lines the parser moves, like
    // live lines after a disabled block, would fail here although nothing is lost, so it does not
    // belong in this table.
    QCOMPARE(substance(rendered), substance(input));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSSHConfigParser)
#include "test_ssh_config_parser.moc"
