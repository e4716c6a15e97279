// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "text.h"
#include "uuid.h"

#include <QSet>
#include <QTest>

// Checks the line, word, trimming and case-insensitive comparison functions of text.h, and the
// identifiers made by newUuid. Except for the UUID test, which loops by itself, a method ending in
// _data fills a table and the test of the same name runs once for each row. The test fetches its
// columns by name and type, so a column changed in one place must be changed in the other.
// Functions that return views have their results copied into strings before the comparison.
class TestText : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void splitLines_data();
    void splitLines();
    void trimmed_data();
    void trimmed();
    void splitWords_data();
    void splitWords();
    void equalsIgnoringCase_data();
    void equalsIgnoringCase();
    void splitFileLines_data();
    void splitFileLines();
    void newUuidIsRandomVersion4();
};

// Copies each view into a string of its own, so that the result can be compared with a QStringList
// and printed by QCOMPARE. The text behind the views must still be alive during the call.
static QStringList toStrings(const QList<QStringView>& views) {
    QStringList out;
    for (QStringView v : views)
        out << v.toString();
    return out;
}

void TestText::splitLines_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("lines");
    // The result is a list with one empty line and not an empty list, even for a null string.
    QTest::newRow("empty text is one empty line") << QString() << QStringList{u""_qs};
    QTest::newRow("final line feed gives final empty line") << u"a\n"_qs << QStringList{u"a"_qs, u""_qs};
    // CR and LF each cut on their own here, so an empty line appears between them; splitFileLines
    // takes the pair as one line end.
    QTest::newRow("CR LF ends two lines") << u"a\r\nb"_qs << QStringList{u"a"_qs, u""_qs, u"b"_qs};
    QTest::newRow("vertical tab and form feed") << u"a\vb\fc"_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("NEL, LS, PS") << u"a\u0085b\u2028c\u2029d"_qs
                                 << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    QTest::newRow("tab and NBSP do not cut") << u"a\tb\u00A0c"_qs << QStringList{u"a\tb\u00A0c"_qs};
}

void TestText::splitLines() {
    QFETCH(QString, input);
    QFETCH(QStringList, lines);
    QCOMPARE(toStrings(text::splitLines(input)), lines);
}

void TestText::splitFileLines_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<bool>("crLf");
    QTest::newRow("empty text is one empty line") << QString() << QStringList{u""_qs} << false;
    QTest::newRow("CR LF ends one line") << u"a\r\nb\r\n"_qs << QStringList{u"a"_qs, u"b"_qs, u""_qs} << true;
    // The LF after "a" fixes the style as not CR LF, yet the CR before the second LF is still
    // removed from "b".
    QTest::newRow("the first line end decides the style")
        << u"a\nb\r\n"_qs << QStringList{u"a"_qs, u"b"_qs, u""_qs} << false;
    // Of the two CRs the one next to the LF belongs to the line end, and the other stays as text
    // in "a\r".
    QTest::newRow("only one CR goes with the LF") << u"a\r\r\n"_qs << QStringList{u"a\r"_qs, u""_qs} << true;
    QTest::newRow("lone CR, VT, FF, NEL, LS and PS end no line")
        << u"a\rb\vc\fd\u0085e\u2028f\u2029g\r"_qs << QStringList{u"a\rb\vc\fd\u0085e\u2028f\u2029g\r"_qs} << false;
}

void TestText::splitFileLines() {
    QFETCH(QString, input);
    QFETCH(QStringList, lines);
    QFETCH(bool, crLf);
    const text::FileLines result = text::splitFileLines(input);
    QCOMPARE(toStrings(result.lines), lines);
    QCOMPARE(result.lineEnd == LineEnd::crLf, crLf);
}

void TestText::trimmed_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("spaces and tabs") << u" \t x y \t "_qs << u"x y"_qs;
    QTest::newRow("line breaks") << u"\r\n x \u2028\u0085"_qs << u"x"_qs;
    QTest::newRow("space separators") << u"\u00A0\u2003\u3000x\u202F\u205F"_qs << u"x"_qs;
    QTest::newRow("zero-width space is not white space") << u"\u200Bx"_qs << u"\u200Bx"_qs;
    QTest::newRow("byte order mark is kept") << u"\uFEFFx"_qs << u"\uFEFFx"_qs;
    // QString compares null and empty as equal, so either result passes.
    QTest::newRow("all white") << u" \t\u00A0 "_qs << QString();
}

void TestText::trimmed() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(text::trimmed(input).toString(), expected);
}

void TestText::splitWords_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QStringList>("words");
    QTest::newRow("runs count once") << u"  a \t b   c "_qs << QStringList{u"a"_qs, u"b"_qs, u"c"_qs};
    QTest::newRow("Unicode white space") << u"a\u00A0b\u2009c\u3000d"_qs
                                         << QStringList{u"a"_qs, u"b"_qs, u"c"_qs, u"d"_qs};
    // Unlike splitLines, empty input gives no elements at all.
    QTest::newRow("empty") << QString() << QStringList{};
    QTest::newRow("only white space") << u" \t "_qs << QStringList{};
}

void TestText::splitWords() {
    QFETCH(QString, input);
    QFETCH(QStringList, words);
    QCOMPARE(toStrings(text::splitWords(input)), words);
}

void TestText::equalsIgnoringCase_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("ASCII") << u"Work"_qs << u"wORK"_qs << true;
    QTest::newRow("non-ASCII") << u"ÉQUIPE"_qs << u"équipe"_qs << true;
    // Case is the only difference ignored; the texts are not trimmed first.
    QTest::newRow("trailing space differs") << u"work "_qs << u"work"_qs << false;
    QTest::newRow("different") << u"work"_qs << u"word"_qs << false;
}

void TestText::equalsIgnoringCase() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(bool, equal);
    QCOMPARE(text::equalsIgnoringCase(a, b), equal);
}

void TestText::newUuidIsRandomVersion4() {
    QSet<QUuid> seen;
    for (int i = 0; i < 1000; ++i) {
        const QUuid id = newUuid();
        QCOMPARE(id.version(), QUuid::Random);
        QCOMPARE(id.variant(), QUuid::DCE);
        seen.insert(id);
    }
    // The set drops duplicates, so one repeated identifier would leave 999.
    QCOMPARE(seen.size(), 1000);
}

QTEST_GUILESS_MAIN(TestText)
#include "test_text.moc"
