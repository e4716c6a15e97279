// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "config_editor.h"
#include "editor_state_fakes.h"
#include "known_hosts_editor.h"
#include "known_hosts_service.h"
#include "ssh_config_parser.h"
#include "terminal_choice.h"

#include <QSignalSpy>
#include <QTest>

// The parts the editor state is made of, each on its own: no files, no facade. What matters here
// is that each part announces exactly what changed, since the lists and the facade rely on it.

class TestEditorParts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void configEditsNameTheirHost();
    void configRemovalAndRefusedMove();
    // Qt Test calls the slot ending in _data first, then runs the slot of the same name once for
    // each row.
    void newHostJoinsTheSectionItLandsIn_data();
    void newHostJoinsTheSectionItLandsIn();
    void knownHostsEditsNameTheirRecord();
    void knownHostsOperationsNeedASelection();
    void knownHostsSearchTextsArriveOnceForTheLastLoad();
    void terminalChoiceRemembersOnlyWhatIsChosen();
};

namespace {

// Keeps only the document from the parse result and drops the rest, so a test sees a parse problem
// only through what is in the document.
SSHConfigDocument parsedConfig(const QString& text) {
    return SSHConfigParser().parse(text).document;
}

} // namespace

void TestEditorParts::configEditsNameTheirHost() {
    ConfigEditor editor;
    editor.setDocument(parsedConfig(QStringLiteral("# Group: Work\nHost a\nHost b\nHost c\n")));
    // The spies are connected after setDocument, so they count the edits below and not the load.
    QSignalSpy changed(&editor, &ConfigEditor::hostChanged);
    QSignalSpy groups(&editor, &ConfigEditor::groupsChanged);
    QSignalSpy document(&editor, &ConfigEditor::documentChanged);

    // b is a copy with the id of the stored host; the editor sees the edit only when updateHost
    // gets it back together with its position.
    SSHHost b = editor.host(1);
    b.patterns = {QStringLiteral("b2")};
    QVERIFY(editor.updateHost(b, 1));
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.first().first().value<qsizetype>(), 1);
    QCOMPARE(groups.size(), 0);
    QCOMPARE(document.size(), 1);

    b.groups = {QStringLiteral("Work"), QStringLiteral("Thuis")};
    QVERIFY(editor.updateHost(b, 1));
    QCOMPARE(groups.size(), 1);
    // The list comes back sorted, not in the order b gives, and holds Work once though the file
    // names it too.
    QCOMPARE(editor.allGroups(), (QStringList{"Thuis", "Work"}));

    // A stale position changes nothing and says so.
    QVERIFY(!editor.updateHost(b, 3));
    // Three hosts take positions 0 to 2, so 3 is one past the end. The count stays at the two
    // accepted edits.
    QCOMPARE(changed.size(), 2);
}

void TestEditorParts::configRemovalAndRefusedMove() {
    ConfigEditor editor;
    editor.setDocument(parsedConfig(QStringLiteral("Host a\nHost b\nHost c\n")));
    editor.ensureSelection();
    QCOMPARE(editor.selectedHostIndex(), std::optional<qsizetype>(0));
    editor.setSelectedHostID(editor.document().hosts.at(2).id);

    QSignalSpy removed(&editor, &ConfigEditor::hostRemoved);
    QCOMPARE(editor.removeSelectedHost(), std::optional<qsizetype>(2));
    QCOMPARE(removed.size(), 1);
    // Position 2 is past the end now that two hosts are left, so the selection falls back to the
    // last one, Host b.
    editor.selectAfterRemoval(2);
    QCOMPARE(editor.selectedHostID(), editor.document().hosts.last().id);

    editor.setSearchText(QStringLiteral("a"));
    QSignalSpy moved(&editor, &ConfigEditor::hostsMoved);
    // The move is tried with a search text set. It is refused without a signal, and a stays first.
    QVERIFY(!editor.moveHosts({0}, 2));
    QCOMPARE(moved.size(), 0);
    QCOMPARE(editor.document().hosts.first().patterns, QStringList{"a"});
}

// A heading of the file ("# REGION EU") holds until the next one and cannot be closed. A new block
// that lands under one without its group made a keeping save leave the heading out, and every
// earlier heading after it: with enough sections the whole file came back normalised.
void TestEditorParts::newHostJoinsTheSectionItLandsIn_data() {
    QTest::addColumn<QString>("selectedGroup");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QString>("newLines");
    // The heading REGION 39 still holds at this place, so the new block needs no line of its own
    // for the group.
    QTest::newRow("no group chosen") << QString() << QStringList{QStringLiteral("REGION 39")}
                                     << QStringLiteral("Host new-host\n\n");
    // One group more than the heading gives: the block now gets both lines above it, the heading
    // repeated and its own group.
    QTest::newRow("a group chosen") << QStringLiteral("web")
                                    << QStringList{QStringLiteral("REGION 39"), QStringLiteral("web")}
                                    << QStringLiteral("# REGION 39\n# Group: web\nHost new-host\n\n");
}

void TestEditorParts::newHostJoinsTheSectionItLandsIn() {
    QFETCH(QString, selectedGroup);
    QFETCH(QStringList, groups);
    QFETCH(QString, newLines);
    QString text;
    // Sections REGION 0 to REGION 39, with hosts h0 to h39. A single arg() fills both places of
    // %1.
    for (int section = 0; section < 40; ++section)
        text += QStringLiteral("# REGION %1\nHost h%1\n    User u\n\n").arg(section);
    const QString tail = QStringLiteral("Host *\n    IdentitiesOnly yes\n");
    ConfigEditor editor;
    editor.setDocument(parsedConfig(text + tail));
    if (!selectedGroup.isEmpty())
        editor.setSelectedGroup(selectedGroup);
    editor.addHost();
    // 40 section hosts, the new one and Host * make 42, so the new host is at 40, just before Host
    // *.
    const qsizetype at = editor.document().hosts.size() - 2;
    QCOMPARE(editor.document().hosts.at(at).patterns, QStringList{QStringLiteral("new-host")});
    QCOMPARE(editor.document().hosts.at(at).groups, groups);
    // Apart from the inserted lines the text must come back letter for letter, all 40 headings
    // included.
    QCOMPARE(SSHConfigParser().renderKeepingLayout(editor.document()), text + newLines + tail);
    QCOMPARE(parsedConfig(text + newLines + tail).hosts.at(at).groups, groups);
}

void TestEditorParts::knownHostsEditsNameTheirRecord() {
    KnownHostsEditor editor;
    auto parsed = KnownHostsService().parse(QStringLiteral("# note\n"
                                                           "web-1 ssh-ed25519 AAAAC3Key1\n"
                                                           "web-2 ssh-ed25519 AAAAC3Key2\n"));
    // The parse result is moved into the editor, so parsed must not be read after this.
    editor.load(std::move(parsed.document), std::move(parsed.errors));
    QCOMPARE(editor.entryCount(), 2);
    QVERIFY(!editor.isDirty());
    // The first entry is selected; it is the second record.
    QCOMPARE(editor.selectedEntry()->hosts, QStringList{"web-1"});

    // One list takes all three signals, because separate spies would show the counts but not the
    // order.
    QStringList order;
    connect(&editor, &KnownHostsEditor::recordChanged, this,
            [&](qsizetype at) { order.append(QStringLiteral("changed %1").arg(at)); });
    connect(&editor, &KnownHostsEditor::recordRemoved, this,
            [&](qsizetype at) { order.append(QStringLiteral("removed %1").arg(at)); });
    connect(&editor, &KnownHostsEditor::documentChanged, this, [&] { order.append(QStringLiteral("document")); });

    QVERIFY(editor.setMarker(KnownHostMarker::revoked));
    // Positions count records, not entries: the comment is 0, so web-1 is 1. The record is
    // announced before the document.
    QCOMPARE(order, (QStringList{"changed 1", "document"}));
    QVERIFY(editor.isDirty());

    order.clear();
    QVERIFY(editor.removeSelectedEntry());
    QCOMPARE(order, (QStringList{"removed 1", "document"}));
    QCOMPARE(editor.selectedEntry()->hosts, QStringList{"web-2"});
    QCOMPARE(editor.selectedEntry()->lineNumber, 2);
    QCOMPARE(editor.entryCount(), 1);
}

void TestEditorParts::knownHostsOperationsNeedASelection() {
    KnownHostsEditor editor;
    auto parsed = KnownHostsService().parse(QStringLiteral("web-1 ssh-ed25519 AAAAC3Key1\n"));
    editor.load(std::move(parsed.document), std::move(parsed.errors));
    // load selects the first entry by itself, so the null id is needed to get to a state without a
    // selection.
    editor.setSelectedEntryID(QUuid());
    QSignalSpy document(&editor, &KnownHostsEditor::documentChanged);
    QVERIFY(!editor.setMarker(KnownHostMarker::revoked));
    QVERIFY(!editor.toggleComment());
    QVERIFY(!editor.removeSelectedEntry());
    QCOMPARE(document.size(), 0);
    QVERIFY(!editor.isDirty());
}

void TestEditorParts::knownHostsSearchTextsArriveOnceForTheLastLoad() {
    // Large enough for the search texts to be built on a worker.
    const auto file = [](const QString& prefix) {
        QString text;
        for (int i = 0; i < 6000; ++i)
            text += QStringLiteral("%1-%2 ssh-ed25519 AAAAC3Key%2\n").arg(prefix).arg(i);
        return KnownHostsService().parse(text);
    };
    KnownHostsEditor editor;
    QSignalSpy ready(&editor, &KnownHostsEditor::searchIndexReady);
    auto first = file(QStringLiteral("old"));
    editor.load(std::move(first.document), std::move(first.errors));
    // A second load while the first worker may still run: only the texts of the second are taken.
    auto second = file(QStringLiteral("new"));
    editor.load(std::move(second.document), std::move(second.errors));
    QVERIFY(editor.isBuildingSearchIndex());
    // The signal arrives through the event loop, which wait() runs for at most 20 seconds.
    QVERIFY(ready.wait(20000));
    QVERIFY(!editor.isBuildingSearchIndex());
    // Gives a late signal from the first load time to arrive, so that the count of one means
    // something.
    QTest::qWait(50);
    QCOMPARE(ready.size(), 1);

    editor.setSearchText(QStringLiteral("new-5999"));
    QCOMPARE(editor.filteredEntries().size(), 1);
    editor.setSearchText(QStringLiteral("old-"));
    QVERIFY(editor.filteredEntries().isEmpty());
}

void TestEditorParts::terminalChoiceRemembersOnlyWhatIsChosen() {
    auto discovery = std::make_shared<FakeTerminalDiscovery>();
    auto settings = std::make_shared<MemorySettingsStore>();
    discovery->apps = {xtermApp(), iTermApp()};
    settings->values.insert(TerminalChoice::preferredTerminalKey, QStringLiteral("com.googlecode.iterm2"));
    TerminalChoice choice(discovery, settings);

    choice.refresh();
    QCOMPARE(choice.selectedAppId(), QStringLiteral("com.googlecode.iterm2"));
    // Taking up a stored choice must not write it again.
    QCOMPARE(settings->writes, 0);

    choice.select(QStringLiteral("no.such.terminal"));
    QCOMPARE(choice.selectedAppId(), QStringLiteral("com.googlecode.iterm2"));
    QCOMPARE(settings->writes, 0);

    choice.select(QStringLiteral("xterm"));
    QCOMPARE(choice.selectedApp()->displayName, QStringLiteral("XTerm"));
    QCOMPARE(settings->values.value(TerminalChoice::preferredTerminalKey), QStringLiteral("xterm"));

    discovery->apps.clear();
    choice.refresh();
    // With no apps found nothing is selected, although xterm was chosen before.
    QCOMPARE(choice.selectedAppId(), QString());
    QCOMPARE(choice.selectedApp(), std::nullopt);
}

// Runs with QCoreApplication, which gives the waits an event loop without needing a display.
QTEST_GUILESS_MAIN(TestEditorParts)
#include "test_editor_parts.moc"
