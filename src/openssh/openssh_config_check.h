#pragma once

#include <QCoreApplication>
#include <QString>

#include <chrono>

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
        MatchExec,  // the text (or a file it includes) holds Match exec, which ssh -G would run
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

    bool accepted() const { return outcome == Outcome::Accepted; }
    bool rejected() const { return outcome == Outcome::Rejected; }
    bool skipped() const { return outcome == Outcome::Skipped; }

    // The status line text, e.g. "OpenSSH weigert de configuratie: regel 3: Bad configuration option: frobnicate"
    // or, when skipped, why the check did not run.
    QString statusText() const;
    bool operator==(const ConfigCheckResult&) const = default;
};

// Checks a candidate configuration text with the installed OpenSSH before a save: the text goes to a
// private temp copy (0600 in a 0700 directory) and `ssh -G -F COPY NAME` reads every line of it. The
// run is synchronous, because a save is, and bounded by the time limit.
//
// Relative and "~" Include paths in the copy are rewritten to the absolute paths ssh would use for the
// real file (OpenSSH reads them against ~/.ssh of the user), so the copy includes what the real file
// includes; ssh runs with HOME set to `homeDirectory` so that included files resolve theirs alike.
//
// A text holding `Match exec` in any spelling ssh accepts is not checked: ssh -G would run the command.
class OpenSSHConfigCheck {
    Q_DECLARE_TR_FUNCTIONS(OpenSSHConfigCheck)

public:
    // `sshProgram`: a path, or a bare name looked up on PATH ("ssh"). `homeDirectory`: the home whose
    // ~/.ssh the real configuration lives in.
    OpenSSHConfigCheck(QString sshProgram, QString homeDirectory,
                       std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // `configPath`: the real file the text is meant for (its name replaces the temp copy's in messages).
    ConfigCheckResult check(const QString& text, const QString& configPath) const;

    // The candidate with its relative and "~" Include arguments made absolute; line numbers unchanged.
    QString anchorIncludes(const QString& text) const;

    // The ssh program that would run, or empty when there is none.
    QString resolvedProgram() const;

private:
    QString m_sshProgram;
    QString m_homeDirectory;
    std::chrono::milliseconds m_timeout;
};
