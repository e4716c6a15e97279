// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The keys pane and the checks view as the main window opens them: bound to the selected host and to
// unsaved edits, "Use for this host" as an undoable edit, and the checks of the scratch ~/.ssh.

#include "checks_view.h"
#include "host_keys_view.h"
#include "key_test_support.h"
#include "main_window_fixture.h"
#include "widget_lookup.h"

#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>
#include <QUndoStack>

#include <sys/stat.h>

class TestKeysAndChecksWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keysFollowTheSelectionAndTheEdit();
    void checksOfTheHome();
};

namespace {

QStringList shownFiles(const QTreeWidget* list) {
    QStringList files;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        files.append(list->topLevelItem(i)->text(0));
    return files;
}

} // namespace

void TestKeysAndChecksWindows::keysFollowTheSelectionAndTheEdit() {
    App app(QStringLiteral("Host web\n  HostName web.example.org\n"), QString());
    key_test::makeKey(QDir(app.root).filePath(u".ssh/id_ed25519"_qs), {u"-t"_qs, u"ed25519"_qs});
    key_test::makeKey(QDir(app.root).filePath(u".ssh/id_work"_qs), {u"-t"_qs, u"ed25519"_qs});
    app.selectHost(u"web"_qs);
    QVERIFY(triggerAction(app.window.get(), u"showHostKeysAction"_qs));
    auto* keys = find<HostKeysView>(app.window.get(), u"hostKeysView"_qs);
    QVERIFY(keys && keys->window()->isVisible());
    QSignalSpy shown(keys, &HostKeysView::reportShown);
    auto* list = find<QTreeWidget>(keys, u"hostKeysList"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(shownFiles(list), QStringList{u"~/.ssh/id_ed25519"_qs}, 20000); // the default ssh tries
    QVERIFY(keys->report().usesDefaultKeys);

    // Use for this host: the chooser lists the private keys; the choice is an edit of the host.
    QTimer::singleShot(0, this, [] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog && dialog->objectName() == u"useKeyDialog"_qs);
        auto* choices = dialog->findChild<QListWidget*>(u"useKeyList"_qs);
        QCOMPARE(choices->count(), 2);
        choices->setCurrentRow(choices->findItems(u"id_work"_qs, Qt::MatchEndsWith).first() == choices->item(0) ? 0
                                                                                                                : 1);
        dialog->findChild<QCheckBox*>(u"useKeyIdentitiesOnly"_qs)->setChecked(true);
        dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    find<QPushButton>(keys, u"useKeyForHostButton"_qs)->click();
    const SSHHost host = app.vm->document().hosts.first();
    QCOMPARE(rules::optionValue(host, u"IdentityFile"), std::optional<QString>(u"~/.ssh/id_work"_qs));
    QCOMPARE(rules::optionValue(host, u"IdentitiesOnly"), std::optional<QString>(u"yes"_qs));
    // The pane shows the host as the unsaved edit leaves it.
    QTRY_COMPARE_WITH_TIMEOUT(shownFiles(list), QStringList{u"~/.ssh/id_work"_qs}, 20000);
    QVERIFY(keys->report().identitiesOnly);

    app.vm->configUndoStack()->undo();
    QVERIFY(!rules::optionValue(app.vm->document().hosts.first(), u"IdentityFile"));
    QTRY_COMPARE_WITH_TIMEOUT(shownFiles(list), QStringList{u"~/.ssh/id_ed25519"_qs}, 20000);
}

void TestKeysAndChecksWindows::checksOfTheHome() {
    App app(QStringLiteral("Host web\n  User a\nHost web\n  User b\n"), QString());
    ::chmod(QFile::encodeName(app.configPath()).constData(), 0664);
    QVERIFY(triggerAction(app.window.get(), u"showChecksAction"_qs));
    auto* checks = find<ChecksView>(app.window.get(), u"checksView"_qs);
    QVERIFY(checks && checks->window()->isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!checks->findings().isEmpty(), 30000);
    QStringList where;
    for (const HealthFinding& finding : checks->findings())
        where.append(finding.file + u':' + QString::number(finding.line));
    const QString config = app.configPath();
    QCOMPARE(where, (QStringList{config + u":0"_qs, config + u":3"_qs, config + u":4"_qs}));
}

QTEST_MAIN(TestKeysAndChecksWindows)
#include "test_keys_and_checks_windows.moc"
