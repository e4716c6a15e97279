// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "line_end.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

// The character classes of the app, spelled out once instead of relying on QString::trimmed() (which
// also strips U+0085 and U+FEFF). Two families: the Unicode classes below, for what users type into
// fields and searches (they paste from web pages and chat apps), and at the end OpenSSH's own
// classes, which the config and known_hosts parsers follow because OpenSSH decides what those files
// mean.
namespace text {

// U+000A..U+000D, U+0085, U+2028, U+2029. Each ends one line, so CR LF ends two.
constexpr bool isLineBreak(char16_t c) {
    return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029;
}

// Unicode general category Zs (space separators).
constexpr bool isSpaceSeparator(char16_t c) {
    return c == 0x0020 || c == 0x00A0 || c == 0x1680 || (c >= 0x2000 && c <= 0x200A) || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// The trim set: line breaks, tab, and the categories Zs, Zl (U+2028) and Zp (U+2029).
constexpr bool isTrimCharacter(char16_t c) {
    return c == 0x0009 || isLineBreak(c) || isSpaceSeparator(c);
}

// "White space" inside a line (space, tab and the other space separators), without line breaks.
constexpr bool isInlineWhiteSpace(char16_t c) {
    return c == 0x0009 || isSpaceSeparator(c);
}

// The Unicode White_Space property: U+0009..U+000D, U+0020, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000.
constexpr bool isWhiteSpaceProperty(char16_t c) {
    return (c >= 0x0009 && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029 || isSpaceSeparator(c);
}

constexpr bool isAsciiAlphanumeric(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

// The length of the run of ASCII letters and digits at the start of the text.
qsizetype asciiAlphanumericPrefix(QStringView text);

// The index of the first byte >= 0x80 at or after `from`, or the size.
qsizetype firstNonAsciiByte(QByteArrayView bytes, qsizetype from);

// Cuts the text at every line break. Empty text is one empty line; a final line break gives a final
// empty line. The views point into `text`, which must outlive them.
QList<QStringView> splitLines(QStringView text);

// Removes the trim set from both ends.
QStringView trimmed(QStringView text);
QString trimmedString(QStringView text);

// Removes only inline white space (space, tab, other space separators) from both ends.
QStringView trimmedInlineWhiteSpace(QStringView text);

// Splits at runs of White_Space characters; no empty pieces.
QList<QStringView> splitWords(QStringView text);

// True when the text holds at least one White_Space character.
bool containsWhiteSpace(QStringView text);

// Unicode case-insensitive equality of whole texts (case folding).
bool equalsIgnoringCase(QStringView a, QStringView b);

// Full Unicode lower-case mapping.
QString lowered(QStringView text);

// Does `text` begin with `prefix`, compared as lower case? `asciiLowerPrefix` must be lower-case ASCII.
bool startsWithLowerAscii(QStringView text, QStringView asciiLowerPrefix);

// The classes OpenSSH reads its own two files with (readconf.c, hostfile.c, misc.c), which the
// parsers of the config and of known_hosts follow instead of the Unicode ones above: a line ends at
// LF and nowhere else (a CR right before it belongs to the line end); words are separated by space
// and tab; every other character (NBSP and the other Unicode spaces, U+2028, U+2029, U+0085, VT, FF,
// a lone CR) is part of the word it stands in.
constexpr bool isWordSeparator(char16_t c) {
    return c == u' ' || c == u'\t';
}

// What the config reader skips around a keyword and strips from the start of a line.
constexpr bool isConfigSpace(char16_t c) {
    return isWordSeparator(c) || c == u'\r';
}

// What the config reader strips from the end of a line: the above and FF.
constexpr bool isConfigTrailingSpace(char16_t c) {
    return isConfigSpace(c) || c == u'\f';
}

struct FileLines {
    QList<QStringView> lines;
    LineEnd lineEnd = LineEnd::lf;
};

// Cuts the text at every LF; a CR right before an LF goes with it. Empty text is one empty line; a
// final LF gives a final empty line. The line end is CR LF when the first LF has a CR before it.
FileLines splitFileLines(QStringView text);

// The line end style of a text, as splitFileLines reports it.
LineEnd lineEndOf(QStringView text);

// A config line as OpenSSH reads it: config trailing space is stripped from the end (but never the
// first unit of the line, as OpenSSH's loop stops there), then config space from the start.
QStringView trimmedConfigLine(QStringView line);

// Removes spaces and tabs from both ends.
QStringView trimmedWordSeparators(QStringView text);

// Splits at runs of spaces and tabs; no empty pieces.
QList<QStringView> splitAtWordSeparators(QStringView text);

} // namespace text
