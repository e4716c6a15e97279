// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"
#include "find_bar.h"
#include "host_list_model.h"
#include "main_window.h"
#include "raw_editor_view.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QProcess>
#include <QSettings>
#include <QSplitter>
#include <QtTest>

using EditorTab = SSHConfigViewModel::EditorTab;

// The window's keys beyond its menus, its context menus, Duplicate and the remembered geometry,
// driven as a user does, over the editor state with a fake terminal launcher.
class TestWindowKeys : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void duplicateHost();
    void findAndEscapePerTab();
    void deleteKeysRemoveWithoutAsking();
    void enterAndDoubleClickConnect();
    void newHostStartsEmpty();
    void hostContextMenu();
    void knownHostsContextMenu();
    void geometryAndSplittersAreRemembered();
    void secondForwardIsSavedForSsh();
};

namespace {

// Three blocks whose rows the tests use by number: 0 has two names and a forward, 1 is a plain
// host, and 2 is the catch-all, which has no name to connect to.
const QByteArray config = "Host web web.internal\n"
                          "  HostName 10.0.0.1\n"
                          "  LocalForward 8080 localhost:80\n"
                          "Host db\n"
                          "  HostName 10.0.0.2\n"
                          "Host *\n"
                          "  User everyone\n";
// The key in row 0 cannot be read and the one in row 1 can; knownHostsContextMenu() relies on this
// to see the fingerprint action both disabled and enabled. "alice" occurs only in row 0, as a
// comment.
const QByteArray knownHosts = "web ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIWebOne alice@laptop\n"
                              "db ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIECvp48MCTJw2HRZK1pGoMakPxyJ+h2XYNcIJibHeWlY\n";

// Members are destroyed in reverse order, so the window goes first, then the settings, then the
// fixture. The window holds plain pointers to both others; keep it declared last.
struct Shown {
    ViewModelFixture f;
    std::unique_ptr<QSettings> settings;
    std::unique_ptr<MainWindow> window;

    // The files must exist before make() builds the editor state over them, and open() needs both
    // the state and the settings.
    Shown() {
        f.writeConfig(config);
        f.writeKnownHosts(knownHosts);
        f.make();
        settings = std::make_unique<QSettings>(f.scratch.settingsFile(), QSettings::IniFormat);
        open();
    }
    // Also called a second time, for a restart over the same state and settings. The new window is
    // then built before the assignment destroys the old one. Stored geometry is applied before
    // show(). A window that does not become active gives only a warning here; the focus checks in
    // the tests would be the ones to fail.
    void open() {
        window = std::make_unique<MainWindow>(f.vm.get());
        window->rememberWindowState(settings.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
    }
    // A missing widget or action ends the whole run with its name, so callers can use the result
    // without a null check.
    template <typename T> T* get(const char* name) const {
        T* object = find<T>(window.get(), QLatin1String(name));
        if (!object)
            qFatal("missing %s", name);
        return object;
    }
    QListView* hosts() const { return get<QListView>("hostList"); }
    // Read from the document and not from the list view, so a search in the sidebar does not
    // shorten the result.
    QStringList titles() const {
        QStringList result;
        for (const SSHHost& host : f.vm->document().hosts)
            result.append(HostListModel::titleOf(host));
        return result;
    }
    // No selection gives an empty string, which differs from the title of each host in the sample.
    QString selectedTitle() const {
        const auto index = f.vm->selectedHostIndex();
        return index ? HostListModel::titleOf(f.vm->document().hosts.at(*index)) : QString();
    }
    // visualRect() answers in the coordinates of the viewport, which is why mouse events at this
    // point are sent to the viewport and not to the list itself.
    QPoint rowCenter(QListView* list, int row) const { return list->visualRect(list->model()->index(row, 0)).center(); }
    void selectHostRow(int row) { QTest::mouseClick(hosts()->viewport(), Qt::LeftButton, {}, rowCenter(hosts(), row)); }
    // Opens the list's context menu on a row, as a right click does.
    QMenu* contextMenu(QListView* list, int row, const char* menuName) {
        const QPoint at = rowCenter(list, row);
        // The event needs the point twice: relative to the viewport, to find the row, and on the
        // screen, to place the menu.
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
        auto* menu = get<QMenu>(menuName);
        // The event is handled before sendEvent() returns, so an open menu is visible by now. Null
        // means that the menu exists but was not opened, which the caller's QVERIFY reports.
        return menu->isVisible() ? menu : nullptr;
    }
    QStringList launched() const {
        QStringList commands;
        for (const auto& call : f.launcher->calls)
            commands.append(call.command);
        return commands;
    }
};

// Key and value of each option, without its id, so that a copy with new ids compares equal. Items
// of a host that are not options are left out.
QStringList optionValues(const SSHHost& host) {
    QStringList values;
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            values.append(option->key + u' ' + option->value);
    return values;
}

} // namespace

void TestWindowKeys::duplicateHost() {
    Shown shown;
    shown.selectHostRow(0);
    QCOMPARE(shown.selectedTitle(), QStringLiteral("web web.internal"));
    QTest::keyClick(shown.window.get(), Qt::Key_D, Qt::ControlModifier);
    // Right after the original, selected, one name; the options are copied with ids of their own.
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "web-copy", "db", "*"}));
    QCOMPARE(shown.selectedTitle(), QStringLiteral("web-copy"));
    // Both references point into the current document, so they are read only before the next edit,
    // which may replace the list they lie in.
    const SSHHost& original = shown.f.vm->document().hosts.at(0);
    const SSHHost& copy = shown.f.vm->document().hosts.at(1);
    QCOMPARE(optionValues(copy), optionValues(original));
    QVERIFY(copy.id != original.id);
    // std::get throws if the first item is not an option; in the sample it is the HostName line.
    QVERIFY(std::get<SSHOption>(copy.items.first()).id != std::get<SSHOption>(original.items.first()).id);
    QVERIFY(shown.f.vm->documentDirty());
    QCOMPARE(shown.get<QLineEdit>("hostPatternsField")->text(), QStringLiteral("web-copy"));
    QCOMPARE(shown.f.vm->statusMessage(), QStringLiteral("Host gedupliceerd als web-copy."));

    // A name already taken is not given twice.
    shown.selectHostRow(0);
    QVERIFY(triggerAction(shown.window.get(), QStringLiteral("duplicateHostAction")));
    // The second copy also goes right after the original, so it stands before the older one. The
    // number is added because web-copy is taken.
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "web-copy-2", "web-copy", "db", "*"}));
    QVERIFY(triggerAction(shown.window.get(), QStringLiteral("undoAction")));
    // One undo takes back just the second duplicate; the first copy stays.
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "web-copy", "db", "*"}));

    // Not on the known_hosts tab, where the host list is not shown.
    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    QVERIFY(!shown.get<QAction>("duplicateHostAction")->isEnabled());
}

void TestWindowKeys::findAndEscapePerTab() {
    Shown shown;
    auto* hostSearch = shown.get<QLineEdit>("hostSearchField");
    shown.hosts()->setFocus();
    QTest::keyClick(shown.hosts(), Qt::Key_F, Qt::ControlModifier);
    // Ctrl+F moves the focus to the search field of the tab shown; the typed letters then go
    // there.
    QCOMPARE(QApplication::focusWidget(), hostSearch);
    QTest::keyClicks(hostSearch, QStringLiteral("db"));
    QCOMPARE(shown.f.vm->searchText(), QStringLiteral("db"));
    QTest::keyClick(hostSearch, Qt::Key_Escape);
    // Both sides are checked: the field is empty and the state no longer filters, as a cleared
    // field alone could leave the list short.
    QCOMPARE(hostSearch->text(), QString());
    QCOMPARE(shown.f.vm->searchText(), QString());

    // Known Hosts: its own search field, also cleared by Escape.
    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    auto* entrySearch = shown.get<QLineEdit>("knownHostsSearchField");
    shown.get<QListView>("knownHostsList")->setFocus();
    // The key goes to whatever has the focus, as a real key press would, so this also depends on
    // the list accepting it one line earlier.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), entrySearch);
    QTest::keyClicks(entrySearch, QStringLiteral("alice"));
    QCOMPARE(shown.f.vm->knownHostsSearchText(), QStringLiteral("alice"));
    QTest::keyClick(entrySearch, Qt::Key_Escape);
    QCOMPARE(shown.f.vm->knownHostsSearchText(), QString());

    // Raw Editor: the find bar, also when the focus is still in the sidebar.
    shown.f.vm->setActiveEditorTab(EditorTab::raw);
    auto* raw = shown.get<RawEditorView>("rawEditorView");
    // Hidden at first, or the check after Ctrl+F would prove nothing.
    QVERIFY(!raw->findBar()->isVisible());
    shown.hosts()->setFocus();
    QTest::keyClick(shown.hosts(), Qt::Key_F, Qt::ControlModifier);
    QVERIFY(raw->findBar()->isVisible());
}

void TestWindowKeys::deleteKeysRemoveWithoutAsking() {
    Shown shown;
    shown.selectHostRow(1);
    QTest::keyClick(shown.hosts(), Qt::Key_Delete);
    // A question would show up as an active modal widget. The host is already gone at this point,
    // so nothing waits for an answer.
    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "*"}));
    // Undo brings it back, which is why nothing asks first.
    QVERIFY(triggerAction(shown.window.get(), QStringLiteral("undoAction")));
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "db", "*"}));
    // The redo leaves two hosts, the number compared again after Delete is pressed in the text
    // field.
    QVERIFY(triggerAction(shown.window.get(), QStringLiteral("redoAction")));
    QCOMPARE(shown.titles(), (QStringList{"web web.internal", "*"}));

    // Delete in a text field stays a text key.
    auto* patterns = shown.get<QLineEdit>("hostPatternsField");
    patterns->setFocus();
    // The cursor goes to the start so that Delete has a character to remove; at the end of the
    // text the field would have nothing to do with the key.
    patterns->home(false);
    QTest::keyClick(patterns, Qt::Key_Delete);
    QCOMPARE(shown.titles().size(), 2);

    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    auto* entries = shown.get<QListView>("knownHostsList");
    QTest::mouseClick(entries->viewport(), Qt::LeftButton, {}, shown.rowCenter(entries, 0));
    QVERIFY(shown.f.vm->selectedKnownHostEntry());
    QTest::keyClick(entries, Qt::Key_Delete);
    QVERIFY(!QApplication::activeModalWidget());
    // The sample has two entries, so one is left; the undo below makes it two again.
    QCOMPARE(entriesOf(shown.f.vm->knownHostsDocument()).size(), 1);
    QVERIFY(shown.f.vm->knownHostsDirty());
    QVERIFY(triggerAction(shown.window.get(), QStringLiteral("undoAction")));
    QCOMPARE(entriesOf(shown.f.vm->knownHostsDocument()).size(), 2);
}

void TestWindowKeys::enterAndDoubleClickConnect() {
    Shown shown;
    shown.selectHostRow(0);
    QTest::keyClick(shown.hosts(), Qt::Key_Return);
    // Only the first name of "web web.internal" goes into the command.
    QCOMPARE(shown.launched(), QStringList{"ssh web"});
    const QPoint db = shown.rowCenter(shown.hosts(), 1);
    // The click before the double click selects the row and must not connect by itself: one "ssh
    // db" is expected for the two events together.
    QTest::mouseClick(shown.hosts()->viewport(), Qt::LeftButton, {}, db);
    QTest::mouseDClick(shown.hosts()->viewport(), Qt::LeftButton, {}, db);
    QCOMPARE(shown.launched(), (QStringList{"ssh web", "ssh db"}));
    // Enter in a form field does not connect.
    auto* hostName = shown.get<QLineEdit>("hostNameField");
    hostName->setFocus();
    QTest::keyClick(hostName, Qt::Key_Return);
    QCOMPARE(shown.launched().size(), 2);
}

void TestWindowKeys::newHostStartsEmpty() {
    Shown shown;
    QTest::keyClick(shown.window.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(shown.selectedTitle(), QStringLiteral("new-host"));
    // The defaults appear as placeholder text only. The fields stay empty and the host has no
    // items, so nothing is written to the file for a value the user did not choose.
    for (const char* name : {"hostNameField", "userField", "portField", "identityFileField"}) {
        auto* field = shown.get<QLineEdit>(name);
        QVERIFY2(field->text().isEmpty(), name);
        QVERIFY2(field->placeholderText().startsWith(QStringLiteral("standaard: ")), name);
    }
    // The selected index is read without a check because the title compared above already proves
    // that a host is selected.
    QVERIFY(shown.f.vm->document().hosts.at(*shown.f.vm->selectedHostIndex()).items.isEmpty());
}

void TestWindowKeys::hostContextMenu() {
    Shown shown;
    // Row 0 is selected first, so that the right click on row 1 has a selection to move.
    shown.selectHostRow(0);
    QMenu* menu = shown.contextMenu(shown.hosts(), 1, "hostContextMenu");
    QVERIFY(menu);
    // The menu acts on the row it was opened on.
    QCOMPARE(shown.selectedTitle(), QStringLiteral("db"));
    QStringList names;
    // Separators have no place in the comparison, but the order of the actions does.
    for (QAction* action : menu->actions())
        if (!action->isSeparator())
            names.append(action->objectName());
    QCOMPARE(names, (QStringList{"connectAction", "copySshCommandAction", "duplicateHostAction",
                                 "toggleHostEnabledAction", "deleteHostAction"}));
    for (QAction* action : menu->actions())
        QVERIFY2(action->isSeparator() || action->isEnabled(), qPrintable(action->objectName()));
    menu->close();

    // The actions live on after the menu closes and work on the selected host, which is still the
    // one in row 1. The text names what the next trigger does, so it switches each time.
    QAction* toggle = shown.get<QAction>("toggleHostEnabledAction");
    QCOMPARE(toggle->text(), QStringLiteral("Disa&ble Host"));
    toggle->trigger();
    QVERIFY(!shown.f.vm->document().hosts.at(1).isEnabled);
    QCOMPARE(toggle->text(), QStringLiteral("Ena&ble Host"));
    toggle->trigger();
    QVERIFY(shown.f.vm->document().hosts.at(1).isEnabled);

    shown.get<QAction>("copySshCommandAction")->trigger();
    QCOMPARE(shown.f.vm->statusMessage(), QStringLiteral("ssh-commando gekopieerd: ssh db"));
    // The clipboard itself is compared only on platforms that also have a mouse selection;
    // elsewhere the status message is the only check of what was copied.
    if (QClipboard* clipboard = QGuiApplication::clipboard(); clipboard && clipboard->supportsSelection())
        QCOMPARE(clipboard->text(), QStringLiteral("ssh db"));

    shown.get<QAction>("connectAction")->trigger();
    QCOMPARE(shown.launched(), QStringList{"ssh db"});

    // On a catch-all there is nothing to copy or connect to.
    QVERIFY(shown.contextMenu(shown.hosts(), 2, "hostContextMenu"));
    QVERIFY(!shown.get<QAction>("copySshCommandAction")->isEnabled());
    shown.get<QMenu>("hostContextMenu")->close();
}

void TestWindowKeys::knownHostsContextMenu() {
    Shown shown;
    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    auto* entries = shown.get<QListView>("knownHostsList");
    QMenu* menu = shown.contextMenu(entries, 1, "knownHostsContextMenu");
    QVERIFY(menu);
    // The right click has selected row 1 in the state, and the trigger calls after the menu is
    // closed work on that entry.
    QCOMPARE(shown.f.vm->selectedKnownHostEntry()->hosts, QStringList{"db"});
    QCOMPARE(shown.get<QAction>("knownHostsCommentMenuAction")->text(), shown.f.vm->commentToggleTitle());
    QVERIFY(shown.get<QAction>("knownHostsMarkerNoneAction")->isChecked());
    // One action object is kept for the whole test; its enabled state is set anew for the entry on
    // which the menu opens.
    QAction* fingerprint = shown.get<QAction>("knownHostsCopyFingerprintMenuAction");
    QVERIFY(fingerprint->isEnabled());
    menu->close();
    fingerprint->trigger();
    QVERIFY2(shown.f.vm->statusMessage().startsWith(QStringLiteral("Fingerprint gekopieerd: SHA256:")),
             qPrintable(shown.f.vm->statusMessage()));
    // A key that cannot be read has no fingerprint to copy.
    QVERIFY(shown.contextMenu(entries, 0, "knownHostsContextMenu"));
    QVERIFY(!fingerprint->isEnabled());
    shown.get<QMenu>("knownHostsContextMenu")->close();
    // Opened on row 1 again only to move the selection back, so that the marker and the comment
    // below are set on db and not on the entry without a readable key.
    QVERIFY(shown.contextMenu(entries, 1, "knownHostsContextMenu"));
    shown.get<QMenu>("knownHostsContextMenu")->close();

    shown.get<QAction>("knownHostsMarkerRevokedAction")->trigger();
    QCOMPARE(shown.f.vm->selectedKnownHostEntry()->marker, std::optional(KnownHostMarker::revoked));
    QVERIFY(shown.contextMenu(entries, 1, "knownHostsContextMenu"));
    // The check mark follows the entry's marker when the menu is opened anew; at the start of the
    // test it was on None.
    QVERIFY(shown.get<QAction>("knownHostsMarkerRevokedAction")->isChecked());
    shown.get<QMenu>("knownHostsContextMenu")->close();

    shown.get<QAction>("knownHostsCommentMenuAction")->trigger();
    QVERIFY(shown.f.vm->selectedKnownHostEntry()->isCommentedOut);

    shown.get<QAction>("knownHostsFindOrCreateMenuAction")->trigger();
    // The entry's host is already in the config, so the action selects that block.
    QCOMPARE(shown.selectedTitle(), QStringLiteral("db"));

    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    QVERIFY(shown.contextMenu(entries, 0, "knownHostsContextMenu"));
    shown.get<QMenu>("knownHostsContextMenu")->close();
    shown.get<QAction>("knownHostsRemoveMenuAction")->trigger();
    QCOMPARE(entriesOf(shown.f.vm->knownHostsDocument()).size(), 1);
    // The name of the remaining entry is compared too, as the count alone would also be right if
    // the wrong row had gone.
    QCOMPARE(entriesOf(shown.f.vm->knownHostsDocument()).first().hosts, QStringList{"db"});
}

void TestWindowKeys::geometryAndSplittersAreRemembered() {
    Shown shown;
    shown.f.vm->setActiveEditorTab(EditorTab::knownHosts);
    shown.window->resize(1300, 820);
    auto* splitter = shown.get<QSplitter>("mainSplitter");
    auto* entries = shown.get<QSplitter>("knownHostsSplitter");
    // The second size is what remains after the first and the handle, so the parts add up to the
    // full width: 350 + (width - 350 - handle) + handle. A splitter stretches or shrinks sizes
    // that do not add up, and 350 would not stay 350.
    splitter->setSizes({350, splitter->width() - 350 - splitter->handleWidth()});
    entries->setSizes({500, entries->width() - 500 - entries->handleWidth()});
    const QList<int> sizes = splitter->sizes();
    const QList<int> entrySizes = entries->sizes();
    // Confirms that no minimum width has pushed the sizes aside before they are used as the
    // expected values.
    QCOMPARE(sizes.first(), 350);
    QCOMPARE(entrySizes.first(), 500);
    // The sizes must be in the settings by the time the next window is opened, so the close comes
    // before open().
    shown.window->close();

    shown.open();
    QCOMPARE(shown.window->size(), QSize(1300, 820));
    QCOMPARE(shown.get<QSplitter>("mainSplitter")->sizes(), sizes);
    QCOMPARE(shown.get<QSplitter>("knownHostsSplitter")->sizes(), entrySizes);

    // Nothing stored: the window's own size.
    QSettings empty(shown.f.scratch.filePath(QStringLiteral("empty.ini")), QSettings::IniFormat);
    // This window is not shown, so its size is the one it gives itself and not one adjusted by the
    // screen. It reads an ini file that nothing has written to.
    MainWindow fresh(shown.f.vm.get());
    fresh.rememberWindowState(&empty);
    QCOMPARE(fresh.size(), QSize(1080, 720));
}

void TestWindowKeys::secondForwardIsSavedForSsh() {
    // A second LocalForward used to replace the first, in the file too.
    const QString ssh = QStandardPaths::findExecutable(QStringLiteral("ssh"));
    QVERIFY2(!ssh.isEmpty(), "the OpenSSH client (ssh) must be on PATH; scripts/install-deps.sh installs it");
    Shown shown;
    shown.selectHostRow(0);
    shown.get<QLineEdit>("newOptionKeyField")->setText(QStringLiteral("LocalForward"));
    auto* value = shown.get<QLineEdit>("newOptionValueField");
    value->setFocus();
    // The value is typed, and Return in its field adds the option to the selected host, which is
    // why the focus is set first.
    QTest::keyClicks(value, QStringLiteral("9090 localhost:90"));
    QTest::keyClick(value, Qt::Key_Return);
    QTest::keyClick(shown.window.get(), Qt::Key_S, Qt::ControlModifier);
    // A failed save leaves the document dirty, and the status message then tells why.
    QVERIFY2(!shown.f.vm->documentDirty(), qPrintable(shown.f.vm->statusMessage()));

    QProcess process;
    // With -G ssh prints the options it would use for the host and exits without connecting. With
    // -F it reads this file in place of the user's and the system's, so the machine's own setup
    // cannot add forwards.
    process.start(ssh, {QStringLiteral("-G"), QStringLiteral("-F"), shown.f.configPath(), QStringLiteral("web")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    QStringList forwards;
    // ssh prints option names in lower case and the target host in brackets, so "LocalForward 8080
    // localhost:80" comes out as "localforward 8080 [localhost]:80".
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n'))
        if (line.startsWith(u"localforward "))
            forwards.append(line);
    QCOMPARE(forwards, (QStringList{"localforward 8080 [localhost]:80", "localforward 9090 [localhost]:90"}));
}

// A screen larger than the window's floor (the offscreen default is 800x600), so that a size of its
// own can be chosen and remembered.
int main(int argc, char* argv[]) {
    // The directory has to outlive the application, as the screen description in it is read when
    // the platform starts; being declared first, it is removed last.
    QTemporaryDir dir;
    const QString screens = dir.filePath(QStringLiteral("screens.json"));
    QFile file(screens);
    if (!file.open(QIODevice::WriteOnly))
        return 1;
    // One screen of 1920x1200, on which the 1300x820 of geometryAndSplittersAreRemembered() fits;
    // on 800x600 it would not.
    file.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1920, "height": 1200,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    file.close();
    // The platform is chosen while QApplication is constructed, so the variable must be set before
    // that. This is why the file has a main() of its own instead of QTEST_MAIN.
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
    QApplication app(argc, argv);
    TestWindowKeys test;
    // The result is the process exit code, zero only when no test failed.
    return QTest::qExec(&test, argc, argv);
}

#include "test_window_keys.moc"
