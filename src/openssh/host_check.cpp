// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "host_check.h"

#include "ssh_host_key_warning.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTimer>

#include <algorithm>

#include <csignal>
#include <unistd.h>

namespace {

// Enough for every line ssh -v prints about a connection; a server's endless banner only keeps its tail.
constexpr qsizetype errorOutputCap = 256 * 1024;
// Counted in UTF-16 units and without the ellipsis, so a cut line is at most 301 units long before
// trimming.
constexpr qsizetype messageCap = 300;

// Lines that say nothing about why a check ended; classifyHostCheck leaves them out when it looks
// for the last meaningful line. "Authenticated to ..." must stay out of this list, since the login
// is recognised from the meaningful lines alone.
bool isDebugLine(QStringView line) {
    return line.startsWith(u"debug1:") || line.startsWith(u"debug2:") || line.startsWith(u"debug3:") ||
           line.startsWith(u"OpenSSH_") || line.startsWith(u"Transferred: ") ||
           line.startsWith(u"Bytes per second: ") || line.startsWith(u"Warning: Permanently added ");
}

// A line of ssh's (which may quote what a server sent) as safe text for a status line.
QString cleanLine(QStringView line) {
    QString out;
    out.reserve(std::min<qsizetype>(line.size(), messageCap));
    for (const QChar c : line) {
        if (out.size() >= messageCap) {
            out.append(u'…');
            break;
        }
        // Dropped characters do not count towards the cap. Tabs are controls too, so "a\tb"
        // becomes "ab", and a character outside the basic plane vanishes whole because both its
        // surrogates are skipped.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format || c == QChar::LineSeparator ||
            c == QChar::ParagraphSeparator || c.isSurrogate())
            continue;
        out.append(c);
    }
    return out.trimmed();
}

// What the destination's ssh prints when the pipe to its proxy ends. Such a pipe has no peer
// address, hence "UNKNOWN port 65535". These lines show that the proxy ended but not why, so
// classifyHostCheck looks further up for the reason.
bool closedByProxy(QStringView line) {
    return line.contains(u"Connection closed") || line.contains(u"Connection reset") || line.contains(u"Broken pipe") ||
           line.contains(u"UNKNOWN port 65535");
}

// util-linux's setsid, which execs the program in a new session in the same process (the QProcess child
// never leads a process group, so it does not fork). Not on macOS.
QString newSessionProgram() {
#ifdef Q_OS_LINUX
    for (const char* path : {"/usr/bin/setsid", "/bin/setsid"})
        if (QFileInfo(QString::fromLatin1(path)).isExecutable())
            return QString::fromLatin1(path);
#endif
    // An empty result makes SshProcess::start() call setsid() in the child instead.
    return {};
}

} // namespace

// Run by check() before any process is started. A leading "-" could be read as an option; blanks
// inside a name are accepted, a name of blanks alone is not.
bool isAcceptableDestination(const QString& alias) {
    if (alias.trimmed().isEmpty() || alias.startsWith(u'-'))
        return false;
    for (const QChar c : alias)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || c == QChar::LineSeparator || c == QChar::ParagraphSeparator ||
            c.category() == QChar::Other_Control)
            return false;
    return true;
}

// Turns ssh's error output into one outcome. The first matching test decides, and several texts
// overlap, so the order of the tests is part of the logic. User, fingerprint and last message are
// collected before the tests and stay set whatever the kind.
HostCheckOutcome classifyHostCheck(const QByteArray& standardError, int exitCode, bool timedOut) {
    const QString text = QString::fromUtf8(standardError);
    // The views point into `text`, which must stay alive and unchanged until the function returns.
    QList<QStringView> lines;
    for (QStringView line : QStringView(text).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        lines.append(line);
    }
    // Holds indexes into `lines`, not the lines themselves, so that they can be compared with
    // proxyAt and destinationAt.
    QList<qsizetype> meaningful;
    qsizetype proxyAt = -1;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (proxyAt < 0 && lines[i].startsWith(u"debug1: Executing proxy command:"))
            proxyAt = i;
        if (!isDebugLine(lines[i]) && !lines[i].trimmed().isEmpty())
            meaningful.append(i);
    }
    const QString last = meaningful.isEmpty() ? QString() : cleanLine(lines[meaningful.last()]);
    HostCheckOutcome outcome;
    outcome.message = last;

    static const QRegularExpression authenticated(QStringLiteral("^Authenticated to .* using \"([^\"]+)\"\\.$"));
    static const QRegularExpression authenticating(QStringLiteral("^debug1: Authenticating to .* as '(.*)'$"));
    static const QRegularExpression serverKey(QStringLiteral("^debug1: Server host key: (\\S+) (\\S+)$"));
    static const QRegularExpression denied(QStringLiteral("Permission denied \\(([^)]*)\\)\\.?$"));
    // A ProxyJump hop logs in before the destination says whom it authenticates: the destination's lines
    // are the last "Authenticating to" and what follows it.
    qsizetype destinationAt = 0;
    // Later matches overwrite earlier ones. With "Authenticating to hop:22 as 'a'" followed by
    // "Authenticating to db:22 as 'b'", the user ends up as b, and the fingerprint is likewise the
    // last one printed.
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (const QRegularExpressionMatch m = authenticating.match(lines[i]); m.hasMatch()) {
            outcome.user = cleanLine(m.captured(1));
            destinationAt = i;
        } else if (const QRegularExpressionMatch m = serverKey.match(lines[i]); m.hasMatch()) {
            outcome.fingerprint = m.captured(2);
        }
    }

    // Our own time limit outranks even a login: a connection that authenticated and then hung
    // until it was killed is a timeout. The test comes after the loop above so that the user and
    // fingerprint seen so far are still reported.
    if (timedOut) {
        outcome.kind = HostCheckOutcome::Kind::timedOut;
        return outcome;
    }
    // Searches backwards and stops at destinationAt, so that a hop's login is not taken for the
    // destination's. The exit code is not consulted: a server that lets the user in but cannot run
    // the command still counts as connected.
    for (auto i = meaningful.crbegin(); i != meaningful.crend() && *i > destinationAt; ++i)
        if (const QRegularExpressionMatch m = authenticated.match(lines[*i]); m.hasMatch()) {
            outcome.kind = HostCheckOutcome::Kind::connected;
            outcome.authMethod = cleanLine(m.captured(1));
            return outcome;
        }

    using Kind = HostCheckOutcome::Kind;
    // Tested before the other failures because the destination's last line only tells that the
    // pipe closed. With "open failed: Connection refused" followed by "Connection closed by
    // UNKNOWN port 65535", the kind is proxyFailed and the message is the first of the two. If the
    // proxy said nothing, the closing line remains the message.
    if (proxyAt >= 0 && !meaningful.isEmpty() && closedByProxy(lines[meaningful.last()])) {
        outcome.kind = Kind::proxyFailed;
        // What the proxy said before the destination's ssh gave up on it.
        for (const qsizetype i : meaningful)
            if (i > proxyAt && !closedByProxy(lines[i]) && !lines[i].startsWith(u"kex_exchange_identification:")) {
                outcome.message = cleanLine(lines[i]);
                break;
            }
        return outcome;
    }
    // Here ssh gave up by itself, for instance at its ConnectTimeout, while the SshProcess timer
    // had not fired. Both cases share one kind.
    if (text.contains(u"timed out during banner exchange") || last.endsWith(u"timed out") ||
        last.contains(u"Operation timed out") || last.contains(u"Connection timed out")) {
        outcome.kind = Kind::timedOut;
        return outcome;
    }
    const std::optional<SshHostKeyWarning> warning = parseSshHostKeyWarning(text);
    // Must come before the test for an unknown key: "has changed and you have requested strict
    // checking" contains the text which that test looks for, so in the other order a changed key
    // would be reported as unknown.
    if (text.contains(u"REMOTE HOST IDENTIFICATION HAS CHANGED") ||
        text.contains(u"has changed and you have requested strict checking")) {
        outcome.kind = Kind::hostKeyChanged;
        // If the warning could not be parsed, the kind stays hostKeyChanged without a file and
        // line. If it could, a stored ssh-rsa key against an offered ssh-ed25519 key gives
        // keyTypeNotKnown, while two ssh-ed25519 keys stay hostKeyChanged. The fingerprint from
        // the debug lines is kept when the warning has none.
        if (warning) {
            outcome.keyType = warning->offeredKeyType;
            if (!warning->offeredFingerprint.isEmpty())
                outcome.fingerprint = warning->offeredFingerprint;
            outcome.offendingKeyType = warning->offendingKeyType;
            outcome.offendingFile = warning->offendingFile;
            outcome.offendingLine = warning->offendingLine;
            // The stored keys are of another type: the host no longer offers the type ssh knows.
            if (!warning->offendingKeyType.isEmpty() && !warning->offeredKeyType.isEmpty() &&
                warning->offendingKeyType != warning->offeredKeyType)
                outcome.kind = Kind::keyTypeNotKnown;
        }
        return outcome;
    }
    if (text.contains(u"and you have requested strict checking") || last == u"Host key verification failed.") {
        outcome.kind = Kind::hostKeyUnknown;
        if (warning)
            outcome.keyType = warning->offeredKeyType;
        return outcome;
    }
    // "me@db: Permission denied (publickey,password)." gives the methods publickey and password.
    // The pattern is anchored at the end of the line, so a sentence that merely mentions a denial
    // does not match.
    for (auto i = meaningful.crbegin(); i != meaningful.crend(); ++i)
        if (const QRegularExpressionMatch m = denied.match(lines[*i]); m.hasMatch()) {
            outcome.kind = Kind::authRefused;
            outcome.methods = cleanLine(m.captured(1)).split(u',', Qt::SkipEmptyParts);
            return outcome;
        }
    // The wording depends on the system's resolver, hence several texts for one kind.
    if (last.contains(u"Could not resolve hostname") || last.contains(u"Name or service not known") ||
        last.contains(u"nodename nor servname")) {
        outcome.kind = Kind::nameNotResolved;
        return outcome;
    }
    if (last.contains(u"Connection refused")) {
        outcome.kind = Kind::refused;
        return outcome;
    }
    // Success without an "Authenticated to" line: authMethod stays empty and statusText() says
    // just "Connected."
    if (exitCode == 0) {
        outcome.kind = Kind::connected;
        return outcome;
    }
    // The message still holds ssh's last meaningful line, which statusText() shows for this kind.
    outcome.kind = Kind::other;
    return outcome;
}

QString HostCheckOutcome::statusText() const {
    using Kind = HostCheckOutcome::Kind;
    // There is no default label, so a compiler that checks switches over enums can point out a new
    // kind without a text. Kind::other breaks out to the general sentences below.
    switch (kind) {
    case Kind::connected:
        if (authMethod.isEmpty())
            return QCoreApplication::translate("HostCheck", "Connected.");
        return QCoreApplication::translate("HostCheck", "Connected as %1 (%2).").arg(user, authMethod);
    case Kind::hostKeyUnknown:
        return QCoreApplication::translate("HostCheck", "Host key unknown: no %1 key is stored for this host.")
            .arg(keyType.isEmpty() ? QStringLiteral("?") : keyType);
    case Kind::hostKeyChanged:
        return QCoreApplication::translate("HostCheck", "Host key changed: the stored key is in %1, line %2.")
            .arg(offendingFile)
            .arg(offendingLine);
    case Kind::keyTypeNotKnown:
        return QCoreApplication::translate("HostCheck",
                                           "The host offers a %1 key; only a %2 key is stored (%3, line %4).")
            .arg(keyType, offendingKeyType, offendingFile)
            .arg(offendingLine);
    case Kind::authRefused:
        return QCoreApplication::translate("HostCheck", "Authentication refused (the server offers: %1).")
            .arg(methods.join(QStringLiteral(", ")));
    case Kind::nameNotResolved:
        return QCoreApplication::translate("HostCheck", "Host name not resolved: %1").arg(message);
    case Kind::refused:
        return QCoreApplication::translate("HostCheck", "Connection refused: nothing listens on that port.");
    case Kind::timedOut:
        return QCoreApplication::translate("HostCheck", "Timed out: the host did not answer in time.");
    case Kind::proxyFailed:
        return QCoreApplication::translate("HostCheck", "The proxy failed: %1").arg(message);
    case Kind::sshMissing:
        return QCoreApplication::translate("HostCheck", "ssh could not be started: %1").arg(message);
    case Kind::invalidAlias:
        return QCoreApplication::translate("HostCheck",
                                           "This name is not checked: it starts with \"-\" or holds control "
                                           "characters.");
    case Kind::cancelled:
        return QCoreApplication::translate("HostCheck", "Check cancelled.");
    case Kind::other:
        break;
    }
    if (message.isEmpty())
        return QCoreApplication::translate("HostCheck", "The check failed without a message from ssh.");
    return QCoreApplication::translate("HostCheck", "The check failed: %1").arg(message);
}

// ---- SshProcess ---------------------------------------------------------------------------------

SshProcess::SshProcess(const HostCheckSetup& setup, QStringList arguments, QObject* parent)
    : QObject(parent), m_setup(setup), m_arguments(std::move(arguments)) {}

// Signals are cut first, as the handlers would otherwise call done() on an object being destroyed.
// The child leads its own process group, so the negative process id reaches the proxy commands
// too. The wait of up to one second lets the child be reaped before QProcess is destroyed.
SshProcess::~SshProcess() {
    if (m_process && m_process->state() != QProcess::NotRunning) {
        m_process->disconnect(this);
        ::kill(-pid_t(m_process->processId()), SIGKILL);
        m_process->kill();
        m_process->waitForFinished(1000);
    }
}

// An empty name means ssh. A name with a slash is taken as a path and not searched for; any other
// is looked up in the application's PATH. An empty result means that there is nothing to run.
QString SshProcess::resolvedProgram(const QString& program) {
    const QString name = program.isEmpty() ? QStringLiteral("ssh") : program;
    if (name.contains(u'/'))
        return QFileInfo(name).isExecutable() ? name : QString();
    return QStandardPaths::findExecutable(name);
}

// Every way a run can end goes through done(): the process finishing, a failed start, the time
// limit or a cancel.
void SshProcess::start() {
    const QString program = resolvedProgram(m_setup.sshProgram);
    if (program.isEmpty()) {
        // The text takes the place of ssh's error output, so HostChecker can show it as the
        // message in the same way.
        m_end = End::notStarted;
        m_stderr = QCoreApplication::translate("HostCheck", "no ssh program found").toUtf8();
        // Answer from the event loop, as a started run would.
        QTimer::singleShot(0, this, [this] { done(-1); });
        return;
    }
    m_process = new QProcess(this);
    // ssh leads a session of its own: no terminal to prompt on, and one process group to stop with the
    // proxy commands it starts. setsid(1) does it without the child-side hook, which makes QProcess
    // fork the whole application instead of spawning (about 7 ms of a stalled window per check).
    static const QString setsidProgram = newSessionProgram();
    if (!setsidProgram.isEmpty()) {
        // ssh was resolved to a path beforehand because QProcess only sees setsid start: a missing
        // ssh would otherwise look like an ordinary exit code instead of FailedToStart. The "--"
        // ends setsid's own options.
        m_process->setProgram(setsidProgram);
        m_process->setArguments(QStringList{QStringLiteral("--"), program} + m_arguments);
    } else {
        m_process->setProgram(program);
        m_process->setArguments(m_arguments);
        m_process->setChildProcessModifier([] { ::setsid(); });
    }
    // Anything that reads standard input gets end of file at once instead of waiting.
    m_process->setStandardInputFile(QProcess::nullDevice());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_setup.homeDirectory.isEmpty())
        environment.insert(QStringLiteral("HOME"), m_setup.homeDirectory);
    // Never ask: no askpass program and (with the new session below) no terminal to ask on, also for the
    // hops ProxyJump runs, which do not inherit BatchMode.
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("never"));
    // Also covers an ssh that does not know SSH_ASKPASS_REQUIRE.
    environment.remove(QStringLiteral("SSH_ASKPASS"));
    m_process->setProcessEnvironment(environment);
    // Past the cap the oldest bytes go, because the reason for a failure is at the end. The cut
    // may fall inside a line, so the first line kept can be a fragment.
    connect(m_process, &QProcess::readyReadStandardError, this, [this] {
        m_stderr += m_process->readAllStandardError();
        if (m_stderr.size() > errorOutputCap)
            m_stderr.remove(0, m_stderr.size() - errorOutputCap);
    });
    connect(m_process, &QProcess::readyReadStandardOutput, this, [this] {
        m_stdout += m_process->readAllStandardOutput();
        if (m_stdout.size() > errorOutputCap)
            m_stdout.remove(0, m_stdout.size() - errorOutputCap);
    });
    connect(m_process, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus) { done(exitCode); });
    // QProcess emits no finished() when a program fails to start, so this is the only route to
    // done() in that case. A crash is followed by finished() and must not be answered here as
    // well.
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart) {
            m_end = End::notStarted;
            m_stderr = m_process->errorString().toUtf8();
            done(-1);
        }
    });
    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    connect(m_timer, &QTimer::timeout, this, [this] { stop(End::timedOut); });
    // Started before the process, so that done() has a timer to stop if the start fails at once.
    m_timer->start(m_setup.timeLimit);
    m_process->start();
}

void SshProcess::cancel() {
    stop(End::cancelled);
}

// Records why the run ends before killing it. While the process runs, the answer comes later, from
// QProcess::finished, and done() then reports this reason whatever the exit code. After done() the
// call has no effect.
void SshProcess::stop(End end) {
    if (m_finished)
        return;
    m_end = end;
    // A process id of 0 means there is no child yet, and kill() with 0 would signal the
    // application's own group; hence the test for a positive id.
    if (m_process && m_process->state() != QProcess::NotRunning) {
        // ssh leads its own session: the group holds the proxy commands it started.
        if (const qint64 pid = m_process->processId(); pid > 0)
            ::kill(-pid_t(pid), SIGKILL);
        m_process->kill();
    } else {
        // Nothing is running, for instance when no ssh was found and the delayed answer is still
        // due. That later call then finds m_finished set.
        done(-1);
    }
}

void SshProcess::done(int exitCode) {
    if (m_finished)
        return;
    // Set before the signal goes out, so that neither a slot that cancels nor a second route into
    // done() can make finished() fire twice.
    m_finished = true;
    if (m_timer)
        m_timer->stop();
    if (m_process) {
        // Output may have arrived since the last readyRead signal, and ssh's last line is the one
        // that matters most to classifyHostCheck.
        m_stderr += m_process->readAllStandardError();
        m_stdout += m_process->readAllStandardOutput();
        if (m_stderr.size() > errorOutputCap)
            m_stderr.remove(0, m_stderr.size() - errorOutputCap);
    }
    Q_EMIT finished(m_end, exitCode, m_stdout, m_stderr);
}

// ---- HostChecker ------------------------------------------------------------------------------

struct HostChecker::Run {
    quint64 request = 0;
    QString alias;
    QElapsedTimer clock;
    // Null for a refused alias. Otherwise the HostChecker owns it as its parent, and complete()
    // schedules its deletion.
    SshProcess* process = nullptr;
};

HostChecker::HostChecker(HostCheckSetup setup, QObject* parent) : QObject(parent), m_setup(std::move(setup)) {}

HostChecker::~HostChecker() = default;

QStringList HostChecker::checkArguments(const QString& alias) const {
    QStringList arguments;
    // With -F, ssh reads this file instead of the user's and the system-wide configuration.
    if (!m_setup.configPath.isEmpty())
        arguments << QStringLiteral("-F") << m_setup.configPath;
    if (!m_setup.userKnownHostsFile.isEmpty())
        arguments << QStringLiteral("-o") << QStringLiteral("UserKnownHostsFile=") + m_setup.userKnownHostsFile;
    // ssh keeps the first value it gets for an option, so these win over the configuration file.
    // The -v output is what classifyHostCheck reads the user, fingerprint and login from. Strict
    // checking turns an unknown key into a failure instead of a question or a new entry. The
    // remote command does nothing but exit with 0.
    arguments << QStringLiteral("-v") << QStringLiteral("-T")            //
              << QStringLiteral("-o") << QStringLiteral("BatchMode=yes") //
              << QStringLiteral("-o") << QStringLiteral("StrictHostKeyChecking=yes") << QStringLiteral("-o")
              << QStringLiteral("ConnectTimeout=%1").arg(m_setup.connectTimeoutSeconds)
              // A check is a fresh connection: an existing master would skip the host key; and it writes
              // no known_hosts file, not even the extra keys a server announces.
              << QStringLiteral("-o") << QStringLiteral("ControlMaster=no")  //
              << QStringLiteral("-o") << QStringLiteral("ControlPath=none")  //
              << QStringLiteral("-o") << QStringLiteral("UpdateHostKeys=no") //
              << QStringLiteral("--") << alias << QStringLiteral("true");
    return arguments;
}

// Returns the number under which finished() will report. The run is listed before anything can end
// it, because complete() ignores numbers it does not find.
quint64 HostChecker::check(const QString& alias) {
    const quint64 request = ++m_lastRequest;
    auto run = std::make_shared<Run>();
    run->request = request;
    run->alias = alias;
    run->clock.start();
    m_runs.append(run);
    if (!isAcceptableDestination(alias)) {
        HostCheckOutcome outcome;
        outcome.kind = HostCheckOutcome::Kind::invalidAlias;
        // Deferred, so that the caller has the request number before the result arrives.
        QTimer::singleShot(0, this, [this, request, outcome] { complete(request, outcome); });
        return request;
    }
    run->process = new SshProcess(m_setup, checkArguments(alias), this);
    connect(run->process, &SshProcess::finished, this,
            [this, request](SshProcess::End end, int exitCode, const QByteArray&, const QByteArray& standardError) {
                HostCheckOutcome outcome;
                if (end == SshProcess::End::notStarted) {
                    outcome.kind = HostCheckOutcome::Kind::sshMissing;
                    outcome.message = QString::fromUtf8(standardError);
                } else if (end == SshProcess::End::cancelled) {
                    outcome.kind = HostCheckOutcome::Kind::cancelled;
                } else {
                    // A timed-out run is classified too, which keeps the user, fingerprint and
                    // last line that ssh had reached.
                    outcome = classifyHostCheck(standardError, exitCode, end == SshProcess::End::timedOut);
                }
                complete(request, outcome);
            });
    run->process->start();
    return request;
}

void HostChecker::complete(quint64 request, HostCheckOutcome outcome) {
    const auto it =
        std::find_if(m_runs.begin(), m_runs.end(), [request](const auto& r) { return r->request == request; });
    if (it == m_runs.end())
        return;
    // The copy keeps alias and clock alive after the entry is erased. The entry goes before the
    // signal, so a slot sees a runningCount() without this run and may start new checks.
    const std::shared_ptr<Run> run = *it;
    m_runs.erase(it);
    // This call comes from a signal of that very process object, so it must not be deleted on the
    // spot.
    if (run->process)
        run->process->deleteLater();
    Q_EMIT finished(HostCheckResult{request, run->alias, std::move(outcome), run->clock.elapsed()});
}

// The result still arrives through finished(), as cancelled. A refused alias has no process to
// stop and keeps its own answer.
void HostChecker::cancel(quint64 request) {
    for (const std::shared_ptr<Run>& run : std::as_const(m_runs))
        if (run->request == request && run->process) {
            // Cancelling can complete the run at once and change m_runs, so the loop must not go
            // on after it.
            run->process->cancel();
            return;
        }
}

void HostChecker::cancelAll() {
    // Works on a copy, as complete() removes entries from m_runs while runs are being cancelled.
    const QList<std::shared_ptr<Run>> runs = m_runs;
    for (const std::shared_ptr<Run>& run : runs)
        if (run->process)
            run->process->cancel();
}

// Refused aliases count until their deferred answer has been sent.
int HostChecker::runningCount() const {
    return int(m_runs.size());
}

// ---- HostCheckQueue ---------------------------------------------------------------------------

HostCheckQueue::HostCheckQueue(HostChecker* checker, int concurrency, QObject* parent)
    : QObject(parent), m_checker(checker), m_concurrency(std::max(1, concurrency)) {
    connect(checker, &HostChecker::finished, this, &HostCheckQueue::onFinished);
}

// May be called while checks are running: the aliases join the queue and one finished() covers
// them all. An empty list on an idle queue emits finished() before this returns.
void HostCheckQueue::start(const QStringList& aliases) {
    m_pending += aliases;
    m_running = true;
    startMore();
    if (m_active.isEmpty() && m_pending.isEmpty()) {
        m_running = false;
        Q_EMIT finished();
    }
}

void HostCheckQueue::stop() {
    // Cleared first, or each cancelled check would make onFinished() start the next alias.
    // finished() follows once the last active check has reported.
    m_pending.clear();
    if (!m_checker)
        return;
    // A copy, since onFinished() takes requests out of m_active.
    const QList<quint64> active = m_active;
    for (const quint64 request : active)
        m_checker->cancel(request);
}

// With a concurrency of 3 and five aliases, one check starts now and two more follow on timers;
// the last two each wait for a result to free a place.
void HostCheckQueue::startMore() {
    m_startScheduled = false;
    if (!m_checker || m_active.size() >= m_concurrency || m_pending.isEmpty())
        return;
    m_active.append(m_checker->check(m_pending.takeFirst()));
    // One process start per pass of the event loop, so that the window paints between them.
    if (m_active.size() < m_concurrency && !m_pending.isEmpty()) {
        // Tells onFinished() that a start is already due, so that a result arriving meanwhile does
        // not begin a second chain of starts.
        m_startScheduled = true;
        QTimer::singleShot(1, this, &HostCheckQueue::startMore);
    }
}

void HostCheckQueue::onFinished(const HostCheckResult& result) {
    // The checker reports every check it runs, including those asked for elsewhere; only this
    // queue's own requests pass.
    if (!m_active.removeOne(result.request))
        return;
    Q_EMIT resultReady(result);
    if (!m_startScheduled)
        startMore();
    if (m_running && m_active.isEmpty() && m_pending.isEmpty()) {
        // Reset before the signal, so that a slot can call start() again without its new state
        // being overwritten.
        m_running = false;
        Q_EMIT finished();
    }
}
