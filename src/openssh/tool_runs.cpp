// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "tool_runs.h"

#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>

#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// A name without a slash is searched on PATH; anything with one, such as "./ssh", is taken as a
// path and made absolute. An empty result tells runTools() that there is nothing to start.
QString resolved(const QString& program) {
    if (!program.contains(u'/'))
        return QStandardPaths::findExecutable(program);
    const QFileInfo info(program);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

} // namespace

// The handlers write straight into the elements of `runs`, so the list must keep its size until
// this returns. The limit is shared by all runs, not granted to each.
void runTools(QList<ToolRun>& runs, std::chrono::milliseconds timeout) {
    QEventLoop loop;
    std::vector<std::unique_ptr<QProcess>> processes(size_t(runs.size()));
    int running = 0;
    // Handlers hold copies of this lambda, but it captures by reference, so they all count down
    // the same `running`.
    auto oneEnded = [&] {
        if (--running == 0)
            loop.quit();
    };
    for (qsizetype i = 0; i < runs.size(); ++i) {
        ToolRun& run = runs[i];
        const QString program = resolved(run.program);
        // The slot in `processes` stays null, which later loops check for.
        if (program.isEmpty()) {
            run.outcome = ToolRun::Outcome::Missing;
            continue;
        }
        auto process = std::make_unique<QProcess>();
        process->setProgram(program);
        process->setArguments(run.arguments);
        process->setProcessEnvironment(run.environment);
        process->setStandardInputFile(QProcess::nullDevice());
        // Without a controlling terminal a tool cannot open /dev/tty to ask for a passphrase.
        process->setChildProcessModifier([] { ::setsid(); });
        QProcess* raw = process.get();
        QObject::connect(raw, &QProcess::finished, &loop, [&run, raw, oneEnded](int code, QProcess::ExitStatus status) {
            // A killed process also reports finished, with CrashExit; the outcome set by the
            // deadline must survive that.
            if (run.outcome != ToolRun::Outcome::TimedOut)
                run.outcome = status == QProcess::NormalExit ? ToolRun::Outcome::Finished : ToolRun::Outcome::Crashed;
            run.exitCode = code;
            run.output = raw->readAllStandardOutput();
            run.errorOutput = raw->readAllStandardError();
            oneEnded();
        });
        QObject::connect(raw, &QProcess::errorOccurred, &loop, [&run, oneEnded](QProcess::ProcessError error) {
            // Other errors, a crash for one, are still followed by finished(); counting them here
            // too would take one run off `running` twice.
            if (error == QProcess::FailedToStart) {
                run.outcome = ToolRun::Outcome::Missing;
                oneEnded();
            }
        });
        // Counted before start(), which may report a failure at once.
        ++running;
        processes[size_t(i)] = std::move(process);
        raw->start();
    }
    if (running == 0)
        return;
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, [&] {
        for (qsizetype i = 0; i < runs.size(); ++i) {
            QProcess* process = processes[size_t(i)].get();
            if (process && process->state() != QProcess::NotRunning) {
                // Set before kill(), so the finished handler finds it.
                runs[i].outcome = ToolRun::Outcome::TimedOut;
                process->kill();
            }
        }
        // A killed tool ends at once; this is only a backstop so that nothing can keep us here.
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
    });
    deadline.start(timeout);
    // If every start has already failed, quit() came before exec() and would not end it.
    if (running > 0)
        loop.exec();
    for (auto& process : processes)
        if (process) {
            // Disconnected first, so that waitForFinished() cannot call the handlers again.
            process->disconnect();
            if (process->state() != QProcess::NotRunning) {
                process->kill();
                process->waitForFinished(1000);
            }
        }
}
