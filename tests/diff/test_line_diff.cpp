/*
 * Checks lineDiff() and renderUnifiedDiff() against hand-written hunks, against the output of
 * `diff -u` for hundreds of random text pairs, and on one edit in a text of 60,000 lines. In the
 * random test, randomText() makes the old text and editedText() or a second randomText() the new
 * one; runGnuDiff() then writes both to a temporary directory and returns the hunks the program
 * prints, which must equal the rendered ones byte for byte. The helpers draw from one generator
 * passed by reference, so the order of calls decides which texts appear.
 */
#include "line_diff.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// The line diff against GNU diff, which users know and which decides what a correct hunk is.
class TestLineDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesCarryKindsAndNumbers_data();
    void linesCarryKindsAndNumbers();
    // Has no _data partner: it loops over its own rounds, and the first round that differs ends
    // the test.
    void hunksEqualGnuDiff();
    void oneEditInALargeTextIsOneSmallHunk();
};

namespace {
using Kind = LineDiffLine::Kind;

// Builds one expected line. A number of 0 says that the line does not exist on that side: the old
// number of an added line, the new number of a removed one.
LineDiffLine line(Kind kind, int oldNumber, int newNumber, const QString& text, bool missingNewline = false) {
    return LineDiffLine{kind, oldNumber, newNumber, text, missingNewline};
}

// Spells out the line ends for a failure report. A real line break is kept after the written "\n",
// so "c\r\n" prints as c\r\n on a row of its own and the dump still reads line by line.
QString visible(QString text) {
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n\n"));
}

// Lines from a small alphabet, so that random texts share many lines and the pairing has choices.
QString randomText(QRandomGenerator& random) {
    // "c" and "c\r" differ in the CR alone, the null string gives blank lines, and "é" takes two
    // bytes in UTF-8.
    static const QStringList alphabet = {
        QStringLiteral("Host a"), QStringLiteral("  User b"),     QStringLiteral("c"),         QString(),
        QStringLiteral("c\r"),    QStringLiteral("# Group: web"), QStringLiteral("\tPort 22"), QStringLiteral("é")};
    // Mostly short texts; some long enough that lines repeat often, which diff treats apart, and a few
    // long enough that its thresholds for "repeats often" grow.
    const int kind = random.bounded(20);
    // The bound itself is never drawn. One text in twenty has up to 399 lines, six in twenty have
    // up to 59, and the rest up to 13; a count of 0 gives an empty text.
    const int count = random.bounded(kind == 0 ? 400 : kind < 7 ? 60 : 14);
    QString text;
    for (int i = 0; i < count; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))] + u'\n';
    // One non-empty text in four loses its last newline. If its last line was blank, the text
    // still ends in one: "c\n\n" becomes "c\n".
    if (!text.isEmpty() && random.bounded(4) == 0)
        text.chop(1);
    return text;
}

// The old text with a few lines inserted, removed or replaced, as an edit would.
QString editedText(const QString& old, QRandomGenerator& random) {
    // Splitting keeps the empty piece after a final newline: "a\nb\n" gives "a", "b" and "". Edits
    // can therefore hit the end of the text too; removing that last piece yields "a\nb", without a
    // final newline.
    QStringList lines = old.split(u'\n');
    const int edits = 1 + random.bounded(lines.size() > 100 ? 30 : 4);
    for (int e = 0; e < edits; ++e) {
        // The range includes the position just past the last piece, so that an insertion can
        // append. Removing and replacing have to check for it and then do nothing, which means the
        // result can equal the old text. The size is read anew each time because earlier edits
        // change it.
        const int at = random.bounded(int(lines.size()) + 1);
        switch (random.bounded(4)) {
        case 0:
            lines.insert(at, QStringLiteral("c"));
            break;
        case 1:
            if (at < lines.size())
                lines.removeAt(at);
            break;
        case 2:
            if (at < lines.size())
                lines[at] = QStringLiteral("  User b");
            break;
        default:
            lines.insert(at, QStringLiteral("Host a"));
        }
    }
    return lines.join(u'\n');
}

// Failures come back as plain text in place of a diff; it matches no rendered hunk, so the
// caller's comparison fails and prints it.
QByteArray runGnuDiff(const QString& dir, const QString& oldText, const QString& newText) {
    const QString oldPath = dir + QStringLiteral("/old");
    const QString newPath = dir + QStringLiteral("/new");
    // The QFile lives for one pass of the loop, so each file is flushed and closed before diff
    // starts to read it.
    for (const auto& [path, text] : {std::pair{oldPath, oldText}, std::pair{newPath, newText}}) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return "cannot write " + path.toUtf8();
        file.write(text.toUtf8());
    }
    QProcess diff;
    diff.setProgram(QStringLiteral("diff"));
    diff.setArguments({QStringLiteral("-u"), oldPath, newPath});
    diff.start();
    // The exit code is not looked at, because diff exits with 1 when the files merely differ.
    if (!diff.waitForFinished(10000))
        return "diff did not run";
    // Equal files print nothing; the output is then empty and the loop below has no header lines
    // to cut.
    QByteArray out = diff.readAllStandardOutput();
    // The two file lines name the files and their times; the hunks follow.
    for (int i = 0; i < 2 && !out.isEmpty(); ++i)
        out.remove(0, out.indexOf('\n') + 1);
    return out;
}
} // namespace

void TestLineDiff::linesCarryKindsAndNumbers_data() {
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QList<LineDiffHunk>>("expected");

    QTest::newRow("equal texts") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n") << QList<LineDiffHunk>{};
    QTest::newRow("one line changed") << QStringLiteral("a\nb\nc\n") << QStringLiteral("a\nB\nc\n")
                                      << QList<LineDiffHunk>{{1,
                                                              3,
                                                              1,
                                                              3,
                                                              {line(Kind::Context, 1, 1, QStringLiteral("a")),
                                                               line(Kind::Removed, 2, 0, QStringLiteral("b")),
                                                               line(Kind::Added, 0, 2, QStringLiteral("B")),
                                                               line(Kind::Context, 3, 3, QStringLiteral("c"))}}};
    // Only the line whose end changed differs; the CR stays in the line's text.
    QTest::newRow("CR LF to LF") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\r\nb\n")
                                 << QList<LineDiffHunk>{{1,
                                                         2,
                                                         1,
                                                         2,
                                                         {line(Kind::Context, 1, 1, QStringLiteral("a\r")),
                                                          line(Kind::Removed, 2, 0, QStringLiteral("b\r")),
                                                          line(Kind::Added, 0, 2, QStringLiteral("b"))}}};
    // Both lines read "a" and differ only in the missing newline, so the pair has to appear as
    // removed and added, not as context.
    QTest::newRow("final newline added") << QStringLiteral("a") << QStringLiteral("a\n")
                                         << QList<LineDiffHunk>{{1,
                                                                 1,
                                                                 1,
                                                                 1,
                                                                 {line(Kind::Removed, 1, 0, QStringLiteral("a"), true),
                                                                  line(Kind::Added, 0, 1, QStringLiteral("a"))}}};
    // An empty side has start 0 and count 0, as in the header "@@ -0,0 +1,2 @@".
    QTest::newRow("into an empty file") << QString() << QStringLiteral("Host a\n  User b\n")
                                        << QList<LineDiffHunk>{{0,
                                                                0,
                                                                1,
                                                                2,
                                                                {line(Kind::Added, 0, 1, QStringLiteral("Host a")),
                                                                 line(Kind::Added, 0, 2, QStringLiteral("  User b"))}}};
    // Seven unchanged lines between two changes keep them apart; context 3 on each side.
    QTest::newRow("changes seven lines apart")
        << QStringLiteral("x\n1\n2\n3\n4\n5\n6\n7\ny\n") << QStringLiteral("X\n1\n2\n3\n4\n5\n6\n7\nY\n")
        << QList<LineDiffHunk>{
               {1,
                4,
                1,
                4,
                {line(Kind::Removed, 1, 0, QStringLiteral("x")), line(Kind::Added, 0, 1, QStringLiteral("X")),
                 line(Kind::Context, 2, 2, QStringLiteral("1")), line(Kind::Context, 3, 3, QStringLiteral("2")),
                 line(Kind::Context, 4, 4, QStringLiteral("3"))}},
               {6,
                4,
                6,
                4,
                {line(Kind::Context, 6, 6, QStringLiteral("5")), line(Kind::Context, 7, 7, QStringLiteral("6")),
                 line(Kind::Context, 8, 8, QStringLiteral("7")), line(Kind::Removed, 9, 0, QStringLiteral("y")),
                 line(Kind::Added, 0, 9, QStringLiteral("Y"))}}};
}

void TestLineDiff::linesCarryKindsAndNumbers() {
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QList<LineDiffHunk>, expected);
    const QList<LineDiffHunk> hunks = lineDiff(oldText, newText);
    // QCOMPARE leaves the function when it fails, so checking the sizes first keeps the indexing
    // of the expected hunks in range. The line counts below serve the same purpose.
    QCOMPARE(hunks.size(), expected.size());
    for (qsizetype h = 0; h < hunks.size(); ++h) {
        QCOMPARE(hunks[h].oldStart, expected[h].oldStart);
        QCOMPARE(hunks[h].oldCount, expected[h].oldCount);
        QCOMPARE(hunks[h].newStart, expected[h].newStart);
        QCOMPARE(hunks[h].newCount, expected[h].newCount);
        QCOMPARE(hunks[h].lines.size(), expected[h].lines.size());
        for (qsizetype l = 0; l < hunks[h].lines.size(); ++l) {
            const LineDiffLine& got = hunks[h].lines[l];
            const LineDiffLine& want = expected[h].lines[l];
            QCOMPARE(int(got.kind), int(want.kind));
            QCOMPARE(got.oldNumber, want.oldNumber);
            QCOMPARE(got.newNumber, want.newNumber);
            QCOMPARE(got.text, want.text);
            QCOMPARE(got.missingNewline, want.missingNewline);
        }
    }
}

void TestLineDiff::hunksEqualGnuDiff() {
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The constant seed gives the same texts on every run, so a reported round can be repeated.
    // Adding or moving a draw changes the texts after it.
    QRandomGenerator random(20261218);
    int differing = 0;
    for (int round = 0; round < 600; ++round) {
        const QString oldText = randomText(random);
        // Mostly edits of the old text, sometimes an unrelated text.
        const QString newText = random.bounded(5) == 0 ? randomText(random) : editedText(oldText, random);
        const QByteArray expected = runGnuDiff(dir.path(), oldText, newText);
        const QByteArray actual = renderUnifiedDiff(lineDiff(oldText, newText)).toUtf8();
        differing += !expected.isEmpty();
        if (actual != expected) {
            qInfo().noquote() << "round" << round << "\n--- old:\n"
                              << visible(oldText) << "\n--- new:\n"
                              << visible(newText) << "\n--- diff -u:\n"
                              << expected << "\n--- lineDiff:\n"
                              << actual;
            QFAIL("the hunks differ from diff -u");
        }
    }
    // Equal texts give empty output on both sides and would match even if lineDiff() never found a
    // change. More than 400 of the 600 rounds must therefore have had hunks to compare.
    QVERIFY2(differing > 400, "the random table compares mostly equal texts");
}

void TestLineDiff::oneEditInALargeTextIsOneSmallHunk() {
    QString oldText;
    for (int i = 0; i < 20000; ++i)
        oldText += QStringLiteral("Host srv-%1\n    HostName 10.0.%2.%3\n\n").arg(i).arg(i / 256).arg(i % 256);
    QString newText = oldText;
    newText.replace(QStringLiteral("HostName 10.0.39.16\n"), QStringLiteral("HostName 10.9.9.9\n"));
    const QList<LineDiffHunk> hunks = lineDiff(oldText, newText);
    QCOMPARE(hunks.size(), 1);
    // srv-10000 starts at line 30001; its HostName is line 30002.
    QCOMPARE(renderUnifiedDiff(hunks), QStringLiteral("@@ -29999,7 +29999,7 @@\n"
                                                      "     HostName 10.0.39.15\n"
                                                      " \n"
                                                      " Host srv-10000\n"
                                                      "-    HostName 10.0.39.16\n"
                                                      "+    HostName 10.9.9.9\n"
                                                      " \n"
                                                      " Host srv-10001\n"
                                                      "     HostName 10.0.39.17\n"));
}

QTEST_GUILESS_MAIN(TestLineDiff)
#include "test_line_diff.moc"
