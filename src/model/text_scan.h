// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

// The fast paths of the parsers and writers, kept apart from the grammars that use them. Every scan
// here has a plain counterpart in text.h (or a one-line loop named in its comment) and gives the same
// result for every input; tests/text compares each pair on tables and on random text. The vector
// paths use SSE2 where the compiler offers it and a 64-bit word elsewhere (arm64 Macs take that
// branch); TORVANE_PORTABLE_SCAN forces the word path on any machine so that CI compiles and tests it.
//
// Nothing here changes what a parse means: a parser that replaced each call by its plain counterpart
// would produce the same document.

#include "text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringDecoder>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <new>
#include <optional>
#include <utility>
#include <vector>

#if defined(__SSE2__) && !defined(TORVANE_PORTABLE_SCAN)
#define TORVANE_SCAN_SSE2 1
#include <emmintrin.h>
#endif

namespace text_scan {

// True when this build runs the SSE2 paths; false for the portable word paths.
bool usesSse2();

// Same result as QStringView(data, size).indexOf(u'\n', from), but `size` when there is none: the
// parsers' line scan, inline and eight units at a time (four in a word on the portable path).
inline qsizetype findLineFeed(const char16_t* data, qsizetype from, qsizetype size);

// Same result as: the index of the first unit at or after `from` for which text::isWordSeparator
// holds, or `size` when there is none.
qsizetype findWordSeparator(const char16_t* data, qsizetype from, qsizetype size);

// Same result as text::asciiAlphanumericPrefix(QStringView(data, size)) for size >= 1, under the
// precondition that data[0] is an ASCII letter or digit.
inline qsizetype alphanumericPrefix(const char16_t* data, qsizetype size);

// Same result as text::trimmedConfigLine. Indentation of four spaces and more is skipped a word at a
// time.
inline QStringView trimmedConfigLine(QStringView line);

// Same result as text::equalsIgnoringCase, with a shortcut for all-ASCII texts.
bool equalsIgnoringCase(QStringView a, QStringView b);

// Same result as text::firstNonAsciiByte(bytes, from): the index of the first byte >= 0x80 at or
// after `from`, or the size. Eight bytes at a time.
qsizetype firstNonAsciiByte(const char* data, qsizetype from, qsizetype size);

// The offset of the first byte that does not begin a well-formed UTF-8 sequence as the decoder reads
// them (no overlong forms, no surrogates, nothing above U+10FFFF, nothing cut short at the end), or
// -1 when all `size` bytes are well-formed. ASCII runs are skipped a word at a time.
qsizetype firstMalformedUtf8(const char* data, qsizetype size);

// Whether the text holds any UTF-16 surrogate, paired or not: the quick test before QString's full
// check of the pairs. Eight units at a time.
bool holdsSurrogate(QStringView text);

// Same pieces as text::splitAtWordSeparators, into a buffer that a caller reuses from line to line.
using Words = QVarLengthArray<QStringView, 16>;
void splitWords(QStringView text, Words& words);

// Same result as text.toString(). Keys repeat on nearly every line of a configuration and many
// values ("yes", "22", user names) repeat too: one implicitly shared QString per recently seen text
// saves an allocation per key and per such value, and the matching frees when the document goes.
// Direct-mapped caches: a miss simply replaces the slot, a collision never gives a wrong string.
class StringPool {
public:
    // For short keyword-like texts; `text` must not be empty.
    QString key(QStringView text);
    // For any text; texts above 32 units are not pooled.
    QString value(QStringView text);

private:
    static QString lookup(QString& slot, QStringView text);

    static constexpr quint32 kKeySlots = 256;
    static constexpr quint32 kValueSlots = 4096;
    std::array<QString, kKeySlots> m_keys;
    std::array<QString, kValueSlots> m_values;
};

// Same result as text.toString(), for a field that takes one of a handful of values throughout a
// file (the key types of known_hosts): the last eight distinct texts are handed out shared.
class SmallStringSet {
public:
    QString get(QStringView text);

private:
    std::array<QString, 8> m_texts;
    qsizetype m_count = 0;
    qsizetype m_next = 0;
};

// A growing array for relocatable types that hands its elements over to a QList of exactly their
// size, so a document carries no spare capacity and growing happens once per parse rather than once
// per block. Growth and hand-over copy bytes (realloc, memcpy) instead of running a move and a
// destructor per element, which is a visible part of parsing a large file. Same result as appending
// to a QList and calling squeeze() on it.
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

    qsizetype size() const { return m_size; }
    T& operator[](qsizetype i) {
        Q_ASSERT(i >= 0 && i < m_size);
        return elements()[i];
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

void adviseHugePages(void* data, std::size_t bytes);

// The writers run twice over a document: once into a CountingSink to learn the size and once into a
// CopyingSink that fills a string allocated at that size, so a save of a large file costs one
// allocation and no regrowth. Same result as appending each piece to a QString.
struct CountingSink {
    qsizetype size = 0;
    void put(QStringView s) { size += s.size(); }
    void put(char16_t) { ++size; }
    // UTF-8 text whose UTF-16 form is `utf16Size` units long.
    void putUtf8(QByteArrayView, qsizetype utf16Size) { size += utf16Size; }
};

struct CopyingSink {
    char16_t* out;
    // Nearly every piece is a keyword, a short value or a fixed text: up to 16 units are copied with
    // two overlapping moves inline, which a call to memmove costs several times over.
    [[gnu::always_inline]] void put(QStringView s) {
        const char16_t* from = s.utf16();
        const qsizetype n = s.size();
        if (n >= 8 && n <= 16) {
            copyBytes<16>(from, out);
            copyBytes<16>(from + n - 8, out + n - 8);
        } else if (n >= 4 && n < 8) {
            copyBytes<8>(from, out);
            copyBytes<8>(from + n - 4, out + n - 4);
        } else if (n < 4) {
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
    void put(char16_t c) { *out++ = c; }
    void putUtf8(QByteArrayView bytes, qsizetype utf16Size) {
        // ASCII (as long in UTF-16 as in UTF-8) widens byte by byte, which the compiler vectorises.
        if (bytes.size() == utf16Size) {
            const char* from = bytes.data();
            for (qsizetype i = 0; i < utf16Size; ++i)
                out[i] = char16_t(uchar(from[i]));
            out += utf16Size;
            return;
        }
        // A BOM is text like any other here: dropped, the output would fall one unit short of the
        // size counted for it.
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        out = reinterpret_cast<char16_t*>(decoder.appendToBuffer(reinterpret_cast<QChar*>(out), bytes));
    }

private:
    template <size_t Bytes> static void copyBytes(const char16_t* from, char16_t* to) {
        unsigned char buffer[Bytes];
        std::memcpy(buffer, from, Bytes);
        std::memcpy(to, buffer, Bytes);
    }
};

// Calls write(sink) with a CountingSink and then with a CopyingSink into the result.
template <typename Write> QString writeSized(Write&& write) {
    CountingSink counter;
    write(counter);
    QString out(counter.size, Qt::Uninitialized);
    adviseHugePages(out.data(), size_t(out.size()) * sizeof(char16_t));
    CopyingSink copier{reinterpret_cast<char16_t*>(out.data())};
    write(copier);
    Q_ASSERT(copier.out == reinterpret_cast<const char16_t*>(out.constData()) + out.size());
    // Never hand out units that were not written, whatever the two passes disagree about.
    out.truncate(qMin(out.size(), qsizetype(copier.out - reinterpret_cast<const char16_t*>(out.constData()))));
    return out;
}

// Asks the kernel to back a large, freshly allocated buffer with huge pages where it offers them
// (Linux transparent huge pages in "madvise" mode). Writing a 50 MB text into new memory otherwise
// costs one page fault per 4 KiB. A hint only: ignored for small buffers, on other systems, and when
// the kernel declines.

// PROCESS-WIDE SIDE EFFECT: changes glibc's malloc settings for every thread. Readies the heap for
// about `bytes` of small allocations that follow at once (the strings of a large parsed document):
// the heap is grown in one step and that memory is advised for huge pages, so a first load in a fresh
// process does not take a page fault per 4 KiB of strings. While the object lives the heap keeps that
// memory (M_TRIM_THRESHOLD raised); afterwards it returns unused memory as before. The first
// reservation also fixes M_MMAP_THRESHOLD at glibc's own ceiling for it (32 MiB on 64-bit systems),
// because any mallopt() ends glibc's adaptive threshold, which would otherwise stay at its 128 KiB
// start and give every later large text a fresh mapping. Only on the main thread (the other threads'
// arenas are separate heaps), with glibc on Linux, and for sizes of 16 MiB and more; a no-op otherwise.
class HeapReservation {
public:
    explicit HeapReservation(std::size_t bytes);
    ~HeapReservation();
    HeapReservation(const HeapReservation&) = delete;
    HeapReservation& operator=(const HeapReservation&) = delete;

private:
    bool m_active = false;
};

// The parsers call these once or more per line: inline, so that a line costs no calls for them.

namespace detail {
constexpr bool isPrintableAscii(char16_t c) {
    return c > 0x20 && c < 0x7F;
}
} // namespace detail

[[gnu::always_inline]] inline QStringView trimmedConfigLine(QStringView s) {
    const char16_t* data = s.utf16();
    qsizetype end = s.size();
    // Printable ASCII ends the trailing side at once.
    while (end > 1 && !detail::isPrintableAscii(data[end - 1]) && text::isConfigTrailingSpace(data[end - 1]))
        --end;
    qsizetype begin = 0;
    // Indentation is nearly always spaces, usually four or more: skip those a word at a time first.
    constexpr quint64 fourSpaces = 0x0020002000200020ull;
    while (end - begin >= 4) {
        quint64 w;
        std::memcpy(&w, data + begin, sizeof w);
        if (w != fourSpaces)
            break;
        begin += 4;
    }
    while (begin < end && !detail::isPrintableAscii(data[begin]) && text::isConfigSpace(data[begin]))
        ++begin;
    return s.sliced(begin, end - begin);
}

namespace detail {

constexpr qsizetype kMaxPooledLength = 32;

// Pooled texts are at most kMaxPooledLength units; comparing them eight bytes at a time inline beats
// a call to memcmp for these sizes.
[[gnu::always_inline]] inline bool sameUnits(const char16_t* a, const char16_t* b, qsizetype n) {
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

} // namespace detail

[[gnu::always_inline]] inline QString StringPool::lookup(QString& slot, QStringView text) {
    const qsizetype n = text.size();
    if (slot.size() != n || !detail::sameUnits(text.utf16(), reinterpret_cast<const char16_t*>(slot.constData()), n))
        slot = text.toString();
    return slot;
}

[[gnu::always_inline]] inline QString StringPool::key(QStringView text) {
    const qsizetype n = text.size();
    const char16_t* data = text.utf16();
    if (n > detail::kMaxPooledLength)
        return text.toString();
    // Keywords differ enough in length and outer letters to spread over the slots without a full hash.
    return lookup(m_keys[(quint32(n) * 7 ^ data[0] ^ (quint32(data[n - 1]) << 3)) & (kKeySlots - 1)], text);
}

[[gnu::always_inline]] inline QString StringPool::value(QStringView text) {
    const qsizetype n = text.size();
    if (n == 0)
        return QString();
    if (n > detail::kMaxPooledLength)
        return text.toString();
    const char16_t* data = text.utf16();
    // The length and the outer four UTF-16 units (overlapping for short texts) spread the values of a
    // configuration well enough.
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

[[gnu::always_inline]] inline qsizetype findLineFeed(const char16_t* data, qsizetype i, qsizetype size) {
#if defined(TORVANE_SCAN_SSE2)
    const __m128i lineFeed = _mm_set1_epi16(0x000A);
    while (i + 8 <= size) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const unsigned hits = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(v, lineFeed)));
        if (hits != 0)
            return i + qsizetype(std::countr_zero(hits) / 2);
        i += 8;
    }
#else
    // A lane is zero after the XOR exactly when it held LF; the usual zero-lane test finds one.
    constexpr quint64 lanes = 0x0001000100010001ull;
    constexpr quint64 high = lanes * 0x8000;
    while (i + 4 <= size) {
        quint64 w;
        std::memcpy(&w, data + i, sizeof w);
        const quint64 x = w ^ (lanes * 0x000A);
        if (((x - lanes) & ~x & high) != 0)
            break;
        i += 4;
    }
#endif
    while (i < size && data[i] != u'\n')
        ++i;
    return i;
}

[[gnu::always_inline]] inline qsizetype alphanumericPrefix(const char16_t* data, qsizetype n) {
    qsizetype end = 1;
#if defined(TORVANE_SCAN_SSE2)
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
    while (end < n && data[end] < 0x80 && text::isAsciiAlphanumeric(data[end]))
        ++end;
    return end;
}

// Same matches as lower-casing each field with text::lowered and searching it with QString::contains:
// The lower-cased searchable texts of a list of items (hosts, or known_hosts records), kept in one
// UTF-8 buffer so that a search is a single memmem pass over it. Each field of an item ends with
// U+0000; a query without U+0000 then occurs in the buffer exactly where it occurs inside one field,
// and a hit names its item by position. An item may have no fields (a known_hosts comment line).
//
// Substring search on UTF-8 bytes finds the same matches as on characters: a valid UTF-8 needle can
// only match at character boundaries.
class LoweredSearchIndex {
public:
    // The text of one item, built field by field.
    class Item {
    public:
        // One field made of the parts with one space between them, lower-cased.
        void addField(std::initializer_list<QStringView> parts);
        void addField(QStringView field) { addField({field}); }
        void addField(const QStringList& parts, char16_t separator);
        // In place of fields: the item is the ASCII line [start, start + length) of the text given
        // to setSharedText, searched there as three fields split at `firstEnd` and `secondEnd` (the
        // bytes there belong to no field; either may be `length`): the first reads its commas as
        // spaces, the marker field between them is empty. Only for rebuild, on an item with no fields.
        void searchInPlace(qint64 start, quint32 length, quint32 firstEnd, quint32 secondEnd) {
            inPlace = InPlaceLine{-1, start, length, firstEnd, secondEnd};
        }
        QByteArray bytes;

    private:
        friend class LoweredSearchIndex;
        void appendLowered(QStringView part);
        struct InPlaceLine {
            qsizetype item;
            qint64 start;
            quint32 length, firstEnd, secondEnd;
        };
        std::optional<InPlaceLine> inPlace;
    };

    bool isValid() const { return m_valid; }
    void invalidate();
    // The text that Item::searchInPlace refers to, kept alive here; it must not change. A known_hosts
    // file's lines are nearly all searched in place: their lowered copy would be a second file.
    void setSharedText(QByteArray text) { m_shared = std::move(text); }
    // fill(position, item) adds the fields of one item; all items are written into one buffer.
    // `expectedBytes` spares the buffer its growth steps (ASCII text takes one byte per unit).
    void rebuild(qsizetype count, qsizetype expectedBytes, const auto& fill) {
        Item all;
        all.bytes = std::move(m_text);
        all.bytes.resize(0);
        all.bytes.reserve(expectedBytes);
        m_ends.clear();
        m_ends.reserve(count);
        m_inPlace.clear();
        for (qsizetype i = 0; i < count; ++i) {
            fill(i, all);
            if (all.inPlace) {
                all.inPlace->item = i;
                m_inPlace.push_back(*all.inPlace);
                all.inPlace.reset();
            }
            m_ends.append(all.bytes.size());
        }
        m_inPlace.shrink_to_fit();
        all.bytes.squeeze();
        m_text = std::move(all.bytes);
        m_valid = true;
    }
    void replace(qsizetype at, const Item& item);
    void insert(qsizetype at, const Item& item);
    void remove(qsizetype at);

    // Calls visit(position) once for every item with a field that contains the needle, in order.
    // The needle is the UTF-8 form of a lower-cased query that is not empty and has no U+0000.
    template <typename Visit> void forEachMatch(QByteArrayView needle, Visit&& visit) const {
        forEachMatch(needle, 0, m_ends.size(), visit);
    }
    // The same over the items [first, last).
    template <typename Visit>
    void forEachMatch(QByteArrayView needle, qsizetype first, qsizetype last, Visit&& visit) const;
    // Whether item `at` has a field that contains the needle (same needle as forEachMatch).
    bool itemContains(qsizetype at, QByteArrayView needle) const {
        if (const InPlaceLine* line = inPlaceLine(at))
            return lineContains(*line, needle);
        const qsizetype start = begin(at);
        return find(m_text.constData() + start, m_ends.at(at) - start, needle) != nullptr;
    }

    // The first field of item `at`, lower-cased, or as the line has it for an item searched in
    // place (case and commas as written); none for an item without fields.
    std::optional<QByteArrayView> firstField(qsizetype at) const;

    // Can the buffer answer this lower-cased query, or must the fields be searched one by one?
    static bool canSearch(const QString& loweredQuery);

private:
    qsizetype begin(qsizetype at) const { return at == 0 ? 0 : m_ends.at(at - 1); }
    void splice(qsizetype at, qsizetype oldLength, const QByteArray& bytes);
    static const char* find(const char* haystack, qsizetype length, QByteArrayView needle);
    using InPlaceLine = Item::InPlaceLine;
    const InPlaceLine* inPlaceLine(qsizetype at) const;
    bool lineContains(const InPlaceLine& line, QByteArrayView needle) const;
    std::vector<InPlaceLine>::const_iterator firstInPlaceFrom(qsizetype at) const {
        // Line j's item is j plus the items before it that are not searched in place, so the line
        // of item `at` lies within that many places before `at`: nearly always a step or two.
        const auto lines = qsizetype(m_inPlace.size());
        const qsizetype others = std::max<qsizetype>(0, m_ends.size() - lines);
        const auto from = m_inPlace.cbegin() + std::clamp<qsizetype>(at - others, 0, lines);
        const auto to = m_inPlace.cbegin() + std::clamp<qsizetype>(at, 0, lines);
        return std::lower_bound(from, to, at, [](const InPlaceLine& line, qsizetype item) { return line.item < item; });
    }

    bool m_valid = false;
    QByteArray m_text;
    QList<qsizetype> m_ends; // m_ends[i]: offset just past item i; an item searched in place adds nothing
    QByteArray m_shared;
    std::vector<InPlaceLine> m_inPlace; // ascending items
};

template <typename Visit>
void LoweredSearchIndex::forEachMatch(QByteArrayView needle, qsizetype first, qsizetype last, Visit&& visit) const {
    if (first >= last)
        return;
    // The lines searched in place, merged in order with the hits in the own text.
    auto line = firstInPlaceFrom(first);
    const auto lineVisitsBefore = [&](qsizetype item) {
        for (; line != m_inPlace.cend() && line->item < item; ++line)
            if (lineContains(*line, needle))
                visit(line->item);
    };
    const char* base = m_text.constData();
    const qsizetype size = m_ends.at(last - 1);
    qsizetype position = begin(first);
    auto next = m_ends.cbegin() + first;
    while (position < size) {
        const char* hit = find(base + position, size - position, needle);
        if (!hit)
            break;
        const qsizetype offset = hit - base;
        next = std::upper_bound(next, m_ends.cend(), offset);
        const qsizetype item = next - m_ends.cbegin();
        lineVisitsBefore(item);
        visit(item);
        position = *next;
        ++next;
    }
    lineVisitsBefore(last);
}

} // namespace text_scan
