// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_list_model.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "ssh_config_view_model.h"

#include <QAbstractItemModelTester>
#include <QAction>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

// Undo and Redo as the user meets them: the keys, the Edit menu's names, and the lists and the
// form following an undone step.
class TestUndoUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void ctrlZBringsBackADeletedHost();
    void editMenuNamesTheShownTabsAction();
    void undoneTypingShowsInTheForm();
    void undoneRemovalShowsInTheKnownHostsList();
};

namespace {} // namespace

void TestUndoUi::ctrlZBringsBackADeletedHost() {
    App app;
    // The whole order is kept, not just the name, so that the undo is also checked for putting the
    // host back in its old place.
    const QStringList titles = app.titles();
    app.selectHost(QStringLiteral("db-primary"));
    QTest::keyClick(app.list(), Qt::Key_Delete, Qt::ControlModifier);
    QVERIFY(!app.titles().contains(QStringLiteral("db-primary")));
    QVERIFY(app.unsavedShown());

    // The Edit menu sits between File and Host and names the step.
    QStringList menus;
    for (QAction* top : app.window->menuBar()->actions())
        menus.append(top->text());
    // A missing Edit menu fails as well: indexOf() then gives -1, while the right side is at least
    // 0.
    QCOMPARE(menus.indexOf(QStringLiteral("Edi&t")), menus.indexOf(QStringLiteral("&File")) + 1);
    QAction* undo = app.action("undoAction");
    QVERIFY(undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete Host db-primary"));

    app.list()->setFocus();
    QTest::keyClick(app.list(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(app.titles(), titles);
    QCOMPARE(app.selectedTitle(), QStringLiteral("db-primary"));
    // The view's own selection is checked besides the title, since a restored row could be current
    // in the state but not highlighted in the list.
    QVERIFY(app.list()->selectionModel()->isSelected(app.list()->model()->index(int(titles.indexOf("db-primary")), 0)));
    // One undo leads back to the saved text, so the mark for unsaved changes has to go; the redo
    // below brings it back.
    QVERIFY(!app.unsavedShown());
    QCOMPARE(app.action("redoAction")->text(), QStringLiteral("&Redo Delete Host db-primary"));

    QTest::keyClick(app.list(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(!app.titles().contains(QStringLiteral("db-primary")));
    QVERIFY(app.unsavedShown());
}

void TestUndoUi::editMenuNamesTheShownTabsAction() {
    App app;
    auto* tabs = app.find<QTabWidget>("editorTabs");
    QAction* undo = app.action("undoAction");
    QVERIFY(!undo->isEnabled());

    // Tab 0 is the structured form, 1 the raw text and 2 known_hosts. The one undo action serves
    // all three and follows the tab shown.
    tabs->setCurrentIndex(2);
    app.vm->toggleCommentOnSelectedEntry();
    QVERIFY(undo->isEnabled());
    // Only the start is compared, as the entry's name follows it.
    QVERIFY2(undo->text().startsWith(QStringLiteral("&Undo Comment Out entry")), qPrintable(undo->text()));

    // The structured tab has its own (empty) history.
    tabs->setCurrentIndex(0);
    QVERIFY(!undo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));

    // The raw tab undoes its text.
    tabs->setCurrentIndex(1);
    auto* editor = app.find<QPlainTextEdit>("rawTextEditor");
    const QString text = editor->toPlainText();
    editor->setFocus();
    editor->moveCursor(QTextCursor::End);
    QTest::keyClicks(editor, QStringLiteral("# typed"));
    QVERIFY(undo->isEnabled());
    // A single trigger takes back all seven typed characters, because the text document joins
    // consecutive typing into one step.
    undo->trigger();
    QCOMPARE(editor->toPlainText(), text);

    // The known_hosts step is still there after the visits to the other tabs and the undo in the
    // raw text, so one history does not use up another.
    tabs->setCurrentIndex(2);
    undo->trigger();
    QVERIFY(!app.vm->selectedKnownHostEntry()->isCommentedOut);
    QVERIFY(!app.vm->knownHostsDirty());
}

void TestUndoUi::undoneTypingShowsInTheForm() {
    App app;
    app.selectHost(QStringLiteral("bastion"));
    auto* user = app.find<QLineEdit>("userField");
    user->setFocus();
    // With everything selected, the first key replaces the old user name. The five key presses
    // must end up as one step on the stack.
    user->selectAll();
    QTest::keyClicks(user, QStringLiteral("admin"));
    QCOMPARE(app.vm->configUndoStack()->count(), 1);
    QCOMPARE(app.action("undoAction")->text(), QStringLiteral("&Undo Edit User of bastion"));

    // The focus leaves the field first; a line edit has an undo of its own for Ctrl+Z, and the
    // window's history would not be tested.
    app.list()->setFocus();
    QTest::keyClick(app.list(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(user->text(), QStringLiteral("ops"));
    QVERIFY(!app.unsavedShown());
}

void TestUndoUi::undoneRemovalShowsInTheKnownHostsList() {
    App app;
    app.find<QTabWidget>("editorTabs")->setCurrentIndex(2);
    auto* entries = app.find<QListView>("knownHostsList");
    const int rows = entries->model()->rowCount();
    // The id is noted before the removal. Getting the same one back shows that the undo restores
    // that very entry and selects it, not just that a row was added.
    const QUuid removed = app.vm->selectedKnownHostEntryID();
    app.vm->deleteSelectedKnownHostEntry();
    QCOMPARE(entries->model()->rowCount(), rows - 1);
    entries->setFocus();
    QTest::keyClick(entries, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(entries->model()->rowCount(), rows);
    QCOMPARE(app.vm->selectedKnownHostEntryID(), removed);
}

QTEST_MAIN(TestUndoUi)
#include "test_undo_ui.moc"
