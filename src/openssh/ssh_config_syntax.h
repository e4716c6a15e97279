// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

// The client configuration cut into words exactly as OpenSSH's readconf.c cuts it, so that what the
// checker looks for and what the evaluator follows are what ssh itself sees: only LF ends a line,
// trailing " \t\r\n\f" is dropped, the keyword ends at white space, a quote or one "=", and the
// arguments are split like argv_split() (space and tab, single and double quotes, backslash escapes,
// a "#" at the start of a word ends the line).
namespace openssh {

struct ConfigLine {
    int number = 0;               // 1-based
    QString keyword;              // lower case; empty for blank and comment lines
    QString rest;                 // everything after the keyword and its separator (commands and Match read this)
    QStringList arguments;        // the words of `rest`
    bool missingArgument = false; // a keyword without anything after it (ssh rejects the line)
    bool invalidQuotes = false;   // an unterminated quote (ssh rejects the line)

    bool isDirective() const { return !keyword.isEmpty(); }
};

// One line (without its LF).
ConfigLine tokenizeLine(QStringView line, int number);

// Every line of a text; LF alone ends a line.
QList<ConfigLine> tokenizeText(QStringView text);

// The lines of tokenizeText() one at a time, for a reader that keeps little of each: the whole list
// of a large configuration is several times the size of its text.
class ConfigLineReader {
public:
    explicit ConfigLineReader(QStringView text) : m_text(text) {}

    // The next line into `line`; false after the last.
    bool next(ConfigLine& line);
    // Where the line last given by next() stands in the text (without its LF).
    qsizetype lineStart() const { return m_lineStart; }
    qsizetype lineLength() const { return m_lineLength; }

private:
    QStringView m_text;
    qsizetype m_start = 0;
    qsizetype m_lineStart = 0;
    qsizetype m_lineLength = 0;
    int m_number = 0;
};

// argv_split(): words split at space and tab, quotes removed, `\"`, `\'`, `\\` and `\ ` unescaped,
// a word starting with "#" ends the list when `stopAtComment`. Empty optional for an open quote.
std::optional<QStringList> splitArguments(QStringView text, bool stopAtComment = true);

// One criterion of a Match line, read with strdelim() as match_cfg_line() reads it.
struct MatchCriterion {
    QString attribute; // lower case, without "!"
    bool negated = false;
    std::optional<QString> argument;
};

// The criteria of a Match line (its `rest`). `ok` is false where ssh would reject the line
// (missing argument, unterminated quote, "all" combined with others).
struct MatchCriteria {
    QList<MatchCriterion> criteria;
    bool ok = true;
};
MatchCriteria parseMatchCriteria(QStringView rest);

// Does this Match line name "exec" (also as "!exec", in any case)? ssh -G would run that command.
bool matchLineRunsCommand(const ConfigLine& line);

// Does the text, or a file it includes (followed as ssh follows Include), hold a `Match exec` line?
// `ssh -G` on such a text runs commands.
bool configRunsCommand(QStringView text, const QString& homeDirectory);
// The same for the files the text includes only, not its own lines.
bool includedFilesRunCommand(QStringView text, const QString& homeDirectory);

// The text with the command of every `Match exec` of its own lines replaced by "false", which runs
// nothing of the user's and never matches; every other line and every line number stay. Included
// files are not changed.
QString withInertExec(QStringView text);

// The Include lines of a text, in order (their `number` is 0): the lines of tokenizeText() with that
// keyword, found without cutting every line into words.
QList<ConfigLine> includeLines(QStringView text);

// Include arguments resolved as ssh resolves them for a user configuration: "~" and "~/" against
// `homeDirectory`, a relative path against `homeDirectory`/.ssh, then globbed (sorted, missing files
// dropped). Returns the files in the order ssh reads them.
QStringList resolveInclude(const QString& argument, const QString& homeDirectory);
// More files than one Include pattern may name ("/*/*/*"); resolveInclude gives none for such a pattern.
inline constexpr size_t maxIncludedFiles = 4096;
// The same, saying when the pattern named too many files to follow.
struct ResolvedInclude {
    QStringList files;
    bool tooMany = false;
};
ResolvedInclude resolveIncludeWithin(const QString& argument, const QString& homeDirectory);

// The path an Include argument stands for before globbing ("~" and relative paths made absolute).
QString anchoredIncludePath(const QString& argument, const QString& homeDirectory);

// The text with the arguments of its Include lines made absolute as anchoredIncludePath() does, so a copy
// elsewhere includes what the original includes. Line numbers and every other line stay as they are.
QString anchorIncludes(const QString& text, const QString& homeDirectory);

// Quotes a word so that splitArguments() gives it back unchanged.
QString quoteArgument(const QString& word);

} // namespace openssh
