// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "host_detail_view.h"
#include "host_list_model.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "ssh_config_line.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QtTest>

using EditorTab = SSHConfigViewModel::EditorTab;

// The whole window over a real editor state composed on a scratch home, driven through its widgets.
class TestMainWindow : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these slots in the order they are declared. A slot ending in _data is no test
    // of its own: it fills a table, and the slot of the same name then runs once per row. Each
    // test builds its own App, so edits made in one cannot reach another.
    void startsWithTheFixtureHome();
    void toolbarPerTab_data();
    void toolbarPerTab();
    void withoutHostsThePlaceholderShows();
    void tabsFollowTheEditorState();
    void searchFiltersTheList();
    void groupPickerFilters();
    void dragReorderAllowedAndRefused();
    void groupSheet();
    void formEditsReachTheDocument();
    void saveShortcutPerTab_data();
    void saveShortcutPerTab();
    void rawEditsAndReloadOnTheRawTab();
    void rawTextFollowsTheSelectedHost();
    void knownHostsSummary();
    void donationLinkOnlyWhenConfigured();
    void longStatusMessageIsCutNotWidened();
};

namespace {

// Each title is a host's patterns joined by a space, so the second entry is one host with two
// patterns. The order matters as well: comparisons with this list are exact, and tests use
// positions in it as row numbers, such as 3 for klant-acme and 5 for old-server.
const QStringList showcaseTitles = {"bastion", "web-1 web-1.internal", "db-primary", "klant-acme",
                                    "nas",     "old-server",           "*.internal"};

} // namespace

// The checks on a freshly loaded window come first, because the tooltip check at the end changes
// host 0 and would spoil the checks on titles and unsaved state.
void TestMainWindow::startsWithTheFixtureHome() {
    App app;
    // The file the tab edits, with the unsaved marker Qt shows while something is unsaved.
    QCOMPARE(app.window->windowTitle(), QDir::toNativeSeparators(app.configPath()) + QStringLiteral("[*] — Torvane"));
    // windowTitle() returns the text with [*] still in it. Qt draws the marker from the window's
    // modified flag, so the flag needs a check of its own.
    QVERIFY(!app.window->isWindowModified());
    // The window's own minimum, cut to the screen's free area (the offscreen screen is 800x600).
    const QSize available = app.window->screen()->availableGeometry().size();
    // With 800x600 free, the bounds are min(900, 800) = 800 wide and min(600, 600) = 600 high. On
    // a larger screen they stay at 900 and 600.
    QVERIFY(app.window->minimumSize().width() <= std::min(900, available.width()));
    QVERIFY(app.window->minimumSize().height() <= std::min(600, available.height()));
    QCOMPARE(app.vm->fileService().configPath(), app.configPath());
    QCOMPARE(app.vm->fileService().knownHostsPath(), app.knownHostsPath());
    QCOMPARE(app.find<QLabel>("statusMessageLabel")->text(),
             QStringLiteral("SSH configuratie geladen. known_hosts geladen."));
    QVERIFY(!app.find<QWidget>("unsavedChangesIndicator")->isVisible());

    QCOMPARE(app.titles(), showcaseTitles);
    QCOMPARE(app.selectedTitle(), QStringLiteral("bastion"));
    // value(0) gives an invalid index, whose row is -1, when nothing is selected, so an empty
    // selection fails the comparison instead of reading past the end of the list.
    QCOMPARE(app.list()->selectionModel()->selectedIndexes().value(0).row(), 0);
    QCOMPARE(app.find<QLineEdit>("hostNameField")->text(), QStringLiteral("bastion.example.net"));
    QCOMPARE(app.find<QLineEdit>("hostSearchField")->placeholderText(),
             QStringLiteral("Search hosts / options / groups"));

    // The settings window is reached from the File menu.
    QAction* preferences = app.action("preferencesAction");
    // On macOS, Qt uses the menu role to move an action into the application menu, so the role
    // matters apart from the action's place in fileMenu.
    QCOMPARE(preferences->menuRole(), QAction::PreferencesRole);
    QCOMPARE(preferences->text(), QStringLiteral("Preferences…"));
    auto* menu = app.find<QMenu>("fileMenu");
    QCOMPARE(menu->title(), QStringLiteral("&File"));
    QVERIFY(menu->actions().contains(preferences));
    QCOMPARE(app.action("quitAction")->menuRole(), QAction::QuitRole);
    // trigger() has to return with the dialog still open. A dialog run in its own event loop would
    // hold the test here until somebody closed it.
    preferences->trigger();
    auto* dialog = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
    QVERIFY(dialog && dialog->isVisible());
    dialog->close();

    // Disabled hosts and hosts without groups are listed too; the dot's colour comes from the role.
    const QModelIndex oldServer = app.list()->model()->index(5, 0);
    QCOMPARE(oldServer.data(HostListModel::IsEnabledRole).toBool(), false);
    QCOMPARE(oldServer.data(HostListModel::GroupsTextRole).toString(), QString());
    QCOMPARE(app.list()->model()->index(1, 0).data(HostListModel::GroupsTextRole).toString(),
             QStringLiteral("werk, productie"));

    // Tooltips show file contents as text, never as markup.
    SSHHost host = app.vm->host(0);
    // The host is a local copy, so the new pattern reaches the list only through updateHost(). Qt
    // shows a tooltip as rich text when it looks like markup, which is why the angle brackets have
    // to arrive escaped.
    host.patterns = QStringList{QStringLiteral("<img_src=x>")};
    app.vm->updateHost(host, 0);
    const QString tip = app.list()->model()->index(0, 0).data(Qt::ToolTipRole).toString();
    QVERIFY2(tip.contains(QStringLiteral("&lt;img_src=x&gt;")) && !tip.contains(QStringLiteral("<img")),
             qPrintable(tip));
}

// The column names and types must match the QFETCH lines in toolbarPerTab(). Tab 0 is the
// structured editor, 1 the raw editor and 2 known_hosts. In the rows, connecting depends on a
// selection on whichever tab is in view, while the host buttons are hidden only on known_hosts.
void TestMainWindow::toolbarPerTab_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<bool>("withSelection");
    QTest::addColumn<QString>("saveLabel");
    QTest::addColumn<bool>("hostButtonsShown");
    QTest::addColumn<bool>("connectEnabled");
    QTest::addColumn<QString>("sidebar");
    QTest::newRow("structured, host selected") << 0 << true << "Save" << true << true << "hostListPanel";
    QTest::newRow("structured, nothing selected") << 0 << false << "Save" << true << false << "hostListPanel";
    QTest::newRow("raw, host selected") << 1 << true << "Save Raw" << true << true << "hostListPanel";
    QTest::newRow("known_hosts, entry selected")
        << 2 << true << "Save Known Hosts" << false << true << "knownHostsSummary";
    QTest::newRow("known_hosts, no entry selected")
        << 2 << false << "Save Known Hosts" << false << false << "knownHostsSummary";
}

// Rows with a selection rely on the one the App already has after loading; only the rows without
// one change it.
void TestMainWindow::toolbarPerTab() {
    QFETCH(int, tab);
    QFETCH(bool, withSelection);
    QFETCH(QString, saveLabel);
    QFETCH(bool, hostButtonsShown);
    QFETCH(bool, connectEnabled);
    QFETCH(QString, sidebar);

    App app;
    app.showTab(tab);
    if (!withSelection) {
        // Hosts and known_hosts entries have separate selections, and the connect action follows
        // the one that belongs to the tab in view. A null id means nothing is selected.
        if (tab == 2)
            app.vm->setSelectedKnownHostEntryID(QUuid());
        else
            app.vm->setSelectedHostID(QUuid());
    }
    QCOMPARE(app.action("saveAction")->text(), saveLabel);
    QCOMPARE(app.action("saveAction")->shortcut(), QKeySequence(QKeySequence::Save));
    QCOMPARE(app.action("reloadAction")->isEnabled(), true);
    QCOMPARE(app.action("addHostAction")->isVisible(), hostButtonsShown);
    QCOMPARE(app.action("deleteHostAction")->isVisible(), hostButtonsShown);
    if (hostButtonsShown)
        QCOMPARE(app.action("addHostAction")->isEnabled(), true);
    QCOMPARE(app.action("connectAction")->isEnabled(), connectEnabled);
    // On tab 2 only the known_hosts selection was cleared and a host may still be selected, so
    // withSelection says nothing about the host buttons there.
    if (tab != 2) {
        QCOMPARE(app.action("deleteHostAction")->isEnabled(), withSelection);
        QCOMPARE(app.find<QPushButton>("newGroupButton")->isEnabled(), withSelection);
    }
    QCOMPARE(app.find<QStackedWidget>("sidebar")->currentWidget()->objectName(), sidebar);
}

// Goes from no hosts to one and back to none, so the placeholder is checked both as the starting
// page and as the page returned to after the last host is deleted.
void TestMainWindow::withoutHostsThePlaceholderShows() {
    App app(std::nullopt, std::nullopt); // neither file exists
    QCOMPARE(app.list()->model()->rowCount(), 0);
    auto* stack = app.find<QStackedWidget>("structuredEditor");
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("noHostPlaceholder"));
    QCOMPARE(app.find<QLabel>("noHostPlaceholderTitle")->text(), QStringLiteral("Geen host geselecteerd"));
    QCOMPARE(app.find<QLabel>("noHostPlaceholderDescription")->text(),
             QStringLiteral("Voeg een host toe of selecteer een host in de lijst."));
    QVERIFY(!app.action("connectAction")->isEnabled());
    QVERIFY(!app.action("deleteHostAction")->isEnabled());
    QVERIFY(!app.find<QPushButton>("newGroupButton")->isEnabled());
    // Adding is the one host action that must work without a selection; otherwise an empty
    // configuration could not be filled from the toolbar.
    QVERIFY(app.action("addHostAction")->isEnabled());

    // The new host must also become the selected one, since that is what swaps the placeholder for
    // the form and enables deleting.
    app.action("addHostAction")->trigger();
    QCOMPARE(app.titles(), QStringList{"new-host"});
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("hostDetailView"));
    QCOMPARE(app.list()->selectionModel()->selectedIndexes().value(0).row(), 0);
    QVERIFY(app.find<QWidget>("unsavedChangesIndicator")->isVisible());
    QVERIFY(app.action("deleteHostAction")->isEnabled());

    app.action("deleteHostAction")->trigger();
    QCOMPARE(app.list()->model()->rowCount(), 0);
    QCOMPARE(stack->currentWidget()->objectName(), QStringLiteral("noHostPlaceholder"));
}

// Checks both directions: a click on the tab bar must change the editor state, and a change of the
// state must move the tab widget.
void TestMainWindow::tabsFollowTheEditorState() {
    App app;
    auto* tabs = app.find<QTabWidget>("editorTabs");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Structured Editor"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Raw Editor"));
    QCOMPARE(tabs->tabText(2), QStringLiteral("Known Hosts"));

    QSignalSpy tabChanges(app.vm.get(), &SSHConfigViewModel::activeEditorTabChanged);
    QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
    QCOMPARE(app.vm->activeEditorTab(), EditorTab::raw);
    QCOMPARE(tabChanges.size(), 1); // one write, no echo back and forth

    app.vm->setActiveEditorTab(EditorTab::knownHosts);
    QCOMPARE(tabs->currentIndex(), 2);
    // The spy counts from before the click, so 2 means one signal for the click and one for the
    // call above. A tab widget that wrote its new index back as a further change would push the
    // count higher.
    QCOMPARE(tabChanges.size(), 2);
    QVERIFY(app.find<QWidget>("knownHostsView")->isVisible());
}

void TestMainWindow::searchFiltersTheList() {
    App app;
    auto* search = app.find<QLineEdit>("hostSearchField");
    auto* note = app.find<QLabel>("reorderNote");
    QCOMPARE(note->text(), QStringLiteral("Reorder is actief (geen filters)."));

    // The typed word is an option name in capitals and stands in neither title that is found, so
    // this shows that the search ignores case and looks beyond the titles.
    QTest::keyClicks(search, QStringLiteral("PROXYJUMP"));
    QCOMPARE(app.vm->searchText(), QStringLiteral("PROXYJUMP"));
    QCOMPARE(app.titles(), (QStringList{"web-1 web-1.internal", "db-primary"}));
    QCOMPARE(note->text(), QStringLiteral("Reorder uitgeschakeld door zoekfilter/groepfilter."));
    QCOMPARE(app.list()->dragDropMode(), QAbstractItemView::NoDragDrop);
    // Dragging is refused twice, by the view's mode and by the model's row flags, and the two must
    // agree.
    QVERIFY(!(app.list()->model()->flags(app.list()->model()->index(0, 0)) & Qt::ItemIsDragEnabled));
    // The selected host is filtered out: the selection goes with it, and the form with it.
    QCOMPARE(app.selectedTitle(), QString());
    QVERIFY(app.list()->selectionModel()->selectedIndexes().isEmpty());
    QVERIFY(app.find<QWidget>("noHostPlaceholder")->isVisible());
    QVERIFY(!app.action("deleteHostAction")->isEnabled());
    QVERIFY(!app.action("connectAction")->isEnabled());

    // Clearing the search brings the rows back but not the selection that was lost when its host
    // was filtered out.
    search->clear();
    QCOMPARE(app.titles(), showcaseTitles);
    QVERIFY(app.list()->selectionModel()->selectedIndexes().isEmpty());

    // Text made only of spaces counts as no filter, so the full list stays and reordering remains
    // possible.
    QTest::keyClicks(search, QStringLiteral("   "));
    QCOMPARE(app.titles(), showcaseTitles);
    QCOMPARE(note->text(), QStringLiteral("Reorder is actief (geen filters)."));
    QCOMPARE(app.list()->dragDropMode(), QAbstractItemView::InternalMove);

    // The state can also change the text (a reload leaves it, a binding may set it).
    app.vm->setSearchText(QStringLiteral("nas"));
    QCOMPARE(search->text(), QStringLiteral("nas"));
    QCOMPARE(app.titles(), QStringList{"nas"});
}

// Checks the picker in both directions: choosing an entry sets the group in the editor state, and
// setting the group there moves the picker.
void TestMainWindow::groupPickerFilters() {
    App app;
    auto* picker = app.find<QComboBox>("groupPicker");
    QStringList entries;
    for (int i = 0; i < picker->count(); ++i)
        entries.append(picker->itemText(i));
    QCOMPARE(entries, app.vm->groupOptions());
    QCOMPARE(entries.first(), QStringLiteral("All"));
    QVERIFY(entries.contains(QStringLiteral("klanten")));

    // indexOf() gives -1 for a missing group, which would leave the picker with no current entry
    // and make the next comparison fail.
    picker->setCurrentIndex(int(entries.indexOf(QStringLiteral("productie"))));
    QCOMPARE(app.vm->selectedGroup(), QStringLiteral("productie"));
    QCOMPARE(app.titles(), (QStringList{"web-1 web-1.internal", "db-primary"}));
    QCOMPARE(app.find<QLabel>("reorderNote")->text(),
             QStringLiteral("Reorder uitgeschakeld door zoekfilter/groepfilter."));

    // "All" is an ordinary entry in the picker, but as a group it means no filter, so every host
    // is listed again.
    app.vm->setSelectedGroup(QStringLiteral("All"));
    QCOMPARE(picker->currentText(), QStringLiteral("All"));
    QCOMPARE(app.titles(), showcaseTitles);
}

void TestMainWindow::dragReorderAllowedAndRefused() {
    App app;
    QAbstractItemModel* model = app.list()->model();
    QVERIFY(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled);
    QCOMPARE(app.list()->dragDropMode(), QAbstractItemView::InternalMove);

    // What the list view does for an internal drop: move the dragged row before the drop row.
    QVERIFY(model->moveRow(QModelIndex(), 0, QModelIndex(), 3));
    QCOMPARE(app.titles(), (QStringList{"web-1 web-1.internal", "db-primary", "bastion", "klant-acme", "nas",
                                        "old-server", "*.internal"}));
    // The new order must reach the document and the raw text as well as the list, or a save would
    // write the hosts in the old order.
    QCOMPARE(HostListModel::titleOf(app.vm->document().hosts.at(2)), QStringLiteral("bastion"));
    QVERIFY(app.vm->documentDirty());
    // The selection belongs to the host and not to its row number, so it moves along with bastion
    // from row 0 to row 2.
    QCOMPARE(app.selectedTitle(), QStringLiteral("bastion"));
    QCOMPARE(app.list()->selectionModel()->selectedIndexes().value(0).row(), 2);
    QVERIFY(app.vm->rawText().indexOf(QStringLiteral("Host web-1")) <
            app.vm->rawText().indexOf(QStringLiteral("Host bastion")));

    // To the end, and back up.
    QVERIFY(model->moveRow(QModelIndex(), 0, QModelIndex(), model->rowCount()));
    QCOMPARE(app.titles().last(), QStringLiteral("web-1 web-1.internal"));
    QVERIFY(model->moveRow(QModelIndex(), 6, QModelIndex(), 0));
    QCOMPARE(app.titles().first(), QStringLiteral("web-1 web-1.internal"));

    // With a filter active the rows cannot be dragged, and a move that still arrives is refused.
    const SSHConfigDocument before = app.vm->document();
    QTest::keyClicks(app.find<QLineEdit>("hostSearchField"), QStringLiteral("werk"));
    QVERIFY(!(model->flags(model->index(0, 0)) & Qt::ItemIsDragEnabled));
    // The invalid index stands for the list itself, and a drop between rows is a drop on it.
    // Dropping has to be switched off there as well as dragging on the rows.
    QVERIFY(!(model->flags(QModelIndex()) & Qt::ItemIsDropEnabled));
    // The target is 2 because 0 and 1 would both leave row 0 where it is, and refusing such a move
    // would prove little. The status message below shows that the filter was the reason.
    QVERIFY(!model->moveRow(QModelIndex(), 0, QModelIndex(), 2));
    QCOMPARE(app.vm->document(), before);
    QCOMPARE(app.find<QLabel>("statusMessageLabel")->text(),
             QStringLiteral("Reorder kan alleen zonder actieve filters."));
}

// Takes one sheet through a refused name, a cancel and an accepted name in turn. Each step depends
// on the text the previous one left in the field.
void TestMainWindow::groupSheet() {
    App app;
    app.selectHost(QStringLiteral("nas"));
    QCOMPARE(app.selectedTitle(), QStringLiteral("nas"));
    // The sheet has to open without blocking, since the test goes on to drive its widgets directly
    // after the click.
    QTest::mouseClick(app.find<QPushButton>("newGroupButton"), Qt::LeftButton);
    auto* sheet = app.find<QDialog>("groupSheet");
    QVERIFY(sheet->isVisible());
    QCOMPARE(sheet->windowModality(), Qt::WindowModal);
    auto* field = app.find<QLineEdit>("newGroupNameField");
    QCOMPARE(field->placeholderText(), QStringLiteral("Bijv. TRUE SERVERS"));
    QCOMPARE(field->text(), QString());
    // Being the default button is what lets Return in the name field accept the sheet, which the
    // last part of this test relies on.
    QVERIFY(app.find<QPushButton>("addGroupButton")->isDefault());

    // Refused: stays open with the typed name.
    QTest::keyClicks(field, QStringLiteral("  "));
    QTest::mouseClick(app.find<QPushButton>("addGroupButton"), Qt::LeftButton);
    QVERIFY(sheet->isVisible());
    QCOMPARE(field->text(), QStringLiteral("  "));
    QCOMPARE(app.find<QLabel>("statusMessageLabel")->text(), QStringLiteral("Geef een geldige groepsnaam op."));
    // The sheet says it too, where the user is looking; typing again clears it.
    auto* error = app.find<QLabel>("groupSheetError");
    QVERIFY(error->isVisible());
    QCOMPARE(error->text(), QStringLiteral("Geef een geldige groepsnaam op."));
    // Typing a letter is enough to clear the error. The Backspace after it brings the field back
    // to two spaces, the text the check after Cancel expects to find.
    QTest::keyClick(field, Qt::Key_A);
    QVERIFY(!error->isVisible());
    QTest::keyClick(field, Qt::Key_Backspace);

    // Cancel closes and keeps what was typed; opening again starts empty.
    QTest::mouseClick(app.find<QPushButton>("cancelGroupButton"), Qt::LeftButton);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(field->text(), QStringLiteral("  "));
    QTest::mouseClick(app.find<QPushButton>("newGroupButton"), Qt::LeftButton);
    QVERIFY(sheet->isVisible());
    QCOMPARE(field->text(), QString());

    // Accepted with Return: attached to the selected host, filter set, sheet closed and emptied.
    QTest::keyClicks(field, QStringLiteral(" Opslag "));
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(!sheet->isVisible());
    QCOMPARE(field->text(), QString());
    // selectedHostIndex() is optional and is read here without a check. It has a value because nas
    // carries the new group and so stays selected under the filter that was just set.
    const SSHHost nas = app.vm->document().hosts.at(*app.vm->selectedHostIndex());
    QCOMPARE(nas.groups, (QStringList{"thuis", "Opslag"}));
    QCOMPARE(app.vm->selectedGroup(), QStringLiteral("Opslag"));
    QCOMPARE(app.find<QComboBox>("groupPicker")->currentText(), QStringLiteral("Opslag"));
    QCOMPARE(app.titles(), QStringList{"nas"});
    QCOMPARE(app.find<QLineEdit>("hostGroupsField")->text(), QStringLiteral("thuis, Opslag"));
    QVERIFY(app.find<QWidget>("unsavedChangesIndicator")->isVisible());
}

// Types key by key instead of setting the text, so that the document, the form and the list are
// updated between keystrokes as they are for a user.
void TestMainWindow::formEditsReachTheDocument() {
    App app;
    app.selectHost(QStringLiteral("klant-acme"));
    auto* user = app.find<QLineEdit>("userField");
    QCOMPARE(user->text(), QStringLiteral("beheer"));
    QVERIFY(!app.vm->documentDirty());

    user->setFocus();
    // The false argument moves the cursor without selecting, so the typed text is added to beheer
    // instead of replacing it.
    user->end(false);
    QTest::keyClicks(user, QStringLiteral("-team"));
    const SSHHost host = app.vm->document().hosts.at(*app.vm->selectedHostIndex());
    QCOMPARE(HostDetailView::optionValue(host, u"User"), QStringLiteral("beheer-team"));
    QVERIFY(app.vm->documentDirty());
    QVERIFY(app.find<QWidget>("unsavedChangesIndicator")->isVisible());
    // The edit must not cost the field its text or focus. A form that refilled itself in answer to
    // its own edit could break off the typing halfway.
    QCOMPARE(user->text(), QStringLiteral("beheer-team"));
    QVERIFY(user->hasFocus());

    // The patterns field changes the row title as it is typed.
    auto* patterns = app.find<QLineEdit>("hostPatternsField");
    patterns->setFocus();
    patterns->home(false);
    QTest::keyClicks(patterns, QStringLiteral("acme "));
    QCOMPARE(patterns->text(), QStringLiteral("acme klant-acme"));
    // Five is the length of "acme " with its space. Setting the field's text again would have put
    // the cursor at the end, at 15, and the next letter would land in the wrong place.
    QCOMPARE(patterns->cursorPosition(), 5);
    QCOMPARE(app.titles().at(3), QStringLiteral("acme klant-acme"));
}

void TestMainWindow::saveShortcutPerTab_data() {
    QTest::addColumn<int>("tab");
    QTest::newRow("structured saves the rendered document") << 0;
    QTest::newRow("raw saves the typed text") << 1;
    QTest::newRow("known_hosts saves known_hosts only") << 2;
}

// Makes an edit that suits the tab, saves with the keyboard, and then reads the files back to see
// which of them was written.
void TestMainWindow::saveShortcutPerTab() {
    QFETCH(int, tab);
    App app;
    // Both files are read before any edit, so that a file the save should leave alone can be
    // compared with its earlier contents.
    const QString config = readFile(app.configPath());
    const QString knownHosts = readFile(app.knownHostsPath());
    app.showTab(tab);

    QString typed;
    if (tab == 0) {
        app.action("addHostAction")->trigger();
    } else if (tab == 1) {
        auto* editor = app.find<QPlainTextEdit>("rawTextEditor");
        editor->setFocus();
        editor->moveCursor(QTextCursor::End);
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("Host typed"));
        QTest::keyClick(editor, Qt::Key_Return);
        QTest::keyClicks(editor, QStringLiteral("  User me"));
        // Kept before saving, because the raw tab must write exactly these characters and not a
        // version rendered from the document.
        typed = editor->toPlainText();
    } else {
        // Needs no selection step: it works on the known_hosts entry that is already selected
        // after loading.
        app.vm->toggleCommentOnSelectedEntry();
    }
    QVERIFY(app.find<QWidget>("unsavedChangesIndicator")->isVisible());

    // The key goes to the window on every tab, so one shortcut has to choose the file to write
    // from the tab in view.
    QTest::keyClick(app.window.get(), Qt::Key_S, Qt::ControlModifier);

    const QString status = app.find<QLabel>("statusMessageLabel")->text();
    QVERIFY2(status.endsWith(QStringLiteral(" met backup.")), qPrintable(status));
    QVERIFY(!app.find<QWidget>("unsavedChangesIndicator")->isVisible());
    if (tab == 0) {
        QVERIFY(readFile(app.configPath()).contains(QStringLiteral("Host new-host")));
        QCOMPARE(readFile(app.knownHostsPath()), knownHosts);
    } else if (tab == 1) {
        QCOMPARE(readFile(app.configPath()), typed);
        // Saving raw text also has to read it back into the document, otherwise the list would not
        // yet show the host that was typed.
        QVERIFY(app.titles().contains(QStringLiteral("typed")));
    } else {
        QVERIFY(readFile(app.knownHostsPath()) != knownHosts);
        QCOMPARE(readFile(app.configPath()), config);
    }
}

// Follows the raw text through typing, parsing, a refused save and a reload, and then through a
// structured edit, checking at each stage which unsaved marks are set.
void TestMainWindow::rawEditsAndReloadOnTheRawTab() {
    App app;
    app.showTab(1);
    // Showing the raw tab is not an edit.
    QVERIFY(!app.vm->documentDirty());
    QVERIFY(!app.vm->rawTextDirty());
    auto* editor = app.find<QPlainTextEdit>("rawTextEditor");
    QCOMPARE(editor->toPlainText(), readFile(app.configPath()));

    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClicks(editor, QStringLiteral("    %%% not an option"));
    QVERIFY(app.vm->documentDirty());
    QVERIFY(app.vm->rawTextDirty());
    QVERIFY(app.find<QWidget>("unsavedChangesIndicator")->isVisible());

    // Parse: the errors are listed under the editor.
    QTest::mouseClick(app.find<QPushButton>("parseRawButton"), Qt::LeftButton);
    QVERIFY(!app.vm->parseErrors().isEmpty());
    QVERIFY(app.find<QWidget>("validationBox")->isVisible());
    QVERIFY(app.find<QPlainTextEdit>("parseErrorList")->toPlainText().startsWith(QStringLiteral("Regel ")));

    // A save with errors is refused and keeps the file.
    const QString onDisk = readFile(app.configPath());
    // This is a different shortcut from the Save action's Ctrl+S, and it is sent to the editor,
    // which has the focus while typing.
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(app.find<QLabel>("statusMessageLabel")->text(), QStringLiteral("Niet opgeslagen door parsefouten."));
    QCOMPARE(readFile(app.configPath()), onDisk);

    // Reload, once the typed text is discarded, puts the file's text back and leaves nothing marked
    // as unsaved.
    DialogAnswer discard(QStringLiteral("unsavedChangesDialog"), QMessageBox::Discard);
    // The answer object has to exist before the reload is triggered, because the question comes up
    // while trigger() is still running. One recorded question shows that the reload asked, and
    // asked only once.
    app.action("reloadAction")->trigger();
    QCOMPARE(discard.asked.size(), 1);
    QCOMPARE(editor->toPlainText(), onDisk);
    QVERIFY(!app.vm->documentDirty());
    QVERIFY(!app.vm->rawTextDirty());
    QVERIFY(!app.find<QWidget>("unsavedChangesIndicator")->isVisible());
    QVERIFY(!app.find<QWidget>("validationBox")->isVisible());

    // A structured edit saved from the raw tab replaces the text; the save is not undone by it.
    app.showTab(0);
    app.action("addHostAction")->trigger();
    app.showTab(1);
    // The host was added on tab 0, so the editor must show the newly rendered text. Putting that
    // text into the editor must not count as typing, or the unsaved marks would be set again
    // straight after the save.
    app.action("saveAction")->trigger();
    QVERIFY(editor->toPlainText().contains(QStringLiteral("Host new-host")));
    QVERIFY(!app.vm->documentDirty());
    QVERIFY(!app.vm->rawTextDirty());
    QVERIFY(!app.find<QWidget>("unsavedChangesIndicator")->isVisible());
}

void TestMainWindow::rawTextFollowsTheSelectedHost() {
    App app;
    app.showTab(1);
    auto* editor = app.find<QPlainTextEdit>("rawTextEditor");
    const QString text = readFile(app.configPath());
    // The order makes each step a real change: host 0 is selected after loading, so the loop
    // starts at 2, goes back up to 0 and then jumps to the last host, 6 of 0 to 6. The casts give
    // the list a single element type.
    for (qsizetype at : {qsizetype(2), qsizetype(0), app.vm->document().hosts.size() - 1}) {
        app.vm->setSelectedHostID(app.vm->document().hosts.at(at).id);
        const QString line = editor->textCursor().block().text();
        QVERIFY2(line.contains(app.vm->document().hosts.at(at).patterns.value(0)), qPrintable(line));
        // Qt counts text blocks from 0 while blockStartLine() counts lines from 1, hence the added
        // one.
        QCOMPARE(editor->textCursor().blockNumber() + 1, SSHConfigLines::blockStartLine(text, at));
    }
    QVERIFY(!app.vm->rawTextDirty()); // following the list is not an edit
}

// The first App lives in its own block, so it is gone before the second one is built with a
// damaged known_hosts.
void TestMainWindow::knownHostsSummary() {
    {
        App app;
        app.showTab(2);
        QCOMPARE(app.find<QLabel>("knownHostsSummaryTitle")->text(), QStringLiteral("Known Hosts"));
        QCOMPARE(app.find<QLabel>("knownHostsEntriesLabel")->text(), QStringLiteral("Entries: 8"));
        QCOMPARE(app.find<QLabel>("knownHostsSummaryCaption")->text(),
                 QStringLiteral("Gebruik de tab rechts om te zoeken, markeren, verbinden of een SSH-config entry aan "
                                "te maken."));
        // Without parse errors the label is hidden; it does not show a count of zero.
        QVERIFY(!app.find<QLabel>("knownHostsParseErrorsLabel")->isVisible());
    }
    App app(fixtureText("config"), fixtureText("known_hosts") + QStringLiteral("garbage\n"));
    app.showTab(2);
    QVERIFY(!app.vm->knownHostsParseErrors().isEmpty());
    auto* errors = app.find<QLabel>("knownHostsParseErrorsLabel");
    QVERIFY(errors->isVisible());
    // The number comes from the editor state, so the label is held to the real error count and not
    // to a figure fixed in the test.
    QCOMPARE(errors->text(), QStringLiteral("Parsefouten: ") + QString::number(app.vm->knownHostsParseErrors().size()));
}

void TestMainWindow::donationLinkOnlyWhenConfigured() {
    {
        App app;
        // Without a link the action is not created at all. findChild() is used here because a
        // missing action is the expected result.
        QVERIFY(!app.window->findChild<QAction*>(QStringLiteral("donationAction")));
    }
    App app(fixtureText("config"), fixtureText("known_hosts"), QUrl(QStringLiteral("https://example.org/coffee")));
    QAction* donation = app.action("donationAction");
    QCOMPARE(donation->text(), QStringLiteral("Buy me a coffee"));
    QVERIFY(donation->isVisible());
}

void TestMainWindow::longStatusMessageIsCutNotWidened() {
    // The save message names the saved file's path, which can be longer than the window is wide.
    const QString deep = QString(QLatin1Char('d')).repeated(120) + u'/' + QString(QLatin1Char('e')).repeated(120) +
                         u'/' + QString(QLatin1Char('f')).repeated(120);
    // The path is 3 × 120 letters and 2 slashes, 362 characters. It is split into three folders
    // because common file systems limit a single name to about 255 bytes.
    App app(fixtureText("config"), fixtureText("known_hosts"), std::nullopt, deep);
    // At its smallest size the window leaves the label the least room. The events are processed so
    // that the layout has settled before the tooltip is read.
    app.window->resize(app.window->minimumSize());
    QApplication::processEvents();
    auto* label = app.find<QLabel>("statusMessageLabel");
    QCOMPARE(label->toolTip(), QString()); // the load message fits: no tooltip repeats it

    app.vm->setActiveEditorTab(EditorTab::knownHosts);
    app.vm->toggleCommentOnSelectedEntry();
    QTest::keyClick(app.window.get(), Qt::Key_S, Qt::ControlModifier);
    QApplication::processEvents();
    // Read from the editor state and not from the label, so the label's text and tooltip below are
    // compared with the message as it was made.
    const QString status = app.vm->statusMessage();
    QVERIFY2(status.contains(deep) && status.endsWith(QStringLiteral(" met backup.")), qPrintable(status));

    // A plain label asks for the width of its whole text, which would push up the window's minimum
    // and widen it. The window must keep its size whatever the message is.
    QCOMPARE(app.window->size(), app.window->minimumSize());
    QVERIFY(app.window->minimumSizeHint().width() <= 900);
    QVERIFY(label->geometry().right() < app.find<QWidget>("unsavedChangesIndicator")->geometry().left() ||
            !app.find<QWidget>("unsavedChangesIndicator")->isVisible());
    // The label still holds the whole message; only what is drawn is cut. That is why other tests
    // can compare text() directly.
    QCOMPARE(label->text(), status);
    QCOMPARE(label->toolTip(), status); // read in full from the tooltip
}

// Supplies main() with an application object and runs the slots. The moc file is included after it
// because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestMainWindow)
#include "test_main_window.moc"
