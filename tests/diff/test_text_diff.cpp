// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "text_diff.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// The save preview's diff. GNU patch is the judge: what the preview shows must be a diff that turns
// the file on disk into exactly the text the save writes.
class TestTextDiff : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void linesCarryKindsAndNumbers_data();
    void linesCarryKindsAndNumbers();
    // Asks only that the diff leads to the right text, so another valid choice of paired lines
    // would pass here. The table test is what pins down the exact hunks.
    void patchTurnsOldIntoNew();
    void oneEditedHostAmongTenThousandIsOneHunk();
};

namespace {
using Kind = TextDiffLine::Kind;

// Builds one expected line. The side on which a line does not exist gets number 0, and
// missingNewline marks a last line that its text ends without a newline.
TextDiffLine line(Kind kind, int oldNumber, int newNumber, const QString& text, bool missingNewline = false) {
    return TextDiffLine{kind, oldNumber, newNumber, text, missingNewline};
}

// Takes a copy because both replacements change it in place. The inserted text holds a backslash
// and a letter, not a real CR, and the real line break kept after "\n" leaves the dump readable.
QString visible(QString text) {
    return text.replace(u'\r', QStringLiteral("\\r")).replace(u'\n', QStringLiteral("\\n\n"));
}

// Lines from a small alphabet, so that random texts share many lines and the pairing has choices;
// CRs, tabs, an empty line, a non-ASCII letter and a missing final newline included.
QString randomText(QRandomGenerator& random) {
    // With eight choices the same line soon turns up at many places, and "c" next to "c\r" checks
    // that a CR alone makes lines differ.
    static const QStringList alphabet = {
        QStringLiteral("Host a"), QStringLiteral("  User b"),     QStringLiteral("c"),         QString(),
        QStringLiteral("c\r"),    QStringLiteral("# Group: web"), QStringLiteral("\tPort 22"), QStringLiteral("é")};
    const int kind = random.bounded(20);
    // bounded() excludes its limit, so the longest texts have 399, 59 or 13 lines, drawn with
    // chances of 1, 6 and 13 in 20. A count of 0 leaves the text empty, a case patch has to handle
    // too.
    const int count = random.bounded(kind == 0 ? 400 : kind < 7 ? 60 : 14);
    QString text;
    for (int i = 0; i < count; ++i)
        text += alphabet[random.bounded(int(alphabet.size()))] + u'\n';
    // Cuts the final newline from about a quarter of the texts. A text of one blank line, "\n",
    // becomes empty this way.
    if (!text.isEmpty() && random.bounded(4) == 0)
        text.chop(1);
    return text;
}

// The old text with a few lines inserted, removed or replaced, as an edit would.
QString editedText(const QString& old, QRandomGenerator& random) {
    // The pieces include an empty one after a final newline, and even an empty text gives one
    // piece. Inserting after that last piece turns "a\n" into "a\n\nc", which has no final
    // newline.
    QStringList lines = old.split(u'\n');
    // Texts of more than 100 pieces get 1 to 30 edits, shorter ones 1 to 4, so that long texts
    // also get changes in several places.
    const int edits = 1 + random.bounded(lines.size() > 100 ? 30 : 4);
    for (int e = 0; e < edits; ++e) {
        // May equal the size, which is valid for insert() but not for removeAt() or the index
        // operator; hence the checks in the two cases below. It also works once the removals have
        // emptied the list, as the only draw is then 0.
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

// True only if all bytes were accepted; for an empty text that means 0 of 0. The file closes on
// return, so the content is on disk before patch is started.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

// What GNU patch makes of `oldText` with the unified diff; an error text starting with "!" otherwise.
QByteArray patched(const QString& patch, const QString& dir, const QString& oldText, const QString& unifiedDiff) {
    const QString oldPath = dir + QStringLiteral("/old");
    const QString outPath = dir + QStringLiteral("/out");
    const QString diffPath = dir + QStringLiteral("/diff");
    // The directory is shared by all rounds. An output left from the round before could otherwise
    // be read as this round's result if patch wrote none. Nothing is there in the first round, so
    // the return value is ignored.
    QFile::remove(outPath);
    // The rendered diff begins at its first "@@" line, so the two file lines are added here. Their
    // names do not choose the file, since the paths are given to patch as arguments.
    if (!writeFile(oldPath, oldText.toUtf8()) || !writeFile(diffPath, "--- old\n+++ new\n" + unifiedDiff.toUtf8()))
        return "!cannot write the inputs";
    QProcess process;
    // Brings error output into the same stream, so that readAll() below returns the whole message
    // of a failed run.
    process.setProcessChannelMode(QProcess::MergedChannels);
    // --binary: the CRs inside lines are text of the lines, never line ends to convert.
    process.start(patch, {QStringLiteral("--binary"), QStringLiteral("--force"), QStringLiteral("--quiet"),
                          QStringLiteral("-o"), outPath, oldPath, diffPath});
    // Covers a program that did not start or took over ten seconds, one that crashed, and one that
    // reported a failure such as a rejected hunk. --force keeps patch from asking questions that
    // nobody would answer.
    if (!process.waitForFinished(10000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return "!patch failed: " + process.readAll();
    // No line of the random alphabet begins with "!", so an error text cannot be mistaken for the
    // expected new text.
    QFile out(outPath);
    if (!out.open(QIODevice::ReadOnly))
        return "!patch wrote nothing";
    return out.readAll();
}
} // namespace

// In an expected hunk, old start and old count come first, then new start and new count, then the
// lines in the order they are shown, removed before added.
void TestTextDiff::linesCarryKindsAndNumbers_data() {
    QTest::addColumn<QString>("oldText");
    QTest::addColumn<QString>("newText");
    QTest::addColumn<QList<TextDiffHunk>>("expected");

    QTest::newRow("equal texts") << QStringLiteral("a\nb\n") << QStringLiteral("a\nb\n") << QList<TextDiffHunk>{};
    QTest::newRow("one line changed") << QStringLiteral("a\nb\nc\n") << QStringLiteral("a\nB\nc\n")
                                      << QList<TextDiffHunk>{{1,
                                                              3,
                                                              1,
                                                              3,
                                                              {line(Kind::Context, 1, 1, QStringLiteral("a")),
                                                               line(Kind::Removed, 2, 0, QStringLiteral("b")),
                                                               line(Kind::Added, 0, 2, QStringLiteral("B")),
                                                               line(Kind::Context, 3, 3, QStringLiteral("c"))}}};
    // Only the line whose end changed differs; the CR stays in the line's text.
    QTest::newRow("CR LF to LF") << QStringLiteral("a\r\nb\r\n") << QStringLiteral("a\r\nb\n")
                                 << QList<TextDiffHunk>{{1,
                                                         2,
                                                         1,
                                                         2,
                                                         {line(Kind::Context, 1, 1, QStringLiteral("a\r")),
                                                          line(Kind::Removed, 2, 0, QStringLiteral("b\r")),
                                                          line(Kind::Added, 0, 2, QStringLiteral("b"))}}};
    // The text "a" is the same on both sides; the flag on the removed line alone tells them apart.
    // Treating the two as equal would lose the added newline from the preview.
    QTest::newRow("final newline added") << QStringLiteral("a") << QStringLiteral("a\n")
                                         << QList<TextDiffHunk>{{1,
                                                                 1,
                                                                 1,
                                                                 1,
                                                                 {line(Kind::Removed, 1, 0, QStringLiteral("a"), true),
                                                                  line(Kind::Added, 0, 1, QStringLiteral("a"))}}};
    QTest::newRow("into an empty file") << QString() << QStringLiteral("Host a\n  User é\n")
                                        << QList<TextDiffHunk>{{0,
                                                                0,
                                                                1,
                                                                2,
                                                                {line(Kind::Added, 0, 1, QStringLiteral("Host a")),
                                                                 line(Kind::Added, 0, 2, QStringLiteral("  User é"))}}};
    // Mirrors the row before it: now the new side has start 0 and count 0. Of the two removed
    // lines only "y" carries the flag, as "x" did end in a newline.
    QTest::newRow("everything removed") << QStringLiteral("x\ny") << QString()
                                        << QList<TextDiffHunk>{
                                               {1,
                                                2,
                                                0,
                                                0,
                                                {line(Kind::Removed, 1, 0, QStringLiteral("x")),
                                                 line(Kind::Removed, 2, 0, QStringLiteral("y"), true)}}};
    // Seven unchanged lines between two changes keep them apart; context 3 on each side.
    QTest::newRow("changes seven lines apart")
        << QStringLiteral("x\n1\n2\n3\n4\n5\n6\n7\ny\n") << QStringLiteral("X\n1\n2\n3\n4\n5\n6\n7\nY\n")
        << QList<TextDiffHunk>{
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
    // Six lines apart, the two contexts meet: one hunk.
    QTest::newRow("changes six lines apart")
        << QStringLiteral("x\n1\n2\n3\n4\n5\n6\ny\n") << QStringLiteral("X\n1\n2\n3\n4\n5\n6\nY\n")
        << QList<TextDiffHunk>{
               {1,
                8,
                1,
                8,
                {line(Kind::Removed, 1, 0, QStringLiteral("x")), line(Kind::Added, 0, 1, QStringLiteral("X")),
                 line(Kind::Context, 2, 2, QStringLiteral("1")), line(Kind::Context, 3, 3, QStringLiteral("2")),
                 line(Kind::Context, 4, 4, QStringLiteral("3")), line(Kind::Context, 5, 5, QStringLiteral("4")),
                 line(Kind::Context, 6, 6, QStringLiteral("5")), line(Kind::Context, 7, 7, QStringLiteral("6")),
                 line(Kind::Removed, 8, 0, QStringLiteral("y")), line(Kind::Added, 0, 8, QStringLiteral("Y"))}}};
}

void TestTextDiff::linesCarryKindsAndNumbers() {
    QFETCH(QString, oldText);
    QFETCH(QString, newText);
    QFETCH(QList<TextDiffHunk>, expected);
    const QList<TextDiffHunk> hunks = textDiff(oldText, newText);
    // QCOMPARE leaves the function on a difference, so both lists are printed before it, as diffs
    // that can be compared by eye.
    if (hunks != expected)
        qInfo().noquote() << "got:\n" << renderUnifiedDiff(hunks) << "\nwanted:\n" << renderUnifiedDiff(expected);
    QCOMPARE(hunks, expected);
}

void TestTextDiff::patchTurnsOldIntoNew() {
    // A missing program is a failure and not a skip, so the test cannot pass without having
    // applied a single diff.
    const QString patch = QStandardPaths::findExecutable(QStringLiteral("patch"));
    if (patch.isEmpty())
        QFAIL("GNU patch is missing: run scripts/install-deps.sh (patch)");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // The constant seed makes each run draw the same texts, so the round number in a report is
    // enough to find the pair again.
    QRandomGenerator random(20261218);
    for (int round = 0; round < 400; ++round) {
        const QString oldText = randomText(random);
        // Mostly edits of the old text, sometimes an unrelated text.
        const QString newText = random.bounded(5) == 0 ? randomText(random) : editedText(oldText, random);
        const QString diff = renderUnifiedDiff(textDiff(oldText, newText));
        // An empty diff claims that nothing changed, so the texts must be equal. This does occur,
        // for example when the only edit was a removal drawn just past the end. There is no hunk
        // for patch to apply, hence the next round.
        if (diff.isEmpty()) {
            QCOMPARE(oldText, newText);
            continue;
        }
        const QByteArray result = patched(patch, dir.path(), oldText, diff);
        // Compared as bytes, so a lost CR or a wrong final newline counts as a difference, and so
        // does an error text from patched().
        if (result != newText.toUtf8()) {
            qInfo().noquote() << "round" << round << "\n--- old:\n"
                              << visible(oldText) << "\n--- new:\n"
                              << visible(newText) << "\n--- diff:\n"
                              << diff << "\n--- patched:\n"
                              << result;
            QFAIL("the diff applied with patch does not give the new text");
        }
    }
}

void TestTextDiff::oneEditedHostAmongTenThousandIsOneHunk() {
    QString oldText;
    for (int i = 0; i < 10000; ++i)
        oldText += QStringLiteral("Host srv-%1\n    HostName 10.0.%2.%3\n\n").arg(i).arg(i / 256).arg(i % 256);
    QString newText = oldText;
    // Changes one line only: 5000 = 19 * 256 + 136, so this is the address of srv-5000.
    newText.replace(QStringLiteral("HostName 10.0.19.136\n"), QStringLiteral("HostName 10.9.9.9\n"));
    const QList<TextDiffHunk> hunks = textDiff(oldText, newText);
    // More hunks would mean that unchanged hosts were reported too. The blank lines, alike
    // throughout the text, could be paired wrongly; the expected header, 15002 - 3 = 14999 with 7
    // lines, shows that they are not.
    QCOMPARE(hunks.size(), 1);
    // srv-5000 starts at line 15001; its HostName is line 15002.
    QCOMPARE(renderUnifiedDiff(hunks), QStringLiteral("@@ -14999,7 +14999,7 @@\n"
                                                      "     HostName 10.0.19.135\n"
                                                      " \n"
                                                      " Host srv-5000\n"
                                                      "-    HostName 10.0.19.136\n"
                                                      "+    HostName 10.9.9.9\n"
                                                      " \n"
                                                      " Host srv-5001\n"
                                                      "     HostName 10.0.19.137\n"));
}

QTEST_GUILESS_MAIN(TestTextDiff)
#include "test_text_diff.moc"
