// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>

class QProcess;
class QTemporaryDir;
class QTimer;

// One key of one alias's `ssh -G` output that differs between two texts; an empty value is a key that
// is not there. A key ssh prints several times (identityfile…) compares as all its values, joined.
struct EffectiveKeyChange {
    QString key; // lower case, as ssh prints it
    QString oldValue;
    QString newValue;
    bool operator==(const EffectiveKeyChange&) const = default;
};

struct EffectiveAliasChange {
    QString alias;
    QList<EffectiveKeyChange> keys; // in key order
    bool operator==(const EffectiveAliasChange&) const = default;
};

// Before a save: which aliases get another effective configuration from the text to save than from
// the file on disk. Both texts go to private copies (0600 in a 0700 directory, Include paths anchored
// as for the real file) and `ssh -G -F COPY ALIAS` runs for each alias on each copy, a few processes at
// a time, each with a time limit, with HOME set to the given home. Argument vectors only, no shell.
//
// The aliases of the blocks that changed come first, then the others, up to `limit`: a large file has
// thousands and each costs two runs. A text holding `Match exec` is not compared at all: ssh -G would
// run the command. An alias whose run fails (ssh rejects the text, time limit) is counted as compared
// and reported in failedCount(): the save's own check tells the user about a rejected text.
class EffectiveChangeScanner : public QObject {
    Q_OBJECT

public:
    enum class Start {
        Started,    // results follow: found…, progress…, then done
        MatchExec,  // nothing runs: one of the texts (or a file it includes) holds Match exec
        SshMissing, // nothing runs: no ssh program
        NotRun,     // nothing runs: a private copy could not be written
    };

    EffectiveChangeScanner(QString sshProgram, QString homeDirectory, int limit = 200,
                           std::chrono::milliseconds timeout = std::chrono::seconds(10), QObject* parent = nullptr);
    ~EffectiveChangeScanner() override;

    // Stops a scan already running. Equal texts finish at once with nothing found (done still arrives,
    // from the event loop, as it does for a text without aliases).
    Start start(const QString& diskText, const QString& newText);
    // Stops every run; nothing more arrives.
    void cancel();
    bool isRunning() const;
    int failedCount() const { return m_failed; }

    // The concrete aliases of the enabled blocks of both texts, each once (ssh compares them without
    // case): first those of blocks whose text differs between the two (edited, added, removed), then
    // the rest in file order.
    static QStringList aliasesToCompare(const QString& diskText, const QString& newText);

    int parallelRuns = 4;

Q_SIGNALS:
    void found(const QList<EffectiveAliasChange>& changes);
    void progress(int done, int total);
    // `capped`: there were more aliases than the limit; only the first ones were compared.
    void done(bool capped);

private:
    struct Job {
        QString alias;
        QByteArray output[2]; // disk, new
        int finished = 0;
        bool failed = false;
    };
    struct Process;
    void startMore();
    void runFinished(Process* process, bool ok);
    void finishIfComplete();

    QString m_sshProgram;
    QString m_homeDirectory;
    int m_limit;
    std::chrono::milliseconds m_timeout;
    QString m_program;
    std::unique_ptr<QTemporaryDir> m_directory;
    QString m_copyPath[2];
    QList<Job> m_jobs;
    int m_next = 0; // the next (job, side) to start, as job * 2 + side
    int m_done = 0;
    int m_failed = 0;
    bool m_capped = false;
    bool m_running = false;
    quint64 m_generation = 0;
    QList<Process*> m_processes;
};
