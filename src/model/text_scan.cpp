// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "text_scan.h"

#include "text.h"

#include <QtGlobal>

#include <string.h>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>

#if defined(TORVANE_SCAN_SSE2)
#include <emmintrin.h>
#endif
#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace text_scan {

namespace {

// Index of the first unit at or after `i` outside [lo, hi); several units at a time.
template <char16_t lo, char16_t hi> qsizetype skipInside(const char16_t* data, qsizetype i, qsizetype size) {
    static_assert(lo <= hi && hi <= 0x8000);
#if defined(TORVANE_SCAN_SSE2)
    // x is inside when (x - lo) mod 2^16 <= hi - lo - 1, i.e. when the saturating subtraction of
    // hi - lo - 1 leaves zero.
    const __m128i low = _mm_set1_epi16(short(lo));
    const __m128i width = _mm_set1_epi16(short(hi - lo - 1));
    while (i + 8 <= size) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
        const __m128i beyond = _mm_subs_epu16(_mm_sub_epi16(x, low), width);
        const unsigned inside = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())));
        if (inside != 0xFFFFu)
            return i + qsizetype(std::countr_zero(~inside & 0xFFFFu) / 2);
        i += 8;
    }
#else
    constexpr quint64 lanes = 0x0001000100010001ULL;
    constexpr quint64 high = lanes * 0x8000;
    while (i + 4 <= size) {
        quint64 w;
        std::memcpy(&w, data + i, sizeof w);
        // Per lane, with every lane below 0x8000 (else the `w` term flags it): x + (0x8000 - hi) sets the
        // high bit when x >= hi, and (x | 0x8000) - lo clears it when x < lo; neither carries into the
        // next lane.
        if ((w | (w + lanes * (0x8000 - hi)) | ~((w | high) - lanes * lo)) & high)
            break;
        i += 4;
    }
#endif
    while (i < size && data[i] >= lo && data[i] < hi)
        ++i;
    return i;
}

} // namespace

bool usesSse2() {
#if defined(TORVANE_SCAN_SSE2)
    return true;
#else
    return false;
#endif
}

// Nothing in U+0021..U+7FFF is a space or a tab.
qsizetype findWordSeparator(const char16_t* data, qsizetype i, qsizetype size) {
    for (;;) {
        i = skipInside<0x0021, 0x8000>(data, i, size);
        if (i == size || text::isWordSeparator(data[i]))
            return i;
        ++i;
    }
}

bool equalsIgnoringCase(QStringView a, QStringView b) {
    char16_t allBits = 0;
    for (QStringView s : {a, b})
        for (QChar c : s)
            allBits |= c.unicode();
    if (allBits >= 0x80)
        return text::equalsIgnoringCase(a, b);
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'A' && x <= u'Z')
            x = char16_t(x + 32);
        if (y >= u'A' && y <= u'Z')
            y = char16_t(y + 32);
        if (x != y)
            return false;
    }
    return true;
}

qsizetype firstNonAsciiByte(const char* data, qsizetype i, qsizetype size) {
    quint64 word;
    while (i + 8 <= size && (std::memcpy(&word, data + i, 8), (word & 0x8080808080808080ull) == 0))
        i += 8;
    while (i < size && static_cast<unsigned char>(data[i]) < 0x80)
        ++i;
    return i;
}

void splitWords(QStringView line, Words& words) {
    words.clear();
    const char16_t* data = line.utf16();
    const qsizetype size = line.size();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && text::isWordSeparator(data[i]))
            ++i;
        if (i == size)
            break;
        const qsizetype end = findWordSeparator(data, i, size);
        words.append(line.sliced(i, end - i));
        i = end;
    }
}

QString SmallStringSet::get(QStringView text) {
    for (qsizetype i = 0; i < m_count; ++i)
        if (m_texts[i] == text)
            return m_texts[i];
    QString fresh = text.toString();
    m_texts[m_next] = fresh;
    m_next = (m_next + 1) % qsizetype(m_texts.size());
    if (m_count < qsizetype(m_texts.size()))
        ++m_count;
    return fresh;
}

namespace {

constexpr std::size_t hugePage = 2 * 1024 * 1024;

#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
// glibc's documented default, restored afterwards.
constexpr int defaultTrimThreshold = 128 * 1024;
// The largest value glibc's adaptive mmap threshold takes on a 64-bit system (DEFAULT_MMAP_THRESHOLD_MAX).
constexpr int defaultMmapThresholdMax = 4 * 1024 * 1024 * int(sizeof(long));
#endif

} // namespace

bool holdsSurrogate(QStringView text) {
    const char16_t* data = text.utf16();
    const qsizetype size = text.size();
    qsizetype i = 0;
#if defined(TORVANE_SCAN_SSE2)
    const __m128i mask = _mm_set1_epi16(short(0xF800));
    const __m128i surrogate = _mm_set1_epi16(short(0xD800));
    for (; i + 32 <= size; i += 32) {
        __m128i found = _mm_setzero_si128();
        for (int lane = 0; lane < 32; lane += 8) {
            const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + lane));
            found = _mm_or_si128(found, _mm_cmpeq_epi16(_mm_and_si128(chunk, mask), surrogate));
        }
        if (_mm_movemask_epi8(found) != 0)
            return true;
    }
#endif
    for (; i < size; ++i)
        if ((data[i] & 0xF800) == 0xD800)
            return true;
    return false;
}

void adviseHugePages(void* data, std::size_t bytes) {
#if defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (bytes < 4 * hugePage)
        return;
    // Only whole huge pages inside the buffer: the advice must not reach memory that is not ours.
    const quintptr begin = (quintptr(data) + hugePage - 1) & ~quintptr(hugePage - 1);
    const quintptr end = (quintptr(data) + bytes) & ~quintptr(hugePage - 1);
    if (end > begin)
        madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

HeapReservation::HeapReservation(std::size_t bytes) {
#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (bytes < 8 * hugePage || bytes > std::size_t(INT_MAX) || gettid() != getpid())
        return;
    static const bool thresholdFixed = mallopt(M_MMAP_THRESHOLD, defaultMmapThresholdMax) != 0;
    if (!thresholdFixed)
        return;
    // Blocks below the mmap threshold are cut from the heap, which grows by that much; they are taken
    // in pieces under the threshold rather than with mappings switched off, which would make a large
    // allocation on another thread fail meanwhile. Freed again, they join the top of the heap (the
    // trim threshold is raised until the destructor runs) and the strings that follow are carved out
    // of it, in memory the kernel fills with huge pages on first touch.
    if (mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(bytes * 2, INT_MAX))) == 0)
        return;
    m_active = true;
    constexpr std::size_t piece = std::size_t(defaultMmapThresholdMax) - hugePage;
    std::array<void*, std::size_t(INT_MAX) / piece + 1> pieces{};
    std::size_t taken = 0;
    for (std::size_t left = bytes; left > 0 && taken < pieces.size(); ++taken) {
        const std::size_t size = std::min(left, piece);
        pieces[taken] = std::malloc(size);
        if (!pieces[taken])
            break;
        adviseHugePages(pieces[taken], size);
        left -= size;
    }
    // Last first, so that each joins the free top of the heap.
    while (taken > 0)
        std::free(pieces[--taken]);
#else
    Q_UNUSED(bytes);
#endif
}

HeapReservation::~HeapReservation() {
#if defined(__GLIBC__) && defined(Q_OS_LINUX) && defined(MADV_HUGEPAGE)
    if (m_active)
        mallopt(M_TRIM_THRESHOLD, defaultTrimThreshold);
#endif
}

void LoweredSearchIndex::Item::appendLowered(QStringView part) {
    // Nearly every searched text is ASCII (host names, key types, base64 keys), and lower-casing it
    // a few units at a time is an order of magnitude cheaper than the full Unicode mapping.
    const qsizetype start = bytes.size();
    const qsizetype n = part.size();
    bytes.resize(start + n);
    char* out = bytes.data() + start;
    const char16_t* in = part.utf16();
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = in[i];
        seen |= c;
        out[i] = char(c + (char16_t(c - u'A') < 26u ? 32 : 0));
    }
    seen &= 0xFF80;
    if (seen != 0) {
        bytes.resize(start);
        bytes.append(text::lowered(part).toUtf8());
    }
}

void LoweredSearchIndex::Item::addField(std::initializer_list<QStringView> parts) {
    bool first = true;
    for (QStringView part : parts) {
        if (!first)
            bytes.append(' ');
        appendLowered(part);
        first = false;
    }
    bytes.append('\0');
}

void LoweredSearchIndex::Item::addField(const QStringList& parts, char16_t separator) {
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0)
            appendLowered(QStringView(&separator, 1));
        appendLowered(parts.at(i));
    }
    bytes.append('\0');
}

void LoweredSearchIndex::invalidate() {
    m_valid = false;
    m_text.clear();
    m_ends.clear();
    m_inPlace.clear();
    m_inPlace.shrink_to_fit();
    m_shared.clear();
}

const LoweredSearchIndex::InPlaceLine* LoweredSearchIndex::inPlaceLine(qsizetype at) const {
    const auto line = firstInPlaceFrom(at);
    return line != m_inPlace.cend() && line->item == at ? &*line : nullptr;
}

namespace {

[[gnu::always_inline]] inline unsigned char foldedByte(unsigned char c, bool commaIsSpace) {
    c = static_cast<unsigned char>(c + (static_cast<unsigned char>(c - 'A') < 26u ? 32 : 0));
    return commaIsSpace && c == ',' ? ' ' : c;
}

// Whether [text, text + n) read lower-cased (and with commas as spaces when asked) holds the needle,
// which is not empty. Candidates are found by the needle's first byte, sixteen positions at a time.
bool foldedFieldContains(const char* text, qsizetype n, QByteArrayView needle, bool commaIsSpace) {
    const qsizetype m = needle.size();
    if (n < m)
        return false;
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    const auto* want = reinterpret_cast<const unsigned char*>(needle.data());
    const auto matchesAt = [&](qsizetype i) {
        for (qsizetype k = 0; k < m; ++k)
            if (foldedByte(data[i + k], commaIsSpace) != want[k])
                return false;
        return true;
    };
    const qsizetype lastStart = n - m;
    qsizetype i = 0;
#if defined(TORVANE_SCAN_SSE2)
    // The lanes where the needle's first byte may start and its second may follow (the two cases
    // of a letter share the lower-case form once bit 5 is set; commas may stand for spaces).
    struct LaneTest {
        __m128i wanted, fold, alternative;
    };
    const auto laneTest = [commaIsSpace](unsigned char wanted) {
        const bool letter = wanted >= 'a' && wanted <= 'z';
        const bool space = commaIsSpace && wanted == ' ';
        return LaneTest{_mm_set1_epi8(char(wanted)), _mm_set1_epi8(letter ? 0x20 : 0),
                        _mm_set1_epi8(space ? ',' : char(wanted))};
    };
    const auto lanes = [](const LaneTest& test, __m128i v) {
        return _mm_or_si128(_mm_cmpeq_epi8(_mm_or_si128(v, test.fold), test.wanted),
                            _mm_cmpeq_epi8(v, test.alternative));
    };
    const LaneTest firstTest = laneTest(want[0]);
    const LaneTest secondTest = laneTest(m > 1 ? want[1] : 0);
    const qsizetype reach = m > 1 ? 17 : 16;
    while (i + reach <= n && i <= lastStart) {
        __m128i hit = lanes(firstTest, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i)));
        if (m > 1)
            hit =
                _mm_and_si128(hit, lanes(secondTest, _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i + 1))));
        unsigned mask = unsigned(_mm_movemask_epi8(hit));
        while (mask != 0) {
            const qsizetype at = i + std::countr_zero(mask);
            if (at > lastStart)
                return false;
            if (matchesAt(at))
                return true;
            mask &= mask - 1;
        }
        i += 16;
    }
#endif
    for (; i <= lastStart; ++i)
        if (matchesAt(i))
            return true;
    return false;
}

} // namespace

bool LoweredSearchIndex::lineContains(const InPlaceLine& line, QByteArrayView needle) const {
    const char* text = m_shared.constData() + line.start;
    const qsizetype secondStart = qsizetype(line.firstEnd) + 1;
    const qsizetype thirdStart = qsizetype(line.secondEnd) + 1;
    return foldedFieldContains(text, line.firstEnd, needle, true) ||
           (secondStart < qsizetype(line.secondEnd) &&
            foldedFieldContains(text + secondStart, qsizetype(line.secondEnd) - secondStart, needle, false)) ||
           (thirdStart < qsizetype(line.length) &&
            foldedFieldContains(text + thirdStart, qsizetype(line.length) - thirdStart, needle, false));
}

std::optional<QByteArrayView> LoweredSearchIndex::firstField(qsizetype at) const {
    if (const InPlaceLine* line = inPlaceLine(at))
        return QByteArrayView(m_shared.constData() + line->start, qsizetype(line->firstEnd));
    const qsizetype start = begin(at);
    const QByteArrayView fields(m_text.constData() + start, m_ends.at(at) - start);
    if (fields.isEmpty())
        return std::nullopt;
    return fields.first(std::max<qsizetype>(0, fields.indexOf('\0')));
}

void LoweredSearchIndex::splice(qsizetype at, qsizetype oldLength, const QByteArray& bytes) {
    m_text.replace(begin(at), oldLength, bytes);
    const qsizetype delta = bytes.size() - oldLength;
    if (delta != 0)
        for (qsizetype j = at; j < m_ends.size(); ++j)
            m_ends[j] += delta;
}

void LoweredSearchIndex::replace(qsizetype at, const Item& item) {
    if (!m_valid)
        return;
    if (inPlaceLine(at))
        m_inPlace.erase(firstInPlaceFrom(at));
    splice(at, m_ends.at(at) - begin(at), item.bytes);
}

void LoweredSearchIndex::insert(qsizetype at, const Item& item) {
    if (!m_valid)
        return;
    for (auto line = m_inPlace.begin() + (firstInPlaceFrom(at) - m_inPlace.cbegin()); line != m_inPlace.end(); ++line)
        ++line->item;
    const qsizetype start = begin(at);
    m_ends.insert(at, start);
    splice(at, 0, item.bytes);
}

void LoweredSearchIndex::remove(qsizetype at) {
    if (!m_valid)
        return;
    if (inPlaceLine(at))
        m_inPlace.erase(firstInPlaceFrom(at));
    for (auto line = m_inPlace.begin() + (firstInPlaceFrom(at) - m_inPlace.cbegin()); line != m_inPlace.end(); ++line)
        --line->item;
    splice(at, m_ends.at(at) - begin(at), QByteArray());
    m_ends.removeAt(at);
}

const char* LoweredSearchIndex::find(const char* haystack, qsizetype length, QByteArrayView needle) {
    return static_cast<const char*>(::memmem(haystack, size_t(length), needle.data(), size_t(needle.size())));
}

bool LoweredSearchIndex::canSearch(const QString& loweredQuery) {
    return !loweredQuery.isEmpty() && !loweredQuery.contains(QChar(u'\0')) && loweredQuery.isValidUtf16();
}

qsizetype firstMalformedUtf8(const char* text, qsizetype size) {
    const auto* data = reinterpret_cast<const unsigned char*>(text);
    qsizetype i = 0;
    while (i < size) {
        // Configuration and host-key files are almost all ASCII.
        i = firstNonAsciiByte(text, i, size);
        if (i >= size)
            break;
        const unsigned char lead = data[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int continuations;
        unsigned char low = 0x80, high = 0xBF; // allowed range of the first continuation byte
        if (lead >= 0xC2 && lead <= 0xDF) {
            continuations = 1;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            continuations = 2;
            if (lead == 0xE0)
                low = 0xA0;
            else if (lead == 0xED)
                high = 0x9F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            continuations = 3;
            if (lead == 0xF0)
                low = 0x90;
            else if (lead == 0xF4)
                high = 0x8F;
        } else {
            return i;
        }
        if (i + continuations >= size) // cut short at the end of the file
            return i;
        if (data[i + 1] < low || data[i + 1] > high)
            return i;
        for (int k = 2; k <= continuations; ++k) {
            if ((data[i + k] & 0xC0) != 0x80)
                return i;
        }
        i += continuations + 1;
    }
    return -1;
}

} // namespace text_scan
