/*
 * Keeps the lower-cased text of many items back to back in one byte buffer, with each item's end
 * offset in a parallel list, so that a search is a plain byte scan. An item is built field by
 * field and then put in, swapped or taken out by position. Those edits do nothing while the index
 * is invalid.
 */
#include "view_model_caches.h"

#include "text.h"

#include <string.h>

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
        // Below 'A' the subtraction wraps to a large value, so one comparison tests both bounds:
        // 'C' gives 2 and becomes 'c', '-' gives 65516 and stays.
        out[i] = char(c + (char16_t(c - u'A') < 26u ? 32 : 0));
    }
    seen &= 0xFF80;
    // A unit of 0x80 or above makes the bytes just written useless; they are cut off and the part
    // is lowered as Unicode.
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
    // The NUL keeps a match from running over into the next field, as canSearch refuses a query
    // that contains one.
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
}

// Ends 5, 9, 12 become 5, 11, 14 when item 1 grows from 4 to 6 bytes.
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
    splice(at, m_ends.at(at) - begin(at), item.bytes);
}

void LoweredSearchIndex::insert(qsizetype at, const Item& item) {
    if (!m_valid)
        return;
    const qsizetype start = begin(at);
    // The item first goes in empty, so that splice moves its end along with the later ones.
    m_ends.insert(at, start);
    splice(at, 0, item.bytes);
}

void LoweredSearchIndex::remove(qsizetype at) {
    if (!m_valid)
        return;
    // The bytes go first, while the item's end still tells its length.
    splice(at, m_ends.at(at) - begin(at), QByteArray());
    m_ends.removeAt(at);
}

const char* LoweredSearchIndex::find(const char* haystack, qsizetype length, QByteArrayView needle) {
    return static_cast<const char*>(::memmem(haystack, size_t(length), needle.data(), size_t(needle.size())));
}

bool LoweredSearchIndex::canSearch(const QString& loweredQuery) {
    return !loweredQuery.isEmpty() && !loweredQuery.contains(QChar(u'\0')) && loweredQuery.isValidUtf16();
}
