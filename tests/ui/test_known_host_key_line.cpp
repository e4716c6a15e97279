// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The form's known_hosts line: the key ssh would check for the selected host, looked up as ssh looks
// it up, with a way to the entry and to removing every key of the host. Scratch home only; the keys,
// the hashed line and their fingerprints were made and printed by ssh-keygen.

#include "app_composition.h"
#include "host_detail_view.h"
#include "known_hosts_keys.h"
#include "main_window.h"
#include "main_window_fixture.h"
#include "ssh_config_view_model.h"
#include "widget_lookup.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QUndoStack>

#include <memory>

namespace {

const QByteArray kConfig = "Host plain\n" // block 0
                           "  HostName plain.example\n"
                           "Host hashed\n" // block 1: found only by the HMAC of [name]:port
                           "  HostName hashed.example\n"
                           "  Port 2222\n"
                           "Host aliased\n" // block 2: HostKeyAlias wins over HostName
                           "  HostName hashed.example\n"
                           "  HostKeyAlias keyalias\n"
                           "Host fresh\n" // block 3
                           "  HostName fresh.example\n"
                           "Match host *.example\n" // block 4
                           "  User deploy\n"
                           "Host *.wild\n" // block 5: no concrete alias
                           "  User deploy\n"
                           "Host plain.example\n" // block 6: no HostName, the alias is the name
                           "  User deploy\n";

const QByteArray kEd25519 = "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIImWiQ40jrns2c60JZGzuXcQvppJHhmkopC4tnjX4KBT";
const QString kEd25519Fingerprint = u"SHA256:kh70MlWCYJTytJg5pfbOeW8YgmLWbYNPl6twXsEHzQg"_qs;
const QByteArray kEcdsa = "ecdsa-sha2-nistp256 AAAAE2VjZHNhLXNoYTItbmlzdHAyNTYAAAAIbmlzdHAyNTYAAABBBHbwMur8/2JPwqXi8e91"
                          "RboKniJ8S9XlvWBXGiaKBkjMipTwMMi542Ss3LEmUCD2hzx3El42e3MUH1KAoy9Likw=";
const QString kEcdsaFingerprint = u"SHA256:s6337JWau4fadzs2qucCcRlvZ5jOjplSUi8lpOU/BDc"_qs;

// Record 1 is `[hashed.example]:2222` hashed by ssh-keygen -H. "hashed.example" without the port has
// a key of its own, which the port-2222 host must not report.
const QByteArray kKnownHosts = "plain.example " + kEd25519 + "\n" +
                               "|1|sCB6rh8v/Sknl6BfSb/3pqSxCLM=|KqYI+01w7G1jGxaskUetzHBuTuM= " + kEcdsa + "\n" +
                               "keyalias " + kEcdsa + "\n" + "hashed.example " + kEd25519 + "\n";

// The shared window fixture on this file's config and known_hosts, with the form's key line at hand.
struct KeyLineApp : App {
    explicit KeyLineApp(const QByteArray& knownHosts = kKnownHosts)
        : App(QString::fromUtf8(kConfig), QString::fromUtf8(knownHosts)) {}
    void select(int block) { vm->setSelectedHostID(vm->document().hosts.at(block).id); }
    HostDetailView* form() const { return ::find<HostDetailView>(window.get(), u"hostDetailView"_qs); }
    QLabel* line() const { return ::find<QLabel>(form(), u"knownHostKeyLabel"_qs); }
    bool lineShown() const { return ::find<QWidget>(form(), u"knownHostKeyLine"_qs)->isVisible(); }
    QPushButton* showButton() const { return ::find<QPushButton>(form(), u"showKnownHostEntryButton"_qs); }
    QUuid entryID(int record) const {
        return std::get<KnownHostEntry>(vm->knownHostsDocument().records.at(record).kind).id;
    }
};

const QString kNoKey = u"known_hosts: nog geen sleutel (ssh vraagt bij de eerste verbinding)"_qs;

} // namespace

class TestKnownHostKeyLine : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void showsTheKeySshWouldCheck_data();
    void showsTheKeySshWouldCheck();
    void followsEditsOfTheHostAndOfKnownHosts();
    void showEntrySelectsItOnTheKnownHostsTab();
    void menuRemovesTheKeysOfTheSelectedHost();
    void largeFileAnswersForTheHostStillShown();
};

void TestKnownHostKeyLine::showsTheKeySshWouldCheck_data() {
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("text"); // empty: the line is hidden
    QTest::addColumn<QString>("lookedUpAs");

    QTest::newRow("HostName with a plain entry")
        << 0 << u"known_hosts: sleutel bekend — ED25519 "_qs + kEd25519Fingerprint << u"plain.example"_qs;
    QTest::newRow("hashed [HostName]:port")
        << 1 << u"known_hosts: sleutel bekend — ECDSA "_qs + kEcdsaFingerprint << u"[hashed.example]:2222"_qs;
    QTest::newRow("HostKeyAlias before HostName")
        << 2 << u"known_hosts: sleutel bekend — ECDSA "_qs + kEcdsaFingerprint << u"keyalias"_qs;
    QTest::newRow("no entry yet") << 3 << kNoKey << u"fresh.example"_qs;
    QTest::newRow("Match block") << 4 << QString() << QString();
    QTest::newRow("only a pattern") << 5 << QString() << QString();
    QTest::newRow("the alias itself") << 6 << u"known_hosts: sleutel bekend — ED25519 "_qs + kEd25519Fingerprint
                                      << u"plain.example"_qs;
}

void TestKnownHostKeyLine::showsTheKeySshWouldCheck() {
    QFETCH(int, block);
    QFETCH(QString, text);
    QFETCH(QString, lookedUpAs);
    KeyLineApp app;
    // From another block first, so that the line really follows the selection.
    app.select(block == 3 ? 0 : 3);
    app.select(block);
    QCOMPARE(app.lineShown(), !text.isEmpty());
    if (text.isEmpty())
        return;
    QCOMPARE(app.line()->text(), text);
    QCOMPARE(app.line()->toolTip(), u"Opgezocht als "_qs + lookedUpAs);
    QCOMPARE(app.showButton()->isVisible(), text != kNoKey);
}

void TestKnownHostKeyLine::followsEditsOfTheHostAndOfKnownHosts() {
    KeyLineApp app;
    app.select(3);
    QCOMPARE(app.line()->text(), kNoKey);

    // Typing a HostName that has a key: the line follows once the typing pauses.
    auto* hostName = find<QLineEdit>(app.form(), u"hostNameField"_qs);
    hostName->selectAll();
    QTest::keyClicks(hostName, u"plain.example"_qs);
    QTRY_COMPARE(app.line()->text(), u"known_hosts: sleutel bekend — ED25519 "_qs + kEd25519Fingerprint);

    // A port makes it another name: [plain.example]:2200 has no entry.
    auto* port = find<QLineEdit>(app.form(), u"portField"_qs);
    QTest::keyClicks(port, u"2200"_qs);
    QTRY_COMPARE(app.line()->text(), kNoKey);
    QCOMPARE(app.line()->toolTip(), u"Opgezocht als [plain.example]:2200"_qs);
    port->selectAll();
    QTest::keyClick(port, Qt::Key_Backspace);
    QTRY_COMPARE(app.line()->text(), u"known_hosts: sleutel bekend — ED25519 "_qs + kEd25519Fingerprint);

    // known_hosts changes under the form: the key is gone, and back after Undo.
    app.vm->removeAllKeysOfHost(u"plain.example"_qs);
    QCOMPARE(app.line()->text(), kNoKey);
    app.vm->knownHostsUndoStack()->undo();
    QCOMPARE(app.line()->text(), u"known_hosts: sleutel bekend — ED25519 "_qs + kEd25519Fingerprint);
}

void TestKnownHostKeyLine::showEntrySelectsItOnTheKnownHostsTab() {
    KeyLineApp app;
    // The known_hosts search would hide the hashed entry.
    app.vm->setKnownHostsSearchText(u"keyalias"_qs);
    app.select(1);
    QVERIFY(app.showButton()->isVisible());
    QTest::mouseClick(app.showButton(), Qt::LeftButton);

    QCOMPARE(app.vm->activeEditorTab(), SSHConfigViewModel::EditorTab::knownHosts);
    QCOMPARE(app.vm->knownHostsSearchText(), QString());
    QCOMPARE(app.vm->selectedKnownHostEntryID(), app.entryID(1));
    auto* list = find<QListView>(app.window.get(), u"knownHostsList"_qs);
    QTRY_VERIFY(list && list->isVisible());
    const QModelIndexList selected = list->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().row(), 1);

    // A search that keeps the entry stays as typed.
    app.vm->setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    app.vm->setKnownHostsSearchText(u"plain"_qs);
    app.select(0);
    QTest::mouseClick(app.showButton(), Qt::LeftButton);
    QCOMPARE(app.vm->knownHostsSearchText(), u"plain"_qs);
    QCOMPARE(app.vm->selectedKnownHostEntryID(), app.entryID(0));
}

void TestKnownHostKeyLine::menuRemovesTheKeysOfTheSelectedHost() {
    KeyLineApp app;
    app.select(1);
    // The Known Hosts tab was never shown: the dialog does not need it.
    QVERIFY(triggerAction(app.window.get(), u"removeHostKeysAction"_qs));
    QDialog* dialog = nullptr;
    QTRY_VERIFY((dialog = app.window->findChild<QDialog*>(u"knownHostsRemoveHostKeysDialog"_qs)) &&
                dialog->isVisible());
    QCOMPARE(find<QLineEdit>(dialog, u"knownHostsRemoveHostKeysName"_qs)->text(), u"[hashed.example]:2222"_qs);
    QVERIFY(find<QLabel>(dialog, u"knownHostsRemoveHostKeysSummary"_qs)->text().startsWith(u"1 entry wordt"_qs));
    QTest::mouseClick(find<QPushButton>(dialog, u"knownHostsRemoveHostKeysConfirm"_qs), Qt::LeftButton);
    QTRY_VERIFY(!app.window->findChild<QDialog*>(u"knownHostsRemoveHostKeysDialog"_qs));

    // Only the hashed port-2222 line went; the line of the form says so.
    QStringList left;
    for (const KnownHostsRecord& record : app.vm->knownHostsDocument().records)
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
            left.append(entry->hosts.join(u','));
    QCOMPARE(left, (QStringList{u"plain.example"_qs, u"keyalias"_qs, u"hashed.example"_qs}));
    QCOMPARE(app.line()->text(), kNoKey);
}

void TestKnownHostKeyLine::largeFileAnswersForTheHostStillShown() {
    // Enough hashed entries that the lookup leaves the window's thread.
    QByteArray knownHosts = kKnownHosts;
    for (int i = 0; i < 3000; ++i)
        knownHosts +=
            known_hosts_keys::hashHostName(QString(u"other-"_qs + QString::number(i) + u".example"_qs)).toUtf8() + ' ' +
            kEd25519 + '\n';
    KeyLineApp app(knownHosts);
    app.select(1);
    QTRY_COMPARE(app.line()->text(), u"known_hosts: sleutel bekend — ECDSA "_qs + kEcdsaFingerprint);

    // The answer for a host left before it came is dropped: the Match block keeps no line, and the
    // next host shows its own key.
    app.select(0);
    app.select(4);
    QTest::qWait(300);
    QVERIFY(!app.lineShown());
    app.select(3);
    QTRY_COMPARE(app.line()->text(), kNoKey);
    app.select(0);
    app.select(3);
    QTest::qWait(300);
    QCOMPARE(app.line()->text(), kNoKey);
    QCOMPARE(app.line()->toolTip(), u"Opgezocht als fresh.example"_qs);
}

QTEST_MAIN(TestKnownHostKeyLine)
#include "test_known_host_key_line.moc"
