// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_config_parser.h"

#include "host_rules.h"
#include "ssh_keywords.h"
#include "ssh_source_layout.h"
#include "text.h"
#include "text_scan.h"
#include "uuid.h"

#include <QHash>
#include <QSet>
#include <QStringEncoder>
#include <QVarLengthArray>

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr bool isAsciiUpper(char16_t c) {
    return c >= u'A' && c <= u'Z';
}
constexpr bool isAsciiLetter(char16_t c) {
    return isAsciiUpper(c) || (c >= u'a' && c <= u'z');
}
constexpr bool isAsciiDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// OpenSSH's classes (text.h) with a shortcut for printable ASCII, which is nearly every character of
// a configuration and belongs to none of them.
constexpr bool isPrintableAscii(char16_t c) {
    return c > 0x20 && c < 0x7F;
}
inline bool isConfigSpace(char16_t c) {
    return !isPrintableAscii(c) && text::isConfigSpace(c);
}

// OpenSSH ends a keyword at space, tab, CR or "=", and skips those with at most one "=" among them
// before the arguments.
[[gnu::always_inline]] inline QStringView skipSeparator(QStringView rest) {
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n && isConfigSpace(rest[i].unicode()))
        ++i;
    if (i < n && rest[i] == u'=') {
        ++i;
        while (i < n && isConfigSpace(rest[i].unicode()))
            ++i;
    }
    return rest.sliced(i);
}

// Does a keyword that fills `t` up to `at` end there, as OpenSSH ends keywords?
inline bool keywordEndsAt(QStringView t, qsizetype at) {
    if (at >= t.size())
        return false;
    const char16_t next = t[at].unicode();
    return next == u'=' || isConfigSpace(next);
}

// The keyword that opens a block, in any case and followed by a separator; each takes arguments, so
// the keyword alone on its line is not one (OpenSSH rejects it).
[[gnu::always_inline]] inline std::optional<SSHBlockKind> blockKeyword(QStringView t) {
    // Most lines fail on the first letter, before the calls.
    const char16_t first = t.isEmpty() ? 0 : char16_t(t[0].unicode() | 0x20);
    static constexpr QStringView host = u"host";
    static constexpr QStringView match = u"match";
    if (first == u'h' && keywordEndsAt(t, host.size()) && text::startsWithLowerAscii(t, host))
        return SSHBlockKind::host;
    // A Match line without criteria opens no block (OpenSSH rejects it): written back as "Match " it
    // would not read as one again.
    if (first == u'm' && keywordEndsAt(t, match.size()) && text::startsWithLowerAscii(t, match) &&
        !skipSeparator(t.sliced(match.size())).isEmpty())
        return SSHBlockKind::match;
    return std::nullopt;
}

constexpr qsizetype keywordLength(SSHBlockKind kind) {
    return kind == SSHBlockKind::host ? 4 : 5;
}

// SSHConfigParser::needsQuotes, inline for the writer, which asks for every value and pattern.
[[gnu::always_inline]] inline bool valueNeedsQuotes(QStringView value) {
    const char16_t* data = value.utf16();
    const qsizetype n = value.size();
    if (n > 0 && data[0] == u'#')
        return true;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (c == u' ' || c == u'\t' || c == u'"' || c == u'\'')
            return true;
    }
    return false;
}

// OpenSSH skips one "=" (and the white space after it) in front of a line's keyword: "=Host b" is
// "Host b". `t` is a trimmed line.
inline QStringView atKeyword(QStringView t) {
    if (t.isEmpty() || t.front() != u'=')
        return t;
    qsizetype i = 1;
    while (i < t.size() && isConfigSpace(t[i].unicode()))
        ++i;
    return t.sliced(i);
}

// Could the arguments hold a quote, an escape or a comment? Most lines hold none of them.
inline bool hasArgumentSyntax(QStringView arguments) {
    for (QChar qc : arguments) {
        const char16_t c = qc.unicode();
        if (c == u'#' || c == u'"' || c == u'\'' || c == u'\\')
            return true;
    }
    return false;
}

// Where an inline comment starts among OpenSSH's arguments: at the first word that begins with "#"
// outside quotes; -1 for none.
qsizetype inlineCommentAt(QStringView arguments) {
    const char16_t* data = arguments.utf16();
    const qsizetype n = arguments.size();
    bool atWordStart = true;
    char16_t quote = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = data[i];
        if (quote == 0 && text::isWordSeparator(c)) {
            atWordStart = true;
            continue;
        }
        if (atWordStart && quote == 0 && c == u'#')
            return i;
        atWordStart = false;
        if (c == u'\\' && i + 1 < n)
            ++i;
        else if (quote == 0 && (c == u'"' || c == u'\''))
            quote = c;
        else if (quote != 0 && c == quote)
            quote = 0;
    }
    return -1;
}

// The text of a value that is one quoted argument and nothing else, as OpenSSH reads it; none for any
// other value (several words, no quotes, an unterminated or empty quote).
std::optional<QString> unquotedArgument(QStringView value) {
    const qsizetype n = value.size();
    if (n < 3 || (value[0] != u'"' && value[0] != u'\''))
        return std::nullopt;
    const QChar quote = value[0];
    QString out;
    out.reserve(n - 2);
    for (qsizetype i = 1; i < n; ++i) {
        const QChar c = value[i];
        if (c == u'\\' && i + 1 < n && (value[i + 1] == u'"' || value[i + 1] == u'\'' || value[i + 1] == u'\\')) {
            out.append(value[++i]);
            continue;
        }
        if (c == quote)
            return i == n - 1 ? std::optional<QString>(std::move(out)) : std::nullopt;
        out.append(c);
    }
    return std::nullopt;
}

// The trimmed arguments split off from an inline comment: the value and the comment (from its "#").
struct ArgumentsAndComment {
    QStringView value;
    QStringView comment;
};
inline ArgumentsAndComment splitInlineComment(QStringView arguments) {
    const qsizetype at = hasArgumentSyntax(arguments) ? inlineCommentAt(arguments) : -1;
    if (at < 0)
        return {arguments, {}};
    return {text::trimmedWordSeparators(arguments.first(at)), arguments.sliced(at)};
}

// The words after the keyword and its separator, split where OpenSSH splits its arguments: at spaces
// and tabs, but not inside quotes or after a backslash, so `"a  b"` stays one pattern with both
// spaces. Each word is read as OpenSSH reads it, without its quotes; "*" when there are none. The
// arguments end at an inline comment, which goes to `comment`.
QStringList parseHostPatterns(QStringView arguments, QString& comment) {
    comment.clear();
    if (!hasArgumentSyntax(arguments)) {
        QVarLengthArray<QStringView, 8> words;
        const char16_t* data = arguments.utf16();
        const qsizetype n = arguments.size();
        qsizetype i = 0;
        while (i < n) {
            while (i < n && text::isWordSeparator(data[i]))
                ++i;
            if (i == n)
                break;
            const qsizetype start = i;
            while (i < n && !text::isWordSeparator(data[i]))
                ++i;
            words.append(arguments.sliced(start, i - start));
        }
        if (words.isEmpty())
            return {QStringLiteral("*")};
        QStringList patterns;
        patterns.reserve(words.size());
        for (QStringView w : words)
            patterns.append(w.toString());
        return patterns;
    }
    const ArgumentsAndComment parts = splitInlineComment(arguments);
    comment = parts.comment.toString();
    QStringList patterns;
    const QStringView args = parts.value;
    const qsizetype n = args.size();
    qsizetype i = 0;
    while (i < n) {
        while (i < n && text::isWordSeparator(args[i].unicode()))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        QString word;
        char16_t quote = 0;
        bool hadQuotes = false;
        for (; i < n; ++i) {
            const char16_t c = args[i].unicode();
            if (c == u'\\' && i + 1 < n) {
                const char16_t next = args[i + 1].unicode();
                if (next == u'"' || next == u'\'' || next == u'\\' || (quote == 0 && next == u' ')) {
                    word.append(QChar(next));
                    ++i;
                } else {
                    word.append(QChar(c));
                }
            } else if (quote == 0 && text::isWordSeparator(c)) {
                break;
            } else if (quote == 0 && (c == u'"' || c == u'\'')) {
                quote = c;
                hadQuotes = true;
            } else if (quote != 0 && c == quote) {
                quote = 0;
            } else {
                word.append(QChar(c));
            }
        }
        // An unterminated quote or an empty word is an error to OpenSSH; kept as written, it stays one.
        if (quote != 0 || (hadQuotes && word.isEmpty()))
            word = args.sliced(start, i - start).toString();
        patterns.append(std::move(word));
    }
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return patterns;
}

// The line after one "#" and one space, if it is a comment; every caller trims the result, so only the
// leading white space needs skipping here.
QStringView uncomment(QStringView line) {
    qsizetype begin = 0;
    while (begin < line.size() && isConfigSpace(line[begin].unicode()))
        ++begin;
    QStringView t = line.sliced(begin);
    if (!t.startsWith(u'#'))
        return line;
    t = t.sliced(1);
    if (t.startsWith(u' '))
        t = t.sliced(1);
    return t;
}

// Is `key` one whose arguments are the rest of the line as it stands? Only names ending in "command"
// can be, which spares nearly every line the comparison.
inline bool takesRestOfLine(QStringView key) {
    return key.size() >= 12 && (key.back() == u'd' || key.back() == u'D') && SSHKeywords::takesRestOfLine(key);
}

// `t` is a trimmed line. The keyword is "^[A-Za-z][A-Za-z0-9]*$" and ends at the line's end or where
// OpenSSH ends a keyword. Its length, or 0 when `t` is no option line.
[[gnu::always_inline]] inline qsizetype optionKeywordLength(QStringView t) {
    const char16_t* data = t.utf16();
    const qsizetype n = t.size();
    if (n == 0 || !isAsciiLetter(data[0]))
        return 0;
    const qsizetype end = text_scan::alphanumericPrefix(data, n);
    return end < n && !keywordEndsAt(t, end) ? 0 : end;
}

// Appends the option to `items`; false, appending nothing, when `t` is no option line.
template <typename Items>
[[gnu::always_inline]] inline bool appendOption(QStringView t, text_scan::StringPool& pool, Items& items) {
    // One "=" may stand in front of the keyword.
    t = atKeyword(t);
    const qsizetype end = optionKeywordLength(t);
    if (end == 0)
        return false;
    const QStringView key = t.first(end);
    // No trimming of the value: `t` ends trimmed and the separator skip leaves none in front.
    const QStringView arguments = skipSeparator(t.sliced(end));
    if (!hasArgumentSyntax(arguments) || takesRestOfLine(key)) {
        items.append(SSHOption{newUuid(), pool.key(key), pool.value(arguments)});
        return true;
    }
    const ArgumentsAndComment parts = splitInlineComment(arguments);
    SSHOption option{newUuid(), pool.key(key), QString(), parts.comment.toString()};
    if (std::optional<QString> unquoted = unquotedArgument(parts.value)) {
        option.value = std::move(*unquoted);
        option.quoted = true;
    } else {
        option.value = pool.value(parts.value);
    }
    items.append(std::move(option));
    return true;
}

// "^[A-Z0-9][A-Z0-9 _\-/]*$" with at least one letter.
bool isHeadingText(QStringView s) {
    if (s.isEmpty())
        return false;
    const char16_t first = s.front().unicode();
    if (!isAsciiUpper(first) && !isAsciiDigit(first))
        return false;
    bool hasLetter = false;
    for (QChar qc : s) {
        const char16_t c = qc.unicode();
        if (isAsciiUpper(c))
            hasLetter = true;
        else if (!isAsciiDigit(c) && c != u' ' && c != u'_' && c != u'-' && c != u'/')
            return false;
    }
    return hasLetter;
}

std::optional<QString> parseSectionHeading(QStringView trimmedLine) {
    if (!trimmedLine.startsWith(u'#'))
        return std::nullopt;
    const QStringView rest = text_scan::trimmedConfigLine(trimmedLine.sliced(1));
    static constexpr QStringView groupKeyword = u"group:";
    // The heading class fails on the first character of most comments, so it goes first.
    if (rest.isEmpty() || !isHeadingText(rest) || text::startsWithLowerAscii(rest, groupKeyword))
        return std::nullopt;
    // The only white space the heading class admits is U+0020.
    QString name;
    name.reserve(rest.size());
    bool inSpace = false;
    for (QChar c : rest) {
        if (c == u' ') {
            inSpace = true;
            continue;
        }
        if (inSpace)
            name.append(u' ');
        inSpace = false;
        name.append(c);
    }
    return name;
}

// Calls `f` with each label of a group comment ("# Group: a, b"), in order; not at all for any other
// line. The grammar is the one the editor state and the host form read groups with.
template <typename F> void forEachGroupLabel(QStringView trimmedLine, F&& f) {
    if (const std::optional<QStringView> list = rules::groupListOfComment(trimmedLine))
        rules::forEachGroupLabel(*list, f);
}

void addGroup(const QString& label, QStringList& list) {
    const QStringView t = text_scan::trimmedConfigLine(label);
    if (t.isEmpty())
        return;
    for (const QString& existing : list)
        if (text_scan::equalsIgnoringCase(existing, t))
            return;
    list.append(t.size() == label.size() ? label : t.toString());
}

// Closes the runs with an end mark, notes each run's line end, and keeps the text in UTF-8 with the
// runs' places in it. False when the text does not survive UTF-8 (a lone surrogate).
bool finishLayout(SSHSourceLayout& layout, QStringView source) {
    using Run = SSHSourceLayout::Run;
    QList<Run>& runs = layout.runs;
    const qsizetype size = source.size();
    runs.append(Run{quint32(size), 0, -1, -1, SSHSourceLayout::RunKind::body, 0});
    const char16_t* data = source.utf16();
    // The last run ends the text, with a line that has no line end (empty after a final LF).
    for (qsizetype k = 0; k + 2 < runs.size(); ++k) {
        const qsizetype begin = runs[k].begin16;
        const qsizetype end = runs[k + 1].begin16;
        // A CR right before the last LF belongs to the line end, as the parser cuts lines.
        if (end > begin && data[end - 1] == u'\n')
            runs[k].terminator = (end - 2 >= begin && data[end - 2] == u'\r') ? 2 : 1;
    }
    // The text in UTF-8, and each run's place in it, in one pass: four ASCII units at a time, which is
    // nearly all of a configuration, into a buffer as long as the text; it grows only for the rest.
    QByteArray& text = layout.text;
    text = QByteArray(size, Qt::Uninitialized);
    text_scan::adviseHugePages(text.data(), size_t(size));
    char* out = text.data();
    qsizetype capacity = size;
    qsizetype at8 = 0;
    auto ensure = [&](qsizetype bytes) {
        if (at8 + bytes <= capacity)
            return;
        capacity = qMax(at8 + bytes, capacity + capacity / 8 + 16);
        text.resize(capacity);
        out = text.data();
    };
    for (qsizetype k = 0; k + 1 < runs.size(); ++k) {
        runs[k].begin8 = quint32(at8);
        qsizetype i = runs[k].begin16;
        const qsizetype end = runs[k + 1].begin16;
        if (QtPrivate::isAscii(QStringView(data + i, end - i))) {
            ensure(end - i);
            char* to = out + at8;
            const char16_t* from = data + i;
            for (qsizetype j = 0, n = end - i; j < n; ++j)
                to[j] = char(from[j]);
            at8 += end - i;
            continue;
        }
        while (i < end) {
            const char16_t c = data[i++];
            ensure(4);
            if (c < 0x80) {
                out[at8++] = char(c);
            } else if (c < 0x800) {
                out[at8++] = char(0xC0 | (c >> 6));
                out[at8++] = char(0x80 | (c & 0x3F));
            } else if (c < 0xD800 || c > 0xDFFF) {
                out[at8++] = char(0xE0 | (c >> 12));
                out[at8++] = char(0x80 | ((c >> 6) & 0x3F));
                out[at8++] = char(0x80 | (c & 0x3F));
            } else if (c < 0xDC00 && i < end && data[i] >= 0xDC00 && data[i] <= 0xDFFF) {
                const char32_t u = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(data[i++]) - 0xDC00);
                out[at8++] = char(0xF0 | (u >> 18));
                out[at8++] = char(0x80 | ((u >> 12) & 0x3F));
                out[at8++] = char(0x80 | ((u >> 6) & 0x3F));
                out[at8++] = char(0x80 | (u & 0x3F));
            } else {
                // A lone surrogate has no UTF-8 form.
                return false;
            }
        }
    }
    runs.last().begin8 = quint32(at8);
    text.resize(at8);
    if (text.capacity() > at8 + at8 / 8)
        text.squeeze();
    if (runs.capacity() > runs.size() + runs.size() / 4)
        runs.squeeze();
    return true;
}

} // namespace

qsizetype SSHConfigParser::newOptionPosition(const SSHHost& host) {
    qsizetype at = 0;
    for (qsizetype i = host.items.size() - 1; i >= 0; --i)
        if (std::holds_alternative<SSHOption>(host.items[i])) {
            at = i + 1;
            break;
        }
    while (at < host.items.size() && std::holds_alternative<SSHCommentItem>(host.items[at]))
        ++at;
    return at;
}

std::optional<SSHLineTokens> SSHConfigParser::lineTokens(QStringView line) {
    const QStringView trimmedLine = text_scan::trimmedConfigLine(line);
    const QStringView t = atKeyword(trimmedLine);
    if (t.isEmpty() || !isAsciiLetter(t.front().unicode()))
        return std::nullopt;
    const qsizetype end = text_scan::alphanumericPrefix(t.utf16(), t.size());
    if (end < t.size() && !keywordEndsAt(t, end))
        return std::nullopt;
    auto offset = [&](QStringView part) { return qsizetype(part.utf16() - line.utf16()); };
    SSHLineTokens tokens;
    tokens.keywordStart = offset(t);
    tokens.keywordLength = end;
    const QStringView key = t.first(end);
    const QStringView arguments = skipSeparator(t.sliced(end));
    tokens.valueStart = offset(arguments);
    tokens.valueLength = arguments.size();
    if (takesRestOfLine(key) || (key.size() == 5 && text::startsWithLowerAscii(key, u"match")))
        return tokens;
    const ArgumentsAndComment parts = splitInlineComment(arguments);
    tokens.valueLength = parts.value.size();
    if (!parts.comment.isEmpty()) {
        tokens.commentStart = offset(parts.comment);
        tokens.commentLength = parts.comment.size();
    }
    return tokens;
}

std::optional<SSHLineTokens> SSHConfigParser::commentedLineTokens(QStringView line) {
    const QStringView rest = uncomment(line);
    if (rest.utf16() == line.utf16())
        return std::nullopt;
    std::optional<SSHLineTokens> tokens = lineTokens(rest);
    if (!tokens)
        return std::nullopt;
    const qsizetype shift = rest.utf16() - line.utf16();
    tokens->keywordStart += shift;
    tokens->valueStart += shift;
    if (tokens->commentStart >= 0)
        tokens->commentStart += shift;
    return tokens;
}

QString SSHConfigParser::quotedArgument(QStringView value) {
    QString out;
    out.reserve(value.size() + 2);
    out.append(u'"');
    for (QChar c : value) {
        if (c == u'"' || c == u'\\')
            out.append(u'\\');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

bool SSHConfigParser::needsQuotes(QStringView value) {
    return valueNeedsQuotes(value);
}

std::size_t SSHConfigParser::workingMemoryFor(qint64 fileBytes) {
    // The decoded text (two bytes a character), the document (about ten: some hundred thousand small
    // strings and lists for a large file), the layout's UTF-8 copy and a rendered text.
    return fileBytes > 0 ? std::size_t(fileBytes) * 14 : 0;
}

SSHConfigParser::ParseResult SSHConfigParser::parse(QStringView source) const {
    ParseResult result;
    SSHConfigDocument& document = result.document;
    text_scan::StringPool pool;
    // The blocks and the open block's items grow here and move into lists of exactly their size.
    text_scan::RelocatingBuffer<SSHHost> hosts;
    text_scan::RelocatingBuffer<SSHHostItem> scratch;
    // The block that takes the lines read now, and the last live block (the one OpenSSH applies live
    // lines to); -1 for the part before the first block.
    qsizetype current = -1;
    qsizetype lastLive = -1;
    QStringList pendingGroups;
    QStringList groups;
    QStringList previousGroups;
    QString currentHeading;
    bool hasHeading = false;
    // The groups of a block without group comments of its own, which is most blocks: just the heading,
    // built once per heading and shared by all of them.
    QStringList headingGroups;
    bool headingGroupsReady = false;

    // Which part of the document each line went to, as runs of lines (ssh_source_layout.h).
    using Layout = SSHSourceLayout;
    auto layout = std::make_shared<Layout>();
    QList<Layout::Run>& runs = layout->runs;
    // Heading and group comment lines belong to the block they label, which the next block line names.
    constexpr qint32 kPendingOwner = -2;
    QVarLengthArray<qsizetype, 8> pendingRuns;
    qsizetype lineBegin = 0;
    // About one run per block and a block every ten lines or so: a first guess that spares most regrowth.
    runs.reserve(source.size() / 256 + 16);
    auto mark = [&](Layout::RunKind kind, qint32 owner, qint32 payload = -1) __attribute__((always_inline)) {
        if (kind == Layout::RunKind::body && !runs.isEmpty()) {
            const Layout::Run& last = runs.constLast();
            if (last.owner == owner && (last.kind == Layout::RunKind::body || last.kind == Layout::RunKind::block))
                return;
        }
        runs.append(Layout::Run{quint32(lineBegin), 0, owner, payload, kind, 0});
    };
    auto markGrouping = [&](Layout::RunKind kind, QStringList payload) {
        pendingRuns.append(runs.size());
        mark(kind, kPendingOwner, qint32(layout->payloads.size()));
        layout->payloads.append(std::move(payload));
    };

    auto finishBlock = [&] {
        if (current >= 0)
            scratch.moveInto(hosts[current].items, true);
    };

    auto setHeading = [&](QString&& heading) {
        currentHeading = std::move(heading);
        hasHeading = true;
        headingGroupsReady = false;
        markGrouping(Layout::RunKind::heading, QStringList{currentHeading});
    };

    // `t` starts with the block keyword of `kind`.
    auto openBlock = [&](QStringView t, SSHBlockKind kind, bool enabled) {
        finishBlock();
        SSHHost& block = hosts.appendDefault();
        block.id = newUuid();
        const QStringView arguments = skipSeparator(t.sliced(keywordLength(kind)));
        if (kind == SSHBlockKind::host)
            block.patterns = parseHostPatterns(arguments, block.comment);
        else
            block.criteria = arguments.toString();
        block.kind = kind;
        block.isEnabled = enabled;
        if (pendingGroups.isEmpty()) {
            if (!headingGroupsReady) {
                QStringList list;
                if (hasHeading)
                    addGroup(currentHeading, list);
                headingGroups = std::move(list);
                headingGroupsReady = true;
            }
            block.groups = headingGroups;
        } else {
            groups.clear();
            if (hasHeading)
                addGroup(currentHeading, groups);
            for (const QString& label : std::as_const(pendingGroups))
                addGroup(label, groups);
            pendingGroups.clear();
            // Consecutive blocks with equal groups share one list instead of holding equal copies.
            if (groups != previousGroups)
                previousGroups = QStringList(groups.cbegin(), groups.cend());
            block.groups = previousGroups;
        }
        current = hosts.size() - 1;
        if (enabled)
            lastLive = current;
        for (qsizetype r : pendingRuns)
            runs[r].owner = qint32(current);
        pendingRuns.clear();
        mark(Layout::RunKind::block, qint32(current));
    };

    // A live line ends a disabled block: OpenSSH reads it, and what follows up to the next block, as
    // part of the last live block (or of the part before the first block), so that is where it goes.
    // The disabled block keeps only its commented lines and is written after them.
    auto resumeLiveBlock = [&] {
        finishBlock();
        current = lastLive;
        if (current >= 0) {
            for (SSHHostItem& item : hosts[current].items)
                scratch.append(std::move(item));
            hosts[current].items.clear();
        }
    };

    auto addLabels = [&](QStringView trimmedComment) {
        QStringList labels;
        forEachGroupLabel(trimmedComment, [&](QStringView label) {
            const QString& value = pool.value(label);
            addGroup(value, pendingGroups);
            labels.append(value);
        });
        if (labels.isEmpty())
            return false;
        markGrouping(Layout::RunKind::labels, std::move(labels));
        return true;
    };

    // A comment in column 1 that is a section heading or declares groups; false for any other.
    auto takeGroupingComment = [&](QStringView t) {
        // Headings start with a capital or a digit and group comments with "group:" (non-ASCII letters
        // are left to the full checks); the usual prose comment needs neither look.
        qsizetype i = 1;
        while (i < t.size() && t[i] == u' ')
            ++i;
        if (i < t.size()) {
            const char16_t c = t[i].unicode();
            if (c < 0x80 && !isAsciiUpper(c) && !isAsciiDigit(c) && (c | 0x20) != u'g' && !text::isTrimCharacter(c))
                return false;
        }
        if (auto heading = parseSectionHeading(t)) {
            setHeading(std::move(*heading));
            return true;
        }
        return addLabels(t);
    };

    document.lineEnd = text::lineEndOf(source);
    const char16_t* const data = source.utf16();
    const qsizetype size = source.size();
    qsizetype lineStart = 0;
    qint64 number = 0;
    // Lines as text::splitFileLines cuts them, without materialising the list of lines.
    while (lineStart <= size) {
        const qsizetype lineFeed = text_scan::findLineFeed(data, lineStart, size);
        qsizetype lineEnd = lineFeed;
        if (lineFeed < size && lineFeed > lineStart && data[lineFeed - 1] == u'\r')
            --lineEnd;
        const QStringView line = source.sliced(lineStart, lineEnd - lineStart);
        lineBegin = lineStart;
        lineStart = lineFeed + 1;
        ++number;

        const QStringView t = text_scan::trimmedConfigLine(line);
        if (t.isEmpty()) {
            if (current >= 0)
                scratch.append(SSHBlankItem{});
            else
                document.globalItems.append(SSHBlankItem{});
            mark(Layout::RunKind::body, qint32(current));
            continue;
        }

        if (t.front() != u'#') {
            if (const auto kind = blockKeyword(atKeyword(t))) {
                openBlock(atKeyword(t), *kind, true);
                continue;
            }
            if (current >= 0 && !hosts[current].isEnabled)
                resumeLiveBlock();
            mark(Layout::RunKind::body, qint32(current));
            if (current < 0) {
                // As written, but for CRs at its end: OpenSSH strips them, and written back before the
                // line's LF they would be read as a CR LF line end.
                QStringView text = line;
                while (text.endsWith(u'\r'))
                    text.chop(1);
                document.globalItems.append(SSHDirectiveItem{text.toString()});
            } else if (!appendOption(t, pool, scratch)) {
                result.errors.append(SSHParseError{number, SSHConfigParser::tr("Ongeldige host-regel: %1").arg(t)});
                layout->unreadBlocks.append(qint32(current));
                scratch.append(SSHCommentItem{QString(u"# " % t)});
            }
            continue;
        }

        // The uncommented, trimmed line; equal to trimmedConfigLine(uncomment(line)) because `t` starts
        // where the line's leading space ends.
        const QStringView uncommented = text_scan::trimmedConfigLine(uncomment(t));
        if (const auto kind = blockKeyword(atKeyword(uncommented))) {
            openBlock(atKeyword(uncommented), *kind, false);
            continue;
        }
        const bool inColumnOne = line.front() == u'#';

        if (current >= 0) {
            if (inColumnOne && takeGroupingComment(t))
                continue;
            mark(Layout::RunKind::body, qint32(current));
            if (hosts[current].isEnabled) {
                scratch.append(SSHCommentItem{t.toString()});
            } else if (uncommented.isEmpty()) {
                scratch.append(SSHBlankItem{});
            } else if (uncommented.front() == u'#') {
                scratch.append(SSHCommentItem{uncommented.toString()});
            } else if (!appendOption(uncommented, pool, scratch)) {
                result.errors.append(
                    SSHParseError{number, SSHConfigParser::tr("Ongeldige disabled host-regel: %1").arg(t)});
                layout->unreadBlocks.append(qint32(current));
                scratch.append(SSHCommentItem{QString(u"# " % t)});
            }
            continue;
        }

        if (addLabels(t)) {
            // labels the next block
        } else if (auto heading = inColumnOne ? parseSectionHeading(t) : std::nullopt) {
            setHeading(std::move(*heading));
        } else {
            document.globalItems.append(SSHCommentItem{t.toString()});
            mark(Layout::RunKind::body, -1);
        }
    }

    finishBlock();
    hosts.moveInto(document.hosts, false);
    // Group comments with no block after them declare groups that no block has (yet).
    for (const QString& label : std::as_const(pendingGroups))
        document.globalItems.append(SSHCommentItem{QString(u"# Group: " % label)});

    for (qsizetype r : pendingRuns)
        runs[r].owner = qint32(document.hosts.size());
    // Offsets are kept in 32 bits; a larger text is written in the normalised form.
    // Live lines after a disabled block go back to an earlier block, so the order is not kept.
    std::sort(layout->unreadBlocks.begin(), layout->unreadBlocks.end());
    if (size < qsizetype(UINT32_MAX) && finishLayout(*layout, source)) {
        layout->globalItems = document.globalItems;
        layout->hosts = document.hosts;
        layout->lineEnd = document.lineEnd;
        document.layout.data = std::move(layout);
    }
    return result;
}

namespace {

// The writer's fixed texts as constants: a literal turned into a view at run time is measured with a
// search for its terminator, once per use.
constexpr QStringView kCommentMark = u"# ";
constexpr QStringView kSpace = u" ";
constexpr QStringView kGroupPrefix = u"# Group: ";
constexpr QStringView kHostKeyword = u"Host ";
constexpr QStringView kMatchKeyword = u"Match ";
constexpr QStringView kCrLf = u"\r\n";
constexpr QStringView kSeparator = u"= ";
constexpr QStringView kIndent = u"  ";
constexpr QStringView kSpacedSeparator = u" = ";

template <typename Sink> class LineWriter {
public:
    LineWriter(Sink& sink, LineEnd lineEnd) : m_sink(sink), m_crLf(lineEnd == LineEnd::crLf) {}

    [[gnu::always_inline]] void beginLine() {
        if (m_lineCount > 0) {
            if (m_pending == 2 || (m_pending == 0 && m_crLf))
                m_sink.put(kCrLf);
            else
                m_sink.put(u'\n');
        }
        ++m_lineCount;
        m_lastEmpty = true;
        m_pending = 0;
        m_anyAdded = m_anyAdded || m_adding;
    }
    // Lines written as they stood in a parsed text (UTF-8), followed by the line end they had there
    // (or the document's, when they ended the text).
    void putRun(QByteArrayView bytes, qsizetype utf16Size, quint8 terminator) {
        const bool adding = m_adding;
        m_adding = false;
        beginLine();
        m_adding = adding;
        m_sink.putUtf8(bytes, utf16Size);
        if (!bytes.isEmpty())
            m_lastEmpty = bytes.back() == '\n';
        m_pending = terminator;
    }
    bool lastLineEmpty() const { return m_lastEmpty; }
    // Whether the lines begun from now on are new ones rather than lines of the parsed text.
    void setAdding(bool adding) { m_adding = adding; }
    // Whether any line written so far was a new one.
    bool addedLines() const { return m_anyAdded; }
    [[gnu::always_inline]] void put(QStringView s) {
        if (!s.isEmpty())
            m_lastEmpty = false;
        m_sink.put(s);
    }
    void emptyLine() { beginLine(); }
    void separate() {
        if (m_lineCount > 0 && !m_lastEmpty)
            emptyLine();
    }

private:
    Sink& m_sink;
    bool m_crLf;
    qsizetype m_lineCount = 0;
    bool m_lastEmpty = true;
    // The line end owed to the last line: 0 the document's, 1 LF, 2 CR LF.
    quint8 m_pending = 0;
    bool m_adding = true;
    bool m_anyAdded = false;
};

bool beginsWith(QStringView s, char16_t c) {
    return !s.isEmpty() && s.front() == c;
}

template <typename Sink> void putComment(LineWriter<Sink>& w, QStringView stored) {
    const QStringView t = text_scan::trimmedConfigLine(stored);
    if (!beginsWith(t, u'#'))
        w.put(kCommentMark);
    w.put(t);
}

// A comment in column 1 that reads as a section heading (or a group comment) is not kept as a line:
// it becomes a group of the blocks after it. Lines that were not one when read (an indented "# PROD"
// before the first block, a capitals-only option of a disabled block) would vanish on the next read,
// so they get one leading space, which keeps them what they were; OpenSSH reads them the same either
// way.
bool isGroupComment(QStringView trimmedLine) {
    bool hasLabel = false;
    forEachGroupLabel(trimmedLine, [&](QStringView) { hasLabel = true; });
    return hasLabel;
}

bool readsAsGroupingComment(QStringView trimmedLine) {
    return parseSectionHeading(trimmedLine) || isGroupComment(trimmedLine);
}

bool disabledOptionReadsAsGroupingComment(const SSHOption& option) {
    // Headings start with a capital or a digit, group comments with "group:"; most keys are neither.
    const QStringView key = option.key;
    if (key.isEmpty())
        return false;
    const char16_t c = key.front().unicode();
    if (!(c >= u'A' && c <= u'Z') && !(c >= u'0' && c <= u'9') && c != u'g')
        return false;
    // A key of ASCII letters and digits is never followed by the ":" of "group:", and one lower-case
    // letter keeps it from being a heading: the usual "HostName" needs no further look.
    bool hasLower = false;
    bool alphanumeric = true;
    for (QChar qc : key) {
        const char16_t k = qc.unicode();
        if (k >= u'a' && k <= u'z')
            hasLower = true;
        else if (!isAsciiUpper(k) && !isAsciiDigit(k))
            alphanumeric = false;
    }
    if (alphanumeric && hasLower)
        return false;
    // The line as a disabled block writes it, built on the stack: a disabled block of a large file has
    // many options, and the check must not cost an allocation each.
    QVarLengthArray<char16_t, 256> line;
    line.append(u"#   ", 4);
    line.append(reinterpret_cast<const char16_t*>(option.key.constData()), option.key.size());
    if (!option.value.isEmpty()) {
        line.append(u' ');
        line.append(reinterpret_cast<const char16_t*>(option.value.constData()), option.value.size());
    }
    return readsAsGroupingComment(text_scan::trimmedConfigLine(QStringView(line.constData(), line.size())));
}

// A value or pattern as one argument: bare when OpenSSH reads it back so, else in quotes.
template <typename Sink> void putArgument(LineWriter<Sink>& w, QStringView value, bool quoted) {
    if (quoted || valueNeedsQuotes(value))
        w.put(SSHConfigParser::quotedArgument(value));
    else
        w.put(value);
}

template <typename Sink> void putInlineComment(LineWriter<Sink>& w, QStringView comment) {
    if (comment.isEmpty())
        return;
    w.put(kSpace);
    if (!comment.startsWith(u'#'))
        w.put(kCommentMark);
    w.put(comment);
}

// The quotes a value is written in: the ones it was read in, and for an option of one argument those
// that keep white space and quotes in it. The value of any other option is its arguments as they stand.
inline bool writesQuoted(const SSHOption& option) {
    // The scan of the value first: nearly every value needs no quotes, and the keyword look-up costs more.
    return option.quoted || (!option.value.isEmpty() && valueNeedsQuotes(option.value) &&
                             SSHKeywords::takesOneArgument(option.key));
}

// "Key value # comment", as an option line holds it after its indentation.
template <typename Sink> void putOptionText(LineWriter<Sink>& w, const SSHOption& option) {
    w.put(option.key);
    if (!option.value.isEmpty()) {
        // "Key =x" reads back as "x", "Key = =x" as "=x".
        w.put(beginsWith(option.value, u'=') && !option.quoted ? kSpacedSeparator : kSpace);
        if (writesQuoted(option))
            w.put(SSHConfigParser::quotedArgument(option.value));
        else
            w.put(option.value);
    }
    putInlineComment(w, option.comment);
}

template <typename Sink>
[[gnu::always_inline]] inline void writeGroupLines(LineWriter<Sink>& w, const QStringList& groups) {
    for (const QString& group : groups) {
        const QStringView label = text_scan::trimmedConfigLine(group);
        if (label.isEmpty())
            continue;
        w.beginLine();
        w.put(kGroupPrefix);
        w.put(label);
    }
}

// The block line and the items of a block, normalised.
template <typename Sink> [[gnu::always_inline]] inline void writeBlockLines(LineWriter<Sink>& w, const SSHHost& host) {
    {
        const QStringView disabledPrefix = host.isEnabled ? QStringView() : kCommentMark;
        w.beginLine();
        w.put(disabledPrefix);
        if (host.kind == SSHBlockKind::match) {
            w.put(kMatchKeyword);
            // Criteria beginning with "=" would be read as the separator, so spell the separator out.
            if (beginsWith(host.criteria, u'='))
                w.put(kSeparator);
            w.put(host.criteria);
        } else {
            w.put(kHostKeyword);
            // Same for a first pattern beginning with "=".
            if (!host.patterns.isEmpty() && beginsWith(host.patterns.front(), u'='))
                w.put(kSeparator);
            for (qsizetype i = 0; i < host.patterns.size(); ++i) {
                if (i > 0)
                    w.put(kSpace);
                putArgument(w, host.patterns[i], false);
            }
            putInlineComment(w, host.comment);
        }
        for (const SSHHostItem& item : host.items) {
            w.beginLine();
            if (const auto* option = std::get_if<SSHOption>(&item)) {
                if (!host.isEnabled && disabledOptionReadsAsGroupingComment(*option))
                    w.put(kSpace);
                w.put(disabledPrefix);
                w.put(kIndent);
                putOptionText(w, *option);
            } else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
                w.put(disabledPrefix);
                w.put(kIndent);
                putComment(w, comment->text);
            }
        }
    }
}

template <typename Sink> void writeTrailingGroups(LineWriter<Sink>& w, const SSHConfigDocument& document) {
    for (const SSHGlobalItem& item : document.globalItems) {
        const auto* comment = std::get_if<SSHCommentItem>(&item);
        if (!comment || !isGroupComment(text_scan::trimmedConfigLine(comment->text)))
            continue;
        w.beginLine();
        putComment(w, comment->text);
    }
}

// The global items, normalised; group comments that label no block are left for the end (true when
// there are such).
template <typename Sink> bool writeGlobalItems(LineWriter<Sink>& w, const SSHConfigDocument& document) {
    // Group comments of the part before the first block that label no block (the parser leaves only
    // those there) are written after the last block: written in front, they would label the first
    // block on the next read.
    const bool hasHosts = !document.hosts.isEmpty();
    bool hasTrailingGroups = false;
    bool wroteGlobal = false;
    for (const SSHGlobalItem& item : document.globalItems) {
        if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
            if (hasHosts && isGroupComment(text_scan::trimmedConfigLine(comment->text))) {
                hasTrailingGroups = true;
                continue;
            }
        }
        w.beginLine();
        wroteGlobal = true;
        if (const auto* directive = std::get_if<SSHDirectiveItem>(&item))
            w.put(directive->text);
        else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
            if (parseSectionHeading(text_scan::trimmedConfigLine(comment->text)))
                w.put(kSpace);
            putComment(w, comment->text);
        }
    }
    if (wroteGlobal && hasHosts)
        w.separate();
    return hasTrailingGroups;
}

template <typename Sink> void writeDocument(const SSHConfigDocument& document, Sink& sink) {
    LineWriter<Sink> w(sink, document.lineEnd);
    const bool hasTrailingGroups = writeGlobalItems(w, document);
    bool first = true;
    for (const SSHHost& host : document.hosts) {
        if (!first)
            w.separate();
        first = false;
        writeGroupLines(w, host.groups);
        writeBlockLines(w, host);
    }
    if (hasTrailingGroups)
        writeTrailingGroups(w, document);
}

} // namespace

QString SSHConfigParser::render(const SSHConfigDocument& document) const {
    return text_scan::writeSized([&](auto& sink) { writeDocument(document, sink); });
}

namespace {

using Layout = SSHSourceLayout;
using RunKind = SSHSourceLayout::RunKind;

// Does the host still hold what it was parsed as? Untouched lists share their data with the parsed
// value, so the usual answer takes a few pointer comparisons; an equal value made anew (an edit
// taken back) also counts as untouched.
bool isUntouched(const SSHHost& host, const SSHHost& parsed) {
    if (host.id != parsed.id || host.isEnabled != parsed.isEnabled || host.kind != parsed.kind)
        return false;
    if (host.items.constData() == parsed.items.constData() && host.items.size() == parsed.items.size() &&
        host.patterns.constData() == parsed.patterns.constData() && host.patterns.size() == parsed.patterns.size() &&
        host.groups.constData() == parsed.groups.constData() && host.groups.size() == parsed.groups.size() &&
        host.criteria.constData() == parsed.criteria.constData() && host.criteria.size() == parsed.criteria.size())
        return true;
    return host.patterns == parsed.patterns && host.groups == parsed.groups && host.criteria == parsed.criteria &&
           host.items == parsed.items;
}

// The groups the parser gives a block opened with this heading and these pending labels.
QStringList groupsOf(const QString* heading, const QStringList& pending) {
    QStringList groups;
    if (heading)
        addGroup(*heading, groups);
    for (const QString& label : pending)
        addGroup(label, groups);
    return groups;
}

// Can a heading line give this group? Only a name that reads back as itself.
bool isHeadingName(const QString& group) {
    const std::optional<QString> name = parseSectionHeading(QString(u"# " % group));
    return name && *name == group;
}

// Where a heading in force came from, so that a write that finds it in the way can leave it out.
struct HeadingSource {
    enum Kind { none, run, added } kind = none;
    qsizetype index = -1; // the run, or the output position of the block it was added for
};

class LayoutWriter {
public:
    LayoutWriter(const SSHConfigDocument& document, const Layout& layout) : m_doc(document), m_layout(layout) {
        const qsizetype units = m_layout.hosts.size() + 2; // global, blocks, after the last block
        m_firstRun.fill(-1, units);
        m_lastRun.fill(-1, units);
        for (qsizetype r = 0; r + 1 < m_layout.runs.size(); ++r) {
            const qsizetype u = m_layout.runs[r].owner + 1;
            if (m_firstRun[u] < 0)
                m_firstRun[u] = r;
            m_lastRun[u] = r;
        }
        // Each block's place in the parsed document, or -1 for a block that was not there as it is now.
        m_parsedIndex.resize(m_doc.hosts.size());
        m_place.resize(m_doc.hosts.size());
        const QList<SSHHost>& parsed = m_layout.hosts;
        QHash<QUuid, qsizetype> byId;
        qsizetype expect = 0;
        for (qsizetype i = 0; i < m_doc.hosts.size(); ++i) {
            const SSHHost& host = m_doc.hosts[i];
            qsizetype p = -1;
            // Blocks are mostly where they were; a few places around cover a neighbour moved or gone.
            for (qsizetype k = qMax<qsizetype>(0, expect - 2); k < qMin(parsed.size(), expect + 4) && p < 0; ++k)
                if (parsed[k].id == host.id)
                    p = k;
            if (p < 0) {
                if (byId.isEmpty())
                    for (qsizetype k = 0; k < parsed.size(); ++k)
                        byId.insert(parsed[k].id, k);
                p = byId.value(host.id, -1);
            }
            m_place[i] = p;
            if (p >= 0) {
                expect = p + 1;
                if (!isUntouched(host, parsed[p]) ||
                    std::binary_search(m_layout.unreadBlocks.cbegin(), m_layout.unreadBlocks.cend(), qint32(p)))
                    p = -1;
            }
            m_parsedIndex[i] = p;
        }
        m_globalUntouched = m_doc.lineEnd == m_layout.lineEnd &&
                            (m_doc.globalItems.constData() == m_layout.globalItems.constData() ||
                             m_doc.globalItems == m_layout.globalItems) &&
                            m_doc.globalItems.size() == m_layout.globalItems.size();
    }

    // False when a heading in force has to be left out, which needs the text written again.
    template <typename Sink> bool write(Sink& sink) {
        LineWriter<Sink> w(sink, m_doc.lineEnd);
        m_heading.reset();
        m_headingSource = {};
        m_pending.clear();
        m_skipped.clear();
        const qsizetype n = m_doc.hosts.size();
        const qsizetype parsedCount = m_layout.hosts.size();

        bool trailingGroups = false;
        qsizetype i = 0;
        if (m_globalUntouched) {
            // The global part and the untouched blocks that follow it as they followed it before.
            qsizetype hi = -1;
            while (i < n && m_parsedIndex[i] == hi + 1) {
                ++hi;
                ++i;
            }
            const bool withTail = i == n && hi == parsedCount - 1;
            if (!writeChain(w, -1, withTail ? parsedCount : hi, i - (hi + 1)))
                return false;
            trailingGroups = !withTail;
        } else {
            trailingGroups = writeGlobalItems(w, m_doc);
        }
        bool afterNewBlock = false;
        while (i < n) {
            const qsizetype p = m_parsedIndex[i];
            if (p < 0) {
                if (!writeChangedBlock(w, i))
                    return false;
                afterNewBlock = m_place[i] < 0;
                ++i;
                continue;
            }
            // A new block stands apart from the one after it as well as from the one before.
            if (afterNewBlock)
                w.separate();
            afterNewBlock = false;
            const qsizetype start = i;
            qsizetype hi = p;
            ++i;
            while (i < n && m_parsedIndex[i] == hi + 1) {
                ++hi;
                ++i;
            }
            const bool withTail = m_globalUntouched && i == n && hi == parsedCount - 1;
            if (!writeChain(w, p, withTail ? parsedCount : hi, start))
                return false;
            if (withTail)
                trailingGroups = false;
        }
        if (m_globalUntouched && trailingGroups) {
            // The lines after the last block, where they still stand last.
            if (!writeChain(w, parsedCount, parsedCount, n))
                return false;
        } else if (trailingGroups) {
            writeTrailingGroups(w, m_doc);
        }
        addedLines = w.addedLines();
        return true;
    }

    // After write(): whether it wrote a new line anywhere (an added option or block).
    bool addedLines = false;

    QSet<qsizetype> leftOutRuns;
    QSet<qsizetype> leftOutAdded;

private:
    // Writes the runs of the parsed parts lo..hi (-1 the global part, parsedCount what follows the last
    // block) in their order in the text; the blocks among them are the output's blocks from `at` on.
    template <typename Sink> bool writeChain(LineWriter<Sink>& w, qsizetype lo, qsizetype hi, qsizetype at) {
        qsizetype from = -1;
        qsizetype to = -1;
        for (qsizetype u = lo; u <= hi; ++u) {
            const qsizetype f = m_firstRun[u + 1];
            if (f < 0)
                continue;
            from = from < 0 ? f : qMin(from, f);
            to = qMax(to, m_lastRun[u + 1]);
        }
        if (from < 0)
            return true;
        qsizetype planned = -1; // the last block whose group lines were settled
        for (qsizetype r = from; r <= to; ++r) {
            const Layout::Run& run = m_layout.runs[r];
            if (run.owner < lo || run.owner > hi)
                continue;
            const qsizetype parsedCount = m_layout.hosts.size();
            if (run.owner >= 0 && run.owner < parsedCount && run.owner > planned) {
                planned = run.owner;
                const qsizetype out = at + (run.owner - (lo < 0 ? 0 : lo));
                if (!settleGroups(w, out, r))
                    return false;
            }
            if (run.kind == RunKind::heading || run.kind == RunKind::labels) {
                if (m_skipped.contains(r))
                    continue;
                applyGrouping(r);
            } else if (run.kind == RunKind::block) {
                m_pending.clear();
            }
            putRun(w, r);
        }
        return true;
    }

    template <typename Sink> bool writeChangedBlock(LineWriter<Sink>& w, qsizetype out) {
        const SSHHost& host = m_doc.hosts[out];
        // The heading and group comment lines in front of an edited block stay, when they still say
        // what the block's groups are.
        const qsizetype parsed = m_place[out];
        qsizetype firstLeading = -1;
        if (parsed >= 0) {
            const qsizetype f = m_firstRun[parsed + 1];
            for (qsizetype r = f; r >= 0 && r <= m_lastRun[parsed + 1]; ++r) {
                const Layout::Run& run = m_layout.runs[r];
                if (run.owner != parsed)
                    continue;
                if (run.kind == RunKind::block)
                    break;
                if (firstLeading < 0)
                    firstLeading = r;
            }
        }
        if (firstLeading < 0 && parsed < 0 && !w.lastLineEmpty())
            w.separate();
        if (!settleGroups(w, out, firstLeading))
            return false;
        if (firstLeading >= 0) {
            for (qsizetype r = firstLeading; r < m_layout.runs.size() - 1; ++r) {
                const Layout::Run& run = m_layout.runs[r];
                if (run.owner != parsed)
                    continue;
                if (run.kind == RunKind::block)
                    break;
                if (m_skipped.contains(r))
                    continue;
                applyGrouping(r);
                putRun(w, r);
            }
        }
        m_pending.clear();
        if (parsed < 0 || !writeBlockKeepingLines(w, host, parsed))
            writeBlockLines(w, host);
        return true;
    }

    // The lines of parsed block `p` as they stand in the text: its block line, then one line per item.
    QStringList sourceLines(qsizetype p) const {
        QStringList lines;
        const qsizetype first = m_firstRun[p + 1];
        if (first < 0)
            return lines;
        for (qsizetype r = first; r <= m_lastRun[p + 1]; ++r) {
            const Layout::Run& run = m_layout.runs[r];
            if (run.owner != p || (run.kind != RunKind::block && run.kind != RunKind::body))
                continue;
            const Layout::Run& next = m_layout.runs[r + 1];
            const QByteArrayView bytes(m_layout.text.constData() + run.begin8,
                                       next.begin8 - run.terminator - run.begin8);
            const QString text = QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom |
                                                                          QStringDecoder::Flag::Stateless)
                                     .decode(bytes);
            const QList<QStringView> pieces = QStringView(text).split(u'\n');
            for (qsizetype k = 0; k < pieces.size(); ++k) {
                QStringView line = pieces[k];
                // Inside a run a line keeps its CR before the LF; the run's last one lost it with its end.
                if (k + 1 < pieces.size() && line.endsWith(u'\r'))
                    line.chop(1);
                lines.append(line.toString());
            }
        }
        return lines;
    }

    // An edited block written line by line: what is unchanged keeps its line, an edited option keeps its
    // indentation, separator, quotes and comment, a removed item loses its line and an added option goes
    // after the block's last option, in its indentation. False, writing nothing, where the text cannot
    // say where the lines are; the block is then written in the normalised form.
    template <typename Sink> bool writeBlockKeepingLines(LineWriter<Sink>& w, const SSHHost& host, qsizetype p) {
        const SSHHost& before = m_layout.hosts[p];
        if (host.isEnabled != before.isEnabled || host.kind != before.kind ||
            std::binary_search(m_layout.unreadBlocks.cbegin(), m_layout.unreadBlocks.cend(), qint32(p)))
            return false;
        const QList<SSHHostItem>& was = before.items;
        const QList<SSHHostItem>& now = host.items;
        const qsizetype k = was.size();
        const qsizetype m = now.size();
        // The alignment below is quadratic; a block that large is written anew.
        if ((k + 1) * (m + 1) > 1'000'000)
            return false;
        const QStringList lines = sourceLines(p);
        if (lines.size() != k + 1)
            return false;
        const bool disabled = !host.isEnabled;
        auto tokensOf = [&](const QString& line) {
            return disabled ? SSHConfigParser::commentedLineTokens(line) : SSHConfigParser::lineTokens(line);
        };
        auto sameSlot = [&](qsizetype i, qsizetype j) {
            const auto* a = std::get_if<SSHOption>(&was[i]);
            const auto* b = std::get_if<SSHOption>(&now[j]);
            if (a || b)
                return a && b && a->id == b->id;
            return was[i] == now[j];
        };
        // Longest common subsequence of the items, options paired by identity.
        QList<qint32> table((k + 1) * (m + 1), 0);
        auto at = [&](qsizetype i, qsizetype j) -> qint32& { return table[i * (m + 1) + j]; };
        for (qsizetype i = k - 1; i >= 0; --i)
            for (qsizetype j = m - 1; j >= 0; --j)
                at(i, j) = sameSlot(i, j) ? at(i + 1, j + 1) + 1 : qMax(at(i + 1, j), at(i, j + 1));
        // Each output line: the parsed item it comes from (-1 for none) and the item it writes.
        struct Out {
            qsizetype from;
            qsizetype item;
        };
        QList<Out> out;
        QHash<QUuid, qsizetype> unmatchedOptions;
        {
            qsizetype i = 0;
            qsizetype j = 0;
            QList<qsizetype> dropped;
            while (i < k || j < m) {
                if (i < k && j < m && sameSlot(i, j)) {
                    out.append({i++, j++});
                } else if (j == m || (i < k && at(i + 1, j) >= at(i, j + 1))) {
                    dropped.append(i++);
                } else {
                    out.append({-1, j++});
                }
            }
            for (qsizetype d : dropped)
                if (const auto* option = std::get_if<SSHOption>(&was[d]))
                    unmatchedOptions.insert(option->id, d);
        }
        // An option moved within the block keeps its own line's layout.
        for (Out& o : out)
            if (o.from < 0)
                if (const auto* option = std::get_if<SSHOption>(&now[o.item]))
                    o.from = unmatchedOptions.value(option->id, -1);

        // Options added behind the block's trailing blank lines and comments go up to its last option
        // (and the comments right below it), where they belong: the trailing lines, and the file's final
        // newline with them, stay last.
        auto isAdded = [&](const Out& o) { return o.from < 0 && std::holds_alternative<SSHOption>(now[o.item]); };
        auto isOption = [&](const Out& o) { return std::holds_alternative<SSHOption>(now[o.item]); };
        qsizetype lastKept = -1;
        for (qsizetype x = 0; x < out.size(); ++x)
            if (isOption(out[x]) && !isAdded(out[x]))
                lastKept = x;
        {
            qsizetype anchor = lastKept + 1;
            while (anchor < out.size() && std::holds_alternative<SSHCommentItem>(now[out[anchor].item]) &&
                   out[anchor].from >= 0)
                ++anchor;
            QList<Out> added;
            QList<Out> rest;
            for (qsizetype x = anchor; x < out.size(); ++x)
                (isAdded(out[x]) ? added : rest).append(out[x]);
            if (!added.isEmpty()) {
                out.resize(anchor);
                out += added;
                out += rest;
            }
        }

        // How this block writes a new option line: as its last option before the place, or any option.
        QString prefix = disabled ? QStringLiteral("#   ") : kIndent.toString();
        QString separator = kSpace.toString();
        auto takeReference = [&](qsizetype from) {
            const std::optional<SSHLineTokens> t = tokensOf(lines[from + 1]);
            if (!t)
                return false;
            const QString& line = lines[from + 1];
            // The indentation (and "#" of a disabled block), without an "=" that stood before the keyword.
            prefix = line.left(t->keywordStart).remove(u'=');
            const qsizetype keyEnd = t->keywordStart + t->keywordLength;
            if (t->valueLength > 0 && t->valueStart > keyEnd)
                separator = line.mid(keyEnd, t->valueStart - keyEnd);
            return true;
        };
        {
            bool found = false;
            for (qsizetype x = 0; x < out.size() && !found; ++x)
                if (out[x].from >= 0 && isOption(out[x]) && !isAdded(out[x]))
                    found = takeReference(out[x].from);
            for (qsizetype i = k - 1; i >= 0 && !found; --i)
                if (std::holds_alternative<SSHOption>(was[i]))
                    found = takeReference(i);
        }

        w.setAdding(false);
        w.beginLine();
        w.put(blockLine(host, before, lines[0], tokensOf(lines[0])));
        for (const Out& o : out) {
            w.setAdding(o.from < 0);
            w.beginLine();
            const SSHHostItem& item = now[o.item];
            if (o.from >= 0 && was[o.from] == item) {
                w.put(lines[o.from + 1]);
            } else if (const auto* option = std::get_if<SSHOption>(&item)) {
                const std::optional<SSHLineTokens> t =
                    o.from >= 0 && std::holds_alternative<SSHOption>(was[o.from]) ? tokensOf(lines[o.from + 1])
                                                                                  : std::nullopt;
                if (t)
                    w.put(editedOptionLine(lines[o.from + 1], *t, std::get<SSHOption>(was[o.from]), *option));
                else
                    w.put(newOptionLine(*option, prefix, separator, disabled));
            } else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
                if (disabled)
                    w.put(kCommentMark);
                w.put(kIndent);
                putComment(w, comment->text);
            }
        }
        w.setAdding(true);
        return true;
    }

    static void replaceComment(QString& line, qsizetype valueEnd, const SSHLineTokens& t, const QString& comment) {
        QString mark = comment;
        if (!mark.isEmpty() && !mark.startsWith(u'#'))
            mark.prepend(kCommentMark);
        if (t.commentStart >= 0) {
            if (mark.isEmpty())
                line.remove(valueEnd, t.commentStart + t.commentLength - valueEnd);
            else
                line.replace(t.commentStart, t.commentLength, mark);
        } else if (!mark.isEmpty()) {
            line.insert(valueEnd, u' ' + mark);
        }
    }

    // The block line with its arguments and comment replaced where they changed; its indentation,
    // keyword spelling and separator stay.
    static QString blockLine(const SSHHost& host, const SSHHost& before, const QString& line,
                             const std::optional<SSHLineTokens>& t) {
        if (host.patterns == before.patterns && host.criteria == before.criteria && host.comment == before.comment)
            return line;
        QString arguments;
        if (host.kind == SSHBlockKind::match) {
            arguments = host.criteria;
        } else {
            for (qsizetype i = 0; i < host.patterns.size(); ++i) {
                if (i > 0)
                    arguments.append(u' ');
                arguments.append(SSHConfigParser::needsQuotes(host.patterns[i])
                                     ? SSHConfigParser::quotedArgument(host.patterns[i])
                                     : host.patterns[i]);
            }
        }
        if (!t || t->valueLength == 0 || arguments.isEmpty() || arguments.startsWith(u'=')) {
            // Nothing to lean on: the normalised line.
            QString fresh = host.isEnabled ? QString() : kCommentMark.toString();
            fresh += host.kind == SSHBlockKind::match ? kMatchKeyword : kHostKeyword;
            if (arguments.startsWith(u'='))
                fresh += kSeparator;
            fresh += arguments;
            if (!host.comment.isEmpty())
                fresh += u' ' + (host.comment.startsWith(u'#') ? host.comment : kCommentMark.toString() + host.comment);
            return fresh;
        }
        QString out = line;
        replaceComment(out, t->valueStart + t->valueLength, *t, host.comment);
        if (host.patterns != before.patterns || host.criteria != before.criteria)
            out.replace(t->valueStart, t->valueLength, arguments);
        return out;
    }

    static QString valueText(const SSHOption& option) {
        return writesQuoted(option) ? SSHConfigParser::quotedArgument(option.value) : option.value;
    }

    // An option line edited in place: what changed is replaced, the rest of the line stays.
    static QString editedOptionLine(const QString& line, const SSHLineTokens& t, const SSHOption& before,
                                    const SSHOption& after) {
        QString out = line;
        const qsizetype keyEnd = t.keywordStart + t.keywordLength;
        qsizetype valueEnd = t.valueStart + t.valueLength;
        if (after.comment != before.comment)
            replaceComment(out, valueEnd, t, after.comment);
        if (after.value != before.value || after.quoted != before.quoted) {
            const QString value = valueText(after);
            if (value.isEmpty()) {
                out.remove(keyEnd, valueEnd - keyEnd);
            } else if (t.valueLength == 0) {
                out.insert(keyEnd, (value.startsWith(u'=') ? kSpacedSeparator : kSpace) + value);
            } else {
                // "Key =x" reads back as "x": a value beginning with "=" needs a separator with "=" in it.
                const bool separatorHasEquals = QStringView(out).sliced(keyEnd, t.valueStart - keyEnd).contains(u'=');
                if (value.startsWith(u'=') && !separatorHasEquals) {
                    out.replace(keyEnd, valueEnd - keyEnd, kSpacedSeparator + value);
                } else {
                    out.replace(t.valueStart, t.valueLength, value);
                }
            }
        }
        if (after.key != before.key)
            out.replace(t.keywordStart, t.keywordLength, after.key);
        return out;
    }

    static QString newOptionLine(const SSHOption& option, const QString& prefix, const QString& separator,
                                 bool disabled) {
        QString line = prefix;
        if (disabled && line.startsWith(u'#') && disabledOptionReadsAsGroupingComment(option))
            line.prepend(u' ');
        line += option.key;
        const QString value = valueText(option);
        if (!value.isEmpty()) {
            if (value.startsWith(u'=') && !separator.contains(u'='))
                line += kSpacedSeparator;
            else
                line += separator;
            line += value;
        }
        if (!option.comment.isEmpty())
            line += u' ' + (option.comment.startsWith(u'#') ? option.comment : kCommentMark.toString() + option.comment);
        return line;
    }

    void applyGrouping(qsizetype r) {
        const Layout::Run& run = m_layout.runs[r];
        const QStringList& payload = m_layout.payloads[run.payload];
        if (run.kind == RunKind::heading) {
            m_heading = payload.value(0);
            m_headingSource = {HeadingSource::run, r};
        } else {
            m_pending.append(payload);
        }
    }

    template <typename Sink> void putRun(LineWriter<Sink>& w, qsizetype r) {
        const Layout::Run& run = m_layout.runs[r];
        const Layout::Run& next = m_layout.runs[r + 1];
        const qsizetype end8 = next.begin8 - run.terminator;
        const qsizetype end16 = next.begin16 - run.terminator;
        w.putRun(QByteArrayView(m_layout.text.constData() + run.begin8, end8 - run.begin8), end16 - run.begin16,
                 run.terminator);
    }

    // Before the block at output position `out`, whose leading heading and group comment lines (its
    // runs before its block line) start at run `firstLeading` (or -1 for none): makes sure the block
    // reads back with its groups. Leading lines that would say otherwise are left out (m_skipped) and
    // group lines, or a heading line, are written instead. False when a heading written earlier is in
    // the way; it is then in leftOut* and the text must be written again.
    template <typename Sink> bool settleGroups(LineWriter<Sink>& w, qsizetype out, qsizetype firstLeading) {
        const SSHHost& host = m_doc.hosts[out];
        const QStringList& wanted = host.groups;
        // The leading runs of the block, in order.
        QVarLengthArray<qsizetype, 4> leading;
        if (firstLeading >= 0) {
            const qint32 owner = m_layout.runs[firstLeading].owner;
            for (qsizetype r = firstLeading; r < m_layout.runs.size() - 1; ++r) {
                const Layout::Run& run = m_layout.runs[r];
                if (run.owner != owner)
                    continue;
                if (run.kind == RunKind::block)
                    break;
                if (run.kind == RunKind::heading || run.kind == RunKind::labels)
                    leading.append(r);
            }
        }
        if (!m_skipped.isEmpty())
            for (qsizetype r : leading)
                m_skipped.remove(r);
        // The usual case, checked without building a list: the lines as they stand give the groups.
        if (leftOutRuns.isEmpty() && readsAs(leading, wanted))
            return true;
        // Tries the leading lines kept as they are, then without their group comments, then without
        // any of them; with nothing in front, then with a heading line in front.
        for (int keep = 2; keep >= 0; --keep) {
            std::optional<QString> leadingHeading;
            QStringList leadingLabels;
            for (qsizetype r : leading) {
                const Layout::Run& run = m_layout.runs[r];
                if (leftOutRuns.contains(r))
                    continue;
                if (run.kind == RunKind::heading && keep >= 1)
                    leadingHeading = m_layout.payloads[run.payload].value(0);
                else if (run.kind == RunKind::labels && keep >= 2)
                    leadingLabels += m_layout.payloads[run.payload];
            }
            const bool mayAddHeading =
                !leadingHeading && !wanted.isEmpty() && isHeadingName(wanted[0]) && !leftOutAdded.contains(out);
            // A heading line is tried first when labels are needed and the next block wants the same
            // first group, so that a section stays one section.
            bool preferHeading = false;
            if (mayAddHeading) {
                const QString* inForce = leadingHeading ? &*leadingHeading : m_heading ? &*m_heading : nullptr;
                const std::optional<QStringList> plain = labelsToAdd(inForce, leadingLabels, wanted);
                preferHeading = (!plain || !plain->isEmpty()) &&
                                (out + 1 >= m_doc.hosts.size() || m_doc.hosts[out + 1].groups.value(0) == wanted[0]);
            }
            for (int withHeading = 0; withHeading <= 1; ++withHeading) {
                const bool addHeading = (withHeading == 0) == preferHeading;
                if (addHeading && !mayAddHeading)
                    continue;
                const QString* heading = leadingHeading ? &*leadingHeading
                                         : addHeading   ? &wanted[0]
                                         : m_heading    ? &*m_heading
                                                        : nullptr;
                const std::optional<QStringList> extra = labelsToAdd(heading, leadingLabels, wanted);
                if (!extra)
                    continue;
                // Settled: leave out what is not kept, then write what is added.
                for (qsizetype r : leading) {
                    const Layout::Run& run = m_layout.runs[r];
                    if (leftOutRuns.contains(r) || (run.kind == RunKind::heading && keep < 1) ||
                        (run.kind == RunKind::labels && keep < 2))
                        m_skipped.insert(r);
                }
                if (addHeading) {
                    w.beginLine();
                    w.put(kCommentMark);
                    w.put(wanted[0]);
                    m_heading = wanted[0];
                    m_headingSource = {HeadingSource::added, out};
                }
                if (!extra->isEmpty()) {
                    w.beginLine();
                    w.put(kGroupPrefix);
                    for (qsizetype k = 0; k < extra->size(); ++k) {
                        if (k > 0)
                            w.put(u", ");
                        w.put(text_scan::trimmedConfigLine((*extra)[k]));
                    }
                    m_pending += *extra;
                }
                return true;
            }
        }
        // A heading in force gives the block a group it does not have: leave that heading out.
        if (m_heading && m_headingSource.kind == HeadingSource::run) {
            leftOutRuns.insert(m_headingSource.index);
            return false;
        }
        if (m_heading && m_headingSource.kind == HeadingSource::added) {
            leftOutAdded.insert(m_headingSource.index);
            return false;
        }
        // Groups no comment can give (duplicates, commas in a label): the normalised lines, as ever.
        for (qsizetype r : leading)
            m_skipped.insert(r);
        writeGroupLines(w, wanted);
        m_pending += wanted;
        return true;
    }

    // Does a block opened after these leading runs, under the heading in force, get exactly `wanted`?
    bool readsAs(const QVarLengthArray<qsizetype, 4>& leading, const QStringList& wanted) const {
        const QString* heading = m_heading ? &*m_heading : nullptr;
        for (qsizetype r : leading)
            if (m_layout.runs[r].kind == RunKind::heading)
                heading = &m_layout.payloads[m_layout.runs[r].payload].front();
        qsizetype matched = 0;
        // addGroup, compared with `wanted` as it goes.
        auto take = [&](const QString& label) {
            const QStringView t = text_scan::trimmedConfigLine(label);
            if (t.isEmpty())
                return true;
            for (qsizetype k = 0; k < matched; ++k)
                if (text_scan::equalsIgnoringCase(wanted[k], t))
                    return true;
            if (matched < wanted.size() && wanted[matched] == t) {
                ++matched;
                return true;
            }
            return false;
        };
        if (heading && !take(*heading))
            return false;
        for (const QString& label : m_pending)
            if (!take(label))
                return false;
        for (qsizetype r : leading) {
            const Layout::Run& run = m_layout.runs[r];
            if (run.kind != RunKind::labels)
                continue;
            for (const QString& label : m_layout.payloads[run.payload])
                if (!take(label))
                    return false;
        }
        return matched == wanted.size();
    }

    // The group labels that, written in front of the leading labels, give a block opened under this
    // heading exactly the wanted groups; none when no such labels exist.
    std::optional<QStringList> labelsToAdd(const QString* heading, const QStringList& leadingLabels,
                                           const QStringList& wanted) const {
        const QStringList base = groupsOf(heading, m_pending);
        if (base.size() > wanted.size())
            return std::nullopt;
        for (qsizetype k = 0; k < base.size(); ++k)
            if (base[k] != wanted[k])
                return std::nullopt;
        for (qsizetype k = base.size(); k <= wanted.size(); ++k) {
            QStringList extra = wanted.mid(base.size(), k - base.size());
            // A label a group comment cannot hold as it is.
            bool writable = true;
            for (const QString& label : extra)
                if (label.contains(u',') || text_scan::trimmedConfigLine(label).size() != label.size() ||
                    label.isEmpty())
                    writable = false;
            if (!writable)
                return std::nullopt;
            if (groupsOf(heading, m_pending + extra + leadingLabels) == wanted)
                return extra;
        }
        return std::nullopt;
    }

    const SSHConfigDocument& m_doc;
    const Layout& m_layout;
    QList<qsizetype> m_firstRun;
    QList<qsizetype> m_lastRun;
    // Each output block's place in the parsed document (-1: not there), and the same only for blocks
    // that are untouched.
    QList<qsizetype> m_place;
    QList<qsizetype> m_parsedIndex;
    bool m_globalUntouched = false;

    std::optional<QString> m_heading;
    HeadingSource m_headingSource;
    QStringList m_pending;
    QSet<qsizetype> m_skipped;
};

} // namespace

std::optional<QString> SSHConfigParser::headingInForceAt(const SSHConfigDocument& document, qsizetype position) {
    const Layout* layout = document.layout.data.get();
    if (!layout)
        return std::nullopt;
    // The parsed place of the nearest earlier block that is still in the document.
    qsizetype parsed = -1;
    for (qsizetype i = std::min(position, document.hosts.size()) - 1; i >= 0 && parsed < 0; --i) {
        const QUuid& id = document.hosts[i].id;
        for (qsizetype k = 0; k < layout->hosts.size(); ++k)
            if (layout->hosts[k].id == id) {
                parsed = k;
                break;
            }
    }
    if (parsed < 0)
        return std::nullopt;
    std::optional<QString> heading;
    // Headings belong to the block after them; the last one up to that block is in force.
    for (const Layout::Run& run : layout->runs)
        if (run.kind == RunKind::heading && run.owner >= 0 && run.owner <= parsed && run.payload >= 0)
            heading = layout->payloads[run.payload].value(0);
    return heading;
}

namespace {

// A file that ended with a newline keeps it, and a file that gained a line (an added option or block)
// gets one: the next `>> ~/.ssh/config` must start a line of its own. Only a file whose lines are all
// its own (as they were, or edited in place) keeps the lack of one.
QString endsAsAfterAnAdd(const SSHConfigDocument& document, const Layout& layout, QString text, bool added) {
    if (text.isEmpty() || text.endsWith(u'\n'))
        return text;
    if (layout.text.endsWith('\n') || added)
        text += document.lineEnd == LineEnd::crLf ? QStringView(u"\r\n") : QStringView(u"\n");
    return text;
}

} // namespace

QString SSHConfigParser::renderKeepingLayout(const SSHConfigDocument& document) const {
    const Layout* layout = document.layout.data.get();
    if (!layout) {
        // A file written anew ends its last line like any other.
        QString text = render(document);
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += document.lineEnd == LineEnd::crLf ? QStringView(u"\r\n") : QStringView(u"\n");
        return text;
    }
    LayoutWriter writer(document, *layout);
    // Each pass that finds a heading in the way leaves one more out; a handful is the most a real file
    // needs, and past that the normalised form is as good an answer.
    for (int pass = 0; pass < 32; ++pass) {
        text_scan::CountingSink counter;
        if (!writer.write(counter))
            continue;
        QString out(counter.size, Qt::Uninitialized);
        text_scan::CopyingSink copier{reinterpret_cast<char16_t*>(out.data())};
        writer.write(copier);
        Q_ASSERT(copier.out == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
        out.truncate(
            qMin(out.size(), qsizetype(copier.out - reinterpret_cast<const char16_t*>(out.constData()))));
        return endsAsAfterAnAdd(document, *layout, std::move(out), writer.addedLines);
    }
    return render(document);
}

// ---- The line grammar, for readers of single lines -----------------------------------------------

std::optional<SSHBlockKind> SSHConfigGrammar::blockKeyword(QStringView line) {
    return ::blockKeyword(line);
}

qsizetype SSHConfigGrammar::optionKeywordLength(QStringView line) {
    return ::optionKeywordLength(line);
}

QStringView SSHConfigGrammar::afterSeparator(QStringView rest) {
    return skipSeparator(rest);
}

QStringView SSHConfigGrammar::uncommented(QStringView line) {
    return text_scan::trimmedConfigLine(uncomment(line));
}

std::optional<QString> SSHConfigGrammar::sectionHeading(QStringView line) {
    return parseSectionHeading(line);
}

bool SSHConfigGrammar::declaresGroups(QStringView line) {
    bool any = false;
    forEachGroupLabel(line, [&](QStringView) { any = true; });
    return any;
}
