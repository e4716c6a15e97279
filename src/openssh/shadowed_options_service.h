// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_evaluator.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>

// The option lines of a configuration that ssh uses for no name of their block, worked out on a worker
// thread: SSHConfigEvaluator::shadowedOptions() reads every block and every file it includes, which on a
// large configuration is far too slow for a keystroke. The owner calls update() after a load and after
// an edit has settled; ready() tells when options() and mainBlockLines() describe the newest text.
class ShadowedOptionsService : public QObject {
    Q_OBJECT

public:
    ShadowedOptionsService(QString homeDirectory, QString localUser, QObject* parent = nullptr);
    ~ShadowedOptionsService() override;

    // Works out the flags of `text`, saved (or to be saved) at `configPath`. The same text again does
    // nothing unless `reread`: included files may have changed on disk.
    void update(const QString& text, const QString& configPath, bool reread = false);

    // Of the text of the last ready(); empty before the first.
    const QString& text() const { return m_text; }
    const QList<ShadowedOption>& options() const { return m_options; }
    // The Host and Match lines of the main text, in order: the n-th is the n-th block ssh reads there.
    const QList<int>& mainBlockLines() const { return m_mainBlockLines; }
    bool isBusy() const { return m_wanted.load() != m_shown; }

Q_SIGNALS:
    void ready();

private:
    QString m_homeDirectory;
    QString m_localUser;
    QString m_requestedText;
    QString m_requestedPath;
    QString m_text;
    QList<ShadowedOption> m_options;
    QList<int> m_mainBlockLines;
    quint64 m_shown = 0;
    // Included files are read again from the last reread on.
    std::chrono::steady_clock::time_point m_readSince;
    // One worker: a newer text waits for the one being read and finds out first whether it is still wanted.
    QThreadPool m_pool;
    std::atomic<quint64> m_wanted{0};
};
