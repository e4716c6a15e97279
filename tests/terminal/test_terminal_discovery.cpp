// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "desktop_entry.h"
#include "fake_process_runner.h"
#include "linux_terminal_discovery.h"
#include "mac_application_locator.h"
#include "terminal_discovery.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Installed applications as the test declares them.
class FakeLocator : public ApplicationLocator {
public:
    // An identifier without a key here stands for an application that is not installed.
    QHash<QString, QString> locations;                    // identifier -> location
    QHash<QString, std::optional<ApplicationInfo>> infos; // location -> info; absent: bundle does not open
    // Mutable because the lookup is const in ApplicationLocator. Holds the identifiers in the
    // order of the lookups, repeats included.
    mutable QStringList asked;

    std::optional<QString> locateApplication(const QString& identifier) const override {
        // Noted before the check below, so lookups that find nothing are counted too. The total in
        // asksAfreshEveryCall depends on that.
        asked.append(identifier);
        // Without this check a missing key would give an empty string inside a filled optional,
        // which reads as "installed at an empty location" instead of "not installed".
        if (!locations.contains(identifier)) {
            return std::nullopt;
        }
        return locations.value(identifier);
    }
    std::optional<ApplicationInfo> applicationInfo(const QString& location) const override {
        // The stored value is itself an optional, so an unknown location and a stored nullopt give
        // the same answer.
        return infos.value(location, std::nullopt);
    }
};

QStringList identifiers(const QList<TerminalApp>& apps) {
    QStringList ids;
    for (const auto& app : apps) {
        ids.append(app.appId);
    }
    return ids;
}

QStringList displayNames(const QList<TerminalApp>& apps) {
    QStringList result;
    for (const auto& app : apps) {
        result.append(app.displayName);
    }
    return result;
}

// Writes a script that only exits with 0. An existing file is overwritten and gets the new mode,
// so a second call can turn a plain file into an executable one, as linuxDiscovery does with
// bin/foot.
bool makeExecutable(const QString& path, bool executable = true) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return false;
    }
    file.write("#!/bin/sh\nexit 0\n");
    file.close();
    // The empty Permissions() gives both branches of the conditional one type. setPermissions
    // replaces the whole mode, so without ExeOwner no execute bit is left for anyone.
    const auto mode = QFile::ReadOwner | QFile::WriteOwner | (executable ? QFile::ExeOwner : QFile::Permissions());
    return file.setPermissions(mode);
}

// The fixture's three XDG data folders copied to a temp dir, plus a PATH folder of fake terminals.
struct LinuxFixture {
    // Owns every file of the fixture and removes them when it goes. The paths in environment point
    // into it, so a discovery built from them must not be used after the fixture.
    QTemporaryDir temp;
    XdgEnvironment environment;

    // Fills the folders and then the environment. It answers false instead of checking by itself,
    // because QVERIFY returns from the function it stands in without a value; callers wrap the
    // call in QVERIFY. Call it once per fixture, since QFile::copy does not overwrite and a second
    // run would fail.
    bool setUp() {
        if (!temp.isValid()) {
            return false;
        }
        const QDir source(QStringLiteral(TORVANE_TEST_DATA_DIR "/xdg"));
        QDirIterator it(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString file = it.next();
            // The path below the source folder is kept: xdg/first/applications/x.desktop lands in
            // the same place under the temp folder. Folders are made only on the way to a file, so
            // an empty source folder is not copied.
            const QString target = temp.filePath("xdg/" + source.relativeFilePath(file));
            if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(file, target)) {
                return false;
            }
        }
        if (!QDir().mkpath(temp.filePath("bin")) || !QDir().mkpath(temp.filePath("opt/wezterm"))) {
            return false;
        }
        // konsole, xfce4-terminal and alacritty are here although linuxDiscovery expects none of
        // them in the result. With the programs present, only their desktop entries can be what
        // keeps them out.
        for (const char* name : {"gnome-terminal", "konsole", "xfce4-terminal", "mate-terminal", "terminator", "kitty",
                                 "alacritty", "xterm", "lxterm"}) {
            if (!makeExecutable(temp.filePath(QStringLiteral("bin/") + QLatin1String(name)))) {
                return false;
            }
        }
        // On PATH but not executable: not installed.
        if (!makeExecutable(temp.filePath("bin/foot"), false)) {
            return false;
        }
        // Installed outside PATH, named by an absolute Exec.
        if (!makeExecutable(temp.filePath("opt/wezterm/wezterm"))) {
            return false;
        }
        // Written here and not kept with the test data because Exec must hold an absolute path
        // that is known only once the temp folder exists. Opening does not create folders, so
        // xdg/second/applications must have come along with the copy above.
        QFile wezterm(temp.filePath("xdg/second/applications/org.wezfurlong.wezterm.desktop"));
        if (!wezterm.open(QIODevice::WriteOnly)) {
            return false;
        }
        wezterm.write("[Desktop Entry]\nType=Application\nName=WezTerm\nExec=\"" +
                      temp.filePath("opt/wezterm/wezterm").toUtf8() + "\" start --cwd .\n");
        wezterm.close();

        environment.dataHome = temp.filePath("xdg/home");
        environment.dataDirs = {temp.filePath("xdg/first"), temp.filePath("xdg/second")};
        // The folder "nowhere" is not created, so a search of this path has to get past a missing
        // folder before it reaches bin.
        environment.path = {temp.filePath("nowhere"), temp.filePath("bin")};
        // Only a name at this point. Nothing exists there until pointDefaultTerminalAt makes the
        // link, so a fresh fixture has no default terminal.
        environment.defaultTerminalLink = temp.filePath("x-terminal-emulator");
        return true;
    }

    // x-terminal-emulator -> alternatives/x-terminal-emulator -> bin/<target>, as Debian lays it out.
    bool pointDefaultTerminalAt(const QString& target) {
        if (!QDir().mkpath(temp.filePath("alternatives"))) {
            return false;
        }
        // A target that setUp did not make, such as "st" or "mate-terminal.wrapper", is created
        // now, so the chain of links ends at a real program. One that is there already, such as
        // lxterm, is left as it is.
        if (!QFileInfo::exists(temp.filePath("bin/" + target)) && !makeExecutable(temp.filePath("bin/" + target))) {
            return false;
        }
        // QFile::link takes the target first and the link's own name second. It fails when the
        // link already exists, so this works once per fixture, and only after setUp has filled in
        // defaultTerminalLink.
        return QFile::link(temp.filePath("bin/" + target), temp.filePath("alternatives/x-terminal-emulator")) &&
               QFile::link(temp.filePath("alternatives/x-terminal-emulator"), environment.defaultTerminalLink);
    }
};

} // namespace

// Qt Test runs the private slots as tests, in the order of their declaration. A slot ending in
// _data is not a test: it fills the table for the slot of the same name, which then runs once per
// row. The class has no fields, so each test builds its own fakes and no test depends on what
// another left behind.
class TestTerminalDiscovery : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void launchModeRawValues();
    void terminalAppEqualityAndHash();
    void candidateTable();

    void discoversInstalledInDisplayOrder();
    void names_data();
    void names();
    void duplicateIdentifiersAppearOnce();
    void sortsByOrderThenNameCaseInsensitively();
    void asksAfreshEveryCall();

    void macLocatorFindsBundleWithSpotlight();
    void macLocatorReadsInfoValues();

    void desktopEntryParsing();
    void execArguments_data();
    void execArguments();
    void xdgEnvironmentFromProcessEnvironment();
    void linuxDiscovery();
    void linuxDefaultTerminalComesFirst_data();
    void linuxDefaultTerminalComesFirst();
};

// Checks the text of each listed mode in both directions, so a changed spelling fails even when
// the two functions still agree with each other.
void TestTerminalDiscovery::launchModeRawValues() {
    for (const auto& [mode, raw] :
         {std::pair{LaunchMode::appleTerminal, "appleTerminal"}, std::pair{LaunchMode::iTerm2, "iTerm2"},
          std::pair{LaunchMode::warp, "warp"}, std::pair{LaunchMode::generic, "generic"},
          std::pair{LaunchMode::linuxTerminal, "linuxTerminal"}}) {
        QCOMPARE(rawValue(mode), QString::fromLatin1(raw));
        QCOMPARE(launchModeFromRawValue(QString::fromLatin1(raw)), std::optional<LaunchMode>(mode));
    }
    // The match is exact: a different case, an empty text and a trailing space all give no mode,
    // and none of them falls back to generic.
    QCOMPARE(launchModeFromRawValue(u"iterm2"), std::nullopt);
    QCOMPARE(launchModeFromRawValue(u""), std::nullopt);
    QCOMPARE(launchModeFromRawValue(u"warp "), std::nullopt);
}

void TestTerminalDiscovery::terminalAppEqualityAndHash() {
    const TerminalApp a{"dev.warp.Warp", "Warp", LaunchMode::warp, QStringLiteral("warp")};
    TerminalApp b = a;
    QCOMPARE(a, b);
    QCOMPARE(qHash(a), qHash(b));
    b.uriScheme = std::nullopt;
    QVERIFY(!(a == b));
    TerminalApp emptyScheme = b;
    // A null QString inside the optional still counts as a value, so this differs from b, whose
    // optional holds nothing.
    emptyScheme.uriScheme = QString();
    QVERIFY(!(b == emptyScheme)); // absent is not the same as empty
    // Stricter than a QSet needs, since unequal values may share a hash. It shows that the hash,
    // like the comparison, tells an absent scheme from an empty one.
    QVERIFY(qHash(b) != qHash(emptyScheme));
    // Four values go in, but a is there twice, so three remain.
    QSet<TerminalApp> set{a, b, emptyScheme, a};
    QCOMPARE(set.size(), 3);
    QCOMPARE(a.id(), "dev.warp.Warp");
}

// A full copy of the built-in table, row order included. A change to the table has to be made here
// as well, and a changed number of rows also changes the lookup total in asksAfreshEveryCall.
void TestTerminalDiscovery::candidateTable() {
    const QList<Candidate> expected{
        {"com.apple.Terminal", "Terminal", LaunchMode::appleTerminal, std::nullopt, 0},
        {"dev.warp.Warp-Stable", "Warp", LaunchMode::warp, QStringLiteral("warp"), 1},
        {"dev.warp.Warp", "Warp", LaunchMode::warp, QStringLiteral("warp"), 2},
        {"dev.warp.Warp-Preview", "Warp Preview", LaunchMode::warp, QStringLiteral("warppreview"), 3},
        {"com.googlecode.iterm2", "iTerm2", LaunchMode::iTerm2, std::nullopt, 4},
        {"com.googlecode.iterm2nightly", "iTerm2 Nightly", LaunchMode::iTerm2, std::nullopt, 5},
    };
    QCOMPARE(terminalCandidates(), expected);
}

// Four of the six candidates are installed, and they come back by their place in the table
// whatever the order of the hash: 0, 3, 4 and 5.
void TestTerminalDiscovery::discoversInstalledInDisplayOrder() {
    auto locator = std::make_shared<FakeLocator>();
    locator->locations = {{"com.googlecode.iterm2nightly", "/Applications/iTerm Nightly.app"},
                          {"dev.warp.Warp-Preview", "/Applications/WarpPreview.app"},
                          {"com.apple.Terminal", "/System/Applications/Utilities/Terminal.app"},
                          {"com.googlecode.iterm2", "/Applications/iTerm.app"}};
    // Only two of the four bundles open. The others are named after their file, which is why the
    // result has "WarpPreview" and "iTerm Nightly" where the table says "Warp Preview" and "iTerm2
    // Nightly".
    locator->infos = {{"/System/Applications/Utilities/Terminal.app", ApplicationInfo{"Terminal", "Terminal"}},
                      {"/Applications/iTerm.app", ApplicationInfo{std::nullopt, "iTerm2"}}};
    const TerminalAppDiscoveryService discovery(locator);
    const QList<TerminalApp> expected{
        {"com.apple.Terminal", "Terminal", LaunchMode::appleTerminal, std::nullopt},
        {"dev.warp.Warp-Preview", "WarpPreview", LaunchMode::warp, QStringLiteral("warppreview")},
        {"com.googlecode.iterm2", "iTerm2", LaunchMode::iTerm2, std::nullopt},
        {"com.googlecode.iterm2nightly", "iTerm Nightly", LaunchMode::iTerm2, std::nullopt},
    };
    QCOMPARE(discovery.discoverTerminalApps(), expected);

    // The discovery shares this locator, so emptying it acts like removing every application; the
    // same object must then answer with an empty list.
    locator->locations.clear();
    QVERIFY(discovery.discoverTerminalApps().isEmpty());
}

void TestTerminalDiscovery::names_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<std::optional<ApplicationInfo>>("info");
    QTest::addColumn<QString>("name");
    using Info = std::optional<ApplicationInfo>;
    QTest::newRow("display name") << "/Applications/Warp.app" << Info(ApplicationInfo{"Warp Terminal", "Warp"})
                                  << "Warp Terminal";
    QTest::newRow("empty display name gives bundle name")
        << "/Applications/Warp.app" << Info(ApplicationInfo{QString(""), "WarpBundle"}) << "WarpBundle";
    QTest::newRow("display name not text gives bundle name")
        << "/Applications/Warp.app" << Info(ApplicationInfo{std::nullopt, "WarpBundle"}) << "WarpBundle";
    QTest::newRow("neither gives file name")
        << "/Applications/Warp Beta.app" << Info(ApplicationInfo{"", ""}) << "Warp Beta";
    // The trailing slash must not hide the file name, and only the last suffix goes:
    // "My.Warp.app/" gives "My.Warp", not "My".
    QTest::newRow("bundle does not open gives file name") << "/Applications/My.Warp.app/" << Info() << "My.Warp";
    // The root folder has no file name to take, so the table's own name for dev.warp.Warp is what
    // remains.
    QTest::newRow("no file name gives fallback") << "/" << Info() << "Warp";
}

void TestTerminalDiscovery::names() {
    QFETCH(QString, location);
    QFETCH(std::optional<ApplicationInfo>, info);
    QFETCH(QString, name);
    auto locator = std::make_shared<FakeLocator>();
    locator->locations.insert("dev.warp.Warp", location);
    // With no info the location stays out of the hash, and FakeLocator then answers as for a
    // bundle that does not open.
    if (info) {
        locator->infos.insert(location, info);
    }
    const auto apps = TerminalAppDiscoveryService(locator).discoverTerminalApps();
    // A failed comparison leaves the function here, so first() below is not reached with an empty
    // list.
    QCOMPARE(apps.size(), 1);
    QCOMPARE(apps.first().displayName, name);
    QCOMPARE(apps.first().uriScheme, std::optional<QString>("warp"));
}

// The two rows for "a" differ in name, mode and order. The one with order 1 is kept, so "b" with
// order 0 comes first and "a" appears once, as generic and not as warp.
void TestTerminalDiscovery::duplicateIdentifiersAppearOnce() {
    auto locator = std::make_shared<FakeLocator>();
    locator->locations = {{"a", "/A.app"}, {"b", "/B.app"}};
    const QList<Candidate> candidates{{"a", "A", LaunchMode::generic, std::nullopt, 1},
                                      {"b", "B", LaunchMode::generic, std::nullopt, 0},
                                      {"a", "A again", LaunchMode::warp, QStringLiteral("x"), 2}};
    const auto apps = TerminalAppDiscoveryService(locator, candidates).discoverTerminalApps();
    QCOMPARE(identifiers(apps), (QStringList{"b", "a"}));
    QCOMPARE(apps.last().launchMode, LaunchMode::generic); // the first row of an identifier counts
}

// The order number decides first: gamma (1) leads and Delta (9) ends, against the alphabet. Only
// beta and Alpha tie at 5 and are sorted by name. The row of beta stands before that of Alpha, so
// keeping the order of the rows would fail.
void TestTerminalDiscovery::sortsByOrderThenNameCaseInsensitively() {
    auto locator = std::make_shared<FakeLocator>();
    for (const char* id : {"z", "y", "x", "w"}) {
        locator->locations.insert(id, QStringLiteral("/%1.app").arg(QLatin1String(id)));
    }
    locator->infos = {{"/z.app", ApplicationInfo{"beta", {}}},
                      {"/y.app", ApplicationInfo{"Alpha", {}}},
                      {"/x.app", ApplicationInfo{"gamma", {}}},
                      {"/w.app", ApplicationInfo{"Delta", {}}}};
    const QList<Candidate> candidates{{"z", "", LaunchMode::generic, std::nullopt, 5},
                                      {"y", "", LaunchMode::generic, std::nullopt, 5},
                                      {"x", "", LaunchMode::generic, std::nullopt, 1},
                                      {"w", "", LaunchMode::generic, std::nullopt, 9}};
    QCOMPARE(displayNames(TerminalAppDiscoveryService(locator, candidates).discoverTerminalApps()),
             (QStringList{"gamma", "Alpha", "beta", "Delta"}));
}

void TestTerminalDiscovery::asksAfreshEveryCall() {
    auto locator = std::make_shared<FakeLocator>();
    locator->locations = {{"com.googlecode.iterm2", "/Applications/iTerm.app"}};
    const TerminalAppDiscoveryService discovery(locator);
    const auto first = discovery.discoverTerminalApps();
    QCOMPARE(discovery.discoverTerminalApps(), first);
    locator->locations.insert("com.apple.Terminal", "/System/Applications/Utilities/Terminal.app");
    QCOMPARE(identifiers(discovery.discoverTerminalApps()),
             (QStringList{"com.apple.Terminal", "com.googlecode.iterm2"}));
    // Three calls so far, each asking for all six candidates, found or not: 3 x 6 = 18. A
    // remembered result or a skipped lookup would give a lower number.
    QCOMPARE(locator->asked.size(), 18);
}

void TestTerminalDiscovery::macLocatorFindsBundleWithSpotlight() {
    auto runner = std::make_shared<FakeProcessRunner>();
    runner->runAnswer = [](const FakeProcessRunner::Call& call) {
        // The wanted path comes last, after a copy on another volume and a file that is no .app
        // bundle. Taking the first line of the output, or any line that mentions the application,
        // would fail the check below.
        if (call.arguments.first().contains("com.apple.Terminal")) {
            return Result<ProcessOutcome, PlatformError>(
                FakeProcessRunner::exited(0, "/Volumes/Backup/System/Applications/Utilities/Terminal.app\n"
                                             "/Users/jan/Library/Caches/Terminal.app.zip\n"
                                             "/System/Applications/Utilities/Terminal.app\n"));
        }
        if (call.arguments.first().contains("dev.warp.Warp")) {
            return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(0, "/Users/jan/Apps/Warp.app\n"));
        }
        // The output holds a usable path but the exit code is 1. The locator is expected to find
        // nothing, so a failed run must not be read for its output.
        if (call.arguments.first().contains("broken")) {
            return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(1, "/Applications/X.app\n"));
        }
        // Exit code 0 without output is a search that worked and found nothing, the case tested
        // with com.googlecode.iterm2.
        return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(0));
    };
    const MacApplicationLocator locator(runner);
    QCOMPARE(locator.locateApplication("com.apple.Terminal"),
             std::optional<QString>("/System/Applications/Utilities/Terminal.app"));
    QCOMPARE(runner->calls[0].program, "/usr/bin/mdfind");
    QCOMPARE(runner->calls[0].arguments, QStringList{"kMDItemCFBundleIdentifier == 'com.apple.Terminal'"});
    QCOMPARE(locator.locateApplication("dev.warp.Warp"), std::optional<QString>("/Users/jan/Apps/Warp.app"));
    QCOMPARE(locator.locateApplication("com.googlecode.iterm2"), std::nullopt);
    QCOMPARE(locator.locateApplication("com.example.broken"), std::nullopt);
    const qsizetype asked = runner->calls.size();
    // The quote in this identifier would close the quoted text in the query and turn the rest into
    // conditions that match other files. The answer must be "not found" without a process being
    // started, so the number of calls stays the same.
    QCOMPARE(locator.locateApplication("x' || kMDItemFSName == '*"), std::nullopt);
    QCOMPARE(runner->calls.size(), asked); // never reaches the query
}

void TestTerminalDiscovery::macLocatorReadsInfoValues() {
    auto runner = std::make_shared<FakeProcessRunner>();
    const QByteArray header = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE plist PUBLIC \"-//Apple//DTD "
                              "PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist "
                              "version=\"1.0\">\n";
    runner->runAnswer = [header](const FakeProcessRunner::Call& call) {
        // The call is told apart by its arguments: the key stands right after -extract and the
        // path of the Info.plist comes last.
        const QString key = call.arguments.value(1);
        const QString plist = call.arguments.last();
        // The name is escaped as XML, so the locator must decode it: "iTerm2 &amp; Co" has to come
        // out as "iTerm2 & Co".
        if (plist.startsWith("/Applications/iTerm.app/") && key == "CFBundleName") {
            return Result<ProcessOutcome, PlatformError>(
                FakeProcessRunner::exited(0, header + "<string>iTerm2 &amp; Co</string>\n</plist>\n"));
        }
        // The key exists but holds a number. It has to be treated as absent and not become the
        // name "7".
        if (plist.startsWith("/Applications/iTerm.app/") && key == "CFBundleDisplayName") {
            return Result<ProcessOutcome, PlatformError>(
                FakeProcessRunner::exited(0, header + "<integer>7</integer>\n</plist>\n"));
        }
        return Result<ProcessOutcome, PlatformError>(
            FakeProcessRunner::exited(1, {}, "Could not extract value, error: No value at that key path"));
    };
    const MacApplicationLocator locator(runner);
    QCOMPARE(locator.applicationInfo("/Applications/iTerm.app"), (ApplicationInfo{std::nullopt, "iTerm2 & Co"}));
    QCOMPARE(runner->calls[0].program, "/usr/bin/plutil");
    QCOMPARE(runner->calls[0].arguments, (QStringList{"-extract", "CFBundleDisplayName", "xml1", "-o", "-",
                                                      "/Applications/iTerm.app/Contents/Info.plist"}));
    // Both keys fail here, and the expected answer is an ApplicationInfo with neither name set,
    // not an absent one.
    QCOMPARE(locator.applicationInfo("/Applications/Gone.app"), (ApplicationInfo{}));

    // Through discovery: the non-text display name counts as missing, so the bundle name is used.
    auto spotlight = std::make_shared<FakeProcessRunner>();
    spotlight->runAnswer = [&](const FakeProcessRunner::Call& call) {
        if (call.program == "/usr/bin/mdfind") {
            // The quotes are part of the match. Without them the query for
            // com.googlecode.iterm2nightly would match too, and the result would have a second
            // application. The other candidates get empty output and count as not installed.
            return Result<ProcessOutcome, PlatformError>(FakeProcessRunner::exited(
                0, call.arguments.first().contains("'com.googlecode.iterm2'") ? "/Applications/iTerm.app\n" : ""));
        }
        // Anything that is not a search goes to the answers set up above, so both halves of the
        // test read the same Info.plist values.
        return runner->runAnswer(call);
    };
    const auto apps =
        TerminalAppDiscoveryService(std::make_shared<MacApplicationLocator>(spotlight)).discoverTerminalApps();
    QCOMPARE(apps, (QList<TerminalApp>{{"com.googlecode.iterm2", "iTerm2 & Co", LaunchMode::iTerm2, std::nullopt}}));
}

void TestTerminalDiscovery::desktopEntryParsing() {
    // After the C++ escapes the second Name line reads Mijn\sTerminal\\x, which becomes "Mijn
    // Terminal\x": \s is a space and a double backslash is one. It also shows that the translated
    // Name[nl] is not used, spaces around the equals sign are dropped, the first Name wins over
    // the second, and Exec and Hidden of the later group leave the main entry alone.
    const auto entry = DesktopEntry::parse(u"# comment\n"
                                           u"[Desktop Entry]\n"
                                           u"Name[nl]=Terminalvenster\n"
                                           u"Name = Mijn\\sTerminal\\\\x\n"
                                           u"Name=Second Name\n"
                                           u"Exec=term --flag\n"
                                           u"TryExec=/usr/bin/term\n"
                                           u"NoDisplay=true\n"
                                           u"Hidden=false\n"
                                           u"Type=Application\n"
                                           u"[Desktop Action new]\n"
                                           u"Exec=other\n"
                                           u"Hidden=true\n");
    QVERIFY(entry);
    QCOMPARE(entry->name, "Mijn Terminal\\x");
    QCOMPARE(entry->exec, "term --flag");
    QCOMPARE(entry->tryExec, "/usr/bin/term");
    QVERIFY(entry->noDisplay);
    QVERIFY(!entry->hidden);
    QCOMPARE(entry->type, "Application");
    // A text without a [Desktop Entry] group gives no entry at all, even if it has a Name.
    QCOMPARE(DesktopEntry::parse(u"[Other]\nName=x\n"), std::nullopt);
    QCOMPARE(DesktopEntry::parse(u""), std::nullopt);
}

void TestTerminalDiscovery::execArguments_data() {
    QTest::addColumn<QString>("exec");
    QTest::addColumn<QStringList>("arguments"); // empty: no usable command
    QTest::newRow("plain") << "xterm" << QStringList{"xterm"};
    // An argument that is only a field code disappears completely and leaves no empty string
    // behind; compare the row with the quoted empty argument, which stays.
    QTest::newRow("field codes removed") << "kitty %U --single-instance %i %c %k %f"
                                         << QStringList{"kitty", "--single-instance"};
    // Only the code itself is cut out here. The text around it remains an argument, so "--file=%f"
    // becomes "--file=".
    QTest::newRow("field code inside an argument") << "app --file=%f" << QStringList{"app", "--file="};
    QTest::newRow("percent kept") << "app 100%%" << QStringList{"app", "100%"};
    QTest::newRow("quoted with spaces") << R"("/opt/My Term/term" -e)" << QStringList{"/opt/My Term/term", "-e"};
    // Inside quotes a backslash before a quote, a dollar sign, a backtick or another backslash is
    // dropped and the character after it kept. Nothing is expanded: $HOME stays as text.
    QTest::newRow("escapes inside quotes")
        << R"(app "a \"b\" \$HOME \`x\` \\ c")" << QStringList{"app", R"(a "b" $HOME `x` \ c)"};
    QTest::newRow("extra spaces") << "  app   -x  " << QStringList{"app", "-x"};
    QTest::newRow("empty quoted argument kept") << R"(app "")" << QStringList{"app", ""};
    // A quote that is not closed makes the whole line unusable; the part before it is not returned
    // as a shorter command.
    QTest::newRow("open quote") << R"(app "unterminated)" << QStringList{};
    QTest::newRow("empty") << "" << QStringList{};
    // Removing the field code leaves no program to run, which counts as no command, the same as an
    // empty line.
    QTest::newRow("only a field code") << "%U" << QStringList{};
}

void TestTerminalDiscovery::execArguments() {
    QFETCH(QString, exec);
    QFETCH(QStringList, arguments);
    const auto parsed = desktopExecArguments(exec);
    // An empty list in the table stands for "no command". The parser must then answer nullopt; a
    // filled optional with an empty list would fail.
    if (arguments.isEmpty()) {
        QCOMPARE(parsed, std::nullopt);
    } else {
        QCOMPARE(parsed, std::optional<QStringList>(arguments));
    }
}

void TestTerminalDiscovery::xdgEnvironmentFromProcessEnvironment() {
    QProcessEnvironment env;
    // Holds a relative folder and an empty entry between two colons. Both are left out, so only
    // /usr/bin and /bin remain.
    env.insert("PATH", "/usr/bin:relative/bin::/bin");
    env.insert("XDG_DATA_HOME", "relative/share"); // invalid: ignored
    env.insert("XDG_CURRENT_DESKTOP", "ubuntu:GNOME");
    auto xdg = XdgEnvironment::fromProcessEnvironment(env, "/home/jan");
    QCOMPARE(xdg.dataHome, "/home/jan/.local/share");
    QCOMPARE(xdg.dataDirs, (QStringList{"/usr/local/share", "/usr/share"}));
    QCOMPARE(xdg.path, (QStringList{"/usr/bin", "/bin"}));
    QCOMPARE(xdg.currentDesktop, "ubuntu:GNOME");
    // The data home comes before the system folders. With XDG_DATA_DIRS unset those are the two
    // defaults checked above.
    QCOMPARE(xdg.applicationDirectories(), (QStringList{"/home/jan/.local/share/applications",
                                                        "/usr/local/share/applications", "/usr/share/applications"}));

    // Absolute values replace the defaults and are not added to them: neither .local/share nor
    // /usr/share is left in the list.
    env.insert("XDG_DATA_HOME", "/data/home");
    env.insert("XDG_DATA_DIRS", "/a:/b");
    xdg = XdgEnvironment::fromProcessEnvironment(env, "/home/jan");
    QCOMPARE(xdg.applicationDirectories(),
             (QStringList{"/data/home/applications", "/a/applications", "/b/applications"}));
}

void TestTerminalDiscovery::linuxDiscovery() {
    LinuxFixture fixture;
    QVERIFY(fixture.setUp());
    const LinuxTerminalDiscovery discovery(fixture.environment);
    const auto apps = discovery.discoverTerminalApps();
    // Konsole: hidden by the user's own entry although the system's is fine. Xfce: NoDisplay.
    // Alacritty: TryExec not installed. Foot: not executable. xterm.desktop: same terminal as
    // debian-xterm. kitty: the user's entry wins. Terminator: no Name, so the table's name.
    QCOMPARE(identifiers(apps), (QStringList{"org.gnome.Terminal", "mate-terminal", "terminator", "kitty",
                                             "org.wezfurlong.wezterm", "debian-xterm"}));
    QCOMPARE(displayNames(apps),
             (QStringList{"Terminal", "MATE Terminal", "Terminator", "My Kitty", "WezTerm", "XTerm"}));
    for (const auto& app : apps) {
        QCOMPARE(app.launchMode, LaunchMode::linuxTerminal);
        QCOMPARE(app.uriScheme, std::nullopt);
    }
    // A second call on unchanged files gives the same applications in the same order.
    QCOMPARE(discovery.discoverTerminalApps(), apps);

    // Installing a terminal shows up on the next call.
    QVERIFY(makeExecutable(fixture.temp.filePath("bin/foot")));
    QVERIFY(identifiers(discovery.discoverTerminalApps()).contains("foot"));

    XdgEnvironment nothing = fixture.environment;
    // Without any PATH folder only WezTerm is left, because its Exec names the program by an
    // absolute path.
    nothing.path.clear();
    QCOMPARE(identifiers(LinuxTerminalDiscovery(nothing).discoverTerminalApps()),
             QStringList{"org.wezfurlong.wezterm"});
}

void TestTerminalDiscovery::linuxDefaultTerminalComesFirst_data() {
    QTest::addColumn<QString>("alternative"); // target of x-terminal-emulator; empty: no link
    QTest::addColumn<QString>("desktop");
    QTest::addColumn<QString>("first");
    QTest::newRow("no default: first found") << ""
                                             << ""
                                             << "org.gnome.Terminal";
    // The link beats the desktop: GNOME is set and its terminal is installed, yet the xterm entry
    // comes first. It also has to be recognised by lxterm, a name other than xterm.
    QTest::newRow("alternative through lxterm") << "lxterm"
                                                << "GNOME"
                                                << "debian-xterm";
    // The desktop is empty, so only the link can put MATE Terminal first, and its target has the
    // extra ".wrapper" ending.
    QTest::newRow("alternative through a .wrapper") << "mate-terminal.wrapper"
                                                    << ""
                                                    << "mate-terminal";
    // The konsole program exists, but the user's entry hides it, so the link leads to nothing in
    // the list and the desktop decides. That value is a list split at colons, in which the unknown
    // X-Generic is passed over.
    QTest::newRow("alternative not installed: desktop") << "konsole"
                                                        << "X-Generic:MATE"
                                                        << "mate-terminal";
    // "st" runs but belongs to no terminal in the list. The lower-case "mate" must still match the
    // desktop.
    QTest::newRow("alternative not ours: desktop") << "st"
                                                   << "mate"
                                                   << "mate-terminal";
    // Neither the link nor the desktop gives a terminal from the list, so the table order stands
    // unchanged.
    QTest::newRow("desktop terminal not installed") << ""
                                                    << "KDE"
                                                    << "org.gnome.Terminal";
}

void TestTerminalDiscovery::linuxDefaultTerminalComesFirst() {
    QFETCH(QString, alternative);
    QFETCH(QString, desktop);
    QFETCH(QString, first);
    LinuxFixture fixture;
    QVERIFY(fixture.setUp());
    if (!alternative.isEmpty()) {
        QVERIFY(fixture.pointDefaultTerminalAt(alternative));
    }
    // Set after setUp and before the discovery is built, which takes the environment in its
    // constructor.
    fixture.environment.currentDesktop = desktop;
    const auto apps = LinuxTerminalDiscovery(fixture.environment).discoverTerminalApps();
    // The number is the same for every row: choosing a default moves one application to the front
    // and neither adds nor drops any.
    QCOMPARE(apps.size(), 6);
    QCOMPARE(apps.first().appId, first);
    // The rest keep table order.
    QStringList rest = identifiers(apps).mid(1);
    QStringList tableOrder{"org.gnome.Terminal",     "mate-terminal", "terminator", "kitty",
                           "org.wezfurlong.wezterm", "debian-xterm"};
    // Takes the default out of its usual place, so the comparison shows that the other five did
    // not change places among themselves. For debian-xterm, the last of the table, the rest runs
    // from org.gnome.Terminal to org.wezfurlong.wezterm.
    tableOrder.removeOne(first);
    QCOMPARE(rest, tableOrder);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc file is included after
// it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTerminalDiscovery)
#include "test_terminal_discovery.moc"
