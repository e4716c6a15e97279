// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Every fast scan must give the result of its plain counterpart in text.h. The table rows sit where
// the vector paths change gear (7/8/9 units around one SSE2 block, 15/16/17 around two, and the 4-unit
// word of the portable path in between); the random texts mix the characters the classes disagree
// about. The scalar preset runs the same test on the portable path.

#include "text.h"
#include "text_scan.h"

#include <QRandomGenerator>
#include <QTest>

// Runs the fast scans of text_scan.h beside their plain versions on the same text and reports the
// first one that differs. The comparison sits in `disagreement`, which both the table test and the
// random test call, so a scan added there is covered by both. The other tests check the string
// pools, the relocating buffer, the sized writer and the surrogate search against results built in
// the test itself.
class TestTextScan : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void scansAgreeWithPlainVersions_data();
    void scansAgreeWithPlainVersions();
    void randomTextsAgree();
    void poolsHandOutEqualStrings();
    void relocatingBufferHandsOverInOrder();
    void writeSizedCopiesEveryLength();
    void surrogateFoundAtEveryPlace();
};

namespace {

// Returns the size of the text when nothing matches, not -1, because the fast scans report a miss
// as the end of their range.
qsizetype plainFind(QStringView s, qsizetype from, bool (*pred)(char16_t)) {
    for (qsizetype i = from; i < s.size(); ++i)
        if (pred(s[i].unicode()))
            return i;
    return s.size();
}

bool wordSeparator(char16_t c) {
    return text::isWordSeparator(c);
}

QStringList strings(const QList<QStringView>& views) {
    QStringList out;
    for (QStringView v : views)
        out << v.toString();
    return out;
}

QStringList strings(const text_scan::Words& views) {
    QStringList out;
    for (QStringView v : views)
        out << v.toString();
    return out;
}

// Compares every scan on `s` with its plain version; returns the first disagreement, or empty.
QString disagreement(const QString& s) {
    const char16_t* data = QStringView(s).utf16();
    const qsizetype n = s.size();
    // `from` also takes the value n, so the empty range at the end is tested; an empty text still
    // gets one round.
    for (qsizetype from = 0; from <= n; ++from) {
        // indexOf gives -1 for a miss, which is turned into n before the comparison.
        const qsizetype lineFeed = QStringView(s).indexOf(u'\n', from);
        if (text_scan::findLineFeed(data, from, n) != (lineFeed < 0 ? n : lineFeed))
            return u"findLineFeed from "_qs + QString::number(from);
        if (text_scan::findWordSeparator(data, from, n) != plainFind(s, from, wordSeparator))
            return u"findWordSeparator from "_qs + QString::number(from);
        // The prefix scan is compared only where the first unit is an ASCII letter or digit.
        // Testing `from < n` first keeps the read of data[from] inside the text.
        if (from < n && text::isAsciiAlphanumeric(data[from]) &&
            text_scan::alphanumericPrefix(data + from, n - from) != text::asciiAlphanumericPrefix(s.sliced(from)))
            return u"alphanumericPrefix from "_qs + QString::number(from);
    }
    for (qsizetype from = 0; from <= n; ++from) {
        const QStringView rest = QStringView(s).sliced(from);
        if (text_scan::trimmedConfigLine(rest) != text::trimmedConfigLine(rest))
            return u"trimmedConfigLine from "_qs + QString::number(from);
    }
    text_scan::Words words;
    text_scan::splitWords(s, words);
    if (strings(words) != strings(text::splitAtWordSeparators(s)))
        return u"splitWords"_qs;
    const QString upper = s.toUpper();
    // The partners cover a change of case, a shorter text and a text one unit longer, so both
    // equal and unequal pairs come up.
    for (const QString& other : {upper, s.toLower(), s.left(n / 2), QString(s + u'x')})
        if (text_scan::equalsIgnoringCase(s, other) != text::equalsIgnoringCase(s, other))
            return u"equalsIgnoringCase with "_qs + other;
    // Offsets are counted in bytes from here on: U+00E9 is one UTF-16 unit but two bytes, so the
    // loop needs the size of the UTF-8 text.
    const QByteArray utf8 = s.toUtf8();
    for (qsizetype from = 0; from <= utf8.size(); ++from)
        if (text_scan::firstNonAsciiByte(utf8.constData(), from, utf8.size()) != text::firstNonAsciiByte(utf8, from))
            return u"firstNonAsciiByte from "_qs + QString::number(from);
    return {};
}

QString escaped(const QString& s) {
    QString out;
    for (QChar c : s)
        out += (c.unicode() >= 0x20 && c.unicode() < 0x7F) ? QString(c) : u"\\u"_qs + QString::number(c.unicode(), 16);
    return out;
}

} // namespace

void TestTextScan::initTestCase() {
    // Puts the path under test into the log, since a pass says nothing about the other path.
    qInfo("scans use %s", text_scan::usesSse2() ? "SSE2" : "the portable word path");
}

void TestTextScan::scansAgreeWithPlainVersions_data() {
    QTest::addColumn<QString>("input");
    const QList<QPair<const char*, QString>> specials = {
        {"LF", u"\n"_qs},
        {"CR", u"\r"_qs},
        {"VT", u"\v"_qs},
        {"FF", u"\f"_qs},
        {"NEL", u"\u0085"_qs},
        {"LS", u"\u2028"_qs},
        {"PS", u"\u2029"_qs},
        {"tab", u"\t"_qs},
        {"space", u" "_qs},
        {"NBSP", u"\u00A0"_qs},
        {"ideographic space", u"\u3000"_qs},
        {"U+0084", u"\u0084"_qs},
        {"tilde", u"~"_qs},
        {"DEL", u"\u007F"_qs},
        {"equals", u"="_qs},
        {"capital Z", u"Z"_qs},
        {"e acute", u"\u00E9"_qs},
        {"Kelvin sign", u"\u212A"_qs},
        {"U+8000", u"\u8000"_qs},
        {"U+FFFF", u"\uFFFF"_qs},
    };
    // Each position gives two rows for each of the 20 special units and four more, 44 in all, so
    // the ten positions make 440 rows.
    for (const int at : {0, 1, 3, 4, 7, 8, 9, 15, 16, 17}) {
        for (const auto& [name, c] : specials) {
            // The special unit at position `at` of a 24-unit run of keyword letters.
            QString s(24, u'k');
            s[at] = c[0];
            QTest::addRow("%s at %d", name, at) << s;
            // A text that ends right after it.
            QTest::addRow("%s ends text of %d", name, at + 1) << QString(at, u'k') + c;
        }
        QTest::addRow("%d spaces then text", at) << QString(at, u' ') + u"Host x"_qs + QString(at, u' ');
        QTest::addRow("%d spaces, tabs, CR and FF around text", at)
            << QString(at, u' ') + u"\r\t\fx\f"_qs + QString(at, u'\f') + u"\r "_qs;
        // One more than `at`, so that position 0 still holds a form feed; the letters row below
        // covers the empty text.
        QTest::addRow("%d form feeds only", at) << QString(at + 1, u'\f');
        QTest::addRow("%d letters only", at) << QString(at, u'a');
    }
}

void TestTextScan::scansAgreeWithPlainVersions() {
    QFETCH(QString, input);
    const QString failure = disagreement(input);
    QVERIFY2(failure.isEmpty(), qPrintable(failure + u" on \""_qs + escaped(input) + u'"'));
}

void TestTextScan::randomTextsAgree() {
    // Mostly keyword text, with the units the classes disagree about mixed in.
    static const char16_t alphabet[] = {u'a',   u'Z',   u'0',   u'9',   u' ',   u' ',   u' ',   u'\t',  u'=',   u'#',
                                        u'\n',  u'\r',  u'\v',  u'\f',  0x0084, 0x0085, 0x00A0, 0x00E9, 0x1680, 0x2000,
                                        0x200B, 0x2028, 0x2029, 0x212A, 0x3000, 0x7FFF, 0x8000, 0xFEFF, 0xFFFF};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(20261218);
    for (int round = 0; round < 3000; ++round) {
        // Lengths run from 0 to 39, from the empty text to several 8-unit blocks with a remainder.
        const int length = int(random.bounded(40));
        QString s;
        for (int i = 0; i < length; ++i)
            s += random.bounded(3) == 0 ? QChar(alphabet[random.bounded(int(std::size(alphabet)))])
                                        : QChar(u'a' + random.bounded(26));
        const QString failure = disagreement(s);
        QVERIFY2(failure.isEmpty(), qPrintable(failure + u" on \""_qs + escaped(s) + u'"'));
    }
}

void TestTextScan::poolsHandOutEqualStrings() {
    text_scan::StringPool pool;
    text_scan::SmallStringSet set;
    QRandomGenerator random(7);
    // Few distinct texts, so most calls are hits; some longer than the pooled length.
    for (int i = 0; i < 2000; ++i) {
        // One of three letters repeated 1 to 40 times makes at most 120 different texts, so at
        // least 1880 of the 2000 rounds ask for a text seen before. A pool that mixed up two texts
        // would return the wrong letter or length.
        const QString s = QString(int(random.bounded(40)) + 1, QChar(u'a' + random.bounded(3)));
        QCOMPARE(pool.key(s), s);
        QCOMPARE(pool.value(s), s);
        QCOMPARE(set.get(s), s);
    }
    // The loop makes no empty text, so that case is asked for here.
    QVERIFY(pool.value(QString()).isEmpty());
}

void TestTextScan::relocatingBufferHandsOverInOrder() {
    text_scan::RelocatingBuffer<QString> buffer;
    QStringList expected;
    for (int i = 0; i < 100; ++i) {
        buffer.append(QString::number(i));
        expected << QString::number(i);
    }
    QStringList list;
    buffer.moveInto(list, false);
    QCOMPARE(list, expected);
    // Handing the elements over must leave the buffer empty, not holding a second set of them.
    QCOMPARE(buffer.size(), 0);
}

void TestTextScan::writeSizedCopiesEveryLength() {
    for (int n = 0; n <= 40; ++n) {
        const QString piece = QString(n, u'x') + u'y';
        // The three pieces add up to 2n + 2 units. For n = 3 the result is "xxx|xxxy", where the
        // bar and the final y show a piece that landed one place off. For n = 0 the first piece is
        // empty.
        const QString out = text_scan::writeSized([&](auto& sink) {
            sink.put(QStringView(piece).first(n));
            sink.put(u'|');
            sink.put(piece);
        });
        QCOMPARE(out, QString(n, u'x') + u'|' + piece);
    }
}

void TestTextScan::surrogateFoundAtEveryPlace() {
    // Past 32 units the wide path reads the text; the units around the range must not count.
    for (int length = 1; length <= 80; ++length) {
        for (int at = 0; at < length; ++at) {
            // These are the first and last units of the high range and of the low range.
            for (const char16_t unit : {char16_t(0xD800), char16_t(0xDBFF), char16_t(0xDC00), char16_t(0xDFFF)}) {
                QString s(length, u'k');
                s[at] = QChar(unit);
                QVERIFY2(text_scan::holdsSurrogate(s), qPrintable(u"length %1 at %2"_qs.arg(length).arg(at)));
            }
            // U+D7FF and U+E000 lie directly below and above the surrogates, so a range test that
            // is off by one at either end fails here.
            QString near(length, QChar(0xD7FF));
            near[at] = QChar(0xE000);
            QVERIFY2(!text_scan::holdsSurrogate(near), qPrintable(u"length %1"_qs.arg(length)));
        }
    }
    QVERIFY(!text_scan::holdsSurrogate(QString()));
}

QTEST_GUILESS_MAIN(TestTextScan)
#include "test_text_scan.moc"
