// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "editor_state_fixture.h"

#include <QProcess>
#include <QTest>

using Target = SSHConfigViewModel::ConnectTarget;
using OptionalTarget = std::optional<Target>;
using PasteKey = SSHConfigViewModel::PasteKey;
// The connectTarget table stores an optional target in each row, so the type is made known to Qt's
// meta-type system before addColumn and QFETCH use it.
Q_DECLARE_METATYPE(OptionalTarget)

static KnownHostEntry entryWithHosts(const QStringList& hosts) {
    // Only the id and the host list are filled in. The rest of the entry keeps its defaults, so a
    // connectTarget row stands or falls by its hosts alone.
    KnownHostEntry entry;
    entry.id = QUuid::createUuid();
    entry.hosts = hosts;
    return entry;
}

// Both connect commands must end in this one message when no terminal is selected. It is compared
// word for word, so a change to the wording in the view model has to be made here too.
static const QString noTerminal = QStringLiteral("Geen terminal app beschikbaar. Kies er één in Preferences.");

// Tests the way from a selected host or known_hosts entry to an ssh command. The first tests call
// the functions in rules directly: quoting a word, picking an alias, splitting a destination and
// port, spotting control characters. The others go through the view model, with a launcher that
// records its calls, and check the exact command, the Dutch status line and that a refusal
// launches nothing. Most tests are table driven, each _data slot filling the rows for the slot of
// the same name.
class TestViewModelConnecting : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void shellQuoted_data();
    void shellQuoted();
    // Uses the same rows as shellQuoted, so a word added there is compared with its expected
    // spelling and also passed through a real shell.
    void shellQuotedIsOneWordForSh_data() { shellQuoted_data(); }
    void shellQuotedIsOneWordForSh();
    void firstConcreteAlias_data();
    void firstConcreteAlias();
    void connectTarget_data();
    void connectTarget();
    void connectSelectedHost_data();
    void connectSelectedHost();
    void connectSelectedKnownHostEntry_data();
    void connectSelectedKnownHostEntry();
    void launchOutcome_data();
    void launchOutcome();
    void noTerminalInstalled_launchesNothing();
    void launchesTheChosenTerminal();
    void nulInAHostAliasLaunchesNothing();
    void controlCharacterRule_data();
    void controlCharacterRule();
};

void TestViewModelConnecting::shellQuoted_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("quoted");

    QTest::newRow("safe characters unchanged") << "deploy@build-1.example:22/x_y"
                                               << "deploy@build-1.example:22/x_y";
    // A single quote can't be escaped inside single quotes. The word is closed, an escaped quote
    // is added and the word is opened again: it's becomes 'it'\''s'. The doubled backslash is only
    // C++ spelling.
    QTest::newRow("single quote") << "it's"
                                  << "'it'\\''s'";
    // An empty word needs a pair of quotes, otherwise the shell would see no argument at all.
    QTest::newRow("empty word") << ""
                                << "''";
    QTest::newRow("space") << "a b"
                           << "'a b'";
    QTest::newRow("shell metacharacters") << "x;rm -rf ~ $(id) `id`"
                                          << "'x;rm -rf ~ $(id) `id`'";
    // The letter is harmless to a shell, but characters outside the plain ASCII set are quoted all
    // the same.
    QTest::newRow("non-ASCII letter") << "héllo"
                                      << "'héllo'";
    // Quoting protects from the shell only: ssh still reads such a word as an option.
    QTest::newRow("option-looking word passes the rule") << "-oVisualHostKey"
                                                         << "-oVisualHostKey";
    // Compare the row above: a leading dash doesn't cause quoting, the equals sign does. In
    // neither case does quoting stop ssh from reading an option, which is why the connect commands
    // refuse such words separately.
    QTest::newRow("equals sign is quoted") << "-oProxyCommand=x"
                                           << "'-oProxyCommand=x'";
}

void TestViewModelConnecting::shellQuoted() {
    QFETCH(QString, word);
    QFETCH(QString, quoted);
    QCOMPARE(rules::shellQuoted(word), quoted);
}

void TestViewModelConnecting::shellQuotedIsOneWordForSh() {
    // The shell is the judge: the quoted word must come back from sh as exactly one argument,
    // unchanged (the Linux terminals and the clipboard command both rely on it).
    QFETCH(QString, word);
    // printf repeats its format for each argument it gets. If "a b" were split, the output would
    // be a|b| and not a b|, so the bars show where the shell ended each word.
    QProcess sh;
    sh.start(QStringLiteral("/bin/sh"),
             {QStringLiteral("-c"), QStringLiteral("printf '%s|' ") + rules::shellQuoted(word)});
    // False when sh could not be started or did not finish within five seconds, so the output is
    // compared only after a finished run.
    QVERIFY(sh.waitForFinished(5000));
    QCOMPARE(QString::fromUtf8(sh.readAllStandardOutput()), word + u'|');
}

void TestViewModelConnecting::firstConcreteAlias_data() {
    QTest::addColumn<QStringList>("patterns");
    QTest::addColumn<QString>("alias"); // empty: none

    QTest::newRow("wildcard then name") << QStringList{"*", "prod-db"} << "prod-db";
    // A negated pattern excludes a name and so can't serve as a destination, even when it has no
    // wildcard in it.
    QTest::newRow("negated skipped") << QStringList{"!bad", "good"} << "good";
    // A question mark counts as a wildcard just as the asterisk does, so web? is not taken for a
    // name.
    QTest::newRow("only wildcards") << QStringList{"*", "web?"} << "";
    QTest::newRow("none") << QStringList{} << "";
}

void TestViewModelConnecting::firstConcreteAlias() {
    QFETCH(QStringList, patterns);
    QFETCH(QString, alias);
    SSHHost host;
    host.patterns = patterns;
    // A missing alias is turned into an empty string, the way the table writes none.
    QCOMPARE(rules::firstConcreteAlias(host).value_or(QString()), alias);
}

void TestViewModelConnecting::connectTarget_data() {
    QTest::addColumn<QStringList>("hosts");
    QTest::addColumn<OptionalTarget>("target");

    // The brackets and the colon are syntax of known_hosts, not part of the name: the host comes
    // out bare and 2222 becomes the port, still as text.
    QTest::newRow("bracket form") << QStringList{"[gitbox]:2222"} << OptionalTarget(Target{"gitbox", QString("2222")});
    // Without brackets the port stays unset rather than becoming 22, so the command gets no -p and
    // ssh can still take a port from its own configuration.
    QTest::newRow("plain") << QStringList{"web-1"} << OptionalTarget(Target{"web-1", std::nullopt});
    QTest::newRow("user kept in destination")
        << QStringList{"deploy@build-1"} << OptionalTarget(Target{"deploy@build-1", std::nullopt});
    QTest::newRow("user with bracket form: user@host and port")
        << QStringList{"deploy@[gitbox]:2222"} << OptionalTarget(Target{"deploy@gitbox", QString("2222")});
    // When nothing stands before the at sign, the sign goes too. Keeping it would give the
    // destination @gitbox.
    QTest::newRow("empty user with bracket form: host and port")
        << QStringList{"@[gitbox]:2222"} << OptionalTarget(Target{"gitbox", QString("2222")});
    // A hashed name can't be turned back into a host, so the search moves on to the next name in
    // the same entry instead of giving up.
    QTest::newRow("hashed, then plain") << QStringList{"|1|a=|b=", "web-7"}
                                        << OptionalTarget(Target{"web-7", std::nullopt});
    QTest::newRow("all hashed") << QStringList{"|1|a=|b=", "|2|c=|d="} << OptionalTarget();
    QTest::newRow("wildcard") << QStringList{"*.corp"} << OptionalTarget();
}

void TestViewModelConnecting::connectTarget() {
    QFETCH(QStringList, hosts);
    QFETCH(OptionalTarget, target);
    // Compares presence as well as content: no target at all differs from a target without a port.
    QCOMPARE(rules::connectTarget(entryWithHosts(hosts)), target);
}

void TestViewModelConnecting::connectSelectedHost_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<int>("selected");    // position in document.hosts; -1: none
    QTest::addColumn<QString>("command"); // empty: nothing launched
    QTest::addColumn<QString>("status");

    QTest::newRow("no selection") << QByteArray("Host a\n") << -1 << ""
                                  << "Selecteer eerst een host om te verbinden.";
    // A commented-out Host block still takes a place in document.hosts, so position 0 selects it.
    // Its pattern is usable, which shows that being disabled is enough to refuse it.
    QTest::newRow("disabled host with concrete pattern")
        << QByteArray("# Host old\n#   HostName old.example\n") << 0 << ""
        << "Host is uitgeschakeld en kan niet direct verbinden.";
    QTest::newRow("wildcards only") << QByteArray("Host * web?\n") << 0 << ""
                                    << "Deze host heeft alleen wildcardpatronen. Kies een specifieke host-alias.";
    QTest::newRow("first concrete pattern") << QByteArray("Host * prod-db\n") << 0 << "ssh prod-db"
                                            << "Verbinding gestart in Terminal: prod-db";
    // The command carries the quoted alias, the status line the alias as the user wrote it.
    QTest::newRow("single quote in alias") << QByteArray("Host it's\n") << 0 << "ssh 'it'\\''s'"
                                           << "Verbinding gestart in Terminal: it's";
    QTest::newRow("option injection refused") << QByteArray("Host -oProxyCommand=touch_pwned\n") << 0 << ""
                                              << "Host-alias begint met '-' en wordt niet als ssh-bestemming gebruikt.";
    // The wildcard is passed over, and the name after it is then refused for its dash. The status
    // must name the dash and not claim that the host has only wildcards.
    QTest::newRow("option injection after a wildcard refused")
        << QByteArray("Host * -oLocalCommand=id\n") << 0 << ""
        << "Host-alias begint met '-' en wordt niet als ssh-bestemming gebruikt.";
    QTest::newRow("dash inside is fine") << QByteArray("Host web-1\n") << 0 << "ssh web-1"
                                         << "Verbinding gestart in Terminal: web-1";
    // Terminals that are handed the command as typed text let the shell act on these as keys.
    const QString control =
        QStringLiteral("Host-alias bevat een stuurteken en wordt niet als ssh-bestemming gebruikt.");
    QTest::newRow("C0 control (NAK, SI)") << QByteArray("Host web\x15\x0fid\n") << 0 << "" << control;
    QTest::newRow("escape") << QByteArray("Host web\x1b[2J\n") << 0 << "" << control;
    QTest::newRow("DEL") << QByteArray("Host web\x7f\n") << 0 << "" << control;
    // The bytes C2 85 are the UTF-8 form of U+0085. The rule has to look at decoded characters,
    // since byte values from 80 up also occur in ordinary letters.
    QTest::newRow("C1 control (NEL)") << QByteArray("Host web\xc2\x85x\n") << 0 << "" << control;
    QTest::newRow("line separator") << QByteArray("Host web\xe2\x80\xa8x\n") << 0 << "" << control;
    QTest::newRow("paragraph separator") << QByteArray("Host web\xe2\x80\xa9x\n") << 0 << "" << control;
    // A carriage return without a line feed doesn't end the config line, so it stays inside the
    // alias and reaches the check.
    QTest::newRow("lone CR inside the alias") << QByteArray("Host web\rx\n") << 0 << "" << control;
    // U+00A0 lies just past the C1 range and is allowed. It is outside the plain ASCII set, so the
    // alias gets quotes.
    QTest::newRow("no-break space is plain text") << QByteArray("Host web\xc2\xa0x\n") << 0 << "ssh 'web\u00a0x'"
                                                  << "Verbinding gestart in Terminal: web\u00a0x";
}

void TestViewModelConnecting::connectSelectedHost() {
    QFETCH(QByteArray, config);
    QFETCH(int, selected);
    QFETCH(QString, command);
    QFETCH(QString, status);

    ViewModelFixture f;
    f.writeConfig(config);
    SSHConfigViewModel& vm = f.make();
    // A null id stands for no selection. The other rows look the id up by position, because ids
    // are known only once the document is loaded.
    vm.setSelectedHostID(selected < 0 ? QUuid() : vm.document().hosts.at(selected).id);
    const SSHConfigDocument before = vm.document();
    const QUuid selectedID = vm.selectedHostID();

    vm.connectSelectedHost();

    QCOMPARE(vm.statusMessage(), status);
    if (command.isEmpty()) {
        QCOMPARE(f.launcher->calls.size(), 0);
    } else {
        QCOMPARE(f.launcher->calls.size(), 1);
        QCOMPARE(f.launcher->calls.first().command, command);
    }
    // Connecting only reads: the document, the selection and the dirty flag must be as they were,
    // after a refusal as well as after a launch.
    QCOMPARE(vm.document(), before);
    QCOMPARE(vm.selectedHostID(), selectedID);
    QVERIFY(!vm.documentDirty());
}

void TestViewModelConnecting::connectSelectedKnownHostEntry_data() {
    QTest::addColumn<QByteArray>("knownHosts");
    QTest::addColumn<QString>("command"); // empty: nothing launched
    QTest::addColumn<QString>("status");

    // Shared by the rows below that put a dash at the start of the user, of the host, or of the
    // name inside brackets. Each of those places must lead to the same refusal.
    const QString refused = QStringLiteral(
        "Bestemming in deze known_hosts entry begint met '-' en wordt niet als ssh-bestemming gebruikt.");

    // The port moves from the bracket form to -p in the command, while the status line shows it
    // after a colon.
    QTest::newRow("bracket form") << QByteArray("[gitbox]:2222 ssh-ed25519 AAAA") << "ssh -p 2222 gitbox"
                                  << "Verbinding gestart in Terminal: gitbox:2222";
    QTest::newRow("user needs no quoting") << QByteArray("deploy@build-1 ssh-ed25519 AAAA") << "ssh deploy@build-1"
                                           << "Verbinding gestart in Terminal: deploy@build-1";
    QTest::newRow("user with bracket form")
        << QByteArray("deploy@[gitbox]:2222 ssh-ed25519 AAAA") << "ssh -p 2222 deploy@gitbox"
        << "Verbinding gestart in Terminal: deploy@gitbox:2222";
    QTest::newRow("quoted destination") << QByteArray("it's ssh-ed25519 AAAA") << "ssh 'it'\\''s'"
                                        << "Verbinding gestart in Terminal: it's";
    QTest::newRow("hashed then plain") << QByteArray("|1|a=|b=,web-7 ssh-ed25519 AAAA") << "ssh web-7"
                                       << "Verbinding gestart in Terminal: web-7";
    // A commented line that has the shape of an entry can still be selected, and is refused for
    // being commented out. The plain remark in the "no entry" row leaves nothing to select.
    QTest::newRow("commented out") << QByteArray("# web-1 ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIMRxmvp2+kSLXsqZ5nNohYRlAdF5VvL8st5ckW1yPzqH") << ""
                                   << "Deze known_hosts entry is uitgecommentarieerd.";
    QTest::newRow("all hashed")
        << QByteArray("|1|a=|b=,|2|c=|d= ssh-ed25519 AAAA") << ""
        << "Geen direct bruikbare host in deze known_hosts entry (mogelijk hashed of wildcard).";
    QTest::newRow("wildcard only")
        << QByteArray("*.corp ssh-ed25519 AAAA") << ""
        << "Geen direct bruikbare host in deze known_hosts entry (mogelijk hashed of wildcard).";
    QTest::newRow("no entry") << QByteArray("# note") << ""
                              << "Selecteer eerst een known_hosts entry.";
    QTest::newRow("option as host") << QByteArray("-oProxyCommand=touch_pwned ssh-ed25519 AAAA") << "" << refused;
    QTest::newRow("option as user part") << QByteArray("-oProxyCommand=x@host ssh-ed25519 AAAA") << "" << refused;
    // The whole destination starts with me, so looking at its first character isn't enough. The
    // part after the at sign has to be checked on its own.
    QTest::newRow("option as host after user") << QByteArray("me@-oProxyCommand=x ssh-ed25519 AAAA") << "" << refused;
    // The dash is behind the bracket in the file and comes to the front only when the brackets are
    // taken off, so the check must look at the host without them.
    QTest::newRow("option inside brackets") << QByteArray("[-oProxyCommand=x]:22 ssh-ed25519 AAAA") << "" << refused;
    QTest::newRow("option as user with brackets")
        << QByteArray("-oProxyCommand=x@[gitbox]:22 ssh-ed25519 AAAA") << "" << refused;

    const QString control = QStringLiteral(
        "Bestemming in deze known_hosts entry bevat een stuurteken en wordt niet als ssh-bestemming gebruikt.");
    QTest::newRow("control character in the host") << QByteArray("web\x15id ssh-ed25519 AAAA") << "" << control;
    QTest::newRow("control character in the user") << QByteArray("de\x0fploy@web ssh-ed25519 AAAA") << "" << control;
    QTest::newRow("control character in brackets") << QByteArray("[git\x1b]:2222 ssh-ed25519 AAAA") << "" << control;
    QTest::newRow("C1 control in the host") << QByteArray("web\xc2\x9bx ssh-ed25519 AAAA") << "" << control;
    QTest::newRow("line separator in the host") << QByteArray("web\xe2\x80\xa8x ssh-ed25519 AAAA") << "" << control;
    // The length is given because a QByteArray made from a plain literal would stop at the NUL. It
    // counts 5 bytes for the host with its NUL, a space, 11 for the key type, a space and 4 for
    // the key: 22.
    QTest::newRow("NUL in the host") << QByteArray("web\0x ssh-ed25519 AAAA", 22) << "" << control;
    // The option check speaks first.
    QTest::newRow("dash and control character") << QByteArray("-o\x15x ssh-ed25519 AAAA") << "" << refused;
}

void TestViewModelConnecting::connectSelectedKnownHostEntry() {
    QFETCH(QByteArray, knownHosts);
    QFETCH(QString, command);
    QFETCH(QString, status);

    ViewModelFixture f;
    f.writeKnownHosts(knownHosts + "\n");
    SSHConfigViewModel& vm = f.make();
    const KnownHostsDocument before = vm.knownHostsDocument();

    // Nothing is selected by hand: the entry read from the file is already the selected one after
    // make().
    vm.connectSelectedKnownHostEntry();

    QCOMPARE(vm.statusMessage(), status);
    if (command.isEmpty()) {
        QCOMPARE(f.launcher->calls.size(), 0);
    } else {
        QCOMPARE(f.launcher->calls.size(), 1);
        QCOMPARE(f.launcher->calls.first().command, command);
    }
    QCOMPARE(vm.knownHostsDocument(), before);
    QVERIFY(!vm.knownHostsDirty());
}

void TestViewModelConnecting::launchOutcome_data() {
    QTest::addColumn<int>("outcome"); // 0: ran, 1: clipboard, 2: failed
    QTest::addColumn<PasteKey>("pasteKey");
    QTest::addColumn<QString>("status");

    // The paste key is of no importance in this row, since the command has already run. It matters
    // only when the command is left on the clipboard.
    QTest::newRow("terminal runs the command") << 0 << PasteKey::commandV << "Verbinding gestart in Terminal: web-1";
    QTest::newRow("clipboard, macOS")
        << 1 << PasteKey::commandV << "Terminal geopend; ssh-commando staat op klembord. Plak met Cmd+V en druk Enter.";
    QTest::newRow("clipboard, Linux") << 1 << PasteKey::controlShiftV
                                      << "Terminal geopend; ssh-commando staat op klembord. Plak met Ctrl+Shift+V en "
                                         "druk Enter.";
    QTest::newRow("launch failed") << 2 << PasteKey::commandV << "Connect mislukt: osascript ontbreekt";
}

void TestViewModelConnecting::launchOutcome() {
    QFETCH(int, outcome);
    QFETCH(PasteKey, pasteKey);
    QFETCH(QString, status);

    ViewModelFixture f;
    f.writeConfig("Host web-1\n");
    SSHConfigViewModel& vm = f.make();
    vm.setPasteKey(pasteKey);
    // The launcher answers with an error or with a bool. True means that the command is on the
    // clipboard and the user must paste it, false that the terminal runs it, so outcome 1 gives
    // true and outcome 0 gives false.
    if (outcome == 2)
        f.launcher->nextResult = TerminalLaunchFailure(PlatformError{QStringLiteral("osascript ontbreekt")});
    else
        f.launcher->nextResult = outcome == 1;

    vm.connectSelectedHost();
    QCOMPARE(vm.statusMessage(), status);
    QCOMPARE(f.launcher->calls.size(), 1);

    // The same outcome from the known_hosts tab.
    f.writeKnownHosts("web-1 ssh-ed25519 AAAA\n");
    // The view model was made before known_hosts was written, so it has to read the files again to
    // have an entry to connect to. The launcher's prepared answer still holds for this second
    // call.
    vm.load();
    vm.connectSelectedKnownHostEntry();
    QCOMPARE(vm.statusMessage(), status);
    // The recorded calls add up over both commands. A failed launch counts too, because the
    // launcher was asked.
    QCOMPARE(f.launcher->calls.size(), 2);

    if (outcome == 2) {
        // The launcher's own errors carry their own description.
        const TerminalLaunchError error{TerminalLaunchError::Kind::launchFailed, QStringLiteral("XTerm")};
        f.launcher->nextResult = TerminalLaunchFailure(error);
        vm.connectSelectedHost();
        // The first error was a PlatformError and this one is a TerminalLaunchError. Both get the
        // same prefix, followed by the text of the error itself.
        QCOMPARE(vm.statusMessage(), QStringLiteral("Connect mislukt: ") + error.description());
    }
}

void TestViewModelConnecting::noTerminalInstalled_launchesNothing() {
    ViewModelFixture f;
    // Emptied before make(), so that the view model finds no terminal when it is set up.
    f.discovery->apps = {};
    f.writeConfig("Host web-1\n");
    f.writeKnownHosts("[gitbox]:2222 ssh-ed25519 AAAA\n");
    SSHConfigViewModel& vm = f.make();
    // Checks the starting point: with a terminal selected, the messages below would say nothing
    // about the case meant here.
    QVERIFY(!vm.selectedTerminalApp());

    vm.connectSelectedHost();
    QCOMPARE(vm.statusMessage(), noTerminal);
    vm.connectSelectedKnownHostEntry();
    QCOMPARE(vm.statusMessage(), noTerminal);
    QCOMPARE(f.launcher->calls.size(), 0);
}

void TestViewModelConnecting::launchesTheChosenTerminal() {
    ViewModelFixture f;
    // The terminal chosen below is the second in the list, so code that simply took the first one
    // would fail this test.
    f.discovery->apps = {appleTerminalApp(), iTermApp()};
    f.writeConfig("Host web-1\n");
    SSHConfigViewModel& vm = f.make();
    vm.selectTerminal(QStringLiteral("com.googlecode.iterm2"));

    vm.connectSelectedHost();

    QCOMPARE(f.launcher->calls.size(), 1);
    QCOMPARE(f.launcher->calls.first().app, iTermApp());
    // The name in the status line follows the chosen app, where the tables above expect Terminal.
    QCOMPARE(vm.statusMessage(), QStringLiteral("Verbinding gestart in iTerm: web-1"));
}

void TestViewModelConnecting::nulInAHostAliasLaunchesNothing() {
    // A NUL cuts the command short where the terminal reads it: the status line would report a
    // launch of another command.
    ViewModelFixture f;
    f.writeConfig("Host web\n");
    SSHConfigViewModel& vm = f.make();
    // The NUL is put into a copy of the host and handed back through updateHost, so this test
    // doesn't depend on how the config parser treats such a byte.
    SSHHost host = vm.host(0);
    host.patterns = {QStringLiteral("web") + QChar(u'\0') + QStringLiteral("x")};
    QVERIFY(vm.updateHost(host, 0));
    // Selects the edited host by its id, so that the refusal is certain to be about the alias with
    // the NUL.
    vm.setSelectedHostID(host.id);
    vm.connectSelectedHost();
    QVERIFY(f.launcher->calls.isEmpty());
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Host-alias bevat een stuurteken en wordt niet als ssh-bestemming gebruikt."));
}

void TestViewModelConnecting::controlCharacterRule_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("control");
    QTest::newRow("plain") << "deploy@web-1.example" << false;
    QTest::newRow("non-ASCII letters and spaces") << "h\u00e9llo w\u00f6rld\u00a0\u3000" << false;
    // Built from a QChar, because a string literal with only a NUL in it would arrive as an empty
    // string.
    QTest::newRow("NUL") << QString(QChar(u'\0')) << true;
    QTest::newRow("tab") << "a\tb" << true;
    // 1F is the last of the C0 controls. The space in the next row is 20, so the two rows fix that
    // border from both sides.
    QTest::newRow("unit separator") << "\x1f" << true;
    QTest::newRow("space is not one") << " " << false;
    QTest::newRow("tilde is not one") << "~" << false;
    // DEL is 7F, one past the tilde in the row above, and 80 follows it as the first C1 control.
    // From 7F up to and including 9F everything is refused, and A0 is allowed again.
    QTest::newRow("DEL") << "\x7f" << true;
    QTest::newRow("first C1") << "\u0080" << true;
    QTest::newRow("last C1") << "\u009f" << true;
    QTest::newRow("no-break space") << "\u00a0" << false;
    QTest::newRow("U+2028") << "\u2028" << true;
    QTest::newRow("U+2029") << "\u2029" << true;
    // One past the paragraph separator. Only the two separators are refused here, not the
    // formatting characters that follow them.
    QTest::newRow("U+202A is not one") << "\u202a" << false;
}

void TestViewModelConnecting::controlCharacterRule() {
    QFETCH(QString, text);
    QFETCH(bool, control);
    QCOMPARE(rules::containsControlCharacter(text), control);
    // The same rule for the port as for the destination.
    const rules::ConnectTarget inPort{QStringLiteral("web"), QStringLiteral("22") + text};
    // The destination is plain, so a refusal can only come from the port. A tab in the text gives
    // controlCharacter, while the tilde makes the port 22~ and passes: this check doesn't ask
    // whether a port is a number.
    QCOMPARE(rules::refusedTarget(inPort),
             control ? std::optional(rules::TargetRefusal::controlCharacter) : std::optional<rules::TargetRefusal>());
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN(TestViewModelConnecting)
#include "test_view_model_connecting.moc"
