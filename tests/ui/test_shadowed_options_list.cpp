// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The hosts whose options ssh takes from an earlier block instead: a badge in the host list and a list of
// every such option from the View menu. Scratch home only.

#include "app_composition.h"
#include "host_list_model.h"
#include "host_row_delegate.h"
#include "main_window.h"
#include "scratch_home.h"
#include "shadowed_options_dialog.h"
#include "ssh_config_view_model.h"
#include "ui_style.h"
#include "widget_lookup.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QListView>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

#include <memory>

namespace {

// Host * stands first, so its User and ServerAliveInterval win: web loses two options and api one.
// The Port lines lose nothing, because Host * sets no port and web's block does not apply to db.
// The lower-case "user" and the "=" form must count like the usual spelling. The numbers at the
// line ends matter: the expected texts cite them, so inserting a line shifts those too.
const QByteArray kConfig = "Host *\n"                   // 1
                           "  User everyone\n"          // 2
                           "  ServerAliveInterval 60\n" // 3
                           "Host web\n"                 // 4
                           "  user bob\n"               // 5
                           "  ServerAliveInterval=10\n" // 6
                           "  Port 2222\n"              // 7
                           "# Host old\n"               // 8  a disabled block is no block to ssh
                           "#   User nobody\n"          // 9
                           "Host db\n"                  // 10
                           "  Port 5432\n"              // 11
                           "Host api\n"                 // 12
                           "  User carol\n";            // 13

// Members are destroyed in reverse order, and that order is needed: the window holds a plain
// pointer to the view model, so the view model is declared before it and outlives it.
struct App {
    ScratchHome home;
    std::unique_ptr<SSHConfigViewModel> vm;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QAbstractItemModelTester> tester;

    // A test that needs more files than the config passes its own scratch home as "in", filled
    // beforehand and declared before the App so that it outlives it. Otherwise the member home is
    // used.
    explicit App(const QByteArray& config, const ScratchHome* in = nullptr) {
        const ScratchHome& at = in ? *in : home;
        // The config has to be on disk before the view model is composed, as nothing in this
        // constructor loads it again afterwards.
        at.writeSsh(u"config"_qs, config);
        vm = composeViewModel({at.path(), at.settingsFile()});
        window = std::make_unique<MainWindow>(vm.get());
        window->resize(1200, 900);
        window->show();
        QApplication::setActiveWindow(window.get());
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The tester watches the model for the rest of the test and reports a broken model
        // contract, such as a wrong row count around an insert, as a test failure.
        tester =
            std::make_unique<QAbstractItemModelTester>(model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    QListView* list() const { return find<QListView>(window.get(), u"hostList"_qs); }
    HostListModel* model() const { return qobject_cast<HostListModel*>(list()->model()); }
    // One number per row now in the list, top to bottom, so a search shortens the result. A row
    // without a value for the role reads as 0, which is what toInt() makes of an invalid variant.
    QList<int> counts() const {
        QList<int> result;
        for (int row = 0; row < model()->rowCount(); ++row)
            result.append(model()->index(row).data(HostListModel::ShadowedCountRole).toInt());
        return result;
    }
    // Compares the first pattern only, and exactly; a null id comes back when no host has it.
    QUuid idOf(const QString& pattern) const {
        for (const SSHHost& host : vm->document().hosts) {
            if (host.patterns.value(0) == pattern)
                return host.id;
        }
        return {};
    }
    // Looks the dialog up after the action has returned, so it relies on the action leaving the
    // dialog open instead of waiting for it to close. Null stands for each way to fail, and
    // callers check it before use.
    ShadowedOptionsDialog* openList() const {
        if (!triggerAction(window.get(), u"showShadowedOptionsAction"_qs))
            return nullptr;
        auto* dialog = find<ShadowedOptionsDialog>(window.get(), u"shadowedOptionsDialog"_qs);
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    }
};

// The rows of the signals that announced a new badge count, one list per signal.
QList<QList<int>> badgeSignals(const QSignalSpy& spy) {
    QList<QList<int>> result;
    for (const QList<QVariant>& arguments : spy) {
        // Argument 2 of dataChanged is the list of roles. A signal with an empty list, Qt's way to
        // say that all roles may have changed, is skipped too: the badge role has to be named.
        if (!arguments.at(2).value<QList<int>>().contains(HostListModel::ShadowedCountRole))
            continue;
        QList<int> rows;
        // Both ends of the range belong to it: a signal from row 3 to row 4 gives {3, 4}.
        for (int row = arguments.at(0).toModelIndex().row(); row <= arguments.at(1).toModelIndex().row(); ++row)
            rows.append(row);
        result.append(rows);
    }
    return result;
}

// Each cell needs an item, since item() returns null for a cell that was never filled.
QStringList tableRow(const QTableWidget* table, int row) {
    QStringList texts;
    for (int column = 0; column < table->columnCount(); ++column)
        texts.append(table->item(row, column)->text());
    return texts;
}

} // namespace

// The slots that need a window each build an App of their own, so edits made in one do not reach
// the next.
class TestShadowedOptionsList : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void badgesCountShadowedOptionsAndAnnounceOnlyChangedRows();
    void badgeColourIsReadable_data();
    void badgeColourIsReadable();
    void listNamesEveryShadowedOptionAndShowsItsHost();
    void hostsOfIncludedFilesAreFlaggedToo();
};

void TestShadowedOptionsList::badgesCountShadowedOptionsAndAnnounceOnlyChangedRows() {
    App app(kConfig);
    // Rows: Host *, web, old (disabled), db, api.
    QTRY_COMPARE(app.counts(), (QList<int>{0, 2, 0, 0, 1}));
    // The count is appended to the host's name, singular for one, and left out altogether at zero,
    // as for db.
    QCOMPARE(app.model()->index(1).data(Qt::AccessibleTextRole).toString(), u"web, 2 overridden options"_qs);
    QCOMPARE(app.model()->index(4).data(Qt::AccessibleTextRole).toString(), u"api, 1 overridden option"_qs);
    QCOMPARE(app.model()->index(3).data(Qt::AccessibleTextRole).toString(), u"db"_qs);

    // Host * stops setting User: web keeps one, api has none, and only those two rows hear of it.
    QSignalSpy spy(app.model(), &QAbstractItemModel::dataChanged);
    SSHHost first = app.vm->host(0);
    first.items.removeFirst();
    app.vm->updateHost(first, 0);
    QTRY_COMPARE(app.counts(), (QList<int>{0, 1, 0, 0, 0}));
    // Two signals rather than one range from 1 to 4, because rows 2 and 3 in between kept their
    // counts.
    QCOMPARE(badgeSignals(spy), (QList<QList<int>>{{1}, {4}}));
    QCOMPARE(app.model()->index(4).data(Qt::AccessibleTextRole).toString(), u"api"_qs);

    // The counts follow the hosts, not the rows: a search that hides web keeps them, and showing it again
    // shows its badge.
    app.vm->setSearchText(u"api"_qs);
    // Only api's row is left, and its count has been 0 since User went from Host *. There is no
    // polling here, so the filter must have taken effect when setSearchText returns.
    QCOMPARE(app.counts(), QList<int>{0});
    app.vm->setSearchText(QString());
    QCOMPARE(app.counts(), (QList<int>{0, 1, 0, 0, 0}));

    // Neighbouring rows whose counts change are announced together; the same counts again not at all.
    spy.clear();
    // Hands the counts straight to the model, whatever the config says. web keeps its 1, while db
    // goes from 0 to 3 and api from 0 to 4, so a single signal for rows 3 and 4 is due.
    app.model()->setShadowedCounts({{app.idOf(u"web"_qs), 1}, {app.idOf(u"db"_qs), 3}, {app.idOf(u"api"_qs), 4}});
    QCOMPARE(badgeSignals(spy), (QList<QList<int>>{{3, 4}}));
    spy.clear();
    app.model()->setShadowedCounts({{app.idOf(u"web"_qs), 1}, {app.idOf(u"db"_qs), 3}, {app.idOf(u"api"_qs), 4}});
    QCOMPARE(badgeSignals(spy), QList<QList<int>>());
}

void TestShadowedOptionsList::badgeColourIsReadable_data() {
    QTest::addColumn<bool>("dark");
    QTest::addColumn<bool>("selected");
    QTest::newRow("light") << false << false;
    QTest::newRow("light, selected") << false << true;
    QTest::newRow("dark") << true << false;
    QTest::newRow("dark, selected") << true << true;
}

void TestShadowedOptionsList::badgeColourIsReadable() {
    QFETCH(bool, dark);
    QFETCH(bool, selected);
    const QPalette palette = dark ? ui::darkDesktopPalette() : QApplication::palette();
    // A list is drawn with other palette colours when its window is inactive, so each pair of
    // badge and background is taken from the same group.
    for (const bool active : {true, false}) {
        const QPalette::ColorGroup group = active ? QPalette::Active : QPalette::Inactive;
        const QColor background = palette.color(group, selected ? QPalette::Highlight : QPalette::Base);
        const QColor badge = HostRowDelegate::shadowedBadgeColor(palette, selected, active);
        QVERIFY2(ui::contrastRatio(badge, background) >= ui::graphicContrast,
                 qPrintable(QStringLiteral("%1 on %2").arg(badge.name(), background.name())));
    }
}

void TestShadowedOptionsList::listNamesEveryShadowedOptionAndShowsItsHost() {
    App app(kConfig);
    QTRY_COMPARE(app.counts(), (QList<int>{0, 2, 0, 0, 1}));
    // The starting state is the opposite of what showing a host must lead to: another host
    // selected, web and api hidden by the search, and the raw tab in front. The checks after the
    // double click can then pass only if each of these was changed.
    app.vm->setSelectedHostID(app.idOf(u"db"_qs));
    app.vm->setSearchText(u"db"_qs);
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);

    ShadowedOptionsDialog* dialog = app.openList();
    QVERIFY(dialog);
    auto* table = find<QTableWidget>(dialog, u"shadowedOptionsTable"_qs);
    QVERIFY(table);
    // web's two and api's one, although the search hides both hosts: the table does not follow the
    // filter.
    QCOMPARE(table->rowCount(), 3);
    QCOMPARE(tableRow(table, 0), (QStringList{u"web"_qs, u"user"_qs, u"bob"_qs, u"overridden by Host *, line 2"_qs}));
    QCOMPARE(tableRow(table, 1),
             (QStringList{u"web"_qs, u"ServerAliveInterval"_qs, u"10"_qs, u"overridden by Host *, line 3"_qs}));
    QCOMPARE(tableRow(table, 2), (QStringList{u"api"_qs, u"User"_qs, u"carol"_qs, u"overridden by Host *, line 2"_qs}));
    QList<QWidget*> controls{table};
    for (QAbstractButton* button : dialog->findChildren<QAbstractButton*>())
        controls.append(button);
    for (const QWidget* control : std::as_const(controls)) {
        if (!control->isVisible())
            continue; // the table's own corner button
        QVERIFY2(!control->objectName().isEmpty() && !control->accessibleName().isEmpty(),
                 qPrintable(control->metaObject()->className() + (u' ' + control->objectName())));
    }

    // A double click on api's row: the search that hid it is cleared, api is selected in the form's tab.
    const QPoint api = table->visualRect(table->model()->index(2, 0)).center();
    // A real double click starts with a plain click, so one is sent first. Both go to the
    // viewport, because visualRect() gives its coordinates.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, api);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, api);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app.vm->selectedHostID(), app.idOf(u"api"_qs));
    QCOMPARE(app.vm->searchText(), QString());
    QCOMPARE(app.vm->activeEditorTab(), SSHConfigViewModel::EditorTab::structured);
    // Row 4 exists only once the search is cleared and all five rows are back.
    QCOMPARE(app.list()->selectionModel()->selectedRows().value(0).row(), 4);

    // From the keyboard: the first row is current, Enter shows web.
    dialog = app.openList();
    QVERIFY(dialog);
    // The table is looked up again because it belongs to the dialog just opened, which need not be
    // the earlier one. No cell is made current here, so Enter depends on the dialog having done
    // that itself.
    table = find<QTableWidget>(dialog, u"shadowedOptionsTable"_qs);
    table->setFocus();
    QTest::keyClick(table, Qt::Key_Return);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(app.vm->selectedHostID(), app.idOf(u"web"_qs));
}

void TestShadowedOptionsList::hostsOfIncludedFilesAreFlaggedToo() {
    ScratchHome home;
    // The folder for the included file is made first, and the file is written before App composes
    // the view model that reads the Include.
    QDir(home.path()).mkpath(u".ssh/config.d"_qs);
    home.writeSsh(u"config.d/work"_qs, "Host *\n"
                                       "  User x\n"
                                       "Host inner\n"
                                       "  User y\n");
    App app("Include config.d/work\n"
            "Host main\n"
            "  User z\n",
            &home);
    // Rows: main, the caption, *, inner. main's User comes from the included Host * first.
    QTRY_COMPARE(app.counts(), (QList<int>{1, 0, 0, 1}));
    QCOMPARE(app.model()->index(3).data(Qt::AccessibleTextRole).toString(),
             u"inner, read-only, uit config.d/work, 1 overridden option"_qs);

    ShadowedOptionsDialog* dialog = app.openList();
    QVERIFY(dialog);
    auto* table = find<QTableWidget>(dialog, u"shadowedOptionsTable"_qs);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(tableRow(table, 0), (QStringList{u"main"_qs, u"User"_qs, u"z"_qs, u"overridden by Host *, line 2"_qs}));
    QCOMPARE(tableRow(table, 1),
             (QStringList{u"inner (uit config.d/work)"_qs, u"User"_qs, u"y"_qs, u"overridden by Host *, line 2"_qs}));
    // The button acts on the table's current row, so inner's row is made current before the click.
    table->setCurrentCell(1, 0);
    find<QAbstractButton>(dialog, u"shadowedOptionsShowHostButton"_qs)->click();
    QTRY_VERIFY(!dialog->isVisible());
    // Included hosts are selected by their index among themselves: * is 0 and inner is 1, with
    // main and the caption not counted.
    QCOMPARE(app.vm->shownSelectedIncludedHostIndex(), std::optional<qsizetype>(1));
}

// The macro's main creates the QApplication that the widgets need. The .moc include after it is
// required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestShadowedOptionsList)
#include "test_shadowed_options_list.moc"
