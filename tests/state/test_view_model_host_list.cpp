// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>

// Hosts used by the filter tests: patterns, groups, options and a comment that must not be searched.
static const QByteArray filterConfig = "# Group: Work\n"
                                       "Host web db\n"
                                       "  HostName web.example.com\n"
                                       "  # secret-in-comment\n"
                                       "# Group: klanten\n"
                                       "Host klant-1\n"
                                       "  User Deploy\n"
                                       "Host solo\n"
                                       "  Port 2222\n";

// Runs an SSHConfigViewModel against small SSH configs and checks its host list: the filter, the
// groups, the selection, and adding, deleting and moving hosts. A function ending in _data fills a
// table of rows, and the test with the same name without that ending runs once per row. The tests
// that need a view model build their own ViewModelFixture, write the config if there is one and
// then call make(), so no state passes from one row to the next. Two tests compare filteredHosts()
// with plainFilter(), a direct search with no stored results, after a series of changes.
class TestViewModelHostList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void filteredHosts_data();
    void filteredHosts();
    void filteredHosts_followsEveryChange();
    void filteredHosts_agreesWithPlainSearchAfterEveryStep();
    void filteredHosts_agreesWithPlainSearchWhileTyping();
    void canReorder_data();
    void canReorder();
    void allGroups_data();
    void allGroups();
    void groupName_data();
    void groupName();
    void addHost_data();
    void addHost();
    void deleteSelectedHost_data();
    void deleteSelectedHost();
    void deleteSelectedHost_withoutSelectionDoesNothing();
    void moveHosts_data();
    void moveHosts();
    void moveHosts_refusedWhileFiltered_data();
    void moveHosts_refusedWhileFiltered();
    void moveHosts_keepsTypedRawText();
    void createGroup_data();
    void createGroup();
    void hostAtAndUpdateHost();
    void selectedHostIndex();
};

// The expected names are in document order, with the patterns of one host joined by a space. In
// filterConfig "web db" belongs to Work, klant-1 to klanten, and solo to no group.
void TestViewModelHostList::filteredHosts_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QList<QString>>("expected");

    QTest::newRow("no filter") << ""
                               << "All" << QList<QString>{"web db", "klant-1", "solo"};
    QTest::newRow("trimmed, lower-cased query") << "  WEB  "
                                                << "All" << QList<QString>{"web db"};
    // Neither pattern contains "web db" by itself. The match comes from searching the patterns as
    // one text joined by a space.
    QTest::newRow("query across two patterns") << "web db"
                                               << "All" << QList<QString>{"web db"};
    // An option is searched as key, space, value, all in lower case: "hostname web.example.com"
    // contains this query, though the config has indentation and capitals.
    QTest::newRow("option key and value") << "hostname web.example"
                                          << "All" << QList<QString>{"web db"};
    QTest::newRow("option value case") << "deploy"
                                       << "All" << QList<QString>{"klant-1"};
    QTest::newRow("group name is searched") << "klanten"
                                            << "All" << QList<QString>{"klant-1"};
    QTest::newRow("comment items are not searched") << "secret"
                                                    << "All" << QList<QString>{};
    QTest::newRow("group filter ignores case") << ""
                                               << "work" << QList<QString>{"web db"};
    // Only the exact spelling "All" switches the group filter off. Written as "all" it is looked
    // up as a group name, and no host here has such a group.
    QTest::newRow("lower-case all is a real filter") << ""
                                                     << "all" << QList<QString>{};
    // Both filters must let a host through. "port" finds solo, which is not in klanten, and
    // klant-1 is in klanten but has no text with "port", so nothing is left.
    QTest::newRow("group and search together") << "port"
                                               << "klanten" << QList<QString>{};
    QTest::newRow("unused group shows nothing") << ""
                                                << "gone" << QList<QString>{};
    QTest::newRow("only white space is no query") << " \t "
                                                  << "All" << QList<QString>{"web db", "klant-1", "solo"};
    // The patterns end in "db" and the group is "work", so a search over one text joined by spaces
    // would find this host. The fields must be matched one at a time.
    QTest::newRow("query does not join fields") << "db work"
                                                << "All" << QList<QString>{};
}

void TestViewModelHostList::filteredHosts() {
    // QFETCH finds a column by the variable's name and type, so both must stay equal to the
    // addColumn calls in the _data function.
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(QList<QString>, expected);

    ViewModelFixture f;
    f.writeConfig(filterConfig);
    // The config has to be on disk before make(): the hosts are expected right after it, with no
    // separate call to load them.
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(search);
    vm.setSelectedGroup(group);
    QCOMPARE(hostAliases(vm.filteredHosts()), expected);
    // A second read gives the same answer.
    QCOMPARE(hostAliases(vm.filteredHosts()), expected);
}

void TestViewModelHostList::filteredHosts_followsEveryChange() {
    // The filtered list is kept between reads; every change of the document must show at once.
    ViewModelFixture f;
    f.writeConfig(filterConfig);
    SSHConfigViewModel& vm = f.make();
    // No loaded host contains "new", so this read stores an empty result. addHost() names its host
    // "new-host", and the next read must find it under the same query.
    vm.setSearchText(QStringLiteral("new"));
    QCOMPARE(vm.filteredHosts().size(), 0);

    vm.addHost();
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{"new-host"});

    // host() is assigned to a local copy, so changing it has no effect on the document until
    // updateHost() puts it back. The index can be dereferenced because addHost() selects the host
    // it adds.
    SSHHost edited = vm.host(*vm.selectedHostIndex());
    edited.patterns = {QStringLiteral("renamed")};
    vm.updateHost(edited, *vm.selectedHostIndex());
    // "renamed" does not contain "new", so the host must drop out of the list although the query
    // itself did not change.
    QCOMPARE(vm.filteredHosts().size(), 0);
    vm.setSearchText(QStringLiteral("RENAMED"));
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{"renamed"});

    // The edited copy kept its id, so the host is still the selected one after the rename and this
    // call removes it.
    vm.deleteSelectedHost();
    QCOMPARE(vm.filteredHosts().size(), 0);

    vm.setSearchText(QStringLiteral("solo"));
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{"solo"});
    vm.setSelectedHostID(vm.filteredHosts().first().id);
    // createGroup() does two things here: it attaches the group to the selected host and makes it
    // the group filter. The search text "solo" stays, so the list must pass both filters with the
    // new group.
    QVERIFY(vm.createGroup(QStringLiteral("Eigen")));
    QCOMPARE(vm.selectedGroup(), QStringLiteral("Eigen"));
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{"solo"});
    QCOMPARE(vm.allGroups(), (QStringList{"Eigen", "klanten", "Work"}));

    // Parsing replaces the document but leaves the filters alone. The group filter is still
    // "Eigen", which no host has now, so the list is empty until "All" is set. The query "solo"
    // then finds "solo-2".
    vm.setRawText(QStringLiteral("Host solo-2\n"));
    vm.parseRawText();
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{});
    vm.setSelectedGroup(QStringLiteral("All"));
    QCOMPARE(hostAliases(vm.filteredHosts()), QList<QString>{"solo-2"});
    QCOMPARE(vm.allGroups(), QStringList{});

    // A query with U+0000 in it cannot match across the fields of a host either.
    vm.setSearchText(QStringLiteral("solo-2") + QChar(u'\0'));
    QCOMPARE(vm.filteredHosts().size(), 0);
}

// The filter as written down plainly, read against the document as it stands.
static QList<QString> plainFilter(const SSHConfigDocument& document, const QString& search, const QString& group) {
    // The query is trimmed and lower-cased once, and the fields below are lower-cased as well, so
    // a plain contains() is enough to ignore case.
    const QString query = search.trimmed().toLower();
    QList<QString> result;
    for (const SSHHost& host : document.hosts) {
        // For a host without groups none_of() over the empty list is true, so such a host is
        // skipped under any group filter other than "All".
        if (group != QStringLiteral("All") &&
            std::none_of(host.groups.cbegin(), host.groups.cend(),
                         [&](const QString& g) { return g.compare(group, Qt::CaseInsensitive) == 0; }))
            continue;
        // The list starts with two fields, patterns and groups, and gets one more per option.
        // Items of another kind in the variant, such as comments, add nothing.
        QStringList fields{host.patterns.join(u' ').toLower(), host.groups.join(u' ').toLower()};
        for (const SSHHostItem& item : host.items)
            if (const auto* option = std::get_if<SSHOption>(&item))
                fields.append(QString(option->key + u' ' + option->value).toLower());
        // An empty query accepts the host without looking at its fields. Otherwise one field must
        // hold the whole query; words spread over several fields do not count.
        if (query.isEmpty() ||
            std::any_of(fields.cbegin(), fields.cend(), [&](const QString& f) { return f.contains(query); }))
            result.append(host.patterns.join(u' '));
    }
    return result;
}

// Checks 11 queries under 2 group filters, so 22 reads, after each kind of change. Upper and lower
// case letters outside ASCII are in both the config and the queries, because case folding that
// handles ASCII alone would pass with plain names.
void TestViewModelHostList::filteredHosts_agreesWithPlainSearchAfterEveryStep() {
    ViewModelFixture f;
    f.writeConfig("# Group: Équipe\nHost Ünïcode-1 web\n  HostName CAFÉ.example\n"
                  "Host db-2\n  User ADMIN\n  # Ünïcode in a comment\nHost plain\n");
    SSHConfigViewModel& vm = f.make();
    const QStringList queries{"", "ünï", "ÜNÏ", "café", "web", "e", "admin", "user admin", "équipe", "new", "x y"};
    auto check = [&](const char* step) {
        for (const QString& query : queries) {
            for (const QString& group : {QStringLiteral("All"), QStringLiteral("ÉQUIPE")}) {
                vm.setSearchText(query);
                vm.setSelectedGroup(group);
                // The step, query and group go into the failure text, since the same comparison
                // runs for many combinations and the code position alone would not tell them
                // apart.
                const QString where = QString::fromLatin1(step) + u" / " + query + u" / " + group;
                QVERIFY2(hostAliases(vm.filteredHosts()) == plainFilter(vm.document(), query, group),
                         qPrintable(where));
            }
        }
        // Both filters are cleared before the next step. moveHosts() refuses to work while a
        // filter is active, and addHost() would put the new host in the filtered group.
        vm.setSearchText(QString());
        vm.setSelectedGroup(QStringLiteral("All"));
    };
    check("loaded");
    // Gives addHost() a selected host to start from. The call then moves the selection to the new
    // host, so later steps set the selection again before they need it.
    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    vm.addHost();
    check("added");
    SSHHost edited = vm.host(0);
    edited.patterns = {QStringLiteral("Ærø"), QStringLiteral("web")};
    // Adds text to a field that did not exist when the host was loaded. "ünï" must now match
    // through the User option, as the pattern that held it has been replaced.
    edited.items.append(SSHOption{QUuid::createUuid(), QStringLiteral("User"), QStringLiteral("Ünïcode")});
    vm.updateHost(edited, 0);
    check("updated first");
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    QVERIFY(vm.createGroup(QStringLiteral("Équipe")));
    vm.setSelectedGroup(QStringLiteral("All"));
    check("group attached");
    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    vm.deleteSelectedHost();
    check("deleted middle");
    // Four hosts less the deleted one leaves three, so 3 is the place after the last host and the
    // first one goes to the end.
    vm.moveHosts({0}, 3);
    check("moved");
    // "x y" must not find this host: its patterns read "x-1 y", which has both letters but not
    // that sequence. The query "e" does match, through "user e".
    vm.setRawText(QStringLiteral("Host x-1 y\n  User e\n"));
    vm.parseRawText();
    check("parsed");
}

// Typing and erasing a query key by key: the results of the queries typed before are kept and
// narrowed, and the search index is built in the background after a load. Every step must still
// give what the plain filter gives, also when the document changes in between.
void TestViewModelHostList::filteredHosts_agreesWithPlainSearchWhileTyping() {
    // The fixed seed makes the same choices on every run, so a failing step can be repeated. One
    // more or one less draw from the generator changes all choices after it.
    const quint32 seed = 19;
    QRandomGenerator random(seed);
    const QStringList words{"web", "db", "Klant", "café", "ÜNÏ", "srv", "backup", "Edge", "mail", "x"};
    const QStringList groups{"Work", "klanten", "Équipe"};
    // bounded() leaves out its upper limit, so the index stays within the list. The list must not
    // be empty.
    const auto pick = [&](const QStringList& from) { return from.at(random.bounded(int(from.size()))); };
    // Builds a config in which about one host in three has a group line, half have a second
    // pattern and a quarter have a port from 22 to 3021. The running number at the end keeps the
    // first patterns different, as in "web-0" and "web-1", while the few words repeat often enough
    // for a query to match many hosts.
    const auto seededConfig = [&](int hosts) {
        QString text;
        for (int i = 0; i < hosts; ++i) {
            if (random.bounded(3) == 0)
                text += u"# Group: " + pick(groups) + u'\n';
            text += u"Host " + pick(words) + u'-' + QString::number(i);
            if (random.bounded(2) == 0)
                text += u' ' + pick(words) + u".example";
            text += u"\n  User " + pick(words) + u'\n';
            if (random.bounded(4) == 0)
                text += QStringLiteral("  Port %1\n").arg(22 + random.bounded(3000));
        }
        return text;
    };

    ViewModelFixture f;
    f.writeConfig(seededConfig(400).toUtf8());
    SSHConfigViewModel& vm = f.make();
    // Mostly the keys of a host's own name or user, so that the queries keep finding hosts; now and
    // then another key, a space, or a letter that takes the search off the index.
    const QString keys = QStringLiteral("webdklantsrvcupmgx-.0123 éÜï");
    // Gives a text to type that occurs in the host's searched fields, in the form key, space,
    // value. A host without a User option, such as one made by addHost(), falls back to its
    // patterns. Both returns must be of type QString, hence the explicit conversion.
    const auto userOf = [](const SSHHost& host) {
        for (const SSHHostItem& item : host.items)
            if (const auto* option = std::get_if<SSHOption>(&item); option && option->key == u"User")
                return QString(u"user " + option->value);
        return host.patterns.join(u' ');
    };
    // Both live across the steps: target is the text being typed and query is what has been typed
    // so far. Edits and reloads do not reset them, so a query can continue over a changed
    // document.
    QString query;
    QString target;
    for (int step = 0; step < 1500; ++step) {
        // Out of 100 values, 50 type a key, 38 erase one, 3 edit a host, 1 adds, 1 deletes, 3
        // change the group and 4 load a new document. Typing outweighs erasing, so queries grow
        // over time, and the rare changes fall in the middle of them.
        const int action = random.bounded(100);
        QString what;
        if (action < 50) {
            // A new target is chosen when nothing is typed, or when a stray key has made the query
            // differ from the target. The query is then cleared, so the next key is the target's
            // first.
            if (query.isEmpty() || !target.startsWith(query)) {
                const SSHHost& host = vm.document().hosts.at(random.bounded(int(vm.document().hosts.size())));
                target = random.bounded(2) == 0 ? host.patterns.join(u' ') : userOf(host);
                // Starts somewhere in the first half, so that queries also begin in the middle of
                // a word. "user web" has 8 characters, giving a start from 0 to 3 and at least 5
                // characters to type. qMax keeps the limit at 1 or more for very short texts.
                target = target.mid(random.bounded(int(qMax<qsizetype>(1, target.size() / 2))));
                query.clear();
            }
            // One key in eight is random, and so is a key typed after the target is complete; that
            // second condition also keeps at() within the target. Otherwise the next character
            // follows: with target "web-12" and query "we" it is "b".
            query += random.bounded(8) == 0 || query.size() >= target.size() ? keys.at(random.bounded(int(keys.size())))
                                                                             : target.at(query.size());
            what = QStringLiteral("type");
        } else if (action < 88) {
            // Erasing on an empty query leaves it empty, and the step then just repeats the
            // search.
            query.chop(1);
            what = QStringLiteral("erase");
        } else if (action < 91) {
            // The random positions in these branches need at least one host. The document starts
            // with 400 and a reload brings at least 100, while a deletion takes one at a time.
            const qsizetype at = random.bounded(int(vm.document().hosts.size()));
            SSHHost host = vm.host(at);
            host.patterns = {pick(words) + u"-edited-" + QString::number(step)};
            vm.updateHost(host, at);
            what = QStringLiteral("edit ") + QString::number(at);
            // A host in front exists only when the position is above 0, and bounded(at) draws one
            // of those. Deleting it moves the edited host from at to at - 1, so an update
            // remembered by position would land on the wrong host.
            if (at > 0 && random.bounded(2) == 0) {
                // Before any search sees the edit, a host in front of it goes or comes.
                vm.setSearchText(QString());
                vm.setSelectedHostID(vm.document().hosts.at(random.bounded(int(at))).id);
                if (random.bounded(2) == 0)
                    vm.deleteSelectedHost();
                else
                    vm.duplicateSelectedHost();
                what += QStringLiteral(", then one in front");
            }
        } else if (action < 92) {
            // With a group filter set, the new host gets that group, so it can appear in the
            // filtered list at once.
            vm.addHost();
            what = QStringLiteral("add");
        } else if (action < 93) {
            vm.setSelectedHostID(vm.document().hosts.at(random.bounded(int(vm.document().hosts.size()))).id);
            vm.deleteSelectedHost();
            what = QStringLiteral("delete");
        } else if (action < 96) {
            // The group stays set for the following steps, so typing, edits and reloads are also
            // tried under a group filter.
            vm.setSelectedGroup(random.bounded(2) == 0 ? QStringLiteral("All") : pick(groups));
            what = QStringLiteral("group ") + vm.selectedGroup();
        } else {
            // A new document: the index is started on the next turn of the event loop; a search may
            // come while it is under way, or an edit that makes it stale.
            vm.setRawText(seededConfig(100 + random.bounded(300)));
            vm.parseRawText();
            QCoreApplication::processEvents();
            // Half of the reloads go straight to the search. The others first change host 0, so
            // text taken from the document before this edit no longer fits it.
            if (random.bounded(2) == 0) {
                SSHHost host = vm.host(0);
                host.patterns = {QStringLiteral("fresh-") + QString::number(step)};
                vm.updateHost(host, 0);
            }
            what = QStringLiteral("reload");
        }
        // The query is set after each action, also when it did not change, because the edit branch
        // may have cleared the search text. The comparison then reads the document as the action
        // left it.
        vm.setSearchText(query);
        const QString where = QStringLiteral("seed %1, step %2 (%3), query \"%4\", group %5")
                                  .arg(seed)
                                  .arg(step)
                                  .arg(what, query, vm.selectedGroup());
        // plainFilter() gets the group from the view model, since addHost() and the group action
        // work with that value and the test keeps no copy of it.
        QVERIFY2(hostAliases(vm.filteredHosts()) == plainFilter(vm.document(), query, vm.selectedGroup()),
                 qPrintable(where));
    }
}

void TestViewModelHostList::canReorder_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("allowed");

    QTest::newRow("no filters") << ""
                                << "All" << true;
    // The query is trimmed first, so spaces count as no search. moveHosts() relies on the same
    // rule in its own test below.
    QTest::newRow("spaces only") << "   "
                                 << "All" << true;
    QTest::newRow("search text") << "x"
                                 << "All" << false;
    QTest::newRow("group filter") << ""
                                  << "Work" << false;
    QTest::newRow("lower-case all") << ""
                                    << "all" << false;
}

void TestViewModelHostList::canReorder() {
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(bool, allowed);

    ViewModelFixture f;
    // No config is written: the answer is expected to follow from the two filter values, whatever
    // the document holds.
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(search);
    vm.setSelectedGroup(group);
    QCOMPARE(vm.canReorder(), allowed);
}

void TestViewModelHostList::allGroups_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QStringList>("groups");

    // "Work " is trimmed and then equals "work" apart from case, so it adds no entry and the
    // earlier spelling stays. The result is sorted, which puts klanten first although it comes
    // last in the config.
    QTest::newRow("case-insensitive duplicates, first spelling kept, sorted")
        << QByteArray("# Group: work\nHost a\n# Group: Work \nHost b\n# Group: klanten\nHost c\n")
        << QStringList{"klanten", "work"};
    // Both group lines come after the last host, so no host belongs to them, yet they are listed.
    // "alpha" goes before "Zeta" because case is ignored; by character code the capital would come
    // first.
    QTest::newRow("declared groups without hosts")
        << QByteArray("Host a\n# Group: Zeta\n# group:alpha\n") << QStringList{"alpha", "Zeta"};
    // One line declares three groups here, split at the commas. rules::groupName() does not split,
    // as its own "a, b" row shows.
    QTest::newRow("sorted ignoring case") << QByteArray("# Group: b, A, c\nHost a\n") << QStringList{"A", "b", "c"};
    QTest::newRow("no groups") << QByteArray("Host a\n") << QStringList{};
}

void TestViewModelHostList::allGroups() {
    QFETCH(QByteArray, config);
    QFETCH(QStringList, groups);

    ViewModelFixture f;
    f.writeConfig(config);
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.allGroups(), groups);
    // The choices offered are the groups with "All" in front, the same text that switches the
    // group filter off.
    QCOMPARE(vm.groupOptions(), QStringList{QStringLiteral("All")} + groups);
}

void TestViewModelHostList::groupName_data() {
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("group"); // empty: none

    QTest::newRow("standard") << "# Group: Work"
                              << "Work";
    QTest::newRow("no spaces, lower case keyword") << "#group:Work"
                                                   << "Work";
    // White space around the hash, the keyword and the name is dropped, but the space inside "Work
    // Stuff" is part of the name.
    QTest::newRow("upper case keyword, padded") << "  #   GROUP:  Work Stuff  "
                                                << "Work Stuff";
    QTest::newRow("not split at commas") << "# Group: a, b"
                                         << "a, b";
    QTest::newRow("empty name") << "# Group:   "
                                << "";
    QTest::newRow("no hash") << "Group: Work"
                             << "";
    // The keyword must be followed by the colon, so a comment that merely begins with the same
    // letters is not taken for a group.
    QTest::newRow("other comment") << "# Groups of servers"
                                   << "";
    QTest::newRow("keyword without colon") << "# Group Work"
                                           << "";
}

void TestViewModelHostList::groupName() {
    QFETCH(QString, comment);
    QFETCH(QString, group);
    // value_or() turns a missing result into an empty string, so the rows with an empty group
    // accept both no value and an empty name.
    QCOMPARE(rules::groupName(comment).value_or(QString()), group);
}

void TestViewModelHostList::addHost_data() {
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("groups");

    QTest::newRow("no filter") << "All" << QStringList{};
    // The config spells the group "Work", but the new host gets "work", the text of the filter.
    // Group matching ignores case, so the host still shows up under that filter.
    QTest::newRow("group filter, kept as written") << "work" << QStringList{"work"};
}

void TestViewModelHostList::addHost() {
    QFETCH(QString, group);
    QFETCH(QStringList, groups);

    ViewModelFixture f;
    f.writeConfig("# Group: Work\nHost web\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSelectedGroup(group);
    // Raw text and status are read after the filter is set, so a difference found later can only
    // come from addHost().
    const QString rawBefore = vm.rawText();
    const QString statusBefore = vm.statusMessage();

    vm.addHost();

    QCOMPARE(vm.document().hosts.size(), 2);
    // This is a reference into the document, not a copy. It stays usable because nothing below
    // changes the list of hosts.
    const SSHHost& added = vm.document().hosts.last();
    QCOMPARE(added.patterns, QStringList{QStringLiteral("new-host")});
    QCOMPARE(added.groups, groups);
    QVERIFY(added.isEnabled);
    // No sample values: left as they are they would be saved as the host's own.
    QVERIFY(added.items.isEmpty());
    QVERIFY(!added.id.isNull());
    QCOMPARE(vm.selectedHostID(), added.id);
    // The two flags are separate: adding a host changes the document, while the raw text has not
    // been typed in and must not be marked.
    QVERIFY(vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());
    // The raw text follows only on a save or reorder; no status message.
    QCOMPARE(vm.rawText(), rawBefore);
    QCOMPARE(vm.statusMessage(), statusBefore);
    // The new host is visible in the list as filtered.
    QCOMPARE(vm.filteredHosts().last().id, added.id);
}

// The selection keeps its position if a host is left there and otherwise goes to the new last one.
// From h0, h1, h2, deleting position 1 leaves h2 at position 1; deleting position 2 leaves two
// hosts, so position 1 with h1 is selected.
void TestViewModelHostList::deleteSelectedHost_data() {
    QTest::addColumn<int>("hostCount");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<QString>("selectedAfter"); // empty: none

    QTest::newRow("middle: next host moves up") << 3 << 1 << "h2";
    QTest::newRow("last of three: new last") << 3 << 2 << "h1";
    QTest::newRow("first") << 3 << 0 << "h1";
    QTest::newRow("only host: no selection") << 1 << 0 << "";
}

void TestViewModelHostList::deleteSelectedHost() {
    QFETCH(int, hostCount);
    QFETCH(int, deleted);
    QFETCH(QString, selectedAfter);

    QByteArray config;
    for (int i = 0; i < hostCount; ++i)
        config += "Host h" + QByteArray::number(i) + "\n";
    ViewModelFixture f;
    f.writeConfig(config);
    SSHConfigViewModel& vm = f.make();
    // A filter that shows every host does not change the positions used.
    vm.setSearchText(QStringLiteral("h"));
    // Selection goes by id, so the host is looked up by its position in the document and not in
    // the filtered list.
    vm.setSelectedHostID(vm.document().hosts.at(deleted).id);

    vm.deleteSelectedHost();

    QCOMPARE(vm.document().hosts.size(), hostCount - 1);
    QVERIFY(vm.documentDirty());
    if (selectedAfter.isEmpty()) {
        QVERIFY(vm.selectedHostID().isNull());
    } else {
        // The lookup gives a pointer, and QVERIFY ends the test on null before the next line uses
        // it.
        const SSHHost* selected = hostWithID(vm.document(), vm.selectedHostID());
        QVERIFY(selected);
        QCOMPARE(selected->patterns.first(), selectedAfter);
    }
}

void TestViewModelHostList::deleteSelectedHost_withoutSelectionDoesNothing() {
    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\n");
    SSHConfigViewModel& vm = f.make();
    const SSHConfigDocument before = vm.document();
    // Tries the null id and an id that no host has. In both cases the document, the dirty flag and
    // the selection stay as they were; an unknown id is not reset to null.
    for (const QUuid& id : {QUuid(), QUuid::createUuid()}) {
        vm.setSelectedHostID(id);
        vm.deleteSelectedHost();
        QCOMPARE(vm.document(), before);
        QVERIFY(!vm.documentDirty());
        QCOMPARE(vm.selectedHostID(), id);
    }
}

// The target is a gap counted in the order before the move: 0 is in front of the first host and 4
// is behind the last. Moving a from 0 to gap 2 puts it before c, giving b, a, c, d.
void TestViewModelHostList::moveHosts_data() {
    QTest::addColumn<QList<qsizetype>>("from");
    QTest::addColumn<qsizetype>("to");
    QTest::addColumn<QList<QString>>("order");

    QTest::newRow("first to end") << QList<qsizetype>{0} << qsizetype(4) << QList<QString>{"b", "c", "d", "a"};
    QTest::newRow("last to front") << QList<qsizetype>{3} << qsizetype(0) << QList<QString>{"d", "a", "b", "c"};
    QTest::newRow("down before c") << QList<qsizetype>{0} << qsizetype(2) << QList<QString>{"b", "a", "c", "d"};
    // The moved hosts keep their document order, whatever order the indexes are given in. From {3,
    // 0}, a still comes before d, and both go in front of c.
    QTest::newRow("two, keeping their order")
        << QList<qsizetype>{3, 0} << qsizetype(2) << QList<QString>{"b", "a", "d", "c"};
    QTest::newRow("onto itself") << QList<qsizetype>{1} << qsizetype(1) << QList<QString>{"a", "b", "c", "d"};
    // Gaps 1 and 2 lie on either side of b, so both leave the order unchanged.
    QTest::newRow("just below itself") << QList<qsizetype>{1} << qsizetype(2) << QList<QString>{"a", "b", "c", "d"};
}

void TestViewModelHostList::moveHosts() {
    QFETCH(QList<qsizetype>, from);
    QFETCH(qsizetype, to);
    QFETCH(QList<QString>, order);

    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\nHost c\nHost d\n");
    SSHConfigViewModel& vm = f.make();
    // A search of spaces does not count as a filter, so the move must still go through.
    vm.setSearchText(QStringLiteral("  "));
    const QString status = vm.statusMessage();

    vm.moveHosts(from, to);

    QCOMPARE(hostAliases(vm.document().hosts), order);
    // This also holds for the two rows that leave the order unchanged: an accepted move marks the
    // document as changed without comparing the order.
    QVERIFY(vm.documentDirty());
    QCOMPARE(vm.statusMessage(), status);
    // The raw text shows the new order at once.
    QCOMPARE(vm.rawText(), vm.configTextToSave());
}

void TestViewModelHostList::moveHosts_refusedWhileFiltered_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::newRow("search text") << "x"
                                 << "All";
    QTest::newRow("group filter") << ""
                                  << "Work";
}

void TestViewModelHostList::moveHosts_refusedWhileFiltered() {
    QFETCH(QString, search);
    QFETCH(QString, group);

    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(search);
    vm.setSelectedGroup(group);
    // Copies of the document and raw text are taken before the call, since a refused move may
    // change the status message and nothing else checked here.
    const SSHConfigDocument before = vm.document();
    const QString raw = vm.rawText();

    vm.moveHosts({0}, 2);

    // The message is compared literally, so a change to the wording has to be made here as well.
    QCOMPARE(vm.statusMessage(), QStringLiteral("Reorder kan alleen zonder actieve filters."));
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.rawText(), raw);
    QVERIFY(!vm.documentDirty());
}

void TestViewModelHostList::moveHosts_keepsTypedRawText() {
    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\n");
    SSHConfigViewModel& vm = f.make();
    vm.setRawText(QStringLiteral("Host typed\n"));
    // The dirty mark protects the typed text: the move reorders the document but does not write
    // the new order over what the user typed. Without the mark a move refreshes the raw text, as
    // moveHosts() checks.
    vm.setRawTextDirty(true);
    vm.moveHosts({0}, 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    QCOMPARE(hostAliases(vm.document().hosts), (QList<QString>{"b", "a"}));
    QCOMPARE(vm.rawText(), QStringLiteral("Host typed\n"));
}

void TestViewModelHostList::createGroup_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("selectedGroup");
    QTest::addColumn<QStringList>("hostGroups"); // groups of host "solo" afterwards

    // The name is trimmed before it is judged, so two spaces are refused as empty, even with a
    // host selected.
    QTest::newRow("two spaces") << "  " << true << false << "Geef een geldige groepsnaam op."
                                << "All" << QStringList{};
    // An existing name is accepted without a selection because nothing gets attached. The filter
    // and the message use the spelling already in the config, "work", not the typed "WORK".
    QTest::newRow("existing group, other case, no selection needed")
        << "WORK" << false << true << "Groep bestaat al: work"
        << "work" << QStringList{};
    // The Declared line follows the last host and belongs to none, but still counts as existing.
    // Although solo is selected it does not get the group; only the filter changes.
    QTest::newRow("declared-only group counts as existing")
        << " declared " << true << true << "Groep bestaat al: Declared"
        << "Declared" << QStringList{};
    QTest::newRow("new group without selection")
        << "Nieuw" << false << false << "Selecteer eerst een host om een nieuwe groep aan te koppelen."
        << "All" << QStringList{};
    // The outer spaces go and the one inside the name stays. This is the row in which the selected
    // host is changed.
    QTest::newRow("new group, trimmed, attached")
        << "  Nieuw Team " << true << true << "Groep aangemaakt en gekoppeld: Nieuw Team"
        << "Nieuw Team" << QStringList{"Nieuw Team"};
}

void TestViewModelHostList::createGroup() {
    QFETCH(QString, name);
    QFETCH(bool, withSelection);
    QFETCH(bool, accepted);
    QFETCH(QString, status);
    QFETCH(QString, selectedGroup);
    QFETCH(QStringList, hostGroups);

    ViewModelFixture f;
    f.writeConfig("# Group: work\nHost web\nHost solo\n# Group: Declared\n");
    SSHConfigViewModel& vm = f.make();
    const QUuid solo = vm.document().hosts.at(1).id;
    // A loaded view model can start with a host already selected, so the rows without a selection
    // have to clear it with a null id.
    vm.setSelectedHostID(withSelection ? solo : QUuid());

    QCOMPARE(vm.createGroup(name), accepted);
    QCOMPARE(vm.statusMessage(), status);
    QCOMPARE(vm.selectedGroup(), selectedGroup);
    QCOMPARE(hostWithID(vm.document(), solo)->groups, hostGroups);
    // The document counts as changed exactly when a group was attached. A refusal, or choosing an
    // existing group, must not leave unsaved changes behind.
    QCOMPARE(vm.documentDirty(), !hostGroups.isEmpty());
    if (!hostGroups.isEmpty())
        QVERIFY(vm.allGroups().contains(hostGroups.first()));
}

void TestViewModelHostList::hostAtAndUpdateHost() {
    ViewModelFixture f;
    f.writeConfig("Host a\nHost b\n");
    SSHConfigViewModel& vm = f.make();
    SSHHost b = vm.host(1);
    QCOMPARE(b.patterns, QStringList{QStringLiteral("b")});
    b.isEnabled = false;
    b.items.append(SSHOption{QUuid::createUuid(), QStringLiteral("User"), QStringLiteral("root")});

    // The spy is created after loading, so signals from the setup are not counted and the update
    // must account for exactly one.
    QSignalSpy documentSpy(&vm, &SSHConfigViewModel::documentChanged);
    vm.updateHost(b, 1);
    QCOMPARE(documentSpy.count(), 1);
    QCOMPARE(vm.host(1), b);
    QVERIFY(vm.documentDirty());
    QVERIFY(!vm.rawTextDirty());

    // A stale position is ignored rather than crashing.
    const SSHConfigDocument before = vm.document();
    // There are two hosts, so position 7 lies past the end. The document must stay equal to the
    // copy taken just before.
    vm.updateHost(b, 7);
    QCOMPARE(vm.document(), before);
    // Reading outside the list gives a default SSHHost, so callers get an empty host to handle and
    // not an error.
    QCOMPARE(vm.host(-1), SSHHost{});
}

void TestViewModelHostList::selectedHostIndex() {
    ViewModelFixture f;
    f.writeConfig("Host *\nHost web\n");
    SSHConfigViewModel& vm = f.make();
    // The first selection after loading skips "Host *" at position 0 and takes web at position 1.
    // The pattern host can still be selected by its id, as the next step shows.
    QCOMPARE(vm.selectedHostIndex(), std::optional<qsizetype>(1));
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    QCOMPARE(vm.selectedHostIndex(), std::optional<qsizetype>(0));
    vm.setSelectedHostID(QUuid::createUuid());
    // An id that matches no host gives no index, just as the null id does below, so callers must
    // test the optional before using it.
    QCOMPARE(vm.selectedHostIndex(), std::nullopt);
    vm.setSelectedHostID(QUuid());
    QCOMPARE(vm.selectedHostIndex(), std::nullopt);
}

// The guiless main creates a QCoreApplication and no window system connection. That is enough for
// the processEvents() call in the typing test.
QTEST_GUILESS_MAIN(TestViewModelHostList)
#include "test_view_model_host_list.moc"
