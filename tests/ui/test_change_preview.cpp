// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "change_preview_dialog.h"
#include "ui_style.h"

#include <QAbstractItemModelTester>
#include <QAccessible>
#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableView>
#include <QtTest>

// The save preview as the user meets it: the diff with its numbers and colours, keys that jump between
// changes, Save and Close, and the list of aliases whose configuration changes.
class TestChangePreview : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs slots by name: the one ending in _data fills a table, then the slot without
    // that ending runs once for each row. Renaming one of the two without the other breaks the
    // pair.
    void showsRemovedAndAddedLinesWithNumbers_data();
    void showsRemovedAndAddedLinesWithNumbers();
    void missingFinalNewlineHasItsOwnRow();
    void keysMoveBetweenChanges();
    void buttonsDecide_data();
    void buttonsDecide();
    void equalTextsSayNoChanges();
    void aliasSectionShowsResultsUntilComplete();
    void controlsHaveNames();
};

namespace {
// Two changes far enough apart to be two hunks: web-1's HostName, and a new User for db-1.
const QString diskText = QStringLiteral("Host web-1\n"
                                        "    HostName 10.0.0.1\n"
                                        "    User ops\n"
                                        "\n"
                                        "Host web-2\n"
                                        "    HostName 10.0.0.3\n"
                                        "    User ops\n"
                                        "\n"
                                        "Host web-3\n"
                                        "    HostName 10.0.0.4\n"
                                        "\n"
                                        "Host db-1\n"
                                        "    HostName 10.0.1.1\n");
const QString savedText = QStringLiteral("Host web-1\n"
                                         "    HostName 10.0.0.2\n"
                                         "    User ops\n"
                                         "\n"
                                         "Host web-2\n"
                                         "    HostName 10.0.0.3\n"
                                         "    User ops\n"
                                         "\n"
                                         "Host web-3\n"
                                         "    HostName 10.0.0.4\n"
                                         "\n"
                                         "Host db-1\n"
                                         "    HostName 10.0.1.1\n"
                                         "    User dba\n");

// Looks the table up by object name, and findChild gives null when no child has that name. The
// tests use the result at once, so the name has to stay the same as in the dialog.
QTableView* diffView(QDialog& dialog) {
    return dialog.findChild<QTableView*>(QStringLiteral("previewDiffView"));
}

// The row whose line column reads `text`, or -1.
int rowOf(QAbstractItemModel* model, const QString& text) {
    // The whole text must match, marker included: a line indented by four spaces reads as its
    // marker, one space, then the four spaces. With equal rows the topmost wins.
    for (int r = 0; r < model->rowCount(); ++r)
        if (model->index(r, 2).data().toString() == text)
            return r;
    return -1;
}

// The factory hands ownership of the style to the caller, hence the unique_ptr. The palette is
// returned by value and outlives the style, which is deleted on return.
QPalette lightPalette() {
    std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
    return fusion->standardPalette();
}

// Starts from the light palette and lets the application's own ui function turn it dark, so the
// dark rows test against the colours that function yields.
QPalette darkPalette() {
    return ui::darkDesktopPalette(lightPalette());
}

// Keyboard focus exists only in an active window, so the tests that send keys or ask for
// hasFocus() call this first. The wait runs the event loop until the window is active or the time
// is up.
void showActive(QDialog& dialog) {
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
}
} // namespace

// The palette column holds the palette in force when the checks run, not the one at the start. For
// "light, then dark" it is therefore the dark one, and the flag makes the test begin with the
// light one.
void TestChangePreview::showsRemovedAndAddedLinesWithNumbers_data() {
    QTest::addColumn<QPalette>("palette");
    QTest::addColumn<bool>("switchAfterwards"); // the desktop changes theme while the dialog is open
    QTest::newRow("light") << lightPalette() << false;
    QTest::newRow("dark") << darkPalette() << false;
    QTest::newRow("light, then dark") << darkPalette() << true;
}

// Finds four known rows by their text, then checks their order, their line numbers and their
// colours. All expectations are the same for the three palettes, except the background of
// unchanged lines, which comes from the palette itself.
void TestChangePreview::showsRemovedAndAddedLinesWithNumbers() {
    QFETCH(QPalette, palette);
    QFETCH(bool, switchAfterwards);
    const QPalette saved = QApplication::palette();
    // The palette belongs to the whole application, and a failing QVERIFY leaves the function
    // early. The guard puts the old palette back on that path too, so the next row doesn't inherit
    // this one's colours.
    const auto restore = qScopeGuard([&] { QApplication::setPalette(saved); });
    QApplication::setPalette(switchAfterwards ? lightPalette() : palette);

    ChangePreviewDialog dialog(QStringLiteral("/home/u/.ssh/config"), diskText, savedText);
    QVERIFY(dialog.windowTitle().contains(QStringLiteral("Wijzigingen bekijken")));
    QVERIFY(dialog.windowTitle().contains(QStringLiteral("/home/u/.ssh/config")));
    if (switchAfterwards) {
        // The dialog has to exist and be on screen before the palette changes, or this row would
        // only repeat the plain dark one.
        showActive(dialog);
        QApplication::setPalette(palette);
        // Lets pending events reach the dialog before any colour is read.
        QApplication::processEvents();
    }
    QAbstractItemModel* model = diffView(dialog)->model();
    // Checks the model against the rules of QAbstractItemModel and reports a breach as a test
    // failure. It watches the model for as long as it lives, here to the end of the test.
    QAbstractItemModelTester tester(model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    const int removed = rowOf(model, QStringLiteral("-     HostName 10.0.0.1"));
    const int added = rowOf(model, QStringLiteral("+     HostName 10.0.0.2"));
    const int context = rowOf(model, QStringLiteral("      User ops"));
    const int appended = rowOf(model, QStringLiteral("+     User dba"));
    // Also proves that all four rows were found: once removed is at least 0, the other three must
    // be larger, so none of them can be the -1 of rowOf.
    QVERIFY(removed >= 0 && added == removed + 1 && context == added + 1 && appended > context);
    // Column 0 holds the line number on disk and column 1 the one in the text to save. A removed
    // line has only the first and an added line only the second; the other cell is empty.
    QCOMPARE(model->index(removed, 0).data().toString(), QStringLiteral("2"));
    QCOMPARE(model->index(removed, 1).data().toString(), QString());
    QCOMPARE(model->index(added, 0).data().toString(), QString());
    QCOMPARE(model->index(added, 1).data().toString(), QStringLiteral("2"));
    QCOMPARE(model->index(context, 0).data().toString(), QStringLiteral("3"));
    QCOMPARE(model->index(context, 1).data().toString(), QStringLiteral("3"));
    QCOMPARE(model->index(appended, 1).data().toString(), QStringLiteral("14"));

    // Removed, added and unchanged lines look different, and every line reads on its own background.
    const auto background = [&](int row) {
        return model->index(row, 2).data(Qt::BackgroundRole).value<QBrush>().color();
    };
    const auto foreground = [&](int row, int column) {
        return model->index(row, column).data(Qt::ForegroundRole).value<QBrush>().color();
    };
    QVERIFY(background(removed) != background(added));
    QVERIFY(background(removed) != background(context));
    QVERIFY(background(added) != background(context));
    // After a switch this must be the Base of the new palette; a colour kept from before the
    // switch fails here.
    QCOMPARE(background(context), palette.color(QPalette::Base));
    // Both the line number and the text are measured against the background of the text cell, with
    // ui::textContrast as the lowest ratio allowed.
    for (int row : {removed, added, context})
        for (int column : {0, 2})
            QVERIFY2(ui::contrastRatio(foreground(row, column), background(row)) >= ui::textContrast,
                     qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
}

// Both lines differ, the first by its CR and the second by its missing LF. The diff thus removes
// both and then adds both: "- Host a" with the CR sign, "-   User b", the backslash row, then "+
// Host a".
void TestChangePreview::missingFinalNewlineHasItsOwnRow() {
    // A save that adds the final LF changes the last line only by its end; the row after it says so, and
    // a CR the save drops is shown rather than hidden.
    ChangePreviewDialog dialog(QStringLiteral("config"), QStringLiteral("Host a\r\n  User b"),
                               QStringLiteral("Host a\n  User b\n"));
    QAbstractItemModel* model = diffView(dialog)->model();
    const int removedLast = rowOf(model, QStringLiteral("-   User b"));
    // Above 0 rather than at least 0, because the removed first line has to stand above it.
    QVERIFY(removedLast > 0);
    QVERIFY(model->index(removedLast + 1, 2).data().toString().startsWith(u'\\'));
    // The backslash row is a remark about the line above and not a line of the file, so it has no
    // number.
    QCOMPARE(model->index(removedLast + 1, 0).data().toString(), QString());
    QCOMPARE(model->index(removedLast + 2, 2).data().toString(), QStringLiteral("+ Host a"));
    // The dropped CR appears as the visible sign U+240D at the end of the line. Without it the
    // removed and the added "Host a" would look the same.
    QCOMPARE(rowOf(model, QStringLiteral("- Host a\u240D")), removedLast - 1);
}

void TestChangePreview::keysMoveBetweenChanges() {
    ChangePreviewDialog dialog(QStringLiteral("config"), diskText, savedText);
    showActive(dialog);
    QTableView* view = diffView(dialog);
    // The dialog opens on the first of its two changes, with the focus in the table, so keys work
    // without a click.
    QCOMPARE(dialog.hunks().size(), 2);
    QCOMPARE(dialog.currentHunk(), 0);
    QVERIFY(view->hasFocus());
    auto* next = dialog.findChild<QPushButton*>(QStringLiteral("previewNextChangeButton"));
    auto* previous = dialog.findChild<QPushButton*>(QStringLiteral("previewPreviousChangeButton"));
    QVERIFY(next->isEnabled());
    QVERIFY(!previous->isEnabled());
    // Reads the text column of the current row, whichever column the cursor is in, and looks again
    // at each call.
    const auto currentLine = [&] { return view->currentIndex().siblingAtColumn(2).data().toString(); };
    QCOMPARE(currentLine(), QStringLiteral("@@ -1,5 +1,5 @@"));

    QTest::keyClick(view, Qt::Key_N);
    QCOMPARE(dialog.currentHunk(), 1);
    QCOMPARE(currentLine(), QStringLiteral("@@ -11,3 +11,4 @@"));
    QVERIFY(!next->isEnabled());
    QVERIFY(previous->isEnabled());
    QTest::keyClick(view, Qt::Key_N); // at the last change it stays
    QCOMPARE(dialog.currentHunk(), 1);

    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(dialog.currentHunk(), 0);
    // Alt+Down does the same as N, and Alt+Up further on the same as P.
    QTest::keyClick(view, Qt::Key_Down, Qt::AltModifier);
    QCOMPARE(dialog.currentHunk(), 1);
    // Arrow keys walk the lines; P then goes back to the start of the change the cursor is in.
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down);
    // The current change follows the cursor: two rows below the header it is still the second one.
    QCOMPARE(dialog.currentHunk(), 1);
    QTest::keyClick(view, Qt::Key_Up, Qt::AltModifier);
    QCOMPARE(currentLine(), QStringLiteral("@@ -11,3 +11,4 @@"));
    // The cursor now stands on the header of the second change, so this press goes on to the
    // change before it.
    QTest::keyClick(view, Qt::Key_P);
    QCOMPARE(dialog.currentHunk(), 0);
    QTest::mouseClick(next, Qt::LeftButton);
    QCOMPARE(dialog.currentHunk(), 1);
    QCOMPARE(dialog.result(), 0); // navigation decides nothing
    // A rejected dialog has result 0 as well, so it is the visible window that shows no key closed
    // it.
    QVERIFY(dialog.isVisible());
}

void TestChangePreview::buttonsDecide_data() {
    QTest::addColumn<QString>("button"); // empty: press Escape
    QTest::addColumn<int>("result");
    // The column is declared as int, so the enum value is cast to match it.
    QTest::newRow("Save") << QStringLiteral("previewSaveButton") << int(QDialog::Accepted);
    QTest::newRow("Close") << QStringLiteral("previewCloseButton") << int(QDialog::Rejected);
    QTest::newRow("Escape") << QString() << int(QDialog::Rejected);
}

void TestChangePreview::buttonsDecide() {
    QFETCH(QString, button);
    QFETCH(int, result);
    ChangePreviewDialog dialog(QStringLiteral("config"), diskText, savedText);
    showActive(dialog);
    // The spy has to be in place before the key or click, since finished is emitted while that is
    // handled.
    QSignalSpy finished(&dialog, &QDialog::finished);
    if (button.isEmpty())
        QTest::keyClick(diffView(dialog), Qt::Key_Escape);
    else
        QTest::mouseClick(dialog.findChild<QPushButton*>(button), Qt::LeftButton);
    // A result of 0 is also what an untouched dialog has. For Close and Escape, this signal and
    // the hidden window are what show that a decision was made.
    QCOMPARE(finished.count(), 1);
    QCOMPARE(dialog.result(), result);
    QVERIFY(!dialog.isVisible());
}

void TestChangePreview::equalTextsSayNoChanges() {
    ChangePreviewDialog dialog(QStringLiteral("config"), diskText, diskText);
    showActive(dialog);
    QVERIFY(dialog.hunks().isEmpty());
    // With no hunks there is no current one, and -1 says so.
    QCOMPARE(dialog.currentHunk(), -1);
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("previewNoChangesLabel"));
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Geen wijzigingen"));
    QVERIFY(!diffView(dialog)->isVisible());
    // The key goes to the dialog because the table is hidden.
    QTest::keyClick(&dialog, Qt::Key_N); // nothing to go to, nothing breaks
    QCOMPARE(dialog.currentHunk(), -1);
    QVERIFY(!dialog.findChild<QPushButton*>(QStringLiteral("previewNextChangeButton"))->isEnabled());
}

// Follows one comparison through its order of calls: begin, then results and progress as they come
// in, then finish. A second round checks that begin starts afresh.
void TestChangePreview::aliasSectionShowsResultsUntilComplete() {
    ChangePreviewDialog dialog(QStringLiteral("config"), diskText, savedText);
    showActive(dialog);
    auto* box = dialog.findChild<QWidget*>(QStringLiteral("previewAliasBox"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("previewAliasList"));
    auto* progress = dialog.findChild<QProgressBar*>(QStringLiteral("previewAliasProgress"));
    auto* capped = dialog.findChild<QLabel*>(QStringLiteral("previewAliasCappedNote"));
    QVERIFY(!box->isVisible()); // known_hosts previews have no such section

    dialog.beginAliasComparison();
    QVERIFY(box->isVisible());
    QVERIFY(progress->isVisible());
    QVERIFY(dialog.isAliasComparisonRunning());

    using KeyChange = ChangePreviewDialog::KeyChange;
    dialog.addAliasChanges(
        {{QStringLiteral("web-1"),
          {KeyChange{QStringLiteral("hostname"), QStringLiteral("10.0.0.1"), QStringLiteral("10.0.0.2")}}}});
    dialog.setAliasProgress(1, 2);
    QCOMPARE(progress->maximum(), 2);
    QVERIFY(progress->isVisible());
    // Each changed key gets a row of its own, added below earlier results: one for web-1 and two
    // for db-1 make the three counted below.
    dialog.addAliasChanges({{QStringLiteral("db-1"),
                             {KeyChange{QStringLiteral("user"), QStringLiteral("root"), QStringLiteral("dba")},
                              KeyChange{QStringLiteral("identityfile"), QString(), QStringLiteral("~/.ssh/db")}}}});
    // The argument tells whether the comparison was capped; false keeps the note hidden.
    dialog.finishAliasComparison(false);
    QVERIFY(!progress->isVisible());
    QVERIFY(!capped->isVisible());
    QVERIFY(!dialog.isAliasComparisonRunning());
    QCOMPARE(list->count(), 3);
    QCOMPARE(list->item(0)->text(), QStringLiteral("web-1: hostname 10.0.0.1 → 10.0.0.2"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("db-1: user root → dba"));
    // The old value is empty here. The test fixes only the start and the end of the row and leaves
    // open which words stand in for the missing value.
    QVERIFY(list->item(2)->text().startsWith(QStringLiteral("db-1: identityfile ")));
    QVERIFY(list->item(2)->text().endsWith(QStringLiteral(" → ~/.ssh/db")));

    // A capped comparison says so; an empty result says that nothing changes.
    dialog.beginAliasComparison();
    // Starting again clears the rows of the previous comparison, so results of two rounds never
    // mix.
    QCOMPARE(list->count(), 0);
    QVERIFY(progress->isVisible());
    dialog.finishAliasComparison(true);
    QVERIFY(capped->isVisible());
    auto* status = dialog.findChild<QLabel*>(QStringLiteral("previewAliasStatus"));
    QVERIFY(status->isVisible());
    QVERIFY(!status->text().isEmpty());
}

// Visits each visible control that can take the focus and asks for an object name, which the tests
// search by, and an accessible name, which a screen reader speaks.
void TestChangePreview::controlsHaveNames() {
    ChangePreviewDialog dialog(QStringLiteral("config"), diskText, savedText);
    // Without a running comparison the alias box is hidden, and its list would be skipped below.
    dialog.beginAliasComparison();
    showActive(dialog);
    int controls = 0;
    for (QWidget* widget : dialog.findChildren<QWidget*>()) {
        // A widget with a focus proxy hands the focus on, so the proxy is the control that needs
        // the name.
        if (widget->focusPolicy() == Qt::NoFocus || !widget->isVisible() || widget->focusProxy())
            continue;
        if (qobject_cast<QAbstractScrollArea*>(widget->parentWidget()))
            continue; // the viewport of a view, which is reached through the view
        // Counted so that the test can't pass by skipping everything.
        ++controls;
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
        QVERIFY(accessible);
        QVERIFY2(!accessible->text(QAccessible::Name).isEmpty(), qPrintable(widget->objectName()));
    }
    QVERIFY(controls >= 6); // view, two navigation buttons, alias list, Save, Close
}

// The class has Q_OBJECT and lives in a .cpp file, so the moc output has to be included at the end
// of this same file.
QTEST_MAIN(TestChangePreview)
#include "test_change_preview.moc"
