#include "ssh_config_parser.h"

#include "host_rules.h"
#include "text.h"
#include "text_scan.h"
#include "uuid.h"

#include <QVarLengthArray>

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

// The words after the keyword and its separator, split where OpenSSH splits its arguments: at spaces
// and tabs, but not inside quotes or after a backslash, so `"a  b"` stays one pattern with both
// spaces. Each word is kept as written, quotes included; "*" when there are none.
QStringList parseHostPatterns(QStringView arguments) {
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
        char16_t quote = 0;
        for (; i < n; ++i) {
            const char16_t c = data[i];
            // Printable ASCII other than the quotes and the backslash is the usual case.
            if (c > u' ' && c != u'"' && c != u'\'' && c != u'\\')
                continue;
            if (c == u'\\' && i + 1 < n)
                ++i;
            else if (quote != 0 && c == quote)
                quote = 0;
            else if (quote == 0 && (c == u'"' || c == u'\''))
                quote = c;
            else if (quote == 0 && text::isWordSeparator(c))
                break;
        }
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

// `t` is a trimmed line. The keyword is "^[A-Za-z][A-Za-z0-9]*$" and ends at the line's end or where
// OpenSSH ends a keyword.
// Appends the option to `items`; false, appending nothing, when `t` is no option line.
template <typename Items>
[[gnu::always_inline]] inline bool appendOption(QStringView t, text_scan::StringPool& pool, Items& items) {
    const char16_t* data = t.utf16();
    const qsizetype n = t.size();
    if (n == 0 || !isAsciiLetter(data[0]))
        return false;
    const qsizetype end = text_scan::alphanumericPrefix(data, n);
    if (end < n && !keywordEndsAt(t, end))
        return false;
    // No trimming of the value: `t` ends trimmed and the separator skip leaves none in front.
    items.append(SSHOption{newUuid(), pool.key(t.first(end)), pool.value(skipSeparator(t.sliced(end)))});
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

} // namespace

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

    auto finishBlock = [&] {
        if (current >= 0)
            scratch.moveInto(hosts[current].items, true);
    };

    auto setHeading = [&](QString&& heading) {
        currentHeading = std::move(heading);
        hasHeading = true;
        headingGroupsReady = false;
    };

    // `t` starts with the block keyword of `kind`.
    auto openBlock = [&](QStringView t, SSHBlockKind kind, bool enabled) {
        finishBlock();
        SSHHost& block = hosts.appendDefault();
        block.id = newUuid();
        const QStringView arguments = skipSeparator(t.sliced(keywordLength(kind)));
        if (kind == SSHBlockKind::host)
            block.patterns = parseHostPatterns(arguments);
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
        bool any = false;
        forEachGroupLabel(trimmedComment, [&](QStringView label) {
            addGroup(pool.value(label), pendingGroups);
            any = true;
        });
        return any;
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
        lineStart = lineFeed + 1;
        ++number;

        const QStringView t = text_scan::trimmedConfigLine(line);
        if (t.isEmpty()) {
            if (current >= 0)
                scratch.append(SSHBlankItem{});
            else
                document.globalItems.append(SSHBlankItem{});
            continue;
        }

        if (t.front() != u'#') {
            if (const auto kind = blockKeyword(t)) {
                openBlock(t, *kind, true);
                continue;
            }
            if (current >= 0 && !hosts[current].isEnabled)
                resumeLiveBlock();
            if (current < 0) {
                // As written, but for CRs at its end: OpenSSH strips them, and written back before the
                // line's LF they would be read as a CR LF line end.
                QStringView text = line;
                while (text.endsWith(u'\r'))
                    text.chop(1);
                document.globalItems.append(SSHDirectiveItem{text.toString()});
            } else if (!appendOption(t, pool, scratch)) {
                result.errors.append(SSHParseError{number, QString(u"Ongeldige host-regel: " % t)});
                scratch.append(SSHCommentItem{QString(u"# " % t)});
            }
            continue;
        }

        // The uncommented, trimmed line; equal to trimmedConfigLine(uncomment(line)) because `t` starts
        // where the line's leading space ends.
        const QStringView uncommented = text_scan::trimmedConfigLine(uncomment(t));
        if (const auto kind = blockKeyword(uncommented)) {
            openBlock(uncommented, *kind, false);
            continue;
        }
        const bool inColumnOne = line.front() == u'#';

        if (current >= 0) {
            if (inColumnOne && takeGroupingComment(t))
                continue;
            if (hosts[current].isEnabled) {
                scratch.append(SSHCommentItem{t.toString()});
            } else if (uncommented.isEmpty()) {
                scratch.append(SSHBlankItem{});
            } else if (uncommented.front() == u'#') {
                scratch.append(SSHCommentItem{uncommented.toString()});
            } else if (!appendOption(uncommented, pool, scratch)) {
                result.errors.append(SSHParseError{number, QString(u"Ongeldige disabled host-regel: " % t)});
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
        }
    }

    finishBlock();
    hosts.moveInto(document.hosts, false);
    // Group comments with no block after them declare groups that no block has (yet).
    for (const QString& label : std::as_const(pendingGroups))
        document.globalItems.append(SSHCommentItem{QString(u"# Group: " % label)});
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

    void beginLine() {
        if (m_lineCount > 0) {
            if (m_crLf)
                m_sink.put(kCrLf);
            else
                m_sink.put(u'\n');
        }
        ++m_lineCount;
        m_lastEmpty = true;
    }
    void put(QStringView s) {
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

template <typename Sink> void writeDocument(const SSHConfigDocument& document, Sink& sink) {
    LineWriter<Sink> w(sink, document.lineEnd);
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

    bool first = true;
    for (const SSHHost& host : document.hosts) {
        if (!first)
            w.separate();
        first = false;
        for (const QString& group : host.groups) {
            const QStringView label = text_scan::trimmedConfigLine(group);
            if (label.isEmpty())
                continue;
            w.beginLine();
            w.put(kGroupPrefix);
            w.put(label);
        }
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
                w.put(host.patterns[i]);
            }
        }
        for (const SSHHostItem& item : host.items) {
            w.beginLine();
            if (const auto* option = std::get_if<SSHOption>(&item)) {
                if (!host.isEnabled && disabledOptionReadsAsGroupingComment(*option))
                    w.put(kSpace);
                w.put(disabledPrefix);
                w.put(kIndent);
                w.put(option->key);
                if (!option->value.isEmpty()) {
                    // Same reason: "Key =x" reads back as "x", "Key = =x" as "=x".
                    w.put(beginsWith(option->value, u'=') ? kSpacedSeparator : kSpace);
                    w.put(option->value);
                }
            } else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
                w.put(disabledPrefix);
                w.put(kIndent);
                putComment(w, comment->text);
            }
        }
    }
    if (hasTrailingGroups) {
        for (const SSHGlobalItem& item : document.globalItems) {
            const auto* comment = std::get_if<SSHCommentItem>(&item);
            if (!comment || !isGroupComment(text_scan::trimmedConfigLine(comment->text)))
                continue;
            w.beginLine();
            putComment(w, comment->text);
        }
    }
}

} // namespace

QString SSHConfigParser::render(const SSHConfigDocument& document) const {
    return text_scan::writeSized([&](auto& sink) { writeDocument(document, sink); });
}
