// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// The Check Host dialog against a real sshd on 127.0.0.1: the outcome, the comparison, the preview of
// the change, and the change handed to the editor only when the user accepts it.
#include "host_check_dialog.h"
#include "known_hosts_service.h"
#include "main_window_fixture.h"
#include "scratch_home.h"
#include "ssh_warning_dialog.h"
#include "sshd_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

// Drives the dialogs by clicks and reads back their labels, tables and buttons by object name. The
// dialogs hand their results to callbacks, so most tests pass in lambdas and look at what arrives,
// while the last one goes through the whole window and its view model. A host check runs on after
// its dialog has opened, so the outcome label is polled before anything that depends on it is
// read. The order of preparation matters too: an outdated known_hosts line exists because the
// server's key is written down first and rotated afterwards.
class TestHostCheckDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compareThenAccept();
    void refusedNameRunsNothing();
    void pastedWarningShowsItsEntry();
    void hostMenuActions();
};

void TestHostCheckDialog::compareThenAccept() {
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    ScratchHome home;
    const QString config = home.sshPath(QStringLiteral("config"));
    const QString knownHosts = home.sshPath(QStringLiteral("known_hosts"));
    // ssh takes the first value it finds for an option, so the server's own block stands before
    // Host *. The two known-hosts options keep the user's and the system's files out of the
    // result.
    ScratchHome::writeFile(config, (server.hostBlock(QStringLiteral("box")) +
                                    QStringLiteral("Host *\n    UserKnownHostsFile %1\n    GlobalKnownHostsFile "
                                                   "/dev/null\n")
                                        .arg(knownHosts))
                                       .toUtf8());
    const QString stale = QStringLiteral("[127.0.0.1]:%1 %2").arg(server.port()).arg(server.hostPublicKey());
    ScratchHome::writeFile(knownHosts, ("# mine\n" + stale + u'\n').toUtf8());
    QVERIFY2(server.rotateHostKeys(), qPrintable(server.log()));

    const KnownHostsService service;
    const KnownHostsDocument document = service.parse(QString::fromUtf8(ScratchHome::readFile(knownHosts))).document;
    // It stays empty until the dialog calls the apply callback, so its state tells whether a
    // change was handed over. The callback holds a reference to it, so it is declared before the
    // dialog and outlives it.
    std::optional<known_hosts_rekey::RekeyPlan> applied;
    HostCheckDialog::Context context{HostCheckDialog::setupFor(config, knownHosts, home.path()), QStringLiteral("box"),
                                     knownHosts, [document] { return document; },
                                     [&applied](const known_hosts_rekey::RekeyPlan& plan) { applied = plan; }};
    // The setup is changed before the dialog is built from the context. Five seconds for
    // connecting fits well within the thirty that the checks below wait.
    context.setup.connectTimeoutSeconds = 5;
    HostCheckDialog dialog(context);
    dialog.show();
    auto* outcome = dialog.findChild<QLabel*>(QStringLiteral("hostCheckOutcome"));
    auto* table = dialog.findChild<QTableWidget*>(QStringLiteral("hostKeyComparison"));
    auto* preview = dialog.findChild<QPlainTextEdit*>(QStringLiteral("hostKeyChangePreview"));
    auto* compare = dialog.findChild<QPushButton*>(QStringLiteral("hostCheckCompare"));
    auto* acceptButton = dialog.findChild<QPushButton*>(QStringLiteral("hostKeyAccept"));
    QVERIFY(outcome && table && preview && compare && acceptButton);

    QTRY_VERIFY2_WITH_TIMEOUT(outcome->text().startsWith(QStringLiteral("Host key changed")),
                              qPrintable(outcome->text()), 30000);
    QVERIFY2(outcome->text().contains(knownHosts + QStringLiteral(", line 2")), qPrintable(outcome->text()));
    // Knowing that the key changed is not enough to accept it. The button waits for the
    // comparison, which fetches the new key.
    QVERIFY(!acceptButton->isEnabled());

    QTest::mouseClick(compare, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 30000);
    // Column 4 holds the verdict and column 3 the place of the known entry, so moving table
    // columns means changing these numbers.
    QCOMPARE(table->item(0, 4)->text(), HostCheckDialog::verdictText(known_hosts_rekey::KeyVerdict::changed));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("known_hosts, line 2"));
    const QString fresh = QStringLiteral("[127.0.0.1]:%1 %2").arg(server.port()).arg(server.hostPublicKey());
    // The first character is the minus sign and not a hyphen, and the preview is compared as a
    // whole, so the exact character counts.
    QCOMPARE(preview->toPlainText(), QStringLiteral("− line 2: ") + stale + QStringLiteral("\n+ new line: ") + fresh);
    QVERIFY(acceptButton->isEnabled());
    // Nothing is written by looking.
    QVERIFY(!applied);
    QCOMPARE(ScratchHome::readFile(knownHosts), ("# mine\n" + stale + u'\n').toUtf8());

    QTest::mouseClick(acceptButton, Qt::LeftButton);
    QVERIFY(applied);
    QCOMPARE(service.render(applied->document), QStringLiteral("# mine\n") + fresh + u'\n');
    QVERIFY(!dialog.isVisible());
}

void TestHostCheckDialog::refusedNameRunsNothing() {
    ScratchHome home;
    // The name starts with a hyphen, so ssh would read it as an option and not as a host. The two
    // empty callbacks stand for a dialog without an editor behind it.
    HostCheckDialog::Context context{HostCheckDialog::setupFor(home.sshPath(QStringLiteral("config")),
                                                               home.sshPath(QStringLiteral("known_hosts")),
                                                               home.path()),
                                     QStringLiteral("-oProxyCommand=touch /tmp/x"),
                                     home.sshPath(QStringLiteral("known_hosts")),
                                     {},
                                     {}};
    // The dialog is not shown in this test, so isVisible() would be false for its children in any
    // case. The last check uses isHidden(), which tells that the button itself was hidden.
    HostCheckDialog dialog(context);
    auto* outcome = dialog.findChild<QLabel*>(QStringLiteral("hostCheckOutcome"));
    QTRY_VERIFY(outcome->text().contains(u'"' + QStringLiteral("-") + u'"'));
    // No editor to take the change: nothing to accept.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("hostKeyAccept"))->isHidden());
}

void TestHostCheckDialog::pastedWarningShowsItsEntry() {
    // The key that was sent is ED25519 and the offending entry is ECDSA, as ssh may report them.
    // The entry is found by the path and the number after it, here 12.
    const QString warning = QStringLiteral("The fingerprint for the ED25519 key sent by the remote host is\n"
                                           "SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU.\n"
                                           "Offending ECDSA key in /home/u/.ssh/known_hosts:12\n"
                                           "Host key for gitbox has changed and you have requested strict checking.\n");
    QList<qint64> shown;
    bool found = false;
    // The callback gets the line number and returns whether the entry could be shown. It reads
    // found by reference, so the test can change the answer between two clicks.
    SshWarningDialog dialog(QStringLiteral("/home/u/.ssh/known_hosts"), [&](qint64 line) {
        shown.append(line);
        return found;
    });
    auto* summary = dialog.findChild<QLabel*>(QStringLiteral("sshWarningSummary"));
    auto* show = dialog.findChild<QPushButton*>(QStringLiteral("sshWarningShowEntry"));
    dialog.show();
    dialog.setText(QStringLiteral("just some text"));
    // Text without a warning in it still gets a summary, so the user is told something, but there
    // is no entry to show.
    QVERIFY(!show->isEnabled());
    QVERIFY(!summary->text().isEmpty());

    dialog.setText(warning);
    QVERIFY2(summary->text().contains(QStringLiteral("SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU")),
             qPrintable(summary->text()));
    QVERIFY(summary->text().contains(QStringLiteral("gitbox")));
    QVERIFY(show->isEnabled());
    // The line is not an entry of the open file: the dialog says so and stays.
    QTest::mouseClick(show, Qt::LeftButton);
    // One click gives one call, with the line number taken from known_hosts:12.
    QCOMPARE(shown, QList<qint64>{12});
    QVERIFY(dialog.isVisible());
    found = true;
    QTest::mouseClick(show, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    // A warning about another file cannot select anything here.
    SshWarningDialog other(QStringLiteral("/elsewhere/known_hosts"), [&](qint64) { return true; });
    // The callback would return true, so the disabled button can come only from the path in the
    // warning differing from this dialog's file.
    other.setText(warning);
    QVERIFY(!other.findChild<QPushButton*>(QStringLiteral("sshWarningShowEntry"))->isEnabled());
}

// The Host menu's two actions in the window: a check of the selected host, and a pasted warning that
// selects the entry ssh named.
void TestHostCheckDialog::hostMenuActions() {
    QTemporaryDir keys;
    QVERIFY(sshd_test::makeKey(keys.filePath(QStringLiteral("a"))) &&
            sshd_test::makeKey(keys.filePath(QStringLiteral("b"))));
    const QString knownHosts = QStringLiteral("# keys\na.example %1\n[127.0.0.1]:%2 %3\n")
                                   .arg(sshd_test::publicKey(keys.filePath(QStringLiteral("a.pub"))))
                                   .arg(sshd_test::closedPort())
                                   .arg(sshd_test::publicKey(keys.filePath(QStringLiteral("b.pub"))));
    // closedPort() is asked again here and may give another port than the one in known_hosts. That
    // does no harm: the connection is refused before any key is compared, and the entry is checked
    // by its prefix.
    App app(QStringLiteral("Host box\n    HostName 127.0.0.1\n    Port %1\n").arg(sshd_test::closedPort()), knownHosts);

    app.selectHost(QStringLiteral("box"));
    QAction* check = app.action("checkHostAction");
    QVERIFY(check->isEnabled());
    check->trigger();
    // The dialog is looked up right after the trigger, so the action must create it as a child of
    // the window and return without waiting for it to close.
    auto* dialog = app.window->findChild<HostCheckDialog*>();
    QVERIFY(dialog);
    QVERIFY(dialog->windowTitle().contains(QStringLiteral("box")));
    auto* outcome = dialog->findChild<QLabel*>(QStringLiteral("hostCheckOutcome"));
    QTRY_VERIFY2_WITH_TIMEOUT(outcome->text().startsWith(QStringLiteral("Connection refused")),
                              qPrintable(outcome->text()), 30000);
    dialog->close();

    // The clipboard is filled before the action runs, since the action takes its text from there.
    // The path is that of the open file, because a warning about another file would leave the
    // button disabled.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("Offending ED25519 key in %1:3\n  remove with:\n").arg(app.knownHostsPath()));
    app.action("pasteSshWarningAction")->trigger();
    auto* paste = app.window->findChild<SshWarningDialog*>();
    QVERIFY(paste);
    QTest::mouseClick(paste->findChild<QPushButton*>(QStringLiteral("sshWarningShowEntry")), Qt::LeftButton);
    // Showing the entry also brings its editor forward: the test never switches the tab itself.
    QCOMPARE(app.vm->activeEditorTab(), SSHConfigViewModel::EditorTab::knownHosts);
    const std::optional<KnownHostEntry> selected = app.vm->selectedKnownHostEntry();
    QVERIFY(selected);
    QCOMPARE(selected->lineNumber, 3);
    QVERIFY(selected->hosts.first().startsWith(QStringLiteral("[127.0.0.1]:")));
}

QTEST_MAIN(TestHostCheckDialog)
#include "test_host_check_dialog.moc"
