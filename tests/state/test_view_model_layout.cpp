// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// How a config save lays out the file: kept by default, normalised by preference or on request.

#include "editor_state_fixture.h"

#include <QSignalSpy>
#include <QTest>
#include <QUndoStack>

// Each test loads the same hand-written config, changes something through the view model and
// compares the saved bytes with one of two renderings: the one that keeps the layout or the
// normalised one. Which one applies depends on the preference and on whether the document was
// formatted. The last test covers a text rendered before a further change.
class TestViewModelLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveKeepsTheLayoutOfUntouchedBlocks();
    void preferenceWritesTheNormalisedForm();
    void formatDocumentRewritesTheWholeFileOnSave();
    void saveWritesTheDocumentAsItIsNow_data();
    void saveWritesTheDocumentAsItIsNow();
};

namespace {

// Tabs beside four spaces, a bare comment as group name and two groups on one line all change
// under normalising, so the two renderings cannot be confused.
const QByteArray handWritten =
    "# PRODUCTION\n# Group: werk, klanten\nHost web\n\tHostName 10.0.0.1\n    User deploy\n\n"
    "Host db\n\tHostName 10.0.0.2\n";

} // namespace

void TestViewModelLayout::saveKeepsTheLayoutOfUntouchedBlocks() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    QVERIFY(vm.keepsConfigLayout());
    // host() gives a copy to edit. Nothing changes in the document until updateHost puts it back
    // at the same index.
    SSHHost db = vm.host(1);
    QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
    QVERIFY(vm.updateHost(db, 1));
    // Only the edited line changes, in the indentation it had.
    const QByteArray expected =
        "# PRODUCTION\n# Group: werk, klanten\nHost web\n\tHostName 10.0.0.1\n    User deploy\n\n"
        "Host db\n\tHostName 10.0.0.3\n";
    // The text is checked before the save as well as after it, so a failure shows whether
    // rendering or writing is at fault.
    QCOMPARE(vm.configTextToSave().toUtf8(), expected);
    vm.saveConfig();
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), expected);
}

void TestViewModelLayout::preferenceWritesTheNormalisedForm() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    vm.setKeepsConfigLayout(false);
    // The preference is written at once and as text, not as a boolean.
    QCOMPARE(f.settings->value(SettingsStore::keepConfigLayoutKey), QStringLiteral("false"));
    SSHHost db = vm.host(1);
    QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
    QVERIFY(vm.updateHost(db, 1));
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(ViewModelFixture::readFile(f.configPath())), vm.parser().render(vm.document()));

    // The choice holds for the next run.
    ViewModelFixture again;
    // Both fixtures use one settings store. It has to be handed over before make(), as the view
    // model reads the preference when it is made.
    again.settings = f.settings;
    QVERIFY(!again.make().keepsConfigLayout());
}

void TestViewModelLayout::formatDocumentRewritesTheWholeFileOnSave() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    const QUuid selected = vm.selectedHostID();
    QVERIFY(!vm.documentDirty());
    // No option value changes here, yet the document must count as modified, since the save will
    // write different bytes.
    vm.formatDocument();
    QVERIFY(vm.documentDirty());
    QCOMPARE(vm.selectedHostID(), selected);
    const QString normalised = vm.parser().render(vm.document());
    QCOMPARE(vm.rawText(), normalised);
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(ViewModelFixture::readFile(f.configPath())), normalised);
    // The bare comment becomes a group line of its own, the two groups on one line become two
    // lines, and the tab becomes two spaces.
    QVERIFY(normalised.contains(
        QStringLiteral("# Group: PRODUCTION\n# Group: werk\n# Group: klanten\nHost web\n  HostName")));
}

// The text a save writes may have been made before (the background check makes it a second after
// an edit); whatever happened to the document since, the save writes the document as it is now.
enum class LaterChange { valueEdited, layoutPreferenceOff, formatted, undone };
// Lets the enum be a column type for addColumn and QFETCH, which store values in a QVariant.
Q_DECLARE_METATYPE(LaterChange)

void TestViewModelLayout::saveWritesTheDocumentAsItIsNow_data() {
    QTest::addColumn<LaterChange>("change");
    QTest::newRow("a value edited") << LaterChange::valueEdited;
    QTest::newRow("layout preference turned off") << LaterChange::layoutPreferenceOff;
    QTest::newRow("formatted") << LaterChange::formatted;
    QTest::newRow("edit undone") << LaterChange::undone;
}

void TestViewModelLayout::saveWritesTheDocumentAsItIsNow() {
    QFETCH(LaterChange, change);
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    SSHHost db = vm.host(1);
    QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
    QVERIFY(vm.updateHost(db, 1));
    // Has the text made once before the change, so that a copy kept from this call would be out of
    // date at the save.
    const QString madeBefore = vm.configTextToSave();

    switch (change) {
    case LaterChange::valueEdited:
        QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.4")));
        QVERIFY(vm.updateHost(db, 1));
        break;
    case LaterChange::layoutPreferenceOff:
        vm.setKeepsConfigLayout(false);
        break;
    case LaterChange::formatted:
        vm.formatDocument();
        break;
    case LaterChange::undone:
        // Brings back the loaded state, so the save must give the original file byte for byte.
        vm.configUndoStack()->undo();
        break;
    }
    // A parser of its own has rendered nothing yet, so the expected text cannot come from an
    // earlier result.
    const SSHConfigParser fresh;
    const QString expected =
        vm.keepsConfigLayout() ? fresh.renderKeepingLayout(vm.document()) : fresh.render(vm.document());
    // Were both texts equal, writing the outdated one would go unnoticed.
    QVERIFY(expected != madeBefore);
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(ViewModelFixture::readFile(f.configPath())), expected);
    if (change == LaterChange::undone)
        QCOMPARE(ViewModelFixture::readFile(f.configPath()), handWritten);
}

QTEST_GUILESS_MAIN(TestViewModelLayout)
#include "test_view_model_layout.moc"
