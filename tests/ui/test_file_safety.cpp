// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "file_state_bar.h"
#include "main_window.h"
#include "scratch_home.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

// The window's side of keeping everyone's work: the questions it asks before unsaved work could
// be lost, and the bars it shows about the files on disk.
class TestFileSafety : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void closeAsksFirst_data();
    void closeAsksFirst();
    void quitAndReloadCancelledKeepTheWork();
    void outsideRewriteAsksBeforeSaving();
    void failedLoadShowsABarAndWritesNothing();
    void outsideChangeWithUnsavedEditsShowsABar();
};

namespace {

// Members are destroyed in reverse order, so the window goes first, then the view model it holds
// by raw pointer, and the scratch directory last. Keep them declared in this order.
struct App {
    ScratchHome home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;

    // The defaults give one host and one known_hosts entry. Tests rely on those counts, for
    // example two hosts after one has been added.
    explicit App(const QByteArray& config = "Host web\n  User me\n",
                 const QByteArray& knownHosts = "web ssh-ed25519 AAAA\n") {
        // Both files are on disk before the view model and the window are made, so whatever is
        // read during start-up is this content and a load error can already show when the
        // constructor returns.
        home.writeSsh(QStringLiteral("config"), config);
        home.writeSsh(QStringLiteral("known_hosts"), knownHosts);
        AppCompositionOptions options;
        options.home = home.path();
        options.settingsFile = home.settingsFile();
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get());
        window->show();
        QApplication::setActiveWindow(window.get());
        // An inactive window gives no more than a warning here. press() checks again, because that
        // is where a key needs the active window.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
    }
    QString configPath() const { return home.sshPath(QStringLiteral("config")); }
    QByteArray config() const { return ScratchHome::readFile(configPath()); }
    bool trigger(const char* action) const { return triggerAction(window.get(), QLatin1String(action)); }
    // Window shortcuts need the window active again after a dialog was answered.
    void press(QKeyCombination key) const {
        QApplication::setActiveWindow(window.get());
        // QVERIFY returns from press() alone. The failure is recorded, but the calling test goes
        // on with its next line.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        QTest::keyClick(window.get(), key.key(), key.keyboardModifiers());
    }
};

} // namespace

// Qt Test runs closeAsksFirst() once for each row. The saved column serves twice: it says whether
// the host reaches the file and, inverted, whether the document is still dirty afterwards.
void TestFileSafety::closeAsksFirst_data() {
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closed");
    QTest::addColumn<bool>("saved");
    // The button travels through the table as an int and is cast back to StandardButton where the
    // answer is prepared.
    QTest::newRow("cancel keeps the window and the edit") << int(QMessageBox::Cancel) << false << false;
    QTest::newRow("discard closes without writing") << int(QMessageBox::Discard) << true << false;
    QTest::newRow("save writes, then closes") << int(QMessageBox::Save) << true << true;
}

void TestFileSafety::closeAsksFirst() {
    QFETCH(int, answer);
    QFETCH(bool, closed);
    QFETCH(bool, saved);
    App app;
    QVERIFY(!app.window->isWindowModified());
    QVERIFY(app.trigger("addHostAction"));
    QVERIFY(app.window->isWindowModified());
    QVERIFY(app.window->windowTitle().startsWith(app.configPath()));

    // The answer must be waiting before close() is called. The count is read right after close()
    // without a wait, so the question has to be put and answered inside that call.
    DialogAnswer reply(QStringLiteral("unsavedChangesDialog"), QMessageBox::StandardButton(answer));
    app.window->close();

    QCOMPARE(reply.asked.size(), 1);
    QVERIFY(reply.asked.first().contains(app.configPath()));
    QCOMPARE(app.window->isVisible(), !closed);
    QCOMPARE(app.config().contains("new-host"), saved);
    // Discard closes the window without clearing the dirty mark, so this is compared with saved
    // and not with closed.
    QCOMPARE(app.vm->documentDirty(), !saved);
}

void TestFileSafety::quitAndReloadCancelledKeepTheWork() {
    App app;
    QVERIFY(app.trigger("addHostAction"));
    {
        // Each answer lives in its own block, so its list holds the questions of that one action
        // and the next block starts again from zero.
        DialogAnswer reply(QStringLiteral("unsavedChangesDialog"), QMessageBox::Cancel);
        QVERIFY(app.trigger("quitAction"));
        QCOMPARE(reply.asked.size(), 1);
        QVERIFY(app.window->isVisible());
    }
    {
        DialogAnswer reply(QStringLiteral("unsavedChangesDialog"), QMessageBox::Cancel);
        app.press(Qt::Key_F5);
        QCOMPARE(reply.asked.size(), 1);
        // The two hosts are web from the file and the added one. A reload that went through would
        // leave one.
        QCOMPARE(app.vm->document().hosts.size(), 2);
        QVERIFY(app.vm->documentDirty());
    }
    // Nothing unsaved: no question.
    DialogAnswer none(QStringLiteral("unsavedChangesDialog"), QMessageBox::Cancel, 300);
    QVERIFY(app.trigger("saveAction"));
    app.press(Qt::Key_F5);
    // The wait runs the event loop, so a question that comes some time after the key press would
    // still be recorded.
    QTest::qWait(350);
    QVERIFY(none.asked.isEmpty());
    // close() returns true when the window accepted it. The document was saved above, so nothing
    // holds the window back.
    QVERIFY(app.window->close());
}

void TestFileSafety::outsideRewriteAsksBeforeSaving() {
    App app;
    // The edit comes before the outside write, so the test has both at once: unsaved work in the
    // window and a different text on disk.
    QVERIFY(app.trigger("addHostAction"));
    ScratchHome::writeFile(app.configPath(), "Host theirs\n");
    // The watcher flags the change, and the save asks.
    QTRY_VERIFY(find<FileStateBar>(app.window.get(), QStringLiteral("configFileBar"))->isVisible());

    DialogAnswer reply(QStringLiteral("outsideChangeDialog"), QStringLiteral("outsideChangeOverwrite"));
    app.press(QKeyCombination(Qt::CTRL, Qt::Key_S));

    QCOMPARE(reply.asked.size(), 1);
    QVERIFY(app.config().contains("new-host"));
    // Overwriting replaces the outside text, and exactly one backup of the config must exist
    // afterwards.
    QCOMPARE(ScratchHome::backupsOf(app.configPath()).size(), 1);
    QTRY_VERIFY(!find<FileStateBar>(app.window.get(), QStringLiteral("configFileBar"))->isVisible());
    QVERIFY(!app.window->isWindowModified());
}

void TestFileSafety::failedLoadShowsABarAndWritesNothing() {
    // The byte E9 opens a three-byte sequence in UTF-8, but a newline follows it, so the text
    // cannot be decoded and the load fails.
    const QByteArray broken("Host web\n  User m\xe9\n");
    App app(broken);
    auto* bar = find<FileStateBar>(app.window.get(), QStringLiteral("configFileBar"));
    // There is no retry here: the bar must be up as soon as the window has been built.
    QVERIFY(bar->isVisible());
    QVERIFY2(bar->message().contains(app.vm->configLoadError()), qPrintable(bar->message()));

    // Ctrl+S is tried without an edit and again with one. The comparison is on raw bytes, so even
    // a re-encoded E9 would be noticed.
    app.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
    QVERIFY(app.trigger("addHostAction"));
    app.press(QKeyCombination(Qt::CTRL, Qt::Key_S));
    QCOMPARE(app.config(), broken);
    QVERIFY(find<QLabel>(app.window.get(), QStringLiteral("statusMessageLabel"))
                ->text()
                .startsWith(QStringLiteral("Niet opgeslagen: ")));

    // Save Raw asks first, naming the file; Cancel writes nothing.
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    // Setting the text and marking it dirty are two separate calls on the view model, and the test
    // makes both.
    app.vm->setRawText(QStringLiteral("Host typed\n"));
    app.vm->setRawTextDirty(true);
    DialogAnswer reply(QStringLiteral("saveRawOverFailedLoadDialog"), QMessageBox::Cancel);
    app.press(QKeyCombination(Qt::CTRL | Qt::ALT, Qt::Key_S));
    QCOMPARE(reply.asked.size(), 1);
    QVERIFY(reply.asked.first().contains(app.configPath()));
    QCOMPARE(app.config(), broken);

    // Once the file is mended outside, the bar's Reload loads it (after the unsaved question).
    ScratchHome::writeFile(app.configPath(), "Host mended\n");
    // The added host and the raw text are both still unsaved, so Reload puts its question first.
    // Discard lets it go on.
    DialogAnswer discard(QStringLiteral("unsavedChangesDialog"), QMessageBox::Discard);
    QTest::mouseClick(find<QPushButton>(bar, QStringLiteral("configFileBarReload")), Qt::LeftButton);
    QTRY_VERIFY(!bar->isVisible());
    QCOMPARE(app.vm->document().hosts.first().patterns, QStringList{"mended"});
    // If a question did come, Cancel would make close() return false. The next check therefore
    // also proves that the reload left nothing unsaved.
    DialogAnswer none(QStringLiteral("unsavedChangesDialog"), QMessageBox::Cancel, 100);
    QVERIFY(app.window->close());
}

void TestFileSafety::outsideChangeWithUnsavedEditsShowsABar() {
    App app;
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);
    // The toggle works on the selected entry, and the test selects none itself, so it relies on an
    // entry being selected after loading.
    app.vm->toggleCommentOnSelectedEntry();
    ScratchHome::writeFile(app.home.sshPath(QStringLiteral("known_hosts")), "other ssh-ed25519 OOOO\n");
    auto* bar = find<FileStateBar>(app.window.get(), QStringLiteral("knownHostsFileBar"));
    QTRY_VERIFY(bar->isVisible());
    QVERIFY(bar->message().contains(QStringLiteral("buiten Torvane gewijzigd")));
    // Both the old and the new text hold one entry, so the count alone proves little. The dirty
    // mark is what shows that the edit was kept.
    QCOMPARE(app.vm->knownHostsEntryCount(), 1);
    QVERIFY(app.vm->knownHostsDirty());

    DialogAnswer discard(QStringLiteral("unsavedChangesDialog"), QMessageBox::Discard);
    QTest::mouseClick(find<QPushButton>(bar, QStringLiteral("knownHostsFileBarReload")), Qt::LeftButton);
    // Question and reload both finish within the click, so these checks need no retry.
    QCOMPARE(discard.asked.size(), 1);
    QVERIFY(!bar->isVisible());
    QVERIFY(!app.vm->knownHostsDirty());
    QCOMPARE(app.vm->selectedKnownHostEntry()->hosts, QStringList{"other"});
}

// QTEST_MAIN supplies main() with a QApplication. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestFileSafety)
#include "test_file_safety.moc"
