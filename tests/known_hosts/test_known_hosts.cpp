// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_document.h"
#include "known_hosts_service.h"
#include "text.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QString invalidMessage = u"Ongeldige known_hosts regel."_s;

// One line per record, so a table row can state everything the parser decided about a line.
QString describe(const KnownHostsRecord& record) {
    if (const auto* e = std::get_if<KnownHostEntry>(&record.kind)) {
        QString d = u"entry"_s;
        if (e->marker)
            d += u' ' + rawValue(*e->marker);
        d += u" hosts=[" + e->hosts.join(u"]["_s) + u"] type=" + e->keyType + u" key=" + e->key + u" comment=\"" +
             e->comment + u'"';
        if (e->isHashed)
            d += u" hashed"_s;
        if (e->isCommentedOut)
            d += u" commented-out"_s;
        return d;
    }
    if (const auto* c = std::get_if<KnownHostsCommentLine>(&record.kind))
        return u"comment \"" + c->text + u'"';
    if (const auto* i = std::get_if<KnownHostsInvalidLine>(&record.kind))
        return u"invalid \"" + i->text + u'"';
    return u"blank"_s;
}

QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll());
}

bool writeFile(const QString& path, const QString& content) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content.toUtf8()) >= 0;
}

} // namespace

static QSet<QString> keysInOutput(const QString& output);

namespace {

KnownHostEntry* entryAt(KnownHostsDocument& document, qsizetype index) {
    return std::get_if<KnownHostEntry>(&document.records[index].kind);
}

qsizetype indexOf(const KnownHostsDocument& document, const QString& key, bool marked) {
    for (qsizetype i = 0; i < document.records.size(); ++i)
        if (const auto* entry = std::get_if<KnownHostEntry>(&document.records[i].kind))
            if (entry->key == key && entry->marker.has_value() == marked)
                return i;
    return -1;
}

} // namespace

class TestKnownHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void markerValues_data();
    void markerValues();
    void markerCasesInOrder();
    void parseErrorIdentity();
    void emptyDocumentAndBlankDocument();

    void parseLine_data();
    void parseLine();
    void renderRecord_data();
    void renderRecord();
    void stripCommentMarker_data();
    void stripCommentMarker();

    void lineBreaksAndLineNumbers_data();
    void lineBreaksAndLineNumbers();
    void everyCodeUnitIsClassifiedAsTheHelpersSay();
    void everyParseMakesFreshIdentities();
    void goldenRoundTrip();
    void untouchedLinesAreWrittenBackAsRead();
    void removalLeavesTheOtherLinesAsRead();
    void randomLinesReadAsTheirFieldsSay();

    void opensshFindsTheSameKeysAfterRoundTrip();
    void opensshNoLongerFindsCommentedOutEntry();
    void randomFilesFindTheSameKeys();
    void secondSaveChangesNothing();

private:
    QString runSshKeygen(const QStringList& arguments, int* exitCode = nullptr);
    QSet<QString> keysFoundFor(const QString& host, const QString& file);
    QString makeKey(const QString& type, const QString& name);

    KnownHostsService m_service;
    QTemporaryDir m_home;
    QString m_sshKeygen;
};

void TestKnownHosts::initTestCase() {
    QVERIFY(m_home.isValid());
    m_sshKeygen = QStandardPaths::findExecutable(u"ssh-keygen"_s);
}

void TestKnownHosts::markerValues_data() {
    QTest::addColumn<QString>("raw");
    QTest::addColumn<int>("marker"); // -1: no marker

    QTest::newRow("cert-authority") << u"@cert-authority"_s << int(KnownHostMarker::certAuthority);
    QTest::newRow("revoked") << u"@revoked"_s << int(KnownHostMarker::revoked);
    QTest::newRow("capital R is no marker") << u"@Revoked"_s << -1;
    QTest::newRow("upper case is no marker") << u"@CERT-AUTHORITY"_s << -1;
    QTest::newRow("without the at sign") << u"revoked"_s << -1;
    QTest::newRow("trailing space") << u"@revoked "_s << -1;
    QTest::newRow("empty") << QString() << -1;
}

void TestKnownHosts::markerValues() {
    QFETCH(QString, raw);
    QFETCH(int, marker);
    const std::optional<KnownHostMarker> made = knownHostMarkerFromRawValue(raw);
    QCOMPARE(made ? int(*made) : -1, marker);
    if (made)
        QCOMPARE(rawValue(*made), raw);
}

void TestKnownHosts::markerCasesInOrder() {
    const QList<KnownHostMarker> all = allKnownHostMarkers();
    QCOMPARE(all, (QList<KnownHostMarker>{KnownHostMarker::certAuthority, KnownHostMarker::revoked}));
    QCOMPARE(userLabel(KnownHostMarker::certAuthority), u"Certification Authority"_s);
    QCOMPARE(userLabel(KnownHostMarker::revoked), u"Revoked"_s);
}

void TestKnownHosts::parseErrorIdentity() {
    const KnownHostsParseError error{7, invalidMessage};
    QCOMPARE(error.id(), u"7-Ongeldige known_hosts regel."_s);
    QVERIFY(error.id() != KnownHostsParseError({17, invalidMessage}).id());
}

void TestKnownHosts::emptyDocumentAndBlankDocument() {
    const auto parsed = m_service.parse(u"");
    QCOMPARE(parsed.document.records.size(), 1);
    QCOMPARE(describe(parsed.document.records[0]), u"blank"_s);
    QVERIFY(parsed.errors.isEmpty());
    QVERIFY(parsed.document != KnownHostsDocument::empty);
    QVERIFY(KnownHostsDocument::empty.records.isEmpty());
    QCOMPARE(m_service.render(parsed.document), QString());
    QCOMPARE(m_service.render(KnownHostsDocument::empty), QString());
}

void TestKnownHosts::parseLine_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("record");
    QTest::addColumn<QString>("written"); // once edited

    const QString k = u"AAAAC3NzaC1lZDI1NTE5AAAAIIJUwympKFD21TndN29IFu4nZFF9peAjVRSvQzFkSA16"_s;

    QTest::newRow("plain entry") << u"host.example ssh-ed25519 " + k
                                 << u"entry hosts=[host.example] type=ssh-ed25519 key=" + k + u" comment=\"\""
                                 << u"host.example ssh-ed25519 " + k;
    QTest::newRow("comment words collapse to single spaces")
        << u"h ssh-ed25519 " + k + u"  user@laptop \t from  home  "
        << u"entry hosts=[h] type=ssh-ed25519 key=" + k + u" comment=\"user@laptop from home\""
        << u"h ssh-ed25519 " + k + u" user@laptop from home";
    QTest::newRow("tab and several spaces between three fields")
        << u"h\tssh-ed25519    " + k << u"entry hosts=[h] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"h ssh-ed25519 " + k;
    // OpenSSH separates fields at spaces and tabs only.
    QTest::newRow("Unicode white space is part of a field")
        << u"h\u2003ssh-ed25519\u3000" + k + u"\u00A0c" << u"invalid \"h\u2003ssh-ed25519\u3000" + k + u"\u00A0c\""
        << u"h\u2003ssh-ed25519\u3000" + k + u"\u00A0c";
    QTest::newRow("no-break space inside a host and a comment")
        << u"web\u00A0prod ssh-ed25519 " + k + u" a\u00A0b\u000B"
        << u"entry hosts=[web\u00A0prod] type=ssh-ed25519 key=" + k + u" comment=\"a\u00A0b\u000B\""
        << u"web\u00A0prod ssh-ed25519 " + k + u" a\u00A0b\u000B";
    QTest::newRow("leading comma before # keeps the line an entry")
        << u",#h.example ssh-ed25519 " + k << u"entry hosts=[#h.example] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u",#h.example ssh-ed25519 " + k;
    QTest::newRow("marker with a comma is a hosts field and keeps its comma")
        << u"@revoked, x ssh-ed25519 " + k << u"entry hosts=[@revoked] type=x key=ssh-ed25519 comment=\"" + k + u'"'
        << u"@revoked, x ssh-ed25519 " + k;
    QTest::newRow("cert-authority in lower case")
        << u"@cert-authority *.example ssh-ed25519 " + k
        << u"entry @cert-authority hosts=[*.example] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"@cert-authority *.example ssh-ed25519 " + k;
    // OpenSSH ignores a marker that is not spelled in lower case; writing it in lower case would
    // turn that ignored line into a trusted certificate authority, so the spelling stays.
    QTest::newRow("cert-authority in capitals keeps its spelling")
        << u"@CERT-AUTHORITY *.example ssh-ed25519 " + k
        << u"entry @cert-authority hosts=[*.example] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"@CERT-AUTHORITY *.example ssh-ed25519 " + k;
    QTest::newRow("revoked in mixed case with spaces after it")
        << u"@ReVoKeD   h ssh-ed25519 " + k + u" old"
        << u"entry @revoked hosts=[h] type=ssh-ed25519 key=" + k + u" comment=\"old\""
        << u"@ReVoKeD h ssh-ed25519 " + k + u" old";
    QTest::newRow("marker followed by a tab keeps the tab")
        << u"@cert-authority\t*.example ssh-ed25519 " + k
        << u"entry @cert-authority hosts=[*.example] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"@cert-authority\t *.example ssh-ed25519 " + k;
    QTest::newRow("misspelt marker is the hosts field")
        << u"@revokd h ssh-ed25519 " + k << u"entry hosts=[@revokd] type=h key=ssh-ed25519 comment=\"" + k + u'"'
        << u"@revokd h ssh-ed25519 " + k;
    QTest::newRow("marker and two fields is invalid")
        << u"@revoked h ssh-ed25519"_s << u"invalid \"@revoked h ssh-ed25519\""_s << u"@revoked h ssh-ed25519"_s;
    QTest::newRow("commented marker and two fields is a comment")
        << u"# @revoked h ssh-ed25519"_s << u"comment \"# @revoked h ssh-ed25519\""_s << u"# @revoked h ssh-ed25519"_s;
    QTest::newRow("commented-out marked entry")
        << u"#@cert-authority *.lab ssh-ed25519 " + k
        << u"entry @cert-authority hosts=[*.lab] type=ssh-ed25519 key=" + k + u" comment=\"\" commented-out"
        << u"# @cert-authority *.lab ssh-ed25519 " + k;
    QTest::newRow("hashed |1| host")
        << u"|1|F1E1KeoE/eEWhi10WpGv4OdiO6Y=|3988QV0VE8wmZL7suNrYQLITLCg= ssh-ed25519 " + k
        << u"entry hosts=[|1|F1E1KeoE/eEWhi10WpGv4OdiO6Y=|3988QV0VE8wmZL7suNrYQLITLCg=] type=ssh-ed25519 key=" + k +
               u" comment=\"\" hashed"
        << u"|1|F1E1KeoE/eEWhi10WpGv4OdiO6Y=|3988QV0VE8wmZL7suNrYQLITLCg= ssh-ed25519 " + k;
    QTest::newRow("hashed |2| host beside a plain one")
        << u"plain,|2|c2FsdA==|aGFzaA== ssh-ed25519 " + k
        << u"entry hosts=[plain][|2|c2FsdA==|aGFzaA==] type=ssh-ed25519 key=" + k + u" comment=\"\" hashed"
        << u"plain,|2|c2FsdA==|aGFzaA== ssh-ed25519 " + k;
    QTest::newRow("|1| inside a host is not hashed")
        << u"a|1|b ssh-ed25519 " + k << u"entry hosts=[a|1|b] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"a|1|b ssh-ed25519 " + k;
    QTest::newRow("bracketed hosts with ports")
        << u"[git.example]:2222,[10.0.0.1]:2222 ssh-ed25519 " + k
        << u"entry hosts=[[git.example]:2222][[10.0.0.1]:2222] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"[git.example]:2222,[10.0.0.1]:2222 ssh-ed25519 " + k;
    QTest::newRow("trailing comma is dropped")
        << u"a,b, ssh-ed25519 " + k << u"entry hosts=[a][b] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"a,b ssh-ed25519 " + k;
    QTest::newRow("doubled and leading commas are dropped")
        << u",a,,b ssh-ed25519 " + k << u"entry hosts=[a][b] type=ssh-ed25519 key=" + k + u" comment=\"\""
        << u"a,b ssh-ed25519 " + k;
    QTest::newRow("a comma alone is no hosts field")
        << u", ssh-ed25519 " + k << u"invalid \", ssh-ed25519 " + k + u'"' << u", ssh-ed25519 " + k;
    QTest::newRow("space after a comma starts the next field")
        << u"a, b ssh-ed25519 " + k << u"entry hosts=[a] type=b key=ssh-ed25519 comment=\"" + k + u'"'
        << u"a b ssh-ed25519 " + k;
    QTest::newRow("commented-out entry") << u"# h ssh-ed25519 " + k
                                         << u"entry hosts=[h] type=ssh-ed25519 key=" + k +
                                                u" comment=\"\" commented-out"
                                         << u"# h ssh-ed25519 " + k;
    QTest::newRow("commented-out entry without a space after the sign")
        << u"#h ssh-ed25519 " + k << u"entry hosts=[h] type=ssh-ed25519 key=" + k + u" comment=\"\" commented-out"
        << u"# h ssh-ed25519 " + k;
    QTest::newRow("indented commented-out entry with wide spacing")
        << u"  \t#   h   ssh-ed25519  " + k + u"  was   moved  "
        << u"entry hosts=[h] type=ssh-ed25519 key=" + k + u" comment=\"was moved\" commented-out"
        << u"# h ssh-ed25519 " + k + u" was moved";
    QTest::newRow("##host is a commented-out entry whose host keeps one sign")
        << u"##h ssh-ed25519 " + k << u"entry hosts=[#h] type=ssh-ed25519 key=" + k + u" comment=\"\" commented-out"
        << u"# #h ssh-ed25519 " + k;
    QTest::newRow("prose of one word stays a comment") << u"#hello"_s << u"comment \"#hello\""_s << u"#hello"_s;
    QTest::newRow("prose of two words stays a comment, trimmed")
        << u"  #  hello   world \t"_s << u"comment \"#  hello   world\""_s << u"#  hello   world"_s;
    QTest::newRow("prose of three words stays a comment: no key in it")
        << u"# managed  by ansible, do not edit"_s << u"comment \"# managed  by ansible, do not edit\""_s
        << u"# managed  by ansible, do not edit"_s;
    QTest::newRow("heading of hash signs and one word") << u"### lab"_s << u"comment \"### lab\""_s << u"### lab"_s;
    QTest::newRow("number sign alone") << u"#"_s << u"comment \"#\""_s << u"#"_s;
    QTest::newRow("number sign and white space") << u" #  \t"_s << u"comment \"#\""_s << u"#"_s;
    QTest::newRow("empty line") << QString() << u"blank"_s << QString();
    QTest::newRow("spaces and tabs only") << u" \t \t"_s << u"blank"_s << QString();
    QTest::newRow("Unicode spaces are no blank line")
        << u" \t\u00A0\u3000 "_s << u"invalid \" \t\u00A0\u3000 \""_s << u" \t\u00A0\u3000 "_s;
    QTest::newRow("invalid line keeps surrounding spaces")
        << u"  not-an-entry ssh-rsa  "_s << u"invalid \"  not-an-entry ssh-rsa  \""_s << u"  not-an-entry ssh-rsa  "_s;
    QTest::newRow("a single word is invalid") << u"garbage"_s << u"invalid \"garbage\""_s << u"garbage"_s;
}

void TestKnownHosts::parseLine() {
    QFETCH(QString, line);
    QFETCH(QString, record);
    QFETCH(QString, written);

    const auto parsed = m_service.parse(line);
    QCOMPARE(parsed.document.records.size(), 1);
    QCOMPARE(describe(parsed.document.records[0]), record);
    if (record.startsWith(u"invalid"))
        QCOMPARE(parsed.errors, (QList<KnownHostsParseError>{{1, invalidMessage}}));
    else
        QVERIFY(parsed.errors.isEmpty());
    if (const auto* entry = std::get_if<KnownHostEntry>(&parsed.document.records[0].kind))
        QCOMPARE(entry->lineNumber, 1);

    // Untouched, the line is written back byte for byte; `written` is how the record is written once it
    // has been edited, and that reads back as the same line, so a second save changes nothing.
    QCOMPARE(m_service.render(parsed.document), line);
    QCOMPARE(m_service.renderRecord(parsed.document.records[0]), written);
    QCOMPARE(m_service.render(m_service.parse(written).document), written);
}

void TestKnownHosts::renderRecord_data() {
    QTest::addColumn<KnownHostsRecordKind>("kind");
    QTest::addColumn<QString>("written");

    KnownHostEntry entry;
    entry.hosts = QStringList{u"a"_s, u"[b]:22"_s};
    entry.keyType = u"ssh-ed25519"_s;
    entry.key = u"KEY"_s;
    entry.comment = u"  spaced  out \t"_s;
    QTest::newRow("entry comment trimmed, inner spaces kept")
        << KnownHostsRecordKind(entry) << u"a,[b]:22 ssh-ed25519 KEY spaced  out"_s;
    entry.comment = u" \t "_s;
    QTest::newRow("white-space comment is left out") << KnownHostsRecordKind(entry) << u"a,[b]:22 ssh-ed25519 KEY"_s;
    entry.marker = KnownHostMarker::revoked;
    entry.isCommentedOut = true;
    QTest::newRow("commented-out marked entry")
        << KnownHostsRecordKind(entry) << u"# @revoked a,[b]:22 ssh-ed25519 KEY"_s;
    QTest::newRow("comment without its sign gets one")
        << KnownHostsRecordKind(KnownHostsCommentLine{u"  note"_s}) << u"# note"_s;
    QTest::newRow("comment with its sign is trimmed")
        << KnownHostsRecordKind(KnownHostsCommentLine{u" #note "_s}) << u"#note"_s;
    QTest::newRow("invalid unchanged") << KnownHostsRecordKind(KnownHostsInvalidLine{u" x\t"_s}) << u" x\t"_s;
    QTest::newRow("blank") << KnownHostsRecordKind(KnownHostsBlankLine{}) << QString();
}

void TestKnownHosts::renderRecord() {
    QFETCH(KnownHostsRecordKind, kind);
    QFETCH(QString, written);
    const KnownHostsRecord record{QUuid::createUuid(), kind};
    QCOMPARE(m_service.renderRecord(record), written);
    QCOMPARE(m_service.render(KnownHostsDocument{{record}}), written);
}

void TestKnownHosts::stripCommentMarker_data() {
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("sign and one space") << u"# a"_s << u"a"_s;
    QTest::newRow("only one space goes") << u"#   a"_s << u"  a"_s;
    QTest::newRow("a tab stays") << u"#\ta"_s << u"\ta"_s;
    QTest::newRow("only the first sign goes") << u"## a"_s << u"# a"_s;
    QTest::newRow("sign alone") << u"#"_s << QString();
}

void TestKnownHosts::stripCommentMarker() {
    QFETCH(QString, trimmed);
    QFETCH(QString, stripped);
    QCOMPARE(m_service.stripCommentMarker(trimmed).toString(), stripped);
}

void TestKnownHosts::lineBreaksAndLineNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("records");
    QTest::addColumn<QList<qint64>>("entryLines");
    QTest::addColumn<QList<qint64>>("errorLines");
    QTest::addColumn<QString>("written");

    QTest::newRow("final line feed is kept")
        << u"h t k\n"_s << QStringList{u"entry hosts=[h] type=t key=k comment=\"\""_s, u"blank"_s} << QList<qint64>{1}
        << QList<qint64>{} << u"h t k\n"_s;
    QTest::newRow("no final line feed is added")
        << u"h t k\n\n# c"_s
        << QStringList{u"entry hosts=[h] type=t key=k comment=\"\""_s, u"blank"_s, u"comment \"# c\""_s}
        << QList<qint64>{1} << QList<qint64>{} << u"h t k\n\n# c"_s;
    QTest::newRow("numbers count comment and blank lines")
        << u"# c\n\nh t k\nbad\n  \n#x t k\n"_s << QStringList{u"comment \"# c\""_s,
                                                               u"blank"_s,
                                                               u"entry hosts=[h] type=t key=k comment=\"\""_s,
                                                               u"invalid \"bad\""_s,
                                                               u"blank"_s,
                                                               u"comment \"#x t k\""_s,
                                                               u"blank"_s}
        << QList<qint64>{3} << QList<qint64>{4} << u"# c\n\nh t k\nbad\n  \n#x t k\n"_s;
    QTest::newRow("CR LF ends one line and is written back")
        << u"a t k\r\nb t k"_s
        << QStringList{u"entry hosts=[a] type=t key=k comment=\"\""_s, u"entry hosts=[b] type=t key=k comment=\"\""_s}
        << QList<qint64>{1, 2} << QList<qint64>{} << u"a t k\r\nb t k"_s;
    QTest::newRow("CR LF after an invalid line")
        << u"bad\r\nh t k\r\n"_s
        << QStringList{u"invalid \"bad\""_s, u"entry hosts=[h] type=t key=k comment=\"\""_s, u"blank"_s}
        << QList<qint64>{2} << QList<qint64>{1} << u"bad\r\nh t k\r\n"_s;
    QTest::newRow("vertical tab, NEL, line separators and a lone CR end no line")
        << u"a t k\u000Bb t k\u0085#c\u2028\u2029x\ry t k"_s
        << QStringList{u"entry hosts=[a] type=t key=k\u000Bb comment=\"t k\u0085#c\u2028\u2029x\ry t k\""_s}
        << QList<qint64>{1} << QList<qint64>{} << u"a t k\u000Bb t k\u0085#c\u2028\u2029x\ry t k"_s;
    QTest::newRow("the first line end decides the style")
        << u"a t k\nb t k\r\n"_s
        << QStringList{u"entry hosts=[a] type=t key=k comment=\"\""_s, u"entry hosts=[b] type=t key=k comment=\"\""_s,
                       u"blank"_s}
        << QList<qint64>{1, 2} << QList<qint64>{} << u"a t k\nb t k\n"_s;
}

void TestKnownHosts::lineBreaksAndLineNumbers() {
    QFETCH(QString, text);
    QFETCH(QStringList, records);
    QFETCH(QList<qint64>, entryLines);
    QFETCH(QList<qint64>, errorLines);
    QFETCH(QString, written);

    const auto parsed = m_service.parse(text);
    QStringList described;
    QList<qint64> lines;
    for (const KnownHostsRecord& record : parsed.document.records) {
        described << describe(record);
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
            lines << entry->lineNumber;
    }
    QCOMPARE(described, records);
    QCOMPARE(lines, entryLines);
    QList<qint64> reported;
    for (const KnownHostsParseError& error : parsed.errors) {
        QCOMPARE(error.message, invalidMessage);
        reported << error.line;
    }
    QCOMPARE(reported, errorLines);
    QCOMPARE(m_service.render(parsed.document), written);
}

// The parser scans long runs of printable ASCII in blocks; every other code unit, at several offsets
// into a block, must still end a line or separate fields exactly as OpenSSH's classes say: LF ends a
// line, space and tab separate fields, anything else is part of the field.
void TestKnownHosts::everyCodeUnitIsClassifiedAsTheHelpersSay() {
    for (const qsizetype offset : {1, 8, 13}) {
        const QString head(offset, u'h');
        const QString tail = u"type-of-the-key KEYKEYKEYKEYKEYKEYKEY"_s;
        for (char32_t u = 0; u <= 0xFFFF; ++u) {
            const char16_t c = char16_t(u);
            const QString line = head + QChar(c) + tail;
            const auto parsed = m_service.parse(line);
            const auto& records = parsed.document.records;
            const bool isEntry = records.size() == 1 && std::holds_alternative<KnownHostEntry>(records[0].kind);
            if (c == u'\n') {
                QVERIFY2(records.size() == 2, qPrintable(QString::number(u, 16)));
            } else if (text::isWordSeparator(c)) {
                QVERIFY2(isEntry, qPrintable(QString::number(u, 16)));
                QCOMPARE(std::get<KnownHostEntry>(records[0].kind).hosts, QStringList{head});
            } else {
                // Glued to the host, the code unit leaves two fields: no entry.
                QVERIFY2(records.size() == 1 && parsed.errors.size() == 1, qPrintable(QString::number(u, 16)));
            }
        }
    }
}

void TestKnownHosts::everyParseMakesFreshIdentities() {
    const QString text = u"a t k\n# b t k\n\n#c\nbad"_s;
    const auto first = m_service.parse(text);
    const auto second = m_service.parse(text);
    QVERIFY(first.document != second.document);

    QSet<QUuid> ids;
    for (const auto* parsed : {&first, &second}) {
        for (const KnownHostsRecord& record : parsed->document.records) {
            QVERIFY(!record.id.isNull());
            ids.insert(record.id);
            if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind)) {
                QVERIFY(!entry->id.isNull());
                ids.insert(entry->id);
            }
        }
    }
    QCOMPARE(ids.size(), 2 * (5 + 1)); // "# b t k" has no key: a comment

    // Same lines, new identities: apart from the ids the two parses agree.
    QCOMPARE(m_service.render(first.document), m_service.render(second.document));
}

// Edits, removals and additions are kept apart from the text: every other line is written back byte
// for byte, also right next to a changed one and in a file with CR LF line ends.
void TestKnownHosts::untouchedLinesAreWrittenBackAsRead() {
    const QByteArray ed = "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";
    const QList<QByteArray> lines{"# Zoë's hosts",
                                  "a.example,10.0.0.1 ssh-ed25519 " + ed + " Zoë  laptop",
                                  "@revoked b.example ssh-ed25519 " + ed,
                                  "# c.example ssh-ed25519 " + ed + " off",
                                  "",
                                  "|1|abc=|def= ssh-ed25519 " + ed,
                                  "d.example ssh-ed25519 " + ed + " ünï"};
    for (const QByteArray& lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
        const QByteArray text = lines.join(lineEnd) + lineEnd;
        auto parsed = m_service.parseUtf8(text);
        QCOMPARE(m_service.renderUtf8(parsed.document), text);
        KnownHostsRecords& records = parsed.document.records;
        entryAt(parsed.document, 2)->marker = std::nullopt;
        records.removeAt(5);
        records.insert(1, records.recordAt(5));
        const QList<QByteArray> written = m_service.renderUtf8(parsed.document).split('\n');
        const auto line = [&](qsizetype i) { return written.at(i).chopped(lineEnd.size() - 1); };
        QCOMPARE(line(0), lines.at(0));
        QCOMPARE(line(1), lines.at(6));
        QCOMPARE(line(2), lines.at(1));
        QCOMPARE(line(3), lines.at(2).sliced(9));
        QCOMPARE(line(4), lines.at(3));
        QCOMPARE(line(5), lines.at(4));
        QCOMPARE(line(6), lines.at(6));
        QCOMPARE(m_service.render(parsed.document), QString::fromUtf8(m_service.renderUtf8(parsed.document)));
        // Only the changed records were taken out of the text.
        QVERIFY(records.verbatimLine(0) && records.verbatimLine(2) && records.verbatimLine(4) && records.verbatimLine(6));
        QVERIFY(!records.verbatimLine(1) && !records.verbatimLine(3));
    }
}

// After one entry is removed, the lines around it keep their comment signs, runs of spaces, empty host
// names and tabs.
void TestKnownHosts::removalLeavesTheOtherLinesAsRead() {
    const QByteArray ed = "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl";
    const QByteArray kept = "#hostA ssh-ed25519 " + ed + "\nhostB   ssh-ed25519   " + ed + "   spaced   comment\n" +
                            "host-a,,host-b, ssh-ed25519 " + ed + "\nhostC\tssh-ed25519\t" + ed + "\n";
    auto parsed = m_service.parseUtf8(kept + "gone.example ssh-ed25519 " + ed + "\n");
    parsed.document.records.removeAt(4);
    QCOMPARE(m_service.renderUtf8(parsed.document), kept);
}

// Lines made of the pieces that matter to the reader (separators, markers in any case, "#", CR,
// commas, non-ASCII and malformed UTF-8, a BOM): what is written back reads as the same fields, an
// edited record is written as its fields say, and the parse of the bytes agrees with the parse of the
// decoded text.
void TestKnownHosts::randomLinesReadAsTheirFieldsSay() {
    const QList<QByteArray> pieces{"host",
                                   "10.0.0.1",
                                   ",",
                                   ", ",
                                   " ",
                                   "  ",
                                   "\t",
                                   "\r",
                                   "#",
                                   "# ",
                                   "@revoked ",
                                   "@REVOKED ",
                                   "@cert-authority ",
                                   "@revoked\t",
                                   "ssh-ed25519 ",
                                   "AAAAC3NzaC1lZDI1NTE5AAAAIOMqqnkVzrm0SdG6UOoqKLsabgH5C9okWi0dh2l9GKJl",
                                   " comment",
                                   "Zoë",
                                   "\xff",
                                   "\xef\xbb\xbf",
                                   "[h]:2222",
                                   "*.corp",
                                   "|1|x=|y="};
    QRandomGenerator random(20261218);
    for (int round = 0; round < 300; ++round) {
        QByteArray text;
        const int lineCount = 1 + int(random.bounded(8));
        for (int l = 0; l < lineCount; ++l) {
            if (random.bounded(3) == 0) // a well-formed entry, the common line
                text += "h" + QByteArray::number(l) + ".example ssh-ed25519 " + pieces.at(15) + " c" + "\n";
            const int n = int(random.bounded(9));
            for (int k = 0; k < n; ++k)
                text += pieces.at(random.bounded(int(pieces.size())));
            text += random.bounded(4) == 0 ? "\r\n" : "\n";
        }
        if (random.bounded(2) == 0)
            text.chop(1);
        const QString where = QString::fromLatin1(text.toPercentEncoding(" #@,.:*|[]"));

        const auto parsed = m_service.parseUtf8(text);
        const KnownHostsRecords& records = parsed.document.records;
        KnownHostsDocument decoded{{}, parsed.document.lineEnd};
        for (qsizetype i = 0; i < records.size(); ++i) {
            const KnownHostsRecord record = records.recordAt(i);
            QVERIFY2(records.kindAt(i) == KnownHostsLineKind(record.kind.index()), qPrintable(where));
            decoded.records.append(record);
        }
        const auto again = m_service.parseUtf8(m_service.renderUtf8(parsed.document));
        QVERIFY2(again.document.records.size() == records.size() && again.errors == parsed.errors, qPrintable(where));
        for (qsizetype i = 0; i < records.size(); ++i)
            QVERIFY2(describe(again.document.records.recordAt(i)) == describe(records.recordAt(i)), qPrintable(where));
        // One record removed: every other line is written as it was read (line ends aside, which the
        // file's first one decides).
        if (records.size() > 1) {
            KnownHostsDocument edited = parsed.document;
            const qsizetype gone = qsizetype(random.bounded(quint32(records.size())));
            edited.records.removeAt(gone);
            QList<QByteArray> expected = text.split('\n');
            expected.removeAt(gone);
            QList<QByteArray> written = m_service.renderUtf8(edited).split('\n');
            auto withoutCr = [](QList<QByteArray> lines) {
                for (QByteArray& line : lines)
                    while (line.endsWith('\r'))
                        line.chop(1);
                return lines;
            };
            QVERIFY2(withoutCr(written) == withoutCr(expected), qPrintable(where));
        }
        const auto normalised = m_service.parse(m_service.render(decoded));
        for (qsizetype i = 0; i < records.size(); ++i)
            QVERIFY2(describe(normalised.document.records.recordAt(i)) == describe(records.recordAt(i)),
                     qPrintable(where));

        QStringDecoder toUtf16(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
        const auto fromText = m_service.parse(QString(toUtf16(text)));
        QVERIFY2(fromText.errors == parsed.errors, qPrintable(where));
        QVERIFY2(m_service.render(fromText.document) == m_service.render(parsed.document), qPrintable(where));
    }
}

void TestKnownHosts::goldenRoundTrip() {
    const QString source = readFile(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/roundtrip.known_hosts"));
    const QString expected = readFile(QStringLiteral(TORVANE_TEST_DATA_DIR "/data/roundtrip.expected.known_hosts"));

    // Untouched, the file is written back as read; every record edited, it is the normalised form.
    const auto parsed = m_service.parse(source);
    QCOMPARE(m_service.render(parsed.document), source);
    KnownHostsDocument edited{{}, parsed.document.lineEnd};
    for (qsizetype i = 0; i < parsed.document.records.size(); ++i)
        edited.records.append(parsed.document.records.recordAt(i));
    const QString rendered = m_service.render(edited);
    QCOMPARE(rendered.split(u'\n'), expected.split(u'\n')); // line-wise first, for a readable failure
    QCOMPARE(rendered, expected);

    QList<qint64> errorLines;
    for (const KnownHostsParseError& error : parsed.errors)
        errorLines << error.line;
    QCOMPARE(errorLines, (QList<qint64>{19, 20, 22, 24, 26}));

    // Every entry knows its line, CR LF lines included.
    for (qsizetype i = 0; i < parsed.document.records.size(); ++i)
        if (const auto* entry = std::get_if<KnownHostEntry>(&parsed.document.records[i].kind))
            QCOMPARE(entry->lineNumber, i + 1);

    const auto again = m_service.parse(rendered);
    QCOMPARE(m_service.render(again.document), expected);
    QCOMPARE(again.errors, parsed.errors);
}

// --- OpenSSH as the judge -------------------------------------------------------------------------

QString TestKnownHosts::runSshKeygen(const QStringList& arguments, int* exitCode) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_home.path());
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(m_home.path());
    process.setProgram(m_sshKeygen);
    process.setArguments(arguments);
    process.start();
    if (!process.waitForFinished(60000))
        qFatal("ssh-keygen did not finish: %s", qPrintable(arguments.join(u' ')));
    if (exitCode)
        *exitCode = process.exitCode();
    else if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        qFatal("ssh-keygen %s failed: %s", qPrintable(arguments.join(u' ')),
               process.readAllStandardError().constData());
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString TestKnownHosts::makeKey(const QString& type, const QString& name) {
    const QString path = m_home.filePath(name);
    QStringList arguments{u"-q"_s, u"-t"_s, type, u"-N"_s, QString(), u"-C"_s, name, u"-f"_s, path};
    if (type == u"rsa")
        arguments << u"-b"_s << u"2048"_s;
    runSshKeygen(arguments);
    const QStringList fields = readFile(path + u".pub").split(u' ');
    return fields[0] + u' ' + fields[1];
}

// "marker type key" of every line that `ssh-keygen -F` reports for the host; the marker is empty for
// an ordinary key.
QSet<QString> TestKnownHosts::keysFoundFor(const QString& host, const QString& file) {
    int exitCode = 0;
    return keysInOutput(runSshKeygen({u"-F"_s, host, u"-f"_s, file}, &exitCode));
}

// The "marker type key" of each line in the output of `ssh-keygen -F`.
static QSet<QString> keysInOutput(const QString& output) {
    QSet<QString> keys;
    for (const QString& line : output.split(u'\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(u'#'))
            continue;
        // Fields as OpenSSH separates them (spaces and tabs), without the CR of a CR LF file.
        QStringList fields;
        for (QStringView field : text::splitAtWordSeparators(QStringView(line).chopped(line.endsWith(u'\r') ? 1 : 0)))
            fields << field.toString();
        const QString marker = fields.value(0).startsWith(u'@') ? fields.takeFirst() : QString();
        keys.insert(marker + u' ' + fields.value(1) + u' ' + fields.value(2));
    }
    return keys;
}

namespace {

const QStringList judgedHosts{
    u"alpha.example"_s,
    u"10.0.0.1"_s,
    u"[beta.example]:2222"_s,
    u"beta.example"_s,
    u"gamma.example"_s,
    u"delta.example"_s,
    u"delta-alias"_s,
    u"epsilon.example"_s,
    u"[epsilon.example]:2200"_s,
    u"host.lab.example"_s,
    u"revoked.lab.example"_s,
    u"zeta.example"_s,
    u"eta.example"_s,
    u"theta.example"_s,
    u"unknown.example"_s,
    u"host.upper.example"_s,
};

} // namespace

void TestKnownHosts::opensshFindsTheSameKeysAfterRoundTrip() {
    if (m_sshKeygen.isEmpty())
        QSKIP("ssh-keygen is not installed");

    const QString k1 = makeKey(u"ed25519"_s, u"k1"_s);
    const QString k2 = makeKey(u"ecdsa"_s, u"k2"_s);
    const QString k3 = makeKey(u"rsa"_s, u"k3"_s);
    const QString k4 = makeKey(u"ed25519"_s, u"k4"_s);

    // These lines are hashed by ssh-keygen itself, so the file holds real |1| entries.
    const QString toHash = m_home.filePath(u"to_hash"_s);
    QVERIFY(writeFile(toHash, u"alpha.example,10.0.0.1 " + k1 + u" alpha key\n[beta.example]:2222 " + k2 +
                                  u"\ngamma.example " + k3 + u" gamma\n"));
    runSshKeygen({u"-H"_s, u"-f"_s, toHash});
    const QString hashed = readFile(toHash);
    QVERIFY2(hashed.startsWith(u"|1|"), qPrintable(hashed));

    const QString source = u"# lab hosts\n\n" + hashed + u"delta.example,,delta-alias,  " + k4 +
                           u"   spaced   comment  \n"
                           u"epsilon.example\t" +
                           k1 +
                           u"\tcomment\n"
                           u"[epsilon.example]:2200 " +
                           k2 +
                           u"\n"
                           u"@cert-authority *.lab.example " +
                           k3 +
                           u" lab-ca\n"
                           u"@CERT-AUTHORITY *.upper.example " +
                           k1 +
                           u" shouted-ca\n"
                           u"@revoked   revoked.lab.example " +
                           k4 +
                           u"\n"
                           u"   \n"
                           u"# zeta.example " +
                           k1 +
                           u" commented out\n"
                           u"#zeta.example " +
                           k2 +
                           u"\n"
                           u"   eta.example " +
                           k3 +
                           u"\n"
                           u"# theta: two words\n"
                           u"theta.example,eta.example " +
                           k1 + u"\n";
    const QString sourcePath = m_home.filePath(u"source"_s);
    const QString renderedPath = m_home.filePath(u"rendered"_s);
    QVERIFY(writeFile(sourcePath, source));
    const auto parsed = m_service.parse(source);
    QVERIFY(parsed.errors.isEmpty());
    QCOMPARE(m_service.render(parsed.document), source);
    // Every entry written as an edit writes it: the normalisation changes the text, not the keys.
    KnownHostsDocument edited{{}, parsed.document.lineEnd};
    for (qsizetype i = 0; i < parsed.document.records.size(); ++i)
        edited.records.append(parsed.document.records.recordAt(i));
    const QString rendered = m_service.render(edited);
    QVERIFY(rendered != source);
    QVERIFY(writeFile(renderedPath, rendered));

    for (const QString& host : judgedHosts)
        QCOMPARE(keysFoundFor(host, renderedPath), keysFoundFor(host, sourcePath));

    // The judge is only worth something if it sees the entries: hashed, bracketed, marked, commented.
    QCOMPARE(keysFoundFor(u"alpha.example"_s, sourcePath), QSet<QString>{u" " + k1});
    QCOMPARE(keysFoundFor(u"[beta.example]:2222"_s, sourcePath), QSet<QString>{u" " + k2});
    QCOMPARE(keysFoundFor(u"delta-alias"_s, sourcePath), QSet<QString>{u" " + k4});
    QCOMPARE(keysFoundFor(u"revoked.lab.example"_s, sourcePath),
             (QSet<QString>{u"@cert-authority " + k3, u"@revoked " + k4}));
    QCOMPARE(keysFoundFor(u"zeta.example"_s, sourcePath), QSet<QString>{});
    QCOMPARE(keysFoundFor(u"host.upper.example"_s, sourcePath), QSet<QString>{});
    QCOMPARE(keysFoundFor(u"eta.example"_s, sourcePath), (QSet<QString>{u" " + k3, u" " + k1}));
}

void TestKnownHosts::opensshNoLongerFindsCommentedOutEntry() {
    if (m_sshKeygen.isEmpty())
        QSKIP("ssh-keygen is not installed");

    const QString k1 = makeKey(u"ed25519"_s, u"c1"_s);
    const QString k2 = makeKey(u"ed25519"_s, u"c2"_s);
    const QString path = m_home.filePath(u"commenting"_s);
    QVERIFY(writeFile(path, u"alpha.example " + k1 + u"\nalpha.example,beta.example " + k2 +
                                u"\n@revoked beta.example " + k1 + u"\n"));
    runSshKeygen({u"-H"_s, u"-f"_s, path});
    const QString source = readFile(path);

    // ssh-keygen -H puts each host of a line on a line of its own, so the entries are found by key and marker.
    struct Case {
        QString key;
        bool marked;
        QString host;
        QSet<QString> remaining;
        QString untouchedHost;
        QSet<QString> untouchedHostKeys;
    };
    const QList<Case> cases{
        {k1, false, u"alpha.example"_s, {u" " + k2}, u"beta.example"_s, {u" " + k2, u"@revoked " + k1}},
        {k1, true, u"beta.example"_s, {u" " + k2}, u"alpha.example"_s, {u" " + k1, u" " + k2}},
    };
    for (const Case& c : cases) {
        auto parsed = m_service.parse(source);
        const qsizetype record = indexOf(parsed.document, c.key.section(u' ', 1), c.marked);
        QVERIFY(record >= 0);
        KnownHostEntry* entry = entryAt(parsed.document, record);
        entry->isCommentedOut = true;
        const QString commented = m_service.render(parsed.document);
        QVERIFY(writeFile(path, commented));
        QCOMPARE(keysFoundFor(c.host, path), c.remaining);
        QCOMPARE(keysFoundFor(c.untouchedHost, path), c.untouchedHostKeys);

        // Reading the file back gives the entry, commented out, and switching it on again finds it again.
        auto reread = m_service.parse(commented);
        entry = entryAt(reread.document, record);
        QVERIFY(entry);
        QVERIFY(entry->isCommentedOut);
        entry->isCommentedOut = false;
        QVERIFY(writeFile(path, m_service.render(reread.document)));
        QVERIFY(keysFoundFor(c.host, path).size() == c.remaining.size() + 1);
    }
}

namespace {

// Random known_hosts files of lines OpenSSH reads and lines it skips: hosts fields with brackets,
// wildcards, negations, doubled and leading commas, a leading "#", no-break spaces; markers in both
// cases and with a comma; fields separated by runs of spaces and tabs, or by Unicode spaces (no
// separator to OpenSSH); commented-out entries, comments, blank and invalid lines; LF or CR LF.
class KnownHostsGenerator {
public:
    KnownHostsGenerator(quint32 seed, QStringList keys) : m_random(seed), m_keys(std::move(keys)) {}

    static const QStringList& hosts() {
        static const QStringList list{u"h0"_s,     u"h1"_s,    u"h2"_s,         u"[h2]:2222"_s,
                                      u"h3.lab"_s, u"x.lab"_s, u"h1\u00A0h2"_s, u"#h0"_s};
        return list;
    }

    QString file() {
        QStringList lines;
        for (int i = 0, n = 1 + int(m_random.bounded(8)); i < n; ++i)
            lines << line();
        const QString end = chance(3) ? u"\r\n"_s : u"\n"_s;
        return lines.join(end) + (chance(2) ? end : QString());
    }

private:
    bool chance(int oneIn) { return m_random.bounded(oneIn) == 0; }
    QString pick(const QStringList& from) { return from[int(m_random.bounded(from.size()))]; }

    QString line() {
        switch (m_random.bounded(10)) {
        case 0:
            return pick({QString(), u"  "_s, u"\t"_s, u"# note"_s, u"#"_s, u"garbage"_s, u"\u00A0"_s});
        default:
            break;
        }
        QStringList fields;
        if (chance(3))
            fields << pick({u"@cert-authority"_s, u"@revoked"_s, u"@REVOKED"_s, u"@revoked,"_s, u"@cert-authority,"_s});
        QStringList hostList;
        for (int i = 0, n = 1 + int(m_random.bounded(3)); i < n; ++i)
            hostList << pick({u"h0"_s, u"h1"_s, u"[h2]:2222"_s, u"h3.lab"_s, u"*.lab"_s, u"!h1"_s, u"h1\u00A0h2"_s,
                              u"#h0"_s, QString()});
        fields << pick({QString(), QString(), u","_s}) + hostList.join(u',');
        const QStringList key = pick(m_keys).split(u' ');
        fields << key[0] << key[1];
        if (chance(3))
            fields << pick({u"c1"_s, u"a\u00A0b"_s, u"x\u2028y  z"_s});
        QString text;
        for (qsizetype i = 0; i < fields.size(); ++i)
            text +=
                (i > 0 ? pick({u" "_s, u"\t"_s, u"  "_s, u" \t"_s, u"\u00A0"_s, u"\u3000"_s}) : QString()) + fields[i];
        return pick({QString(), QString(), u"# "_s, u"#"_s, u"  "_s}) + text + pick({QString(), u" "_s, u"\t"_s});
    }

    QRandomGenerator m_random;
    QStringList m_keys;
};

QString escaped(const QString& text) {
    QString out;
    for (QChar c : text) {
        if (c == u'\n')
            out += u"\\n\n"_s;
        else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() < 0xA0) || c.unicode() >= 0x2000)
            out += u"\\u{"_s + QString::number(c.unicode(), 16) + u'}';
        else
            out += c;
    }
    return out;
}

} // namespace

// Random files, each read and written back: for every host, `ssh-keygen -F` must find the same keys
// before and after, and a second save must change nothing. The runs of one file go in parallel.
void TestKnownHosts::randomFilesFindTheSameKeys() {
    if (m_sshKeygen.isEmpty())
        QSKIP("ssh-keygen is not installed");
    KnownHostsGenerator generator(20261218, {makeKey(u"ed25519"_s, u"random1"_s), makeKey(u"ed25519"_s, u"random2"_s)});
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"HOME"_s, m_home.path());
    const QStringList& hosts = KnownHostsGenerator::hosts();
    for (int round = 0; round < 200; ++round) {
        const QString source = generator.file();
        const auto parsed = m_service.parse(source);
        const QString rendered = m_service.render(parsed.document);
        const QString context = u"\n--- source\n"_s + escaped(source) + u"\n--- rendered\n"_s + escaped(rendered);
        QVERIFY2(m_service.render(m_service.parse(rendered).document) == rendered,
                 qPrintable(u"a second save changes the text"_s + context));

        const QString paths[2] = {m_home.filePath(u"random-source"_s), m_home.filePath(u"random-rendered"_s)};
        QVERIFY(writeFile(paths[0], source) && writeFile(paths[1], rendered));
        std::vector<std::unique_ptr<QProcess>> runs;
        for (const QString& host : hosts) {
            for (const QString& path : paths) {
                auto& process = runs.emplace_back(std::make_unique<QProcess>());
                process->setProcessEnvironment(environment);
                process->start(m_sshKeygen, {u"-F"_s, host, u"-f"_s, path});
            }
        }
        for (qsizetype i = 0; i < qsizetype(runs.size()); i += 2) {
            QProcess& before = *runs[size_t(i)];
            QProcess& after = *runs[size_t(i + 1)];
            QVERIFY(before.waitForFinished(30000) && after.waitForFinished(30000));
            const QSet<QString> expected = keysInOutput(QString::fromUtf8(before.readAllStandardOutput()));
            const QSet<QString> actual = keysInOutput(QString::fromUtf8(after.readAllStandardOutput()));
            if (actual != expected)
                QFAIL(qPrintable(u"ssh-keygen -F "_s + hosts[i / 2] + u" finds other keys after a save"_s + context));
        }
    }
}

// Texts stitched from the pieces the grammar reacts to: whatever the first save makes of them, a
// second save must leave as it is.
void TestKnownHosts::secondSaveChangesNothing() {
    static const QStringList pieces{
        u"@revoked"_s, u"@cert-authority"_s, u"@REVOKED"_s, u"#"_s,  u"# "_s, u","_s,    u" "_s,           u"\t"_s,
        u"h"_s,        u"[h]:22"_s,          u"\u00A0"_s,   u"\r"_s, u"\n"_s, u"\r\n"_s, u"ssh-ed25519"_s, u"KEY"_s,
        u"|1|"_s,      u"\u2028"_s};
    QRandomGenerator random(20261218);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        for (int i = 0, n = int(random.bounded(1, 20)); i < n; ++i)
            text += pieces[int(random.bounded(pieces.size()))];
        const QString first = m_service.render(m_service.parse(text).document);
        const QString second = m_service.render(m_service.parse(first).document);
        if (second != first)
            QFAIL(qPrintable(u"source:\n"_s + escaped(text) + u"\nfirst save:\n"_s + escaped(first) +
                             u"\nsecond save:\n"_s + escaped(second)));
    }
}

QTEST_GUILESS_MAIN(TestKnownHosts)
#include "test_known_hosts.moc"
