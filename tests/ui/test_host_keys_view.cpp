// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The keys pane with real keys and a real ssh-agent of its own: what a row shows (judged by ssh-keygen -l),
// and what each action does or hands to the terminal.

#include "host_keys_view.h"
#include "host_rules.h"
#include "key_commands.h"
#include "key_test_support.h"
#include "widget_lookup.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QTreeWidget>

#include <sys/stat.h>

using namespace key_test;

// Drives a keys view over key files in a temporary home directory and checks its rows, its buttons
// and the commands it hands out. The two keys are made once, and the tests share them and the
// directory, including the config file that show() overwrites. Each test builds its own Pane,
// loads a config, selects a key with row(), clicks buttons and then reads what the recording
// callbacks collected. Reports arrive later through the event loop, so a step that depends on a
// new one waits for reportShown first.
class TestHostKeysView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rowsShowWhatSshKeygenSays();
    void addToAgentDirectlyOrInTheTerminal();
    void installAndNewKeyGoToTheTerminal();
    void useForHostAndFixPermissions();

private:
    // The view is declared after the service, so it is destroyed first and does not outlive the
    // service pointer it was built with.
    struct Pane {
        std::unique_ptr<HostKeysService> service;
        std::unique_ptr<HostKeysView> view;
        QStringList terminal;
        QStringList clipboard;
        QStringList status;
        QList<std::pair<QString, bool>> used;
        // Read at the moment a question is asked, so a test can switch between refusing and
        // agreeing from one click to the next.
        bool answer = true;
        QStringList questions;
    };
    // With no socket given, the setup has no SSH_AUTH_SOCK at all.
    std::unique_ptr<Pane> pane(const QString& agentSocket = QString());
    // False when the config cannot be written completely or no report follows within 20 seconds.
    bool show(Pane& pane, const QByteArray& config);
    // Also makes the found row current, so some callers use it only to select. Null when no row
    // has that file name.
    QTreeWidgetItem* row(Pane& pane, const QString& fileName);
    QString ssh(const QString& name) const { return m_home.filePath(u".ssh/"_qs + name); }

    QTemporaryDir m_home;
};

void TestHostKeysView::initTestCase() {
    QDir(m_home.path()).mkpath(u".ssh"_qs);
    makeKey(ssh(u"id_plain"_qs), {u"-t"_qs, u"ed25519"_qs});
    // The passphrase is the difference that matters: it decides whether adding the key runs here
    // or goes to the terminal.
    makeKey(ssh(u"id_locked"_qs), {u"-t"_qs, u"ecdsa"_qs}, u"throwaway"_qs);
}

std::unique_ptr<TestHostKeysView::Pane> TestHostKeysView::pane(const QString& agentSocket) {
    auto made = std::make_unique<Pane>();
    HostKeysInspector::Setup setup;
    setup.homeDirectory = m_home.path();
    setup.localUser = u"tester"_qs;
    // Starts empty, so an agent socket set in the shell that runs the tests does not end up in the
    // setup.
    setup.environment = QProcessEnvironment();
    if (!agentSocket.isEmpty())
        setup.environment.insert(u"SSH_AUTH_SOCK"_qs, agentSocket);
    made->service = std::make_unique<HostKeysService>(setup);
    // The callbacks keep this address. It stays valid after the return, because handing over the
    // unique_ptr does not move the Pane itself.
    Pane* p = made.get();
    HostKeysView::Actions actions;
    actions.runInTerminal = [p](const QString& command) { p->terminal.append(command); };
    actions.copyToClipboard = [p](const QString& text) { p->clipboard.append(text); };
    actions.showStatus = [p](const QString& text) { p->status.append(text); };
    actions.useForHost = [p](const QString& path, bool only) { p->used.append({path, only}); };
    actions.confirm = [p](const QString& question) {
        p->questions.append(question);
        return p->answer;
    };
    // Accepts the proposal unchanged, so the resulting command shows the view's own defaults.
    actions.askNewKey = [](const HostKeysView::NewKeyRequest& proposal) { return std::optional(proposal); };
    // An empty list answers like a cancelled dialog; last() may not be called on it.
    actions.askKeyToUse = [](const QStringList& keys) {
        return keys.isEmpty() ? std::nullopt : std::optional(HostKeysView::UseKeyRequest{keys.last(), true});
    };
    made->view = std::make_unique<HostKeysView>(made->service.get(), m_home.path(), actions);
    made->view->show();
    return made;
}

bool TestHostKeysView::show(Pane& pane, const QByteArray& config) {
    const QString path = ssh(u"config"_qs);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(config) != config.size())
        return false;
    // write() may only have filled a buffer. Closing puts the text on disk before the view is
    // asked to read it.
    file.close();
    QSignalSpy shown(pane.view.get(), &HostKeysView::reportShown);
    pane.view->showHost(u"h"_qs, path);
    // wait() counts only signals that arrive while it runs, so this relies on the report coming
    // after showHost() has returned.
    return shown.wait(20000);
}

QTreeWidgetItem* TestHostKeysView::row(Pane& pane, const QString& fileName) {
    auto* list = find<QTreeWidget>(pane.view.get(), u"hostKeysList"_qs);
    for (int i = 0; list && i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(0) == u"~/.ssh/"_qs + fileName) {
            // The buttons act on the current row, so finding a key also selects it.
            list->setCurrentItem(list->topLevelItem(i));
            return list->topLevelItem(i);
        }
    return nullptr;
}

void TestHostKeysView::rowsShowWhatSshKeygenSays() {
    auto p = pane();
    // The file "gone" is never created; it stands in the config to get a row for a missing key.
    QVERIFY(show(
        *p, "Host h\n  IdentityFile ~/.ssh/id_plain\n  IdentityFile ~/.ssh/id_locked\n  IdentityFile ~/.ssh/gone\n"));
    for (const QString& name : {u"id_plain"_qs, u"id_locked"_qs}) {
        QTreeWidgetItem* item = row(*p, name);
        QVERIFY(item);
        const auto judged = keyfiles::parseFingerprintLine(fingerprintLine(ssh(name)));
        QVERIFY(judged);
        QCOMPARE(item->text(2), judged->fingerprint);
        // An ed25519 key has 256 bits, so the text for id_plain ends in ", 256 bits".
        QCOMPARE(item->text(1), u"%1, %2 bits"_qs.arg(judged->type).arg(judged->bits));
    }
    // Column 4 tells whether the key has a passphrase, in Dutch: "nee" for no, "ja" for yes.
    QCOMPARE(row(*p, u"id_plain"_qs)->text(4), u"nee"_qs);
    QCOMPARE(row(*p, u"id_locked"_qs)->text(4), u"ja"_qs);
    QVERIFY(row(*p, u"gone"_qs)->text(5).contains(u"bestaat niet"_qs));

    // The public half goes to the clipboard as the file holds it.
    row(*p, u"id_plain"_qs);
    find<QPushButton>(p->view.get(), u"copyPublicKeyButton"_qs)->click();
    // The expected text is trimmed, so the newline that ends the .pub file must not be in the
    // clipboard.
    QCOMPARE(p->clipboard, QStringList{QString::fromUtf8(readAll(ssh(u"id_plain.pub"_qs))).trimmed()});
    row(*p, u"gone"_qs);
    QVERIFY(!find<QPushButton>(p->view.get(), u"copyPublicKeyButton"_qs)->isEnabled());
}

void TestHostKeysView::addToAgentDirectlyOrInTheTerminal() {
    // Declared before the pane, so the agent is still running when the pane is destroyed.
    Agent agent;
    QVERIFY(agent.isRunning());
    auto p = pane(agent.socket());
    QVERIFY(show(*p, "Host h\n  IdentityFile ~/.ssh/id_plain\n  IdentityFile ~/.ssh/id_locked\n"));
    QCOMPARE(row(*p, u"id_plain"_qs)->text(3), u"nee"_qs);
    auto* add = find<QPushButton>(p->view.get(), u"addToAgentButton"_qs);
    QVERIFY(add->isEnabled());

    // Without a passphrase: ssh-add runs here, and the agent holds the key (ssh-add -l judges).
    QSignalSpy shown(p->view.get(), &HostKeysView::reportShown);
    add->click();
    // The agent column changes only with a new report, so the checks below must wait for it.
    QVERIFY(shown.wait(20000));
    QVERIFY(p->terminal.isEmpty());
    // Holds nothing but this socket, so ssh-add -l asks the test's own agent.
    QProcessEnvironment environment;
    environment.insert(u"SSH_AUTH_SOCK"_qs, agent.socket());
    const QString held = runTool(u"ssh-add"_qs, {u"-l"_qs}, environment).output;
    QVERIFY(held.contains(keyfiles::parseFingerprintLine(fingerprintLine(ssh(u"id_plain"_qs)))->fingerprint));
    QCOMPARE(row(*p, u"id_plain"_qs)->text(3), u"ja"_qs);
    // The row() call above left id_plain selected, and a key the agent already holds cannot be
    // added again.
    QVERIFY(!add->isEnabled());

    // With one: the terminal, where ssh-add asks for it; nothing of it passes here.
    row(*p, u"id_locked"_qs);
    add->click();
    QCOMPARE(p->terminal, QStringList{keycommands::addToAgent(ssh(u"id_locked"_qs), agent.socket())});
    // The comparison above builds its expectation with keycommands too; this check states on its
    // own that the command sets the agent's socket.
    QVERIFY(p->terminal.first().startsWith(u"SSH_AUTH_SOCK="_qs));
}

void TestHostKeysView::installAndNewKeyGoToTheTerminal() {
    auto p = pane();
    QVERIFY(show(*p, "Host h\n  IdentityFile ~/.ssh/id_plain\n"));
    row(*p, u"id_plain"_qs);
    // A refused confirmation must leave the terminal without a command.
    p->answer = false;
    find<QPushButton>(p->view.get(), u"installOnHostButton"_qs)->click();
    QVERIFY(p->terminal.isEmpty());
    p->answer = true;
    find<QPushButton>(p->view.get(), u"installOnHostButton"_qs)->click();
    QCOMPARE(p->terminal, QStringList{u"ssh-copy-id -i "_qs + rules::shellQuoted(ssh(u"id_plain.pub"_qs)) + u" h"_qs});

    find<QPushButton>(p->view.get(), u"newKeyButton"_qs)->click();
    // The list still holds the ssh-copy-id command, so the new key's command is the second.
    QCOMPARE(p->terminal.size(), 2);
    // The proposed file name ends in the host: for "h" it is id_ed25519_h.
    QVERIFY2(p->terminal.last().startsWith(u"ssh-keygen -t ed25519 -f "_qs +
                                           rules::shellQuoted(ssh(u"id_ed25519_h"_qs)) + u" -C "_qs),
             qPrintable(p->terminal.last()));
    QVERIFY(!p->terminal.last().contains(u" -N"_qs)); // the passphrase is asked for in the terminal
}

void TestHostKeysView::useForHostAndFixPermissions() {
    auto p = pane();
    // A copy, so that changing its mode leaves the shared id_plain as it was.
    QFile::copy(ssh(u"id_plain"_qs), ssh(u"id_open"_qs));
    QFile::copy(ssh(u"id_plain.pub"_qs), ssh(u"id_open.pub"_qs));
    ::chmod(QFile::encodeName(ssh(u"id_open"_qs)).constData(), 0644);
    QVERIFY(show(*p, "Host h\n  IdentityFile ~/.ssh/id_open\n"));
    QVERIFY(row(*p, u"id_open"_qs)->text(5).contains(u"0644"_qs));
    auto* fix = find<QPushButton>(p->view.get(), u"fixKeyPermissionsButton"_qs);
    QVERIFY(fix->isEnabled());
    QVERIFY(!find<QPushButton>(p->view.get(), u"addToAgentButton"_qs)->isEnabled()); // ssh would ignore it

    p->answer = false;
    fix->click();
    // The mask keeps only the read bits for group and others. Both still being set shows that a
    // refused question changed nothing.
    QCOMPARE(QFileInfo(ssh(u"id_open"_qs)).permissions() & 0x0044, QFileDevice::ReadGroup | QFileDevice::ReadOther);
    QVERIFY(p->questions.last().contains(ssh(u"id_open"_qs)));
    p->answer = true;
    QSignalSpy shown(p->view.get(), &HostKeysView::reportShown);
    fix->click();
    struct stat facts {};
    QCOMPARE(::stat(QFile::encodeName(ssh(u"id_open"_qs)).constData(), &facts), 0);
    // Checked before waiting for the report, so the mode must already be changed when click()
    // returns. The mask 0777 drops the file type bits from st_mode.
    QCOMPARE(facts.st_mode & 0777, 0600u);
    QVERIFY(shown.wait(20000));
    QVERIFY(!row(*p, u"id_open"_qs)->text(5).contains(u"0644"_qs));

    // The chooser lists the private keys of ~/.ssh only; the choice goes to the host edit.
    const QStringList keys = p->view->privateKeysInSshDirectory();
    QVERIFY(keys.contains(ssh(u"id_locked"_qs)));
    QVERIFY(!keys.contains(ssh(u"id_plain.pub"_qs)));
    QVERIFY(!keys.contains(ssh(u"config"_qs)));
    find<QPushButton>(p->view.get(), u"useKeyForHostButton"_qs)->click();
    // The askKeyToUse callback picks the last key offered and sets the flag to true; both must
    // arrive unchanged.
    QCOMPARE(p->used, (QList<std::pair<QString, bool>>{{keys.last(), true}}));
}

QTEST_MAIN(TestHostKeysView)
#include "test_host_keys_view.moc"
