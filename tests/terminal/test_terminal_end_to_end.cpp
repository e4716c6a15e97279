// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_manager.h"
#include "host_rules.h"
#include "linux_terminals.h"
#include "process_runner.h"
#include "terminal_launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The real process runner, keeping the ids of what it started so the test can end them.
class RecordingRunner : public QtProcessRunner {
public:
    QList<qint64> detachedIds;

    Result<qint64, PlatformError> startDetached(const QString& program, const QStringList& arguments,
                                                const QString& workingDirectory = {}) override {
        auto started = QtProcessRunner::startDetached(program, arguments, workingDirectory);
        if (started.ok()) {
            detachedIds.append(started.value());
        }
        return started;
    }
};

QString processName(qint64 pid) {
    QFile comm(QStringLiteral("/proc/%1/comm").arg(pid));
    if (!comm.open(QIODevice::ReadOnly)) {
        return {};
    }
    return QString::fromUtf8(comm.readAll()).trimmed();
}

// Gone, or a zombie waiting for a parent that is not us.
bool hasEnded(qint64 pid) {
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) {
        return true;
    }
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    return close < 0 || line.mid(close + 2, 1) == "Z";
}

void endProcess(qint64 pid, const QString& expectedName) {
    if (hasEnded(pid) || processName(pid) != expectedName) {
        return; // ended by itself; the id may already belong to someone else
    }
    ::kill(pid_t(pid), SIGTERM);
    for (int i = 0; i < 50 && !hasEnded(pid); ++i) {
        QTest::qWait(100);
    }
    if (!hasEnded(pid)) {
        ::kill(pid_t(pid), SIGKILL);
    }
}

bool inCi() {
    return !qEnvironmentVariableIsEmpty("CI");
}

} // namespace

// Starts ssh's stand-in in a real xterm through the launcher, on a display of its own when there is
// none, and waits for the command to leave its mark.
class TestTerminalEndToEnd : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void launchesCommandInRealXterm();
    void cleanupTestCase();

private:
    bool startXvfb();

    std::unique_ptr<QProcess> m_xvfb;
    QByteArray m_display;
};

bool TestTerminalEndToEnd::startXvfb() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (xvfb.isEmpty()) {
        return false;
    }
    // Other tests may run their own servers at the same time: take a number nobody holds, and
    // move on if the server still finds it taken.
    for (int number = 140; number < 240; ++number) {
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        if (QFileInfo::exists(socket) || QFileInfo::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))) {
            continue;
        }
        m_xvfb = std::make_unique<QProcess>();
        m_xvfb->setProcessChannelMode(QProcess::MergedChannels);
        // Should this test be killed, the server goes with it.
        m_xvfb->setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_xvfb->start(xvfb, {QStringLiteral(":%1").arg(number), QStringLiteral("-nolisten"), QStringLiteral("tcp"),
                             QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("1024x768x24")});
        if (!m_xvfb->waitForStarted(10000)) {
            qWarning("Xvfb did not start: %s", qPrintable(m_xvfb->errorString()));
            m_xvfb.reset();
            return false;
        }
        for (int i = 0; i < 100 && m_xvfb->state() == QProcess::Running && !QFileInfo::exists(socket); ++i) {
            m_xvfb->waitForFinished(100);
        }
        if (m_xvfb->state() == QProcess::Running && QFileInfo::exists(socket)) {
            m_display = QByteArray(":") + QByteArray::number(number);
            return true;
        }
        qWarning("Xvfb :%d gave up: %s", number, m_xvfb->readAll().constData());
        m_xvfb->kill();
        m_xvfb->waitForFinished(5000);
        m_xvfb.reset();
    }
    return false;
}

void TestTerminalEndToEnd::initTestCase() {
    // A detached terminal is orphaned on purpose; as its subreaper this test collects it when it
    // ends instead of leaving that to whatever runs as process 1.
    ::prctl(PR_SET_CHILD_SUBREAPER, 1);
    const bool haveXterm = !QStandardPaths::findExecutable(QStringLiteral("xterm")).isEmpty();
    if (!haveXterm) {
        if (inCi()) {
            QFAIL("xterm is not installed (scripts/install-deps.sh installs it)");
        }
        QSKIP("xterm is not installed");
    }
    m_display = qgetenv("DISPLAY");
    if (m_display.isEmpty()) {
        if (!startXvfb()) {
            if (inCi()) {
                QFAIL("could not start Xvfb (scripts/install-deps.sh installs it)");
            }
            QSKIP("no display and no Xvfb");
        }
        // Inherited by the terminal the launcher starts; this test itself draws nothing.
        qputenv("DISPLAY", m_display);
    }
}

void TestTerminalEndToEnd::launchesCommandInRealXterm() {
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString marker = temp.filePath(QStringLiteral("it's launched"));
    auto runner = std::make_shared<RecordingRunner>();
    QStringList unexpected;
    TerminalLauncher launcher(
        std::make_shared<LocalFileManager>(),
        [&](const QString&) -> VoidResult<TerminalLaunchFailure> {
            unexpected.append(QStringLiteral("script"));
            return success<TerminalLaunchFailure>();
        },
        [&](const QString&) -> VoidResult<TerminalLaunchFailure> {
            unexpected.append(QStringLiteral("open"));
            return success<TerminalLaunchFailure>();
        },
        [&](const QString&) { unexpected.append(QStringLiteral("clipboard")); },
        [&](const QUrl&) {
            unexpected.append(QStringLiteral("uri"));
            return true;
        },
        [&] { return temp.path(); }, runner);

    const TerminalApp xterm{QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), LaunchMode::linuxTerminal,
                            std::nullopt};
    // Quoted for the shell the way the editor quotes a destination; the working folder is the home.
    const QString command = QStringLiteral("printf '%s' \"$(pwd)\" > ") + rules::shellQuoted(marker);
    const auto result = launcher.launch(xterm, command);
    QVERIFY2(result.ok(), result.ok() ? "" : qPrintable(errorDescription(result.error())));
    QCOMPARE(result.value(), false);
    QVERIFY(unexpected.isEmpty());
    QCOMPARE(runner->detachedIds.size(), 1);
    const qint64 xtermId = runner->detachedIds.first();

    const auto markerText = [&] {
        QFile file(marker);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QTRY_VERIFY_WITH_TIMEOUT(markerText() == QFileInfo(temp.path()).canonicalFilePath() || markerText() == temp.path(),
                             30000);
    endProcess(xtermId, QStringLiteral("xterm"));
    QTRY_VERIFY_WITH_TIMEOUT(hasEnded(xtermId), 10000);
    ::waitpid(pid_t(xtermId), nullptr, WNOHANG);
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(xtermId)));
}

void TestTerminalEndToEnd::cleanupTestCase() {
    if (m_xvfb) {
        m_xvfb->terminate();
        if (!m_xvfb->waitForFinished(5000)) {
            m_xvfb->kill();
            m_xvfb->waitForFinished(5000);
        }
        m_xvfb.reset();
    }
}

QTEST_GUILESS_MAIN(TestTerminalEndToEnd)
#include "test_terminal_end_to_end.moc"
