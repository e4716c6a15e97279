// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// The one wildcard matcher of Host and Match patterns and of known_hosts host patterns. OpenSSH itself
// judges it in the evaluator's and the known_hosts tests; this table pins the cases those find only by
// chance: bytes against characters, which letters fold, and a "*" in the text.

#include "host_rules.h"

#include <QTest>

Q_DECLARE_METATYPE(Qt::CaseSensitivity)
Q_DECLARE_METATYPE(rules::PatternListMatch)

class TestHostPatterns : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void globMatches_data();
    void globMatches();
    void patternList_data();
    void patternList();
};

void TestHostPatterns::globMatches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<Qt::CaseSensitivity>("cs");
    QTest::addColumn<bool>("matches");
    const auto folded = Qt::CaseInsensitive;
    const auto exact = Qt::CaseSensitive;
    // "é" is two bytes in UTF-8, and OpenSSH's "?" stands for one byte.
    QTest::newRow("? is one byte") << u"café"_qs << u"caf?"_qs << exact << false;
    QTest::newRow("?? covers a two-byte letter") << u"café"_qs << u"caf??"_qs << exact << true;
    QTest::newRow("* covers any bytes") << u"café.example"_qs << u"c*.example"_qs << exact << true;
    QTest::newRow("ASCII folds") << u"web.example"_qs << u"WEB.*"_qs << folded << true;
    QTest::newRow("exact keeps case") << u"web.example"_qs << u"WEB.*"_qs << exact << false;
    QTest::newRow("only ASCII folds") << u"é"_qs << u"É"_qs << folded << false;
    QTest::newRow("* in the text is a byte") << u"*yx"_qs << u"*x"_qs << exact << true;
    QTest::newRow("backtracking") << u"aXbYbZc"_qs << u"a*b*c"_qs << exact << true;
    QTest::newRow("whole text only") << u"db12"_qs << u"db?"_qs << exact << false;
    QTest::newRow("empty pattern") << u"a"_qs << QString() << exact << false;
    QTest::newRow("stars match empty") << QString() << u"**"_qs << exact << true;
}

void TestHostPatterns::globMatches() {
    QFETCH(QString, text);
    QFETCH(QString, pattern);
    QFETCH(Qt::CaseSensitivity, cs);
    QFETCH(bool, matches);
    QCOMPARE(rules::globMatches(text.toUtf8(), pattern.toUtf8(), cs), matches);
    // The UTF-8 form handed out without conversion for ASCII is the same bytes.
    QCOMPARE(rules::withUtf8(text, [&](QByteArrayView utf8) { return rules::globMatches(utf8, pattern.toUtf8(), cs); }),
             matches);
}

void TestHostPatterns::patternList_data() {
    using M = rules::PatternListMatch;
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("list");
    QTest::addColumn<M>("result");
    QTest::newRow("negation wins") << u"web"_qs << u"*,!web"_qs << M::negated;
    QTest::newRow("another name passes") << u"db"_qs << u"!web,*"_qs << M::matched;
    QTest::newRow("no pattern matches") << u"db"_qs << u"web,!mail"_qs << M::none;
    QTest::newRow("folded") << u"web"_qs << u"WEB"_qs << M::matched;
    QTest::newRow("1022 bytes still read") << QString(1022, u'a') << QString(1022, u'a') << M::matched;
    QTest::newRow("1023 bytes end the list, even after a match")
        << u"web"_qs << QString(u"web,"_qs + QString(1023, u'a')) << M::none;
}

void TestHostPatterns::patternList() {
    QFETCH(QString, text);
    QFETCH(QString, list);
    QFETCH(rules::PatternListMatch, result);
    QCOMPARE(rules::matchPatternList(text.toUtf8(), list.toUtf8(), Qt::CaseInsensitive), result);
}

QTEST_GUILESS_MAIN(TestHostPatterns)
#include "test_host_patterns.moc"
