// How a config save lays out the file: kept by default, normalised by preference or on request.

#include "editor_state_fixture.h"

#include <QSignalSpy>
#include <QTest>

class TestViewModelLayout : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void saveKeepsTheLayoutOfUntouchedBlocks();
    void preferenceWritesTheNormalisedForm();
    void formatDocumentRewritesTheWholeFileOnSave();
};

namespace {

const QByteArray handWritten =
    "# PRODUCTION\n# Group: werk, klanten\nHost web\n\tHostName 10.0.0.1\n    User deploy\n\n"
    "Host db\n\tHostName 10.0.0.2\n";

} // namespace

void TestViewModelLayout::saveKeepsTheLayoutOfUntouchedBlocks() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    QVERIFY(vm.keepsConfigLayout());
    SSHHost db = vm.host(1);
    QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
    QVERIFY(vm.updateHost(db, 1));
    const QByteArray expected =
        "# PRODUCTION\n# Group: werk, klanten\nHost web\n\tHostName 10.0.0.1\n    User deploy\n\n"
        "Host db\n  HostName 10.0.0.3\n";
    QCOMPARE(vm.configTextToSave().toUtf8(), expected);
    vm.saveConfig();
    QCOMPARE(ViewModelFixture::readFile(f.configPath()), expected);
}

void TestViewModelLayout::preferenceWritesTheNormalisedForm() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    vm.setKeepsConfigLayout(false);
    QCOMPARE(f.settings->value(SettingsStore::keepConfigLayoutKey), QStringLiteral("false"));
    SSHHost db = vm.host(1);
    QVERIFY(rules::setOption(db, QStringLiteral("HostName"), QStringLiteral("10.0.0.3")));
    QVERIFY(vm.updateHost(db, 1));
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(ViewModelFixture::readFile(f.configPath())), vm.parser().render(vm.document()));

    // The choice holds for the next run.
    ViewModelFixture again;
    again.settings = f.settings;
    QVERIFY(!again.make().keepsConfigLayout());
}

void TestViewModelLayout::formatDocumentRewritesTheWholeFileOnSave() {
    ViewModelFixture f;
    f.writeConfig(handWritten);
    SSHConfigViewModel& vm = f.make();
    const QUuid selected = vm.selectedHostID();
    QVERIFY(!vm.documentDirty());
    vm.formatDocument();
    QVERIFY(vm.documentDirty());
    QCOMPARE(vm.selectedHostID(), selected);
    const QString normalised = vm.parser().render(vm.document());
    QCOMPARE(vm.rawText(), normalised);
    vm.saveConfig();
    QCOMPARE(QString::fromUtf8(ViewModelFixture::readFile(f.configPath())), normalised);
    QVERIFY(normalised.contains(
        QStringLiteral("# Group: PRODUCTION\n# Group: werk\n# Group: klanten\nHost web\n  HostName")));
}

QTEST_GUILESS_MAIN(TestViewModelLayout)
#include "test_view_model_layout.moc"
