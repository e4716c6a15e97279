// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The effective-configuration pane inside the window: fed by the selection, the unsaved edits and
// saves, sources that lead back to the host and line, and the Match exec question asked once. Real
// ssh -G on a scratch home.

#include "app_composition.h"
#include "effective_config_view.h"
#include "main_window.h"
#include "scratch_home.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <memory>

using State = EffectiveConfigView::State;

namespace {

// The tests pick blocks by index, counted from 0 over Host and Match blocks alike, without the
// Include: 0 is web, 1 *.internal, 2 the Match, 3 db and 4 the last Host *. Adding a line or block
// shifts the indexes and line numbers that the tests expect.
const QByteArray kConfig = "Include conf.d/extra\n"   // 1
                           "Host web web-alt\n"       // 2
                           "  HostName web.example\n" // 3
                           "  Port 2222\n"            // 4
                           "Host *.internal\n"        // 5
                           "  User ops\n"             // 6
                           "Match host db\n"          // 7
                           "  User dbadmin\n"         // 8
                           "Host db\n"                // 9
                           "  Port 5432\n"            // 10
                           "Host *\n"                 // 11
                           "  ServerAliveInterval 60\n";
const QByteArray kIncluded = "Host web\n"
                             "  IdentityFile ~/.ssh/id_web\n";

// In milliseconds, per wait. It is generous because the waits end as soon as the condition holds,
// so only a failing test takes this long.
constexpr int kReady = 20000;

struct App {
    // Declared first and so destroyed last. The window goes before the view model it was given a
    // pointer to, and both go before the folder with the files.
    ScratchHome home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;

    // Writes the files before open(), because the application reads its configuration as it
    // starts. The included file is written even for a configuration that does not refer to it,
    // which does no harm.
    explicit App(const QByteArray& config = kConfig) {
        home.writeSsh(u"config"_qs, config);
        QDir().mkpath(home.sshPath(u"conf.d"_qs));
        home.writeSsh(u"conf.d/extra"_qs, kIncluded);
        open();
    }
    void open() {
        // Also serves as a restart in the middle of a test. The old window has to go first,
        // because assigning the new view model destroys the one the window points to. The scratch
        // home stays, so files and settings are found again.
        window.reset();
        vm = composeViewModel({home.path(), home.settingsFile()});
        window = std::make_unique<MainWindow>(vm.get());
        window->resize(1200, 900);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }
    EffectiveConfigView* pane() const { return find<EffectiveConfigView>(window.get(), u"effectiveConfigView"_qs); }
    QString configPath() const { return home.sshPath(u"config"_qs); }
    // Looks up the id at the time of the call, so it works on the document as it is after edits, a
    // reload or a restart. The index has to be within the list.
    void select(int block) { vm->setSelectedHostID(vm->document().hosts.at(block).id); }
    QString selectedPatterns() const {
        const auto index = vm->selectedHostIndex();
        return index ? vm->document().hosts.at(*index).patterns.join(u' ') : QString();
    }
    const EffectiveConfigModel::Row* row(const QString& key) const {
        for (const EffectiveConfigModel::Row& row : pane()->model()->rows())
            if (row.key == key)
                return &row;
        return nullptr;
    }
    // Gives a text for a key without a row instead of failing on a null pointer, so that the waits
    // can keep asking while the table is still empty.
    QString value(const QString& key) const { return row(key) ? row(key)->value : u"<none>"_qs; }
    QString caption() const { return find<QLabel>(pane(), u"effectiveConfigCaption"_qs)->text(); }
    // Goes through the table's own model, since that is what the view shows, and scrolls first
    // because a cell outside the viewport cannot be clicked. A key without a row fails the test
    // instead of silently clicking nothing.
    void clickSource(const QString& key) const {
        QTableView* table = find<QTableView>(pane(), u"effectiveConfigTable"_qs);
        const QAbstractItemModel* model = table->model();
        for (int r = 0; r < model->rowCount(); ++r) {
            const QModelIndex index = model->index(r, EffectiveConfigModel::SourceColumn);
            if (index.data(EffectiveConfigModel::KeyRole).toString() == key) {
                table->scrollTo(index);
                QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(index).center());
                return;
            }
        }
        QFAIL(qPrintable(u"no row " + key));
    }
    // Reads the settings file directly rather than asking the application, so it shows what a next
    // start will find. Without a stored answer the result is an empty string.
    QString setting() const {
        QSettings settings(home.settingsFile(), QSettings::IniFormat);
        return settings.value(settings_keys::effectiveConfigMatchExec).toString();
    }
};

} // namespace

class TestEffectivePaneWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void followsSelectionEditsAndSave();
    void blocksWithoutANameAreExplained_data();
    void blocksWithoutANameAreExplained();
    void sourcesLeadToTheirLine();
    void matchExecIsAskedOnceAndRemembered_data();
    void matchExecIsAskedOnceAndRemembered();
};

void TestEffectivePaneWindow::initTestCase() {
    QVERIFY2(!QStandardPaths::findExecutable(u"ssh"_qs).isEmpty(), "the OpenSSH client must be installed");
}

// One long session on purpose: selection, typing, save, reload and deselection follow each other
// in the same window, so each step also shows that the pane lets go of the one before.
void TestEffectivePaneWindow::followsSelectionEditsAndSave() {
    App app;
    // Nothing has been selected by the test yet: the window starts with the first block, and the
    // pane follows it.
    QCOMPARE(app.selectedPatterns(), u"web web-alt"_qs);
    EffectiveConfigView* pane = app.pane();
    QVERIFY(pane && pane->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::Ready, kReady);
    QCOMPARE(pane->alias(), u"web"_qs); // the block's first concrete name
    QCOMPARE(app.value(u"port"_qs), u"2222"_qs);
    QCOMPARE(app.row(u"port"_qs)->source, (ConfigSource{app.configPath(), 4}));
    QCOMPARE(app.value(u"serveraliveinterval"_qs), u"60"_qs);
    QCOMPARE(app.caption(), u"Effectieve configuratie (opgeslagen bestand)"_qs);

    app.select(3); // Host db: the Match block before it applies too
    QTRY_COMPARE_WITH_TIMEOUT(pane->alias(), u"db"_qs, kReady);
    QTRY_COMPARE_WITH_TIMEOUT(app.value(u"user"_qs), u"dbadmin"_qs, kReady);
    QCOMPARE(app.value(u"port"_qs), u"5432"_qs);

    // Typing in the form: the pane shows the text to be saved, without a save.
    app.select(0);
    // Waits for the old value first, so that the 2200 further on can only come from the typing.
    QTRY_COMPARE_WITH_TIMEOUT(app.value(u"port"_qs), u"2222"_qs, kReady);
    auto* port = find<QLineEdit>(app.window.get(), u"portField"_qs);
    QVERIFY(port);
    port->setFocus();
    // Selected, so that the typed digits replace 2222 instead of being added to it.
    port->selectAll();
    QTest::keyClicks(port, u"2200"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(app.value(u"port"_qs), u"2200"_qs, kReady);
    QCOMPARE(app.caption(), u"Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)"_qs);
    QCOMPARE(pane->state(), State::Ready);
    // The pane shows 2200 while the file still has 2222: showing the edit did not save it.
    QVERIFY(ScratchHome::readFile(app.configPath()).contains("Port 2222"));

    // Saved: ssh reads the file again.
    find<QAction>(app.window.get(), u"saveAction"_qs)->trigger();
    QVERIFY(ScratchHome::readFile(app.configPath()).contains("Port 2200"));
    QTRY_COMPARE_WITH_TIMEOUT(app.caption(), u"Effectieve configuratie (opgeslagen bestand)"_qs, kReady);
    QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::Ready, kReady);
    QCOMPARE(app.value(u"port"_qs), u"2200"_qs);

    // Reloaded after another program changed the file and its include.
    ScratchHome::writeFile(app.configPath(), QByteArray(kConfig).replace("Port 2222", "Port 2300"));
    // The Include line in the main file is unchanged, so this shows that a reload also picks up a
    // change made only in the included file.
    app.home.writeSsh(u"conf.d/extra"_qs, "Host web\n  IdentityFile ~/.ssh/id_other\n");
    find<QAction>(app.window.get(), u"reloadAction"_qs)->trigger();
    QTRY_COMPARE_WITH_TIMEOUT(app.value(u"port"_qs), u"2300"_qs, kReady);
    QTRY_COMPARE_WITH_TIMEOUT(app.value(u"identityfile"_qs), u"~/.ssh/id_other"_qs, kReady);

    // Nothing selected: no pane.
    app.vm->setSelectedHostID(QUuid());
    QCOMPARE(pane->state(), State::Empty);
    QVERIFY(!pane->isVisible());
}

void TestEffectivePaneWindow::blocksWithoutANameAreExplained_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("explanation");
    QTest::newRow("wildcard only") << 1 << u"alleen patronen met jokertekens"_qs;
    QTest::newRow("match") << 2 << u"Een Match-blok hoort niet bij één naam"_qs;
}

// The window starts on block 0, for which a run may be under way. The state is checked directly
// after the selection, so the pane has to drop that run at once and must not wait for it.
void TestEffectivePaneWindow::blocksWithoutANameAreExplained() {
    QFETCH(int, block);
    QFETCH(QString, explanation);
    App app;
    app.select(block);
    EffectiveConfigView* pane = app.pane();
    QCOMPARE(pane->state(), State::Empty);
    QVERIFY(pane->isVisible());
    auto* label = find<QLabel>(pane, u"effectiveConfigEmptyLabel"_qs);
    QVERIFY(label && label->isVisible());
    QVERIFY2(label->text().contains(explanation), qPrintable(label->text()));
    // Both are set together, so a screen reader does not go on announcing the explanation of an
    // earlier block.
    QCOMPARE(label->accessibleName(), label->text());

    // A host with a name again: the explanation goes.
    app.select(0);
    QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::Ready, kReady);
    app.vm->setSelectedHostID(QUuid());
    // The general invitation is back, so the text about wildcards or Match did not stick to the
    // label after a host with a name was shown.
    QCOMPARE(label->text(), u"Kies een host om te zien welke waarden ssh gebruikt."_qs);
}

void TestEffectivePaneWindow::sourcesLeadToTheirLine() {
    App app;
    EffectiveConfigView* pane = app.pane();
    QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::Ready, kReady);

    // A line of the main file: the host that holds it, and that line in the raw editor.
    app.clickSource(u"serveraliveinterval"_qs);
    QCOMPARE(app.selectedPatterns(), u"*"_qs);
    QCOMPARE(find<QTabWidget>(app.window.get(), u"editorTabs"_qs)->currentIndex(), 1);
    QCOMPARE(app.vm->activeEditorTab(), SSHConfigViewModel::EditorTab::raw);
    QCOMPARE(find<QPlainTextEdit>(app.window.get(), u"rawTextEditor"_qs)->textCursor().blockNumber() + 1, 12);

    // A line of an included file: its place in the status line; the selection stays.
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    app.select(0);
    QTRY_COMPARE_WITH_TIMEOUT(pane->alias(), u"web"_qs, kReady);
    // Waits for the row as well as the state, because the click needs a table that is filled for
    // web again.
    QTRY_VERIFY_WITH_TIMEOUT(pane->state() == State::Ready && app.row(u"identityfile"_qs), kReady);
    app.clickSource(u"identityfile"_qs);
    QCOMPARE(app.selectedPatterns(), u"web web-alt"_qs);
    QCOMPARE(app.vm->activeEditorTab(), SSHConfigViewModel::EditorTab::structured);
    const QString status = find<QLabel>(app.window.get(), u"statusMessageLabel"_qs)->text();
    // The included file is not open in the editor, so the full path and the line are what the user
    // needs to find the place.
    QVERIFY2(status.contains(app.home.sshPath(u"conf.d/extra"_qs)) && status.contains(u"regel 2"_qs),
             qPrintable(status));
}

void TestEffectivePaneWindow::matchExecIsAskedOnceAndRemembered_data() {
    QTest::addColumn<bool>("agree");
    QTest::newRow("ja") << true;
    QTest::newRow("nee") << false;
}

void TestEffectivePaneWindow::matchExecIsAskedOnceAndRemembered() {
    QFETCH(bool, agree);
    // Block 0 is the Match and block 1 is Host web, which is why 1 is selected. No other line sets
    // a User, so "viaexec" can only appear when ssh has run the command and it succeeded.
    App app("Match host web exec \"true\"\n  User viaexec\nHost web\n  Port 1\n");
    app.select(1);
    EffectiveConfigView* pane = app.pane();
    QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::NeedsConsent, kReady);
    // Reaching the question must not store an answer by itself; until the user chooses, the
    // setting stays empty.
    QCOMPARE(app.setting(), QString());

    find<QPushButton>(pane, u"effectiveConfigConsentButton"_qs)->click();
    QMessageBox* box = nullptr;
    // The click returns before there is an answer, so the box is waited for here and answered by
    // the test. The inner assignment keeps the pointer for the lines that follow.
    QTRY_VERIFY((box = app.window->findChild<QMessageBox*>(u"matchExecConsentBox"_qs)) && box->isVisible());
    QVERIFY(box->text().startsWith(u"De configuratie bevat Match exec"_qs));
    QPushButton* answer = find<QPushButton>(box, agree ? u"matchExecConsentYes"_qs : u"matchExecConsentNo"_qs);
    QCOMPARE(answer->text(), agree ? u"Ja"_qs : u"Nee"_qs);
    answer->click();
    QCOMPARE(app.setting(), agree ? u"yes"_qs : u"no"_qs);
    if (agree) {
        QTRY_COMPARE_WITH_TIMEOUT(pane->state(), State::Ready, kReady);
        QCOMPARE(app.value(u"user"_qs), u"viaexec"_qs);
    } else {
        // Nothing is expected to happen after a refusal, so there is no change to wait for. The
        // pause gives a run started by mistake the time to show up as another state.
        QTest::qWait(200);
        QCOMPARE(pane->state(), State::NeedsConsent);
    }

    // The next start remembers the answer.
    app.open();
    app.select(1);
    // The button is not clicked in this second session: after "Ja" the pane goes on to a result by
    // itself, and after "Nee" it waits as before. The last check makes sure that no question box
    // came up with it.
    QTRY_COMPARE_WITH_TIMEOUT(app.pane()->state(), agree ? State::Ready : State::NeedsConsent, kReady);
    QVERIFY(!app.window->findChild<QMessageBox*>(u"matchExecConsentBox"_qs));
}

QTEST_MAIN(TestEffectivePaneWindow)
#include "test_effective_pane_window.moc"
