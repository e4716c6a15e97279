// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Options that ssh uses for no name of their block, marked in the host form of the window: worked out
// after load and after an edit has settled, never for repeatable keywords. Scratch home only.

#include "app_composition.h"
#include "host_detail_view.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

const QByteArray kConfig = "Host *\n"                       // 1
                           "  User everyone\n"              // 2
                           "  ServerAliveInterval 60\n"     // 3
                           "  IdentityFile ~/.ssh/id_all\n" // 4
                           "Host web\n"                     // 5
                           "  User bob\n"                   // 6
                           "  ServerAliveInterval 10\n"     // 7
                           "  IdentityFile ~/.ssh/id_web\n" // 8
                           "  Port 2222\n"                  // 9
                           "Host db\n"                      // 10
                           "  Port 5432\n";

// The shared window fixture on a config of the test's own, with the form at hand.
struct FormApp : App {
    explicit FormApp(const QByteArray& config) : App(QString::fromUtf8(config), std::nullopt) {}
    void select(int block) { vm->setSelectedHostID(vm->document().hosts.at(block).id); }
    HostDetailView* form() const { return ::find<HostDetailView>(window.get(), u"hostDetailView"_qs); }
    // What each note in the form says to assistive tools: "<option>: <note>", sorted.
    QStringList notes() const {
        QStringList result;
        for (const QLabel* note : form()->findChildren<QLabel*>(u"shadowedOptionNote"_qs))
            result.append(note->accessibleName());
        std::sort(result.begin(), result.end());
        return result;
    }
};

} // namespace

class TestShadowedOptionsForm : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void marksWhatAnEarlierBlockSets();
    void followsEditsAndSelection();
};

void TestShadowedOptionsForm::marksWhatAnEarlierBlockSets() {
    FormApp app(kConfig);
    app.select(1);
    // User and ServerAliveInterval come from Host * first; IdentityFile accumulates; Port is web's own.
    const QStringList expected{u"ServerAliveInterval: overridden by Host *, line 3"_qs,
                               u"User: overridden by Host *, line 2"_qs};
    QTRY_COMPARE(app.notes(), expected);
    const QLabel* note = app.form()->findChild<QLabel*>(u"shadowedOptionNote"_qs);
    QVERIFY(note->toolTip().contains(u"Host *"_qs));
    QVERIFY(note->text().startsWith(u"overridden by Host *, line "_qs));
    QTRY_VERIFY(note->isVisible());
    auto* user = find<QLineEdit>(app.form(), u"userField"_qs);
    const QList<QAction*> icons = user->findChildren<QAction*>(u"shadowedOptionIcon"_qs);
    QCOMPARE(icons.size(), 1);
    QVERIFY(icons.first()->toolTip().contains(u"regel 2"_qs));
    QVERIFY(find<QLineEdit>(app.form(), u"portField"_qs)->findChildren<QAction*>(u"shadowedOptionIcon"_qs).isEmpty());

    // The first block and a block nothing overrides: no marks.
    app.select(0);
    QCOMPARE(app.notes(), QStringList());
    QVERIFY(user->findChildren<QAction*>(u"shadowedOptionIcon"_qs).isEmpty());
    app.select(2);
    QCOMPARE(app.notes(), QStringList());
}

void TestShadowedOptionsForm::followsEditsAndSelection() {
    FormApp app(kConfig);
    app.select(0);
    // Host * no longer sets User: web's own User counts again, once the edit has settled.
    auto* user = find<QLineEdit>(app.form(), u"userField"_qs);
    user->setFocus();
    user->selectAll();
    QTest::keyClick(user, Qt::Key_Delete);
    app.select(1);
    QTRY_COMPARE(app.notes(), QStringList{u"ServerAliveInterval: overridden by Host *, line 2"_qs});

    // A new block in front that sets Port for every name: web's Port is marked, db's too.
    SSHHost first = app.vm->host(0);
    first.items.append(SSHOption{QUuid::createUuid(), u"Port"_qs, u"22"_qs});
    app.vm->updateHost(first, 0);
    QTRY_COMPARE(app.notes(), (QStringList{u"Port: overridden by Host *, line 4"_qs,
                                           u"ServerAliveInterval: overridden by Host *, line 2"_qs}));
    app.select(2);
    QCOMPARE(app.notes(), QStringList{u"Port: overridden by Host *, line 4"_qs});
}

QTEST_MAIN(TestShadowedOptionsForm)
#include "test_shadowed_options_form.moc"
