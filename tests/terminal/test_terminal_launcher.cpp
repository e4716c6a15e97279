// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "fake_process_runner.h"
#include "file_manager.h"
#include "host_rules.h"
#include "linux_terminals.h"
#include "terminal_callbacks.h"
#include "terminal_launcher.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Drives the terminal launcher through its launch modes and checks which side effects follow, in
// which order, and what the caller gets back. A Harness supplies callbacks that log into one event
// list, plus a file manager and a process runner that record their calls, so no terminal is
// opened. A launch result is either a failure, which is a variant of a launch error or a platform
// error, or a bool that is true when the command was put on the clipboard instead of being run.
// The last tests check the factories that build the real callbacks, and a few run the generated
// shell text through a real sh.
const TerminalApp appleTerminal{QStringLiteral("com.apple.Terminal"), QStringLiteral("Terminal"),
                                LaunchMode::appleTerminal, std::nullopt};
const TerminalApp iTerm{QStringLiteral("com.googlecode.iterm2"), QStringLiteral("iTerm2"), LaunchMode::iTerm2,
                        std::nullopt};
const TerminalApp iTermNightly{QStringLiteral("com.googlecode.iterm2nightly"), QStringLiteral("iTerm2 Nightly"),
                               LaunchMode::iTerm2, std::nullopt};
const TerminalApp ghostty{QStringLiteral("com.mitchellh.ghostty"), QStringLiteral("Ghostty"), LaunchMode::generic,
                          std::nullopt};
const TerminalApp xterm{QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), LaunchMode::linuxTerminal,
                        std::nullopt};

// The scheme is the only thing that varies between the Warp tests. An empty optional is a case of
// its own: it has to end up as the warp scheme, as the data table further down checks.
TerminalApp warpApp(std::optional<QString> scheme) {
    return TerminalApp{QStringLiteral("dev.warp.Warp-Stable"), QStringLiteral("Warp"), LaunchMode::warp, scheme};
}

// Collapses success and a platform error to a default-constructed launch error, so a comparison in
// a test fails with a readable difference instead of std::get throwing on the wrong alternative.
// Because success looks the same as that default, callers check ok() first or compare against an
// error with a payload.
TerminalLaunchError launchError(const TerminalLaunching::LaunchResult& result) {
    if (result.ok()) {
        return {};
    }
    const auto* error = std::get_if<TerminalLaunchError>(&result.error());
    return error ? *error : TerminalLaunchError{};
}

// The real file system, with one step made to fail on request (root ignores permission bits).
class ScriptedFileManager : public LocalFileManager {
public:
    bool failCreate = false;
    bool failWrite = false;
    QStringList steps;

    // The step is logged before the failure switch is looked at, so a refused attempt still shows
    // in steps. That lets a test tell "tried and failed" from "never tried". Without the switch
    // the directory is really made on disk.
    VoidResult<PlatformError> createDirectory(const QString& path, bool withIntermediateDirectories) override {
        steps.append(QStringLiteral("create ") + path);
        if (failCreate) {
            return PlatformError{QStringLiteral("Kan map niet maken: ") + path};
        }
        return LocalFileManager::createDirectory(path, withIntermediateDirectories);
    }
    // Logged in the same way as createDirectory. After a failed create, the absence of a "write"
    // entry shows that the launcher stopped there.
    VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) override {
        steps.append(QStringLiteral("write ") + path);
        if (failWrite) {
            return PlatformError{QStringLiteral("schijf vol")};
        }
        return LocalFileManager::writeAtomically(path, data);
    }
};

// A launcher whose callbacks write down what happened, in order.
struct Harness {
    QStringList events;
    QStringList scripts;
    // A marker rather than an empty string, because launching with an empty command legitimately
    // writes an empty clipboard. Tests that expect the clipboard to be left alone compare against
    // this exact text.
    QString clipboard = QStringLiteral("(onaangeroerd)");
    QList<QUrl> openedUrls;
    std::optional<TerminalLaunchFailure> scriptFailure;
    std::optional<TerminalLaunchFailure> openerFailure;
    bool uriAnswer = true;
    QString home;
    int homeLookups = 0;
    std::shared_ptr<ScriptedFileManager> fileManager = std::make_shared<ScriptedFileManager>();
    std::shared_ptr<FakeProcessRunner> runner = std::make_shared<FakeProcessRunner>();
    // Runs inside the URI callback, while the launch is still in progress, so a test can look at
    // the disk as it is at that moment and not only after launch() has returned.
    std::function<void()> duringUriOpen;

    // The callbacks capture this, so the Harness must stay in place and outlive the launcher. They
    // read the fields when called, not when made: a test may change home or the failures after
    // make(). Calling make() more than once gives launchers that share one file manager and one
    // runner, so recorded calls add up across them.
    std::unique_ptr<TerminalLauncher> make() {
        return std::make_unique<TerminalLauncher>(
            fileManager,
            [this](const QString& script) -> VoidResult<TerminalLaunchFailure> {
                // The event is recorded before the answer is chosen, so an attempt that is then
                // refused still counts in the order the tests compare.
                events.append(QStringLiteral("script"));
                scripts.append(script);
                if (scriptFailure) {
                    return *scriptFailure;
                }
                return success<TerminalLaunchFailure>();
            },
            [this](const QString& id) -> VoidResult<TerminalLaunchFailure> {
                events.append(QStringLiteral("open ") + id);
                if (openerFailure) {
                    return *openerFailure;
                }
                return success<TerminalLaunchFailure>();
            },
            [this](const QString& text) {
                events.append(QStringLiteral("clipboard"));
                clipboard = text;
            },
            [this](const QUrl& url) {
                // The URL is kept twice: as text in events, for the order, and as a QUrl in
                // openedUrls, to compare the parsed value.
                events.append(QStringLiteral("uri ") + url.toString());
                openedUrls.append(url);
                if (duringUriOpen) {
                    duringUriOpen();
                }
                return uriAnswer;
            },
            [this] {
                ++homeLookups;
                return home;
            },
            runner);
    }
};

// A missing file gives a marker text and not an empty string, so a test that expects content
// cannot confuse "not written" with "written empty".
QString readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(ontbreekt)");
    }
    return QString::fromUtf8(file.readAll());
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot with the same name without that ending, which then runs once per
// row, so the two names have to be changed together.
class TestTerminalLauncher : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void errorDescriptions_data();
    void errorDescriptions();
    void escaping_data();
    void escaping();
    void appleTerminalScript_data();
    void appleTerminalScript();
    void iTermScript_data();
    void iTermScript();
    void refusedAppleEventsFallBackToClipboard_data();
    void refusedAppleEventsFallBackToClipboard();
    void otherScriptErrorsFailTheLaunch_data();
    void otherScriptErrorsFailTheLaunch();
    void fallbackOpenerFailureLeavesClipboard();
    void authorisationTestOnlyReadsScriptErrors();
    void warpWritesConfigurationThenOpensUri_data();
    void warpWritesConfigurationThenOpensUri();
    void warpLooksUpHomeOnEveryLaunch();
    void warpDirectoryCreationFailure();
    void warpConfigWriteFailure();
    void warpUriOpenerRefuses();
    void warpInvalidUri();
    void genericOpensThenFillsClipboard();
    void genericOpenerFailureLeavesClipboard();
    void linuxTerminalStartsArgumentVector();
    void everyLinuxTerminalGetsItsOwnRunForm_data();
    void everyLinuxTerminalGetsItsOwnRunForm();
    void linuxTerminalFailures();
    void tilixCommandStringSplitsBackIntoTheSameWords();
    void keepOpenScriptRunsCommandAndWaitsOnFailure();
    void keepOpenScriptTitlesTheWindow();

    void osascriptExecutor();
    void osascriptRefusalReachesClipboardFallback();
    void openBundleOpener();
    void desktopEntryOpener();
};

// The kind is stored as an int column and cast back to the enum in the test. The descriptions are
// text for the user, so the rows pin them down to the punctuation: only the two sentences that end
// in the id or path close with a full stop.
void TestTerminalLauncher::errorDescriptions_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("description");
    using K = TerminalLaunchError::Kind;
    QTest::newRow("appleScriptFailed") << int(K::appleScriptFailed) << "boom"
                                       << "Terminalscript mislukt: boom";
    QTest::newRow("launchFailed") << int(K::launchFailed) << "com.apple.Terminal"
                                  << "Terminal app openen mislukt voor com.apple.Terminal.";
    QTest::newRow("warpConfigWriteFailed") << int(K::warpConfigWriteFailed) << "/h/.warp/x.yaml"
                                           << "Warp launch config schrijven mislukt op /h/.warp/x.yaml.";
    QTest::newRow("invalidURI") << int(K::invalidURI) << "a b://x"
                                << "Ongeldige URI: a b://x";
    QTest::newRow("uriOpenFailed") << int(K::uriOpenFailed) << "warp://launch/torvane-connect"
                                   << "Openen van URI mislukt: warp://launch/torvane-connect";
}

void TestTerminalLauncher::errorDescriptions() {
    QFETCH(int, kind);
    QFETCH(QString, payload);
    QFETCH(QString, description);
    // The extra parentheses are needed: the preprocessor does not see braces as grouping, so the
    // comma inside the initialiser would otherwise split the macro's arguments.
    QCOMPARE((TerminalLaunchError{TerminalLaunchError::Kind(kind), payload}.description()), description);
}

void TestTerminalLauncher::escaping_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("output");
    QTest::newRow("plain") << "ssh web"
                           << "ssh web";
    QTest::newRow("quote") << R"(ssh "my host")"
                           << R"(ssh \"my host\")";
    QTest::newRow("backslash") << R"(a\b)"
                               << R"(a\\b)";
    // This row fixes the order of the replacements. Backslashes first turns x\"y into x\\"y, and
    // then the quote gets its own backslash, giving three. Quotes first would give x\\"y and then
    // double both backslashes, leaving four and a bare quote that ends the string literal early.
    QTest::newRow("backslash before quote gives three") << R"(x\"y)"
                                                        << R"(x\\\"y)";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTerminalLauncher::escaping() {
    QFETCH(QString, input);
    QFETCH(QString, output);
    QCOMPARE(TerminalLauncher::escaped(input), output);
}

// Only the third line of the script depends on the command, so the table holds just that line,
// indentation included. In the second row the single quotes pass unchanged, "c" becomes \"c\" and
// \"d becomes \\\"d.
void TestTerminalLauncher::appleTerminalScript_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("line3");
    QTest::newRow("plain command") << "ssh web"
                                   << "    do script \"ssh web\"";
    QTest::newRow("quote and backslash-quote") << R"(ssh 'a b' "c" \"d)"
                                               << R"(    do script "ssh 'a b' \"c\" \\\"d")";
    QTest::newRow("empty command") << ""
                                   << "    do script \"\"";
}

void TestTerminalLauncher::appleTerminalScript() {
    QFETCH(QString, command);
    QFETCH(QString, line3);
    Harness h;
    const auto result = h.make()->launch(appleTerminal, command);
    QVERIFY(result.ok());
    QCOMPARE(result.value(), false);
    QCOMPARE(h.events, QStringList{"script"});
    // The script is compared whole, which also fixes that there is no newline after the last "end
    // tell". The single event before it shows that a script that succeeds needs neither the opener
    // nor the clipboard.
    QCOMPARE(h.scripts.first(), "tell application \"Terminal\"\n    activate\n" + line3 + "\nend tell");
}

void TestTerminalLauncher::iTermScript_data() {
    QTest::addColumn<TerminalApp>("app");
    QTest::newRow("iTerm2") << iTerm;
    QTest::newRow("iTerm2 Nightly uses the same script") << iTermNightly;
}

// Both apps must give the same text, so the script addresses "iTerm" and not the app's own name or
// id. The command "a\b" with its quotes becomes \"a\\b\" in the script; the expected literal shows
// each of those characters escaped once more for C++.
void TestTerminalLauncher::iTermScript() {
    QFETCH(TerminalApp, app);
    Harness h;
    const auto result = h.make()->launch(app, QString::fromUtf8(R"(ssh -p 2222 "a\b")"));
    QVERIFY(result.ok());
    QCOMPARE(result.value(), false);
    const QString expected = "tell application \"iTerm\"\n"
                             "    activate\n"
                             "    if (count of windows) = 0 then\n"
                             "        create window with default profile\n"
                             "    end if\n"
                             "    tell current window\n"
                             "        create tab with default profile\n"
                             "        tell current session to write text \"ssh -p 2222 \\\"a\\\\b\\\"\"\n"
                             "    end tell\n"
                             "end tell";
    QCOMPARE(h.scripts, QStringList{expected});
    QCOMPARE(h.events, QStringList{"script"});
}

// A refusal has to be recognised in several shapes. The first row has no error number and is in
// capitals, so only a match on the phrase that ignores case can find it. The second is not in
// English, so only -1743 identifies it. The last two carry the number inside a dictionary, with
// and without quotes.
void TestTerminalLauncher::refusedAppleEventsFallBackToClipboard_data() {
    QTest::addColumn<TerminalApp>("app");
    QTest::addColumn<QString>("scriptError");
    QTest::newRow("phrase in capitals") << appleTerminal
                                        << "EXECUTION ERROR: NOT AUTHORIZED TO SEND APPLE EVENTS TO TERMINAL.";
    QTest::newRow("osascript error number") << iTerm << "55:60: execution error: Nicht berechtigt. (-1743)";
    QTest::newRow("error dictionary, quoted number") << appleTerminal << R"({NSAppleScriptErrorNumber = "-1743";})";
    QTest::newRow("error dictionary, bare number") << iTermNightly << "{ErrorNumber = -1743}";
}

void TestTerminalLauncher::refusedAppleEventsFallBackToClipboard() {
    QFETCH(TerminalApp, app);
    QFETCH(QString, scriptError);
    Harness h;
    h.scriptFailure =
        TerminalLaunchFailure{TerminalLaunchError{TerminalLaunchError::Kind::appleScriptFailed, scriptError}};
    const QString command = QString::fromUtf8(R"(ssh "x\y")");
    // The result is a success although the script failed: the app has been opened and the command
    // is ready to paste. The value true is what tells the caller that the user still has to do
    // that.
    const auto result = h.make()->launch(app, command);
    QVERIFY(result.ok());
    QCOMPARE(result.value(), true);
    // The clipboard comes last, after the app has been opened by its id.
    // fallbackOpenerFailureLeavesClipboard relies on the same order.
    QCOMPARE(h.events, (QStringList{"script", "open " + app.appId, "clipboard"}));
    QCOMPARE(h.clipboard, command); // unescaped: the user pastes it into a shell
}

// Near misses that must not count as a refusal: two other error numbers in the same parenthesised
// form, and 1743 without its minus sign. A looser match would hide real script errors behind the
// clipboard fallback.
void TestTerminalLauncher::otherScriptErrorsFailTheLaunch_data() {
    QTest::addColumn<QString>("scriptError");
    QTest::newRow("syntax error") << "0:4: syntax error: Expected end of line. (-2741)";
    QTest::newRow("application missing") << "Can't get application \"iTerm\". (-1728)";
    QTest::newRow("number without minus") << "error 1743";
}

void TestTerminalLauncher::otherScriptErrorsFailTheLaunch() {
    QFETCH(QString, scriptError);
    Harness h;
    const TerminalLaunchError error{TerminalLaunchError::Kind::appleScriptFailed, scriptError};
    h.scriptFailure = TerminalLaunchFailure{error};
    const auto result = h.make()->launch(appleTerminal, QStringLiteral("ssh web"));
    QVERIFY(!result.ok());
    // The error comes back exactly as the script callback gave it, and the event list shows that
    // the app was not opened as a second try.
    QCOMPARE(result.error(), TerminalLaunchFailure{error});
    QCOMPARE(h.events, QStringList{"script"});
    QCOMPARE(h.clipboard, "(onaangeroerd)");
}

void TestTerminalLauncher::fallbackOpenerFailureLeavesClipboard() {
    Harness h;
    h.scriptFailure = TerminalLaunchFailure{
        TerminalLaunchError{TerminalLaunchError::Kind::appleScriptFailed, QStringLiteral("Not authorized (-1743)")}};
    // The opener fails with the other alternative of the variant, a platform error, so the
    // comparison below can tell the two failures apart and shows which one reached the caller.
    h.openerFailure = TerminalLaunchFailure{PlatformError{QStringLiteral("open: geen toegang")}};
    const auto result = h.make()->launch(iTerm, QStringLiteral("ssh web"));
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), *h.openerFailure); // the script's error is dropped
    QCOMPARE(h.events, (QStringList{"script", "open com.googlecode.iterm2"}));
    // What the user had on the clipboard is not overwritten when there is no opened terminal to
    // paste into.
    QCOMPARE(h.clipboard, "(onaangeroerd)");
}

// The number alone is not enough: the error must also be of the appleScriptFailed kind. The last
// check carries both the phrase and the number but is a platform error, and so it still gives
// false.
void TestTerminalLauncher::authorisationTestOnlyReadsScriptErrors() {
    using K = TerminalLaunchError::Kind;
    QVERIFY(TerminalLauncher::isAuthorisationFailure(TerminalLaunchError{K::appleScriptFailed, "(-1743)"}));
    QVERIFY(!TerminalLauncher::isAuthorisationFailure(TerminalLaunchError{K::launchFailed, "-1743"}));
    QVERIFY(!TerminalLauncher::isAuthorisationFailure(TerminalLaunchError{K::uriOpenFailed, "-1743"}));
    QVERIFY(!TerminalLauncher::isAuthorisationFailure(PlatformError{"not authorized to send apple events (-1743)"}));
}

void TestTerminalLauncher::warpWritesConfigurationThenOpensUri_data() {
    QTest::addColumn<std::optional<QString>>("scheme");
    QTest::addColumn<QString>("uri");
    QTest::newRow("warp") << std::optional<QString>("warp") << "warp://launch/torvane-connect";
    QTest::newRow("no scheme means warp") << std::optional<QString>() << "warp://launch/torvane-connect";
    QTest::newRow("preview") << std::optional<QString>("warppreview") << "warppreview://launch/torvane-connect";
}

// Covers escaping, file layout and order in one launch. The command ssh "db" \"x turns into ssh
// \"db\" \\\"x inside the double-quoted YAML value, by the same rule as in the AppleScript
// strings. The directory is two levels deep and starts out absent, so its parent has to be made
// too.
void TestTerminalLauncher::warpWritesConfigurationThenOpensUri() {
    QFETCH(std::optional<QString>, scheme);
    QFETCH(QString, uri);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    Harness h;
    // A home with a quote and a backslash in its name shows that the path is escaped too.
    h.home = temp.path() + QStringLiteral("/Jan \"JD\" de\\Vries");
    QVERIFY(QDir().mkpath(h.home));
    QVERIFY(!QFileInfo::exists(h.home + "/.warp"));
    const QString file = h.home + "/.warp/launch_configurations/torvane-connect.yaml";
    QString contentWhenUriOpened;
    // Reads the file from within the URI callback. If the launcher opened the URI first, this copy
    // would hold the missing-file marker, even though the file would be there by the end of the
    // test.
    h.duringUriOpen = [&] { contentWhenUriOpened = readAll(file); };

    const auto result = h.make()->launch(warpApp(scheme), QString::fromUtf8(R"(ssh "db" \"x)"));
    QVERIFY(result.ok());
    QCOMPARE(result.value(), false);
    QVERIFY(QFileInfo(h.home + "/.warp/launch_configurations").isDir());
    const QString escapedHome = temp.path() + QStringLiteral("/Jan \\\"JD\\\" de\\\\Vries");
    const QString expected = "---\n"
                             "name: Torvane Connect\n"
                             "windows:\n"
                             "  - tabs:\n"
                             "      - title: SSH Connect\n"
                             "        layout:\n"
                             "          cwd: \"" +
                             escapedHome +
                             "\"\n"
                             "          commands:\n"
                             "            - exec: \"ssh \\\"db\\\" \\\\\\\"x\"";
    QCOMPARE(readAll(file), expected);
    QCOMPARE(contentWhenUriOpened, expected); // written before the URI is opened
    QCOMPARE(h.openedUrls, QList<QUrl>{QUrl(uri)});
    QCOMPARE(h.openedUrls.first().toString(), uri);
    // The URI is the only event: Warp is neither opened by its app id nor handed the command
    // through the clipboard.
    QCOMPARE(h.events, QStringList{"uri " + uri});
}

// One launcher is used for three launches while home changes under it, which catches a home path
// that is remembered from construction or from the first launch.
void TestTerminalLauncher::warpLooksUpHomeOnEveryLaunch() {
    QTemporaryDir first;
    QTemporaryDir second;
    Harness h;
    auto launcher = h.make();
    h.home = first.path() + "/"; // a trailing slash does not end up in cwd
    QVERIFY(launcher->launch(warpApp("warp"), "ssh a").ok());
    h.home = second.path();
    QVERIFY(launcher->launch(warpApp("warp"), "ssh b").ok());
    // Counted after two launches, so one lookup per launch; the third launch comes later and is
    // not in this number.
    QCOMPARE(h.homeLookups, 2);
    QVERIFY(readAll(first.path() + "/.warp/launch_configurations/torvane-connect.yaml")
                .contains("cwd: \"" + first.path() + "\"\n"));
    QVERIFY(readAll(first.path() + "/.warp/launch_configurations/torvane-connect.yaml").endsWith("exec: \"ssh a\""));
    QVERIFY(readAll(second.path() + "/.warp/launch_configurations/torvane-connect.yaml").endsWith("exec: \"ssh b\""));
    // An existing directory is used as it is; the file is replaced whole.
    QVERIFY(launcher->launch(warpApp("warp"), "ssh c").ok());
    QVERIFY(readAll(second.path() + "/.warp/launch_configurations/torvane-connect.yaml").endsWith("exec: \"ssh c\""));
    // Three launches but two creations: the first and the second each meet a fresh home, while the
    // third finds the second home's directory already there and goes straight to writing.
    QCOMPARE(h.fileManager->steps.filter("create ").size(), 2);
}

// A failed creation is passed on as the file manager's own platform error, and with "create" as
// the only step no write was attempted. Compare warpConfigWriteFailure, where the error is
// replaced.
void TestTerminalLauncher::warpDirectoryCreationFailure() {
    QTemporaryDir temp;
    Harness h;
    h.home = temp.path();
    h.fileManager->failCreate = true;
    const auto result = h.make()->launch(warpApp("warp"), "ssh web");
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), TerminalLaunchFailure{
                                 PlatformError{"Kan map niet maken: " + temp.path() + "/.warp/launch_configurations"}});
    QCOMPARE(h.fileManager->steps, QStringList{"create " + temp.path() + "/.warp/launch_configurations"});
    QVERIFY(h.events.isEmpty());
}

void TestTerminalLauncher::warpConfigWriteFailure() {
    QTemporaryDir temp;
    Harness h;
    h.home = temp.path();
    h.fileManager->failWrite = true;
    const auto result = h.make()->launch(warpApp("warp"), "ssh web");
    QVERIFY(!result.ok());
    const QString file = temp.path() + "/.warp/launch_configurations/torvane-connect.yaml";
    // Unlike a failed creation, a failed write is turned into a launch error that carries the path
    // of the file. The file manager's own text, "schijf vol", does not reach the caller.
    QCOMPARE(launchError(result), (TerminalLaunchError{TerminalLaunchError::Kind::warpConfigWriteFailed, file}));
    QCOMPARE(launchError(result).description(), "Warp launch config schrijven mislukt op " + file + ".");
    QVERIFY(h.events.isEmpty()); // no URI after a failed write
}

// The URI callback reports failure with a plain false, so the launcher has to make the error
// itself, with the full URI, including the custom scheme, as its payload.
void TestTerminalLauncher::warpUriOpenerRefuses() {
    QTemporaryDir temp;
    Harness h;
    h.home = temp.path();
    h.uriAnswer = false;
    const auto result = h.make()->launch(warpApp("warppreview"), "ssh web");
    QVERIFY(!result.ok());
    QCOMPARE(launchError(result).description(), "Openen van URI mislukt: warppreview://launch/torvane-connect");
}

void TestTerminalLauncher::warpInvalidUri() {
    QTemporaryDir temp;
    Harness h;
    h.home = temp.path();
    // A URI scheme cannot contain spaces, so no valid URL can be made from this one. The launcher
    // must notice that before calling the opener, and it reports the raw text because there is no
    // parsed URL to show.
    const auto result = h.make()->launch(warpApp("no such scheme"), "ssh web");
    QVERIFY(!result.ok());
    QCOMPARE(launchError(result),
             (TerminalLaunchError{TerminalLaunchError::Kind::invalidURI, "no such scheme://launch/torvane-connect"}));
    QVERIFY(h.openedUrls.isEmpty());
}

// Generic apps have no way to be given a command here, so the launcher opens the app, then fills
// the clipboard, and answers true. The command is copied as it is, without the escaping used for
// scripts and YAML.
void TestTerminalLauncher::genericOpensThenFillsClipboard() {
    Harness h;
    const auto result = h.make()->launch(ghostty, QString::fromUtf8(R"(ssh "web")"));
    QVERIFY(result.ok());
    QCOMPARE(result.value(), true);
    QCOMPARE(h.events, (QStringList{"open com.mitchellh.ghostty", "clipboard"}));
    QCOMPARE(h.clipboard, R"(ssh "web")");

    // An empty command is still copied: the clipboard changes from the marker text to an empty
    // string.
    Harness empty;
    QVERIFY(empty.make()->launch(ghostty, QString()).ok());
    QCOMPARE(empty.clipboard, QString());
}

void TestTerminalLauncher::genericOpenerFailureLeavesClipboard() {
    Harness h;
    h.openerFailure =
        TerminalLaunchFailure{TerminalLaunchError{TerminalLaunchError::Kind::launchFailed, ghostty.appId}};
    const auto result = h.make()->launch(ghostty, "ssh web");
    QVERIFY(!result.ok());
    QCOMPARE(launchError(result).description(), "Terminal app openen mislukt voor com.mitchellh.ghostty.");
    QCOMPARE(h.events, QStringList{"open com.mitchellh.ghostty"});
    QCOMPARE(h.clipboard, "(onaangeroerd)");
}

void TestTerminalLauncher::linuxTerminalStartsArgumentVector() {
    Harness h;
    h.home = QStringLiteral("/home/jan");
    const QString command = QStringLiteral("ssh 'web; rm -rf ~'");
    const auto result = h.make()->launch(xterm, command);
    QVERIFY(result.ok());
    QCOMPARE(result.value(), false);
    QCOMPARE(h.runner->calls.size(), 1);
    const auto& call = h.runner->calls.first();
    QVERIFY(call.detached);
    QCOMPARE(call.program, "xterm");
    // After -c comes the script, then "sh" as its $0 and the command as its $1. Being a single
    // argument, the command is not joined with anything or split on the way to sh, so the
    // semicolon inside its quotes stays part of the host name.
    QCOMPARE(call.arguments, (QStringList{"-e", "sh", "-c", keepOpenScript(), "sh", command}));
    QCOMPARE(call.workingDirectory, "/home/jan");
    QVERIFY(h.events.isEmpty()); // no clipboard: the terminal runs the command

    const TerminalApp gnome{"org.gnome.Terminal", "Terminal", LaunchMode::linuxTerminal, std::nullopt};
    const TerminalApp wezterm{"org.wezfurlong.wezterm", "WezTerm", LaunchMode::linuxTerminal, std::nullopt};
    // These launchers come from the same Harness, so their calls are added to the runner's list at
    // index 1 and 2. The reference taken above is not used beyond this point, because a growing
    // list may move its elements.
    QVERIFY(h.make()->launch(gnome, command).ok());
    QVERIFY(h.make()->launch(wezterm, command).ok());
    // The program is looked up from the desktop id and is not derived from it: org.gnome.Terminal
    // has to become gnome-terminal.
    QCOMPARE(h.runner->calls[1].program, "gnome-terminal");
    QCOMPARE(h.runner->calls[1].arguments.mid(0, 3), (QStringList{"--", "sh", "-c"}));
    QCOMPARE(h.runner->calls[2].arguments.mid(0, 4), (QStringList{"start", "--", "sh", "-c"}));
    QCOMPARE(h.runner->calls[2].arguments.last(), command);
}

// The id and the program often differ, even in capitals only, as with Alacritty. An empty list
// means the terminal takes the command words directly, without an option in front. The last two
// rows show that two ids may lead to the same program.
void TestTerminalLauncher::everyLinuxTerminalGetsItsOwnRunForm_data() {
    QTest::addColumn<QString>("desktopId");
    QTest::addColumn<QString>("program");
    QTest::addColumn<QStringList>("before"); // what the terminal needs in front of `sh -c …`

    QTest::newRow("GNOME Terminal") << "org.gnome.Terminal"
                                    << "gnome-terminal" << QStringList{"--"};
    QTest::newRow("Konsole") << "org.kde.konsole"
                             << "konsole" << QStringList{"-e"};
    QTest::newRow("Xfce Terminal") << "xfce4-terminal"
                                   << "xfce4-terminal" << QStringList{"-x"};
    QTest::newRow("MATE Terminal") << "mate-terminal"
                                   << "mate-terminal" << QStringList{"-x"};
    QTest::newRow("Terminator") << "terminator"
                                << "terminator" << QStringList{"-x"};
    QTest::newRow("kitty") << "kitty"
                           << "kitty" << QStringList{};
    QTest::newRow("Alacritty") << "Alacritty"
                               << "alacritty" << QStringList{"-e"};
    QTest::newRow("WezTerm") << "org.wezfurlong.wezterm"
                             << "wezterm" << QStringList{"start", "--"};
    QTest::newRow("foot") << "foot"
                          << "foot" << QStringList{};
    QTest::newRow("Debian's xterm") << "debian-xterm"
                                    << "xterm" << QStringList{"-e"};
    QTest::newRow("upstream xterm") << "xterm"
                                    << "xterm" << QStringList{"-e"};
}

void TestTerminalLauncher::everyLinuxTerminalGetsItsOwnRunForm() {
    QFETCH(QString, desktopId);
    QFETCH(QString, program);
    QFETCH(QStringList, before);
    Harness h;
    h.home = QStringLiteral("/home/jan");
    // Words a shell between us and the terminal would act on: they must arrive untouched, as sh's $1.
    const QString command = QStringLiteral("ssh -p 2222 'it'\\''s; $(id) `id` \"x\"'");
    const TerminalApp app{desktopId, QStringLiteral("T"), LaunchMode::linuxTerminal, std::nullopt};
    const auto result = h.make()->launch(app, command);
    QVERIFY(result.ok());
    QCOMPARE(result.value(), false);
    QCOMPARE(h.runner->calls.size(), 1);
    const auto& call = h.runner->calls.first();
    QVERIFY(call.detached);
    QCOMPARE(call.program, program);
    // The whole vector is compared, so an extra option, a missing separator or a command broken
    // into several words makes the row fail, not just a wrong prefix.
    QCOMPARE(call.arguments, QStringList(before + QStringList{"sh", "-c", keepOpenScript(), "sh", command}));
    QCOMPARE(call.workingDirectory, "/home/jan");
    QVERIFY(h.events.isEmpty());
}

// Two failures that look alike to the user but differ in type. When the program cannot be started,
// the runner's platform error is passed on unchanged; an id without a known terminal gives
// launchFailed with that id.
void TestTerminalLauncher::linuxTerminalFailures() {
    Harness h;
    h.runner->detachedAnswer = [](const FakeProcessRunner::Call&) {
        return Result<qint64, PlatformError>(PlatformError{"xterm kon niet worden gestart: No such file"});
    };
    auto result = h.make()->launch(xterm, "ssh web");
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), TerminalLaunchFailure{PlatformError{"xterm kon niet worden gestart: No such file"}});

    const TerminalApp unknown{"org.example.NotATerminal", "?", LaunchMode::linuxTerminal, std::nullopt};
    result = h.make()->launch(unknown, "ssh web");
    QCOMPARE(launchError(result), (TerminalLaunchError{TerminalLaunchError::Kind::launchFailed, unknown.appId}));
    // The one call is the failed start above. The unknown id did not add a second, so the launcher
    // gave up before asking the runner for anything.
    QCOMPARE(h.runner->calls.size(), 1);
}

// Tilix gets the command as one string after -e where the others get separate words, so the five
// words have to be quoted and joined. The command holds both kinds of quotes, a variable,
// backquotes, a backslash and a semicolon; any one of them left unquoted would change the words
// that come back.
void TestTerminalLauncher::tilixCommandStringSplitsBackIntoTheSameWords() {
    const auto* tilix = findLinuxTerminalCandidate("com.gexperts.Tilix");
    QVERIFY(tilix);
    const QString command = QString::fromUtf8(R"(ssh 'it'"'"'s' "$HOME" `x` \ a;b)");
    const QStringList arguments = linuxTerminalArguments(*tilix, command);
    QCOMPARE(arguments.size(), 2);
    QCOMPARE(arguments.first(), "-e");
    // Tilix splits the string shell-like; sh's own splitting must give back exactly our words.
    QProcess sh;
    // eval parses the string as shell input and set makes the words the positional parameters.
    // Each word is printed with a NUL after it, because a NUL cannot occur inside an argument,
    // while spaces and newlines can.
    sh.start("/bin/sh", {"-c", R"(eval "set -- $1"; printf '%s\0' "$@")", "sh", arguments.last()});
    QVERIFY(sh.waitForFinished(10000));
    QStringList words = QString::fromUtf8(sh.readAllStandardOutput()).split(QChar(0));
    // The NUL after the last word makes split() return one empty piece at the end, which is not a
    // word.
    words.removeLast();
    QCOMPARE(words, (QStringList{"sh", "-c", keepOpenScript(), "sh", command}));
}

// Runs the script in a real sh in both outcomes. The marker's name has a quote and a space in it,
// so the file appears under the right name only if the quoting holds all the way through.
void TestTerminalLauncher::keepOpenScriptRunsCommandAndWaitsOnFailure() {
    QTemporaryDir temp;
    const QString marker = temp.filePath("it's here");
    QProcess sh;
    // The command arrives already quoted for the shell, as the editor builds it.
    sh.start("/bin/sh", {"-c", keepOpenScript(), "sh", "printf '%s' ok > " + rules::shellQuoted(marker)});
    QVERIFY(sh.waitForFinished(10000));
    QCOMPARE(sh.exitCode(), 0);
    QCOMPARE(readAll(marker), "ok");
    QVERIFY(sh.readAllStandardOutput().isEmpty()); // success closes the window at once

    QProcess failing;
    failing.start("/bin/sh", {"-c", keepOpenScript(), "sh", "exit 255"});
    QVERIFY(failing.waitForStarted());
    // Gives sh time to reach its prompt. The wait also runs the event loop, which QProcess needs
    // to notice an early exit; without that, state() could still say Running for a process that
    // had already ended.
    QTest::qWait(200);
    QCOMPARE(failing.state(), QProcess::Running); // waits for Enter
    failing.write("\n");
    failing.closeWriteChannel();
    QVERIFY(failing.waitForFinished(10000));
    // The command's status survives the wait for Enter and becomes the script's own exit status,
    // as well as being named in the message.
    QCOMPARE(failing.exitCode(), 255);
    QVERIFY(QString::fromUtf8(failing.readAllStandardOutput()).contains("ssh stopte met status 255."));
}

void TestTerminalLauncher::keepOpenScriptTitlesTheWindow() {
    // On a terminal the window gets the command as its title; util-linux's script gives sh a terminal.
    if (QStandardPaths::findExecutable(QStringLiteral("script")).isEmpty())
        QSKIP("script(1) is not installed");
    const QString command = QStringLiteral("ssh ") + rules::shellQuoted(QStringLiteral("web 1"));
    // script(1) takes its command as one string and has a shell parse it, so every word with
    // special characters is quoted first. The tail added to the command hides the error output of
    // ssh and ends in true: with status 0 the script does not wait for Enter, which nobody would
    // press here.
    const QString shell = QStringList{"sh", "-c", rules::shellQuoted(keepOpenScript()), "sh",
                                      rules::shellQuoted(command + QStringLiteral(" 2>/dev/null; true"))}
                              .join(u' ');
    QProcess pty;
    pty.start(QStringLiteral("script"), {"-q", "-e", "-c", shell, "/dev/null"});
    QVERIFY(pty.waitForFinished(10000));
    // ESC ]0; starts the sequence that sets a terminal's title and BEL ends it. The title is the
    // complete command, including the tail added for this test.
    QVERIFY2(pty.readAllStandardOutput().contains("\033]0;ssh 'web 1' 2>/dev/null; true\007"), "no title sequence");
}

// The script goes in through standard input with no arguments, and the accented letter checks that
// it is sent as UTF-8. The three failures that follow all become appleScriptFailed, each with its
// text from a different source.
void TestTerminalLauncher::osascriptExecutor() {
    auto runner = std::make_shared<FakeProcessRunner>();
    const auto run = makeOsascriptExecutor(runner);
    const QString script = TerminalLauncher::appleTerminalScript("ssh wëb");
    QVERIFY(run(script).ok());
    QCOMPARE(runner->calls.size(), 1);
    QCOMPARE(runner->calls[0].program, "/usr/bin/osascript");
    QCOMPARE(runner->calls[0].arguments, QStringList{});
    QCOMPARE(runner->calls[0].standardInput, script.toUtf8());

    // The error output becomes the payload with its final newline removed. The number in it has to
    // be kept, because isAuthorisationFailure looks for it there.
    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(
            1, {}, "62:90: execution error: Not authorized to send Apple events to Terminal. (-1743)\n"));
    };
    auto result = run(script);
    QVERIFY(!result.ok());
    QCOMPARE(result.error(), (TerminalLaunchFailure{TerminalLaunchError{
                                 TerminalLaunchError::Kind::appleScriptFailed,
                                 "62:90: execution error: Not authorized to send Apple events to Terminal. (-1743)"}}));

    // With nothing on the error output the payload falls back to a sentence with the exit status,
    // so the user does not get an empty reason.
    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(3));
    };
    result = run(script);
    QVERIFY(!result.ok());
    QCOMPARE(std::get<TerminalLaunchError>(result.error()).payload, "osascript stopte met status 3.");

    // When osascript cannot be started at all, the runner's own message is dropped for a fixed
    // text, and the failure is still a script error and not a platform error.
    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        return Result<ProcessOutcome, PlatformError>(PlatformError{"no osascript"});
    };
    result = run(script);
    QCOMPARE(result.error(), (TerminalLaunchFailure{TerminalLaunchError{TerminalLaunchError::Kind::appleScriptFailed,
                                                                        "Script initialisatie mislukt."}}));
}

// Joins the real script executor and the real bundle opener to the launcher, with one fake runner
// under both. It shows that a refusal keeps its recognisable text from the error output through to
// the launcher's fallback. The file manager, URI opener and home callback play no part in this
// path.
void TestTerminalLauncher::osascriptRefusalReachesClipboardFallback() {
    auto runner = std::make_shared<FakeProcessRunner>();
    runner->runAnswer = [](const FakeProcessRunner::Call& call) {
        if (call.program == "/usr/bin/osascript") {
            return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(
                1, {}, "execution error: Not authorized to send Apple events to iTerm. (-1743)"));
        }
        return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(0));
    };
    QString clipboard;
    TerminalLauncher launcher(
        std::make_shared<LocalFileManager>(), makeOsascriptExecutor(runner), makeOpenBundleOpener(runner),
        [&](const QString& text) { clipboard = text; }, [](const QUrl&) { return false; }, [] { return QString(); },
        runner);
    const auto result = launcher.launch(iTerm, "ssh web");
    QVERIFY(result.ok());
    QCOMPARE(result.value(), true);
    QCOMPARE(runner->calls.size(), 2);
    QCOMPARE(runner->calls[1].program, "/usr/bin/open");
    QCOMPARE(runner->calls[1].arguments, (QStringList{"-b", "com.googlecode.iterm2"}));
    QCOMPARE(clipboard, "ssh web");
}

void TestTerminalLauncher::openBundleOpener() {
    auto runner = std::make_shared<FakeProcessRunner>();
    const auto open = makeOpenBundleOpener(runner);
    QVERIFY(open("dev.warp.Warp").ok());
    QCOMPARE(runner->calls[0].program, "/usr/bin/open");
    QCOMPARE(runner->calls[0].arguments, (QStringList{"-b", "dev.warp.Warp"}));
    QVERIFY(!runner->calls[0].detached); // waited for: its exit status is the answer

    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(1, {}, "Unable to find application"));
    };
    // A non-zero exit gives launchFailed with the bundle id as payload; what the program wrote to
    // its error output is not passed on.
    auto result = open("com.example.Gone");
    QVERIFY(!result.ok());
    QCOMPARE(std::get<TerminalLaunchError>(result.error()).description(),
             "Terminal app openen mislukt voor com.example.Gone.");

    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        // The exit code is 0 here while the first field says the process did not exit normally, so
        // an opener that looked only at the code would take this for success.
        return Result<ProcessOutcome, PlatformError>(ProcessOutcome{false, 0, {}, {}}); // killed by a signal
    };
    QVERIFY(!open("com.example.Gone").ok());

    runner->runAnswer = [](const FakeProcessRunner::Call&) {
        return Result<ProcessOutcome, PlatformError>(PlatformError{"/usr/bin/open kon niet worden gestart"});
    };
    // If the program cannot be started, the platform error is passed on as it is. That differs
    // from the osascript executor, which replaces it.
    result = open("com.example.Gone");
    QCOMPARE(result.error(), TerminalLaunchFailure{PlatformError{"/usr/bin/open kon niet worden gestart"}});
}

void TestTerminalLauncher::desktopEntryOpener() {
    QTemporaryDir temp;
    QVERIFY(QDir().mkpath(temp.filePath("share/applications")));
    QFile entry(temp.filePath("share/applications/com.example.Term.desktop"));
    QVERIFY(entry.open(QIODevice::WriteOnly));
    // The Exec value goes through two layers of unescaping. In the file the title reads \\"x\\",
    // which the desktop entry's string rule turns into \"x\" and the quoting rule into "x". %%
    // becomes a single %, while %U and %i disappear, as there are no files to open and the entry
    // has no icon. The quoted path with a space stays one word.
    entry.write("[Desktop Entry]\nType=Application\nName=Term\nExec=\"/opt/my term/term\" --new-window %U "
                "\"--title=100%% \\\\\"x\\\\\"\" %i\n");
    // Closing flushes the buffered text to disk, so the opener, which reads the file by its path,
    // sees the whole entry.
    entry.close();
    XdgEnvironment environment;
    // The data directory is the parent of "applications"; the opener adds that folder and the
    // .desktop ending to the id itself.
    environment.dataDirs = {temp.filePath("share")};
    auto runner = std::make_shared<FakeProcessRunner>();
    const auto open = makeDesktopEntryOpener(environment, runner, [] { return QStringLiteral("/home/jan"); });

    QVERIFY(open("com.example.Term").ok());
    QCOMPARE(runner->calls.size(), 1);
    QVERIFY(runner->calls[0].detached);
    QCOMPARE(runner->calls[0].program, "/opt/my term/term");
    QCOMPARE(runner->calls[0].arguments, (QStringList{"--new-window", R"(--title=100% "x")"}));
    QCOMPARE(runner->calls[0].workingDirectory, "/home/jan");

    const auto missing = open("com.example.Missing");
    QVERIFY(!missing.ok());
    QCOMPARE(std::get<TerminalLaunchError>(missing.error()).description(),
             "Terminal app openen mislukt voor com.example.Missing.");
    // Still the one call from the launch that succeeded: an id without an entry fails before any
    // process is started.
    QCOMPARE(runner->calls.size(), 1);
}

// Creates a QCoreApplication, which gives QProcess its event loop without needing a display. The
// moc include after it is required because the class with Q_OBJECT is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestTerminalLauncher)
#include "test_terminal_launcher.moc"
