// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <chrono>
#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

// One line of `ssh -G` output. Keys that ssh prints several times (identityfile, localforward…) give
// several lines with the same key, in ssh's order.
struct EffectiveConfigLine {
    QString key; // lower case
    QString value;
    // The key's values differ from what ssh prints for the same name without any configuration.
    bool differsFromDefault = false;

    bool operator==(const EffectiveConfigLine&) const = default;
};

struct EffectiveConfigOutput {
    quint64 request = 0; // what run…() returned
    QString alias;
    QList<EffectiveConfigLine> lines;
    bool defaultsKnown = true; // false when the run without configuration failed: nothing is emphasised

    bool operator==(const EffectiveConfigOutput&) const = default;
};

struct EffectiveConfigFailure {
    enum class Kind {
        SshMissing, // no ssh at the given location or on PATH
        Timeout,    // ssh did not finish in time and was stopped
        Rejected,   // ssh ended with an error (`message` holds its first line about the file)
        NotRun,     // the private copy could not be written
    };
    quint64 request = 0;
    QString alias;
    Kind kind = Kind::NotRun;
    QString message;

    QString statusText() const;
    bool operator==(const EffectiveConfigFailure&) const = default;
};

// Runs `ssh -G` for one name in the background, for the effective-configuration view: on the saved file,
// or on a private temp copy (0600 in a 0700 directory) of unsaved text, with relative and "~" Include paths
// anchored as for the real file. Argument vector only, no shell, a time limit, HOME set to the given home.
//
// One run at a time: a new run stops the one before, whose result never arrives; every result carries
// the request number its run…() call returned. The baseline (`ssh -G -F none`) that tells which values
// differ from OpenSSH's defaults runs once, beside the first run, and is kept.
//
// A configuration holding `Match exec` (also in a file it includes) would make ssh -G run commands, so
// it is only run when the caller says the user agreed (`execConsented`); otherwise run…() returns
// NeedsConsent at once and nothing starts. Ask the user once, remember the answer, and call again.
//
// run…() read and scan the configuration (and write the private copy) before they return, which on a
// large file takes tens of milliseconds. The …Async() forms do that work on a worker thread and return at
// once; a configuration that needs consent then answers with consentNeeded() instead of NeedsConsent.
class EffectiveConfigRunner : public QObject {
    Q_OBJECT

public:
    enum class Start { Started, NeedsConsent };

    EffectiveConfigRunner(QString sshProgram, QString homeDirectory,
                          std::chrono::milliseconds timeout = std::chrono::seconds(10), QObject* parent = nullptr);
    ~EffectiveConfigRunner() override;

    // `request` receives the number the result will carry (left alone on NeedsConsent).
    Start runOnFile(const QString& alias, const QString& configPath, bool execConsented, quint64* request = nullptr);
    Start runOnText(const QString& alias, const QString& text, bool execConsented, quint64* request = nullptr);

    // As above, with the Match exec check and the private copy made off the calling thread. Returns the
    // number the outcome (finished, failed or consentNeeded) will carry; the run counts as running from
    // here on, and a newer run or cancel() makes it moot as before.
    quint64 runOnFileAsync(const QString& alias, const QString& configPath, bool execConsented);
    quint64 runOnTextAsync(const QString& alias, const QString& text, bool execConsented);

    // Stops the current run; its result never arrives.
    void cancel();
    bool isRunning() const;

Q_SIGNALS:
    void finished(const EffectiveConfigOutput& output);
    void failed(const EffectiveConfigFailure& failure);
    // An …Async() run found `Match exec` and nothing was started: ask, then run again with consent.
    void consentNeeded(quint64 request, const QString& alias);

private:
    struct Run;
    struct Prepared;
    quint64 beginRun(const QString& alias);
    quint64 runAsync(const QString& alias, const QString& configPath, const QString& text, bool unsaved,
                     bool execConsented);
    void prepared(Prepared result);
    void start(const QString& configPath, std::unique_ptr<QTemporaryDir> copyDirectory);
    void fail(EffectiveConfigFailure::Kind kind, const QString& message);
    void completeIfReady();
    QString resolvedProgram() const;

    QString m_sshProgram;
    QString m_homeDirectory;
    std::chrono::milliseconds m_timeout;
    quint64 m_lastRequest = 0;
    std::unique_ptr<Run> m_run;
    // The baseline, once known: key → values of `ssh -G -F none` for m_baselineAlias.
    bool m_baselineDone = false;
    bool m_baselineOk = false;
    QString m_baselineAlias;
    QList<EffectiveConfigLine> m_baseline;
    QProcess* m_baselineProcess = nullptr;
    // The …Async() preparation. One worker: a newer run waits for the one being prepared rather than
    // piling up beside it, and finds out first whether it is still wanted.
    QThreadPool m_pool;
    std::atomic<quint64> m_wantedRequest{0};
};
