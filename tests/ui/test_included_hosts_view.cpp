// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"
#include "host_detail_view.h"
#include "host_list_model.h"
#include "main_window.h"
#include "widget_lookup.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QtTest>

// The window with hosts of an included file: the list shows them under their file, the form shows
// one read-only with a banner that opens the file to read, Connect reaches them and Delete does not.

static const QByteArray mainConfig = "Include config.d/*\n"
                                     "Host main-box\n"
                                     "  HostName main.example.com\n";
static const QByteArray workFile = "Host work-1\n"
                                   "  HostName 10.1.0.1\n"
                                   "  User deploy\n";

class TestIncludedHostsView : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void anIncludedHostIsShownReadOnly();
};

namespace {

struct Window : ViewModelFixture {
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<QAbstractItemModelTester> tester;

    Window() {
        QDir(scratch.sshPath(QString())).mkpath(QStringLiteral("config.d"));
        writeConfig(mainConfig);
        writeFile(workPath(), workFile);
        make();
        window = std::make_unique<MainWindow>(vm.get());
        window->resize(1200, 760);
        window->show();
        QApplication::setActiveWindow(window.get());
        if (!QTest::qWaitForWindowActive(window.get()))
            qWarning("window did not become active");
        tester = std::make_unique<QAbstractItemModelTester>(list()->model(),
                                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    QString workPath() const { return scratch.sshPath(QStringLiteral("config.d/work")); }
    QListView* list() const { return window->findChild<QListView*>(QStringLiteral("hostList")); }
    void clickRow(int row) const {
        const QRect rect = list()->visualRect(list()->model()->index(row, 0));
        QTest::mouseClick(list()->viewport(), Qt::LeftButton, {}, rect.center());
    }
};

} // namespace

void TestIncludedHostsView::anIncludedHostIsShownReadOnly() {
    Window w;
    QAbstractItemModel* model = w.list()->model();
    QCOMPARE(model->rowCount(), 3);
    QCOMPARE(model->index(1, 0).data().toString(), QStringLiteral("uit config.d/work"));

    // A click on the caption selects nothing.
    w.clickRow(0);
    QCOMPARE(w.vm->selectedHostIndex(), std::optional<qsizetype>(0));
    w.clickRow(1);
    QCOMPARE(w.vm->selectedHostIndex(), std::optional<qsizetype>(0));

    // The arrow keys pass over the caption.
    w.list()->setFocus();
    QTest::keyClick(w.list(), Qt::Key_Down);
    QVERIFY(w.vm->shownSelectedIncludedHostIndex());
    QTest::keyClick(w.list(), Qt::Key_Up);
    QCOMPARE(w.vm->selectedHostIndex(), std::optional<qsizetype>(0));

    w.clickRow(2);
    QVERIFY(w.vm->shownSelectedIncludedHostIndex());
    auto* stack = find<QStackedWidget>(w.window.get(), QStringLiteral("structuredEditor"));
    auto* form = find<HostDetailView>(w.window.get(), QStringLiteral("hostDetailView"));
    QVERIFY(stack && form);
    QCOMPARE(stack->currentWidget(), form);
    auto* banner = find<QWidget>(form, QStringLiteral("readOnlyHostBanner"));
    auto* label = find<QLabel>(form, QStringLiteral("readOnlyHostLabel"));
    QVERIFY(banner && label);
    QVERIFY(banner->isVisible());
    QCOMPARE(label->text(),
             QStringLiteral("Deze host staat in ") + w.workPath() + QStringLiteral(" en is hier alleen te lezen."));

    // The form shows the host and takes no edits; the actions that change the main file are off.
    auto* patterns = find<QLineEdit>(form, QStringLiteral("hostPatternsField"));
    auto* hostName = find<QLineEdit>(form, QStringLiteral("hostNameField"));
    QVERIFY(patterns && hostName);
    QCOMPARE(patterns->text(), QStringLiteral("work-1"));
    QCOMPARE(hostName->text(), QStringLiteral("10.1.0.1"));
    QVERIFY(!patterns->isEnabled());
    QVERIFY(!find<QCheckBox>(form, QStringLiteral("hostEnabledToggle"))->isEnabled());
    QVERIFY(!find<QPushButton>(form, QStringLiteral("addOptionButton"))->isEnabled());
    QVERIFY(!find<QAction>(w.window.get(), QStringLiteral("deleteHostAction"))->isEnabled());
    QVERIFY(!w.vm->documentDirty());

    // Connect runs ssh on its alias through the launcher.
    QVERIFY(triggerAction(w.window.get(), QStringLiteral("connectAction")));
    QCOMPARE(w.launcher->calls.size(), 1);
    QCOMPARE(w.launcher->calls.first().command, QStringLiteral("ssh work-1"));

    // The banner's button shows the file as it was read, read-only.
    QTest::mouseClick(find<QPushButton>(form, QStringLiteral("openIncludedFileButton")), Qt::LeftButton);
    auto* dialog = find<QDialog>(w.window.get(), QStringLiteral("includedFileDialog"));
    QVERIFY(dialog);
    auto* text = find<QPlainTextEdit>(dialog, QStringLiteral("includedFileText"));
    QVERIFY(text);
    QCOMPARE(text->toPlainText(), QString::fromUtf8(workFile));
    QVERIFY(text->isReadOnly());
    QCOMPARE(dialog->windowTitle(), w.workPath());
    dialog->reject();

    // Back on a host of the main file, the banner is gone and the form edits again.
    w.clickRow(0);
    QVERIFY(!banner->isVisible());
    QVERIFY(patterns->isEnabled());
    QCOMPARE(patterns->text(), QStringLiteral("main-box"));
    QTest::keyClicks(patterns, QStringLiteral("-2"));
    QCOMPARE(w.vm->document().hosts.first().patterns, QStringList{"main-box-2"});
    QCOMPARE(ViewModelFixture::readFile(w.workPath()), workFile);
}

QTEST_MAIN(TestIncludedHostsView)
#include "test_included_hosts_view.moc"
