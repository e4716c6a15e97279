// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "app_composition.h"
#include "command_line.h"
#include "main_window.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

// The app's names, its command line and the settings it takes over from its former name.
class TestAppIdentity : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs the private slots in the order declared here, with initTestCase() before them.
    // A slot whose name ends in _data is not a test of its own: it fills the table for the slot of
    // the same name without the suffix, which then runs once per row.
    void initTestCase();
    void oneIdForEveryName();
    void commandLine_data();
    void commandLine();
    void binaryAnswersWithoutADisplay_data();
    void binaryAnswersWithoutADisplay();
    void otherFilesAreEditedAndNamedInTheTitle();
    void aboutNamesLicenceLibrariesAndBugLink();
    void previousSettingsAreTakenOverOnce();
};

namespace {
using Action = CommandLineRequest::Action;

// A file that cannot be opened reads as "<missing>" and not as empty bytes, so a failed comparison
// or a printed message tells an absent file from an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
} // namespace

void TestAppIdentity::initTestCase() {
    // This has to come before the slots: oneIdForEveryName() reads the names back from the
    // application object that QTEST_MAIN has already built.
    configureApplicationIdentity();
}

void TestAppIdentity::oneIdForEveryName() {
    const QString id = QStringLiteral(TORVANE_APP_ID);
    // The id is spelled out once here, so a changed build definition fails the test instead of
    // carrying every later comparison along with it.
    QCOMPARE(id, QStringLiteral("io.github.torvane.Torvane"));
    QCOMPARE(QGuiApplication::desktopFileName(), id);
    // Linux keeps the settings in <organisation>/<application>.conf, macOS in the reversed domain
    // plus the application: both spell the id.
    QCOMPARE(QCoreApplication::organizationName() + u'.' + QCoreApplication::applicationName(), id);
    // A domain of torvane.github.io splits into torvane, github, io. Reversed and joined it is
    // io.github.torvane, and with the application name Torvane behind it the result is the id.
    QStringList reversed = QCoreApplication::organizationDomain().split(u'.');
    std::reverse(reversed.begin(), reversed.end());
    QCOMPARE(reversed.join(u'.') + u'.' + QCoreApplication::applicationName(), id);
    QCOMPARE(QCoreApplication::applicationVersion(), QStringLiteral(TORVANE_VERSION));

    // The installed files carry the same id (the build puts them in place from packaging/).
    const QString packaging = QStringLiteral(TORVANE_SOURCE_DIR "/packaging/");
    // Existence is checked on its own because readAll() would otherwise hand its marker text to
    // the content check, and the failure would look like a wrong icon line.
    QVERIFY(QFile::exists(packaging + id + QStringLiteral(".desktop")));
    const QByteArray desktop = readAll(packaging + id + QStringLiteral(".desktop"));
    // The line breaks on both sides make this a match of one whole line. A longer value that
    // merely starts with the id, such as the id followed by "-dev", does not pass.
    QVERIFY2(desktop.contains(QByteArray("\nIcon=" + id.toUtf8() + "\n")), desktop.constData());
    const QByteArray metainfo = readAll(packaging + id + QStringLiteral(".metainfo.xml.in"));
    // The .in file is a template, so the test looks for the placeholders and not for the id. An id
    // typed in by hand here would fail, since it would no longer follow the build definition.
    QVERIFY(metainfo.contains("<id>@TORVANE_APP_ID@</id>"));
    QVERIFY(metainfo.contains("<launchable type=\"desktop-id\">@TORVANE_APP_ID@.desktop</launchable>"));
    QVERIFY(metainfo.contains("<project_license>GPL-3.0-or-later</project_license>"));
}

void TestAppIdentity::commandLine_data() {
    QTest::addColumn<QStringList>("arguments");
    // The action is held as an int, and commandLine() casts the parsed action the same way before
    // it compares the two.
    QTest::addColumn<int>("action");
    QTest::addColumn<QString>("configPath");
    QTest::addColumn<QString>("knownHostsPath");
    QTest::addColumn<QString>("error");

    // Builds one table row. Whatever a call leaves out stays an empty string, and commandLine()
    // takes that literally: an empty path must come back empty, and an empty error means that no
    // error text may be set.
    const auto row = [](const char* name, QStringList arguments, Action action, QString config = {},
                        QString knownHosts = {}, QString error = {}) {
        // The parser gets its list in the shape of argv, with the program name in front. The row
        // "nothing" therefore passes one element, not an empty list.
        arguments.prepend(QStringLiteral("torvane"));
        QTest::newRow(name) << arguments << int(action) << config << knownHosts << error;
    };
    row("nothing", {}, Action::openWindow);
    row("--help", {QStringLiteral("--help")}, Action::showHelp);
    row("-h", {QStringLiteral("-h")}, Action::showHelp);
    row("--version", {QStringLiteral("--version")}, Action::showVersion);
    row("-v", {QStringLiteral("-v")}, Action::showVersion);
    row("unknown option", {QStringLiteral("--bogus")}, Action::fail, {}, {}, QStringLiteral("bogus"));
    row("unknown short option", {QStringLiteral("-x")}, Action::fail, {}, {}, QStringLiteral("x"));
    row("a stray word", {QStringLiteral("config")}, Action::fail, {}, {}, QStringLiteral("config"));
    // The path is resolved against the /work/dir that commandLine() hands to the parser, which
    // gives /work/dir/dotfiles/ssh/config.
    row("relative --config", {QStringLiteral("--config"), QStringLiteral("dotfiles/ssh/config")}, Action::openWindow,
        QStringLiteral("/work/dir/dotfiles/ssh/config"));
    // This row covers the form with "=" and an absolute path: /tmp/x/../kh loses the "x/.." step
    // and becomes /tmp/kh. The config path must stay empty, as the two options are independent.
    row("--known-hosts=, cleaned", {QStringLiteral("--known-hosts=/tmp/x/../kh")}, Action::openWindow, {},
        QStringLiteral("/tmp/kh"));
    // One option uses "=" and the other a separate word, so the row also shows that taking /a/k as
    // a value does not leave it behind as a stray word.
    row("both", {QStringLiteral("--config=/a/c"), QStringLiteral("--known-hosts"), QStringLiteral("/a/k")},
        Action::openWindow, QStringLiteral("/a/c"), QStringLiteral("/a/k"));
    row("--config without a value", {QStringLiteral("--config")}, Action::fail, {}, {}, QStringLiteral("config"));
    row("--config with an empty value", {QStringLiteral("--config=")}, Action::fail, {}, {}, QStringLiteral("config"));
    // A repeated option is an error; neither the first nor the last value wins quietly.
    row("--config twice", {QStringLiteral("--config=/a"), QStringLiteral("--config=/b")}, Action::fail, {}, {},
        QStringLiteral("config"));
    // Qt's own options still reach QApplication.
    row("Qt's options", {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-reverse")},
        Action::openWindow);
}

void TestAppIdentity::commandLine() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(QString, configPath);
    QFETCH(QString, knownHostsPath);
    QFETCH(QString, error);
    // The working directory is passed in, so the expected paths do not depend on where the test is
    // started.
    const CommandLineRequest request = CommandLine::parse(arguments, QStringLiteral("/work/dir"));
    // The action is compared first and the parser's own error text is printed on a mismatch, which
    // explains an unexpected refusal better than two numbers would.
    QVERIFY2(int(request.action) == action, qPrintable(request.error));
    QCOMPARE(request.configPath, configPath);
    QCOMPARE(request.knownHostsPath, knownHostsPath);
    // A row gives just a fragment of the message, for example "bogus", so the wording may change
    // as long as the offending option or word is still named.
    if (error.isEmpty())
        QVERIFY(request.error.isEmpty());
    else
        QVERIFY2(request.error.contains(error), qPrintable(request.error));
}

void TestAppIdentity::binaryAnswersWithoutADisplay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    // The form of the expected text selects the comparison: with a line break at its end it is the
    // complete output, without one it is a fragment to be found, and empty means that the stream
    // must stay silent.
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("--version") << QStringList{QStringLiteral("--version")} << 0
                               << QStringLiteral("Torvane " TORVANE_VERSION "\n") << QString();
    QTest::newRow("--help") << QStringList{QStringLiteral("--help")} << 0 << QStringLiteral("--known-hosts")
                            << QString();
    // A refused command line exits with 1 and keeps standard output empty; the complaint and the
    // list of options go to standard error.
    QTest::newRow("--bogus") << QStringList{QStringLiteral("--bogus")} << 1 << QString()
                             << QStringLiteral("--known-hosts");
}

void TestAppIdentity::binaryAnswersWithoutADisplay() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QTemporaryDir scratch;
    QProcess process;
    // No display and no platform plugin to fall back on: only an answer that needs none succeeds.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // QT_QPA_PLATFORM goes too, because an inherited "offscreen" would let a graphical start
    // succeed without a display and hide the very thing tested here.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // Home and configuration both point into the scratch folder, so settings written during the
    // run would turn up there and fail the check at the end.
    environment.insert(QStringLiteral("HOME"), scratch.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), scratch.path());
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(TORVANE_BINARY), arguments);
    // The wait also returns false if the program could not be started, so a missing binary fails
    // here as well as one that hangs for 20 seconds.
    QVERIFY(process.waitForFinished(20000));
    const QString stdOut = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString stdErr = QString::fromLocal8Bit(process.readAllStandardError());
    // The exit code has a meaning only after a normal exit, hence this check comes before the one
    // on the code.
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QVERIFY2(process.exitCode() == status, qPrintable(stdOut + stdErr));
    if (out.endsWith(u'\n'))
        QCOMPARE(stdOut, out);
    else if (out.isEmpty())
        QCOMPARE(stdOut, QString());
    else
        QVERIFY2(stdOut.contains(out), qPrintable(stdOut));
    // Expected error output must also contain "bogus". That fits the one row that has such output;
    // a new row with another bad argument needs this condition changed.
    if (err.isEmpty())
        QCOMPARE(stdErr, QString());
    else
        QVERIFY2(stdErr.contains(err) && stdErr.contains(QStringLiteral("bogus")), qPrintable(stdErr));
    // Answering a question writes no settings.
    QVERIFY(QDir(scratch.path()).isEmpty());
}

void TestAppIdentity::otherFilesAreEditedAndNamedInTheTitle() {
    QTemporaryDir scratch;
    const QString home = scratch.filePath(QStringLiteral("home"));
    // The folder is created empty, so a file found in it at the end was put there during the test.
    QVERIFY(QDir().mkpath(home + QStringLiteral("/.ssh")));
    QVERIFY(QDir().mkpath(scratch.filePath(QStringLiteral("dotfiles"))));
    const QString config = scratch.filePath(QStringLiteral("dotfiles/ssh_config"));
    // This file is never created by the test: a known hosts path must be accepted and shown in the
    // title even if nothing exists there yet.
    const QString knownHosts = scratch.filePath(QStringLiteral("dotfiles/known"));
    {
        // The inner block closes the file, which flushes it to disk before the view model is
        // composed from it.
        QFile file(config);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Host dotfiles-host\n    User me\n");
    }
    AppCompositionOptions options;
    options.home = home;
    options.settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    options.configPath = config;
    options.knownHostsPath = knownHosts;
    // Declared before the window, which is given the bare pointer, so the window is destroyed
    // first and the view model outlives it.
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(options);
    QCOMPARE(viewModel->fileService().configPath(), config);
    QCOMPARE(viewModel->fileService().knownHostsPath(), knownHosts);
    // The one Host block written above must already be loaded when composeViewModel() returns;
    // there is no waiting here.
    QCOMPARE(viewModel->document().hosts.size(), 1);

    MainWindow window(viewModel.get(), std::nullopt);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The QTRY form keeps the event loop running and checks again until the title fits or its time
    // limit passes, so the title may be updated a little later.
    QTRY_VERIFY2(window.windowTitle().contains(QDir::toNativeSeparators(config)), qPrintable(window.windowTitle()));
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);
    QTRY_VERIFY2(window.windowTitle().contains(QDir::toNativeSeparators(knownHosts)), qPrintable(window.windowTitle()));
    // The standard files of the home stay untouched.
    QVERIFY(QDir(home + QStringLiteral("/.ssh")).isEmpty());
}

void TestAppIdentity::aboutNamesLicenceLibrariesAndBugLink() {
    QTemporaryDir scratch;
    AppCompositionOptions options;
    options.home = scratch.path();
    options.settingsFile = scratch.filePath(QStringLiteral("settings.ini"));
    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel(options);
    MainWindow window(viewModel.get(), std::nullopt);
    window.showAbout();
    // The lookup goes by object name among the window's descendants. It needs showAbout() to
    // return with the dialog still present, and the dialog to have the window as an ancestor.
    auto* about = window.findChild<QDialog*>(QStringLiteral("aboutDialog"));
    QVERIFY(about);
    // A label that is not found yields a text such as "<no aboutLicense>", so the failure message
    // names the absent label and no null pointer is followed.
    const auto text = [about](const char* name) {
        auto* label = about->findChild<QLabel*>(QLatin1String(name));
        return label ? label->text() : QStringLiteral("<no %1>").arg(QLatin1String(name));
    };
    QVERIFY2(text("aboutLicense").contains(QStringLiteral("GPL-3.0-or-later")), qPrintable(text("aboutLicense")));
    const QString libraries = text("aboutLibraries");
    // qVersion() gives the version of the Qt library loaded at run time, and the dialog has to
    // show that one.
    QVERIFY2(libraries.contains(QStringLiteral("Qt ") + QString::fromLatin1(qVersion())), qPrintable(libraries));
    QVERIFY2(QRegularExpression(QStringLiteral("OpenSSL \\d+\\.\\d+")).match(libraries).hasMatch(),
             qPrintable(libraries));
    QVERIFY2(QRegularExpression(QStringLiteral("libgit2 \\d+\\.\\d+\\.\\d+")).match(libraries).hasMatch(),
             qPrintable(libraries));
    // The closing quote belongs to the pattern, so the link must end exactly where the configured
    // address ends.
    QVERIFY2(text("aboutBugtracker").contains(QStringLiteral("href=\"" TORVANE_BUGTRACKER_URL "\"")),
             qPrintable(text("aboutBugtracker")));
    QVERIFY(about->findChild<QPushButton*>(QStringLiteral("aboutQtButton")));
    about->reject();
}

void TestAppIdentity::previousSettingsAreTakenOverOnce() {
    QTemporaryDir scratch;
    const QString oldPath = scratch.filePath(QStringLiteral("old.conf"));
    const QString newPath = scratch.filePath(QStringLiteral("new.conf"));
    {
        // The block matters: QSettings writes its pending values when it is destroyed, so the file
        // is complete before its bytes are read below.
        QSettings old(oldPath, QSettings::IniFormat);
        old.setValue(QStringLiteral("preferredTerminalBundleIdentifier"), QStringLiteral("org.kde.konsole"));
        // The length 4 is given because the third byte is zero; without it the array would end
        // after two bytes. The value shows that binary data survives the transfer unchanged.
        old.setValue(QStringLiteral("window/geometry"), QByteArray("\x01\x02\x00\xff", 4));
    }
    const QByteArray oldBytes = readAll(oldPath);

    {
        QSettings previous(oldPath, QSettings::IniFormat);
        QSettings current(newPath, QSettings::IniFormat);
        QVERIFY(adoptPreviousSettings(previous, current));
        QCOMPARE(current.value(QStringLiteral("preferredTerminalBundleIdentifier")).toString(),
                 QStringLiteral("org.kde.konsole"));
        QCOMPARE(current.value(QStringLiteral("window/geometry")).toByteArray(), QByteArray("\x01\x02\x00\xff", 4));
        // The adopted value is changed on purpose. If the second start copied the settings again,
        // "org.kde.konsole" would replace "xterm" and the check below would notice.
        current.setValue(QStringLiteral("preferredTerminalBundleIdentifier"), QStringLiteral("xterm"));
    }
    // The new store is written alone; a second start takes nothing over again.
    QCOMPARE(readAll(oldPath), oldBytes);
    {
        QSettings previous(oldPath, QSettings::IniFormat);
        QSettings current(newPath, QSettings::IniFormat);
        QVERIFY(!adoptPreviousSettings(previous, current));
        QCOMPARE(current.value(QStringLiteral("preferredTerminalBundleIdentifier")).toString(),
                 QStringLiteral("xterm"));
    }
    // Nothing before: nothing to take over, and no file is made for it.
    {
        QSettings previous(scratch.filePath(QStringLiteral("none.conf")), QSettings::IniFormat);
        QSettings current(scratch.filePath(QStringLiteral("fresh.conf")), QSettings::IniFormat);
        QVERIFY(!adoptPreviousSettings(previous, current));
    }
    // Checked after the block has ended, when the destructor of the new store has had its chance
    // to write a file.
    QVERIFY(!QFile::exists(scratch.filePath(QStringLiteral("fresh.conf"))));
    QCOMPARE(readAll(oldPath), oldBytes);
}

// This form builds a QApplication, which the slots with a window and a dialog need.
QTEST_MAIN(TestAppIdentity)
#include "test_app_identity.moc"
