// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"
#include "host_list_model.h"

#include <QAbstractItemModelTester>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

// What the editor state does with blocks beyond plain Host blocks and plain edits: Match blocks,
// where a new host goes, edits that are refused, a selection the filters hide.

using Refusal = std::optional<rules::EditRefusal>;
// Makes the optional refusal a type that a column of a test table can hold. In the rows below an
// empty Refusal means that the edit is taken.
Q_DECLARE_METATYPE(Refusal)

class TestHostBlocks : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void newHostPosition_data();
    void newHostPosition();
    void everyInsertGoesBeforeTrailingCatchAlls();
    void newHostGetsItsOwnOptionsFromSsh();

    void refusedEdits_data();
    void refusedEdits();
    void valueAlreadyInTheFileDoesNotBlockOtherEdits();

    void matchBlocksAreBlocksOfTheirOwn();
    void matchBlockIsNotConnectable();
    void matchBlockEditsAndToggles();
    void matchBlocksFilterLikeHosts_data();
    void matchBlocksFilterLikeHosts();

    void filterThatHidesTheSelectionClearsIt_data();
    void filterThatHidesTheSelectionClearsIt();
    void actionsRefuseASelectionTheListHides();
    void afterDeleteTheNextShownHostIsSelected();
};

namespace {

// Builds a block from its opening line, without options. "Match final ALL" becomes a Match block
// with criteria "final ALL"; "Host * !x" gets the patterns "*" and "!x". The line must begin with
// "Match " or "Host ", as six or five characters are cut off without a further check.
SSHHost block(const QString& line, bool enabled = true) {
    SSHHost host;
    host.id = QUuid::createUuid();
    host.isEnabled = enabled;
    if (line.startsWith(u"Match ")) {
        host.kind = SSHBlockKind::match;
        host.criteria = line.mid(6);
    } else {
        host.patterns = line.mid(5).split(u' ', Qt::SkipEmptyParts);
    }
    return host;
}

// The pointer leads into the view model's own document. Use it at once and ask again after an
// edit, as an insert or removal can move the hosts.
const SSHHost* selectedHost(const SSHConfigViewModel& vm) {
    const std::optional<qsizetype> at = vm.selectedHostIndex();
    return at ? &vm.document().hosts.at(*at) : nullptr;
}

QStringList titles(const SSHConfigViewModel& vm) {
    QStringList result;
    for (const SSHHost& host : vm.filteredHosts())
        result.append(HostListModel::titleOf(host));
    return result;
}

} // namespace

void TestHostBlocks::newHostPosition_data() {
    QTest::addColumn<QStringList>("blocks"); // "-" in front: disabled
    QTest::addColumn<int>("position");

    QTest::newRow("empty") << QStringList{} << 0;
    QTest::newRow("no catch-all") << QStringList{"Host a", "Host b"} << 2;
    QTest::newRow("trailing Host *") << QStringList{"Host a", "Host *"} << 1;
    QTest::newRow("trailing Match all") << QStringList{"Host a", "Match all"} << 1;
    // The criteria are compared without regard to case, and "final" beside "all" still counts as a
    // catch-all.
    QTest::newRow("match all in other case, after final") << QStringList{"Host a", "Match final ALL"} << 1;
    // The answer is the start of the whole trailing run, not the place before the last one. A "*"
    // with an exclusion beside it counts as part of the run.
    QTest::newRow("several catch-alls trail") << QStringList{"Host a", "Host *", "Match all", "Host * !x"} << 1;
    // A disabled block does not break the run, so the place is still before the first catch-all.
    QTest::newRow("disabled block between trailing catch-alls")
        << QStringList{"Host a", "Host *", "-Host old", "Match all"} << 1;
    QTest::newRow("disabled block after the catch-all") << QStringList{"Host a", "Host *", "-Host old"} << 1;
    // "Host a" follows the catch-all, so no run reaches the end and the new host goes last.
    QTest::newRow("catch-all in the middle is not trailing") << QStringList{"Host *", "Host a"} << 2;
    QTest::newRow("disabled Host * is a comment to ssh") << QStringList{"Host a", "-Host *"} << 2;
    // Unlike "final", another criterion beside "all" takes the block out of the catch-alls.
    QTest::newRow("Match all with a criterion is no catch-all") << QStringList{"Host a", "Match all host x"} << 2;
    QTest::newRow("wildcard pattern is no catch-all") << QStringList{"Host a", "Host *.example"} << 2;
    // Both blocks belong to the run, so the new host goes to the very front.
    QTest::newRow("only catch-alls") << QStringList{"Host *", "Match all"} << 0;
}

void TestHostBlocks::newHostPosition() {
    QFETCH(QStringList, blocks);
    QFETCH(int, position);
    QList<SSHHost> hosts;
    for (const QString& line : blocks)
        hosts.append(line.startsWith(u'-') ? block(line.mid(1), false) : block(line));
    QCOMPARE(rules::newHostPosition(hosts), qsizetype(position));
}

void TestHostBlocks::everyInsertGoesBeforeTrailingCatchAlls() {
    ViewModelFixture f;
    f.writeConfig("Host a\n  User alice\nHost *\n  User everyone\nMatch all\n  Port 2200\n");
    f.writeKnownHosts("deploy@[git.example]:2222 ssh-ed25519 AAAAC3Key\n");
    SSHConfigViewModel& vm = f.make();

    vm.addHost();
    QCOMPARE(vm.document().hosts.at(1).patterns, QStringList{"new-host"});
    QCOMPARE(selectedHost(vm)->patterns, QStringList{"new-host"});

    // Works on the known_hosts entry selected by the load; the test selects none itself. The block
    // it makes goes behind new-host, the last one before the catch-alls.
    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.document().hosts.at(2).patterns, QStringList{"git.example"});
    QCOMPARE(selectedHost(vm)->patterns, QStringList{"git.example"});
    // Two inserts moved the catch-alls from 1 and 2 to 3 and 4, in the same order.
    QCOMPARE(HostListModel::titleOf(vm.document().hosts.at(3)), QStringLiteral("*"));
    QCOMPARE(HostListModel::titleOf(vm.document().hosts.at(4)), QStringLiteral("Match all"));
}

void TestHostBlocks::newHostGetsItsOwnOptionsFromSsh() {
    // ssh takes the first value it meets: behind "Host *" a new host would get that block's User.
    const QString ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    // A machine without ssh fails here instead of skipping, since the rest of the test asks ssh
    // itself.
    QVERIFY2(!ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    ViewModelFixture f;
    f.writeConfig("Host web\n  HostName web.example\n\nHost *\n  User everyone\n  Port 2200\n");
    f.writeKnownHosts("deploy@[git.example]:2222 ssh-ed25519 AAAAC3Key\n");
    SSHConfigViewModel& vm = f.make();
    vm.addHost();
    vm.findOrCreateHostForSelectedEntry();
    // ssh reads the file, so the new blocks must be on disk before it is asked.
    vm.saveConfig();
    QVERIFY2(!vm.documentDirty(), qPrintable(vm.statusMessage()));

    // Asks ssh which values it would use for a name. With -G it prints them and does not connect,
    // and -F makes it read this file instead of the user's own. Only user, hostname and port are
    // kept, sorted so that the order of printing has no effect.
    auto effective = [&](const QString& name) {
        QProcess process;
        process.start(ssh, {QStringLiteral("-G"), QStringLiteral("-F"), f.configPath(), name});
        // The lambda returns a value, so QVERIFY, which returns without one, cannot be used; a
        // failure or ten seconds without an end stop the whole run.
        if (!process.waitForFinished(10000) || process.exitCode() != 0)
            qFatal("ssh -G failed: %s", process.readAllStandardError().constData());
        QStringList wanted;
        for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
            if (line.startsWith(u"user ") || line.startsWith(u"hostname ") || line.startsWith(u"port "))
                wanted.append(line);
        wanted.sort();
        return wanted;
    };
    // An added host holds no options of its own: ssh gives it the catch-all's values.
    QCOMPARE(effective(QStringLiteral("new-host")), (QStringList{"hostname new-host", "port 2200", "user everyone"}));
    // Its own user and port, taken from the known_hosts entry, come before those of "Host *", so
    // port 2222 wins over 2200.
    QCOMPARE(effective(QStringLiteral("git.example")),
             (QStringList{"hostname git.example", "port 2222", "user deploy"}));
    // web sets only its HostName, so its port and user still come from the catch-all.
    QCOMPARE(effective(QStringLiteral("web")), (QStringList{"hostname web.example", "port 2200", "user everyone"}));
}

void TestHostBlocks::refusedEdits_data() {
    QTest::addColumn<QString>("field"); // "patterns", or an option key
    QTest::addColumn<QString>("value");
    QTest::addColumn<Refusal>("refusal");

    using R = rules::EditRefusal;
    QTest::newRow("empty patterns") << "patterns"
                                    << "" << Refusal(R::emptyPatterns);
    QTest::newRow("patterns of spaces") << "patterns"
                                        << " \t " << Refusal(R::emptyPatterns);
    QTest::newRow("other patterns") << "patterns"
                                    << "web web.internal" << Refusal();
    QTest::newRow("port 0") << "Port"
                            << "0" << Refusal(R::badPort);
    // 65536 is one above the highest port; with 0 above and 65535 and 1 below, the rows test both
    // ends of the range.
    QTest::newRow("port 65536") << "Port"
                                << "65536" << Refusal(R::badPort);
    QTest::newRow("port of letters") << "Port"
                                     << "abc" << Refusal(R::badPort);
    QTest::newRow("port with a space") << "Port"
                                       << "22 22" << Refusal(R::badPort);
    // The value counts, not the number of digits: this is 22.
    QTest::newRow("port with many leading zeros") << "Port"
                                                  << "0000022" << Refusal();
    QTest::newRow("port 65535") << "Port"
                                << "65535" << Refusal();
    QTest::newRow("port 1, spaces around") << "Port"
                                           << " 1 " << Refusal();
    // A "%" with a letter after it is let through without a look at the range, while "%" alone, in
    // the next row, is not.
    QTest::newRow("port as a % token") << "Port"
                                       << "%p" << Refusal();
    QTest::newRow("port: % alone") << "Port"
                                   << "%" << Refusal(R::badPort);
    QTest::newRow("empty port removes the option") << "Port"
                                                   << "" << Refusal();
    // The key is recognised without regard to case, so a lower-case "port" is judged too.
    QTest::newRow("port key in other case") << "port"
                                            << "x" << Refusal(R::badPort);
    QTest::newRow("hostname with a space") << "HostName"
                                           << "web example" << Refusal(R::whiteSpaceInHostName);
    QTest::newRow("hostname with a tab") << "HostName"
                                         << "web\texample" << Refusal(R::whiteSpaceInHostName);
    // White space is more than space and tab: U+00A0 counts as well.
    QTest::newRow("hostname with a no-break space") << "HostName"
                                                    << "web\u00a0example" << Refusal(R::whiteSpaceInHostName);
    // Only white space inside the name is refused; around it it does not matter.
    QTest::newRow("hostname with spaces around") << "HostName"
                                                 << "  web.example  " << Refusal();
    QTest::newRow("user with a space") << "User"
                                       << "de ploy" << Refusal(R::whiteSpaceInUser);
    QTest::newRow("user") << "User"
                          << "deploy" << Refusal();
    QTest::newRow("other keys are not judged") << "ProxyCommand"
                                               << "ssh -W %h:%p bastion" << Refusal();
}

void TestHostBlocks::refusedEdits() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(Refusal, refusal);

    ViewModelFixture f;
    f.writeConfig("Host web\n  HostName web.example\n  User alice\n  Port 22\n");
    SSHConfigViewModel& vm = f.make();
    // A copy, to show that a refused edit leaves no trace in the document.
    const SSHConfigDocument before = vm.document();
    SSHHost edited = vm.host(0);
    // Cuts at spaces and tabs and drops empty parts, so " \t " gives an empty list.
    if (field == u"patterns")
        edited.patterns = value.split(QRegularExpression(QStringLiteral("[ \t]+")), Qt::SkipEmptyParts);
    else
        rules::setOption(edited, field, value);

    const bool taken = vm.updateHost(edited, 0);

    // Whether a refusal is expected decides all that follows: taken and dirty go together, and a
    // refused edit leaves the document clean.
    QCOMPARE(taken, !refusal.has_value());
    QCOMPARE(vm.documentDirty(), taken);
    if (refusal) {
        QCOMPARE(vm.document(), before);
        QCOMPARE(vm.statusMessage(), SSHConfigViewModel::editRefusalMessage(*refusal));
        QVERIFY(!vm.statusMessage().isEmpty());
    } else {
        QCOMPARE(vm.host(0), edited);
    }
}

void TestHostBlocks::valueAlreadyInTheFileDoesNotBlockOtherEdits() {
    // Only what an edit changes is judged: a bad port read from the file stays editable around.
    ViewModelFixture f;
    f.writeConfig("Host web\n  Port abc\n");
    SSHConfigViewModel& vm = f.make();
    SSHHost edited = vm.host(0);
    rules::setOption(edited, QStringLiteral("User"), QStringLiteral("deploy"));
    // Port abc is bad but the same as before, so adding User passes.
    QVERIFY(vm.updateHost(edited, 0));
    rules::setOption(edited, QStringLiteral("Port"), QStringLiteral("abcd"));
    // Now Port itself changes, to another bad value. The whole edit is refused and the stored
    // "abc" stays.
    QVERIFY(!vm.updateHost(edited, 0));
    QCOMPARE(rules::optionValue(vm.host(0), u"Port"), QStringLiteral("abc"));
    rules::setOption(edited, QStringLiteral("Port"), QStringLiteral("2222"));
    QVERIFY(vm.updateHost(edited, 0));
}

void TestHostBlocks::matchBlocksAreBlocksOfTheirOwn() {
    ViewModelFixture f;
    f.writeConfig("Host app\n"
                  "  User alice\n"
                  "# Group: intern\n"
                  "Match host *.internal.example.com\n"
                  "  ProxyJump bastion\n"
                  "Host db\n"
                  "  User bob\n");
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(titles(vm), (QStringList{"app", "Match host *.internal.example.com", "db"}));
    const SSHHost& match = vm.document().hosts.at(1);
    QCOMPARE(match.kind, SSHBlockKind::match);
    QCOMPARE(match.groups, QStringList{"intern"});
    QCOMPARE(HostListModel::accessibleTextOf(match),
             QStringLiteral("Match host *.internal.example.com, Match block, groups: intern"));
    // The Match block's options are its own, not the host's before it.
    QCOMPARE(rules::optionValue(vm.document().hosts.at(0), u"ProxyJump"), std::nullopt);
    QCOMPARE(rules::optionValue(match, u"User"), std::nullopt);

    HostListModel model(&vm);
    // Checks the model's rules while it is read below, and reports a breach as a failure of this
    // test.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QModelIndex row = model.index(1);
    QCOMPARE(row.data(Qt::DisplayRole).toString(), QStringLiteral("Match host *.internal.example.com"));
    QVERIFY(row.data(HostListModel::IsMatchBlockRole).toBool());
    QVERIFY(!model.index(0).data(HostListModel::IsMatchBlockRole).toBool());
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), HostListModel::accessibleTextOf(match));

    // Loading selects a Host block to start with, never a Match block.
    QCOMPARE(selectedHost(vm)->patterns, QStringList{"app"});
}

void TestHostBlocks::matchBlockIsNotConnectable() {
    ViewModelFixture f;
    // The Match block names web too, but only the Host block is something to connect to.
    f.writeConfig("Match host web\n  User deploy\nHost web\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    QVERIFY(!vm.canConnectSelectedHost());
    vm.connectSelectedHost();
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Een Match-blok is geen host en kan niet verbinden. Kies een Host-blok."));
    // The launcher keeps a list of its calls; an empty one shows that nothing was started.
    QVERIFY(f.launcher->calls.isEmpty());

    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    QVERIFY(vm.canConnectSelectedHost());
}

void TestHostBlocks::matchBlockEditsAndToggles() {
    ViewModelFixture f;
    f.writeConfig("Host a\n  User alice\nMatch host *.corp user admin\n  User root\n");
    SSHConfigViewModel& vm = f.make();
    SSHHost match = vm.host(1);

    match.criteria = QStringLiteral("host *.corp");
    rules::setOption(match, QStringLiteral("User"), QStringLiteral("ops"));
    // Criteria and an option change in one edit; switching the block off is a second one.
    QVERIFY(vm.updateHost(match, 1));
    match.isEnabled = false;
    QVERIFY(vm.updateHost(match, 1));
    vm.saveConfig();
    // A disabled block stays in the file as comments: each of its lines gets "# " in front, so "
    // User ops" becomes "#   User ops" and keeps its indentation.
    QCOMPARE(QString::fromUtf8(f.readFile(f.configPath())),
             QStringLiteral("Host a\n  User alice\n# Match host *.corp\n#   User ops\n"));

    // Back on, and the criteria cannot be emptied: "Match" alone opens no block.
    match.isEnabled = true;
    QVERIFY(vm.updateHost(match, 1));
    SSHHost emptied = match;
    emptied.criteria = QStringLiteral(" ");
    // A single space counts as empty. The refusal leaves the enabled block as it was.
    QVERIFY(!vm.updateHost(emptied, 1));
    QCOMPARE(vm.statusMessage(), SSHConfigViewModel::editRefusalMessage(rules::EditRefusal::emptyCriteria));
    QCOMPARE(vm.host(1), match);
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(f.readFile(f.configPath())),
             QStringLiteral("Host a\n  User alice\nMatch host *.corp\n  User ops\n"));
}

void TestHostBlocks::matchBlocksFilterLikeHosts_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<QStringList>("shown");

    // The search takes no notice of case and looks in the criteria; web has nothing like it.
    QTest::newRow("criteria text") << "INTERNAL"
                                   << "All" << QStringList{"Match host *.internal"};
    QTest::newRow("option of a Match block") << "proxyjump"
                                             << "All" << QStringList{"Match host *.internal"};
    QTest::newRow("group of a Match block") << ""
                                            << "intern" << QStringList{"Match host *.internal"};
    // A block can be in more than one group, here intern and werk, and is found by each.
    QTest::newRow("group of both") << ""
                                   << "werk" << QStringList{"web", "Match host *.internal"};
}

void TestHostBlocks::matchBlocksFilterLikeHosts() {
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(QStringList, shown);
    ViewModelFixture f;
    f.writeConfig("# Group: werk\nHost web\n  User alice\n"
                  "# Group: intern, werk\nMatch host *.internal\n  ProxyJump bastion\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(search);
    vm.setSelectedGroup(group);
    QCOMPARE(titles(vm), shown);
    // The list of groups is not cut down by the search or the chosen group.
    QVERIFY(vm.allGroups().contains(QStringLiteral("intern")));
}

void TestHostBlocks::filterThatHidesTheSelectionClearsIt_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QString>("group");
    QTest::addColumn<bool>("kept");

    QTest::newRow("search that shows it") << "web"
                                          << "All" << true;
    QTest::newRow("search that hides it") << "db"
                                          << "All" << false;
    QTest::newRow("group that shows it") << ""
                                         << "werk" << true;
    QTest::newRow("group that hides it") << ""
                                         << "thuis" << false;
    // alice is the value of web's User, so the search looks at values too.
    QTest::newRow("both show it") << "alice"
                                  << "werk" << true;
    // Both filters must show the host: the group does, but bob belongs to db, so the selection
    // goes.
    QTest::newRow("group shows it, search hides it") << "bob"
                                                     << "werk" << false;
}

void TestHostBlocks::filterThatHidesTheSelectionClearsIt() {
    QFETCH(QString, search);
    QFETCH(QString, group);
    QFETCH(bool, kept);
    ViewModelFixture f;
    f.writeConfig("# Group: werk\nHost web\n  User alice\n# Group: thuis\nHost db\n  User bob\n");
    SSHConfigViewModel& vm = f.make();
    const QUuid web = vm.document().hosts.at(0).id;
    vm.setSelectedHostID(web);
    vm.setSearchText(search);
    vm.setSelectedGroup(group);
    // A hidden selection becomes the null id, so no host is left selected that the user cannot
    // see.
    QCOMPARE(vm.selectedHostID(), kept ? web : QUuid());
    QCOMPARE(vm.shownSelectedHostIndex().has_value(), kept);
    // Clearing the filters again brings no hidden selection back.
    vm.setSearchText(QString());
    vm.setSelectedGroup(QStringLiteral("All"));
    QCOMPARE(vm.selectedHostID(), kept ? web : QUuid());
}

void TestHostBlocks::actionsRefuseASelectionTheListHides() {
    // An edit of the selected host may take it out of the search while it is typed: the form keeps
    // it, but Delete and Connect, which act on what the list shows, refuse.
    ViewModelFixture f;
    f.writeConfig("Host web\nHost db\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(QStringLiteral("web"));
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    SSHHost renamed = vm.host(0);
    renamed.patterns = {QStringLiteral("app")};
    QVERIFY(vm.updateHost(renamed, 0));
    // The two positions part here: the selected host still exists, but it is not among the shown
    // ones.
    QVERIFY(vm.selectedHostIndex().has_value());
    QVERIFY(!vm.shownSelectedHostIndex().has_value());
    QVERIFY(!vm.canConnectSelectedHost());

    vm.deleteSelectedHost();
    QCOMPARE(vm.document().hosts.size(), 2);
    QCOMPARE(vm.statusMessage(), SSHConfigViewModel::hiddenSelectionMessage());
    vm.connectSelectedHost();
    QCOMPARE(vm.statusMessage(), SSHConfigViewModel::hiddenSelectionMessage());
    QVERIFY(f.launcher->calls.isEmpty());
}

void TestHostBlocks::afterDeleteTheNextShownHostIsSelected() {
    ViewModelFixture f;
    // The search "web" shows positions 0, 2 and 4, with a hidden host between each two.
    f.writeConfig("Host web-1\nHost db\nHost web-2\nHost db-2\nHost web-3\n");
    SSHConfigViewModel& vm = f.make();
    vm.setSearchText(QStringLiteral("web"));
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    vm.deleteSelectedHost();
    // db took position 0, but it is hidden, so the next shown host is selected.
    QCOMPARE(selectedHost(vm)->patterns, QStringList{"web-2"});
    vm.setSelectedHostID(vm.document().hosts.at(3).id); // web-3, the last one shown
    vm.deleteSelectedHost();
    // Nothing is shown after web-3, so the selection goes back to the one before.
    QCOMPARE(selectedHost(vm)->patterns, QStringList{"web-2"});
    vm.deleteSelectedHost();
    // No shown host is left, and db and db-2, which the search hides, are not selected in its
    // place.
    QCOMPARE(vm.selectedHostID(), QUuid());
    QCOMPARE(vm.document().hosts.size(), 2);
}

QTEST_GUILESS_MAIN(TestHostBlocks)
#include "test_host_blocks.moc"
