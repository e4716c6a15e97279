// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "openssh_config_check.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class QProcess;

// The pre-save check, run ahead of the save: shortly after the edits stop, the text a save would write
// goes through OpenSSHConfigCheck in the background (a QProcess the window never waits for), and ssh's
// acceptance is kept together with that exact text and the inputs ssh read besides it (the program and
// every included file, see ConfigCheckInputs). A save of the same text while those inputs are unchanged
// needs no run of its own. Anything else leaves the save to run the check itself as before: another text,
// an included file that changed, appeared or went, another ssh, or a run that did not end in acceptance
// (rejected, skipped, timed out, stopped by a newer edit). So a kept verdict never lets through a text
// that ssh would refuse now, and a skipped check is still met, and said, by the save.
class BackgroundConfigCheck : public QObject {
    Q_OBJECT

public:
    // The text a save would write now; nothing when there is nothing to save.
    using TextSource = std::function<std::optional<QString>()>;

    BackgroundConfigCheck(std::shared_ptr<const OpenSSHConfigCheck> check, TextSource source,
                          QObject* parent = nullptr);
    ~BackgroundConfigCheck() override;

    // How long the text must stay as it is before it is checked.
    void setDelay(std::chrono::milliseconds delay);
    // The text may have changed: after the delay a run of an older text stops and one of the new text starts.
    void textMayHaveChanged();
    void cancel();
    // A run is waiting for the delay or running.
    bool isPending() const;

    // ssh's acceptance of exactly `text`, when a run gave it and nothing ssh read has changed since.
    std::optional<ConfigCheckResult> acceptedVerdict(const QString& text) const;
    // When a run of exactly `text` is under way, waits for it (within its time limit): it is closer to its
    // verdict than a new run would be.
    void finishRunOf(const QString& text);

Q_SIGNALS:
    // A run ended, or found that ssh was not to run; `accepted` says whether its verdict is kept.
    void checked(bool accepted);

private:
    void run();
    void processFinished();
    void stopProcess();
    void end(bool accepted);

    std::shared_ptr<const OpenSSHConfigCheck> m_check;
    TextSource m_source;
    QTimer m_delay;
    QTimer m_timeout;
    // The run in flight.
    QProcess* m_process = nullptr; // child
    OpenSSHConfigCheck::Run m_run;
    QString m_runText;
    QStringList m_runIncludes;
    ConfigCheckInputs m_runInputs;
    // The last accepted text and what ssh read besides it.
    struct Verdict {
        QString text;
        QStringList includes; // the arguments of its Include lines
        ConfigCheckInputs inputs;
    };
    std::optional<Verdict> m_verdict;
};
