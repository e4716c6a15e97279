// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"
#include "host_list_model.h"
#include "known_hosts_list_model.h"

#include <QAbstractItemModelTester>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

// The two list models follow the editor state's change signals row by row. After every action the
// rows must be exactly what the editor state shows (its whole list while reordering is allowed, its
// filtered list otherwise), and an edit of one host or entry must not reset the list.

static const QByteArray listConfig = "# Group: Work\n"
                                     "Host web db\n"
                                     "  HostName web.example.com\n"
                                     "Host klant-1\n"
                                     "  User Deploy\n"
                                     "Host solo\n"
                                     "  Port 2222\n";

static const QByteArray listKnownHosts =
    "web-1,10.0.0.1 ssh-ed25519 AAAAC3NzaKey1 alice@laptop\n"
    "# note\n"
    "@revoked old-host ssh-rsa AAAAB3RsaKey2\n"
    "web-2 ssh-ed25519 AAAAC3NzaKey3\n"
    "# commented-box ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIBsdDgVS9FoPW75qtYr6Axz1nolALqE2MpABTaQTrkwp\n";

class TestListModels : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostRowsFollowEveryAction();
    void hostEditsAnnounceOneRow();
    void hostRowsShowTheHostsWhileFilteredAndEdited();
    void knownHostRowsFollowEveryAction();
};

namespace {

QList<QUuid> rowsOf(const HostListModel& model) {
    QList<QUuid> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.hostIDAt(row));
    return ids;
}

QList<QUuid> shownHosts(const SSHConfigViewModel& vm) {
    QList<QUuid> ids;
    for (const SSHHost& host : vm.canReorder() ? vm.document().hosts : vm.filteredHosts())
        ids.append(host.id);
    return ids;
}

QList<QUuid> rowsOf(const KnownHostsListModel& model) {
    QList<QUuid> ids;
    for (int row = 0; row < model.rowCount(); ++row)
        ids.append(model.idAt(row));
    return ids;
}

QList<QUuid> shownEntries(const SSHConfigViewModel& vm) {
    QList<QUuid> ids;
    for (const KnownHostEntry& entry : vm.filteredKnownHostEntries())
        ids.append(entry.id);
    return ids;
}

void rename(SSHConfigViewModel& vm, const QString& pattern) {
    const qsizetype at = *vm.selectedHostIndex();
    SSHHost host = vm.host(at);
    host.patterns = {pattern};
    vm.updateHost(host, at);
}

} // namespace

void TestListModels::hostRowsFollowEveryAction() {
    ViewModelFixture f;
    f.writeConfig(listConfig);
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    // Each step, then whether the rows still match, with the search and group state that applies.
    const QList<std::pair<const char*, std::function<void()>>> steps{
        {"add", [&] { vm.addHost(); }},
        {"rename the new host", [&] { rename(vm, QStringLiteral("renamed")); }},
        {"move to the front", [&] { vm.moveHosts({3}, 0); }},
        {"move two apart to the end",
         [&] {
             vm.moveHosts({0, 2}, 4);
         }},
        {"search", [&] { vm.setSearchText(QStringLiteral("re")); }},
        {"edit takes the host out of the search", [&] { rename(vm, QStringLiteral("other")); }},
        {"edit brings it back", [&] { rename(vm, QStringLiteral("renamed-again")); }},
        {"add while searching", [&] { vm.addHost(); }},
        {"delete while searching", [&] { vm.deleteSelectedHost(); }},
        {"group filter",
         [&] {
             vm.setSearchText(QString());
             vm.setSelectedGroup(QStringLiteral("Work"));
         }},
        {"group filter and a new group on another host",
         [&] {
             vm.setSelectedHostID(vm.document().hosts.first().id);
             vm.createGroup(QStringLiteral("Eigen"));
         }},
        {"filters off", [&] { vm.setSelectedGroup(QStringLiteral("All")); }},
        {"delete", [&] { vm.deleteSelectedHost(); }},
        {"parse raw text",
         [&] {
             vm.setRawText(QStringLiteral("Host a\nHost b\n"));
             vm.parseRawText();
         }},
    };
    for (const auto& [name, step] : steps) {
        step();
        QVERIFY2(rowsOf(model) == shownHosts(vm), name);
        QCOMPARE(model.isReorderable(), vm.canReorder());
    }
}

void TestListModels::hostEditsAnnounceOneRow() {
    ViewModelFixture f;
    f.writeConfig(listConfig);
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy groups(&vm, &SSHConfigViewModel::groupsChanged);

    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    rename(vm, QStringLiteral("klant-2"));
    QCOMPARE(resets.size(), 0);
    QCOMPARE(changes.size(), 1);
    QCOMPARE(changes.first().at(0).toModelIndex().row(), 1);
    QCOMPARE(changes.first().at(1).toModelIndex().row(), 1);
    QCOMPARE(model.index(1).data().toString(), QStringLiteral("klant-2"));
    // The groups did not change, so the group picker has nothing to re-read.
    QCOMPARE(groups.size(), 0);

    SSHHost host = vm.host(1);
    host.groups = {QStringLiteral("Nieuw")};
    vm.updateHost(host, 1);
    QCOMPARE(groups.size(), 1);
    QCOMPARE(vm.allGroups(), (QStringList{"Nieuw", "Work"}));
}

// While a filter is on the model keeps every host, shown or not, and picks the shown ones by
// position: a seeded run of edits of shown and hidden hosts, additions, deletions and filter
// changes, after each of which every row must show its host as the document has it now.
void TestListModels::hostRowsShowTheHostsWhileFilteredAndEdited() {
    const quint32 seed = 7;
    QRandomGenerator random(seed);
    QByteArray config;
    for (int i = 0; i < 60; ++i)
        config += (i % 4 == 0 ? "# Group: Work\n" : "") + QByteArray("Host h-") + QByteArray::number(i) +
                  (i % 3 == 0 ? " web" : "") + "\n  User u" + QByteArray::number(i % 5) + "\n";
    ViewModelFixture f;
    f.writeConfig(config);
    SSHConfigViewModel& vm = f.make();
    HostListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const QStringList searches{"", "web", "h-1", "u3", "h-", "zz", "edited"};
    const auto shownRows = [&] {
        QStringList rows;
        for (const SSHHost& host : vm.canReorder() ? vm.document().hosts : vm.filteredHosts())
            rows.append(host.id.toString() + u' ' + HostListModel::titleOf(host));
        return rows;
    };
    const auto modelRows = [&] {
        QStringList rows;
        for (int row = 0; row < model.rowCount(); ++row)
            rows.append(model.hostIDAt(row).toString() + u' ' + model.index(row).data().toString());
        return rows;
    };
    for (int step = 0; step < 400; ++step) {
        const int action = random.bounded(10);
        const auto hosts = int(vm.document().hosts.size());
        if (action < 4) {
            // Any host, shown or hidden, under a name that the search may or may not find.
            const int at = random.bounded(hosts);
            SSHHost host = vm.host(at);
            host.patterns = {(random.bounded(2) == 0 ? QStringLiteral("edited-") : QStringLiteral("h-")) +
                             QString::number(step)};
            vm.updateHost(host, at);
        } else if (action < 5) {
            // A copy goes right after its host, an undone deletion back where it was: both in the
            // middle of the rows, in front of shown and hidden hosts.
            vm.setSelectedHostID(vm.document().hosts.at(random.bounded(hosts)).id);
            vm.duplicateSelectedHost();
        } else if (action < 6 && hosts > 1) {
            vm.setSelectedHostID(vm.document().hosts.at(random.bounded(hosts)).id);
            vm.deleteSelectedHost();
            if (random.bounded(2) == 0)
                vm.configUndoStack()->undo();
        } else if (action < 9) {
            vm.setSearchText(searches.at(random.bounded(int(searches.size()))));
        } else {
            vm.setSelectedGroup(random.bounded(2) == 0 ? QStringLiteral("All") : QStringLiteral("Work"));
        }
        QVERIFY2(modelRows() == shownRows(), qPrintable(QStringLiteral("seed %1, step %2").arg(seed).arg(step)));
        QCOMPARE(model.isReorderable(), vm.canReorder());
    }
}

void TestListModels::knownHostRowsFollowEveryAction() {
    ViewModelFixture f;
    f.writeKnownHosts(listKnownHosts);
    SSHConfigViewModel& vm = f.make();
    KnownHostsListModel model(&vm);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
    QCOMPARE(rowsOf(model), shownEntries(vm));

    auto select = [&](int entry) { vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(entry).id); };
    select(1);
    vm.setMarker(std::nullopt);
    QCOMPARE(rowsOf(model), shownEntries(vm));
    QCOMPARE(model.index(1).data(KnownHostsListModel::MarkerRole).toString(), QString());
    QCOMPARE(resets.size(), 0);

    vm.setKnownHostsSearchText(QStringLiteral("web"));
    QCOMPARE(rowsOf(model), shownEntries(vm));
    select(0);
    vm.toggleCommentOnSelectedEntry();
    QCOMPARE(rowsOf(model), shownEntries(vm));
    QVERIFY(model.index(0).data(KnownHostsListModel::CommentedOutRole).toBool());
    vm.deleteSelectedKnownHostEntry();
    QCOMPARE(rowsOf(model), shownEntries(vm));

    // A marker that brings the entry into the search, and one that takes it out (and with it the
    // selection: nothing hidden stays selected).
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    QCOMPARE(rowsOf(model).size(), 0);
    vm.setKnownHostsSearchText(QString());
    select(0);
    vm.setMarker(KnownHostMarker::revoked);
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    QCOMPARE(rowsOf(model), shownEntries(vm));
    QCOMPARE(rowsOf(model).size(), 1);
    vm.setMarker(std::nullopt);
    QCOMPARE(rowsOf(model).size(), 0);
    QVERIFY(vm.selectedKnownHostEntryID().isNull());

    vm.setKnownHostsSearchText(QString());
    select(0);
    vm.deleteSelectedKnownHostEntry();
    QCOMPARE(rowsOf(model), shownEntries(vm));

    // A search that shows the same entries keeps the rows; a reload is another document at the same
    // positions, whose rows are told anew.
    vm.setKnownHostsSearchText(QStringLiteral("web-"));
    const QList<QUuid> webRows = rowsOf(model);
    QCOMPARE(webRows.size(), 1);
    resets.clear();
    vm.setKnownHostsSearchText(QStringLiteral("web"));
    QCOMPARE(rowsOf(model), webRows);
    QCOMPARE(resets.size(), 0);
    vm.load();
    QCOMPARE(resets.size(), 1);
    QCOMPARE(rowsOf(model), shownEntries(vm));
    QCOMPARE(rowsOf(model).size(), 2);
    QCOMPARE(model.rowOf(shownEntries(vm).at(1)), 1);
    QCOMPARE(model.rowOf(webRows.at(0)), std::nullopt);
    // The same file again: the same positions, other entries.
    const QList<QUuid> before = rowsOf(model);
    vm.load();
    QCOMPARE(resets.size(), 2);
    QCOMPARE(rowsOf(model), shownEntries(vm));
    QVERIFY(rowsOf(model) != before);
}

QTEST_GUILESS_MAIN(TestListModels)
#include "test_list_models.moc"
