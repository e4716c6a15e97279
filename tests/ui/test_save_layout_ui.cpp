// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "change_preview_dialog.h"
#include "main_window.h"
#include "scratch_home.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QTimer>
#include <QtTest>

// The window's side of how a save lays out the config: File → Normaliseer opmaak, and the change
// preview before a save, from the File menu or before every Save when the preference says so.
class TestSaveLayoutUi : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void previewShowsTheChangeAndSavesOnSave();
    void saveAsksFirstWhenChosenAndWritesNothingOnClose();
    void formatFileMarksTheDocumentChanged();
};

namespace {

// Serves both as the file's starting content and as the expected bytes when nothing may be
// written, so tabs, the comment and the blank line all count.
const QByteArray handWritten = "# PRODUCTION\nHost web\n\tHostName 10.0.0.1\n\nHost db\n\tHostName 10.0.0.2\n";

struct App {
    ScratchHome home;
    std::unique_ptr<SSHConfigViewModel> vm;
    // Declared after the view model so that it is destroyed first, as it holds a plain pointer to
    // it.
    std::unique_ptr<MainWindow> window;

    App() {
        home.writeSsh(QStringLiteral("config"), handWritten);
        home.writeSsh(QStringLiteral("known_hosts"), "web ssh-ed25519 AAAA\n");
        AppCompositionOptions options;
        options.home = home.path();
        options.settingsFile = home.settingsFile();
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get());
        window->show();
    }
    QByteArray config() const { return ScratchHome::readFile(home.sshPath(QStringLiteral("config"))); }
    void editDb() {
        SSHHost db = vm->host(1);
        QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
        QVERIFY(vm->updateHost(db, 1));
    }
};

// Answers the preview that `trigger` opens, after checking what it shows.
void answerPreview(bool save, const std::function<void()>& trigger, int* hunks) {
    // Must be queued before trigger runs, since trigger does not return until the modal dialog is
    // closed. The copied pointer still refers to the caller's counter, which outlives that call.
    QTimer::singleShot(0, [=] {
        auto* dialog = qobject_cast<ChangePreviewDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        *hunks = int(dialog->hunks().size());
        save ? dialog->accept() : dialog->reject();
    });
    trigger();
}

} // namespace

void TestSaveLayoutUi::previewShowsTheChangeAndSavesOnSave() {
    App app;
    app.editDb();
    // Stays -1 if no dialog appears, which sets that case apart from a preview with 0 hunks.
    int hunks = -1;
    answerPreview(
        true, [&] { QVERIFY(triggerAction(app.window.get(), QLatin1String("previewChangesAction"))); }, &hunks);
    QCOMPARE(hunks, 1);
    // Only the edited block is written anew.
    QCOMPARE(app.config(), QByteArray("# PRODUCTION\nHost web\n\tHostName 10.0.0.1\n\nHost db\n\tHostName 10.0.0.3\n"));
}

void TestSaveLayoutUi::saveAsksFirstWhenChosenAndWritesNothingOnClose() {
    App app;
    // Confirms that the preference starts switched off, so the dialog below comes from setting it.
    QVERIFY(!app.vm->showsChangesBeforeSaving());
    app.vm->setShowsChangesBeforeSaving(true);
    app.editDb();
    int hunks = -1;
    answerPreview(
        false, [&] { QVERIFY(triggerAction(app.window.get(), QLatin1String("saveAction"))); }, &hunks);
    QCOMPARE(hunks, 1);
    // Closing the preview cancels the save: the file is byte for byte as before, and the edit
    // stays pending in the document.
    QCOMPARE(app.config(), handWritten);
    QVERIFY(app.vm->documentDirty());
}

void TestSaveLayoutUi::formatFileMarksTheDocumentChanged() {
    App app;
    QVERIFY(!app.vm->documentDirty());
    // Formatting alone makes the document dirty, without any host being edited; the file is
    // written by the save that follows.
    QVERIFY(triggerAction(app.window.get(), QLatin1String("formatDocumentAction")));
    QVERIFY(app.vm->documentDirty());
    // Needs no answerPreview: with the preference at its default, saving opens no dialog.
    QVERIFY(triggerAction(app.window.get(), QLatin1String("saveAction")));
    // After formatting, the whole file must equal a full render of the document, whereas the
    // preview test expects the untouched blocks to keep their handwritten layout.
    QCOMPARE(QString::fromUtf8(app.config()), app.vm->parser().render(app.vm->document()));
}

QTEST_MAIN(TestSaveLayoutUi)
#include "test_save_layout_ui.moc"
