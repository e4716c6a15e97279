// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QSet>
#include <QTest>
#include <QUndoStack>

#include <random>

using namespace Qt::StringLiterals;

using Seed = SSHConfigViewModel::KnownHostSeed;
using Tab = SSHConfigViewModel::EditorTab;
using OptionalSeed = std::optional<Seed>;
// The seed tests pass their expected values through QTest's data table, which handles each cell by
// metatype. The alias gives the column, the QFETCH and this macro one spelling of the type.
Q_DECLARE_METATYPE(OptionalSeed)

static const QByteArray searchFixture =
    "web-1,10.0.0.1 ssh-ed25519 AAAAC3NzaKey1 alice@laptop\n"
    "@revoked old-host ssh-rsa AAAAB3RsaKey2\n"
    "@cert-authority *.corp.example ssh-ed25519 AAAAC3CAKey3\n"
    "# commented-box ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIBsdDgVS9FoPW75qtYr6Axz1nolALqE2MpABTaQTrkwp\n"
    "|1|abc=|def= ssh-ed25519 AAAAHashed5\n"
    "# note\n"
    "invalid\n";

static QStringList firstHosts(const QList<KnownHostEntry>& entries) {
    QStringList hosts;
    for (const KnownHostEntry& entry : entries)
        hosts.append(entry.hosts.first());
    return hosts;
}

// Builds an entry without going through the parser, so host lists such as an empty token followed
// by "x" can be handed straight to the seed rule. The key type and key are mere filler, and
// whatever is not set here keeps its default.
static KnownHostEntry entryWithHosts(const QStringList& hosts) {
    KnownHostEntry entry;
    entry.id = QUuid::createUuid();
    entry.hosts = hosts;
    entry.keyType = QStringLiteral("ssh-ed25519");
    entry.key = QStringLiteral("AAAA");
    return entry;
}

// Qt Test runs the private slots in the order they are declared and calls a slot ending in _data
// first to supply the rows of its namesake. Each test that needs a view model builds its own
// fixture, so no selection, search text or file carries over. Status messages are compared word
// for word in Dutch, so rewording one in the view model breaks these tests.
class TestViewModelKnownHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filteredEntries_data();
    void filteredEntries();
    void filteredEntries_followEveryChange();
    void filteredEntries_agreeWithPlainSearchAfterEveryStep();
    void filteredEntries_largeFileEditedAndReloadedBeforeTheFirstSearch();
    void filteredEntries_plainLinesOfALargeFileAgreeWithPlainSearch();
    void filteredEntries_randomFileAgreesWithPlainHostAndTextSearch();
    void actionsWithoutSelection_data();
    void actionsWithoutSelection();
    void setMarker();
    void setMarker_writesTheSpellingOpenSSHReads();
    void toggleComment();
    void deleteEntry_selectsFirstEntryAndRenumbers();
    void deleteEntry_lastOneLeavesNoSelection();
    void concreteHostToken_data();
    void concreteHostToken();
    void bracketedHostPort_data();
    void bracketedHostPort();
    void seed_data();
    void seed();
    void findOrCreate_selectsExistingHostIgnoringCase();
    void findOrCreate_createsHost_data();
    void findOrCreate_createsHost();
    void findOrCreate_noSeed();
};

// Every row searches the same seven-line fixture, of which five lines are entries; "# note" and
// "invalid" never show up. Expected hosts are listed in file order.
void TestViewModelKnownHosts::filteredEntries_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QStringList>("hosts");

    QTest::newRow("empty: every entry, commented-out included")
        << "" << QStringList{"web-1", "old-host", "*.corp.example", "commented-box", "|1|abc=|def="};
    QTest::newRow("marker text") << "revoked" << QStringList{"old-host"};
    // The query is trimmed and lower-cased to "@cert", which is part of "@cert-authority".
    QTest::newRow("marker with at sign, any case") << " @CERT " << QStringList{"*.corp.example"};
    // Key type and key are searched as one text with a space between. Only web-1 has a key that
    // goes on with "nzak": the commented-out entry's key has "nzac" at that place and the
    // authority's key has "cake".
    QTest::newRow("key type and start of key") << "SSH-ED25519 aaaac3nzak" << QStringList{"web-1"};
    QTest::newRow("second host name") << "10.0.0.1" << QStringList{"web-1"};
    QTest::newRow("hosts joined with a space") << "web-1 10.0" << QStringList{"web-1"};
    QTest::newRow("comment") << "ALICE" << QStringList{"web-1"};
    QTest::newRow("commented-out entries are searched") << "commented" << QStringList{"commented-box"};
    // In the line "Key1" and "alice" stand side by side, but the query would have to span the
    // border between two fields, so nothing is found.
    QTest::newRow("key and comment are separate fields") << "key1 alice" << QStringList{};
    QTest::newRow("comment lines are no entries") << "note" << QStringList{};
    QTest::newRow("nothing") << "zzz" << QStringList{};
}

void TestViewModelKnownHosts::filteredEntries() {
    QFETCH(QString, search);
    QFETCH(QStringList, hosts);

    ViewModelFixture f;
    f.writeKnownHosts(searchFixture);
    SSHConfigViewModel& vm = f.make();
    vm.setKnownHostsSearchText(search);
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), hosts);
    // Reading again with the same search text must give the same list, whether it is worked out
    // anew or taken from the last read.
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), hosts);
}

void TestViewModelKnownHosts::filteredEntries_followEveryChange() {
    // The search texts and the last result are kept between reads; each action must show at once,
    // with the entries' current line numbers.
    ViewModelFixture f;
    f.writeKnownHosts(searchFixture);
    SSHConfigViewModel& vm = f.make();
    // Selection goes by entry id, not by row. The id is looked up in the document, so the current
    // filter has no say in which entry is meant.
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(0).id); // web-1
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"old-host"});

    vm.setKnownHostsSearchText(QString());
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(0).id); // web-1
    vm.setMarker(KnownHostMarker::revoked);
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    // web-1 now matches through its new marker and old-host through the one it had. The order is
    // that of the file, not that of the changes.
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), (QStringList{"web-1", "old-host"}));
    QCOMPARE(vm.filteredKnownHostEntries().first().marker, std::optional(KnownHostMarker::revoked));

    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id); // old-host
    vm.deleteSelectedKnownHostEntry();
    // The search text is not set again after the delete, so the list must drop old-host because of
    // the edit alone.
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"web-1"});

    vm.setKnownHostsSearchText(QString());
    const QList<KnownHostEntry> all = vm.filteredKnownHostEntries();
    QCOMPARE(all, entriesOf(vm.knownHostsDocument()));
    QCOMPARE(all.at(1).lineNumber, 2); // *.corp.example moved up a line

    vm.setKnownHostsSearchText(QStringLiteral("box"));
    QCOMPARE(vm.filteredKnownHostEntries().first().isCommentedOut, true);
    // The id comes from the filtered list here, which works because a filtered entry carries the
    // same id as the entry in the document.
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
    vm.toggleCommentOnSelectedEntry();
    // Commenting back in does not change whether "box" matches, only the entry itself. A list that
    // remembered the hits but kept old copies of them would fail here.
    QCOMPARE(vm.filteredKnownHostEntries().first().isCommentedOut, false);

    f.writeKnownHosts("box-2 ssh-ed25519 AAAA\n");
    vm.load();
    // The search text "box" outlives the load and is applied to the new file's only entry.
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"box-2"});

    // A query with U+0000 in it is matched field by field.
    vm.setKnownHostsSearchText(QStringLiteral("box-2") + QChar(u'\0'));
    QVERIFY(vm.filteredKnownHostEntries().isEmpty());
}

// The search as written down plainly, read against the document as it stands.
static QList<KnownHostEntry> plainSearch(const KnownHostsDocument& document, const QString& search) {
    // This is the yardstick for the fast search: no kept state, each entry looked at afresh.
    // Trimming comes first, so a query of nothing but spaces counts as empty.
    const QString query = search.trimmed().toLower();
    QList<KnownHostEntry> result;
    for (const KnownHostEntry& entry : entriesOf(document)) {
        const QStringList fields{entry.hosts.join(u' ').toLower(), entry.marker ? rawValue(*entry.marker) : QString(),
                                 QString(entry.keyType + u' ' + entry.key).toLower(), entry.comment.toLower()};
        if (query.isEmpty() ||
            std::any_of(fields.cbegin(), fields.cend(), [&](const QString& f) { return f.contains(query); }))
            result.append(entry);
    }
    return result;
}

// Runs a fixed set of queries after each kind of edit, after a save and after a reload, and
// compares with plainSearch each time. A search text that an edit forgets to renew shows up as a
// difference at that step.
void TestViewModelKnownHosts::filteredEntries_agreeWithPlainSearchAfterEveryStep() {
    ViewModelFixture f;
    // The added line becomes the sixth entry, index 5. Its host, key and comment hold non-ASCII
    // letters, so lower-casing has to go beyond A to Z: the queries "ünï" and "ÜNÏ" must both find
    // it.
    f.writeKnownHosts(searchFixture + "ünï.example ssh-ed25519 AAAAÜnï Café Crème\n");
    SSHConfigViewModel& vm = f.make();
    const QStringList queries{"",  "ünï",  "ÜNÏ",     "café crème", "revoked", "@", "ssh-ed25519 aaaa",
                              "a", "key2", "example", "1"};
    // Whole entries are compared, not just host names. QVERIFY2 returns from the lambda only, so
    // after a failure the test still goes on with its later steps; the text names the step and the
    // query that failed.
    auto check = [&](const char* step) {
        for (const QString& query : queries) {
            vm.setKnownHostsSearchText(query);
            const QString where = QString::fromLatin1(step) + u" / " + query;
            QVERIFY2(vm.filteredKnownHostEntries() == plainSearch(vm.knownHostsDocument(), query), qPrintable(where));
        }
    };
    // The index is resolved against the document as it is at the call. After a delete the same
    // index stands for a different entry.
    auto select = [&](int i) { vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(i).id); };
    check("loaded");
    select(5);
    vm.setMarker(KnownHostMarker::certAuthority);
    check("marker set on the last entry");
    select(0);
    vm.toggleCommentOnSelectedEntry();
    check("first commented out");
    select(2);
    vm.deleteSelectedKnownHostEntry();
    check("third deleted");
    select(0);
    vm.deleteSelectedKnownHostEntry();
    check("first deleted");
    // There is no select before this one: the marker is cleared on the entry the delete left
    // selected. With *.corp.example and web-1 gone, the document now begins with old-host, which
    // carries @revoked.
    vm.setMarker(std::nullopt);
    check("marker cleared");
    vm.saveKnownHosts();
    check("saved");
    // Reads back what the save just wrote, so the edits have to survive the round trip through the
    // file as well.
    vm.load();
    check("reloaded");
}

// The search texts of a large file's common lines (ASCII, single spaces, no marker) are taken from
// the line itself: hosts, key and comment stay apart as fields, commas read as spaces.
void TestViewModelKnownHosts::filteredEntries_plainLinesOfALargeFileAgreeWithPlainSearch() {
    QByteArray text;
    for (int i = 0; i < 5000; ++i)
        text += "Host-" + QByteArray::number(i) + ",10.1.0." + QByteArray::number(i % 250) + " ssh-ed25519 AAAAKey" +
                QByteArray::number(i) + (i % 3 ? " Two Words" : "") + "\n";
    ViewModelFixture f;
    // The small fixture follows the plain lines, so markers, a commented-out entry, a hashed host
    // and an invalid line are searched in the same large file.
    f.writeKnownHosts(text + searchFixture);
    SSHConfigViewModel& vm = f.make();
    const QStringList queries{"host-12 10.1", "host-4999",        "aaaakey7 two", "key12 two",
                              "two words",    "ed25519 aaaakey1", "10.1.0.7 ssh", ","};
    for (const QString& query : queries) {
        vm.setKnownHostsSearchText(query);
        QVERIFY2(vm.filteredKnownHostEntries() == plainSearch(vm.knownHostsDocument(), query), qPrintable(query));
    }

    // Typing on narrows the last hits and typing back takes earlier results: both as a plain search,
    // also across an edit that changes what matches.
    const QString typed = QStringLiteral("host-49");
    // The text has 7 characters, so n runs from 1 to 14: lengths 1 to 7 going forward, then 7 down
    // to 1. At n = 8 the length is 14 - 8 + 1 = 7, so the full text is asked for once more, right
    // after the delete.
    for (qsizetype n = 1; n <= 2 * typed.size(); ++n) {
        const QString query = typed.left(n <= typed.size() ? n : 2 * typed.size() - n + 1);
        vm.setKnownHostsSearchText(query);
        QVERIFY2(vm.filteredKnownHostEntries() == plainSearch(vm.knownHostsDocument(), query), qPrintable(query));
        // The first hit for "host-49" is Host-49 itself. It matched every shorter prefix too, so
        // any result kept from the way forward is now out of date and must not come back on the
        // way down.
        if (n == typed.size()) {
            vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
            vm.deleteSelectedKnownHostEntry();
        }
    }
}

// Seeded random files of every kind of line (plain, upper case, non-ASCII, hashed, wildcard and
// negated patterns, bracketed ports, markers, commented out): typing a query character by character
// and back finds exactly what the text search and ssh's host matching find entry by entry.
void TestViewModelKnownHosts::filteredEntries_randomFileAgreesWithPlainHostAndTextSearch() {
    // A fixed seed makes the choices the same in each run. The engine's number sequence is laid
    // down by the C++ standard, while that of the standard distributions is not, so plain modulo
    // keeps the choices equal across libraries.
    std::mt19937 random(19);
    // Gives 0 to n - 1, and n must be above zero. The modulo is taken unsigned, so the result
    // cannot turn negative.
    const auto below = [&](int n) { return int(random() % unsigned(n)); };
    // Odd numbers end in .dom and even ones in .lab: name(7) is "host-7.dom" and name(4) is
    // "host-4.lab".
    const auto name = [&](int n) -> QString {
        return u"host-"_s + QString::number(n) + (n % 2 ? u".dom"_s : u".lab"_s);
    };
    QString text;
    // 5000 lines share 60 numbers, so a name turns up many times and in several of the forms
    // below.
    for (int i = 0; i < 5000; ++i) {
        const int n = below(60);
        QString line;
        switch (below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            // Cases 0 to 3 make about four lines in ten hashed. A hashed line does not show its
            // host name, so typing that name can find it only through host matching, not through
            // the text search.
            line = known_hosts_keys::hashHostName(name(n));
            break;
        case 4:
            line = name(n) + u",10.0.0." + QString::number(n);
            break;
        case 5:
            line = name(n).toUpper();
            break;
        case 6:
            line = u"hôst-"_s + QString::number(n) + u".dom";
            break;
        case 7:
            // For n = 34 the second pattern is "host-4?.lab", which covers host-40.lab but not
            // host-4.lab, since the question mark stands for exactly one character.
            line = below(2) ? u"*.dom"_s : u"host-"_s + QString::number(n % 10) + u"?.lab";
            break;
        case 8:
            // In ssh's matching a negated pattern that fits rules out the whole line, even though
            // host-* fits as well. For n = 7 the line stands for every name beginning with "host-"
            // except host-7.dom; the text search still finds it under that name.
            line = u"!"_s + name(n) + u",host-*";
            break;
        default:
            line = u'[' + name(n) + u"]:2222";
            break;
        }
        if (below(20) == 0)
            line = u"@cert-authority "_s + line;
        // The line number in the key keeps entries apart even when their hosts are equal.
        line += u" ssh-ed25519 AAAAKey" + QString::number(i) + (below(4) == 0 ? u" Zoë's Laptop"_s : QString());
        // The comment sign is put on last, so it stands before a marker too and takes the whole
        // line out of use.
        if (below(20) == 0)
            line = u"# "_s + line;
        text += line + u'\n';
    }
    ViewModelFixture f;
    f.writeKnownHosts(text.toUtf8());
    SSHConfigViewModel& vm = f.make();
    // An entry is expected if either the text search or the host match finds it. The ids from the
    // text search go into a set, and a walk over the document then collects the entries, which
    // keeps file order and lists an entry once even when both find it.
    auto check = [&](const QString& query) {
        const known_hosts_keys::KnownHostsSearch search = known_hosts_keys::classifySearch(query);
        QSet<QUuid> texts;
        for (const KnownHostEntry& entry : plainSearch(vm.knownHostsDocument(), query))
            texts.insert(entry.id);
        QList<KnownHostEntry> expected;
        for (const KnownHostEntry& entry : entriesOf(vm.knownHostsDocument()))
            if (texts.contains(entry.id) || known_hosts_keys::matchesSearch(entry, search))
                expected.append(entry);
        vm.setKnownHostsSearchText(query);
        QVERIFY2(vm.filteredKnownHostEntries() == expected, qPrintable(query));
    };
    QStringList typed{u"[host-7.dom]:2222"_s, u"HOST-31.DOM"_s, u"zoë's"_s, u"host-4.lab"_s, u"10.0.0.2"_s};
    // These names are drawn after the file from the same generator, so adding or removing a draw
    // above changes them as well.
    for (int k = 0; k < 6; ++k)
        typed.append(name(below(60)));
    for (const QString& query : typed) {
        for (qsizetype n = 1; n <= query.size(); ++n)
            check(query.left(n));
        // Starts one character short, as the full query was just checked, and ends at length 0,
        // where every entry must be listed.
        for (qsizetype n = query.size() - 1; n >= 0; --n)
            check(query.left(n));
    }
}

// A file large enough that its search texts are built on a worker thread after load: edits, undo and
// a reload that come before that work is done must leave the search exactly as a plain search.
void TestViewModelKnownHosts::filteredEntries_largeFileEditedAndReloadedBeforeTheFirstSearch() {
    // The non-ASCII comment on each line keeps these lines from being the plain ASCII kind that
    // the test with 5000 lines is about.
    QByteArray text;
    for (int i = 0; i < 6000; ++i)
        text += "host-" + QByteArray::number(i) + " ssh-ed25519 AAAAKey" + QByteArray::number(i) + " Ünï-" +
                QByteArray::number(i % 7) + "\n";
    ViewModelFixture f;
    f.writeKnownHosts(text + searchFixture);
    SSHConfigViewModel& vm = f.make();
    const QStringList queries{"host-59", "ünï-3", "revoked", "ssh-ed25519 aaaakey12"};
    auto check = [&](const char* step) {
        for (const QString& query : queries) {
            vm.setKnownHostsSearchText(query);
            const QString where = QString::fromLatin1(step) + u" / " + query;
            QVERIFY2(vm.filteredKnownHostEntries() == plainSearch(vm.knownHostsDocument(), query), qPrintable(where));
        }
        // Clears the search so that the next step begins without a query, as it would after
        // opening the file.
        vm.setKnownHostsSearchText(QString());
    };
    auto select = [&](int i) { vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(i).id); };

    // Entry 5900 is host-5900. It matches "host-59" before and after the edit, but "revoked" only
    // once the marker is set, so search texts made from the document as loaded would miss it.
    select(5900);
    vm.setMarker(KnownHostMarker::revoked);
    check("marker set right after load");

    vm.load();
    select(10);
    vm.deleteSelectedKnownHostEntry();
    // Undo has to bring host-10 back in its old place, and the list must again equal the plain
    // search of the document.
    vm.knownHostsUndoStack()->undo();
    check("deleted and undone right after a reload");

    // Each load replaces the document. Search texts begun for the first one must not end up in the
    // results for the second.
    vm.load();
    vm.load();
    check("reloaded twice before any search");
}

// Crosses five actions with two ways of having no usable selection, ten rows in all. The number in
// the first column picks the action in the switch of the test, so both lists must change together.
void TestViewModelKnownHosts::actionsWithoutSelection_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("staleID");
    for (bool stale : {false, true}) {
        const char* suffix = stale ? ", unknown id" : ", none";
        QTest::addRow("setMarker%s", suffix) << 0 << stale;
        QTest::addRow("clear marker%s", suffix) << 1 << stale;
        QTest::addRow("toggle comment%s", suffix) << 2 << stale;
        QTest::addRow("delete%s", suffix) << 3 << stale;
        QTest::addRow("find or create host%s", suffix) << 4 << stale;
    }
}

void TestViewModelKnownHosts::actionsWithoutSelection() {
    QFETCH(int, action);
    QFETCH(bool, staleID);

    ViewModelFixture f;
    f.writeKnownHosts(searchFixture);
    SSHConfigViewModel& vm = f.make();
    // A null id means nothing is selected; a freshly made one belongs to no entry in the document.
    // The actions must treat both alike.
    vm.setSelectedKnownHostEntryID(staleID ? QUuid::createUuid() : QUuid());
    // Copies are taken so that the documents can be compared after the action. The dirty flags are
    // checked separately, since an action could set one without changing any content.
    const KnownHostsDocument knownHosts = vm.knownHostsDocument();
    const SSHConfigDocument config = vm.document();

    switch (action) {
    case 0:
        vm.setMarker(KnownHostMarker::revoked);
        break;
    case 1:
        vm.setMarker(std::nullopt);
        break;
    case 2:
        vm.toggleCommentOnSelectedEntry();
        break;
    case 3:
        vm.deleteSelectedKnownHostEntry();
        break;
    case 4:
        vm.findOrCreateHostForSelectedEntry();
        break;
    }

    QCOMPARE(vm.statusMessage(), QStringLiteral("Selecteer eerst een known_hosts entry."));
    QCOMPARE(vm.knownHostsDocument(), knownHosts);
    QCOMPARE(vm.document(), config);
    QVERIFY(!vm.knownHostsDirty());
    QVERIFY(!vm.documentDirty());
    QCOMPARE(vm.commentToggleTitle(), QStringLiteral("Comment Out"));
}

void TestViewModelKnownHosts::setMarker() {
    ViewModelFixture f;
    f.writeKnownHosts("web-1 ssh-ed25519 AAAA\n@revoked b ssh-ed25519 BBBB\n");
    SSHConfigViewModel& vm = f.make();
    // Taken as copies, because setMarker changes the document that the checks below look at again.
    const KnownHostsRecord record = vm.knownHostsDocument().records.first();
    const KnownHostEntry before = std::get<KnownHostEntry>(record.kind);
    // Nothing was selected by hand: after loading, the first entry is the selected one.
    QCOMPARE(vm.selectedKnownHostEntryID(), before.id);

    vm.setMarker(KnownHostMarker::certAuthority);
    QCOMPARE(vm.statusMessage(), QStringLiteral("Marker gezet op @cert-authority."));
    QVERIFY(vm.knownHostsDirty());
    const KnownHostsRecord after = vm.knownHostsDocument().records.first();
    QCOMPARE(after.id, record.id);
    // Only the marker may differ. Comparing with a changed copy of the old entry also proves that
    // its id, hosts and line number stayed as they were.
    KnownHostEntry expected = before;
    expected.marker = KnownHostMarker::certAuthority;
    QCOMPARE(std::get<KnownHostEntry>(after.kind), expected);
    QCOMPARE(vm.selectedKnownHostEntry(), std::optional(expected));
    QCOMPARE(vm.knownHostsEntryCount(), 2);

    vm.setMarker(std::nullopt);
    QCOMPARE(vm.statusMessage(), QStringLiteral("Marker verwijderd."));
    QCOMPARE(vm.selectedKnownHostEntry()->marker, std::nullopt);

    // Setting the marker an entry already has still counts as a change.
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);
    f.writeKnownHosts("@revoked b ssh-ed25519 BBBB\n");
    // The id selected above belongs to the document that is now replaced. The selection has to
    // move to an entry of the new one, or setMarker would have nothing to work on.
    vm.load();
    QVERIFY(!vm.knownHostsDirty());
    vm.setMarker(KnownHostMarker::revoked);
    QCOMPARE(vm.statusMessage(), QStringLiteral("Marker gezet op @revoked."));
    QVERIFY(vm.knownHostsDirty());
}

void TestViewModelKnownHosts::setMarker_writesTheSpellingOpenSSHReads() {
    // OpenSSH ignores "@CERT-AUTHORITY"; an unrelated save must not make it a trusted CA, but a
    // marker the user sets is written the way OpenSSH reads it.
    ViewModelFixture f;
    f.writeKnownHosts("@CERT-AUTHORITY *.corp ssh-ed25519 AAAA\n@Revoked old ssh-ed25519 BBBB\nweb ssh-ed25519 CCCC\n");
    SSHConfigViewModel& vm = f.make();
    // The parser takes the marker in any letter case, so the entry counts as an authority in the
    // view model even though the line's own spelling is kept.
    QCOMPARE(vm.selectedKnownHostEntry()->marker, std::optional(KnownHostMarker::certAuthority));

    // Edits the third entry only, so the save rewrites the file while the two oddly spelled lines
    // have not been touched.
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(2).id);
    vm.toggleCommentOnSelectedEntry();
    vm.saveKnownHosts();
    QCOMPARE(
        ViewModelFixture::readFile(f.knownHostsPath()),
        QByteArray("@CERT-AUTHORITY *.corp ssh-ed25519 AAAA\n@Revoked old ssh-ed25519 BBBB\n# web ssh-ed25519 CCCC\n"));

    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(0).id);
    // The entry already has this marker, yet setting it must count as a change: only then is the
    // line written anew, and "@CERT-AUTHORITY" becomes "@cert-authority".
    vm.setMarker(KnownHostMarker::certAuthority);
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);
    vm.setMarker(KnownHostMarker::revoked);
    vm.saveKnownHosts();
    QCOMPARE(
        ViewModelFixture::readFile(f.knownHostsPath()),
        QByteArray("@cert-authority *.corp ssh-ed25519 AAAA\n@revoked old ssh-ed25519 BBBB\n# web ssh-ed25519 CCCC\n"));
}

void TestViewModelKnownHosts::toggleComment() {
    ViewModelFixture f;
    f.writeKnownHosts("web-1 ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.commentToggleTitle(), QStringLiteral("Comment Out"));

    vm.toggleCommentOnSelectedEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Entry is uitgecommentarieerd."));
    QVERIFY(vm.selectedKnownHostEntry()->isCommentedOut);
    QCOMPARE(vm.commentToggleTitle(), QStringLiteral("Uncomment"));
    QVERIFY(vm.knownHostsDirty());
    // An entry that is commented out still counts as an entry and stays selected, which is what
    // lets the second toggle below bring it back.
    QCOMPARE(vm.knownHostsEntryCount(), 1);
    QCOMPARE(vm.knownHostsService().render(vm.knownHostsDocument()), QStringLiteral("# web-1 ssh-ed25519 AAAA\n"));

    vm.toggleCommentOnSelectedEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Entry is weer actief gemaakt."));
    QCOMPARE(vm.commentToggleTitle(), QStringLiteral("Comment Out"));
    // Toggling twice gives back the exact text that was loaded.
    QCOMPARE(vm.knownHostsService().render(vm.knownHostsDocument()), QStringLiteral("web-1 ssh-ed25519 AAAA\n"));
}

void TestViewModelKnownHosts::deleteEntry_selectsFirstEntryAndRenumbers() {
    ViewModelFixture f;
    f.writeKnownHosts("# header\n"
                      "e1 ssh-ed25519 A1\n"
                      "e2 ssh-ed25519 A2\n"
                      "e3 ssh-ed25519 A3\n"
                      "\n"
                      "e4 ssh-ed25519 A4\n"
                      "e5 ssh-ed25519 A5\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(2).id);

    vm.deleteSelectedKnownHostEntry();

    QCOMPARE(vm.statusMessage(), QStringLiteral("known_hosts entry verwijderd."));
    QVERIFY(vm.knownHostsDirty());
    QCOMPARE(vm.knownHostsEntryCount(), 4);
    // After a delete the selection goes to the first entry of the file, not to a neighbour of the
    // deleted one.
    QCOMPARE(vm.selectedKnownHostEntry()->hosts, QStringList{QStringLiteral("e1")});
    const QList<KnownHostEntry> entries = entriesOf(vm.knownHostsDocument());
    QCOMPARE(firstHosts(entries), (QStringList{"e1", "e2", "e4", "e5"}));
    QList<qint64> lines;
    for (const KnownHostEntry& entry : entries)
        lines.append(entry.lineNumber);
    QCOMPARE(lines, (QList<qint64>{2, 3, 5, 6}));
    QCOMPARE(vm.knownHostsDocument().records.size(), 7);
}

void TestViewModelKnownHosts::deleteEntry_lastOneLeavesNoSelection() {
    ViewModelFixture f;
    f.writeKnownHosts("# header\nonly ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    // The only entry is selected by the load, although it is not the first line: the header is no
    // entry.
    vm.deleteSelectedKnownHostEntry();
    QVERIFY(vm.selectedKnownHostEntryID().isNull());
    QCOMPARE(vm.knownHostsEntryCount(), 0);
    QCOMPARE(vm.knownHostsService().render(vm.knownHostsDocument()), QStringLiteral("# header\n"));
    // With nothing selected any more, a further delete must end in the message and not touch the
    // header.
    vm.deleteSelectedKnownHostEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Selecteer eerst een known_hosts entry."));
}

void TestViewModelKnownHosts::concreteHostToken_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<bool>("concrete");
    QTest::newRow("name") << "web-7" << true;
    // This token is no valid host and port pair for parseBracketedHostPort, but it holds no
    // wildcard or negation, so it still counts as concrete.
    QTest::newRow("brackets with service name") << "[gitbox]:ssh" << true;
    QTest::newRow("star") << "*.example" << false;
    QTest::newRow("question mark") << "web?" << false;
    // Leading spaces must not hide the exclamation mark.
    QTest::newRow("negated, padded") << "  !web" << false;
    QTest::newRow("empty") << "" << false;
}

void TestViewModelKnownHosts::concreteHostToken() {
    QFETCH(QString, token);
    QFETCH(bool, concrete);
    QCOMPARE(rules::isConcreteHostToken(token), concrete);
}

void TestViewModelKnownHosts::bracketedHostPort_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("host"); // empty: not in bracket form
    QTest::addColumn<QString>("port");

    QTest::newRow("host and port") << "[gitbox]:2222"
                                   << "gitbox"
                                   << "2222";
    // The address has colons of its own. The port begins after the closing bracket, so they do not
    // split the token.
    QTest::newRow("IPv6") << "[::1]:22"
                          << "::1"
                          << "22";
    QTest::newRow("padded inside") << "[ gitbox ]: 22 "
                                   << "gitbox"
                                   << "22";
    // Only digits are taken as a port; a service name makes the whole token fail rather than give
    // a host without a port.
    QTest::newRow("service name") << "[gitbox]:ssh"
                                  << ""
                                  << "";
    QTest::newRow("no colon") << "[gitbox]2222"
                              << ""
                              << "";
    QTest::newRow("nothing after bracket") << "[gitbox]"
                                           << ""
                                           << "";
    QTest::newRow("empty port") << "[gitbox]:"
                                << ""
                                << "";
    QTest::newRow("empty host") << "[]:22"
                                << ""
                                << "";
    QTest::newRow("no closing bracket") << "[gitbox:22"
                                        << ""
                                        << "";
    QTest::newRow("not first") << "x[gitbox]:22"
                               << ""
                               << "";
    // The first closing bracket ends the host. It is followed by "b" and not by a colon, so the
    // token is refused instead of giving the host "a]b".
    QTest::newRow("first bracket counts") << "[a]b]:22"
                                          << ""
                                          << "";
    QTest::newRow("negative port") << "[gitbox]:-1"
                                   << ""
                                   << "";
    // These are Arabic-Indic digits, which Unicode also classes as decimal digits. Only ASCII 0 to
    // 9 may pass, as the port is later written into the config as text.
    QTest::newRow("non-ASCII digits") << "[gitbox]:\u0662\u0662"
                                      << ""
                                      << "";
}

void TestViewModelKnownHosts::bracketedHostPort() {
    QFETCH(QString, token);
    QFETCH(QString, host);
    QFETCH(QString, port);
    const auto result = rules::parseBracketedHostPort(token);
    // An empty host in the row means that no result at all is expected, so there is nothing
    // further to compare.
    if (host.isEmpty()) {
        QVERIFY(!result);
        return;
    }
    QVERIFY(result);
    QCOMPARE(result->first, host);
    QCOMPARE(result->second, port);
}

void TestViewModelKnownHosts::seed_data() {
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<OptionalSeed>("seed");

    // The alias is passed twice because it also serves as the host name in each of these rows.
    auto seed = [](QString alias, std::optional<QString> user, std::optional<QString> port) {
        return OptionalSeed(Seed{alias, alias, user, port});
    };
    QTest::newRow("plain name") << QStringList{"web-1"} << seed("web-1", std::nullopt, std::nullopt);
    // A hashed token gives no readable name, so it is passed over and the next one is tried.
    QTest::newRow("hashed first, then plain")
        << QStringList{"|1|abc=|def=", "web-7"} << seed("web-7", std::nullopt, std::nullopt);
    QTest::newRow("bracket form") << QStringList{"[gitbox]:2222"} << seed("gitbox", std::nullopt, QString("2222"));
    // The bracket form does not parse because of the service name, but the token is still
    // concrete, so it becomes the alias unchanged.
    QTest::newRow("brackets with service name: the whole token")
        << QStringList{"[gitbox]:ssh"} << seed("[gitbox]:ssh", std::nullopt, std::nullopt);
    QTest::newRow("user and host") << QStringList{"deploy@build-1"} << seed("build-1", QString("deploy"), std::nullopt);
    // The user is split off at the at sign first, and the rest is then read as a bracketed host
    // and port.
    QTest::newRow("user and bracket form")
        << QStringList{"deploy@[gitbox]:2222"} << seed("gitbox", QString("deploy"), QString("2222"));
    // With nothing before the at sign there is no user to split off, so the sign stays in the
    // alias.
    QTest::newRow("at sign first: the whole token") << QStringList{"@web"} << seed("@web", std::nullopt, std::nullopt);
    QTest::newRow("wildcard and negation only") << QStringList{"*.corp", "!bad"} << OptionalSeed();
    QTest::newRow("all hashed") << QStringList{"|1|a=|b=", "|2|c=|d="} << OptionalSeed();
    // The token has no wildcard in its user part, but the host left after the split does. The
    // token is dropped as a whole, user included, and "db" gets none.
    QTest::newRow("user with wildcard host is unusable, next token taken")
        << QStringList{"deploy@*.corp", "db"} << seed("db", std::nullopt, std::nullopt);
    QTest::newRow("only the first usable token counts")
        << QStringList{"a", "deploy@b"} << seed("a", std::nullopt, std::nullopt);
    QTest::newRow("empty token skipped") << QStringList{"", "x"} << seed("x", std::nullopt, std::nullopt);
}

void TestViewModelKnownHosts::seed() {
    QFETCH(QStringList, hosts);
    QFETCH(OptionalSeed, seed);
    QCOMPARE(rules::makeKnownHostSeed(entryWithHosts(hosts)), seed);
}

void TestViewModelKnownHosts::findOrCreate_selectsExistingHostIgnoringCase() {
    ViewModelFixture f;
    // The wanted block is the second one and spells the name with a capital, so picking the first
    // host or comparing with case would both fail.
    f.writeConfig("Host other\nHost Web-1 web-2\n  User x\n");
    f.writeKnownHosts("web-1 ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    // Starts on the other tab, so that the switch to the structured editor can be seen.
    vm.setActiveEditorTab(Tab::knownHosts);
    const SSHConfigDocument before = vm.document();

    vm.findOrCreateHostForSelectedEntry();

    QCOMPARE(vm.statusMessage(), QStringLiteral("Bestaande SSH-config host geselecteerd: web-1"));
    QCOMPARE(vm.selectedHostID(), vm.document().hosts.at(1).id);
    QCOMPARE(vm.activeEditorTab(), Tab::structured);
    QCOMPARE(vm.document(), before);
    QVERIFY(!vm.documentDirty());
}

// Options are listed in the order they must appear in the new host: HostName, User, Port. A part
// the known_hosts line lacks yields no option, not an empty one.
void TestViewModelKnownHosts::findOrCreate_createsHost_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<QStringList>("options"); // "Key=value"

    QTest::newRow("bracket form") << QByteArray("[gitbox]:2222 ssh-ed25519 AAAA") << "gitbox"
                                  << QStringList{"HostName=gitbox", "Port=2222"};
    QTest::newRow("user, bracket form, commented out")
        << QByteArray("# deploy@[gitbox]:2200 ssh-ed25519 "
                      "AAAAC3NzaC1lZDI1NTE5AAAAIEveFTF/+vSbNm+YKM8+4FHlWNt/ePhMlNo/tlG4hmbz")
        << "gitbox" << QStringList{"HostName=gitbox", "User=deploy", "Port=2200"};
    QTest::newRow("user") << QByteArray("deploy@build-1 ssh-ed25519 AAAA") << "build-1"
                          << QStringList{"HostName=build-1", "User=deploy"};
}

void TestViewModelKnownHosts::findOrCreate_createsHost() {
    QFETCH(QByteArray, line);
    QFETCH(QString, alias);
    QFETCH(QStringList, options);

    ViewModelFixture f;
    f.writeConfig("Host other\n");
    f.writeKnownHosts(line + "\n");
    SSHConfigViewModel& vm = f.make();
    vm.setActiveEditorTab(Tab::knownHosts);
    // New hosts get no group, also while a group filter is on.
    vm.setSelectedGroup(QStringLiteral("Work"));
    const QString raw = vm.rawText();

    vm.findOrCreateHostForSelectedEntry();

    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Nieuwe SSH-config host aangemaakt op basis van known_hosts: ") + alias);
    QCOMPARE(vm.document().hosts.size(), 2);
    const SSHHost& host = vm.document().hosts.last();
    QCOMPARE(host.patterns, QStringList{alias});
    QVERIFY(host.groups.isEmpty());
    QVERIFY(host.isEnabled);
    QStringList actual;
    // std::get throws if an item is not an option, so a comment or blank line put into the new
    // host would fail the test as well.
    for (const SSHHostItem& item : host.items)
        actual.append(std::get<SSHOption>(item).key + u'=' + std::get<SSHOption>(item).value);
    QCOMPARE(actual, options);
    QCOMPARE(vm.selectedHostID(), host.id);
    QCOMPARE(vm.activeEditorTab(), Tab::structured);
    QVERIFY(vm.documentDirty());
    // Creating the host changes the structured document and marks it dirty, but the raw text stays
    // as it was before the call.
    QCOMPARE(vm.rawText(), raw);
    QVERIFY(!vm.knownHostsDirty());

    // A second time the host is found instead of made again.
    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Bestaande SSH-config host geselecteerd: ") + alias);
    QCOMPARE(vm.document().hosts.size(), 2);
}

void TestViewModelKnownHosts::findOrCreate_noSeed() {
    ViewModelFixture f;
    // Both tokens are unusable, one a wildcard and the other a negation, so no seed comes out and
    // the action must end in its own message, with the config left alone.
    f.writeKnownHosts("*.corp,!bad ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    const SSHConfigDocument before = vm.document();
    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Kan geen bruikbare host-alias bepalen uit deze known_hosts entry."));
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.activeEditorTab(), Tab::structured);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestViewModelKnownHosts)
#include "test_view_model_known_hosts.moc"
