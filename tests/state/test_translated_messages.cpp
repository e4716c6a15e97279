// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The messages the core layers make for the status line, the error lists and the help go through the
// translator: with the pseudo translation installed each comes out marked, whatever layer made it.

#include "editor_state_fixture.h"
#include "known_hosts_document.h"
#include "known_hosts_service.h"
#include "linux_terminals.h"
#include "openssh_config_check.h"
#include "process_runner.h"
#include "pseudo_translator.h"
#include "ssh_config_parser.h"
#include "ssh_keywords.h"
#include "terminal_launching.h"

#include <QProcess>
#include <QUndoStack>
#include <QtTest>

#include <functional>

using namespace Qt::StringLiterals;

using MessageMaker = std::function<QString()>;
// Lets a data column carry a function inside a QVariant. The rows hold functions and not finished
// strings because the data is built before the pseudo translation is installed; a string made
// there would come out unmarked.
Q_DECLARE_METATYPE(MessageMaker)

namespace {

// Answers the terminal's failure note with a text full of what a shell or printf would read as syntax.
class AwkwardTranslator : public QTranslator {
public:
    // Has to equal the source text that keepOpenScript() passes to the translator. If the two
    // differ, the awkward text is never handed out and the comparison of the output fails.
    static constexpr const char* note = "[ssh stopte met status %1. Druk op Enter om dit venster te sluiten.]";

    // A QTranslator without loaded data reports itself as empty; this one has its text in code and
    // must say otherwise to count as a translation.
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* sourceText, const char*, int) const override {
        if (qstrcmp(sourceText, note) == 0)
            return u"It's status %1: 100% \\n done; press \"Enter\" $HOME `x`"_s;
        // A null string means "not found here", so Qt goes on to the next translator and finally
        // to the source text.
        return {};
    }
};

} // namespace

class TestTranslatedMessages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void messagesGoThroughTheTranslator_data();
    void messagesGoThroughTheTranslator();
    void terminalNoteKeepsAnyTranslationAsText();
};

void TestTranslatedMessages::messagesGoThroughTheTranslator_data() {
    QTest::addColumn<MessageMaker>("make");
    // Pieces of the message as the pseudo translation gives it: our framing marked, and what is put
    // into it (paths, names, numbers, the system's words) as it is.
    QTest::addColumn<QStringList>("pieces");

    // Two pieces, because the path between them differs per run. The verb is translated separately
    // and then put into the sentence, which gives it a pair of marks of its own.
    QTest::newRow("storage: read error") << MessageMaker([] {
        QTemporaryDir dir;
        return LocalFileManager().readFile(dir.filePath(u"missing"_s)).error().description();
    }) << QStringList{u"⟦Kan "_s, u" niet ⟦lezen⟧: "_s};
    // The byte 0xff cannot occur in UTF-8, so reading fails on the first line. The piece leaves
    // out the path at the front of the message.
    QTest::newRow("storage: not UTF-8") << MessageMaker([] {
        ScratchHome home;
        const auto files = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.path());
        ScratchHome::writeFile(files->configPath(), "Host \xff\n");
        return files->readText(files->configPath()).error().description();
    }) << QStringList{u" is geen geldige UTF-8 tekst (regel 1).⟧"_s};
    // value(0) gives a default error when the list is empty, so a parser that reports nothing
    // fails the check on the opening mark instead of reading past the end.
    QTest::newRow("model: config parse error")
        << MessageMaker([] { return SSHConfigParser().parse(u"Host a\n  1bad\n").errors.value(0).message; })
        << QStringList{u"⟦Ongeldige host-regel: 1bad⟧"_s};
    QTest::newRow("model: known_hosts parse error")
        << MessageMaker([] { return KnownHostsService().parse(u"onzin\n").errors.value(0).message; })
        << QStringList{u"⟦Ongeldige known_hosts regel.⟧"_s};
    QTest::newRow("model: marker label") << MessageMaker([] { return userLabel(KnownHostMarker::certAuthority); })
                                         << QStringList{u"⟦Certification Authority⟧"_s};
    QTest::newRow("model: keyword help") << MessageMaker([] {
        return SSHKeywords::description(*SSHKeywords::find(u"Port"));
    }) << QStringList{u"⟦De poort van de server (standaard 22).⟧"_s};
    QTest::newRow("model: help of an old name")
        << MessageMaker([] { return SSHKeywords::description(*SSHKeywords::find(u"KeepAlive")); })
        << QStringList{u"⟦Oude naam van TCPKeepAlive.⟧"_s};
    // The path has no program behind it, so the check takes its "not installed" branch and the row
    // needs no ssh on the machine.
    QTest::newRow("openssh: ssh -G check framing") << MessageMaker([] {
        QTemporaryDir home;
        return OpenSSHConfigCheck(u"/nonexistent/bin/ssh"_s, home.path())
            .check(u"Host a\n"_s, home.filePath(u"config"_s))
            .statusText();
    }) << QStringList{u"⟦Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd.⟧"_s};
    QTest::newRow("terminal: launch error") << MessageMaker([] {
        return TerminalLaunchError{TerminalLaunchError::Kind::invalidURI, u"warp://x"_s}.description();
    }) << QStringList{u"⟦Ongeldige URI: warp://x⟧"_s};
    // The piece stops before the closing mark, since the system's own words for the failure come
    // after the colon and can differ.
    QTest::newRow("terminal: program that does not start")
        << MessageMaker([] { return QtProcessRunner().run(u"/nonexistent/bin/terminal"_s, {}).error().description(); })
        << QStringList{u"⟦/nonexistent/bin/terminal kon niet worden gestart: "_s};
    // No config is written, so there is no host to select and connecting is refused with a
    // message.
    QTest::newRow("state: refusal") << MessageMaker([] {
        ViewModelFixture f;
        SSHConfigViewModel& vm = f.make();
        vm.load();
        vm.connectSelectedHost();
        return vm.statusMessage();
    }) << QStringList{u"⟦Selecteer eerst een host om te verbinden.⟧"_s};
    // Both lines are invalid known_hosts lines, which makes the count 2.
    QTest::newRow("state: count") << MessageMaker([] {
        ViewModelFixture f;
        f.writeKnownHosts("onzin\nook onzin\n");
        SSHConfigViewModel& vm = f.make();
        vm.reloadKnownHosts();
        return vm.statusMessage();
    }) << QStringList{u"⟦known_hosts geladen met 2 parsefout(en).⟧"_s};
    // The field label is translated first and then placed in a translated sentence, hence the
    // nested marks. The step names the host as it was before the edit: web, not web2.
    QTest::newRow("state: undo text names the field") << MessageMaker([] {
        ViewModelFixture f;
        f.writeConfig("Host web\n  HostName example.com\n");
        SSHConfigViewModel& vm = f.make();
        vm.load();
        SSHHost host = vm.host(0);
        host.patterns = {u"web2"_s};
        vm.updateHost(host, 0);
        return vm.configUndoStack()->undoText();
    }) << QStringList{u"⟦Edit ⟦Patterns⟧ of web⟧"_s};
}

void TestTranslatedMessages::messagesGoThroughTheTranslator() {
    QFETCH(MessageMaker, make);
    QFETCH(QStringList, pieces);
    // Must be in place before make() runs. As a scoped object it is also taken away when a failed
    // check returns early, so the next row starts without it.
    const ScopedPseudoTranslation pseudo;
    const QString message = make();
    // The mark has to be at the very start: a plain sentence with one translated word in it would
    // pass a mere search for the mark.
    QVERIFY2(message.startsWith(PseudoTranslator::open), qPrintable(message));
    for (const QString& piece : pieces)
        QVERIFY2(message.contains(piece), qPrintable(message + u" lacks "_s + piece));
}

// A translation may hold quotes, backslashes, percent signs and shell syntax: the note in the window
// shows them as text and the status still fills its place.
void TestTranslatedMessages::terminalNoteKeepsAnyTranslationAsText() {
    AwkwardTranslator awkward;
    // Installed only around the call that builds the script. The translation is fixed in the
    // script text from then on, so the shell runs without any translator.
    QCoreApplication::installTranslator(&awkward);
    const QString script = keepOpenScript();
    QCoreApplication::removeTranslator(&awkward);

    QProcess failing;
    // After the script, "sh" becomes $0 and "exit 7" becomes $1, the command whose status the note
    // reports.
    failing.start(u"/bin/sh"_s, {u"-c"_s, script, u"sh"_s, u"exit 7"_s});
    QVERIFY(failing.waitForStarted());
    // Stands for the user pressing Enter; without it the script would keep waiting at the note.
    failing.write("\n");
    failing.closeWriteChannel();
    QVERIFY(failing.waitForFinished(10000));
    // The status of the command is passed on as the script's own, so waiting for Enter does not
    // hide the failure.
    QCOMPARE(failing.exitCode(), 7);
    // Each awkward part arrives unchanged: the backslash and n stay two characters, the percent
    // sign starts no format, and $HOME and the backticks are not expanded. Only %1 is replaced, by
    // 7.
    QCOMPARE(QString::fromUtf8(failing.readAllStandardOutput()),
             u"\nIt's status 7: 100% \\n done; press \"Enter\" $HOME `x`"_s);
}

QTEST_GUILESS_MAIN(TestTranslatedMessages)
#include "test_translated_messages.moc"
