// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRect>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <csignal>
#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <unistd.h>

namespace {

// Shared by the check for installed files and the check of the pictures. A size added here must be
// installed in its own folder and be rendered at exactly that size.
const QList<int> iconSizes{16, 22, 24, 32, 48, 64, 128, 256, 512};

// The exit code stays -1 when the program did not start, ran out of time or crashed. An exit code
// of a finished process is never negative, so a test for 0 covers these cases too, and the output
// tells what happened.
struct Run {
    int exitCode = -1;
    QString output;
};

// Runs a program to its end and returns its exit code with everything it printed. It blocks the
// caller, by default for up to two minutes once the program has started.
Run run(const QString& program, const QStringList& arguments, int timeoutMs = 120000) {
    QProcess process;
    // Both streams are merged, so a failure message shows a tool's complaints whichever stream it
    // prints them to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForStarted(10000))
        return {-1, QStringLiteral("cannot start ") + program + QStringLiteral(": ") + process.errorString()};
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waiting after the kill lets QProcess collect the dead child before the object goes out
        // of scope.
        process.waitForFinished(5000);
        return {-1, program + QStringLiteral(" did not finish")};
    }
    // After a crash exitCode() is not meaningful, so -1 takes its place.
    const int code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return {code, QString::fromUtf8(process.readAll())};
}

// Searches the PATH and returns an empty string if nothing is found. The callers decide what that
// means: some fail, others skip or fall back.
QString tool(const char* name) {
    return QStandardPaths::findExecutable(QString::fromLatin1(name));
}

// The keys of the [Desktop Entry] group (QSettings would read ";" as the start of a comment).
QHash<QString, QString> desktopEntry(const QString& path) {
    QFile file(path);
    QHash<QString, QString> keys;
    // An unreadable file gives an empty table. Each lookup then returns an empty string, and the
    // comparisons in desktopEntryValidates() fail on it.
    if (!file.open(QIODevice::ReadOnly))
        return keys;
    bool inGroup = false;
    // Every line that starts with "[" closes the group or opens it again, so a Name inside an
    // action group cannot replace the main one. Just the first "=" separates key from value:
    // "Exec=app --x=1" gives the key Exec and the value "app --x=1".
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n')) {
        if (line.startsWith(u'['))
            inGroup = line == u"[Desktop Entry]";
        else if (inGroup && line.contains(u'='))
            keys.insert(line.section(u'=', 0, 0).trimmed(), line.section(u'=', 1).trimmed());
    }
    return keys;
}

// Ends a child process that the test started, politely first; never leaves it running.
// Should the test itself die, the kernel ends the child too (PR_SET_PDEATHSIG), so CI keeps no
// stray X server or app.
struct ChildProcess {
    // The process is held by pointer and not yet started; the test sets arguments, environment and
    // channels on it first. The destructor calls stop() before this member is released, so
    // QProcess is not destroyed with its child still running.
    std::unique_ptr<QProcess> process = std::make_unique<QProcess>();
    ChildProcess() {
        // The modifier runs in the child between fork and exec, and the setting survives the exec
        // of an ordinary program. A later call to setChildProcessModifier() replaces this one, so
        // a test that installs its own must ask for the signal again.
        process->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    }
    ~ChildProcess() { stop(); }
    // May be called early by a test and again by the destructor: a process that is no longer
    // running, or was never started, is left alone. Otherwise it has five seconds to react to
    // SIGTERM before it is killed.
    void stop() {
        if (process->state() == QProcess::NotRunning)
            return;
        process->terminate();
        if (!process->waitForFinished(5000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
};

} // namespace

class TestPackaging : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // If this slot fails, Qt Test does not run the others, so they can rely on a finished
    // installation under m_prefix.
    void initTestCase();
    void installPutsEveryFileInPlace();
    void desktopEntryValidates();
    void metainfoValidates();
    void iconsAreRenderedAtTheirSizes();
    void realBinaryShowsItsWindow_data();
    void realBinaryShowsItsWindow();
    void realBinaryKeepsLinesAppendedFromOutside();

private:
    // One installation serves all the tests that look at installed files. The folder is removed
    // when the test object is destroyed.
    QTemporaryDir m_prefix;
    // Kept so that a file missing later can be reported together with what the install step said
    // about it.
    QString m_installLog;
};

void TestPackaging::initTestCase() {
    QVERIFY(m_prefix.isValid());
    // Installs from the build folder with the real install rules, but into the temporary prefix,
    // so nothing on the system is changed and no special rights are needed.
    const Run install =
        run(QStringLiteral(TORVANE_CMAKE_COMMAND), {QStringLiteral("--install"), QStringLiteral(TORVANE_BUILD_DIR),
                                                    QStringLiteral("--prefix"), m_prefix.path()});
    m_installLog = install.output;
    QVERIFY2(install.exitCode == 0, qPrintable(install.output));
}

void TestPackaging::installPutsEveryFileInPlace() {
    const QString id = QStringLiteral(TORVANE_APP_ID);
    QStringList expected{QStringLiteral("bin/torvane"), QStringLiteral("share/applications/") + id + u".desktop",
                         QStringLiteral("share/icons/hicolor/scalable/apps/") + id + u".svg",
                         QStringLiteral("share/man/man1/torvane.1")};
    // The same argument fills both halves of the folder name: 16 gives
    // share/icons/hicolor/16x16/apps/ followed by the id and ".png".
    for (int side : iconSizes)
        expected.append(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(id));
    // isFile() is false for a folder of the same name as well as for a missing path.
    for (const QString& relative : expected)
        QVERIFY2(QFileInfo(m_prefix.filePath(relative)).isFile(), qPrintable(relative + u'\n' + m_installLog));
    QVERIFY(QFileInfo(m_prefix.filePath(QStringLiteral("bin/torvane"))).isExecutable());

    const QStringList metainfo =
        QDir(m_prefix.filePath(QStringLiteral("share/metainfo"))).entryList({QStringLiteral("*.metainfo.xml")});
    // Exactly one file is expected, under whatever name; metainfoValidates() then compares the
    // name with the id inside the file.
    QCOMPARE(metainfo.size(), 1);
}

void TestPackaging::desktopEntryValidates() {
    const QString validator = tool("desktop-file-validate");
    // A missing validator is a failure and not a skip, so the check cannot drop out of a run
    // unnoticed.
    if (validator.isEmpty())
        QFAIL("desktop-file-validate is missing: run scripts/install-deps.sh (desktop-file-utils)");
    const QString desktop =
        m_prefix.filePath(QStringLiteral("share/applications/") + QStringLiteral(TORVANE_APP_ID) + u".desktop");
    const Run validation = run(validator, {desktop});
    QVERIFY2(validation.exitCode == 0, qPrintable(validation.output));
    // The output is searched in addition to the exit code, so a reported error fails the test even
    // if the tool ends with 0.
    QVERIFY2(!validation.output.contains(QStringLiteral("error:")), qPrintable(validation.output));

    const QHash<QString, QString> entry = desktopEntry(desktop);
    QCOMPARE(entry.value(QStringLiteral("Type")), QStringLiteral("Application"));
    QCOMPARE(entry.value(QStringLiteral("Name")), QStringLiteral("Torvane"));
    // The comparison is exact: the bare program name, with no folder and no placeholder for files
    // or addresses after it.
    QCOMPARE(entry.value(QStringLiteral("Exec")), QStringLiteral("torvane"));
    QCOMPARE(entry.value(QStringLiteral("Icon")), QStringLiteral(TORVANE_APP_ID));
    QCOMPARE(entry.value(QStringLiteral("Terminal")), QStringLiteral("false"));
    // Splitting keeps the order and a closing semicolon out of the comparison: "Network;Utility;"
    // becomes Network, Utility and an empty entry, and contains() looks for whole entries.
    const QStringList categories = entry.value(QStringLiteral("Categories")).split(u';');
    QVERIFY(categories.contains(QStringLiteral("Utility")));
    QVERIFY(categories.contains(QStringLiteral("Network")));
}

void TestPackaging::metainfoValidates() {
    const QString appstream = tool("appstreamcli");
    if (appstream.isEmpty())
        QFAIL("appstreamcli is missing: run scripts/install-deps.sh (appstream)");
    const QDir metainfoDir(m_prefix.filePath(QStringLiteral("share/metainfo")));
    const QStringList files = metainfoDir.entryList({QStringLiteral("*.metainfo.xml")});
    // This also protects the call of first() below, which must not be made on an empty list.
    QCOMPARE(files.size(), 1);
    const QString metainfo = metainfoDir.filePath(files.first());

    // With --no-net the tool does not try to reach the addresses in the file, so the result does
    // not depend on a network connection.
    const Run file = run(appstream, {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo});
    QVERIFY2(file.exitCode == 0, qPrintable(file.output));
    // The tree check also finds the desktop entry that the metainfo names as its launchable.
    const Run tree = run(appstream, {QStringLiteral("validate-tree"), QStringLiteral("--no-net"), m_prefix.path()});
    QVERIFY2(tree.exitCode == 0, qPrintable(tree.output));

    QFile xml(metainfo);
    QVERIFY(xml.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(xml.readAll());
    QVERIFY(text.contains(QStringLiteral("<launchable type=\"desktop-id\">" TORVANE_APP_ID ".desktop</launchable>")));
    // Without a match captured(1) is an empty string, so a missing id element fails in the
    // comparison that follows.
    const QString id = QRegularExpression(QStringLiteral("<id>([^<]+)</id>")).match(text).captured(1);
    QCOMPARE(id, QStringLiteral(TORVANE_APP_ID));
    QCOMPARE(files.first(), id + QStringLiteral(".metainfo.xml"));
    // Some entries stop before the closing bracket because attributes or a value follow, as in
    // "<content_rating". The loop tests for presence; the validator above has judged the
    // structure.
    for (const char* element :
         {"<summary>", "<description>", "<content_rating", "<release version=", "<url type=\"homepage\">",
          "<url type=\"bugtracker\">", "<url type=\"vcs-browser\">", "<developer", "<screenshot type=\"default\">",
          "<project_license>GPL-3.0-or-later</project_license>"})
        QVERIFY2(text.contains(QLatin1String(element)), element);
    // Every screenshot is one of the README's pictures, published from docs/images.
    QRegularExpressionMatchIterator images =
        QRegularExpression(QStringLiteral("<image type=\"source\"[^>]*>https://[^<]+/docs/images/([^<]+)</image>"))
            .globalMatch(text);
    int shown = 0;
    for (; images.hasNext(); ++shown) {
        // The capture is what follows /docs/images/ in the address. An address that ends in
        // /docs/images/main.png gives main.png, which must exist under docs/images in the source
        // tree.
        const QString picture = images.next().captured(1);
        QVERIFY2(QFile::exists(QStringLiteral(TORVANE_SOURCE_DIR "/docs/images/") + picture), qPrintable(picture));
    }
    // Without this count the loop would also pass if the pattern matched nothing at all.
    QVERIFY(shown >= 1);
}

void TestPackaging::iconsAreRenderedAtTheirSizes() {
    for (int side : iconSizes) {
        const QImage icon(
            m_prefix.filePath(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(side).arg(QStringLiteral(TORVANE_APP_ID))));
        // The picture is null if the file is missing or cannot be decoded; the message names the
        // size.
        QVERIFY2(!icon.isNull(), qPrintable(QString::number(side)));
        QCOMPARE(icon.size(), QSize(side, side));
        // Transparent corners and the near-black tile in the middle: the drawn icon, not a blank.
        QCOMPARE(qAlpha(icon.pixel(0, 0)), 0);
        // The sample lies halfway across and a quarter of the way down: (8, 4) in the 16 pixel
        // icon, (256, 128) in the one of 512. Taking it from the side length checks the same spot
        // of the drawing at all sizes.
        const QRgb middle = icon.pixel(side / 2, side / 4);
        QCOMPARE(qAlpha(middle), 255);
        // Each channel may go up to 39, which leaves room for small differences in rendering while
        // a light or coloured tile fails.
        QVERIFY2(qRed(middle) < 40 && qGreen(middle) < 40 && qBlue(middle) < 40, qPrintable(QString::number(side)));
    }
}

void TestPackaging::realBinaryShowsItsWindow_data() {
    QTest::addColumn<QSize>("screen");
    // An empty scale means that QT_SCALE_FACTOR is left unset for the app. With "2" the screen of
    // 1600x1000 pixels offers the window 800x500 units.
    QTest::addColumn<QString>("scale");
    QTest::newRow("1280x1024") << QSize(1280, 1024) << QString();
    // A laptop at 200 %: the window, status line included, must stay on the screen.
    QTest::newRow("1600x1000 at 200 %") << QSize(1600, 1000) << QStringLiteral("2");
}

void TestPackaging::realBinaryShowsItsWindow() {
    QFETCH(QSize, screen);
    QFETCH(QString, scale);
    // The app finds its files through the user database, not $HOME, so it would open the real
    // ~/.ssh of whoever runs the test. It therefore runs as "nobody", whose home has no .ssh at all.
    if (::geteuid() != 0)
        QSKIP("runs the app as the user nobody so that it cannot reach a real ~/.ssh; needs root");
    const struct passwd* nobody = ::getpwnam("nobody");
    if (!nobody)
        QSKIP("this system has no user nobody");
    // Both ids are copied out because getpwnam() returns a pointer to storage that a later lookup
    // may overwrite. The child's modifier captures these copies.
    const uid_t uid = nobody->pw_uid;
    const gid_t gid = nobody->pw_gid;
    const QString nobodySsh = QString::fromLocal8Bit(nobody->pw_dir) + QStringLiteral("/.ssh");
    // The folder must be absent beforehand, or the check at the end could not tell whether the app
    // had created it.
    QVERIFY2(!QFileInfo::exists(nobodySsh), qPrintable(nobodySsh + QStringLiteral(" exists")));

    QString display;
    // Declared before the app's process, so on every way out of the test the app is stopped first
    // and its display server after it.
    ChildProcess xvfb;
    if (const QString server = tool("Xvfb"); !server.isEmpty()) {
        // A server of our own keeps the window off the developer's desktop; -displayfd picks a free
        // display and tells us which.
        xvfb.process->start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                     QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                     QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height())});
        QVERIFY2(xvfb.process->waitForStarted(10000), qPrintable(xvfb.process->errorString()));
        QElapsedTimer waited;
        waited.start();
        // The loop ends when a complete line has arrived, after 20 seconds, or when the server has
        // quit. In the last two cases the line read next can be empty, which the check below
        // reports.
        while (!xvfb.process->canReadLine() && waited.elapsed() < 20000 && xvfb.process->state() == QProcess::Running)
            xvfb.process->waitForReadyRead(200);
        // The server prints just the number: "99" and a line break become the display ":99".
        const QString number = QString::fromLatin1(xvfb.process->readLine()).trimmed();
        QVERIFY2(!number.isEmpty(), "Xvfb reported no display");
        display = u':' + number;
    } else {
        display = qEnvironmentVariable("DISPLAY");
        if (display.isEmpty())
            QSKIP("neither Xvfb nor a DISPLAY: run scripts/install-deps.sh (xvfb)");
    }
    const QString xwininfo = tool("xwininfo");
    if (xwininfo.isEmpty())
        QFAIL("xwininfo is missing: run scripts/install-deps.sh (x11-utils)");

    // Settings and caches go to a scratch folder the unprivileged app may write.
    QTemporaryDir home;
    // QTemporaryDir creates its folder for the owner alone, here root. Opening it and then handing
    // it over lets the unprivileged app create its own folders inside.
    QVERIFY(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::WriteOther | QFileDevice::ExeOther));
    QVERIFY(::chown(QFile::encodeName(home.path()).constData(), uid, gid) == 0);

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), home.path());
    // The XDG variables are set one by one because inherited values would take precedence over the
    // locations derived from HOME.
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("DISPLAY"), display);
    // The platform is fixed to X11, since xwininfo lists the windows of an X server and would not
    // see one opened through Wayland.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    // An inherited scale would change the window's size in pixels, and the row without a scale
    // would no longer test what it says.
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    if (!scale.isEmpty())
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), scale);

    // The runtime folder inherited from root would be closed to the app's user.
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());

    // The build folder may sit where nobody cannot reach it (a clone under /root), so the binary runs
    // from the scratch folder; it needs nothing beside itself but the system's Qt.
    const QString binary = home.filePath(QStringLiteral("torvane"));
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_BINARY), binary));
    // The copy belongs to root. The app's user gets the right to read and execute it through the
    // bits for others.
    QVERIFY(QFile::setPermissions(binary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));

    ChildProcess app;
    // This replaces the modifier set by ChildProcess. The order is fixed: clearing the groups and
    // changing the group id need root's rights, which setuid() gives up, so it comes last.
    app.process->setChildProcessModifier([uid, gid] {
        // If one of the steps fails, the child ends before exec, so the app never starts as root.
        // _exit() is used because exit() would run the parent's exit handlers in the forked copy.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(127);
        // Changing the user clears the parent-death signal, so it is set again afterwards.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    app.process->setWorkingDirectory(home.path());
    app.process->setProcessEnvironment(environment);
    app.process->setProcessChannelMode(QProcess::MergedChannels);
    app.process->start(binary, {});
    QVERIFY2(app.process->waitForStarted(10000), qPrintable(app.process->errorString()));

    // Window names as xwininfo prints them: 0x… "/path/.ssh/config — Torvane": ("torvane" "Torvane")  WxH+X+Y  +X+Y
    const QRegularExpression titled(
        QStringLiteral("^\\s*0x[0-9a-f]+ \"[^\"]*Torvane\": "
                       "\\([^)]*\\)\\s+(\\d+)x(\\d+)\\+-?\\d+\\+-?\\d+\\s+\\+(-?\\d+)\\+(-?\\d+)"),
        QRegularExpression::MultilineOption);
    // Declared outside the loop: the last listing is used for the failure message and, if the
    // window was found, for its geometry.
    QString tree;
    bool found = false;
    QElapsedTimer waited;
    waited.start();
    // The loop also stops when the app has ended, so a crash at start is reported at once with its
    // output and not after 30 seconds.
    while (!found && waited.elapsed() < 30000 && app.process->state() == QProcess::Running) {
        tree = run(xwininfo, {QStringLiteral("-display"), display, QStringLiteral("-root"), QStringLiteral("-tree")})
                   .output;
        found = titled.match(tree).hasMatch();
        if (!found)
            QTest::qWait(200);
    }
    const QString appOutput = QString::fromUtf8(app.process->readAll());
    QVERIFY2(found, qPrintable(QStringLiteral("no window titled Torvane\n") + tree + u'\n' + appOutput));

    // The whole window lies on the screen, in the screen's own pixels.
    const QRegularExpressionMatch window = titled.match(tree);
    // Captures 1 and 2 are the size, 3 and 4 the position on the root window; the offset pair
    // between them is relative to the parent and is not captured. "800x600+0+0  +240+212" becomes
    // a rectangle at (240, 212) that ends at column 1039 and row 811.
    const QRect shown(window.captured(3).toInt(), window.captured(4).toInt(), window.captured(1).toInt(),
                      window.captured(2).toInt());
    // The far edges count as inside: on a screen 1280 wide the last column is 1279, so a window at
    // x 480 with a width of 800 just fits.
    QVERIFY2(QRect(QPoint(0, 0), screen).contains(shown),
             qPrintable(QStringLiteral("window %1x%2+%3+%4 on a %5x%6 screen")
                            .arg(shown.width())
                            .arg(shown.height())
                            .arg(shown.x())
                            .arg(shown.y())
                            .arg(screen.width())
                            .arg(screen.height())));

    // The app is stopped first, so the check covers its shutdown as well and nothing can appear
    // after it.
    app.stop();
    QVERIFY2(!QFileInfo::exists(nobodySsh), "the app must not create files on start-up");
}

// ssh appends to known_hosts after a first connection, while the app may be open: a save from the
// real binary, driven by real key presses, keeps that line.
void TestPackaging::realBinaryKeepsLinesAppendedFromOutside() {
    if (::geteuid() != 0)
        QSKIP("runs the app as an unprivileged user so that it cannot reach a real ~/.ssh; needs root");
    const QString server = tool("Xvfb");
    const QString xdotool = tool("xdotool");
    if (server.isEmpty() || xdotool.isEmpty())
        QSKIP("needs Xvfb and xdotool: run scripts/install-deps.sh");
    // A user id without an entry in the user database: the app then takes its home from $HOME, a
    // scratch folder, and the id owns nothing else on the system.
    uid_t uid = 0;
    // The condition on uid ends the loop at the first free number. It must be unused as a user and
    // as a group, because the same number serves as both below.
    for (uid_t candidate = 64000; candidate < 64100 && uid == 0; ++candidate)
        if (!::getpwuid(candidate) && !::getgrgid(candidate))
            uid = candidate;
    if (uid == 0)
        QSKIP("no free user id between 64000 and 64100");
    const gid_t gid = uid;

    // As in the window test, the server is declared before the app and so outlives it. The screen
    // size is fixed, since geometry plays no part here.
    ChildProcess xvfb;
    xvfb.process->start(server, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
                                 QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
                                 QStringLiteral("1280x1024x24")});
    QVERIFY2(xvfb.process->waitForStarted(10000), qPrintable(xvfb.process->errorString()));
    QElapsedTimer waited;
    waited.start();
    // Waits for the line with the display number, up to 20 seconds or until the server quits.
    while (!xvfb.process->canReadLine() && waited.elapsed() < 20000 && xvfb.process->state() == QProcess::Running)
        xvfb.process->waitForReadyRead(200);
    const QString number = QString::fromLatin1(xvfb.process->readLine()).trimmed();
    QVERIFY2(!number.isEmpty(), "Xvfb reported no display");
    const QString display = u':' + number;

    QTemporaryDir home;
    const QString ssh = home.filePath(QStringLiteral(".ssh"));
    const QString knownHosts = ssh + QStringLiteral("/known_hosts");
    QVERIFY(QDir().mkpath(ssh));
    // Kept in a variable because the final comparison needs exactly these bytes, including the
    // line break at the end.
    const QByteArray before =
        "old.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIOLDOLDOLDOLDOLDOLDOLDOLDOLDOLDOLDOLDOLDOLDOL\n";
    {
        QFile file(knownHosts);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(before);
    }
    // Root has created the folder and the file, so they are handed to the app's user; otherwise
    // the app could not write to them.
    for (const QString& path : {home.path(), ssh, knownHosts})
        QVERIFY(::chown(QFile::encodeName(path).constData(), uid, gid) == 0);
    QVERIFY(QFile::setPermissions(ssh, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    // Others may enter and read the home but not write to it, while .ssh above stays with its
    // owner alone.
    QVERIFY(QFile::setPermissions(home.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                                   QFileDevice::ExeOther));
    // The process id in the name keeps two test runs at the same time from using each other's
    // copy.
    const QString binary = QDir::temp().filePath(QStringLiteral("torvane-append-test-%1").arg(::getpid()));
    // QFile::copy() refuses to overwrite, so a copy left by an earlier run with the same process
    // id has to go first.
    QFile::remove(binary);
    QVERIFY(QFile::copy(QStringLiteral(TORVANE_BINARY), binary));
    QVERIFY(QFile::setPermissions(binary, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                                              QFileDevice::ReadOther | QFileDevice::ExeOther));
    // Removes the copy on an early return from a failed check too. The guard is declared before
    // the app's process, so the app has been stopped when the file is deleted.
    const auto removeBinary = qScopeGuard([&] { QFile::remove(binary); });

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Here HOME decides where the app looks, because its user id has no entry that could name
    // another home.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral(".config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral(".local/share")));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral(".cache")));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
    environment.insert(QStringLiteral("DISPLAY"), display);
    // xdotool finds windows and sends keys through the X server, so the app must not open its
    // window elsewhere.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));

    ChildProcess app;
    // Takes the place of the ChildProcess modifier: groups first, user id last, then the
    // parent-death signal again, because the change of user clears it.
    app.process->setChildProcessModifier([uid, gid] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(127);
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    });
    app.process->setWorkingDirectory(home.path());
    app.process->setProcessEnvironment(environment);
    app.process->setProcessChannelMode(QProcess::MergedChannels);
    app.process->start(binary, {});
    QVERIFY2(app.process->waitForStarted(10000), qPrintable(app.process->errorString()));

    // Starts a new xdotool for each call, pointed at the test's display, and waits for it to end.
    // The exit code is not looked at: a failed search shows as an empty result, and failed key
    // presses show in the state checked at the end.
    const auto xdo = [&](const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), display);
        process.setProcessEnvironment(env);
        process.start(xdotool, arguments);
        process.waitForFinished(20000);
        return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
    };
    QString window;
    waited.restart();
    while (window.isEmpty() && waited.elapsed() < 30000 && app.process->state() == QProcess::Running) {
        // The pattern is anchored at the end because the title closes with the app's name. If
        // several windows match, the output has one id per line and section() keeps the first.
        window = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                      QStringLiteral("Torvane$")})
                     .section(u'\n', 0, 0);
        if (window.isEmpty())
            QTest::qWait(200);
    }
    // What the app has printed is added to the message, since it may have ended before it showed a
    // window.
    QVERIFY2(!window.isEmpty(), qPrintable(QStringLiteral("no Torvane window\n") + app.process->readAll()));

    // What ssh does: one line more at the end, written by another process.
    const QByteArray added =
        "new.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAINEWNEWNEWNEWNEWNEWNEWNEWNEWNEWNEWNEWNEWNEWNE\n";
    {
        // Written once the window is visible, so the change comes while the app runs. Append mode
        // puts the line behind the existing one, and the end of the block closes the file before
        // the keys are sent.
        QFile file(knownHosts);
        QVERIFY(file.open(QIODevice::Append));
        file.write(added);
    }

    // The Known Hosts tab, then Save, as a user presses them.
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});
    // No window is named, so the keys go to the one with the focus; that is why the focus is set
    // first and --sync waits for it.
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+3")});
    // Gives the app time to change tabs, so that the save which follows applies to the known hosts
    // file.
    QTest::qWait(300);
    xdo({QStringLiteral("key"), QStringLiteral("--clearmodifiers"), QStringLiteral("ctrl+s")});

    // The save takes the added line into the document; the document is then what the file holds,
    // so nothing is written and no backup made. The app must still be running after it.
    QTest::qWait(3000);
    // Checked before stop(), after which a crash could no longer be told from the ordinary end.
    QVERIFY2(app.process->state() == QProcess::Running, qPrintable(app.process->readAll()));
    // The comparison with an empty list prints the names of unexpected backups if there are some.
    QCOMPARE(QDir(ssh).entryList({QStringLiteral("known_hosts.backup-*")}, QDir::Files), QStringList());
    app.stop();

    QFile saved(knownHosts);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // The comparison covers the whole file, so a lost line, a doubled line and a changed order
    // fail alike.
    QCOMPARE(saved.readAll(), before + added);
}

// The test itself gets a QCoreApplication and needs no display of its own; the windows belong to
// the child processes.
QTEST_GUILESS_MAIN(TestPackaging)
#include "test_packaging.moc"
