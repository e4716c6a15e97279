// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "document_history.h"
#include "editor_state_fixture.h"
#include "host_rules.h"

#include <QTest>
#include <QUndoStack>

// Runs edits of hosts and known_hosts entries through the view model and checks that they land as
// steps on the right undo stack, and that undo and redo bring back document, selection and unsaved
// state together. Both files have their own stack. Most tests start from makeLoaded(), which
// writes the two fixtures, and the positions they use count hosts and entries in fixture order.
// The unsaved state follows the clean point of the stack, except after a parse or typing in the
// raw text, when no undo may clear it. The last test compares two hosts directly, without a stack.
static const QByteArray configFixture = "# Group: Work\n"
                                        "Host web\n"
                                        "  HostName web.example.com\n"
                                        "  User deploy\n"
                                        "Host db\n"
                                        "  HostName db.example.com\n"
                                        "Host klant-1\n"
                                        "  Port 2222\n"
                                        "Host *\n"
                                        "  ServerAliveInterval 30\n";

// The comment line is not an entry, so the entries count as web 0, db 1, the hashed one 2,
// backup.example.org 3 and *.corp 4. Adding or moving a line shifts the numbers used in the tests
// below.
static const QByteArray knownHostsFixture = "web ssh-ed25519 AAAAC3NzaKey1 alice@laptop\n"
                                            "# note\n"
                                            "db ssh-rsa AAAAB3RsaKey2\n"
                                            "|1|abc=|def= ssh-ed25519 AAAAHashed5\n"
                                            "backup.example.org ssh-ed25519 AAAAKey6\n"
                                            "@cert-authority *.corp ssh-ed25519 AAAAC3CAKey3\n";

namespace {

enum class HostAction { add, remove, moveDown, moveSeveral, disable, group, editField, createFromKnownHost };

// The alias is the whole pattern list joined with spaces, so a host with the patterns "a" and "b"
// is found as "a b" and not as "a". The first match wins.
qsizetype indexOfAlias(const SSHConfigViewModel& vm, const QString& alias) {
    const QList<SSHHost>& hosts = vm.document().hosts;
    for (qsizetype i = 0; i < hosts.size(); ++i)
        if (hosts.at(i).patterns.join(u' ') == alias)
            return i;
    // The helpers below pass the result straight to at() or host(), so they may only be called
    // with an alias that the document has.
    return -1;
}

void selectAlias(SSHConfigViewModel& vm, const QString& alias) {
    vm.setSelectedHostID(vm.document().hosts.at(indexOfAlias(vm, alias)).id);
}

// What the form does on a keystroke in an option field.
void typeOption(SSHConfigViewModel& vm, const QString& alias, const QString& key, const QString& value) {
    // Works on a copy and hands the whole host back without saying which field changed. The
    // history has to find that out by comparing, which is what makes the step text and the merging
    // of keystrokes possible.
    const qsizetype at = indexOfAlias(vm, alias);
    SSHHost host = vm.host(at);
    rules::setOption(host, key, value);
    vm.updateHost(host, at);
}

QString optionOf(const SSHHost& host, const QString& key) {
    // The items mix options with comments, and get_if skips whatever is not an option. Keys are
    // compared with case, and an absent option gives the same empty result as an empty value.
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item); option && option->key == key)
            return option->value;
    return {};
}

} // namespace

// Stands outside the unnamed namespace because the macro specialises a Qt template, which has to
// happen at global scope.
Q_DECLARE_METATYPE(HostAction)

class TestUndo : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void hostActions_data();
    void hostActions();
    void fieldEdits_mergeWhileTyping();
    void moveUndone_whileFiltered();
    void knownHostsActions_data();
    void knownHostsActions();
    void clearedByLoadAndParse();
    void dirtyFollowsCleanState();
    void knownHostsDirtyFollowsCleanState();
    void stepSharesTheDocumentsData();
    void changedField_data();
    void changedField();
};

// Both files must exist before make(), which reads them. The returned reference comes from the
// fixture, so the caller has to keep the fixture alive as long as it uses the model.
static SSHConfigViewModel& makeLoaded(ViewModelFixture& fixture) {
    fixture.writeConfig(configFixture);
    fixture.writeKnownHosts(knownHostsFixture);
    return fixture.make();
}

void TestUndo::hostActions_data() {
    QTest::addColumn<HostAction>("action");
    QTest::addColumn<QString>("undoText");

    QTest::newRow("add") << HostAction::add << "Add Host new-host";
    QTest::newRow("delete") << HostAction::remove << "Delete Host db";
    QTest::newRow("move down") << HostAction::moveDown << "Move Host web";
    QTest::newRow("move two hosts apart") << HostAction::moveSeveral << "Move Hosts";
    QTest::newRow("disable") << HostAction::disable << "Disable Host db";
    QTest::newRow("new group") << HostAction::group << "Edit Groups of db";
    QTest::newRow("field edit") << HostAction::editField << "Edit User of web";
    // The text stays empty here because it holds the name of the host that gets created; the test
    // fills it in afterwards.
    QTest::newRow("host from known_hosts") << HostAction::createFromKnownHost << "";
}

void TestUndo::hostActions() {
    QFETCH(HostAction, action);
    QFETCH(QString, undoText);
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    QUndoStack* stack = vm.configUndoStack();
    // Selects a host other than the first, so that the checks on the selection after undo and redo
    // compare with a known, deliberate choice.
    selectAlias(vm, QStringLiteral("db"));
    // A copy, not a reference: the document changes below, and a reference would then compare the
    // new state with itself.
    const SSHConfigDocument before = vm.document();
    const QUuid selectedBefore = vm.selectedHostID();

    switch (action) {
    case HostAction::add:
        vm.addHost();
        break;
    case HostAction::remove:
        vm.deleteSelectedHost();
        break;
    case HostAction::moveDown:
        vm.moveHosts({0}, 2);
        break;
    case HostAction::moveSeveral:
        // The target is a position in the list before anything is taken out: with four hosts, 4
        // means behind the last one. Two hosts that are not neighbours still make a single step.
        vm.moveHosts({0, 2}, 4);
        break;
    case HostAction::disable: {
        SSHHost host = vm.host(1);
        host.isEnabled = false;
        vm.updateHost(host, 1);
        break;
    }
    case HostAction::group:
        // The new group goes to the selected host, db, which is why the step reads "Edit Groups of
        // db".
        QVERIFY(vm.createGroup(QStringLiteral("Klanten")));
        break;
    case HostAction::editField:
        typeOption(vm, QStringLiteral("web"), QStringLiteral("User"), QStringLiteral("root"));
        break;
    case HostAction::createFromKnownHost:
        // Entry 3 is backup.example.org, which no host in the config refers to, so the call has to
        // create a host instead of finding one.
        vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(3).id);
        vm.findOrCreateHostForSelectedEntry();
        QCOMPARE(vm.document().hosts.size(), before.hosts.size() + 1);
        // The new block goes before a trailing catch-all, so it is the selected one, not the last.
        undoText = QStringLiteral("Add Host ") + vm.host(*vm.selectedHostIndex()).patterns.join(u' ');
        break;
    }
    const SSHConfigDocument after = vm.document();
    const QUuid selectedAfter = vm.selectedHostID();
    QVERIFY(after != before);
    // One action is one step, however many parts of the document it touched; otherwise a single
    // undo would stop halfway.
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), undoText);
    QVERIFY(vm.documentDirty());

    stack->undo();
    // The names are compared ahead of the whole document, so that a wrong order or a missing host
    // shows up readably in the failure.
    QCOMPARE(hostAliases(vm.document().hosts), hostAliases(before.hosts));
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.selectedHostID(), selectedBefore);
    // Undoing the only step returns to the state that was loaded, which matches the file again.
    QVERIFY(!vm.documentDirty());

    stack->redo();
    QCOMPARE(vm.document(), after);
    QCOMPARE(vm.selectedHostID(), selectedAfter);
    QVERIFY(vm.documentDirty());
}

void TestUndo::fieldEdits_mergeWhileTyping() {
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    QUndoStack* stack = vm.configUndoStack();
    selectAlias(vm, QStringLiteral("web"));
    for (const QString& typed : {QStringLiteral("w"), QStringLiteral("ww"), QStringLiteral("www.example.com")})
        typeOption(vm, QStringLiteral("web"), QStringLiteral("HostName"), typed);
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), QStringLiteral("Edit HostName of web"));

    // Another field is another step; so is the same field after the selection went elsewhere.
    typeOption(vm, QStringLiteral("web"), QStringLiteral("User"), QStringLiteral("r"));
    typeOption(vm, QStringLiteral("web"), QStringLiteral("User"), QStringLiteral("root"));
    QCOMPARE(stack->count(), 2);
    selectAlias(vm, QStringLiteral("db"));
    selectAlias(vm, QStringLiteral("web"));
    typeOption(vm, QStringLiteral("web"), QStringLiteral("User"), QStringLiteral("root2"));
    QCOMPARE(stack->count(), 3);
    // A field typed empty removes its option, still within the same step.
    typeOption(vm, QStringLiteral("web"), QStringLiteral("Port"), QStringLiteral("2"));
    typeOption(vm, QStringLiteral("web"), QStringLiteral("Port"), QString());
    QCOMPARE(stack->count(), 4);

    // The steps are now HostName, User up to "root", User "root2" and Port. Two undos take off
    // Port and "root2", which leaves "root".
    stack->undo();
    stack->undo();
    QCOMPARE(optionOf(vm.document().hosts.at(0), QStringLiteral("User")), QStringLiteral("root"));
    stack->undo();
    // Valid until the next undo, which may replace the list behind it; the host is therefore
    // fetched anew after that.
    const SSHHost& web = vm.document().hosts.at(0);
    QCOMPARE(optionOf(web, QStringLiteral("User")), QStringLiteral("deploy"));
    QCOMPARE(optionOf(web, QStringLiteral("HostName")), QStringLiteral("www.example.com"));
    stack->undo();
    QCOMPARE(optionOf(vm.document().hosts.at(0), QStringLiteral("HostName")), QStringLiteral("web.example.com"));
    QVERIFY(!vm.documentDirty());

    // Typing after an undo does not fold into the step the undo uncovered.
    typeOption(vm, QStringLiteral("web"), QStringLiteral("HostName"), QStringLiteral("a"));
    typeOption(vm, QStringLiteral("web"), QStringLiteral("User"), QStringLiteral("b"));
    stack->undo();
    typeOption(vm, QStringLiteral("web"), QStringLiteral("HostName"), QStringLiteral("ab"));
    // The undo took "b" back and left the step with "a" on top. Typing "ab" drops the undone step
    // and adds its own, so there are two; folded into "a" there would be one, and the next undo
    // would skip past "a".
    QCOMPARE(stack->count(), 2);
    stack->undo();
    QCOMPARE(optionOf(vm.document().hosts.at(0), QStringLiteral("HostName")), QStringLiteral("a"));
}

void TestUndo::moveUndone_whileFiltered() {
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    const QList<QString> order = hostAliases(vm.document().hosts);
    // Brings the catch-all from position 3 to the front, so that undo has to move it back over all
    // the other hosts.
    vm.moveHosts({3}, 0);
    // The search leaves only web and db in view. Undo must still count in the full document:
    // positions taken from the filtered list would put the host in the wrong place.
    vm.setSearchText(QStringLiteral("example"));
    QVERIFY(!vm.canReorder());
    vm.configUndoStack()->undo();
    QCOMPARE(hostAliases(vm.document().hosts), order);
    vm.configUndoStack()->redo();
    QCOMPARE(hostAliases(vm.document().hosts).first(), QStringLiteral("*"));
}

// The action numbers are those of the switch in the test: 0 sets the revoked marker, 1 clears the
// marker, 2 toggles the comment and 3 removes the entry.
void TestUndo::knownHostsActions_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("entry");
    QTest::addColumn<QString>("undoText");

    QTest::newRow("marker") << 0 << 0 << "Mark entry web @revoked";
    QTest::newRow("marker cleared") << 1 << 4 << "Remove marker of entry *.corp";
    QTest::newRow("comment out") << 2 << 1 << "Comment Out entry db";
    QTest::newRow("remove") << 3 << 1 << "Remove entry db";
    // A hashed entry has no readable host name, so the step text ends after "entry".
    QTest::newRow("remove hashed") << 3 << 2 << "Remove entry";
}

void TestUndo::knownHostsActions() {
    QFETCH(int, action);
    QFETCH(int, entry);
    QFETCH(QString, undoText);
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    QUndoStack* stack = vm.knownHostsUndoStack();
    // The id is kept because it still identifies the entry after a removal and its undo, while a
    // position could by then point at a neighbour.
    const QUuid id = entriesOf(vm.knownHostsDocument()).at(entry).id;
    vm.setSelectedKnownHostEntryID(id);
    const KnownHostsDocument before = vm.knownHostsDocument();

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
    }
    const KnownHostsDocument after = vm.knownHostsDocument();
    QCOMPARE(stack->count(), 1);
    QCOMPARE(stack->undoText(), undoText);
    // An edit of known_hosts leaves the config stack alone, so undo in one view cannot take back
    // work in the other.
    QCOMPARE(vm.configUndoStack()->count(), 0);

    stack->undo();
    QCOMPARE(vm.knownHostsDocument(), before);
    QCOMPARE(vm.selectedKnownHostEntryID(), id);
    // No search is set, so the filtered list must hold every entry again; this catches an undo
    // that restores the document but leaves the list behind.
    QCOMPARE(vm.filteredKnownHostEntries().size(), entriesOf(before).size());
    stack->redo();
    QCOMPARE(vm.knownHostsDocument(), after);
    QVERIFY(vm.knownHostsDirty());
}

void TestUndo::clearedByLoadAndParse() {
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    vm.addHost();
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).first().id);
    vm.deleteSelectedKnownHostEntry();
    QCOMPARE(vm.configUndoStack()->count(), 1);
    QCOMPARE(vm.knownHostsUndoStack()->count(), 1);

    // Loading replaces both documents. Steps recorded against the old ones would no longer fit, so
    // both stacks are emptied and the unsaved edits are dropped with them.
    vm.load();
    QCOMPARE(vm.configUndoStack()->count(), 0);
    QCOMPARE(vm.knownHostsUndoStack()->count(), 0);
    QVERIFY(!vm.documentDirty());
    QVERIFY(!vm.knownHostsDirty());

    // A parse leaves the document unsaved, so no undo may call it clean.
    vm.addHost();
    vm.setRawText(vm.rawText() + QStringLiteral("Host extra\n"));
    vm.parseRawText();
    QCOMPARE(vm.configUndoStack()->count(), 0);
    QVERIFY(vm.documentDirty());
    vm.deleteSelectedHost();
    // Back at the bottom of the stack, which is the parsed text and not the file on disk.
    vm.configUndoStack()->undo();
    QVERIFY(vm.documentDirty());
}

void TestUndo::dirtyFollowsCleanState() {
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    QUndoStack* stack = vm.configUndoStack();
    selectAlias(vm, QStringLiteral("db"));
    vm.deleteSelectedHost();
    vm.addHost();
    QVERIFY(vm.documentDirty());
    // Takes back the added host only. The deletion of db still stands, so the document differs
    // from the file until the second undo.
    stack->undo();
    QVERIFY(vm.documentDirty());
    stack->undo();
    QVERIFY(!vm.documentDirty());
    stack->redo();
    QVERIFY(vm.documentDirty());

    // The saved state is the new clean state, in both directions.
    vm.saveConfig();
    QVERIFY(!vm.documentDirty());
    stack->undo();
    QVERIFY(vm.documentDirty());
    // Undoing past the save brings db back at its old place, which the file on disk no longer has.
    QCOMPARE(indexOfAlias(vm, QStringLiteral("db")), 1);
    stack->redo();
    QVERIFY(!vm.documentDirty());
    stack->redo();
    QVERIFY(vm.documentDirty());

    // Typing in the raw text is no step: no undo reaches a clean state from there.
    stack->undo();
    QVERIFY(!vm.documentDirty());
    // These two flags reproduce what typing in the raw text leaves behind. The undo below does
    // return the stack to its clean point, but the typed text is still unsaved and has to win.
    vm.setDocumentDirty(true);
    vm.setRawTextDirty(true);
    vm.addHost();
    stack->undo();
    QVERIFY(vm.documentDirty());
}

void TestUndo::knownHostsDirtyFollowsCleanState() {
    ViewModelFixture fixture;
    SSHConfigViewModel& vm = makeLoaded(fixture);
    QUndoStack* stack = vm.knownHostsUndoStack();
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).first().id);
    vm.toggleCommentOnSelectedEntry();
    QVERIFY(vm.knownHostsDirty());
    stack->undo();
    QVERIFY(!vm.knownHostsDirty());
    stack->redo();
    // The file now has the entry commented out, so the state from before the toggle, clean a
    // moment ago, has become the unsaved one.
    vm.saveKnownHosts();
    QVERIFY(!vm.knownHostsDirty());
    stack->undo();
    QVERIFY(vm.knownHostsDirty());
    QVERIFY(!entriesOf(vm.knownHostsDocument()).first().isCommentedOut);
    stack->redo();
    QVERIFY(!vm.knownHostsDirty());
}

void TestUndo::stepSharesTheDocumentsData() {
    // Many hosts, each with its own option list: the undo of a delete gives back the very lists
    // the host had, not copies, so a step costs the host's handle and not its contents.
    QByteArray config;
    for (int i = 0; i < 2000; ++i)
        config += "Host h" + QByteArray::number(i) + "\n  HostName 10.0.0." + QByteArray::number(i % 250) + "\n";
    ViewModelFixture fixture;
    fixture.writeConfig(config);
    SSHConfigViewModel& vm = fixture.make();
    // This copy shares its lists with the document's host through Qt's implicit sharing, so their
    // addresses can be compared after the undo.
    const SSHHost kept = vm.document().hosts.at(1000);
    vm.setSelectedHostID(kept.id);
    vm.deleteSelectedHost();
    vm.configUndoStack()->undo();
    const SSHHost& restored = vm.document().hosts.at(1000);
    QCOMPARE(restored, kept);
    // Equal contents could also come from a copy; equal addresses show that it is the same
    // storage. constData() matters here, since non-const access could detach the list and change
    // the address.
    QCOMPARE(restored.items.constData(), kept.items.constData());
    QCOMPARE(restored.patterns.constData(), kept.patterns.constData());

    // Recording a keystroke copies no array of hosts: the document's stays where it is.
    typeOption(vm, QStringLiteral("h5"), QStringLiteral("User"), QStringLiteral("a"));
    // Taken after the first keystroke, so that only the later recordings are measured. The pointer
    // is compared and not followed, because a copied array would leave it dangling.
    const SSHHost* hosts = vm.document().hosts.constData();
    typeOption(vm, QStringLiteral("h5"), QStringLiteral("User"), QStringLiteral("ab"));
    typeOption(vm, QStringLiteral("h6"), QStringLiteral("User"), QStringLiteral("c"));
    QCOMPARE(vm.document().hosts.constData(), hosts);
    QCOMPARE(vm.configUndoStack()->count(), 2); // the undone deletion is gone, "a" and "ab" are one step
}

void TestUndo::changedField_data() {
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("field");

    QTest::newRow("option value") << "value"
                                  << "HostName";
    QTest::newRow("option added") << "add"
                                  << "IdentityFile";
    QTest::newRow("option removed") << "remove"
                                    << "User";
    QTest::newRow("patterns") << "patterns"
                              << "Patterns";
    QTest::newRow("enabled") << "enabled"
                             << "enabled";
    QTest::newRow("two fields") << "two"
                                << "";
}

void TestUndo::changedField() {
    QFETCH(QString, edit);
    QFETCH(QString, field);
    SSHHost before;
    before.patterns = {QStringLiteral("web")};
    // The comment between the two options makes an option's position among the items differ from
    // its position among the options. The comparison has to cope with that, also when an option is
    // added or removed.
    before.items = {SSHOption{QUuid(), QStringLiteral("HostName"), QStringLiteral("a")}, SSHCommentItem{},
                    SSHOption{QUuid(), QStringLiteral("User"), QStringLiteral("u")}};
    SSHHost after = before;
    if (edit == u"value")
        rules::setOption(after, QStringLiteral("HostName"), QStringLiteral("b"));
    else if (edit == u"add")
        after.items.append(SSHOption{QUuid(), QStringLiteral("IdentityFile"), QStringLiteral("~/.ssh/id")});
    else if (edit == u"remove")
        after.items.removeLast();
    else if (edit == u"patterns")
        after.patterns = {QStringLiteral("web"), QStringLiteral("www")};
    else if (edit == u"enabled")
        after.isEnabled = false;
    else {
        // With two differing fields there is no single name to give, so the expected result is an
        // empty string.
        after.isEnabled = false;
        after.groups = {QStringLiteral("Work")};
    }
    QCOMPARE(ConfigHistory::changedField(before, after), field);
}

QTEST_GUILESS_MAIN(TestUndo)
#include "test_undo.moc"
