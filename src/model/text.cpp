// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "text.h"

namespace text {

// Cuts, trims and compares UTF-16 text without keeping any state between calls. The splitting and
// trimming functions scan by the character classes of the header and return views into the
// caller's buffer; trimmedString and lowered make strings of their own. Typed text goes by the
// Unicode classes, while the file functions near the end know only LF as a line end and space and
// tab between words, so the two families are not interchangeable.
QList<QStringView> splitLines(QStringView text) {
    QList<QStringView> lines;
    qsizetype start = 0;
    const qsizetype size = text.size();
    const char16_t* data = text.utf16();
    for (qsizetype i = 0; i < size; ++i) {
        if (isLineBreak(data[i])) {
            lines.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    // Runs even when `start` equals the size, where sliced() gives an empty view, so the list
    // always has at least one entry.
    lines.append(text.sliced(start));
    return lines;
}

qsizetype asciiAlphanumericPrefix(QStringView text) {
    qsizetype i = 0;
    while (i < text.size() && isAsciiAlphanumeric(text[i].unicode()))
        ++i;
    return i;
}

qsizetype firstNonAsciiByte(QByteArrayView bytes, qsizetype from) {
    qsizetype i = from;
    // Where char is signed, a byte such as 0xC3 is negative and would pass for ASCII without the
    // cast.
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

QStringView trimmed(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    const char16_t* data = text.utf16();
    while (begin < end && isTrimCharacter(data[begin]))
        ++begin;
    // Text made up of trim characters has `begin` at `end` already, so this loop does not run and
    // the result is empty.
    while (end > begin && isTrimCharacter(data[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QString trimmedString(QStringView text) {
    return trimmed(text).toString();
}

QStringView trimmedInlineWhiteSpace(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    const char16_t* data = text.utf16();
    while (begin < end && isInlineWhiteSpace(data[begin]))
        ++begin;
    while (end > begin && isInlineWhiteSpace(data[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

QList<QStringView> splitWords(QStringView text) {
    QList<QStringView> words;
    const qsizetype size = text.size();
    const char16_t* data = text.utf16();
    qsizetype i = 0;
    while (i < size) {
        while (i < size && isWhiteSpaceProperty(data[i]))
            ++i;
        // After trailing white space no word is left; without this exit an empty one would be
        // appended.
        if (i == size)
            break;
        const qsizetype start = i;
        while (i < size && !isWhiteSpaceProperty(data[i]))
            ++i;
        words.append(text.sliced(start, i - start));
    }
    return words;
}

bool containsWhiteSpace(QStringView text) {
    for (QChar c : text)
        if (isWhiteSpaceProperty(c.unicode()))
            return true;
    return false;
}

bool equalsIgnoringCase(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

QString lowered(QStringView text) {
    return text.toString().toLower();
}

bool startsWithLowerAscii(QStringView text, QStringView asciiLowerPrefix) {
    if (text.size() < asciiLowerPrefix.size())
        return false;
    for (qsizetype i = 0; i < asciiLowerPrefix.size(); ++i) {
        char16_t c = text[i].unicode();
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        else if (c >= 0x80)
            c = QChar(c).toLower().unicode();
        if (c != asciiLowerPrefix[i].unicode())
            return false;
    }
    return true;
}

FileLines splitFileLines(QStringView text) {
    FileLines result;
    result.lineEnd = lineEndOf(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype lf = text.indexOf(u'\n', start);
        if (lf < 0)
            break;
        // In "a\r\nb" the LF is at 2, so the line ends at 1 and the next starts at 3. The test
        // against `start` comes first because an LF at index 0 has no unit before it.
        const qsizetype end = lf > start && text[lf - 1] == u'\r' ? lf - 1 : lf;
        result.lines.append(text.sliced(start, end - start));
        start = lf + 1;
    }
    result.lines.append(text.sliced(start));
    return result;
}

LineEnd lineEndOf(QStringView text) {
    const qsizetype lf = text.indexOf(u'\n');
    // Only the first LF counts, even if later ones differ; `lf > 0` also covers a text without LF,
    // where indexOf gives -1.
    return lf > 0 && text[lf - 1] == u'\r' ? LineEnd::crLf : LineEnd::lf;
}

QStringView trimmedConfigLine(QStringView line) {
    qsizetype end = line.size();
    // Stopping at 1 matters for a line of just "\f": the FF survives here, and the loop below does
    // not skip FF, so the result is "\f" and not empty.
    while (end > 1 && isConfigTrailingSpace(line[end - 1].unicode()))
        --end;
    qsizetype begin = 0;
    while (begin < end && isConfigSpace(line[begin].unicode()))
        ++begin;
    return line.sliced(begin, end - begin);
}

QStringView trimmedWordSeparators(QStringView text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isWordSeparator(text[begin].unicode()))
        ++begin;
    while (end > begin && isWordSeparator(text[end - 1].unicode()))
        --end;
    return text.sliced(begin, end - begin);
}

QList<QStringView> splitAtWordSeparators(QStringView text) {
    QList<QStringView> words;
    qsizetype i = 0;
    while (i < text.size()) {
        while (i < text.size() && isWordSeparator(text[i].unicode()))
            ++i;
        if (i == text.size())
            break;
        const qsizetype start = i;
        while (i < text.size() && !isWordSeparator(text[i].unicode()))
            ++i;
        words.append(text.sliced(start, i - start));
    }
    return words;
}

} // namespace text
