// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The checks view on a scratch ~/.ssh: findings listed with file and line, a fix applied only after the
// user agreed, and the list refreshed after it.

#include "checks_view.h"
#include "widget_lookup.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <sys/stat.h>

// Writes a config with two things to find, mode 0666 and a second "Host a", and runs the health
// checks on it through the view. Two callbacks stand in for the user: one records the question and
// returns a preset answer, the other records the place to open. The findingsShown signal marks a
// filled list, so rows are read only after waiting for it. The steps build on each other: the fix
// is first declined, then agreed to.
class TestChecksView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void findingsAndTheirFix();
};

void TestChecksView::findingsAndTheirFix() {
    QTemporaryDir home;
    QDir(home.path()).mkpath(u".ssh"_qs);
    ::chmod(QFile::encodeName(home.filePath(u".ssh"_qs)).constData(), 0700);
    const QString config = home.filePath(u".ssh/config"_qs);
    QFile file(config);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Host a\n  User x\nHost a\n  User y\n");
    // Closing writes out the buffered text, so the checks read the whole file.
    file.close();
    ::chmod(QFile::encodeName(config).constData(), 0666);

    HealthCheck::Setup setup;
    setup.homeDirectory = home.path();
    setup.environment = QProcessEnvironment();
    HealthCheckService service(setup);
    QStringList questions;
    QStringList opened;
    // The callback captures this by reference, so setting it to true further down changes the next
    // reply.
    bool answer = false;
    ChecksView::Actions actions;
    actions.confirm = [&](const QString& question) {
        questions.append(question);
        return answer;
    };
    actions.openLocation = [&](const QString& path, int line) { opened.append(path + u':' + QString::number(line)); };
    ChecksView view(&service, actions);
    view.show();
    // Created before refresh, so the signal can't be missed.
    QSignalSpy shown(&view, &ChecksView::findingsShown);
    view.refresh(config);
    QVERIFY(shown.wait(30000));

    auto* list = find<QTreeWidget>(&view, u"checksList"_qs);
    QStringList locations;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        locations.append(list->topLevelItem(i)->text(1));
    QCOMPARE(locations, (QStringList{config, config + u":3"_qs, config + u":4"_qs}));
    QCOMPARE(list->topLevelItem(0)->text(0), u"fout"_qs);
    QVERIFY(find<QLabel>(&view, u"checksSummary"_qs)->text().contains(u"Fouten: 1"_qs));

    auto* fix = find<QPushButton>(&view, u"fixFindingButton"_qs);
    list->setCurrentItem(list->topLevelItem(1));
    QVERIFY(!fix->isEnabled()); // a duplicate has no fix to offer
    Q_EMIT list->itemActivated(list->topLevelItem(1), 0);
    QCOMPARE(opened, QStringList{config + u":3"_qs});

    list->setCurrentItem(list->topLevelItem(0));
    QVERIFY(fix->isEnabled());
    fix->click();
    QCOMPARE(questions.size(), 1);
    QVERIFY(questions.first().contains(config));
    // Declined, so others can still write to the file.
    QCOMPARE(QFileInfo(config).permissions() & QFileDevice::WriteOther, QFileDevice::WriteOther);

    answer = true;
    fix->click();
    struct stat facts {};
    QCOMPARE(::stat(QFile::encodeName(config).constData(), &facts), 0);
    // From 0666 the fix takes away writing for group and others and keeps reading.
    QCOMPARE(facts.st_mode & 0777, 0644u);
    QVERIFY(shown.wait(30000));
    QCOMPARE(list->topLevelItemCount(), 2);
    // The mode finding is gone, so the duplicate moves up to the first row.
    QCOMPARE(list->topLevelItem(0)->text(1), config + u":3"_qs);
}

QTEST_MAIN(TestChecksView)
#include "test_checks_view.moc"
