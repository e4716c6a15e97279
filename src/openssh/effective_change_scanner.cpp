// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "effective_change_scanner.h"

#include "host_rules.h"
#include "openssh_config_check.h"
#include "ssh_config_parser.h"
#include "ssh_config_syntax.h"

#include <QFile>
#include <QHash>
#include <QMap>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>

#include <variant>

namespace {

// What ssh reads of a block: whether it counts, its header and its options. Comments, blank lines
// and groups do not change an effective configuration.
QString blockSignature(const SSHHost& host) {
    // Kind and enabled state come first, so switching a block off changes its signature. `Port 22`
    // and `port 22` read the same; the case of a value and the order of the options do count.
    QString signature = host.kind == SSHBlockKind::match ? u"M"_qs : u"H"_qs;
    signature += host.isEnabled ? u'1' : u'0';
    signature += host.criteria + u'\x1f' + host.patterns.join(u' ');
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            signature += u'\x1f' + option->key.toLower() + u'=' + option->value;
    return signature;
}

// `seen` holds lower case, `aliases` the spelling met first: `Web` followed by `web` gives just
// `Web`.
void appendAliases(const SSHHost& host, QStringList& aliases, QSet<QString>& seen) {
    if (!host.isEnabled)
        return;
    for (const QString& pattern : host.patterns)
        if (rules::isConcretePattern(pattern) && !seen.contains(pattern.toLower())) {
            seen.insert(pattern.toLower());
            aliases.append(pattern);
        }
}

// Values of a repeated key keep their order, so the same identityfile lines in another order count
// as a difference. A line without a space becomes a key with an empty value, as left(-1) returns
// the whole line.
QMap<QString, QStringList> byKey(const QByteArray& output) {
    QMap<QString, QStringList> map;
    for (const QString& line : QString::fromUtf8(output).split(u'\n', Qt::SkipEmptyParts)) {
        const qsizetype space = line.indexOf(u' ');
        map[line.left(space).toLower()].append(space < 0 ? QString() : line.mid(space + 1).trimmed());
    }
    return map;
}

// Goes through the keys of both outputs, so a key printed on one side alone is found too; its
// other side joins to an empty string. The lists are compared before they are joined for display.
QList<EffectiveKeyChange> compare(const QByteArray& oldOutput, const QByteArray& newOutput) {
    const QMap<QString, QStringList> oldKeys = byKey(oldOutput);
    const QMap<QString, QStringList> newKeys = byKey(newOutput);
    QStringList keys = oldKeys.keys();
    for (const QString& key : newKeys.keys())
        if (!oldKeys.contains(key))
            keys.append(key);
    keys.sort();
    QList<EffectiveKeyChange> changes;
    for (const QString& key : keys) {
        const QStringList before = oldKeys.value(key);
        const QStringList after = newKeys.value(key);
        if (before != after)
            changes.append({key, before.join(u", "_qs), after.join(u", "_qs)});
    }
    return changes;
}

} // namespace

// One ssh process under way: side 0 (disk) or 1 (new) of the job at index `job`, with its own time
// limit. startMore() allocates the record, m_processes holds it as a plain pointer, and
// runFinished() or cancel() deletes it.
struct EffectiveChangeScanner::Process {
    QProcess* process = nullptr;
    QTimer* timer = nullptr;
    int job = 0;
    int side = 0;
};

EffectiveChangeScanner::EffectiveChangeScanner(QString sshProgram, QString homeDirectory, int limit,
                                               std::chrono::milliseconds timeout, QObject* parent)
    : QObject(parent), m_sshProgram(std::move(sshProgram)), m_homeDirectory(std::move(homeDirectory)), m_limit(limit),
      m_timeout(timeout) {}

EffectiveChangeScanner::~EffectiveChangeScanner() {
    cancel();
}

QStringList EffectiveChangeScanner::aliasesToCompare(const QString& diskText, const QString& newText) {
    const SSHConfigParser parser;
    const SSHConfigDocument disk = parser.parse(diskText).document;
    const SSHConfigDocument edited = parser.parse(newText).document;

    // A block counts as untouched when the other text holds one that reads the same; what is left
    // over on either side was edited, added or removed.
    QHash<QString, int> unmatched;
    for (const SSHHost& host : disk.hosts)
        ++unmatched[blockSignature(host)];
    QList<const SSHHost*> changed;
    for (const SSHHost& host : edited.hosts) {
        // If the disk text holds a signature twice and the edited text three times, the count goes
        // 2, 1, 0 and the third block is the changed one. Counts still above zero after this loop
        // belong to disk blocks without a partner.
        int& count = unmatched[blockSignature(host)];
        if (count > 0)
            --count;
        else
            changed.append(&host);
    }
    for (const SSHHost& host : disk.hosts) {
        int& count = unmatched[blockSignature(host)];
        if (count > 0) {
            --count;
            changed.append(&host);
        }
    }

    QStringList aliases;
    QSet<QString> seen;
    // Changed blocks go first because start() cuts the list from the end when it is longer than
    // m_limit.
    for (const SSHHost* host : changed)
        appendAliases(*host, aliases, seen);
    for (const SSHHost& host : edited.hosts)
        appendAliases(host, aliases, seen);
    for (const SSHHost& host : disk.hosts)
        appendAliases(host, aliases, seen);
    return aliases;
}

// Whatever can prevent the scan is tried before m_running is set, so each early return leaves the
// scanner idle.
EffectiveChangeScanner::Start EffectiveChangeScanner::start(const QString& diskText, const QString& newText) {
    cancel();
    if (openssh::configRunsCommand(diskText, m_homeDirectory) || openssh::configRunsCommand(newText, m_homeDirectory))
        return Start::MatchExec;
    m_program = OpenSSHConfigCheck(m_sshProgram, m_homeDirectory).resolvedProgram();
    if (m_program.isEmpty())
        return Start::SshMissing;

    QStringList aliases = diskText == newText ? QStringList() : aliasesToCompare(diskText, newText);
    m_capped = aliases.size() > m_limit;
    // With a limit of 200 and 250 aliases, the first 200 are compared in 400 runs, and done(true)
    // reports the cut.
    if (m_capped)
        aliases.resize(m_limit);

    if (!aliases.isEmpty()) {
        // Private to the user, like the file they stand for.
        auto directory = std::make_unique<QTemporaryDir>();
        if (!directory->isValid())
            return Start::NotRun;
        const QString texts[2] = {diskText, newText};
        for (int side = 0; side < 2; ++side) {
            m_copyPath[side] = directory->filePath(side == 0 ? u"config-disk"_qs : u"config-new"_qs);
            QFile file(m_copyPath[side]);
            const QByteArray bytes = openssh::anchorIncludes(texts[side], m_homeDirectory).toUtf8();
            if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly,
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
                file.write(bytes) != bytes.size() || !file.flush())
                return Start::NotRun;
        }
        // Handed over only when both copies are complete. On the returns above, the local object
        // removes the directory with whatever was written to it.
        m_directory = std::move(directory);
    }

    // start() and cancel() both raise this number, so a done() still queued for a scan that was
    // replaced or cancelled is dropped.
    ++m_generation;
    m_jobs.clear();
    for (const QString& alias : aliases)
        m_jobs.append({alias, {}, 0, false});
    m_next = 0;
    m_done = 0;
    m_failed = 0;
    m_running = true;
    if (m_jobs.isEmpty()) {
        // From the event loop, so that a caller who connects after start() still hears it.
        QTimer::singleShot(0, this, [this, generation = m_generation] {
            if (generation == m_generation)
                finishIfComplete();
        });
        return Start::Started;
    }
    startMore();
    return Start::Started;
}

// Starts runs until parallelRuns are under way or none are left; a value of zero or less still
// gives one at a time. With 3 jobs m_next passes through 0 to 5, where 5 is job 2, side 1.
void EffectiveChangeScanner::startMore() {
    while (m_running && m_processes.size() < std::max(1, parallelRuns) && m_next < m_jobs.size() * 2) {
        auto* run = new Process;
        run->job = m_next / 2;
        run->side = m_next % 2;
        ++m_next;
        run->process = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(u"HOME"_qs, m_homeDirectory);
        run->process->setProcessEnvironment(environment);
        run->process->setStandardInputFile(QProcess::nullDevice());
        run->timer = new QTimer(this);
        run->timer->setSingleShot(true);
        m_processes.append(run);
        connect(run->process, &QProcess::finished, this, [this, run](int code, QProcess::ExitStatus status) {
            runFinished(run, status == QProcess::NormalExit && code == 0);
        });
        // A process that fails to start sends no finished(). A crash does, so it is left to the
        // handler above.
        connect(run->process, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                runFinished(run, false);
        });
        connect(run->timer, &QTimer::timeout, this, [this, run] {
            // Disconnected before the kill: waitForFinished() emits finished(), which would
            // otherwise reach runFinished() and delete `run` while this lambda still uses it.
            run->process->disconnect(this);
            run->process->kill();
            run->process->waitForFinished(1000);
            runFinished(run, false);
        });
        run->timer->start(m_timeout);
        // Comes last because a start that fails at once may end in runFinished(), which deletes
        // `run`: the record must be listed and its timer set by now, and nothing may use `run`
        // afterwards.
        run->process->start(m_program, {u"-G"_qs, u"-F"_qs, m_copyPath[run->side], u"--"_qs, m_jobs[run->job].alias});
    }
}

void EffectiveChangeScanner::runFinished(Process* run, bool ok) {
    // A run that has left the list is already dealt with. The pointer is only compared here, not
    // followed.
    if (!m_processes.removeOne(run))
        return;
    Job& job = m_jobs[run->job];
    if (ok)
        job.output[run->side] = run->process->readAllStandardOutput();
    else
        job.failed = true;
    run->timer->stop();
    run->process->disconnect(this);
    // deleteLater(), because this may be running inside a signal of the process or of the timer.
    run->process->deleteLater();
    run->timer->deleteLater();
    delete run;

    // The two sides may end in either order; the second one closes the job. An alias with a
    // failure counts once in m_failed, and in m_done as well.
    if (++job.finished == 2) {
        ++m_done;
        if (job.failed) {
            ++m_failed;
        } else if (job.output[0] != job.output[1]) {
            const QList<EffectiveKeyChange> keys = compare(job.output[0], job.output[1]);
            // Outputs that differ in bytes may still have the same values for each key, for
            // example when the keys come in another order. Such an alias is not reported.
            if (!keys.isEmpty())
                Q_EMIT found({{job.alias, keys}});
        }
        Q_EMIT progress(m_done, int(m_jobs.size()));
    }
    startMore();
    finishIfComplete();
}

// m_done counts aliases, not runs, so once it reaches the number of jobs no process needs the
// copies any more. m_running is cleared before the signal, so a slot of done() can start the next
// scan.
void EffectiveChangeScanner::finishIfComplete() {
    if (!m_running || m_done < m_jobs.size())
        return;
    m_running = false;
    m_directory.reset();
    Q_EMIT done(m_capped);
}

// The processes can be deleted directly, unlike in runFinished(): a run whose signal is being
// handled has left m_processes before a slot of found(), progress() or done() can get here.
void EffectiveChangeScanner::cancel() {
    m_running = false;
    ++m_generation;
    const QList<Process*> processes = std::exchange(m_processes, {});
    for (Process* run : processes) {
        run->process->disconnect(this);
        run->timer->disconnect(this);
        run->process->kill();
        run->process->waitForFinished(1000);
        delete run->process;
        delete run->timer;
        delete run;
    }
    // Only after the processes have been ended, as they read the copies in it.
    m_directory.reset();
}

bool EffectiveChangeScanner::isRunning() const {
    return m_running;
}
