// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// The Check Host dialog against a real sshd on 127.0.0.1: the outcome, the comparison, the preview of
// the change, and the change handed to the editor only when the user accepts it.
#include "host_check_dialog.h"
#include "known_hosts_service.h"
#include "scratch_home.h"
#include "sshd_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

class TestHostCheckDialog : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void compareThenAccept();
    void refusedNameRunsNothing();
};

void TestHostCheckDialog::compareThenAccept() {
    if (!sshd_test::SshdFixture::isAvailable())
        QSKIP("sshd (openssh-server) is not installed");
    sshd_test::SshdFixture server;
    QVERIFY2(server.start(), qPrintable(server.log()));
    ScratchHome home;
    const QString config = home.sshPath(QStringLiteral("config"));
    const QString knownHosts = home.sshPath(QStringLiteral("known_hosts"));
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
    std::optional<known_hosts_rekey::RekeyPlan> applied;
    HostCheckDialog::Context context{HostCheckDialog::setupFor(config, knownHosts, home.path()), QStringLiteral("box"),
                                     knownHosts, [document] { return document; },
                                     [&applied](const known_hosts_rekey::RekeyPlan& plan) { applied = plan; }};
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
    QVERIFY(!acceptButton->isEnabled());

    QTest::mouseClick(compare, Qt::LeftButton);
    QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, 30000);
    QCOMPARE(table->item(0, 4)->text(), HostCheckDialog::verdictText(known_hosts_rekey::KeyVerdict::changed));
    QCOMPARE(table->item(0, 3)->text(), QStringLiteral("known_hosts, line 2"));
    const QString fresh = QStringLiteral("[127.0.0.1]:%1 %2").arg(server.port()).arg(server.hostPublicKey());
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
    HostCheckDialog::Context context{HostCheckDialog::setupFor(home.sshPath(QStringLiteral("config")),
                                                               home.sshPath(QStringLiteral("known_hosts")),
                                                               home.path()),
                                     QStringLiteral("-oProxyCommand=touch /tmp/x"),
                                     home.sshPath(QStringLiteral("known_hosts")),
                                     {},
                                     {}};
    HostCheckDialog dialog(context);
    auto* outcome = dialog.findChild<QLabel*>(QStringLiteral("hostCheckOutcome"));
    QTRY_VERIFY(outcome->text().contains(u'"' + QStringLiteral("-") + u'"'));
    // No editor to take the change: nothing to accept.
    QVERIFY(dialog.findChild<QPushButton*>(QStringLiteral("hostKeyAccept"))->isHidden());
}

QTEST_MAIN(TestHostCheckDialog)
#include "test_host_check_dialog.moc"
