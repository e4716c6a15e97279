// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "background_config_check.h"

#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>

BackgroundConfigCheck::BackgroundConfigCheck(std::shared_ptr<const OpenSSHConfigCheck> check, TextSource source,
                                             QObject* parent)
    : QObject(parent), m_check(std::move(check)), m_source(std::move(source)) {
    // Long enough that typing does not start a run per keystroke, short enough that a save after a pause
    // finds the verdict (ssh reads 10,000 hosts in about 150 ms).
    m_delay.setInterval(300);
    m_delay.setSingleShot(true);
    m_timeout.setSingleShot(true);
    QObject::connect(&m_delay, &QTimer::timeout, this, &BackgroundConfigCheck::run);
    QObject::connect(&m_timeout, &QTimer::timeout, this, [this] {
        stopProcess();
        end(false);
    });
}

BackgroundConfigCheck::~BackgroundConfigCheck() {
    stopProcess();
}

void BackgroundConfigCheck::setDelay(std::chrono::milliseconds delay) {
    m_delay.setInterval(int(delay.count()));
}

void BackgroundConfigCheck::textMayHaveChanged() {
    // A run under way goes on until the delay is over: the text may have come back to what it checks
    // (the save itself announces the text it writes), and a save may wait for it.
    m_delay.start();
}

void BackgroundConfigCheck::cancel() {
    m_delay.stop();
    stopProcess();
}

bool BackgroundConfigCheck::isPending() const {
    return m_delay.isActive() || m_process;
}

std::optional<ConfigCheckResult> BackgroundConfigCheck::acceptedVerdict(const QString& text) const {
    // The Include lines are those of the kept text, which this one equals.
    if (!m_verdict || m_verdict->text != text || m_check->inputsOfIncludes(m_verdict->includes) != m_verdict->inputs)
        return std::nullopt;
    ConfigCheckResult accepted;
    accepted.outcome = ConfigCheckResult::Outcome::Accepted;
    return accepted;
}

void BackgroundConfigCheck::finishRunOf(const QString& text) {
    if (!m_process || m_runText != text)
        return;
    // finished() arrives inside the wait and ends the run as it would from the event loop.
    if (!m_process->waitForFinished(std::max(1, m_timeout.remainingTime())) && m_process) {
        stopProcess();
        end(false);
    }
}

void BackgroundConfigCheck::run() {
    stopProcess();
    const std::optional<QString> text = m_source ? m_source() : std::nullopt;
    if (!text) {
        end(false); // nothing to save, nothing for ssh to read: whoever waits for the run hears so
        return;
    }
    if (acceptedVerdict(*text)) {
        end(true);
        return;
    }
    // Taken before ssh reads anything: a file that changes while ssh runs shows up as a difference below.
    m_runIncludes = OpenSSHConfigCheck::includeArguments(*text);
    m_runInputs = m_check->inputsOfIncludes(m_runIncludes);
    auto prepared = m_check->prepare(*text);
    if (std::holds_alternative<ConfigCheckResult>(prepared)) {
        end(false); // the save meets the same reason and says it
        return;
    }
    m_runText = *text;
    m_run = std::get<OpenSSHConfigCheck::Run>(std::move(prepared));
    m_process = new QProcess(this);
    QObject::connect(m_process, &QProcess::finished, this, &BackgroundConfigCheck::processFinished);
    QObject::connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // the end of a started process comes through finished()
        stopProcess();
        end(false);
    });
    m_check->start(*m_process, m_run);
    m_timeout.start(m_check->timeout());
}

void BackgroundConfigCheck::processFinished() {
    m_timeout.stop();
    const ConfigCheckResult result = m_check->finish(*m_process, m_run, QString());
    const bool accepted = result.accepted() && m_check->inputsOfIncludes(m_runIncludes) == m_runInputs;
    if (accepted)
        m_verdict = Verdict{m_runText, m_runIncludes, m_runInputs};
    stopProcess();
    end(accepted);
}

void BackgroundConfigCheck::stopProcess() {
    m_timeout.stop();
    if (m_process) {
        QProcess* process = std::exchange(m_process, nullptr);
        process->disconnect(this);
        if (process->state() != QProcess::NotRunning) {
            process->kill();
            process->waitForFinished(1000);
        }
        process->deleteLater();
    }
    m_run = {};
    m_runText.clear();
    m_runIncludes.clear();
    m_runInputs = {};
}

void BackgroundConfigCheck::end(bool accepted) {
    Q_EMIT checked(accepted);
}
