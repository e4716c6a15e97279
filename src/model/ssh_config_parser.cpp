#include "ssh_config_parser.h"

#include "text.h"
#include "uuid.h"

#include <QVarLengthArray>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <algorithm>
#include <array>
#include <bit>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <vector>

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

// The classes of text.h with a shortcut for printable ASCII, which is nearly every character of a
// configuration and belongs to none of them.
constexpr bool isPrintableAscii(char16_t c) {
    return c > 0x20 && c < 0x7F;
}
// Printable ASCII first (most characters), then a space (the usual separator), then the class lookup.
inline bool isWhiteSpace(char16_t c) {
    return !isPrintableAscii(c) && (c == u' ' || text::isWhiteSpaceProperty(c));
}
inline bool isInlineWhiteSpace(char16_t c) {
    return !isPrintableAscii(c) && (c == u' ' || text::isInlineWhiteSpace(c));
}

[[gnu::always_inline]] inline QStringView trim(QStringView s) {
    const char16_t* data = s.utf16();
    qsizetype begin = 0;
    qsizetype end = s.size();
    // Indentation is nearly always spaces, usually four or more: skip those a word at a time first.
    constexpr quint64 fourSpaces = 0x0020002000200020ull;
    while (end - begin >= 4) {
        quint64 w;
        std::memcpy(&w, data + begin, sizeof w);
        if (w != fourSpaces)
            break;
        begin += 4;
    }
    // Then the remaining spaces without a class lookup; printable ASCII ends either side at once.
    while (begin < end &&
           (data[begin] == u' ' || (!isPrintableAscii(data[begin]) && text::isTrimCharacter(data[begin]))))
        ++begin;
    while (end > begin && !isPrintableAscii(data[end - 1]) && text::isTrimCharacter(data[end - 1]))
        --end;
    return s.sliced(begin, end - begin);
}

// OpenSSH ends a keyword at white space or "=", and skips white space with at most one "=" in it
// before the arguments.
[[gnu::always_inline]] inline QStringView skipSeparator(QStringView rest) {
    qsizetype i = 0;
    const qsizetype n = rest.size();
    while (i < n && isInlineWhiteSpace(rest[i].unicode()))
        ++i;
    if (i < n && rest[i] == u'=') {
        ++i;
        while (i < n && isInlineWhiteSpace(rest[i].unicode()))
            ++i;
    }
    return rest.sliced(i);
}

// The host keyword in any case, then a space, a tab or "=" (as OpenSSH's tokenizer sees it).
[[gnu::always_inline]] inline bool isHostLine(QStringView trimmedText) {
    // Most lines fail on the first letter, before the call.
    if (trimmedText.size() < 5 || (trimmedText[0].unicode() | 0x20) != u'h')
        return false;
    const char16_t next = trimmedText[4].unicode();
    if (next != u' ' && next != u'\t' && next != u'=')
        return false;
    static constexpr QStringView keyword = u"host";
    return text::startsWithLowerAscii(trimmedText, keyword);
}

// The words after the keyword and its separator; "*" when there are none.
QStringList parseHostPatterns(QStringView hostLine) {
    const QStringView rest = skipSeparator(hostLine.sliced(4));
    const char16_t* data = rest.utf16();
    const qsizetype n = rest.size();
    QVarLengthArray<QStringView, 8> words;
    qsizetype i = 0;
    while (i < n) {
        while (i < n && isWhiteSpace(data[i]))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !isWhiteSpace(data[i]))
            ++i;
        words.append(rest.sliced(start, i - start));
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
    while (begin < line.size() && isInlineWhiteSpace(line[begin].unicode()))
        ++begin;
    QStringView t = line.sliced(begin);
    if (!t.startsWith(u'#'))
        return line;
    t = t.sliced(1);
    if (t.startsWith(u' '))
        t = t.sliced(1);
    return t;
}

// Keys repeat on nearly every line and many values ("yes", "22", user names) repeat too. Handing out one
// implicitly shared QString per recently seen text saves an allocation per key and per such value, and
// the matching frees when the document goes. Direct-mapped caches: a miss simply replaces the slot.
class StringPool {
public:
    QString key(QStringView text) {
        const qsizetype n = text.size();
        const char16_t* data = text.utf16();
        // Keywords differ enough in length and outer letters to spread over the slots without a full hash.
        return lookup(m_keys[(quint32(n) * 7 ^ data[0] ^ (quint32(data[n - 1]) << 3)) & (kKeySlots - 1)], text);
    }

    [[gnu::always_inline]] QString value(QStringView text) {
        const qsizetype n = text.size();
        if (n == 0)
            return QString();
        if (n > kMaxPooledLength)
            return text.toString();
        const char16_t* data = text.utf16();
        // The length and the outer four UTF-16 units (overlapping for short texts) spread the values of
        // a configuration well enough: a collision only costs the slot its string, never a wrong result.
        quint64 h;
        if (n >= 4) {
            quint64 head, tail;
            std::memcpy(&head, data, sizeof head);
            std::memcpy(&tail, data + n - 4, sizeof tail);
            h = (head ^ (tail * 0xC2B2AE3D27D4EB4Full) ^ quint64(n)) * 0x9E3779B97F4A7C15ull;
        } else {
            h = quint64(n);
            for (qsizetype i = 0; i < n; ++i)
                h = (h << 16) | data[i];
            h *= 0x9E3779B97F4A7C15ull;
        }
        return lookup(m_values[(h >> 40) & (kValueSlots - 1)], text);
    }

private:
    // Pooled texts are at most kMaxPooledLength units; comparing them eight bytes at a time inline beats
    // a call to memcmp for these sizes.
    static bool sameUnits(const char16_t* a, const char16_t* b, qsizetype n) {
        if (n < 4) {
            for (qsizetype i = 0; i < n; ++i)
                if (a[i] != b[i])
                    return false;
            return true;
        }
        auto word = [](const char16_t* p) {
            quint64 w;
            std::memcpy(&w, p, sizeof w);
            return w;
        };
        for (qsizetype i = 0; i + 4 < n; i += 4)
            if (word(a + i) != word(b + i))
                return false;
        return word(a + n - 4) == word(b + n - 4);
    }

    [[gnu::always_inline]] static QString lookup(QString& slot, QStringView text) {
        const qsizetype n = text.size();
        if (slot.size() != n || !sameUnits(text.utf16(), reinterpret_cast<const char16_t*>(slot.constData()), n))
            slot = text.toString();
        return slot;
    }

    static constexpr qsizetype kMaxPooledLength = 32;
    static constexpr quint32 kKeySlots = 256;
    static constexpr quint32 kValueSlots = 4096;
    std::array<QString, kKeySlots> m_keys;
    std::array<QString, kValueSlots> m_values;
};

// [A-Za-z0-9] as a table: the keyword scan runs over every body line.
constexpr std::array<bool, 128> kKeywordCharacter = [] {
    std::array<bool, 128> table{};
    for (char16_t c = 0; c < 128; ++c)
        table[c] = isAsciiLetter(c) || isAsciiDigit(c);
    return table;
}();

// The length of the keyword [A-Za-z0-9]* at the start of `t` (its first character already checked).
[[gnu::always_inline]] inline qsizetype keywordEnd(const char16_t* data, qsizetype n) {
    qsizetype end = 1;
#if defined(__SSE2__)
    const __m128i caseBit = _mm_set1_epi16(0x20);
    const __m128i a = _mm_set1_epi16(u'a');
    const __m128i letterSpan = _mm_set1_epi16(u'z' - u'a');
    const __m128i zero = _mm_set1_epi16(u'0');
    const __m128i digitSpan = _mm_set1_epi16(u'9' - u'0');
    const __m128i none = _mm_setzero_si128();
    while (end + 8 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + end));
        // Setting bit 5 maps exactly A-Z and a-z onto a-z; saturation keeps lanes below the range apart.
        const __m128i letter =
            _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(_mm_or_si128(v, caseBit), a), letterSpan), none);
        const __m128i digit = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, zero), digitSpan), none);
        const unsigned others = unsigned(_mm_movemask_epi8(_mm_or_si128(letter, digit))) ^ 0xFFFFu;
        if (others != 0)
            return end + qsizetype(std::countr_zero(others) / 2);
        end += 8;
    }
#endif
    while (end < n && data[end] < 0x80 && kKeywordCharacter[data[end]])
        ++end;
    return end;
}

// `t` is a trimmed line. The keyword is "^[A-Za-z][A-Za-z0-9]*$" and ends at white space or "=".
// Appends the option to `items`; false, appending nothing, when `t` is no option line.
template <typename Items>
[[gnu::always_inline]] inline bool appendOption(QStringView t, StringPool& pool, Items& items) {
    const char16_t* data = t.utf16();
    const qsizetype n = t.size();
    if (n == 0 || !isAsciiLetter(data[0]))
        return false;
    const qsizetype end = keywordEnd(data, n);
    if (end < n && data[end] != u'=' && !isWhiteSpace(data[end]))
        return false;
    // No trimming of the value: `t` ends trimmed and the separator skip leaves no white space in front
    // (a line holds no line breaks, the only trim characters that are not inline white space).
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
    const QStringView rest = trim(trimmedLine.sliced(1));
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

// Calls `f` with each label of a group comment ("# Group: a, b"), in order; not at all for any other line.
template <typename F> void forEachGroupLabel(QStringView trimmedLine, F&& f) {
    if (!trimmedLine.startsWith(u'#'))
        return;
    const QStringView rest = trim(trimmedLine.sliced(1));
    static constexpr QStringView keyword = u"group:";
    if (!text::startsWithLowerAscii(rest, keyword))
        return;
    const QStringView list = rest.sliced(keyword.size());
    qsizetype start = 0;
    while (start <= list.size()) {
        // Labels are short: a plain scan beats the general search.
        qsizetype comma = start;
        while (comma < list.size() && list[comma] != u',')
            ++comma;
        const QStringView label = trim(list.sliced(start, comma - start));
        if (!label.isEmpty())
            f(label);
        start = comma + 1;
    }
}

// Case-insensitive equality with a shortcut for the usual all-ASCII labels.
bool sameLabel(QStringView a, QStringView b) {
    bool equal = a.size() == b.size();
    char16_t allBits = 0;
    for (QStringView s : {a, b})
        for (QChar c : s)
            allBits |= c.unicode();
    if (allBits >= 0x80)
        return text::equalsIgnoringCase(a, b);
    for (qsizetype i = 0; i < a.size() && equal; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        equal = x == y;
    }
    return equal;
}

void addGroup(const QString& label, QStringList& list) {
    const QStringView t = trim(label);
    if (t.isEmpty())
        return;
    for (const QString& existing : list)
        if (sameLabel(existing, t))
            return;
    list.append(t.size() == label.size() ? label : t.toString());
}

// The position of the first line break at or after `i`, or `n`. Configuration text is nearly all ASCII
// above the control characters, so it is tested several UTF-16 units at a time and only a unit that is
// a line break candidate (U+000A..U+000D or above U+007F) is looked at on its own.
qsizetype findLineBreak(const char16_t* data, qsizetype i, qsizetype n) {
#if defined(__SSE2__)
    const __m128i firstBreak = _mm_set1_epi16(0x000A);
    const __m128i breakSpan = _mm_set1_epi16(0x000D - 0x000A);
    const __m128i asciiEnd = _mm_set1_epi16(0x007F);
    const __m128i zero = _mm_setzero_si128();
    while (i + 8 <= n) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        // Saturating subtraction: zero exactly for U+000A..U+000D, and exactly for units up to U+007F.
        const __m128i isBreak = _mm_cmpeq_epi16(_mm_subs_epu16(_mm_sub_epi16(v, firstBreak), breakSpan), zero);
        const __m128i isAscii = _mm_cmpeq_epi16(_mm_subs_epu16(v, asciiEnd), zero);
        const unsigned candidates =
            unsigned(_mm_movemask_epi8(_mm_or_si128(isBreak, _mm_andnot_si128(isAscii, _mm_cmpeq_epi16(zero, zero)))));
        if (candidates == 0) {
            i += 8;
            continue;
        }
        i += qsizetype(std::countr_zero(candidates) / 2);
        if (text::isLineBreak(data[i]))
            return i;
        ++i;
    }
#else
    constexpr quint64 nonAscii = 0xFF80FF80FF80FF80ull;
    constexpr quint64 belowControlEnd = 0x000E000E000E000Eull;
    constexpr quint64 laneSign = 0x8000800080008000ull;
    auto clean = [&](qsizetype at) {
        quint64 w;
        std::memcpy(&w, data + at, sizeof w);
        return !(w & nonAscii) && !((w - belowControlEnd) & ~w & laneSign);
    };
    for (;;) {
        while (i + 4 <= n && clean(i))
            i += 4;
        if (i + 4 > n)
            break;
        const qsizetype stop = i + 4;
        for (; i < stop; ++i)
            if (text::isLineBreak(data[i]))
                return i;
    }
#endif
    for (; i < n; ++i)
        if (text::isLineBreak(data[i]))
            return i;
    return n;
}

// A parse's blocks and the open block's items grow here and move into lists of exactly their size at
// the end (of the parse, of the block), so a document carries no spare capacity and growing happens
// once per parse rather than once per block. The types are relocatable (Q_RELOCATABLE_TYPE): growth
// and hand-over copy bytes instead of running a move and a destructor per element, which is a visible
// part of parsing a large file.
template <typename T> class RelocatingBuffer {
public:
    RelocatingBuffer() = default;
    RelocatingBuffer(const RelocatingBuffer&) = delete;
    RelocatingBuffer& operator=(const RelocatingBuffer&) = delete;
    ~RelocatingBuffer() {
        std::destroy_n(elements(), m_size);
        std::free(m_storage);
    }

    template <typename V> void append(V&& value) {
        if (m_size == m_capacity)
            grow();
        new (elements() + m_size) T(std::forward<V>(value));
        ++m_size;
    }

    // A default element at the end; the reference lasts until the next append.
    T& appendDefault() {
        if (m_size == m_capacity)
            grow();
        T* element = new (elements() + m_size) T();
        ++m_size;
        return *element;
    }

    // Leaves the buffer empty; `list` must be empty. The list gets exactly the elements' room, marked
    // as reserved if `asReserved` (as QList::reserve() leaves a list).
    void moveInto(QList<T>& list, bool asReserved) {
        Q_ASSERT(list.isEmpty());
        if (m_size == 0)
            return;
        auto allocation = QTypedArrayData<T>::allocate(m_size);
        if (!allocation.first)
            qBadAlloc();
        std::memcpy(static_cast<void*>(allocation.second), m_storage, sizeof(T) * size_t(m_size));
        QArrayDataPointer<T> data(allocation, m_size);
        if (asReserved)
            data.setFlag(QArrayData::CapacityReserved);
        list = QList<T>(std::move(data));
        m_size = 0;
    }

private:
    static_assert(QTypeInfo<T>::isRelocatable);

    T* elements() { return static_cast<T*>(m_storage); }

    void grow() {
        const qsizetype capacity = std::max<qsizetype>(16, m_capacity * 2);
        // Relocatable elements may move with their bytes, so realloc may move them (or, for large
        // buffers, remap their pages without copying).
        void* storage = std::realloc(m_storage, sizeof(T) * size_t(capacity));
        if (!storage)
            qBadAlloc();
        m_storage = storage;
        m_capacity = capacity;
    }

    void* m_storage = nullptr;
    qsizetype m_size = 0;
    qsizetype m_capacity = 0;
};

} // namespace

SSHConfigParser::ParseResult SSHConfigParser::parse(QStringView source) const {
    ParseResult result;
    SSHConfigDocument& document = result.document;
    StringPool pool;
    // The open block lives in place at the end of `hosts`; only openHost appends to it.
    SSHHost* current = nullptr;
    QStringList pendingGroups;
    QStringList groups;
    QStringList previousGroups;
    QString currentHeading;
    bool hasHeading = false;
    // The groups of a block without group comments of its own, which is most blocks: just the heading,
    // built once per heading and shared by all of them.
    QStringList headingGroups;
    bool headingGroupsReady = false;
    RelocatingBuffer<SSHHost> hosts;
    RelocatingBuffer<SSHHostItem> scratch;

    auto finishHost = [&] {
        if (current)
            scratch.moveInto(current->items, true);
    };

    auto setHeading = [&](QString&& heading) {
        currentHeading = std::move(heading);
        hasHeading = true;
        headingGroupsReady = false;
    };

    auto openHost = [&](QStringView hostText, bool enabled) {
        finishHost();
        SSHHost& host = hosts.appendDefault();
        host.id = newUuid();
        host.patterns = parseHostPatterns(hostText);
        host.isEnabled = enabled;
        if (pendingGroups.isEmpty()) {
            if (!headingGroupsReady) {
                QStringList list;
                if (hasHeading)
                    addGroup(currentHeading, list);
                headingGroups = std::move(list);
                headingGroupsReady = true;
            }
            host.groups = headingGroups;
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
            host.groups = previousGroups;
        }
        current = &host;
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
            if (c < 0x80 && !isAsciiUpper(c) && !isAsciiDigit(c) && (c | 0x20) != u'g' && c != u'\t')
                return false;
        }
        if (auto heading = parseSectionHeading(t)) {
            setHeading(std::move(*heading));
            return true;
        }
        return addLabels(t);
    };

    const char16_t* const data = source.utf16();
    const qsizetype size = source.size();
    qsizetype lineStart = 0;
    qint64 number = 0;
    // Cut lines the way text::splitLines does, without materialising the list of lines.
    while (lineStart <= size) {
        const qsizetype lineEnd = findLineBreak(data, lineStart, size);
        const QStringView line = source.sliced(lineStart, lineEnd - lineStart);
        lineStart = lineEnd + 1;
        ++number;

        const QStringView t = trim(line);
        if (t.isEmpty()) {
            if (current)
                scratch.append(SSHBlankItem{});
            else
                document.globalItems.append(SSHBlankItem{});
            continue;
        }

        if (t.front() != u'#') {
            if (isHostLine(t)) {
                openHost(t, true);
            } else if (!current) {
                document.globalItems.append(SSHDirectiveItem{line.toString()});
            } else if (!appendOption(t, pool, scratch)) {
                result.errors.append(SSHParseError{
                    number, QString((current->isEnabled ? QStringView(u"Ongeldige host-regel: ")
                                                        : QStringView(u"Ongeldige disabled host-regel: ")) %
                                    t)});
                scratch.append(SSHCommentItem{QString(u"# " % t)});
            }
            continue;
        }

        // The uncommented, trimmed line; equal to trim(uncomment(line)) because `t` starts where the
        // line's leading white space ends.
        const QStringView uncommented = trim(uncomment(t));
        if (isHostLine(uncommented)) {
            openHost(uncommented, false);
            continue;
        }
        const bool inColumnOne = line.front() == u'#';

        if (current) {
            if (inColumnOne && takeGroupingComment(t))
                continue;
            if (current->isEnabled) {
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

    finishHost();
    hosts.moveInto(document.hosts, false);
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
constexpr QStringView kSeparator = u"= ";
constexpr QStringView kIndent = u"  ";
constexpr QStringView kSpacedSeparator = u" = ";

// The writer runs twice over the document: once to count the characters and once to copy them into a
// string allocated at its final size, so a save of a large file costs one allocation and no regrowth.
struct CountingSink {
    qsizetype size = 0;
    void put(QStringView s) { size += s.size(); }
    void put(char16_t) { ++size; }
};

struct CopyingSink {
    char16_t* out;
    // Nearly every piece is a keyword, a short value or a fixed text: up to 16 units are copied with
    // two overlapping moves inline, which a call to memmove costs several times over.
    void put(QStringView s) {
        const char16_t* from = s.utf16();
        const qsizetype n = s.size();
        if (n >= 8 && n <= 16) {
            copyBytes<16>(from, out);
            copyBytes<16>(from + n - 8, out + n - 8);
        } else if (n >= 4 && n < 8) {
            copyBytes<8>(from, out);
            copyBytes<8>(from + n - 4, out + n - 4);
        } else if (n < 4) {
            // Indents, separators and one-letter values.
            if (n >= 2) {
                copyBytes<4>(from, out);
                out[n - 1] = from[n - 1];
            } else if (n == 1) {
                out[0] = from[0];
            }
        } else {
            std::memcpy(out, from, sizeof(char16_t) * size_t(n));
        }
        out += n;
    }
    template <size_t Bytes> static void copyBytes(const char16_t* from, char16_t* to) {
        unsigned char buffer[Bytes];
        std::memcpy(buffer, from, Bytes);
        std::memcpy(to, buffer, Bytes);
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

private:
    Sink& m_sink;
    qsizetype m_lineCount = 0;
    bool m_lastEmpty = true;
};

bool beginsWith(QStringView s, char16_t c) {
    return !s.isEmpty() && s.front() == c;
}

template <typename Sink> void putComment(LineWriter<Sink>& w, QStringView stored) {
    const QStringView t = trim(stored);
    if (!beginsWith(t, u'#'))
        w.put(kCommentMark);
    w.put(t);
}

// A comment in column 1 that reads as a section heading (or a group comment) is not kept as a line:
// it becomes a group of the blocks after it. Lines that were not one when read (an indented "# PROD"
// before the first block, a capitals-only option of a disabled block) would vanish on the next read,
// so they get one leading space, which keeps them what they were; OpenSSH reads them the same either
// way. Trailing "# Group:" declarations before the first block are left in column 1 on purpose.
bool readsAsGroupingComment(QStringView trimmedLine) {
    if (parseSectionHeading(trimmedLine))
        return true;
    bool hasLabel = false;
    forEachGroupLabel(trimmedLine, [&](QStringView) { hasLabel = true; });
    return hasLabel;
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
    return readsAsGroupingComment(trim(QStringView(line.constData(), line.size())));
}

template <typename Sink> void writeDocument(const SSHConfigDocument& document, Sink& sink) {
    LineWriter<Sink> w(sink);
    for (const SSHGlobalItem& item : document.globalItems) {
        w.beginLine();
        if (const auto* directive = std::get_if<SSHDirectiveItem>(&item))
            w.put(directive->text);
        else if (const auto* comment = std::get_if<SSHCommentItem>(&item)) {
            if (parseSectionHeading(trim(comment->text)))
                w.put(kSpace);
            putComment(w, comment->text);
        }
    }
    if (!document.globalItems.isEmpty() && !document.hosts.isEmpty())
        w.separate();

    bool first = true;
    for (const SSHHost& host : document.hosts) {
        if (!first)
            w.separate();
        first = false;
        for (const QString& group : host.groups) {
            const QStringView label = trim(group);
            if (label.isEmpty())
                continue;
            w.beginLine();
            w.put(kGroupPrefix);
            w.put(label);
        }
        const QStringView disabledPrefix = host.isEnabled ? QStringView() : kCommentMark;
        w.beginLine();
        w.put(disabledPrefix);
        w.put(kHostKeyword);
        // A first pattern beginning with "=" would be read as the separator, so spell the separator out.
        if (!host.patterns.isEmpty() && beginsWith(host.patterns.front(), u'='))
            w.put(kSeparator);
        for (qsizetype i = 0; i < host.patterns.size(); ++i) {
            if (i > 0)
                w.put(kSpace);
            w.put(host.patterns[i]);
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
