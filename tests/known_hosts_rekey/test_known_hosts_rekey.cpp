// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
// Replacing a host's stale keys, comparing offered keys with stored ones, and reading ssh's warning;
// ssh-keygen judges what the edited files mean.
#include "known_hosts_keys.h"
#include "known_hosts_rekey.h"
#include "known_hosts_service.h"
#include "ssh_host_key_warning.h"
#include "ssh_keygen_judge.h"
#include "sshd_fixture.h"

#include <QTest>

using namespace known_hosts_rekey;

namespace {

// Bracketed form that known_hosts uses for a port other than 22. The data tables spell this name
// out literally, so a change here has to be made in their rows too.
const QString host = QStringLiteral("[127.0.0.1]:2222");

// Splits a public key line at its spaces: "ssh-ed25519 AAAA me" yields the type "ssh-ed25519" and
// the key field "AAAA", and a trailing comment is dropped. Text without a space yields an empty
// key field.
OfferedKey offered(const QString& typeAndKey) {
    return {typeAndKey.section(u' ', 0, 0), typeAndKey.section(u' ', 1, 1)};
}

} // namespace

// Qt Test runs initTestCase first, and the key members it fills are only read afterwards. Each
// _data slot then feeds the slot of the same name row by row. The tables hold placeholders, which
// expand() swaps for the keys generated in this run, so the expected files can be written out as
// plain text.
class TestKnownHostsRekey : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void rekey_data();
    void rekey();
    void hashedNameIsWhatSshLooksUp();
    void refusals_data();
    void refusals();
    void compareVerdicts();
    void warning_data();
    void warning();

private:
    // Placeholders OLD, NEW, ECDSA, RSA and HASHED (the hashed lookup name) in a known_hosts text.
    QString expand(QString text) const {
        // One call hashes the name once, so several HASHED in the same text share a salt, while
        // two calls give different texts.
        text.replace(QStringLiteral("HASHED"), known_hosts_keys::hashHostName(host));
        text.replace(QStringLiteral("OLD"), m_old);
        text.replace(QStringLiteral("NEW"), m_new);
        text.replace(QStringLiteral("ECDSA"), m_judge.keys.value(QStringLiteral("ecdsa256")));
        text.replace(QStringLiteral("RSA"), m_judge.keys.value(QStringLiteral("rsa")));
        return text;
    }

    SshKeygenJudge m_judge;
    // Holds the second key pair, new and new.pub, until the test object goes. compareVerdicts
    // reads new.pub from here again.
    QTemporaryDir m_dir;
    QString m_old;
    QString m_new;
};

// A skip or a failed check in here keeps every other test from running, so they can rely on the
// keys being there.
void TestKnownHostsRekey::initTestCase() {
    if (!m_judge.isAvailable())
        QSKIP("ssh-keygen is not installed");
    m_judge.makeKeys();
    m_old = m_judge.keys.value(QStringLiteral("ed25519"));
    QVERIFY(sshd_test::makeKey(m_dir.filePath(QStringLiteral("new"))));
    m_new = sshd_test::publicKey(m_dir.filePath(QStringLiteral("new.pub")));
    // The later checks need two distinct, non-empty keys: contains() is true for an empty string,
    // and with equal keys the stale one could not be told from its replacement.
    QVERIFY(!m_old.isEmpty() && !m_new.isEmpty() && m_old != m_new);
}

// Each row gives a file before and after the host's key is replaced. The last column lists,
// counted from 1, the lines left alone because their pattern matches more than this host.
void TestKnownHostsRekey::rekey_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QStringList>("offered"); // besides NEW
    QTest::addColumn<QString>("after");
    QTest::addColumn<QList<qint64>>("keptPatternLines");

    const QList<qint64> none;
    QTest::newRow("the stale line goes, the new key comes last")
        << "a.example RSA\n[127.0.0.1]:2222 OLD\nb.example RSA\n"
        << QStringList{} << "a.example RSA\nb.example RSA\n[127.0.0.1]:2222 NEW\n"
        << none;
    QTest::newRow("only the host's name leaves a line of several names")
        << "other.example,[127.0.0.1]:2222,10.0.0.9 OLD\n"
        << QStringList{} << "other.example,10.0.0.9 OLD\n[127.0.0.1]:2222 NEW\n"
        << none;
    QTest::newRow("a hashed name of the host goes") << "HASHED OLD\n"
                                                    << QStringList{} << "[127.0.0.1]:2222 NEW\n"
                                                    << none;
    QTest::newRow("names compare without case") << "[127.0.0.1]:2222,Web.Example OLD\n"
                                                << QStringList{} << "Web.Example OLD\n[127.0.0.1]:2222 NEW\n"
                                                << none;
    QTest::newRow("a pattern that covers other hosts stays")
        << "[127.0.0.*]:2222 OLD\n"
        << QStringList{} << "[127.0.0.*]:2222 OLD\n[127.0.0.1]:2222 NEW\n"
        << QList<qint64>{1};
    // Four lines carry OLD and only the last goes: a line is chosen by its host name and its lack
    // of a marker, not by the key alone.
    QTest::newRow("markers, commented-out lines and other hosts stay")
        << "@cert-authority [127.0.0.1]:2222 OLD\n# [127.0.0.1]:2222 OLD\nother.example OLD\n[127.0.0.1]:2222 OLD\n"
        << QStringList{}
        << "@cert-authority [127.0.0.1]:2222 OLD\n# [127.0.0.1]:2222 OLD\nother.example OLD\n[127.0.0.1]:2222 NEW\n"
        << none;
    // ECDSA is passed as offered next to NEW, which is why its line survives while OLD, offered by
    // nobody, is dropped.
    QTest::newRow("a stored key the host still offers stays")
        << "[127.0.0.1]:2222 ECDSA\n[127.0.0.1]:2222 OLD\n"
        << QStringList{QStringLiteral("ECDSA")} << "[127.0.0.1]:2222 ECDSA\n[127.0.0.1]:2222 NEW\n"
        << none;
    // Before and after are equal here, so this is the row in which the preview has to be empty.
    QTest::newRow("a key already stored is not written twice") << "[127.0.0.1]:2222 NEW\n"
                                                               << QStringList{} << "[127.0.0.1]:2222 NEW\n"
                                                               << none;
    QTest::newRow("a file without final line break gets one")
        << "x.example RSA" << QStringList{} << "x.example RSA\n[127.0.0.1]:2222 NEW\n"
        << none;
    QTest::newRow("an empty file") << "" << QStringList{} << "[127.0.0.1]:2222 NEW\n" << none;
}

// Checks one plan in four ways: the finished document, its single edits replayed, the preview of
// changed lines, and what ssh-keygen finds in the written file.
void TestKnownHostsRekey::rekey() {
    QFETCH(QString, before);
    QFETCH(QStringList, offered);
    QFETCH(QString, after);
    QFETCH(QList<qint64>, keptPatternLines);

    // Once: a hashed name is salted afresh each time.
    before = expand(before);
    const KnownHostsService service;
    const KnownHostsDocument document = service.parse(before).document;
    // The leading :: is needed because the fetched column named offered hides the function of that
    // name.
    RekeyRequest request{host, {::offered(m_new)}, {::offered(m_new)}};
    for (const QString& key : offered)
        request.offered.append(::offered(expand(key)));
    const auto plan = rekeyHost(document, request);
    QVERIFY(plan.ok());
    // expand() runs anew on the expected text, which works only while no "after" cell contains
    // HASHED: a fresh salt would never match.
    QCOMPARE(service.render(plan.value().document), expand(after));
    QCOMPARE(plan.value().keptPatternLines, keptPatternLines);

    // Its steps, applied one by one, give the same file.
    KnownHostsDocument stepped = document;
    // Each position counts in the list as the earlier edits left it, so the order matters. Once
    // record 1 of three is removed, for example, an insert at the end has position 2, not 3.
    for (const RekeyEdit& edit : plan.value().edits) {
        if (edit.kind == RekeyEdit::Kind::replace)
            stepped.records.replace(edit.at, edit.record);
        else if (edit.kind == RekeyEdit::Kind::remove)
            stepped.records.removeAt(edit.at);
        else
            stepped.records.insert(edit.at, edit.record);
    }
    QCOMPARE(service.render(stepped), expand(after));

    // The preview names every line that changes, and nothing else.
    const KnownHostsDocument applied = plan.value().document;
    // Split from the expanded text, because the preview quotes real lines and not placeholders.
    const QStringList beforeLines = before.split(u'\n');
    for (const RekeyLineChange& change : plan.value().changes) {
        if (change.kind == RekeyLineChange::Kind::added) {
            QCOMPARE(change.after, QStringLiteral("[127.0.0.1]:2222 ") + m_new);
        } else {
            // Line numbers start at 1 and the list at 0. value() returns an empty string for a
            // number outside the file, so a wrong number fails the comparison instead of crashing.
            QCOMPARE(change.before, beforeLines.value(change.lineNumber - 1));
        }
    }
    const bool changes = before != expand(after);
    QCOMPARE(!plan.value().changes.isEmpty(), changes);

    // ssh-keygen finds the new key for the host afterwards, and no stale one outside a kept pattern.
    const QString path = m_judge.write(QStringLiteral("rekeyed"), service.render(applied).toUtf8());
    const QString found = m_judge.run({QStringLiteral("-F"), host, QStringLiteral("-f"), path});
    // Only the key field is searched for, as the name before it may be written in another form.
    QVERIFY2(found.contains(m_new.section(u' ', 1, 1)), qPrintable(found));
    // ssh-keygen -F also prints "# Host ... found" headers, lines with a marker and matching
    // patterns. The last two may rightly still hold the old key, so they are passed over.
    for (const QString& line : found.split(u'\n', Qt::SkipEmptyParts))
        if (!line.startsWith(u'#') && !line.startsWith(u'@') && !line.startsWith(u"[127.0.0.*]"))
            QVERIFY2(!line.contains(m_old.section(u' ', 1, 1)), qPrintable(found));
}

// Both the stored line and the new one carry a hashed name. The random salt rules out a fixed
// expected text, so the test checks the line's shape and lets ssh-keygen look the host up.
void TestKnownHostsRekey::hashedNameIsWhatSshLooksUp() {
    const KnownHostsService service;
    const KnownHostsDocument document = service.parse(expand(QStringLiteral("HASHED OLD\n"))).document;
    const auto plan = rekeyHost(document, {host, {offered(m_new)}, {offered(m_new)}, true});
    QVERIFY(plan.ok());
    const QString text = service.render(plan.value().document);
    // "|1|" opens a hashed name. The plain host name must not appear anywhere in the file, or
    // hashing would hide nothing.
    QVERIFY2(text.startsWith(u"|1|") && !text.contains(host) && text.endsWith(m_new + u'\n'), qPrintable(text));
    const QString path = m_judge.write(QStringLiteral("hashed"), text.toUtf8());
    const QString found = m_judge.run({QStringLiteral("-F"), host, QStringLiteral("-f"), path});
    QVERIFY2(found.contains(m_new.section(u' ', 1, 1)), qPrintable(found));
    QVERIFY2(!found.contains(m_old.section(u' ', 1, 1)), qPrintable(found));
}

// The line column is the line behind the refusal, counted from 1, or 0 when no line of the file is
// to blame.
void TestKnownHostsRekey::refusals_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<int>("kind"); // -1: accepted
    QTest::addColumn<qint64>("line");

    QTest::newRow("revoked for the host") << "x RSA\n@revoked [127.0.0.1]:2222 NEW\n"
                                          << "NEW" << int(RekeyError::Kind::revoked) << qint64(2);
    QTest::newRow("revoked for every host") << "@revoked * NEW\n"
                                            << "NEW" << int(RekeyError::Kind::revoked) << qint64(1);
    // The counterpart to the two rows above: the same key is revoked, but for a name that is not
    // this host, so it is accepted.
    QTest::newRow("revoked for another host only") << "@revoked other.example NEW\n"
                                                   << "NEW" << -1 << qint64(0);
    QTest::newRow("a key field that is no key")
        << ""
        << "ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAIBroken" << int(RekeyError::Kind::invalidKey) << qint64(0);
    QTest::newRow("nothing to accept") << ""
                                       << "" << int(RekeyError::Kind::noKey) << qint64(0);
}

void TestKnownHostsRekey::refusals() {
    QFETCH(QString, text);
    QFETCH(QString, accepted);
    QFETCH(int, kind);
    QFETCH(qint64, line);

    const KnownHostsService service;
    const KnownHostsDocument document = service.parse(expand(text)).document;
    RekeyRequest request{host};
    // An empty cell must leave the list empty. Passing it through offered() would add a key with
    // two blank fields and test a malformed key instead of a missing one.
    if (!accepted.isEmpty())
        request.accepted.append(offered(expand(accepted)));
    const auto plan = rekeyHost(document, request);
    // An accepted plan has no error to inspect, so the checks below apply to refusals only.
    if (kind < 0) {
        QVERIFY(plan.ok());
        return;
    }
    QVERIFY(!plan.ok());
    QCOMPARE(int(plan.error().kind), kind);
    QCOMPARE(plan.error().line, line);
    QVERIFY(!plan.error().description().isEmpty());
}

void TestKnownHostsRekey::compareVerdicts() {
    const KnownHostsService service;
    const QList<StoredFile> files{
        {QStringLiteral("/k/known_hosts"),
         service
             .parse(expand(QStringLiteral("x RSA\n[127.0.0.1]:2222 OLD\n@revoked [127.0.0.1]:2222 ECDSA\n"
                                          "[127.0.0.1]:2222 RSA\n")))
             .document},
        {QStringLiteral("/k/known_hosts2"), service.parse(expand(QStringLiteral("# c\nHASHED ECDSA\n"))).document},
    };
    const QList<KeyComparison> rows =
        compareHostKeys(files, host, {offered(m_new), offered(expand(QStringLiteral("ECDSA")))});
    // Two rows for the offered keys, in the order they were passed, then one for the RSA key that
    // is stored but not offered.
    QCOMPARE(rows.size(), 3);

    QCOMPARE(rows[0].verdict, KeyVerdict::changed);
    QCOMPARE(rows[0].displayType, QStringLiteral("ED25519"));
    QCOMPARE(rows[0].storedPath, QStringLiteral("/k/known_hosts"));
    QCOMPARE(rows[0].storedLine, 2);
    // Fingerprints as ssh-keygen -l prints them.
    const QString newPath = m_dir.filePath(QStringLiteral("new.pub"));
    QVERIFY(m_judge.run({QStringLiteral("-l"), QStringLiteral("-f"), newPath}).contains(rows[0].offeredFingerprint));
    // The old key is held only as text, so it goes into a file first: ssh-keygen -l reads from a
    // path.
    const QString oldList = m_judge.run(
        {QStringLiteral("-l"), QStringLiteral("-f"), m_judge.write(QStringLiteral("old"), m_old.toUtf8() + '\n')});
    QVERIFY2(oldList.contains(rows[0].storedFingerprint), qPrintable(oldList));

    // The first file has the same ECDSA key, but under @revoked. The match has to come from the
    // hashed line of the second file.
    QCOMPARE(rows[1].verdict, KeyVerdict::same);
    QCOMPARE(rows[1].storedPath, QStringLiteral("/k/known_hosts2"));
    QCOMPARE(rows[1].storedLine, 2);

    QCOMPARE(rows[2].verdict, KeyVerdict::storedNotOffered);
    QCOMPARE(rows[2].displayType, QStringLiteral("RSA"));
    QCOMPARE(rows[2].storedLine, 4);
    QVERIFY(rows[2].offeredFingerprint.isEmpty());

    // With nothing stored there is no key to differ from, so the verdict is newType and not
    // changed.
    const QList<KeyComparison> fresh = compareHostKeys({}, host, {offered(m_new)});
    QCOMPARE(fresh.size(), 1);
    QCOMPARE(fresh[0].verdict, KeyVerdict::newType);
}

void TestKnownHostsRekey::warning_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QString>("hostName");
    QTest::addColumn<QString>("offeredType");
    QTest::addColumn<QString>("fingerprint");
    QTest::addColumn<QString>("offendingType");
    QTest::addColumn<QString>("file");
    QTest::addColumn<qint64>("line");

    // The offered key is ED25519 and the offending one ECDSA, so a parser that mixed up the two
    // types would fail.
    const QString changed =
        QStringLiteral("@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
                       "@    WARNING: REMOTE HOST IDENTIFICATION HAS CHANGED!     @\n"
                       "@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@@\n"
                       "IT IS POSSIBLE THAT SOMEONE IS DOING SOMETHING NASTY!\n"
                       "Someone could be eavesdropping on you right now (man-in-the-middle attack)!\n"
                       "It is also possible that a host key has just been changed.\n"
                       "The fingerprint for the ED25519 key sent by the remote host is\n"
                       "SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU.\n"
                       "Please contact your system administrator.\n"
                       "Add correct host key in /home/u/.ssh/known_hosts to get rid of this message.\n"
                       "Offending ECDSA key in /home/u/.ssh/known_hosts:12\n"
                       "  remove with:\n"
                       "  ssh-keygen -f \"/home/u/.ssh/known_hosts\" -R \"[gitbox]:2222\"\n"
                       "Host key for [gitbox]:2222 has changed and you have requested strict checking.\n"
                       "Host key verification failed.\n");
    QTest::newRow("ssh's whole message") << changed << true << "[gitbox]:2222"
                                         << "ED25519"
                                         << "SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU"
                                         << "ECDSA"
                                         << "/home/u/.ssh/known_hosts" << qint64(12);
    QString pasted = changed;
    pasted.replace(QStringLiteral("\n"), QStringLiteral("\r\n  "));
    pasted.replace(QStringLiteral("/home/u/.ssh/known_hosts:12"), QStringLiteral("/Users/A B/.ssh/known:hosts:7"));
    QTest::newRow("pasted with CR LF, indentation and a path with a space and a colon")
        << QStringLiteral("$ ssh gitbox\r\n  ") + pasted << true << "[gitbox]:2222"
        << "ED25519"
        << "SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU"
        << "ECDSA"
        << "/Users/A B/.ssh/known:hosts" << qint64(7);
    // One recognised line is enough for a result, even without a line break at its end.
    QTest::newRow("only the offending line") << "Offending RSA key in /root/.ssh/known_hosts:3" << true << ""
                                             << ""
                                             << ""
                                             << "RSA"
                                             << "/root/.ssh/known_hosts" << qint64(3);
    // This wording names no key type, so file and line are all there is to find.
    QTest::newRow("CheckHostIP's form") << "Offending key for IP in /h/.ssh/known_hosts:4\n"
                                        << true << ""
                                        << ""
                                        << ""
                                        << ""
                                        << "/h/.ssh/known_hosts" << qint64(4);
    QTest::newRow("an unknown key")
        << "debug1: Server host key: ssh-ed25519 SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU\n"
           "No ED25519 host key is known for web-7 and you have requested strict checking.\n"
        << true << "web-7"
        << "ED25519"
        << "SHA256:sHOOXcAisqkNV6SZsYbPKO7K3lD0O8PG4CIu0b+swEU"
        << ""
        << "" << qint64(0);
    QTest::newRow("no warning at all") << "ssh: connect to host a port 22: Connection refused\n"
                                       << false << ""
                                       << ""
                                       << ""
                                       << ""
                                       << "" << qint64(0);
    // The sentence before it names a key type, but that alone does not make a warning once the
    // fingerprint is rejected.
    QTest::newRow("a short fingerprint is none") << "The fingerprint for the RSA key sent by the remote host is\n"
                                                    "SHA256:abc.\n"
                                                 << false << ""
                                                 << ""
                                                 << ""
                                                 << ""
                                                 << "" << qint64(0);
}

void TestKnownHostsRekey::warning() {
    QFETCH(QString, text);
    QFETCH(bool, found);
    const std::optional<SshHostKeyWarning> warning = parseSshHostKeyWarning(text);
    QCOMPARE(warning.has_value(), found);
    // Without a result there is nothing to dereference below.
    if (!found)
        return;
    // QTEST compares with the named column of the current row, so these columns need no QFETCH.
    QTEST(warning->hostName, "hostName");
    QTEST(warning->offeredKeyType, "offeredType");
    QTEST(warning->offeredFingerprint, "fingerprint");
    QTEST(warning->offendingKeyType, "offendingType");
    QTEST(warning->offendingFile, "file");
    QTEST(warning->offendingLine, "line");
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestKnownHostsRekey)
#include "test_known_hosts_rekey.moc"
