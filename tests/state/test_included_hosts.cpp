// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"
#include "host_list_model.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QSignalSpy>
#include <QTest>

// Hosts of the files the configuration includes: read at load and after a parse, listed after the
// main file's hosts under a caption per file, searched and connected to like them, never edited or
// written.

static const QByteArray mainConfig = "Include config.d/* nothere.conf\n"
                                     "\n"
                                     "# Group: Work\n"
                                     "Host main-box\n"
                                     "  HostName main.example.com\n";
// The first block mixes a wildcard with a concrete alias and the second has wildcards only, so
// connecting has one of each to deal with. The group comment counts for the block right below it:
// filtering on Work keeps work-* work-1 and drops work-*.internal.
static const QByteArray workFile = "# Group: Work\n"
                                   "Host work-* work-1\n"
                                   "  HostName 10.1.0.1\n"
                                   "  User deploy\n"
                                   "Host work-*.internal\n"
                                   "  ProxyJump work-1\n";
// Neither block has a group, so a group filter empties this file's section. The Match block is
// listed as a row of its own, yet it is not something to connect to.
static const QByteArray homeFile = "Host nas\n"
                                   "  HostName nas.local\n"
                                   "Match host *.lan\n"
                                   "  User pi\n";

class TestIncludedHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void includedHostsAreListedUnderTheirFile();
    void searchAndGroupFilterReachThem_data();
    void searchAndGroupFilterReachThem();
    void aSearchThatKeepsAnIncludedHostKeepsItsRow();
    void connectUsesTheFirstConcreteAlias_data();
    void connectUsesTheFirstConcreteAlias();
    void deleteIsRefusedAndNothingIsWritten();
    void saveWritesOnlyTheMainFile();
    void filesAreReadAtLoadAndParseOnly();
    void displayNames_data();
    void displayNames();
};

namespace {

// Puts the files on disk in the constructor, so they are there before a test calls make().
// nothere.conf is named in the main file but not created, and work is written before home, so the
// expected home-first listing can't come from the order of creation.
struct IncludeFixture : ViewModelFixture {
    IncludeFixture() {
        QDir(scratch.sshPath(QString())).mkpath(QStringLiteral("config.d"));
        writeConfig(mainConfig);
        writeFile(scratch.sshPath(QStringLiteral("config.d/work")), workFile);
        writeFile(scratch.sshPath(QStringLiteral("config.d/home")), homeFile);
    }
};

// The list as a user reads it: titles, captions in brackets.
QStringList shownRows(const HostListModel& model) {
    // The bracket is what tells a caption from a host in the expected lists;
    // searchAndGroupFilterReachThem filters on it too, so a fixture host whose title starts with [
    // would be taken for a caption.
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        const QString title = index.data().toString();
        rows.append(index.data(HostListModel::IsSectionCaptionRole).toBool() ? u'[' + title + u']' : title);
    }
    return rows;
}

// Looks the host up by title, because the selection is set by ID. The first match wins, so titles
// in the fixture must stay unique. QFAIL returns from this helper only: a caller has to check
// QTest::currentTestFailed() afterwards, or it runs on with nothing selected.
void selectIncluded(SSHConfigViewModel& vm, const QString& title) {
    for (const IncludedHost& included : vm.includedHosts().hosts()) {
        if (HostListModel::titleOf(included.host) == title) {
            vm.setSelectedHostID(included.host.id);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no included host ") + title));
}

} // namespace

void TestIncludedHosts::includedHostsAreListedUnderTheirFile() {
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    // The tester listens to the model's signals and checks its consistency on every change, so a
    // wrong insert or remove fails the test even where no row is compared. It is declared after
    // the model and therefore goes before it.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // The glob's files in sorted order; the missing file is left out without a word.
    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("SSH configuratie geladen.")),
             qPrintable(vm.statusMessage()));
    // Fixes the row numbers used below: 0 is main-box, 1 and 4 are captions, 2 and 3 come from
    // home, 5 and 6 from work.
    QCOMPARE(shownRows(model), (QStringList{"main-box", "[uit config.d/home]", "nas", "Match host *.lan",
                                            "[uit config.d/work]", "work-* work-1", "work-*.internal"}));
    // The included hosts are rows but no part of the document: both counts stay at the single host
    // of the main file.
    QCOMPARE(model.mainRowCount(), 1);
    QCOMPARE(vm.document().hosts.size(), 1);

    const QModelIndex caption = model.index(1);
    QCOMPARE(caption.data(HostListModel::SourceFileRole).toString(), QStringLiteral("config.d/home"));
    // A caption must not be clickable or selectable, and it gives a null host ID, so it can't be
    // mistaken for a host by code that goes from row to ID.
    QVERIFY(!(model.flags(caption) & (Qt::ItemIsSelectable | Qt::ItemIsEnabled)));
    QVERIFY(model.hostIDAt(1).isNull());

    const QModelIndex nas = model.index(2);
    QVERIFY(nas.data(HostListModel::IsReadOnlyRole).toBool());
    QVERIFY(!model.index(0).data(HostListModel::IsReadOnlyRole).toBool());
    QVERIFY(model.flags(nas) & Qt::ItemIsSelectable);
    QVERIFY(!(model.flags(nas) & Qt::ItemIsDragEnabled));
    QCOMPARE(model.rowOfHost(nas.data(HostListModel::HostIDRole).toUuid()), 2);
    QCOMPARE(model.index(5).data(HostListModel::GroupsTextRole).toString(), QStringLiteral("Work"));

    // Only the main file's rows move; a drop into the included section is refused.
    QVERIFY(!model.moveRows({}, 0, 1, {}, 3));
    // The other direction: nas, at row 2, may not be moved up among the main file's rows either.
    QVERIFY(!model.moveRows({}, 2, 1, {}, 0));
    QCOMPARE(shownRows(model).first(), QStringLiteral("main-box"));

    // Selecting one names it; the main file's selection has no position then.
    vm.setSelectedHostID(nas.data(HostListModel::HostIDRole).toUuid());
    // The position counts included hosts only, without main rows and captions: nas is at row 2 of
    // the list but at 0 here.
    QCOMPARE(vm.shownSelectedIncludedHostIndex(), std::optional<qsizetype>(0));
    QVERIFY(!vm.selectedHostIndex());
    QVERIFY(!vm.shownSelectedHostIndex());
}

void TestIncludedHosts::searchAndGroupFilterReachThem_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("rows");
    // Upper case on purpose: matching ignores case.
    QTest::newRow("pattern") << "NAS"
                             << "All" << QStringList{"[uit config.d/home]", "nas"};
    // Key and value are matched as one text with a space between them, so this finds the line
    // "User deploy".
    QTest::newRow("option key and value") << "user deploy"
                                          << "All" << QStringList{"[uit config.d/work]", "work-* work-1"};
    QTest::newRow("Match criteria") << ".lan"
                                    << "All" << QStringList{"[uit config.d/home]", "Match host *.lan"};
    QTest::newRow("search padded with spaces") << "  proxyjump "
                                               << "All" << QStringList{"[uit config.d/work]", "work-*.internal"};
    // Lower case against "Group: Work" in the files. main-box is in that group as well and stays;
    // home has no grouped host left, so its caption goes too.
    QTest::newRow("group filter, both files")
        << ""
        << "work" << QStringList{"main-box", "[uit config.d/work]", "work-* work-1"};
    // Both conditions must hold: main-box is in Work but has no 10.1, whereas work-* work-1 has
    // HostName 10.1.0.1.
    QTest::newRow("group and search") << "10.1"
                                      << "Work" << QStringList{"[uit config.d/work]", "work-* work-1"};
    QTest::newRow("nothing found: no captions") << "zzz"
                                                << "All" << QStringList{};
}

void TestIncludedHosts::searchAndGroupFilterReachThem() {
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(QStringList, rows);
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    vm.setSelectedGroup(group);
    vm.setSearchText(search);
    QCOMPARE(shownRows(model), rows);
    // The list and the state agree on which included hosts pass.
    QStringList passing;
    // The indices are positions in the full list of included hosts, not in the filtered one, so
    // they can be used on hosts() directly.
    for (const qsizetype at : vm.filteredIncludedHostIndices())
        passing.append(HostListModel::titleOf(vm.includedHosts().hosts().at(at).host));
    // Reduces the expected rows to included hosts by leaving out the captions and main-box, the
    // main file's only host.
    QStringList listed;
    for (const QString& row : rows)
        if (!row.startsWith(u'[') && row != QStringLiteral("main-box"))
            listed.append(row);
    QCOMPARE(passing, listed);

    // Clearing the filters brings every row back.
    vm.setSearchText(QString());
    vm.setSelectedGroup(ConfigEditor::allGroupsValue);
    // One main host, two captions and four included hosts.
    QCOMPARE(model.rowCount(), 7);
}

void TestIncludedHosts::aSearchThatKeepsAnIncludedHostKeepsItsRow() {
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    selectIncluded(vm, QStringLiteral("work-* work-1"));
    QVERIFY(!QTest::currentTestFailed());
    // The search hides main-box, which resets the list as any change of the main rows does.
    vm.setSearchText(QStringLiteral("work-"));
    QCOMPARE(shownRows(model), (QStringList{"[uit config.d/work]", "work-* work-1", "work-*.internal"}));
    QVERIFY(vm.shownSelectedIncludedHostIndex());
    // Taken after the reset above, since a model reset invalidates persistent indexes. From here
    // on it shows whether the row itself survives, not just whether an equal row is listed.
    const QPersistentModelIndex work = model.index(model.rowOfHost(vm.selectedHostID()));
    QCOMPARE(work.row(), 1);

    // Typing on while the main rows stay the same announces only the included rows that go: the
    // selected host's row lives on.
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    // Still keeps both hosts: work-*.internal matches through its "ProxyJump work-1". That is why
    // no removal is expected.
    vm.setSearchText(QStringLiteral("work-1"));
    QCOMPARE(shownRows(model), (QStringList{"[uit config.d/work]", "work-* work-1", "work-*.internal"}));
    QCOMPARE(removed.count(), 0);
    vm.setSearchText(QStringLiteral("deploy"));
    QCOMPARE(shownRows(model), (QStringList{"[uit config.d/work]", "work-* work-1"}));
    QCOMPARE(removed.count(), 1);
    // The arguments of rowsRemoved are parent, first and last. Only row 2, work-*.internal, goes,
    // so first and last are both 2.
    QCOMPARE(removed.first().at(1).toInt(), 2);
    QCOMPARE(removed.first().at(2).toInt(), 2);
    QCOMPARE(resets.count(), 0);
    QVERIFY(work.isValid());
    QCOMPARE(work.row(), 1);

    // A filter that hides it takes the selection away, as it does for the main file's hosts.
    QSignalSpy selection(&vm, &SSHConfigViewModel::selectedHostIDChanged);
    vm.setSearchText(QStringLiteral("nas"));
    // The spy starts just before the search changes, so this counts the clearing alone: one
    // signal, not one per step.
    QCOMPARE(selection.count(), 1);
    QVERIFY(vm.selectedHostID().isNull());
    QVERIFY(!vm.shownSelectedIncludedHostIndex());
    QVERIFY(!vm.canConnectSelectedHost());
    QVERIFY(!work.isValid());
}

void TestIncludedHosts::connectUsesTheFirstConcreteAlias_data() {
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("command"); // empty: refused
    QTest::addColumn<QString>("status");
    // The wildcard pattern comes first in the block and is skipped; ssh gets work-1.
    QTest::newRow("first concrete alias") << "work-* work-1"
                                          << "ssh work-1"
                                          << "Verbinding gestart in Terminal: work-1";
    QTest::newRow("plain host") << "nas"
                                << "ssh nas"
                                << "Verbinding gestart in Terminal: nas";
    QTest::newRow("wildcards only") << "work-*.internal"
                                    << ""
                                    << "Deze host heeft alleen wildcardpatronen. Kies een specifieke host-alias.";
    QTest::newRow("Match block") << "Match host *.lan"
                                 << ""
                                 << "Een Match-blok is geen host en kan niet verbinden. Kies een Host-blok.";
}

void TestIncludedHosts::connectUsesTheFirstConcreteAlias() {
    QFETCH(QString, title);
    QFETCH(QString, command);
    QFETCH(QString, status);
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    selectIncluded(vm, title);
    QVERIFY(!QTest::currentTestFailed());

    // Only a Match block turns connecting off beforehand. The wildcard-only host still reports
    // true here and is refused by connectSelectedHost() itself, with a status that explains why.
    QCOMPARE(vm.canConnectSelectedHost(), !title.startsWith(QStringLiteral("Match")));
    vm.connectSelectedHost();
    QCOMPARE(vm.statusMessage(), status);
    if (command.isEmpty()) {
        // A refusal must stop before the launcher: no call at all, rather than one with an empty
        // command.
        QVERIFY(f.launcher->calls.isEmpty());
    } else {
        QCOMPARE(f.launcher->calls.size(), 1);
        QCOMPARE(f.launcher->calls.first().command, command);
    }
}

void TestIncludedHosts::deleteIsRefusedAndNothingIsWritten() {
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    selectIncluded(vm, QStringLiteral("nas"));
    QVERIFY(!QTest::currentTestFailed());
    const QString homePath = f.scratch.sshPath(QStringLiteral("config.d/home"));

    vm.deleteSelectedHost();
    // The message gives the full path, not the shortened name the caption shows.
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Deze host staat in ") + homePath + QStringLiteral(" en is hier alleen te lezen."));
    // All four included hosts are still there, and the main file's host was not deleted in place
    // of the selected one.
    QCOMPARE(vm.includedHosts().hosts().size(), 4);
    QCOMPARE(vm.document().hosts.size(), 1);
    QVERIFY(!vm.documentDirty());
    QVERIFY(vm.shownSelectedIncludedHostIndex());
    // Neither group creation nor an edit reaches it: both work on the main file's positions only.
    QVERIFY(!vm.createGroup(QStringLiteral("Thuis")));
    QCOMPARE(f.readFile(homePath), homeFile);
}

void TestIncludedHosts::saveWritesOnlyTheMainFile() {
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    const QString workPath = f.scratch.sshPath(QStringLiteral("config.d/work"));
    const QString homePath = f.scratch.sshPath(QStringLiteral("config.d/home"));

    SSHHost host = vm.host(0);
    // Changes a copy; nothing reaches the document until updateHost() puts it back at position 0.
    // That edit gives the save something to write.
    host.patterns = {QStringLiteral("main-renamed")};
    QVERIFY(vm.updateHost(host, 0));
    vm.saveConfig();
    QVERIFY2(!vm.documentDirty(), qPrintable(vm.statusMessage()));

    const QByteArray saved = f.readFile(f.configPath());
    // The Include line comes back exactly as it was, with the glob not expanded and the missing
    // file still named.
    QVERIFY(saved.startsWith("Include config.d/* nothere.conf\n"));
    QVERIFY(saved.contains("Host main-renamed\n"));
    // Neither text occurs in the main file itself, so finding one would mean that included hosts
    // were written into it.
    QVERIFY(!saved.contains("nas"));
    QVERIFY(!saved.contains("work-1"));
    QCOMPARE(f.readFile(workPath), workFile);
    QCOMPARE(f.readFile(homePath), homeFile);
    QVERIFY(f.backupsOf(workPath).isEmpty());
    QVERIFY(f.backupsOf(homePath).isEmpty());
    QCOMPARE(QDir(f.scratch.sshPath(QStringLiteral("config.d"))).entryList(QDir::Files), (QStringList{"home", "work"}));
}

void TestIncludedHosts::filesAreReadAtLoadAndParseOnly() {
    IncludeFixture f;
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The missing nothere.conf doesn't count as a file.
    QCOMPARE(vm.includedHosts().files().size(), 2);

    // A file added behind the editor's back shows after a reload, not while typing.
    f.writeFile(f.scratch.sshPath(QStringLiteral("config.d/lab")), "Host lab-1\n");
    vm.setSearchText(QStringLiteral("lab"));
    QCOMPARE(shownRows(model), QStringList{});
    vm.load();
    // The search text outlives the reload, so the list shows the new host alone.
    QCOMPARE(shownRows(model), (QStringList{"[uit config.d/lab]", "lab-1"}));

    // A parse of the raw text follows its Include lines: the included rows follow the new text.
    vm.setSearchText(QString());
    vm.setRawText(QStringLiteral("Include ~/.ssh/config.d/home\nHost only-main\n"));
    vm.parseRawText();
    // The Include line stands above the host, yet the main file's host is listed first. work is
    // gone because the new text names home only.
    QCOMPARE(shownRows(model), (QStringList{"only-main", "[uit config.d/home]", "nas", "Match host *.lan"}));
    vm.setRawText(QStringLiteral("Host only-main\n"));
    vm.parseRawText();
    QCOMPARE(shownRows(model), QStringList{"only-main"});
    QVERIFY(vm.includedHosts().isEmpty());
}

void TestIncludedHosts::displayNames_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("name");
    QTest::newRow("inside ~/.ssh") << "/home/u/.ssh/config.d/work"
                                   << "config.d/work";
    QTest::newRow("directly in ~/.ssh") << "/home/u/.ssh/extra"
                                        << "extra";
    QTest::newRow("outside ~/.ssh") << "/etc/ssh/ssh_config.d/a.conf"
                                    << "/etc/ssh/ssh_config.d/a.conf";
    // "/home/u/.sshx/c" begins with the text "/home/u/.ssh", so a bare prefix comparison would
    // shorten it wrongly. Only a whole directory name counts.
    QTest::newRow("a sibling whose name starts the same") << "/home/u/.sshx/c"
                                                          << "/home/u/.sshx/c";
}

void TestIncludedHosts::displayNames() {
    QFETCH(QString, path);
    QFETCH(QString, name);
    // Needs no fixture: the directory is passed in, and the expected names follow from the two
    // paths alone.
    QCOMPARE(IncludedHosts::displayNameOf(path, QStringLiteral("/home/u/.ssh")), name);
}

// Runs on a QCoreApplication, so the tests need no display. The moc file is included below because
// the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestIncludedHosts)
#include "test_included_hosts.moc"
