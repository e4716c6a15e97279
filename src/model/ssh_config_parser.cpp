#include "ssh_config_parser.h"

#include "text.h"
#include "uuid.h"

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

// "^[A-Za-z][A-Za-z0-9]*$"; a hand-written check because this runs once per body line.
bool isKeyword(QStringView s) {
    if (s.isEmpty() || !isAsciiLetter(s.front().unicode()))
        return false;
    for (QChar c : s)
        if (!isAsciiLetter(c.unicode()) && !isAsciiDigit(c.unicode()))
            return false;
    return true;
}

// OpenSSH ends a keyword at white space or "=", and skips white space with at most one "=" in it
// before the arguments.
QStringView skipSeparator(QStringView rest) {
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n && text::isInlineWhiteSpace(rest[i].unicode()))
        ++i;
    if (i < n && rest[i] == u'=') {
        ++i;
        while (i < n && text::isInlineWhiteSpace(rest[i].unicode()))
            ++i;
    }
    return rest.sliced(i);
}

// The host keyword in any case, then a space, a tab or "=" (as OpenSSH's tokenizer sees it).
bool isHostLine(QStringView trimmedText) {
    if (trimmedText.size() < 5 || !text::startsWithLowerAscii(trimmedText, u"host"))
        return false;
    const char16_t next = trimmedText[4].unicode();
    return next == u' ' || next == u'\t' || next == u'=';
}

QStringList parseHostPatterns(QStringView hostLine) {
    QStringList patterns;
    const QList<QStringView> words = text::splitWords(skipSeparator(hostLine.sliced(4)));
    patterns.reserve(words.size());
    for (QStringView w : words)
        patterns.append(w.toString());
    if (patterns.isEmpty())
        patterns.append(QStringLiteral("*"));
    return patterns;
}

QStringView uncomment(QStringView line) {
    QStringView t = text::trimmedInlineWhiteSpace(line);
    if (!t.startsWith(u'#'))
        return line;
    t = t.sliced(1);
    if (t.startsWith(u' '))
        t = t.sliced(1);
    return t;
}

std::optional<SSHOption> parseOption(QStringView line) {
    const QStringView t = text::trimmed(line);
    if (t.isEmpty() || t.front() == u'#')
        return std::nullopt;
    qsizetype end = 0;
    while (end < t.size() && !text::isWhiteSpaceProperty(t[end].unicode()) && t[end] != u'=')
        ++end;
    const QStringView key = t.first(end);
    if (!isKeyword(key))
        return std::nullopt;
    return SSHOption{newUuid(), key.toString(), text::trimmed(skipSeparator(t.sliced(end))).toString()};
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
    const QStringView rest = text::trimmed(trimmedLine.sliced(1));
    if (rest.isEmpty() || text::startsWithLowerAscii(rest, u"group:") || !isHeadingText(rest))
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

QStringList parseGroupComment(QStringView trimmedLine) {
    QStringList labels;
    if (!trimmedLine.startsWith(u'#'))
        return labels;
    const QStringView rest = text::trimmed(trimmedLine.sliced(1));
    if (!text::startsWithLowerAscii(rest, u"group:"))
        return labels;
    for (QStringView piece : rest.sliced(6).split(u',', Qt::SkipEmptyParts)) {
        const QStringView label = text::trimmed(piece);
        if (!label.isEmpty())
            labels.append(label.toString());
    }
    return labels;
}

void addGroup(QStringView label, QStringList& list) {
    const QStringView t = text::trimmed(label);
    if (t.isEmpty())
        return;
    for (const QString& existing : list)
        if (text::equalsIgnoringCase(existing, t))
            return;
    list.append(t.toString());
}

} // namespace

SSHConfigParser::ParseResult SSHConfigParser::parse(QStringView source) const {
    ParseResult result;
    SSHConfigDocument& document = result.document;
    std::optional<SSHHost> current;
    QStringList pendingGroups;
    QString currentHeading;
    bool hasHeading = false;

    auto finishHost = [&] {
        if (current) {
            document.hosts.append(std::move(*current));
            current.reset();
        }
    };

    auto openHost = [&](QStringView hostText, bool enabled) {
        finishHost();
        QStringList groups;
        if (hasHeading)
            addGroup(currentHeading, groups);
        for (const QString& label : std::as_const(pendingGroups))
            addGroup(label, groups);
        pendingGroups.clear();
        current = SSHHost{newUuid(), parseHostPatterns(hostText), std::move(groups), enabled, {}};
    };

    const QList<QStringView> lines = text::splitLines(source);
    qint64 number = 0;
    for (QStringView line : lines) {
        ++number;
        const QStringView t = text::trimmed(line);
        const bool isComment = t.startsWith(u'#');

        if (isHostLine(t)) {
            openHost(t, true);
            continue;
        }
        if (isComment) {
            const QStringView disabled = text::trimmed(uncomment(t));
            if (isHostLine(disabled)) {
                openHost(disabled, false);
                continue;
            }
        }

        if (current) {
            QList<SSHHostItem>& items = current->items;
            if (t.isEmpty()) {
                items.append(SSHBlankItem{});
                continue;
            }
            if (isComment && line.front() == u'#') {
                if (auto heading = parseSectionHeading(t)) {
                    currentHeading = std::move(*heading);
                    hasHeading = true;
                    continue;
                }
                const QStringList labels = parseGroupComment(t);
                if (!labels.isEmpty()) {
                    for (const QString& label : labels)
                        addGroup(label, pendingGroups);
                    continue;
                }
            }
            if (current->isEnabled) {
                if (isComment) {
                    items.append(SSHCommentItem{t.toString()});
                } else if (auto option = parseOption(line)) {
                    items.append(std::move(*option));
                } else {
                    result.errors.append(SSHParseError{number, QString(u"Ongeldige host-regel: " % t)});
                    items.append(SSHCommentItem{QString(u"# " % t)});
                }
            } else {
                const QStringView uncommented = uncomment(line);
                const QStringView u = text::trimmed(uncommented);
                if (u.isEmpty()) {
                    items.append(SSHBlankItem{});
                } else if (u.front() == u'#') {
                    items.append(SSHCommentItem{u.toString()});
                } else if (auto option = parseOption(uncommented)) {
                    items.append(std::move(*option));
                } else {
                    result.errors.append(SSHParseError{number, QString(u"Ongeldige disabled host-regel: " % t)});
                    items.append(SSHCommentItem{QString(u"# " % t)});
                }
            }
            continue;
        }

        QList<SSHGlobalItem>& globals = document.globalItems;
        if (t.isEmpty()) {
            globals.append(SSHBlankItem{});
        } else if (!isComment) {
            globals.append(SSHDirectiveItem{line.toString()});
        } else if (const QStringList labels = parseGroupComment(t); !labels.isEmpty()) {
            for (const QString& label : labels)
                addGroup(label, pendingGroups);
        } else if (auto heading = line.front() == u'#' ? parseSectionHeading(t) : std::nullopt) {
            currentHeading = std::move(*heading);
            hasHeading = true;
        } else {
            globals.append(SSHCommentItem{t.toString()});
        }
    }

    finishHost();
    for (const QString& label : std::as_const(pendingGroups))
        document.globalItems.append(SSHCommentItem{QString(u"# Group: " % label)});
    return result;
}

namespace {

// The writer runs twice over the document: once to count the characters and once to copy them into a
// string allocated at its final size, so a save of a large file costs one allocation and no regrowth.
struct CountingSink {
    qsizetype size = 0;
    void put(QStringView s) { size += s.size(); }
    void put(char16_t) { ++size; }
};

struct CopyingSink {
    char16_t* out;
    void put(QStringView s) {
        std::copy(s.utf16(), s.utf16() + s.size(), out);
        out += s.size();
    }
    void put(char16_t c) { *out++ = c; }
};

template <typename Sink> class LineWriter {
public:
    explicit LineWriter(Sink& sink) : m_sink(sink) {}

    void beginLine() {
        if (m_lineCount > 0)
            m_sink.put(u'\n');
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
    qsizetype lineCount() const { return m_lineCount; }

private:
    Sink& m_sink;
    qsizetype m_lineCount = 0;
    bool m_lastEmpty = true;
};

template <typename Sink> void putComment(LineWriter<Sink>& w, QStringView stored) {
    const QStringView t = text::trimmed(stored);
    if (!t.startsWith(u'#'))
        w.put(u"# ");
    w.put(t);
}

template <typename Sink> void writeDocument(const SSHConfigDocument& document, Sink& sink) {
    LineWriter<Sink> w(sink);
    for (const SSHGlobalItem& item : document.globalItems) {
        w.beginLine();
        if (const auto* directive = std::get_if<SSHDirectiveItem>(&item))
            w.put(directive->text);
        else if (const auto* comment = std::get_if<SSHCommentItem>(&item))
            putComment(w, comment->text);
    }
    if (!document.globalItems.isEmpty() && !document.hosts.isEmpty())
        w.separate();

    bool first = true;
    for (const SSHHost& host : document.hosts) {
        if (!first)
            w.separate();
        first = false;
        for (const QString& group : host.groups) {
            const QStringView label = text::trimmed(group);
            if (label.isEmpty())
                continue;
            w.beginLine();
            w.put(u"# Group: ");
            w.put(label);
        }
        const QStringView disabledPrefix = host.isEnabled ? QStringView() : QStringView(u"# ");
        w.beginLine();
        w.put(disabledPrefix);
        w.put(u"Host ");
        // A first pattern beginning with "=" would be read as the separator, so spell the separator out.
        if (!host.patterns.isEmpty() && host.patterns.front().startsWith(u'='))
            w.put(u"= ");
        for (qsizetype i = 0; i < host.patterns.size(); ++i) {
            if (i > 0)
                w.put(u" ");
            w.put(host.patterns[i]);
        }
        for (const SSHHostItem& item : host.items) {
            w.beginLine();
            if (const auto* option = std::get_if<SSHOption>(&item)) {
                w.put(disabledPrefix);
                w.put(u"  ");
                w.put(option->key);
                if (!option->value.isEmpty()) {
                    // Same reason: "Key =x" reads back as "x", "Key = =x" as "=x".
                    w.put(option->value.startsWith(u'=') ? QStringView(u" = ") : QStringView(u" "));
                    w.put(option->value);
                }
            } else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
                w.put(disabledPrefix);
                w.put(u"  ");
                putComment(w, comment->text);
            }
        }
    }
}

} // namespace

QString SSHConfigParser::render(const SSHConfigDocument& document) const {
    CountingSink counter;
    writeDocument(document, counter);
    QString out(counter.size, Qt::Uninitialized);
    CopyingSink copier{reinterpret_cast<char16_t*>(out.data())};
    writeDocument(document, copier);
    Q_ASSERT(copier.out == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    return out;
}
