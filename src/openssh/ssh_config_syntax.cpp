// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_config_syntax.h"

#include "host_rules.h"
#include "file_manager.h"

#include <QDir>
#include <QFile>
#include <QSet>
#include <QVarLengthArray>

#include <glob.h>

namespace openssh {

namespace {

// readconf.c's WHITESPACE.
bool isWhiteSpace(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

qsizetype skipWhiteSpace(QStringView s, qsizetype from) {
    while (from < s.size() && isWhiteSpace(s[from]))
        ++from;
    return from;
}

// strdelim(): the next token of `s` from `pos`, moving `pos` past it; `pos` becomes -1 where the C code
// sets its pointer to NULL. No value where the C code returns NULL.
std::optional<QString> strdelim(QStringView s, qsizetype& pos, bool splitEquals) {
    if (pos < 0)
        return std::nullopt;
    const qsizetype old = pos;
    qsizetype i = pos;
    while (i < s.size() && !isWhiteSpace(s[i]) && s[i] != u'"' && !(splitEquals && s[i] == u'='))
        ++i;
    if (i == s.size()) {
        pos = -1;
        return s.mid(old).toString();
    }
    if (s[i] == u'"') {
        const qsizetype close = s.indexOf(u'"', i + 1);
        if (close < 0) {
            pos = -1;
            return std::nullopt;
        }
        QString token = s.mid(old, i - old).toString() + s.mid(i + 1, close - i - 1);
        pos = skipWhiteSpace(s, close + 1);
        return token;
    }
    const bool equalsSkipped = splitEquals && s[i] == u'=';
    QString token = s.mid(old, i - old).toString();
    pos = skipWhiteSpace(s, i + 1);
    if (splitEquals && pos < s.size() && s[pos] == u'=' && !equalsSkipped)
        pos = skipWhiteSpace(s, pos + 1);
    return token;
}

QString asciiLower(QString s) {
    for (QChar& c : s)
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    return s;
}

} // namespace

ConfigLine tokenizeLine(QStringView line, int number) {
    ConfigLine result;
    result.number = number;
    qsizetype end = line.size();
    while (end > 0 && (isWhiteSpace(line[end - 1]) || line[end - 1] == u'\f'))
        --end;
    const QStringView s = line.left(end);
    qsizetype pos = 0;
    std::optional<QString> keyword = strdelim(s, pos, true);
    if (keyword && keyword->isEmpty())
        keyword = strdelim(s, pos, true);
    if (!keyword || keyword->isEmpty() || keyword->startsWith(u'#'))
        return result;
    result.keyword = asciiLower(*keyword);
    if (pos >= 0)
        pos = skipWhiteSpace(s, pos);
    if (pos < 0 || pos >= s.size()) {
        result.missingArgument = true;
        return result;
    }
    result.rest = s.mid(pos).toString();
    if (auto words = splitArguments(result.rest))
        result.arguments = std::move(*words);
    else
        result.invalidQuotes = true;
    return result;
}

bool ConfigLineReader::next(ConfigLine& line) {
    if (m_start > m_text.size())
        return false;
    qsizetype end = m_text.indexOf(u'\n', m_start);
    if (end < 0)
        end = m_text.size();
    if (m_start == m_text.size() && end == m_start)
        return false; // the text ends with LF: no further line
    m_lineStart = m_start;
    m_lineLength = end - m_start;
    line = tokenizeLine(m_text.mid(m_start, end - m_start), ++m_number);
    m_start = end + 1;
    return true;
}

QList<ConfigLine> tokenizeText(QStringView text) {
    QList<ConfigLine> lines;
    ConfigLineReader reader(text);
    ConfigLine line;
    while (reader.next(line))
        lines.append(std::move(line));
    return lines;
}

std::optional<QStringList> splitArguments(QStringView s, bool stopAtComment) {
    QStringList words;
    qsizetype i = 0;
    while (i < s.size()) {
        if (s[i] == u' ' || s[i] == u'\t') {
            ++i;
            continue;
        }
        if (stopAtComment && s[i] == u'#')
            break;
        // Most words hold no quote and no escape: they are taken whole, at their own size (a string
        // grown a character at a time keeps spare room, and evaluators keep these words).
        qsizetype end = i;
        while (end < s.size() && s[end] != u' ' && s[end] != u'\t' && s[end] != u'\\' && s[end] != u'"' &&
               s[end] != u'\'')
            ++end;
        if (end == s.size() || s[end] == u' ' || s[end] == u'\t') {
            words.append(s.sliced(i, end - i).toString());
            i = end;
            continue;
        }
        QString word;
        QChar quote;
        for (; i < s.size(); ++i) {
            const QChar c = s[i];
            if (c == u'\\') {
                const QChar next = i + 1 < s.size() ? s[i + 1] : QChar();
                if (next == u'\'' || next == u'"' || next == u'\\' || (quote.isNull() && next == u' '))
                    ++i;
                word += s[i];
            } else if (quote.isNull() && (c == u' ' || c == u'\t')) {
                break;
            } else if (quote.isNull() && (c == u'"' || c == u'\'')) {
                quote = c;
            } else if (!quote.isNull() && c == quote) {
                quote = QChar();
            } else {
                word += c;
            }
        }
        if (i >= s.size() && !quote.isNull())
            return std::nullopt;
        words.append(word);
    }
    return words;
}

MatchCriteria parseMatchCriteria(QStringView rest) {
    MatchCriteria result;
    qsizetype pos = 0;
    int attributes = 0;
    while (true) {
        std::optional<QString> token = strdelim(rest, pos, true);
        if (!token || token->isEmpty())
            break;
        if (token->startsWith(u'#'))
            break;
        MatchCriterion criterion;
        criterion.negated = token->startsWith(u'!');
        criterion.attribute = asciiLower(criterion.negated ? token->mid(1) : *token);
        if (criterion.attribute == u"all") {
            const std::optional<QString> next = strdelim(rest, pos, true);
            if (attributes > 1 || (next && !next->isEmpty() && !next->startsWith(u'#')))
                result.ok = false;
            result.criteria.append(criterion);
            return result;
        }
        ++attributes;
        if (!rules::isArgumentlessMatchCriterion(criterion.attribute)) {
            std::optional<QString> argument = strdelim(rest, pos, true);
            if (!argument || argument->isEmpty() || argument->startsWith(u'#')) {
                result.ok = false;
                result.criteria.append(criterion);
                return result;
            }
            criterion.argument = std::move(argument);
        }
        result.criteria.append(criterion);
    }
    if (attributes == 0)
        result.ok = false;
    return result;
}

bool matchLineRunsCommand(const ConfigLine& line) {
    if (line.keyword != u"match")
        return false;
    // Read as ssh reads it, but every criterion counts: ssh may reach an exec that a stricter
    // reading would call unreachable.
    qsizetype pos = 0;
    while (true) {
        std::optional<QString> token = strdelim(line.rest, pos, true);
        if (!token)
            return false;
        if (token->isEmpty() || token->startsWith(u'#'))
            return false;
        const QString attribute = asciiLower(token->startsWith(u'!') ? token->mid(1) : *token);
        if (attribute == u"exec")
            return true;
        if (!rules::isArgumentlessMatchCriterion(attribute))
            strdelim(line.rest, pos, true); // the criterion's argument
    }
}

namespace {

// readconf.c's READCONF_MAX_DEPTH.
constexpr int kMaxIncludeDepth = 16;

// The next `word` (lower-case ASCII letters) in any ASCII case, as ssh compares keywords and Match
// criteria; QStringView::indexOf(Qt::CaseInsensitive) folds every character and is several times slower.
// The scan looks for the word's rarest letter (in English text) and compares the rest only there.
qsizetype indexOfAsciiWord(QStringView text, QStringView word, qsizetype from) {
    static constexpr QStringView rarestFirst = u"zqxjkvbpygfwmucldrhsnioate";
    qsizetype anchor = 0;
    for (qsizetype k = 1; k < word.size(); ++k)
        if (rarestFirst.indexOf(word[k]) < rarestFirst.indexOf(word[anchor]))
            anchor = k;
    const char16_t* data = text.utf16();
    const char16_t letter = word[anchor].unicode();
    const qsizetype last = text.size() - word.size() + anchor; // the anchor's last possible position
    for (qsizetype i = from + anchor; i <= last; ++i) {
        // OR 0x20 folds only 'A'-'Z' onto a lower-case letter.
        if ((data[i] | 0x20) != letter)
            continue;
        const char16_t* start = data + i - anchor;
        qsizetype k = 0;
        while (k < word.size() && (start[k] | 0x20) == word[k].unicode())
            ++k;
        if (k == word.size())
            return i - anchor;
    }
    return -1;
}

// Calls visit(line, begin, end) for every line (LF alone ends one; `line` without it) that holds one
// of `words` in any ASCII case, in order, until visit returns true. A line where a keyword or Match
// criterion of that name stands holds it, so those are the only lines a search for such keywords must cut
// into words: same result as visiting every line of tokenizeText(), on a large text in a fraction of the
// time.
template <typename Visit>
bool anyLineHolding(QStringView text, std::initializer_list<QStringView> words, Visit&& visit) {
    QVarLengthArray<qsizetype, 2> next;
    for (QStringView word : words)
        next.append(indexOfAsciiWord(text, word, 0));
    while (true) {
        qsizetype at = -1;
        for (qsizetype found : next)
            if (found >= 0 && (at < 0 || found < at))
                at = found;
        if (at < 0)
            return false;
        const qsizetype begin = at == 0 ? 0 : text.lastIndexOf(u'\n', at - 1) + 1;
        qsizetype end = text.indexOf(u'\n', at);
        if (end < 0)
            end = text.size();
        if (visit(text.sliced(begin, end - begin), begin, end))
            return true;
        qsizetype i = 0;
        for (QStringView word : words) {
            if (next[i] >= 0 && next[i] <= end)
                next[i] = indexOfAsciiWord(text, word, end + 1);
            ++i;
        }
    }
}

// Each file is read once: whether it holds Match exec does not depend on where it is included, and a
// file that includes itself several times would otherwise be read exponentially often.
bool textRunsCommand(QStringView text, const QString& home, int depth, QSet<QString>& seen, bool ownLines = true) {
    return anyLineHolding(text, {u"exec", u"include"}, [&](QStringView lineText, qsizetype, qsizetype) {
        const ConfigLine line = tokenizeLine(lineText, 0);
        if ((ownLines || depth > 0) && matchLineRunsCommand(line))
            return true;
        if (line.keyword == u"include" && depth < kMaxIncludeDepth) {
            for (const QString& argument : line.arguments) {
                for (const QString& path : resolveInclude(argument, home)) {
                    if (seen.contains(path))
                        continue;
                    seen.insert(path);
                    const auto included = readRegularFile(path, includeReadLimits);
                    if (included.ok() &&
                        textRunsCommand(QString::fromUtf8(included.value().bytes), home, depth + 1, seen))
                        return true;
                }
            }
        }
        return false;
    });
}

} // namespace

QList<ConfigLine> includeLines(QStringView text) {
    QList<ConfigLine> lines;
    anyLineHolding(text, {u"include"}, [&](QStringView lineText, qsizetype, qsizetype) {
        ConfigLine line = tokenizeLine(lineText, 0);
        if (line.keyword == u"include")
            lines.append(std::move(line));
        return false;
    });
    return lines;
}

bool configRunsCommand(QStringView text, const QString& homeDirectory) {
    QSet<QString> seen;
    return textRunsCommand(text, homeDirectory, 0, seen);
}

bool includedFilesRunCommand(QStringView text, const QString& homeDirectory) {
    QSet<QString> seen;
    return textRunsCommand(text, homeDirectory, 0, seen, false);
}

namespace {

// The Match line with the argument of each exec criterion replaced by "false".
QString inertMatchLine(QStringView lineText, const ConfigLine& line) {
    // `rest` ends where the line's trailing white space begins (never before its first unit).
    qsizetype trimmedEnd = lineText.size();
    while (trimmedEnd > 1 && QStringView(u" \t\r\n\f").contains(lineText[trimmedEnd - 1]))
        --trimmedEnd;
    const qsizetype restStart = trimmedEnd - line.rest.size();
    if (restStart < 0 || lineText.sliced(restStart, line.rest.size()) != line.rest)
        return QStringLiteral("Match exec false");
    QString rest = line.rest;
    QList<std::pair<qsizetype, qsizetype>> commands;
    qsizetype pos = 0;
    while (pos >= 0) {
        const std::optional<QString> token = strdelim(line.rest, pos, true);
        if (!token || token->isEmpty() || token->startsWith(u'#') || pos < 0)
            break;
        const QString attribute = asciiLower(token->startsWith(u'!') ? token->mid(1) : *token);
        if (rules::isArgumentlessMatchCriterion(attribute))
            continue;
        const qsizetype argumentStart = pos;
        if (!strdelim(line.rest, pos, true))
            break;
        if (attribute != u"exec")
            continue;
        qsizetype argumentEnd = pos < 0 ? line.rest.size() : pos;
        while (argumentEnd > argumentStart && (isWhiteSpace(line.rest[argumentEnd - 1]) || line.rest[argumentEnd - 1] == u'='))
            --argumentEnd;
        commands.append({argumentStart, argumentEnd});
    }
    for (qsizetype k = commands.size() - 1; k >= 0; --k)
        rest.replace(commands[k].first, commands[k].second - commands[k].first, u"false"_qs);
    return lineText.first(restStart) + rest + lineText.sliced(trimmedEnd);
}

} // namespace

QString withInertExec(QStringView text) {
    QString out;
    out.reserve(text.size());
    qsizetype start = 0;
    while (true) {
        qsizetype end = text.indexOf(u'\n', start);
        const bool last = end < 0;
        if (last)
            end = text.size();
        const QStringView lineText = text.sliced(start, end - start);
        const ConfigLine line = tokenizeLine(lineText, 0);
        if (matchLineRunsCommand(line))
            out += inertMatchLine(lineText, line);
        else
            out += lineText;
        if (last)
            break;
        out += u'\n';
        start = end + 1;
    }
    return out;
}

QString anchoredIncludePath(const QString& argument, const QString& homeDirectory) {
    if (argument == u"~")
        return homeDirectory;
    if (argument.startsWith(u"~/"))
        return homeDirectory + argument.mid(1);
    if (argument.startsWith(u'/') || argument.startsWith(u'~'))
        return argument; // absolute, or ~user (left to glob)
    return homeDirectory + u"/.ssh/" + argument;
}

QStringList resolveInclude(const QString& argument, const QString& homeDirectory) {
    return resolveIncludeWithin(argument, homeDirectory).files;
}

ResolvedInclude resolveIncludeWithin(const QString& argument, const QString& homeDirectory) {
    const QString path = anchoredIncludePath(argument, homeDirectory);
    glob_t found{};
    const int flags = path.startsWith(u'~') ? GLOB_TILDE : 0;
    ResolvedInclude resolved;
    // A pattern that names this many files is no configuration: it is not followed.
    if (::glob(QFile::encodeName(path).constData(), flags, nullptr, &found) == 0) {
        resolved.tooMany = found.gl_pathc > maxIncludedFiles;
        for (size_t i = 0; !resolved.tooMany && i < found.gl_pathc; ++i)
            resolved.files.append(QFile::decodeName(found.gl_pathv[i]));
    }
    globfree(&found);
    return resolved;
}

QString anchorIncludes(const QString& text, const QString& homeDirectory) {
    QString anchoredText;
    qsizetype copied = 0; // text before this is in anchoredText
    anyLineHolding(text, {u"include"}, [&](QStringView lineText, qsizetype begin, qsizetype end) {
        const ConfigLine line = tokenizeLine(lineText, 0);
        if (line.keyword != u"include" || line.invalidQuotes)
            return false;
        bool changed = false;
        QStringList anchored;
        for (const QString& argument : line.arguments) {
            const QString path = anchoredIncludePath(argument, homeDirectory);
            changed |= path != argument;
            anchored.append(quoteArgument(path));
        }
        if (changed) {
            anchoredText += QStringView(text).sliced(copied, begin - copied);
            anchoredText += u"Include " + anchored.join(u' ') + (lineText.endsWith(u'\r') ? u"\r"_qs : QString());
            copied = end;
        }
        return false;
    });
    if (copied == 0)
        return text;
    anchoredText += QStringView(text).sliced(copied);
    return anchoredText;
}

QString quoteArgument(const QString& word) {
    QString quoted = u"\""_qs;
    for (QChar c : word) {
        if (c == u'"' || c == u'\\')
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

} // namespace openssh
