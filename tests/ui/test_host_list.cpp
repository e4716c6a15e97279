// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"
#include "host_list_model.h"
#include "main_window.h"
#include "ssh_config_view_model.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The host list and the form in the window, for blocks other than plain hosts and for edits and
// filters the editor state refuses or reacts to.
class TestHostList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void rowsShowEveryPatternAndSayWhatTheyAre();
    void matchBlockInTheWindow();
    void formKeystrokeReachesTheRowAndTheDirtyMarkOnce();
    void refusedFormEditShowsInTheFieldAndTheStatusLine_data();
    void refusedFormEditShowsInTheFieldAndTheStatusLine();
    void groupFilterThatHidesTheSelectionEmptiesTheForm();
};

namespace {

// Gives three blocks, and the tests count on their order: 0 is a Host with two patterns, 1 a Match
// block, 2 a Host that is commented out. A "# Group:" line belongs to the block below it, so the
// last one has no group.
const char* const config = "# Group: werk\n"
                           "Host app app.example\n"
                           "  HostName app.example\n"
                           "  User alice\n"
                           "  Port 22\n"
                           "# Group: intern\n"
                           "Match host *.internal\n"
                           "  ProxyJump bastion\n"
                           "# Host retired\n"
                           "#   HostName retired.example\n";

// Each test makes its own, so edits do not carry over. Members are destroyed in reverse order: the
// window goes before the view model it points to, and the directory goes last.
struct App {
    QTemporaryDir home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;

    App() {
        // No test asks for a load, so the config has to exist before the view model and the window
        // are built.
        QDir(home.path()).mkpath(QStringLiteral(".ssh"));
        QFile file(home.filePath(QStringLiteral(".ssh/config")));
        if (!file.open(QIODevice::WriteOnly) || file.write(config) < 0)
            qFatal("cannot write the config");
        file.close();
        AppCompositionOptions options;
        options.home = home.path();
        // Kept in the temporary home, so settings saved by one test do not reach the next.
        options.settingsFile = home.filePath(QStringLiteral("settings.ini"));
        vm = composeViewModel(options);
        window = std::make_unique<MainWindow>(vm.get(), std::nullopt);
        window->resize(1200, 760);
        window->show();
        QApplication::setActiveWindow(window.get());
        // Key presses and focus depend on an active window. A failure only warns, so checks that
        // need no focus can still run.
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
    }
    // Looks up by object name and ends the whole run when nothing matches, so callers may use the
    // result without a null check.
    template <typename T> T* find(const char* name) const {
        T* object = window->findChild<T*>(QLatin1String(name));
        if (!object)
            qFatal("missing %s", name);
        return object;
    }
    QListView* list() const { return find<QListView>("hostList"); }
    // Counts rows as the list shows them, which under a group filter differs from the index in the
    // document.
    QModelIndex row(int at) const { return list()->model()->index(at, 0); }
    void clickRow(int at) {
        // A list view takes its mouse events on the viewport, and visualRect() is in viewport
        // coordinates too.
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, list()->visualRect(row(at)).center());
    }
    QString status() const { return find<QLabel>("statusMessageLabel")->text(); }
};

} // namespace

void TestHostList::rowsShowEveryPatternAndSayWhatTheyAre() {
    App app;
    QCOMPARE(app.row(0).data().toString(), QStringLiteral("app app.example"));
    QCOMPARE(app.row(1).data().toString(), QStringLiteral("Match host *.internal"));
    // The disabled block shows its pattern without the comment mark; only the accessible text
    // below says that it is disabled.
    QCOMPARE(app.row(2).data().toString(), QStringLiteral("retired"));
    // The list's own model speaks for its rows.
    QVERIFY(qobject_cast<HostListModel*>(app.list()->model()));
    QCOMPARE(app.row(0).data(Qt::AccessibleTextRole).toString(), QStringLiteral("app app.example, groups: werk"));
    // The parts come in a fixed order: the row text, then what kind of block it is, then its
    // groups. A part that does not apply is left out, as in "retired, disabled".
    QCOMPARE(app.row(1).data(Qt::AccessibleTextRole).toString(),
             QStringLiteral("Match host *.internal, Match block, groups: intern"));
    QCOMPARE(app.row(2).data(Qt::AccessibleTextRole).toString(), QStringLiteral("retired, disabled"));
    // File text is never markup in a tooltip either.
    QCOMPARE(app.row(1).data(Qt::ToolTipRole).toString(),
             Qt::convertFromPlainText(QStringLiteral("Match host *.internal"), Qt::WhiteSpaceNormal));
}

void TestHostList::matchBlockInTheWindow() {
    App app;
    app.clickRow(1);
    QCOMPARE(app.vm->selectedHostIndex(), std::optional<qsizetype>(1));
    // A Match block can be deleted like a host, but there is nothing to connect to.
    QVERIFY(!app.find<QAction>("connectAction")->isEnabled());
    QVERIFY(app.find<QAction>("deleteHostAction")->isEnabled());

    // The patterns field is the criteria field now.
    QCOMPARE(app.find<QGroupBox>("hostGroupBox")->title(), QStringLiteral("Match"));
    QCOMPARE(app.find<QLabel>("hostPatternsTitle")->text(), QStringLiteral("Match &criteria"));
    // The same widget serves both kinds of block, so this pointer is used again below after the
    // switch to a Host block.
    auto* criteria = app.find<QLineEdit>("hostPatternsField");
    QCOMPARE(criteria->text(), QStringLiteral("host *.internal"));
    criteria->setFocus();
    // Moves the cursor to the end without selecting, so the typing adds to the text instead of
    // replacing it.
    criteria->end(false);
    QTest::keyClicks(criteria, QStringLiteral(" user  ops"));
    const SSHHost& match = app.vm->document().hosts.at(1);
    // The double space must survive: criteria are kept as one string, not split into words and
    // joined again as patterns are.
    QCOMPARE(match.criteria, QStringLiteral("host *.internal user  ops"));
    QVERIFY(match.patterns.isEmpty());
    QCOMPARE(app.row(1).data().toString(), QStringLiteral("Match host *.internal user  ops"));
    // The model's answer to each key press must not rewrite the field while someone is typing in
    // it.
    QCOMPARE(criteria->text(), QStringLiteral("host *.internal user  ops"));

    // Ctrl+Return on a Match block launches nothing and says why.
    app.vm->connectSelectedHost();
    QCOMPARE(app.status(), QStringLiteral("Een Match-blok is geen host en kan niet verbinden. Kies een Host-blok."));

    // Back to a Host block: the field is the patterns field again.
    app.clickRow(0);
    QCOMPARE(app.find<QGroupBox>("hostGroupBox")->title(), QStringLiteral("Host"));
    QCOMPARE(app.find<QLabel>("hostPatternsTitle")->text(), QStringLiteral("Host &patterns (spatie-gescheiden)"));
    QCOMPARE(criteria->text(), QStringLiteral("app app.example"));
    QVERIFY(app.find<QAction>("connectAction")->isEnabled());
}

void TestHostList::formKeystrokeReachesTheRowAndTheDirtyMarkOnce() {
    App app;
    app.clickRow(0);
    auto* patterns = app.find<QLineEdit>("hostPatternsField");
    patterns->setFocus();
    patterns->end(false);
    // The spies start after the row was clicked and the cursor placed, so they count only what the
    // single key press causes.
    QSignalSpy dirty(app.vm.get(), &SSHConfigViewModel::documentDirtyChanged);
    QSignalSpy rows(app.list()->model(), &QAbstractItemModel::dataChanged);
    QSignalSpy changed(app.vm.get(), &SSHConfigViewModel::hostChanged);
    QTest::keyClick(patterns, Qt::Key_2);

    // One change, announced with what the host was; the row follows it and the document is marked
    // edited once, by the editor state, not again by the window.
    QCOMPARE(changed.size(), 1);
    // The second argument carries the host as it was before the edit, while the document already
    // has the new pattern: app.example became app.example2.
    QCOMPARE(changed.first().at(1).value<SSHHost>().patterns, (QStringList{"app", "app.example"}));
    QCOMPARE(app.vm->document().hosts.first().patterns, (QStringList{"app", "app.example2"}));
    QCOMPARE(dirty.size(), 1);
    QVERIFY(app.vm->documentDirty());
    // One dataChanged for one key press: the row is updated once, not again through a second path.
    QCOMPARE(rows.size(), 1);
    QCOMPARE(app.row(0).data().toString(), QStringLiteral("app app.example2"));
    QCOMPARE(patterns->text(), QStringLiteral("app app.example2"));
    QCOMPARE(patterns->cursorPosition(), patterns->text().size());
}

// Qt Test runs the test of the same name once for each row here. The refusal travels as an int and
// is cast back there; "corrected" is a value the same field must accept afterwards.
void TestHostList::refusedFormEditShowsInTheFieldAndTheStatusLine_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QString>("corrected");

    // Empty text cannot be pasted, so the test takes its Backspace branch for this row.
    QTest::newRow("patterns emptied") << "hostPatternsField"
                                      << "" << int(rules::EditRefusal::emptyPatterns) << "web";
    QTest::newRow("port of letters") << "portField"
                                     << "abc" << int(rules::EditRefusal::badPort) << "2222";
    // 65535 is the highest port number there is, so the correction sits exactly on the limit.
    QTest::newRow("port too high") << "portField"
                                   << "70000" << int(rules::EditRefusal::badPort) << "65535";
    QTest::newRow("host name with a space")
        << "hostNameField"
        << "app example" << int(rules::EditRefusal::whiteSpaceInHostName) << "app.example.org";
    QTest::newRow("user with a space") << "userField"
                                       << "al ice" << int(rules::EditRefusal::whiteSpaceInUser) << "bob";
}

void TestHostList::refusedFormEditShowsInTheFieldAndTheStatusLine() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(int, refusal);
    QFETCH(QString, corrected);

    App app;
    app.clickRow(0);
    // A copy from before the edit, to show that a refused edit leaves the whole document as it
    // was.
    const SSHConfigDocument before = app.vm->document();
    auto* edit = app.find<QLineEdit>(qPrintable(field));
    // Pasted, so that the field gets the whole text in one edit.
    edit->setFocus();
    // With everything selected, the paste or the Backspace replaces the old value in one step.
    edit->selectAll();
    if (typed.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        // Typing "70000" key by key would pass through 7, 70, 700 and 7000. Those are valid ports,
        // so they would be stored, and the document would have changed before the refusal.
        QGuiApplication::clipboard()->setText(typed);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    }

    const QString message = SSHConfigViewModel::editRefusalMessage(rules::EditRefusal(refusal));
    QCOMPARE(app.status(), message);
    QCOMPARE(app.vm->document(), before);
    // A refused edit must not mark the document as edited either, or there would be unsaved
    // changes with nothing in them.
    QVERIFY(!app.vm->documentDirty());
    QCOMPARE(edit->text(), typed); // kept, to be corrected
    // The field carries the refusal as a dynamic property, next to the tooltip and the accessible
    // description that give the reason.
    QVERIFY(edit->property("refused").toBool());
    QCOMPARE(edit->toolTip(), message);
    QCOMPARE(edit->accessibleDescription(), message);

    // Another edit elsewhere redraws the form; the refused field keeps what was typed.
    auto* groups = app.find<QLineEdit>("hostGroupsField");
    groups->setFocus();
    groups->end(false);
    // Seven key presses, so the refused text has to outlast a series of edits and not just one.
    QTest::keyClicks(groups, QStringLiteral(", extra"));
    QCOMPARE(edit->text(), typed);
    QVERIFY(edit->property("refused").toBool());

    edit->setFocus();
    edit->selectAll();
    QGuiApplication::clipboard()->setText(corrected);
    // An accepted value must clear the mark and the tooltip, and also reach the document, which is
    // checked last.
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
    QVERIFY(!edit->property("refused").toBool());
    QVERIFY(edit->toolTip().isEmpty());
    const SSHHost host = app.vm->document().hosts.at(0);
    if (field == u"hostPatternsField")
        QCOMPARE(host.patterns, QStringList{corrected});
    else
        QCOMPARE(rules::optionValue(host, edit->accessibleName()).value_or(QString()), corrected);
}

void TestHostList::groupFilterThatHidesTheSelectionEmptiesTheForm() {
    App app;
    app.clickRow(0);
    QVERIFY(app.find<QWidget>("hostDetailView")->isVisible());
    auto* picker = app.find<QComboBox>("groupPicker");
    // findText() gives -1 for an unknown group, which would leave the picker without a choice and
    // fail the next check.
    picker->setCurrentIndex(picker->findText(QStringLiteral("intern")));
    QCOMPARE(app.vm->selectedGroup(), QStringLiteral("intern"));
    // The selected block is in "werk", so the filter hides it. The selection is cleared rather
    // than moved to a block that is still visible.
    QVERIFY(app.vm->selectedHostID().isNull());
    QVERIFY(app.find<QWidget>("noHostPlaceholder")->isVisible());
    QVERIFY(!app.find<QAction>("deleteHostAction")->isEnabled());
    QVERIFY(!app.find<QAction>("connectAction")->isEnabled());

    // A block the filter shows can be picked and edited as before.
    app.clickRow(0);
    // Row 0 of the filtered list is block 1 of the document, the Match block in "intern". The
    // comparison goes by id because the two positions differ.
    QCOMPARE(app.vm->selectedHostID(), app.vm->document().hosts.at(1).id);
    QVERIFY(app.find<QWidget>("hostDetailView")->isVisible());
}

QTEST_MAIN(TestHostList)
#include "test_host_list.moc"
