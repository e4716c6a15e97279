// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "openssh_config_check.h"

#include "ssh_keywords.h"

#include "file_manager.h"
#include "ssh_config_syntax.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

namespace {

// Any name will do: ssh -G reads every line whatever the name. A reserved top-level domain keeps a
// CanonicalizeHostname lookup from reaching a real host.
const QString kProbeName = u"torvane-check.invalid"_qs;

// Splits ssh's "FILE line N: message" or "FILE: line N: message". Empty file when the line has neither.
struct SshMessage {
    QString file;
    // Stays 0 when the text names no line, which is the value finish() tests to tell a located
    // message from a general one.
    int line = 0;
    QString text;
};

SshMessage splitMessage(const QString& line) {
    static const QRegularExpression located(u"^(.*?):? line (\\d+): (.*)$"_qs);
    if (const auto m = located.match(line); m.hasMatch())
        return {m.captured(1), m.captured(2).toInt(), m.captured(3)};
    return {{}, 0, line};
}

bool isNoise(const QString& line) {
    // ssh says so whenever its standard input is not a terminal; it says nothing about the file.
    return line.startsWith(u"Pseudo-terminal will not be allocated");
}

// readconf.c's READCONF_MAX_DEPTH, as configRunsCommand() follows it.
constexpr int kMaxIncludeDepth = 16;

// Declared ahead because the two overloads call one another: the one for text finds the Include
// lines, the one for arguments opens the files and hands their text back.
void collectIncludedFiles(const QStringList& arguments, const QString& home, int depth, QSet<QString>& seen,
                          QList<ConfigCheckInputs::File>& files);

void collectIncludedFiles(QStringView text, const QString& home, int depth, QSet<QString>& seen,
                          QList<ConfigCheckInputs::File>& files) {
    // The depth is passed on unchanged here; it grows by one where a file has been read and its
    // own text is searched.
    for (const openssh::ConfigLine& line : openssh::includeLines(text))
        collectIncludedFiles(line.arguments, home, depth, seen, files);
}

// Each file once, as configRunsCommand() reads them: what ssh makes of a file does not depend on where
// it is included.
void collectIncludedFiles(const QStringList& arguments, const QString& home, int depth, QSet<QString>& seen,
                          QList<ConfigCheckInputs::File>& files) {
    // The arguments of the configuration text itself come in at depth 0, so files are collected at
    // depths 0 to 15 and a deeper Include adds nothing.
    if (depth >= kMaxIncludeDepth)
        return;
    for (const QString& argument : arguments) {
        for (const QString& path : openssh::resolveInclude(argument, home)) {
            if (seen.contains(path))
                continue;
            // Entered before the file's own text is searched, so a file that includes itself, or
            // two that include each other, end the recursion here.
            seen.insert(path);
            ConfigCheckInputs::File file{path};
            struct stat facts {};
            // stat() follows symbolic links, so mode and owner are those of the file that would be
            // read. When it fails both stay 0, and the file is still listed.
            if (::stat(QFile::encodeName(path).constData(), &facts) == 0) {
                file.mode = facts.st_mode;
                file.owner = facts.st_uid;
            }
            auto content = readRegularFile(path, includeReadLimits);
            // A file that cannot be read is recorded with `readable` false rather than left out,
            // so the inputs compare as different once it becomes readable.
            file.readable = content.ok();
            if (file.readable)
                file.content = std::move(content).value().bytes;
            // Appended before its own includes are followed, so a file stands ahead of the ones it
            // brings in. The order matters because ConfigCheckInputs compares `files` as a list.
            files.append(file);
            if (file.readable)
                collectIncludedFiles(QString::fromUtf8(file.content), home, depth + 1, seen, files);
        }
    }
}

} // namespace

// Accepted and Rejected return from the first switch. Skipped leaves it, and the second switch
// words the reason.
QString ConfigCheckResult::statusText() const {
    switch (outcome) {
    case Outcome::Accepted:
        return OpenSSHConfigCheck::tr("OpenSSH accepteert de configuratie.");
    case Outcome::Rejected:
        // The path is left out when the line is in the text being checked. For an included file
        // the next case names it, since a line number alone would point into the wrong file.
        if (line > 0 && inCandidate)
            return OpenSSHConfigCheck::tr("OpenSSH weigert de configuratie: regel %1: %2").arg(line).arg(message);
        if (line > 0)
            return OpenSSHConfigCheck::tr("OpenSSH weigert de configuratie: %1 regel %2: %3")
                .arg(file)
                .arg(line)
                .arg(message);
        return OpenSSHConfigCheck::tr("OpenSSH weigert de configuratie: %1").arg(message);
    case Outcome::Skipped:
        break;
    }
    switch (skipReason) {
    case SkipReason::MatchExecNotRun:
        return OpenSSHConfigCheck::tr(
            "OpenSSH accepteert de configuratie; de opdrachten van Match exec zijn daarbij niet uitgevoerd.");
    case SkipReason::MatchExec:
        return OpenSSHConfigCheck::tr(
            "Controle door OpenSSH overgeslagen: de configuratie bevat Match exec, dat ssh -G zou uitvoeren.");
    case SkipReason::SshMissing:
        return OpenSSHConfigCheck::tr("Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd.");
    case SkipReason::Timeout:
        return OpenSSHConfigCheck::tr("Controle door OpenSSH overgeslagen: ssh -G gaf geen antwoord binnen de tijd.");
    // These two leave the switch for the general sentence below, which quotes `message`; the
    // reasons above have a fixed text and do not show it.
    case SkipReason::NotRun:
    case SkipReason::None:
        break;
    }
    return OpenSSHConfigCheck::tr("Controle door OpenSSH overgeslagen: %1").arg(message);
}

OpenSSHConfigCheck::OpenSSHConfigCheck(QString sshProgram, QString homeDirectory, std::chrono::milliseconds timeout)
    : m_sshProgram(std::move(sshProgram)), m_homeDirectory(std::move(homeDirectory)), m_timeout(timeout) {}

// A name without a slash is looked up on PATH. With a slash it has to be an existing executable
// file, and PATH is not tried as a fallback. An empty result means there is no ssh to run.
QString OpenSSHConfigCheck::resolvedProgram() const {
    if (!m_sshProgram.contains(u'/'))
        return QStandardPaths::findExecutable(m_sshProgram);
    const QFileInfo info(m_sshProgram);
    return info.isFile() && info.isExecutable() ? info.absoluteFilePath() : QString();
}

QStringList OpenSSHConfigCheck::includeArguments(const QString& text) {
    QStringList arguments;
    for (const openssh::ConfigLine& line : openssh::includeLines(text))
        arguments.append(line.arguments);
    return arguments;
}

ConfigCheckInputs OpenSSHConfigCheck::inputsOf(const QString& text) const {
    return inputsOfIncludes(includeArguments(text));
}

// Without a program the size and change time keep their -1 and the inode its 0, so installing ssh
// later makes the inputs differ.
ConfigCheckInputs OpenSSHConfigCheck::inputsOfIncludes(const QStringList& includeArguments) const {
    ConfigCheckInputs inputs;
    inputs.program = resolvedProgram();
    if (!inputs.program.isEmpty()) {
        const QFileInfo program(inputs.program);
        inputs.programSize = program.size();
        // The metadata change time also moves when a replacement is given the old modification
        // time, which package tools and copies may preserve.
        inputs.programChanged = program.fileTime(QFileDevice::FileMetadataChangeTime).toMSecsSinceEpoch();
        struct stat facts {};
        if (::stat(QFile::encodeName(inputs.program).constData(), &facts) == 0)
            inputs.programInode = facts.st_ino;
    }
    QSet<QString> seen;
    collectIncludedFiles(includeArguments, m_homeDirectory, 0, seen, inputs.files);
    return inputs;
}

QString OpenSSHConfigCheck::anchorIncludes(const QString& text) const {
    return openssh::anchorIncludes(text, m_homeDirectory);
}

// The checks run in a fixed order: commands in the text, then the program, then the private copy.
// A result is returned as soon as ssh is not to run; a Run is returned once the copy has been
// written.
std::variant<ConfigCheckResult, OpenSSHConfigCheck::Run> OpenSSHConfigCheck::prepare(const QString& text) const {
    ConfigCheckResult result;
    Run run;
    QString candidate;
    if (openssh::configRunsCommand(text, m_homeDirectory)) {
        // Only the text itself goes into the copy. ssh opens included files at their real paths,
        // so a command in one of them cannot be made inert and the check is skipped.
        if (openssh::includedFilesRunCommand(text, m_homeDirectory)) {
            result.skipReason = ConfigCheckResult::SkipReason::MatchExec;
            return result;
        }
        candidate = openssh::withInertExec(text);
        run.execNotRun = true;
    }
    // From here on the text with inert commands takes the place of the original, if there is one;
    // `execNotRun` tells finish() that this happened.
    const QString& judged = run.execNotRun ? candidate : text;
    run.startsWithBom = judged.startsWith(QChar(0xFEFF));
    run.program = resolvedProgram();
    if (run.program.isEmpty()) {
        result.skipReason = ConfigCheckResult::SkipReason::SshMissing;
        return result;
    }

    // Shared because a Run can be copied: the directory and the copy in it are removed when the
    // last Run holding them goes, so a caller has to keep one until ssh has finished.
    run.directory = std::make_shared<QTemporaryDir>(); // mkdtemp: 0700
    if (!run.directory->isValid()) {
        result.skipReason = ConfigCheckResult::SkipReason::NotRun;
        result.message = run.directory->errorString();
        return result;
    }
    run.copyPath = run.directory->filePath(u"config"_qs);
    QFile copy(run.copyPath);
    const QByteArray bytes = anchorIncludes(judged).toUtf8();
    // NewOnly makes the open fail if the name already exists, and the permissions are given at
    // creation rather than set afterwards. flush() hands Qt's buffer to the system here, so a full
    // disk shows up as an error now and ssh is not given half a file.
    if (!copy.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
        copy.write(bytes) != bytes.size() || !copy.flush()) {
        result.skipReason = ConfigCheckResult::SkipReason::NotRun;
        result.message = copy.errorString();
        return result;
    }
    return run;
}

// Returns without waiting. The caller keeps both the process and `run` alive, since ssh reads the
// copy from the directory that `run` owns.
void OpenSSHConfigCheck::start(QProcess& process, const Run& run) const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_qs, m_homeDirectory);
    process.setProcessEnvironment(environment);
    // With the null device as standard input ssh gets end of file at once and cannot sit waiting
    // for input.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(run.program, {u"-G"_qs, u"-F"_qs, run.copyPath, u"--"_qs, kProbeName});
}

// Runs prepare(), start() and finish() in one go. `prepared` is declared before the process and so
// destroyed after it, which keeps the copy in place as long as ssh may read it.
ConfigCheckResult OpenSSHConfigCheck::check(const QString& text, const QString& configPath) const {
    auto prepared = prepare(text);
    if (auto* early = std::get_if<ConfigCheckResult>(&prepared))
        return *early;
    const Run& run = std::get<Run>(prepared);
    ConfigCheckResult result;
    QProcess process;
    start(process, run);
    // The time limit applies to starting and to finishing separately, so with 5 seconds the two
    // waits can take up to 10 together.
    if (!process.waitForStarted(int(m_timeout.count()))) {
        // prepare() did find a program, but it can have disappeared since or be impossible to
        // execute; both are reported as a missing ssh.
        result.skipReason = process.error() == QProcess::FailedToStart ? ConfigCheckResult::SkipReason::SshMissing
                                                                       : ConfigCheckResult::SkipReason::NotRun;
        result.message = process.errorString();
        return result;
    }
    if (!process.waitForFinished(int(m_timeout.count()))) {
        process.kill();
        // Gives the killed process a second to end, so that the QProcess is not destroyed while
        // its child still runs.
        process.waitForFinished(1000);
        result.skipReason = ConfigCheckResult::SkipReason::Timeout;
        return result;
    }
    return finish(process, run, configPath);
}

// Exit code 0 means ssh read the text. Otherwise its error output is searched for messages with a
// line number, and failing those for the first general message.
ConfigCheckResult OpenSSHConfigCheck::finish(QProcess& process, const Run& run, const QString& configPath) const {
    const QString& copyPath = run.copyPath;
    ConfigCheckResult result;
    result.execNotRun = run.execNotRun;
    result.sshErrorOutput = QString::fromUtf8(process.readAllStandardError());
    // The exit code means something only after a normal exit, so both are tested; a crash goes on
    // to the Rejected part.
    if (process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0) {
        // With its exec commands made inert ssh judged every line, but not what those criteria select.
        result.outcome =
            run.execNotRun ? ConfigCheckResult::Outcome::Skipped : ConfigCheckResult::Outcome::Accepted;
        if (run.execNotRun)
            result.skipReason = ConfigCheckResult::SkipReason::MatchExecNotRun;
        return result;
    }

    result.outcome = ConfigCheckResult::Outcome::Rejected;
    const QStringList errorLines = result.sshErrorOutput.split(u'\n', Qt::SkipEmptyParts);
    QString first;
    for (const QString& line : errorLines) {
        if (isNoise(line))
            continue;
        // Trimming drops a trailing carriage return, which the last group of the pattern would
        // otherwise keep in the message.
        const SshMessage message = splitMessage(line.trimmed());
        if (message.line > 0) {
            // The copy's path means nothing to the user and is gone after the run, so it is
            // swapped for the real one; included files keep the path ssh gave.
            const bool inCandidate = message.file == copyPath;
            result.problems.append({inCandidate ? configPath : message.file, message.line, inCandidate, message.text});
        } else if (first.isEmpty()) {
            // Only the first message without a line is kept, and it is used only when no other
            // message has one. ssh's closing "terminating, 1 bad configuration options" therefore
            // does not displace the line that caused it.
            first = line.trimmed();
        }
    }
    if (!result.problems.isEmpty()) {
        const ConfigCheckProblem& problem = result.problems.first();
        result.file = problem.file;
        result.line = problem.line;
        result.inCandidate = problem.inCandidate;
        result.message = problem.message;
        // A keyword of a newer OpenSSH: say which release reads it, which is why this one refuses it.
        static constexpr QStringView unknown = u"Bad configuration option: ";
        // "Bad configuration option: frobnicate" leaves "frobnicate" to look up. A name that is
        // not in the table, or has no release recorded, keeps ssh's text. The entry in `problems`
        // is not changed.
        if (result.message.startsWith(unknown))
            if (const SSHKeyword* keyword = SSHKeywords::find(QStringView(result.message).sliced(unknown.size()));
                keyword && keyword->sinceVersion > 0)
                result.message = tr("%1 (%2)").arg(result.message, SSHKeywords::requirement(*keyword));
        if (run.startsWithBom && problem.inCandidate && problem.line == 1)
            result.message = tr("het bestand begint met een byte-order-markering (BOM), die OpenSSH als deel van "
                                "het eerste woord leest (%1)")
                                 .arg(problem.message);
        return result;
    }
    // No message named a line. The general one may still contain the copy's path, which is
    // replaced wherever it occurs; if ssh wrote nothing usable, the exit code is what is left to
    // report.
    result.message = first.isEmpty() ? tr("ssh -G eindigde met code %1").arg(process.exitCode())
                                     : QString(first).replace(copyPath, configPath);
    return result;
}
