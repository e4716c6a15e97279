// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "backups_dialog.h"
#include "change_preview_dialog.h"
#include "editor_state_fixture.h"
#include "main_window_fixture.h"
#include "widget_lookup.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTableView>
#include <QTest>

using Tab = SSHConfigViewModel::EditorTab;

namespace {

// Saves `texts` one after the other through the file service, each second a second later, so that
// the backups beside the file hold every text but the last, newest first in reverse order.
void saveInTurn(SSHFileService& service, const QString& path, const QStringList& texts) {
    // The service keeps the clock for later saves too.
    auto clock = std::make_shared<QDateTime>(QDateTime::currentDateTime().addSecs(-100));
    // Every call moves the clock on one second before returning it, so the first stamp is 99
    // seconds ago and the next 98. The random part of the name is fixed, which leaves the time
    // alone to tell the backups apart and to order them.
    service.setBackupNameSources([clock] { return *clock = clock->addSecs(1); },
                                 [] { return QStringLiteral("5EED5EED"); });
    for (const QString& text : texts)
        QVERIFY(service.writeWithBackup(text, path));
}

// Reads the display role, so the tests compare the text a user sees in the cell.
QString cellText(const QTableView* table, int row, int column) {
    return table->model()->index(row, column).data().toString();
}

void selectRow(QTableView* table, int row) {
    table->selectRow(row);
    QCOMPARE(table->selectionModel()->selectedRows().size(), 1);
}

} // namespace

class BackupsDialogTest : public QObject {
    Q_OBJECT

    struct Restores {
        // Stands in for an editor: texts collects what the dialog hands over on a restore, and
        // unsaved is the answer to its question about unsaved edits.
        QStringList texts;
        bool unsaved = false;
    };

    // The config file has index 0 and known_hosts index 1, which the tests rely on when they
    // switch files. The callbacks hold references, so both Restores must outlive the dialog; the
    // tests declare them first. A later change to unsaved is seen by the dialog, because the flag
    // is read at each call.
    static QList<BackupsDialog::File> filesOf(const ViewModelFixture& f, Restores& config, Restores& knownHosts) {
        return {{f.configPath(), BackupFileKind::config, [&config] { return config.unsaved; },
                 [&config](const QString& text) { config.texts.append(text); }},
                {f.knownHostsPath(), BackupFileKind::knownHosts, [&knownHosts] { return knownHosts.unsaved; },
                 [&knownHosts](const QString& text) { knownHosts.texts.append(text); }}};
    }

private Q_SLOTS:
    void listsBackupsPerFileNewestFirst() {
        ViewModelFixture f;
        saveInTurn(*f.files, f.configPath(),
                   {"Host a\nHost b\n", "Host a\n  Port 2\nHost c\n", "Host a\n  Port 2\nHost c\nHost d\n"});
        saveInTurn(*f.files, f.knownHostsPath(), {"h ssh-ed25519 AAAA\n", "h ssh-ed25519 AAAA\ni ssh-rsa BBBB\n"});
        // Newest of all, and not restorable.
        ViewModelFixture::writeFile(f.configPath() + QStringLiteral(".backup-29991231-235959-999-FFFFFFFF"),
                                    "Host \xff\n");
        // The byte 0xff cannot occur in UTF-8, and the year 2999 in the name puts that backup in
        // row 0, ahead of the two that were saved in turn.
        Restores config, knownHosts;
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        auto* table = find<QTableView>(&dialog, QStringLiteral("backupsTable"));
        QVERIFY(table);
        // Stays attached for the whole test, so it also checks the model's signals and indexes
        // when the combo box switches to the other file.
        QAbstractItemModelTester tester(table->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(table->model()->rowCount(), 3);
        QCOMPARE(cellText(table, 0, 2), QStringLiteral("Kan niet worden teruggezet: Geen geldige UTF-8 tekst"));
        // Counts say what a restore would do to the present file, which holds a, c and d. This
        // backup holds a and c, so only d would go.
        QCOMPARE(cellText(table, 1, 2), QStringLiteral("Hosts: 0 erbij, 1 eraf, 0 gewijzigd"));
        // The oldest backup holds a without its port, and b. Restoring it adds b, removes c and d,
        // and changes a.
        QCOMPARE(cellText(table, 2, 2), QStringLiteral("Hosts: 1 erbij, 2 eraf, 1 gewijzigd"));
        // Takes the time from backups() at the same index, which ties the table's row order to
        // that list.
        QCOMPARE(cellText(table, 2, 0), QLocale().toString(dialog.backups()[2].time, QLocale::LongFormat));
        QVERIFY(find<QLabel>(&dialog, QStringLiteral("backupsTotals"))->text().startsWith(QStringLiteral("3 backup")));

        auto* restore = find<QPushButton>(&dialog, QStringLiteral("backupsRestoreButton"));
        selectRow(table, 0);
        // A backup that cannot be read stays in the list and can be selected, but the button is
        // off and its tooltip gives the reason.
        QVERIFY(!restore->isEnabled());
        QCOMPARE(restore->toolTip(), QStringLiteral("Geen geldige UTF-8 tekst"));
        selectRow(table, 1);
        QVERIFY(restore->isEnabled());

        find<QComboBox>(&dialog, QStringLiteral("backupsFileCombo"))->setCurrentIndex(1);
        QCOMPARE(table->model()->rowCount(), 1);
        // The file holds keys for h and i and the backup only the one for h, so i would go. Keys
        // are only added or removed, with no count of changed ones.
        QCOMPARE(cellText(table, 0, 2), QStringLiteral("Sleutels: 0 erbij, 1 eraf"));
    }

    // Restore hands the text to the editor; the save that follows is an ordinary one, whose backup
    // holds the text the restore replaced.
    void restoreThenSaveBacksUpTheReplacedText() {
        ViewModelFixture f;
        saveInTurn(*f.files, f.configPath(), {"Host first\n", "Host second\n"});
        SSHConfigViewModel& vm = f.make();
        const QList<BackupsDialog::File> files{{f.configPath(), BackupFileKind::config,
                                                [&vm] { return vm.configHasUnsavedChanges(); },
                                                [&vm](const QString& text) {
                                                    // The raw tab is made active first, so that
                                                    // saveActiveTab() further down writes this text.
                                                    // Setting the dirty flag marks it as an edit still
                                                    // to be saved.
                                                    vm.setActiveEditorTab(Tab::raw);
                                                    vm.setRawText(text);
                                                    vm.setRawTextDirty(true);
                                                }}};
        BackupsDialog dialog(files, std::make_shared<BackupStore>(f.fileManager), *f.settings);
        QSignalSpy said(&dialog, &BackupsDialog::statusMessage);
        QCOMPARE(dialog.backups().size(), 1);
        // No row is selected here, and click() does nothing on a disabled button, so this also
        // shows that the dialog opens with a backup selected.
        find<QPushButton>(&dialog, QStringLiteral("backupsRestoreButton"))->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(said.size(), 1);
        // Nothing is written until the user saves.
        QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host second\n"));
        QCOMPARE(vm.rawText(), QStringLiteral("Host first\n"));

        vm.saveActiveTab();
        QCOMPARE(ViewModelFixture::readFile(f.configPath()), QByteArray("Host first\n"));
        // One backup comes from the setup ("Host first") and one from the save just made ("Host
        // second"). The service still uses the stepping clock, so the new one has the later stamp
        // and is listed first.
        const QList<BackupInfo> backups = BackupStore(f.fileManager).list(f.configPath());
        QCOMPARE(backups.size(), 2);
        QCOMPARE(ViewModelFixture::readFile(backups[0].path), QByteArray("Host second\n"));
    }

    void restoreOverUnsavedEditsAsksFirst_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("restored");
        // An empty answer stands for the standard Cancel button; other answers are the object name
        // of the button to press.
        QTest::newRow("cancel keeps the edits") << "" << false;
        QTest::newRow("restore anyway") << "restoreAnywayButton" << true;
    }
    void restoreOverUnsavedEditsAsksFirst() {
        QFETCH(QString, answer);
        QFETCH(bool, restored);
        ViewModelFixture f;
        saveInTurn(*f.files, f.knownHostsPath(), {"h ssh-ed25519 AAAA\n", "i ssh-ed25519 BBBB\n"});
        Restores config, knownHosts;
        knownHosts.unsaved = true;
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        // Selects known_hosts, the file whose unsaved flag is set; the flag for config stays
        // false.
        dialog.setCurrentFile(1);

        // Must exist before restoreSelected(), because the question is asked and answered inside
        // that call. Both branches name the variant type in full, since a conditional expression
        // needs one common type.
        DialogAnswer reply(QStringLiteral("restoreOverUnsavedQuestion"),
                           answer.isEmpty() ? std::variant<QMessageBox::StandardButton, QString>(QMessageBox::Cancel)
                                            : std::variant<QMessageBox::StandardButton, QString>(answer));
        dialog.restoreSelected();
        QCOMPARE(reply.asked.size(), 1);
        // The file holds the key for i, so the single backup holds the one for h. After a cancel
        // the callback must not have run at all, not even with an empty text.
        QCOMPARE(knownHosts.texts, restored ? QStringList{"h ssh-ed25519 AAAA\n"} : QStringList{});
        QVERIFY(config.texts.isEmpty());
    }

    void vanishedBackupGivesAClearMessage() {
        ViewModelFixture f;
        saveInTurn(*f.files, f.configPath(), {"Host first\n", "Host second\n", "Host third\n"});
        Restores config, knownHosts;
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        QCOMPARE(dialog.backups().size(), 2);
        // Deletes the file after the dialog has listed it, so the dialog's list is out of date
        // when Restore is clicked.
        const QString gone = dialog.backups()[0].path;
        QVERIFY(QFile::remove(gone));

        find<QPushButton>(&dialog, QStringLiteral("backupsRestoreButton"))->click();
        QVERIFY(config.texts.isEmpty());
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("backupsStatus"))->text(),
                 QStringLiteral("De backup %1 bestaat niet meer.").arg(gone));
        // The failed restore also refreshes the list: of the two backups only the older one is
        // left. The dialog stays unaccepted, so the user can pick that one.
        QCOMPARE(dialog.backups().size(), 1);
        QVERIFY(dialog.result() != QDialog::Accepted);
    }

    // The preview shows what the restore would do, with the aliases whose ssh -G output changes.
    void previewShowsWhatARestoreChanges() {
        ViewModelFixture f;
        saveInTurn(*f.files, f.configPath(),
                   {"Host web\n  HostName old.example\n", "Host web\n  HostName new.example\n"});
        Restores config, knownHosts;
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        // click() returns while the preview is still open, which is what lets the test look it up
        // among the dialog's children.
        find<QPushButton>(&dialog, QStringLiteral("backupsPreviewButton"))->click();

        auto* preview = find<ChangePreviewDialog>(&dialog, QStringLiteral("backupPreviewDialog"));
        QVERIFY(preview);
        QCOMPARE(preview->hunks().size(), 1);
        // The preview only informs here, so it offers no save. isHidden() asks whether the button
        // itself was hidden, whereas isVisible() is also false when a parent is not shown.
        QVERIFY(find<QPushButton>(preview, QStringLiteral("previewSaveButton"))->isHidden());
        // The comparison finishes in the background. The macro keeps the event loop running while
        // it waits, for at most 20 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(!preview->isAliasComparisonRunning(), 20000);
        // Gathers the items of all lists in the preview, so the check does not depend on which
        // list shows the alias.
        const QStringList aliases = [&] {
            QStringList shown;
            for (const QListWidget* list : preview->findChildren<QListWidget*>())
                for (int i = 0; i < list->count(); ++i)
                    shown.append(list->item(i)->text());
            return shown;
        }();
        // The file's present value comes before the backup's: a restore would take web from
        // new.example back to old.example.
        QVERIFY2(aliases.contains(ChangePreviewDialog::describe(
                     QStringLiteral("web"),
                     {QStringLiteral("hostname"), QStringLiteral("new.example"), QStringLiteral("old.example")})),
                 qPrintable(aliases.join(u'\n')));
        preview->close();
        QVERIFY(config.texts.isEmpty());
    }

    // Checks the rule for what may be removed: of the backups older than the selected one, a text
    // that the file no longer holds keeps its newest copy.
    void removeOlderAsksAndKeepsOnlyCopies() {
        ViewModelFixture f;
        // Backups, newest first: x, x, b, x, b; the file holds x.
        saveInTurn(*f.files, f.configPath(), {"Host b\n", "Host x\n", "Host b\n", "Host x\n", "Host x\n", "Host x\n"});
        Restores config, knownHosts;
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        QCOMPARE(dialog.backups().size(), 5);
        const QList<BackupInfo> before = dialog.backups();
        auto* table = find<QTableView>(&dialog, QStringLiteral("backupsTable"));
        selectRow(table, 0);

        {
            // The inner block ends this answer before the next one is set up for the same
            // question, so each counts only its own.
            DialogAnswer reply(QStringLiteral("removeOlderBackupsQuestion"), QMessageBox::Cancel);
            dialog.removeOlderThanSelected();
            QCOMPARE(reply.asked.size(), 1);
            QCOMPARE(dialog.backups(), before);
        }
        DialogAnswer reply(QStringLiteral("removeOlderBackupsQuestion"), QStringLiteral("removeOlderBackupsButton"));
        dialog.removeOlderThanSelected();
        QCOMPARE(reply.asked.size(), 1);
        // Row 0 is selected, so four are older: x, b, x, b. Both copies of x go because the file
        // holds that text, and the last b goes because a newer copy stays, which makes 3.
        QVERIFY2(reply.asked.first().startsWith(QStringLiteral("3 backup")), qPrintable(reply.asked.first()));
        // The newest, and the newest copy of "Host b", the one text the file no longer holds.
        QCOMPARE(dialog.backups(), (QList<BackupInfo>{before[0], before[2]}));
        QCOMPARE(find<QLabel>(&dialog, QStringLiteral("backupsStatus"))->text(),
                 QStringLiteral("3 backups verwijderd."));
    }

    // From the window: File → Backups…, Restore, Save.
    void restoreFromTheWindowThenSave() {
        App app(QStringLiteral("Host before\n"), QStringLiteral(""));
        // A file with a name of the right form is enough to be listed; it need not have been
        // written by the service.
        app.write(QStringLiteral(".ssh/config.backup-20260101-120000-000-0A1B2C3D"), QStringLiteral("Host restored\n"));
        // The action does not return until the modal dialog closes, so the steps inside it are
        // queued beforehand and run from the dialog's own event loop.
        QTimer::singleShot(0, app.window.get(), [] {
            auto* dialog = qobject_cast<BackupsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // A failed check must not leave the window waiting for the dialog.
            const auto close = qScopeGuard([dialog] {
                // A successful restore has already closed the dialog by now, and reject() would
                // then overwrite its accepted result.
                if (dialog->isVisible())
                    dialog->reject();
            });
            QCOMPARE(dialog->backups().size(), 1);
            find<QPushButton>(dialog, QStringLiteral("backupsRestoreButton"))->click();
        });
        QVERIFY(triggerAction(app.window.get(), QStringLiteral("backupsAction")));
        // The restored text is only in the raw editor at this point; the file on disk keeps its
        // old text until the save action below.
        QCOMPARE(app.vm->activeEditorTab(), Tab::raw);
        QCOMPARE(app.vm->rawText(), QStringLiteral("Host restored\n"));
        QCOMPARE(readFile(app.configPath()), QStringLiteral("Host before\n"));

        QVERIFY(triggerAction(app.window.get(), QStringLiteral("saveAction")));
        QCOMPARE(readFile(app.configPath()), QStringLiteral("Host restored\n"));
        // The save made a backup of its own, so the text that the restore replaced can be brought
        // back too.
        QCOMPARE(readFile(app.vm->lastBackupPath()), QStringLiteral("Host before\n"));
    }

    // The same choice in Preferences, kept in the window's user defaults, and shown by the backups window.
    void keepBackupsInPreferences() {
        App app(QStringLiteral("Host a\n"), QStringLiteral(""));
        QVERIFY(triggerAction(app.window.get(), QStringLiteral("preferencesAction")));
        auto* preferences = app.window->findChild<QDialog*>(QStringLiteral("preferencesDialog"));
        QVERIFY(preferences);
        // Index 2 is the choice by number of days. The value is stored as soon as the controls
        // change, with no confirming button pressed.
        find<QComboBox>(preferences, QStringLiteral("backupsKeepMode"))->setCurrentIndex(2);
        find<QSpinBox>(preferences, QStringLiteral("backupsKeepDays"))->setValue(14);
        QCOMPARE(app.vm->userDefaults().value(BackupRetention::settingsKey), QStringLiteral("days:14"));
        preferences->close();

        QTimer::singleShot(0, app.window.get(), [] {
            auto* dialog = qobject_cast<BackupsDialog*>(QApplication::activeModalWidget());
            QVERIFY(dialog);
            // Nothing in this test closes the dialog otherwise, so the guard ends it after passing
            // checks as well as after a failed one.
            const auto close = qScopeGuard([dialog] {
                if (dialog->isVisible())
                    dialog->reject();
            });
            // This is another dialog with its own controls, so the values can only have reached it
            // through the stored setting.
            QCOMPARE(find<QComboBox>(dialog, QStringLiteral("backupsKeepMode"))->currentIndex(), 2);
            QCOMPARE(find<QSpinBox>(dialog, QStringLiteral("backupsKeepDays"))->value(), 14);
        });
        QVERIFY(triggerAction(app.window.get(), QStringLiteral("backupsAction")));
    }

    void keepBackupsPreferenceIsStored() {
        ViewModelFixture f;
        Restores config, knownHosts;
        {
            BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager),
                                 *f.settings);
            auto* count = find<QSpinBox>(&dialog, QStringLiteral("backupsKeepCount"));
            // The count field belongs to index 1, keeping the last so many, and is hidden until
            // that is chosen. The dialog is never shown here, so isVisible() would be false either
            // way.
            QVERIFY(count->isHidden());
            find<QComboBox>(&dialog, QStringLiteral("backupsKeepMode"))->setCurrentIndex(1);
            QVERIFY(!count->isHidden());
            count->setValue(5);
            QCOMPARE(f.settings->value(BackupRetention::settingsKey), QStringLiteral("last:5"));
        }
        // Written straight to the settings, with the first dialog already destroyed, so the next
        // one must read the mode and the number from the stored text when it is built.
        f.settings->setString(BackupRetention::settingsKey, QStringLiteral("days:14"));
        BackupsDialog dialog(filesOf(f, config, knownHosts), std::make_shared<BackupStore>(f.fileManager), *f.settings);
        QCOMPARE(find<QComboBox>(&dialog, QStringLiteral("backupsKeepMode"))->currentIndex(), 2);
        QCOMPARE(find<QSpinBox>(&dialog, QStringLiteral("backupsKeepDays"))->value(), 14);
    }
};

QTEST_MAIN(BackupsDialogTest)
#include "test_backups_dialog.moc"
