// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "change_preview_dialog.h"
#include "main_window.h"
#include "scratch_home.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <QtTest>

// The preview's alias section, filled from real ssh -G runs on the scratch home while the dialog is open.
class TestPreviewAliasesUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void listsTheAliasWhoseConfigurationChanges();
    void matchExecIsNotComparedAndSaysSo();
    void failedRunsAreNotCalledUnchanged();
};

namespace {

// The defaults describe a dialog that never opened: finished stays false, so a test has to check
// it before an empty alias list means anything.
struct Shown {
    QStringList aliases;
    QString status;
    bool finished = false;
};

// Opens the preview from the File menu, waits for the comparison, and closes the dialog.
Shown openPreview(MainWindow* window) {
    Shown shown;
    // Queued before the action is triggered, because the callback has to run inside the modal
    // dialog's event loop, while triggerAction has not yet returned. It fills the local result by
    // reference, so it must be done before this function returns.
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<ChangePreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // qWaitFor keeps processing events, so the dialog can receive its results meanwhile. After
        // 30 seconds it gives false, and the list and status are still read as they stand.
        shown.finished = QTest::qWaitFor([&] { return !dialog->isAliasComparisonRunning(); }, 30000);
        auto* list = dialog->findChild<QListWidget*>(QStringLiteral("previewAliasList"));
        for (int row = 0; list && row < list->count(); ++row)
            shown.aliases.append(list->item(row)->text());
        if (auto* status = dialog->findChild<QLabel*>(QStringLiteral("previewAliasStatus")))
            shown.status = status->text();
        // Ends the modal loop; without it triggerAction would not return and the test would hang.
        dialog->reject();
    });
    if (!triggerAction(window, QLatin1String("previewChangesAction")))
        qWarning("no preview action");
    return shown;
}

// Members are destroyed in reverse order: the window goes before the view model it points to, and
// the scratch directory goes last.
struct App {
    ScratchHome home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;

    explicit App(const QByteArray& config) {
        home.writeSsh(QStringLiteral("config"), config);
        home.writeSsh(QStringLiteral("known_hosts"), "web ssh-ed25519 AAAA\n");
        AppCompositionOptions options;
        options.home = home.path();
        options.settingsFile = home.settingsFile();
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get());
        window->show();
    }
    // Edits a copy of the block and hands it back to the view model without saving, so the config
    // on disk keeps the old value for the preview to compare with. A refused option skips the
    // update and gives false.
    bool setHostName(int index, const QString& value) {
        SSHHost host = vm->host(index);
        return rules::setOption(host, QStringLiteral("HostName"), value) && vm->updateHost(host, index);
    }
};

} // namespace

void TestPreviewAliasesUi::listsTheAliasWhoseConfigurationChanges() {
    App app("Host web\n\tHostName 10.0.0.1\n\nHost db\n\tHostName 10.0.0.2\n");
    QVERIFY(app.setHostName(1, QStringLiteral("10.0.0.3")));
    const Shown shown = openPreview(app.window.get());
    QVERIFY(shown.finished);
    // Comparing the whole list also proves that the untouched web is not reported.
    QCOMPARE(shown.aliases, QStringList{ChangePreviewDialog::describe(
                                QStringLiteral("db"),
                                {QStringLiteral("hostname"), QStringLiteral("10.0.0.2"), QStringLiteral("10.0.0.3")})});
}

void TestPreviewAliasesUi::matchExecIsNotComparedAndSaysSo() {
    App app("Match exec \"true\"\n\tUser x\n\nHost db\n\tHostName 10.0.0.2\n");
    // The Match block takes index 0, so db is 1 here as well.
    QVERIFY(app.setHostName(1, QStringLiteral("10.0.0.3")));
    const Shown shown = openPreview(app.window.get());
    QVERIFY(shown.finished);
    QVERIFY(shown.aliases.isEmpty());
    QVERIFY2(shown.status.contains(QStringLiteral("Match exec")), qPrintable(shown.status));
}

void TestPreviewAliasesUi::failedRunsAreNotCalledUnchanged() {
    App app("Host db\n\tHostName 10.0.0.2\n");
    SSHHost host = app.vm->host(0);
    // ssh knows no such keyword and rejects a config that contains it, which makes the run on the
    // edited text fail.
    QVERIFY(rules::setOption(host, QStringLiteral("Frobnicate"), QStringLiteral("yes")));
    QVERIFY(app.vm->updateHost(host, 0));
    const Shown shown = openPreview(app.window.get());
    QVERIFY(shown.finished);
    QVERIFY(shown.aliases.isEmpty());
    // An empty list would look the same if nothing had changed, so the status has to say "niet
    // vergeleken" (not compared).
    QVERIFY2(shown.status.contains(QStringLiteral("niet vergeleken")), qPrintable(shown.status));
}

QTEST_MAIN(TestPreviewAliasesUi)
#include "test_preview_aliases_ui.moc"
