// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QList>
#include <QString>
#include <QStringList>

#include <chrono>
#include <memory>
#include <variant>

class QProcess;
class QTemporaryDir;

// One line ssh complained about.
struct ConfigCheckProblem {
    QString file; // the real configuration path when `inCandidate`, else the included file ssh named
    int line = 0; // 1-based
    bool inCandidate = false;
    QString message; // ssh's text after "line N:"

    bool operator==(const ConfigCheckProblem&) const = default;
};

// What the installed OpenSSH said about a configuration text before it is saved.
struct ConfigCheckResult {
    enum class Outcome {
        Accepted, // ssh -G read every line
        Rejected, // ssh -G refused the text: nothing may be written
        Skipped,  // not checked (see `skipReason`): the save goes ahead and says so
    };
    enum class SkipReason {
        None,
        MatchExec,  // a file the text includes holds Match exec, which ssh -G would run
        // ssh read every line with each Match exec command of the text replaced by `false`: keywords and
        // values are fine, but which hosts those criteria select was not judged.
        MatchExecNotRun,
        SshMissing, // no ssh program at the given location or on PATH
        Timeout,    // ssh did not finish within the time limit
        NotRun,     // the private copy could not be written or ssh could not be started (`message` says why)
    };

    Outcome outcome = Outcome::Skipped;
    SkipReason skipReason = SkipReason::None;
    // Rejected: ssh's own message without its "FILE line N:" prefix. NotRun: the reason.
    QString message;
    // Rejected: the file ssh named: the real configuration path when it is the candidate text itself,
    // otherwise the included file's path. Empty when ssh named no file.
    QString file;
    // Rejected: the 1-based line in `file` (the candidate's own line numbers when `inCandidate`); 0 when
    // ssh named no line.
    int line = 0;
    bool inCandidate = false;
    // Rejected: every line ssh named, in its order (it reports all unknown options of a file before it
    // gives up, but stops at the first bad value). The first is the one in file/line/message. For the raw
    // editor's error list.
    QList<ConfigCheckProblem> problems;
    QString sshErrorOutput; // everything ssh wrote to its error channel, for a details view
    // ssh read the text with every Match exec command replaced by one that runs nothing: the keywords
    // and values were judged, which hosts those criteria select was not.
    bool execNotRun = false;

    bool accepted() const { return outcome == Outcome::Accepted; }
    bool rejected() const { return outcome == Outcome::Rejected; }
    bool skipped() const { return outcome == Outcome::Skipped; }

    // The status line text, e.g. "OpenSSH weigert de configuratie: regel 3: Bad configuration option: frobnicate"
    // or, when skipped, why the check did not run.
    QString statusText() const;
    bool operator==(const ConfigCheckResult&) const = default;
};

// What ssh's verdict on a text depends on besides the text itself: the program that judges it and every
// file the text includes, found as ssh finds them (globbed, followed into included files) and as ssh reads
// them (content, and the owner and mode that ssh checks on included files). Equal inputs and an equal text
// give ssh the same lines to read.
struct ConfigCheckInputs {
    struct File {
        QString path;
        bool readable = false;
        QByteArray content;
        uint mode = 0;
        uint owner = 0;

        bool operator==(const File&) const = default;
    };
    // The program as found now; its size, change time and inode tell an upgrade or a replacement.
    QString program;
    qint64 programSize = -1;
    qint64 programChanged = -1; // ms since the epoch
    quint64 programInode = 0;
    QList<File> files; // in the order they were found

    bool operator==(const ConfigCheckInputs&) const = default;
};

// Checks a candidate configuration text with the installed OpenSSH before a save: the text goes to a
// private temp copy (0600 in a 0700 directory) and `ssh -G -F COPY NAME` reads every line of it. The
// run is synchronous, because a save is, and bounded by the time limit.
//
// Relative and "~" Include paths in the copy are rewritten to the absolute paths ssh would use for the
// real file (OpenSSH reads them against ~/.ssh of the user), so the copy includes what the real file
// includes; ssh runs with HOME set to `homeDirectory` so that included files resolve theirs alike.
//
// ssh -G runs the commands of `Match exec`: in the copy each of them is replaced by `false`, which runs
// nothing of the user's, so such a text is checked all the same (and the result says the criteria were
// not run). Only a text whose included files hold Match exec is not checked.
class OpenSSHConfigCheck {
    Q_DECLARE_TR_FUNCTIONS(OpenSSHConfigCheck)

public:
    // `sshProgram`: a path, or a bare name looked up on PATH ("ssh"). `homeDirectory`: the home whose
    // ~/.ssh the real configuration lives in.
    OpenSSHConfigCheck(QString sshProgram, QString homeDirectory,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // `configPath`: the real file the text is meant for (its name replaces the temp copy's in messages).
    ConfigCheckResult check(const QString& text, const QString& configPath) const;

    // check() in steps, for a run that does not wait: prepare() gives the answer when ssh is not to run
    // (Match exec, no ssh, no private copy) and otherwise the copy and the program; start() starts ssh
    // on it without waiting; once the process has finished by itself, finish() reads ssh's answer.
    struct Run {
        std::shared_ptr<QTemporaryDir> directory; // the copy lives as long as the run
        QString copyPath;
        QString program;
        bool execNotRun = false;
        // OpenSSH reads a byte order mark as part of the first keyword, which it then rejects.
        bool startsWithBom = false;
    };
    std::variant<ConfigCheckResult, Run> prepare(const QString& text) const;
    void start(QProcess& process, const Run& run) const;
    ConfigCheckResult finish(QProcess& process, const Run& run, const QString& configPath) const;
    std::chrono::milliseconds timeout() const { return m_timeout; }

    // What a verdict on `text` depends on now, besides the text (see ConfigCheckInputs).
    ConfigCheckInputs inputsOf(const QString& text) const;
    // The same from the arguments of the text's Include lines (includeArguments()), which a caller that
    // keeps the text can keep too rather than look for them in the whole text again.
    static QStringList includeArguments(const QString& text);
    ConfigCheckInputs inputsOfIncludes(const QStringList& includeArguments) const;

    // The candidate with its relative and "~" Include arguments made absolute; line numbers unchanged.
    QString anchorIncludes(const QString& text) const;

    // The ssh program that would run, or empty when there is none.
    QString resolvedProgram() const;

private:
    QString m_sshProgram;
    QString m_homeDirectory;
    std::chrono::milliseconds m_timeout;
};
