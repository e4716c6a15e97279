// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "effective_config_runner.h"

#include "file_manager.h"
#include "ssh_config_syntax.h"

#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

namespace {

// The baseline runs for a name no configuration matches; ssh's defaults only mention a name in
// "host" and "hostname".
const QString kBaselineName = u"torvane-defaults.invalid"_qs;

// Keeps the lines in the order ssh printed them: `port 22` becomes key `port`, value `22`. A line
// without a space is a key with an empty value. The last field stays false until completeIfReady()
// has the defaults to compare with.
QList<EffectiveConfigLine> parseOutput(const QByteArray& bytes) {
    QList<EffectiveConfigLine> lines;
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        lines.append({line.left(space).toLower(), space < 0 ? QString() : line.mid(space + 1), false});
    }
    return lines;
}

// Gathers the values of a repeated key in output order, so that completeIfReady() compares them as
// one list.
QMap<QString, QStringList> byKey(const QList<EffectiveConfigLine>& lines) {
    QMap<QString, QStringList> map;
    for (const EffectiveConfigLine& line : lines)
        map[line.key].append(line.value);
    return map;
}

// Passes over ssh's notice about the pseudo-terminal, which does not explain a failure, and
// returns the first other line. In it the path of a private copy is replaced by `shownPath`, as a
// temporary name tells the user nothing. When no line is left the result is empty and the caller
// reports the exit code.
QString firstErrorLine(const QByteArray& bytes, const QString& copyPath, const QString& shownPath) {
    for (const QString& line : QString::fromUtf8(bytes).split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u"Pseudo-terminal will not be allocated"))
            return copyPath.isEmpty() ? line.trimmed() : QString(line.trimmed()).replace(copyPath, shownPath);
    return {};
}

// What ssh would read: the file as it is on disk now, which another program may have changed. What
// cannot be read runs nothing; the run then says why it failed.
bool fileRunsCommand(const QString& path, const QString& homeDirectory) {
    const auto content = readRegularFile(path, includeReadLimits);
    return content.ok() && openssh::configRunsCommand(QString::fromUtf8(content.value().bytes), homeDirectory);
}

// `directory` owns the file: `path` exists only while that object lives, so whoever runs ssh on
// the path has to keep the directory as well.
struct PrivateCopy {
    std::unique_ptr<QTemporaryDir> directory;
    QString path;
    QString error; // empty when the copy is complete
};

// Private to the user, like the file it stands for: 0600 in a 0700 directory, with the Include lines
// anchored so that the copy includes what the real file would.
PrivateCopy writePrivateCopy(const QString& text, const QString& homeDirectory) {
    PrivateCopy copy;
    copy.directory = std::make_unique<QTemporaryDir>();
    if (!copy.directory->isValid()) {
        copy.error = copy.directory->errorString();
        return copy;
    }
    copy.path = copy.directory->filePath(u"config"_qs);
    QFile file(copy.path);
    const QByteArray bytes = openssh::anchorIncludes(text, homeDirectory).toUtf8();
    // flush() brings out a write error, such as a full disk, while it can still be reported;
    // without it the error would only occur when the file closes.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        file.write(bytes) != bytes.size() || !file.flush())
        copy.error = file.errorString();
    return copy;
}

} // namespace

// What the pool thread hands to prepared(). It owns the copy's directory, so a result that is
// dropped takes the private copy with it.
struct EffectiveConfigRunner::Prepared {
    quint64 request = 0;
    bool needsConsent = false;
    QString configPath; // what ssh reads: the saved file or the copy
    std::unique_ptr<QTemporaryDir> copyDirectory;
    QString copyError;
};

// The one request in progress, from beginRun() to cancel(). `process` is null while the pool still
// prepares the run and when no ssh was found. `done` says that this run's own ssh ended well; the
// result may still have to wait for the baseline.
struct EffectiveConfigRunner::Run {
    quint64 request = 0;
    QString alias;
    QString configPath;
    std::unique_ptr<QTemporaryDir> copyDirectory;
    QProcess* process = nullptr;
    QTimer* timer = nullptr;
    bool done = false;
    QByteArray output;
};

// Rejected and NotRun show `message`; the other two kinds have a fixed text and ignore it.
QString EffectiveConfigFailure::statusText() const {
    switch (kind) {
    case Kind::SshMissing:
        return EffectiveConfigRunner::tr("Effectieve configuratie niet beschikbaar: ssh is niet geïnstalleerd.");
    case Kind::Timeout:
        return EffectiveConfigRunner::tr(
            "Effectieve configuratie niet beschikbaar: ssh -G gaf geen antwoord binnen de tijd.");
    case Kind::Rejected:
        return EffectiveConfigRunner::tr("OpenSSH weigert de configuratie: %1").arg(message);
    case Kind::NotRun:
        break;
    }
    return EffectiveConfigRunner::tr("Effectieve configuratie niet beschikbaar: %1").arg(message);
}

EffectiveConfigRunner::EffectiveConfigRunner(QString sshProgram, QString homeDirectory,
                                             std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_sshProgram(std::move(sshProgram)), m_homeDirectory(std::move(homeDirectory)),
      m_timeout(timeout) {
    // One thread, so preparations run one after another and an older one that is still queued can
    // notice that it has been overtaken.
    m_pool.setMaxThreadCount(1);
}

EffectiveConfigRunner::~EffectiveConfigRunner() {
    // Before the members go: preparation that has not started never will, and none is left running.
    m_wantedRequest = 0;
    m_pool.clear();
    m_pool.waitForDone();
    cancel();
    // cancel() leaves the baseline process alone, because later runs share its result, so it has
    // to be ended here.
    if (m_baselineProcess) {
        m_baselineProcess->disconnect(this);
        m_baselineProcess->kill();
        m_baselineProcess->waitForFinished(1000);
    }
}

// A bare name such as `ssh` is looked up in PATH; one with a slash is taken as a path and must be
// an executable file. Empty means not found. start() asks again for each run, so an ssh installed
// in the meantime is picked up.
QString EffectiveConfigRunner::resolvedProgram() const {
    if (!m_sshProgram.contains(u'/'))
        return QStandardPaths::findExecutable(m_sshProgram);
    const QFileInfo info(m_sshProgram);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

bool EffectiveConfigRunner::isRunning() const {
    return m_run && !m_run->done;
}

// Ends the current run without a signal; fail() and completeIfReady() also use it to clean up
// before they emit. m_run is moved out first, so from here on callbacks find no run. The private
// copy goes when `run` leaves scope, after the process has been killed.
void EffectiveConfigRunner::cancel() {
    if (!m_run)
        return;
    std::unique_ptr<Run> run = std::move(m_run);
    // Lets preparation still queued in the pool see that it is no longer wanted.
    m_wantedRequest = 0;
    if (run->timer)
        run->timer->stop();
    if (run->process) {
        run->process->disconnect(this);
        run->process->kill();
        run->process->waitForFinished(1000);
        run->process->deleteLater();
    }
    if (run->timer)
        run->timer->deleteLater(); // cancel() may run inside the timer's own signal
}

// Each run gets a higher number than the one before. Callbacks keep the number they were made for,
// and so can tell that their run has been replaced.
quint64 EffectiveConfigRunner::beginRun(const QString& alias) {
    cancel();
    m_run = std::make_unique<Run>();
    m_run->request = ++m_lastRequest;
    m_run->alias = alias;
    m_wantedRequest = m_run->request;
    return m_run->request;
}

// Looks for commands on the calling thread, which waits for the file to be read. This comes before
// beginRun(), so a NeedsConsent answer leaves a run already in progress untouched.
EffectiveConfigRunner::Start EffectiveConfigRunner::runOnFile(const QString& alias, const QString& configPath,
                                                              bool execConsented, quint64* request) {
    if (!execConsented && fileRunsCommand(configPath, m_homeDirectory))
        return Start::NeedsConsent;
    const quint64 number = beginRun(alias);
    if (request)
        *request = number;
    start(configPath, nullptr);
    return Start::Started;
}

// Works as runOnFile() does, but ssh reads a private copy of the text. The copy's directory moves
// into the run and lives as long as the run does.
EffectiveConfigRunner::Start EffectiveConfigRunner::runOnText(const QString& alias, const QString& text,
                                                              bool execConsented, quint64* request) {
    if (!execConsented && openssh::configRunsCommand(text, m_homeDirectory))
        return Start::NeedsConsent;
    const quint64 number = beginRun(alias);
    if (request)
        *request = number;
    PrivateCopy copy = writePrivateCopy(text, m_homeDirectory);
    if (!copy.error.isEmpty()) {
        // Reported from the event loop, like every other outcome.
        QTimer::singleShot(0, this, [this, number, reason = copy.error] {
            if (m_run && m_run->request == number)
                fail(EffectiveConfigFailure::Kind::NotRun, reason);
        });
        return Start::Started;
    }
    start(copy.path, std::move(copy.directory));
    return Start::Started;
}

quint64 EffectiveConfigRunner::runOnFileAsync(const QString& alias, const QString& configPath, bool execConsented) {
    return runAsync(alias, configPath, QString(), false, execConsented);
}

quint64 EffectiveConfigRunner::runOnTextAsync(const QString& alias, const QString& text, bool execConsented) {
    return runAsync(alias, QString(), text, true, execConsented);
}

// Leaves the slow part, the search for commands and the writing of the copy, to the pool and
// returns the request number at once. The need for consent therefore arrives as consentNeeded()
// and not as a return value.
quint64 EffectiveConfigRunner::runAsync(const QString& alias, const QString& configPath, const QString& text,
                                        bool unsaved, bool execConsented) {
    const quint64 request = beginRun(alias);
    // The destructor waits for the pool, so `this` outlives the work; the work reads no other member.
    m_pool.start([this, request, configPath, text, unsaved, execConsented, home = m_homeDirectory] {
        // A request overtaken while it was queued ends here, before it reads or writes a file.
        if (m_wantedRequest.load() != request)
            return;
        // Shared so that the lambda queued below can be copied; Prepared itself cannot be, because
        // of its unique_ptr.
        auto result = std::make_shared<Prepared>();
        result->request = request;
        if (!execConsented)
            result->needsConsent = unsaved ? openssh::configRunsCommand(text, home) : fileRunsCommand(configPath, home);
        if (!result->needsConsent && unsaved) {
            PrivateCopy copy = writePrivateCopy(text, home);
            result->configPath = copy.path;
            result->copyDirectory = std::move(copy.directory);
            result->copyError = copy.error;
        } else {
            result->configPath = configPath;
        }
        // Queued to `this`, so prepared() runs on the runner's own thread, where m_run is used and
        // the processes are created.
        QMetaObject::invokeMethod(
            this, [this, result] { prepared(std::move(*result)); }, Qt::QueuedConnection);
    });
    return request;
}

void EffectiveConfigRunner::prepared(Prepared result) {
    if (!m_run || m_run->request != result.request || m_run->process)
        return; // moot: a newer run or cancel() came in between
    if (result.needsConsent) {
        // Copied first because cancel() frees m_run. The runner is idle when the signal arrives,
        // so a slot can ask the user and start the run again with consent.
        const QString alias = m_run->alias;
        cancel();
        Q_EMIT consentNeeded(result.request, alias);
        return;
    }
    if (!result.copyError.isEmpty()) {
        fail(EffectiveConfigFailure::Kind::NotRun, result.copyError);
        return;
    }
    start(result.configPath, std::move(result.copyDirectory));
}

// Starts ssh for m_run and, when the defaults are not known yet, a second ssh for the baseline.
// They run side by side, and whichever ends last lets completeIfReady() deliver the result. Needs
// a run fresh from beginRun(), without a process.
void EffectiveConfigRunner::start(const QString& configPath, std::unique_ptr<QTemporaryDir> copyDirectory) {
    Run& run = *m_run;
    run.configPath = configPath;
    run.copyDirectory = std::move(copyDirectory);

    const QString program = resolvedProgram();
    const quint64 request = run.request;
    if (program.isEmpty()) {
        // Deferred, so that the caller has its request number before failed() mentions it. By then
        // the run may have been replaced, hence the comparison.
        QTimer::singleShot(0, this, [this, request] {
            if (m_run && m_run->request == request)
                fail(EffectiveConfigFailure::Kind::SshMissing, {});
        });
        return;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, m_homeDirectory);

    if (m_baselineDone && !m_baselineOk)
        m_baselineDone = false; // try again: ssh may be there now
    // A baseline still under way from an earlier run is waited for, not started twice, and a good
    // one is kept for all later runs.
    if (!m_baselineDone && !m_baselineProcess) {
        m_baselineProcess = new QProcess(this);
        m_baselineProcess->setProcessEnvironment(environment);
        m_baselineProcess->setStandardInputFile(QProcess::nullDevice());
        connect(m_baselineProcess, &QProcess::finished, this, [this](int exitCode, QProcess::ExitStatus status) {
            m_baselineOk = status == QProcess::NormalExit && exitCode == 0;
            m_baseline = parseOutput(m_baselineProcess->readAllStandardOutput());
            m_baselineAlias = kBaselineName;
            m_baselineDone = true;
            m_baselineProcess->deleteLater();
            m_baselineProcess = nullptr;
            completeIfReady();
        });
        connect(m_baselineProcess, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
            if (error != QProcess::FailedToStart)
                return;
            // No finished() follows a failed start, so the baseline is marked done here; otherwise
            // completeIfReady() would hold back the result for good.
            m_baselineDone = true;
            m_baselineOk = false;
            m_baselineProcess->deleteLater();
            m_baselineProcess = nullptr;
            completeIfReady();
        });
        // With `-F none` ssh reads no configuration file, so what it prints are its own defaults.
        m_baselineProcess->start(program, {u"-G"_qs, u"-F"_qs, u"none"_qs, u"--"_qs, kBaselineName});
        // The process is the context object, so the timer goes when the process is deleted. The
        // kill leads to finished() with a crash status, and the run completes without known
        // defaults.
        QTimer::singleShot(m_timeout, m_baselineProcess, [process = m_baselineProcess] { process->kill(); });
    }

    run.process = new QProcess(this);
    run.process->setProcessEnvironment(environment);
    run.process->setStandardInputFile(QProcess::nullDevice());
    connect(run.process, &QProcess::finished, this, [this, request](int exitCode, QProcess::ExitStatus status) {
        if (!m_run || m_run->request != request)
            return;
        if (m_run->timer)
            m_run->timer->stop();
        if (status != QProcess::NormalExit || exitCode != 0) {
            // Only a private copy has a path to hide. For a saved file the path passed is empty
            // and ssh's message keeps the real name.
            const QString message =
                firstErrorLine(m_run->process->readAllStandardError(),
                               m_run->copyDirectory ? m_run->configPath : QString(), tr("de niet-opgeslagen tekst"));
            fail(EffectiveConfigFailure::Kind::Rejected,
                 message.isEmpty() ? tr("ssh -G eindigde met code %1").arg(exitCode) : message);
            return;
        }
        m_run->output = m_run->process->readAllStandardOutput();
        m_run->done = true;
        completeIfReady();
    });
    connect(run.process, &QProcess::errorOccurred, this, [this, request](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart && m_run && m_run->request == request)
            fail(EffectiveConfigFailure::Kind::SshMissing, m_run->process->errorString());
    });
    run.timer = new QTimer(this);
    run.timer->setSingleShot(true);
    connect(run.timer, &QTimer::timeout, this, [this, request] {
        if (m_run && m_run->request == request)
            fail(EffectiveConfigFailure::Kind::Timeout, {});
    });
    // Set before the process starts: a start that fails at once may lead to cancel(), which stops
    // the timer and frees `run`.
    run.timer->start(m_timeout);
    // `--` keeps an alias that begins with a dash from being read as an option.
    run.process->start(program, {u"-G"_qs, u"-F"_qs, configPath, u"--"_qs, run.alias});
}

// Copies what the signal needs, clears the run and only then emits. A slot may start the next run
// at once, and a cancel() after the signal would end that one.
void EffectiveConfigRunner::fail(EffectiveConfigFailure::Kind kind, const QString& message) {
    EffectiveConfigFailure failure{m_run->request, m_run->alias, kind, message};
    cancel();
    Q_EMIT failed(failure);
}

// Called when either process ends; while the other half is missing it returns and leaves the rest
// to the next call. A failed baseline does not block the result: defaultsKnown is then false and
// no line is marked as different.
void EffectiveConfigRunner::completeIfReady() {
    if (!m_run || !m_run->done || !m_baselineDone)
        return;
    EffectiveConfigOutput output;
    output.request = m_run->request;
    output.alias = m_run->alias;
    output.lines = parseOutput(m_run->output);
    output.defaultsKnown = m_baselineOk;
    if (m_baselineOk) {
        QMap<QString, QStringList> defaults = byKey(m_baseline);
        // Without configuration ssh connects to the name itself.
        const QString name = m_run->alias.toLower();
        defaults[u"host"_qs] = QStringList{m_run->alias};
        // For the alias `Web` the default is `hostname web`, so that line is not marked, while
        // `hostname web.example` is.
        defaults[u"hostname"_qs] = QStringList{name};
        const QMap<QString, QStringList> actual = byKey(output.lines);
        // The whole list of a key is compared, so one extra identityfile marks each identityfile
        // line. A default that is missing from the output has no line to mark.
        for (EffectiveConfigLine& line : output.lines)
            line.differsFromDefault = actual.value(line.key) != defaults.value(line.key);
    }
    // `output` holds its own copies, so the run can go before the signal and a slot is free to
    // start another.
    cancel();
    Q_EMIT finished(output);
}
