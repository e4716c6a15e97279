// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Keys, hashed names and host lookups of known_hosts entries, judged by OpenSSH's ssh-keygen.
#include "known_hosts_keys.h"
#include "known_hosts_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <openssl/evp.h>
#include <openssl/hmac.h>

using namespace Qt::StringLiterals;
using namespace known_hosts_keys;

namespace {

// An unreadable or missing file gives an empty string, the same as an empty file. generateKey()
// relies on this: when ssh-keygen wrote no .pub file, the key comes back empty and initTestCase()
// catches it.
QString readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll());
}

// QVERIFY in a free function marks the running test as failed but returns from this helper alone,
// so the caller carries on. The QFile is flushed and closed when the function returns, which is
// why a caller can start ssh-keygen on the path straight away.
void writeFile(const QString& path, const QString& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content.toUtf8());
}

// ssh-keygen ends its output with a newline, so "a\nb\n" splits into "a", "b" and an empty piece.
// Dropping empty pieces lets the result be compared with a list of lines.
QStringList nonEmptyLines(const QString& text) {
    QStringList lines = text.split(u'\n');
    lines.removeAll(QString());
    return lines;
}

// A line the parser does not accept becomes a default-constructed entry instead of a failure, so
// callers can go on and compare what such an entry yields.
KnownHostEntry entryFrom(const QString& line) {
    const auto entry = KnownHostsService().parseEntry(line, 1, false);
    return entry.value_or(KnownHostEntry{});
}

// Builds the string encoding of SSH key blobs: a 32-bit big-endian length, then the raw bytes.
// "ssh-ed25519" has 11 characters and becomes 00 00 00 0b followed by the text. Each char() cast
// keeps the low eight bits of the shifted length.
QByteArray sshString(QByteArrayView bytes) {
    QByteArray out;
    const auto n = quint32(bytes.size());
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    return out.append(bytes);
}

// fromBase64() with default options skips characters outside the alphabet instead of reporting
// them. That is fine for taking real keys apart, but it says nothing about whether a key field is
// well formed; inspectKey() is what gets tested for that.
QByteArray blobOf(const QString& base64) {
    return QByteArray::fromBase64(base64.toLatin1());
}

QString base64Of(const QByteArray& blob) {
    return QString::fromLatin1(blob.toBase64());
}

// The string fields of a blob, in order (enough to take plain keys apart for crafting variants).
QList<QByteArray> stringsOf(const QByteArray& blob) {
    QList<QByteArray> fields;
    qsizetype at = 0;
    // Meant for blobs written by ssh-keygen, whose lengths are right. An Ed25519 key of 51 bytes
    // gives two fields: 4 + 11 bytes of type, then 4 + 32 bytes of key. RSA gives type, exponent,
    // modulus; ECDSA gives type, curve name, point.
    while (at + 4 <= blob.size()) {
        // Read through uchar so that bytes from 0x80 up do not turn negative when they are widened
        // and combined into the length.
        const auto* p = reinterpret_cast<const uchar*>(blob.constData() + at);
        const quint32 n = (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | p[3];
        fields.append(blob.mid(at + 4, n));
        at += 4 + n;
    }
    return fields;
}

} // namespace

// Qt Test runs initTestCase() first and then the slots in order, calling each "_data" slot to
// build the rows of the slot it is named after. The data slots read m_keys, so they depend on
// initTestCase() having filled it; if that skips or fails, the other tests do not run. Tests share
// m_dir and keep apart by using different file names.
class TestKnownHostsKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void fingerprintsEqualSshKeygen_data();
    void fingerprintsEqualSshKeygen();
    void fixturesListLikeSshKeygen();
    void brokenKeysAreErrors_data();
    void brokenKeysAreErrors();
    void mangledBlobsAgreeWithSshKeygen();

    void hmacEqualsOpenSsl_data();
    void hmacEqualsOpenSsl();
    void hashesEqualSshKeygenH();
    void ourHashesAreFoundBySshKeygenF();
    void canHashHostsLikeSshKeygenH_data();
    void canHashHostsLikeSshKeygenH();
    void hashedFieldsThatNeverMatch_data();
    void hashedFieldsThatNeverMatch();

    void findAndRemoveEqualSshKeygen();

    void commentedEntryOrProse_data();
    void commentedEntryOrProse();

    void lookupNames();

    void classifySearch_data();
    void classifySearch();
    void searchMatchesHashedNamesAndFingerprints();

private:
    QString keygen(const QStringList& arguments, int* exitCode = nullptr);
    QString generateKey(const QString& name, const QStringList& typeArguments);

    // Holds the generated private and public keys and the known_hosts files of the tests. The
    // directory is deleted together with the test object.
    QTemporaryDir m_dir;
    QString m_sshKeygen;
    // Public key lines ("type base64 comment") by name.
    QHash<QString, QString> m_keys;
};

// Runs ssh-keygen to its end, for 30 seconds at most, and returns what it wrote to standard
// output. Error messages go to standard error and are not returned, so a refused key shows up as
// empty output. Tests that care about the exit code must ask for it.
QString TestKnownHostsKeys::keygen(const QStringList& arguments, int* exitCode) {
    QProcess process;
    process.setWorkingDirectory(m_dir.path());
    process.start(m_sshKeygen, arguments);
    process.waitForFinished(30000);
    if (exitCode)
        *exitCode = process.exitCode();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString TestKnownHostsKeys::generateKey(const QString& name, const QStringList& typeArguments) {
    const QString path = m_dir.filePath(name);
    // The empty -N argument means no passphrase, which keeps ssh-keygen from prompting. -C
    // replaces the default user and host comment with the key's own name, so the public line does
    // not depend on the machine.
    keygen(QStringList{u"-q"_s, u"-N"_s, QString(), u"-C"_s, name, u"-f"_s, path} + typeArguments);
    return readFile(path + u".pub"_s).trimmed();
}

void TestKnownHostsKeys::initTestCase() {
    m_sshKeygen = QStandardPaths::findExecutable(u"ssh-keygen"_s);
    // Skipping here skips the whole test class, since nearly every expected value comes from
    // running this program.
    if (m_sshKeygen.isEmpty())
        QSKIP("ssh-keygen (openssh-client) is needed as the judge");
    QVERIFY(m_dir.isValid());
    m_keys[u"ed25519"_s] = generateKey(u"ed25519"_s, {u"-t"_s, u"ed25519"_s});
    m_keys[u"rsa3072"_s] = generateKey(u"rsa3072"_s, {u"-t"_s, u"rsa"_s, u"-b"_s, u"3072"_s});
    // 1025 bits is not a whole number of bytes: the modulus takes 129 bytes, which would be 1032
    // bits if counted by size. The listed key size therefore has to be counted from the highest
    // set bit. The 3072-bit key covers the opposite case, where a zero byte precedes the modulus
    // to keep it positive.
    m_keys[u"rsa1025"_s] = generateKey(u"rsa1025"_s, {u"-t"_s, u"rsa"_s, u"-b"_s, u"1025"_s});
    m_keys[u"ecdsa256"_s] = generateKey(u"ecdsa256"_s, {u"-t"_s, u"ecdsa"_s, u"-b"_s, u"256"_s});
    m_keys[u"ecdsa384"_s] = generateKey(u"ecdsa384"_s, {u"-t"_s, u"ecdsa"_s, u"-b"_s, u"384"_s});
    m_keys[u"ecdsa521"_s] = generateKey(u"ecdsa521"_s, {u"-t"_s, u"ecdsa"_s, u"-b"_s, u"521"_s});
    m_keys[u"dsa"_s] = generateKey(u"dsa"_s, {u"-t"_s, u"dsa"_s});
    // The Ed25519 key made above acts as the certificate authority (-s), so it must exist before
    // this loop, and it also signs its own certificate. -h asks for a host certificate and -n
    // names the host it is for. ssh-keygen writes the result next to the public key as
    // "<name>-cert.pub".
    for (const QString& certified : {u"rsa3072"_s, u"ecdsa384"_s, u"ed25519"_s}) {
        keygen({u"-q"_s, u"-s"_s, m_dir.filePath(u"ed25519"_s), u"-I"_s, u"host-cert"_s, u"-h"_s, u"-n"_s,
                u"host.example"_s, m_dir.filePath(certified + u".pub"_s)});
        m_keys[certified + u"-cert"_s] = readFile(m_dir.filePath(certified + u"-cert.pub"_s)).trimmed();
    }
    // Security-key types cannot be generated without a token; they are assembled from their parts.
    const QList<QByteArray> ed = stringsOf(blobOf(m_keys[u"ed25519"_s].section(u' ', 1, 1)));
    // ed[1] is the 32-byte public key of the real Ed25519 key. The security-key form puts its own
    // type name in front and an application string, here "ssh:", behind it.
    m_keys[u"sk-ed25519"_s] = u"sk-ssh-ed25519@openssh.com "_s +
                              base64Of(sshString("sk-ssh-ed25519@openssh.com") + sshString(ed[1]) + sshString("ssh:"));
    const QList<QByteArray> ec = stringsOf(blobOf(m_keys[u"ecdsa256"_s].section(u' ', 1, 1)));
    // Same idea for ECDSA: curve name and point are taken from a real key, so the point does lie
    // on the curve, and the application string is added at the end.
    m_keys[u"sk-ecdsa"_s] =
        u"sk-ecdsa-sha2-nistp256@openssh.com "_s + base64Of(sshString("sk-ecdsa-sha2-nistp256@openssh.com") +
                                                            sshString(ec[1]) + sshString(ec[2]) + sshString("ssh:"));
    // OpenSSH reads an exponent with a needless leading zero, and fingerprints the key as it would
    // write it, without that zero.
    const QList<QByteArray> rsa = stringsOf(blobOf(m_keys[u"rsa1025"_s].section(u' ', 1, 1)));
    // rsa[1] is the exponent. For 65537 it goes from the three bytes 01 00 01 to the four bytes 00
    // 01 00 01, which is the same number in a different blob. Hashing the blob as it stands would
    // give another fingerprint than ssh-keygen's.
    m_keys[u"rsa-padded-exponent"_s] =
        u"ssh-rsa "_s + base64Of(sshString(rsa[0]) + sshString(QByteArray(1, '\0').append(rsa[1])) + sshString(rsa[2]));
    // A key type this ssh-keygen cannot generate reads back as an empty string without a space.
    // Stopping here reports the key by name; an ssh-keygen built without DSA support, for example,
    // is reported as "dsa".
    for (auto it = m_keys.cbegin(); it != m_keys.cend(); ++it)
        QVERIFY2(it.value().count(u' ') >= 1, qPrintable(it.key()));
}

void TestKnownHostsKeys::fingerprintsEqualSshKeygen_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("comment");
    for (const char* name : {"ed25519", "rsa3072", "rsa1025", "ecdsa256", "ecdsa384", "ecdsa521", "dsa", "rsa3072-cert",
                             "ecdsa384-cert", "ed25519-cert", "sk-ed25519", "sk-ecdsa", "rsa-padded-exponent"}) {
        // Each key gets two rows because the label in the listing depends on the line: without a
        // comment the hosts field is shown, with one the comment is. The rows carry the key's
        // name, and the test looks up the key itself.
        QTest::addRow("%s, hosts as label", name) << QString::fromLatin1(name) << QString();
        QTest::addRow("%s, comment as label", name) << QString::fromLatin1(name) << u"old laptop"_s;
    }
}

void TestKnownHostsKeys::fingerprintsEqualSshKeygen() {
    QFETCH(QString, key);
    QFETCH(QString, comment);
    const QStringList parts = m_keys.value(key).split(u' ');
    // Just the type and the base64 text are taken over. The comment given at generation is
    // dropped, so the row alone decides whether the line has one.
    QString line = u"host.example,[10.0.0.1]:2222 "_s + parts[0] + u' ' + parts[1];
    if (!comment.isEmpty())
        line += u' ' + comment;
    const QString file = m_dir.filePath(u"one_known_hosts"_s);
    writeFile(file, line + u'\n');
    const KnownHostEntry entry = entryFrom(line);

    // A listed line reads bits, fingerprint, label, type in parentheses. The fingerprint is the
    // second word and stands before the label, so the space inside "old laptop" does not shift it.
    const QString listed = keygen({u"-l"_s, u"-f"_s, file}).trimmed();
    QCOMPARE(keygenListLine(entry), listed);
    QCOMPARE(fingerprintOfKeyField(entry.key).value_or(QString()), listed.section(u' ', 1, 1));

    const KeyResult result = inspectKey(entry.keyType, entry.key);
    // The check must come before std::get below, which throws when the variant holds an error.
    QVERIFY(std::holds_alternative<KeyInfo>(result));
    // -E md5 switches ssh-keygen to the older fingerprint form, whose second word starts with
    // "MD5:" and continues with hex pairs.
    const QString md5 = keygen({u"-l"_s, u"-E"_s, u"md5"_s, u"-f"_s, file}).section(u' ', 1, 1);
    QCOMPARE(md5Fingerprint(std::get<KeyInfo>(result)), md5);
}

// The repository's own known_hosts fixtures: we list exactly the lines ssh-keygen lists.
void TestKnownHostsKeys::fixturesListLikeSshKeygen() {
    const QDir data(QStringLiteral(TORVANE_TEST_DATA_DIR) + u"/../known_hosts/data"_s);
    const QStringList files = data.entryList({u"*known_hosts"_s}, QDir::Files);
    // Without this, a wrong data path would leave the loop with nothing to do and the test would
    // pass.
    QVERIFY(!files.isEmpty());
    for (const QString& name : files) {
        const QString path = data.filePath(name);
        const auto parsed = KnownHostsService().parse(readFile(path));
        QStringList ours;
        // Commented-out entries and lines with a marker, whether recognised or kept as text in
        // markerText, are left out of our list. An entry whose listing is empty is left out too.
        // The comparison covers order as well as content, so one extra or missing line in a
        // fixture fails the test.
        for (const KnownHostsRecord& record : parsed.document.records)
            if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
                if (!entry->isCommentedOut && !entry->marker && entry->markerText.isEmpty())
                    if (const QString listed = keygenListLine(*entry); !listed.isEmpty())
                        ours.append(listed);
        QCOMPARE(ours, nonEmptyLines(keygen({u"-l"_s, u"-f"_s, path})));
    }
}

void TestKnownHostsKeys::brokenKeysAreErrors_data() {
    QTest::addColumn<QString>("keyType");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("error");
    const QString ed = m_keys[u"ed25519"_s].section(u' ', 1, 1);
    const QByteArray edBlob = blobOf(ed);
    const QList<QByteArray> ec = stringsOf(blobOf(m_keys[u"ecdsa256"_s].section(u' ', 1, 1)));
    // For a given x, the curve has just the two points y and p - y. Flipping the lowest bit of the
    // last byte changes y by one, which takes the point off the curve while its length and leading
    // byte stay correct.
    QByteArray offCurve = ec[2];
    offCurve[offCurve.size() - 1] = char(offCurve.back() ^ 1);

    QTest::newRow("character outside base64")
        << u"ssh-ed25519"_s << QString(ed).replace(10, 1, u'%') << int(KeyError::invalidBase64);
    // 104 bytes: the base64 text ends in one "=" after three sextets.
    const QString ecdsa = m_keys[u"ecdsa256"_s].section(u' ', 1, 1);
    QString strayBits = ecdsa;
    // 104 bytes are 34 groups of three and two bytes over. Those 16 bits fill three characters of
    // six bits, so the last character has two spare bits that must be zero. Its value is a
    // multiple of four, and the next code unit is still in the alphabet, so adding one sets a
    // spare bit and changes nothing else, for example "A" to "B".
    strayBits[ecdsa.size() - 2] = QChar(strayBits[ecdsa.size() - 2].unicode() + 1);
    QTest::newRow("padding missing") << u"ecdsa-sha2-nistp256"_s << QString(ecdsa).remove(u'=')
                                     << int(KeyError::invalidBase64);
    QTest::newRow("stray bits before the padding")
        << u"ecdsa-sha2-nistp256"_s << strayBits << int(KeyError::invalidBase64);
    // Three bytes are fewer than the four of a length field, so reading stops before there is a
    // type name.
    QTest::newRow("three bytes") << u"ssh-ed25519"_s << u"AAAA"_s << int(KeyError::truncatedBlob);
    // Here the length field is complete and says zero. Nothing is cut off, so the error is about
    // the empty type name and not about truncation.
    QTest::newRow("empty type string") << u"ssh-ed25519"_s << u"AAAAAA=="_s << int(KeyError::unknownKeyType);
    // The type takes 15 bytes and the key's length field four more, so 30 bytes leave 11 of the 32
    // key bytes.
    QTest::newRow("blob cut inside the key")
        << u"ssh-ed25519"_s << base64Of(edBlob.left(30)) << int(KeyError::truncatedBlob);
    // Six bytes hold the length field and two of the 11 letters of the type name.
    QTest::newRow("blob cut inside the type")
        << u"ssh-ed25519"_s << base64Of(edBlob.left(6)) << int(KeyError::truncatedBlob);
    // The length field claims 0xfffffff0 bytes while three follow. Taken as a signed 32-bit number
    // it would be -16 and slip past a plain upper limit, so the row also guards the type used for
    // the comparison.
    QTest::newRow("length past the end") << u"ssh-ed25519"_s << base64Of(QByteArray("\xff\xff\xff\xf0ssh", 7))
                                         << int(KeyError::truncatedBlob);
    // The key is read in full and one byte is left over. That counts as an invalid key, not as a
    // truncated one.
    QTest::newRow("trailing byte") << u"ssh-ed25519"_s << base64Of(edBlob + 'X') << int(KeyError::invalidKey);
    // The length field correctly says 31, so the blob can be taken apart without trouble; it is
    // the size of the key itself that is refused, because Ed25519 public keys have 32 bytes.
    QTest::newRow("ed25519 key of 31 bytes")
        << u"ssh-ed25519"_s << base64Of(sshString("ssh-ed25519") + sshString(QByteArray(31, 'k')))
        << int(KeyError::invalidKey);
    QTest::newRow("rsa modulus of 1016 bits")
        << u"ssh-rsa"_s << base64Of(sshString("ssh-rsa") + sshString("\x01\x00\x01") + sshString(QByteArray(127, 'A')))
        << int(KeyError::invalidKey);
    // The blob's type differs from the field as well, yet the expected error is the unknown type.
    // This row fixes which of the two errors is reported when both apply.
    QTest::newRow("unknown blob type") << u"ssh-ed25519"_s
                                       << base64Of(sshString("ssh-ed448") + sshString(QByteArray(57, 'k')))
                                       << int(KeyError::unknownKeyType);
    QTest::newRow("key type field names another type") << u"ssh-rsa"_s << ed << int(KeyError::typeMismatch);
    QTest::newRow("ecdsa field names another curve")
        << u"ecdsa-sha2-nistp384"_s << m_keys[u"ecdsa256"_s].section(u' ', 1, 1) << int(KeyError::typeMismatch);
    QTest::newRow("ecdsa point off the curve")
        << u"ecdsa-sha2-nistp256"_s << base64Of(sshString(ec[0]) + sshString(ec[1]) + sshString(offCurve))
        << int(KeyError::invalidKey);
    // The outer type says nistp256 and so does the point; the curve name between them disagrees.
    // The expected error is a type mismatch, so the name must not be passed over in favour of the
    // point.
    QTest::newRow("ecdsa curve name differs from the type")
        << u"ecdsa-sha2-nistp256"_s << base64Of(sshString(ec[0]) + sshString("nistp384") + sshString(ec[2]))
        << int(KeyError::typeMismatch);
    // A point is stored as 0x04, x, y. The compressed form is 02 for an even y or 03 for an odd
    // one, then the 32 bytes of x. This is the same valid point in 33 bytes, so the row tests that
    // the form is refused, not the point.
    QByteArray compressed(1, char(0x02 | (ec[2].back() & 1)));
    compressed += ec[2].mid(1, 32);
    QTest::newRow("ecdsa point in compressed form")
        << u"ecdsa-sha2-nistp256"_s << base64Of(sshString(ec[0]) + sshString(ec[1]) + sshString(compressed))
        << int(KeyError::invalidKey);
    // A valid Ed25519 blob under a field name that is not a key type: the unknown name is
    // reported, not the mismatch with the blob.
    QTest::newRow("unknown key type field") << u"ssh-foo"_s << ed << int(KeyError::unknownKeyType);
}

// Each defect is an error value, and ssh-keygen refuses the same line.
void TestKnownHostsKeys::brokenKeysAreErrors() {
    QFETCH(QString, keyType);
    QFETCH(QString, key);
    QFETCH(int, error);
    const KeyResult result = inspectKey(keyType, key);
    QVERIFY(std::holds_alternative<KeyError>(result));
    QCOMPARE(int(std::get<KeyError>(result)), error);
    // The same defect goes through the line parser here, while the checks above called
    // inspectKey() directly. Listing such an entry must give an empty string, which is how the
    // other tests tell that a line is not listed.
    const KnownHostEntry entry = entryFrom(u"broken.example "_s + keyType + u' ' + key);
    QCOMPARE(keygenListLine(entry), QString());
    QVERIFY(!isValidKeyField(keyType, key));

    const QString file = m_dir.filePath(u"broken_known_hosts"_s);
    writeFile(file, u"broken.example "_s + keyType + u' ' + key + u'\n');
    // The file holds a single line, so refusing it means nothing at all on standard output.
    QCOMPARE(keygen({u"-l"_s, u"-f"_s, file}), QString());
}

// Random truncations and byte changes of real keys: never a crash, and a key is accepted exactly
// when ssh-keygen lists it, with the same fingerprint.
void TestKnownHostsKeys::mangledBlobsAgreeWithSshKeygen() {
    // The fixed seed repeats the sequence of draws, not the blobs: keys are generated anew in each
    // run, and the order of keys() of a QHash is arbitrary. The failure messages below therefore
    // quote the full listed line.
    QRandomGenerator random(20261218);
    const QStringList names = m_keys.keys();
    QString file;
    QStringList ours;
    for (int i = 0; i < 300; ++i) {
        const QStringList parts = m_keys[names[random.bounded(int(names.size()))]].split(u' ');
        QByteArray blob = blobOf(parts[1]);
        switch (random.bounded(4)) {
        case 3: // a byte anywhere: inside key material the key stays valid with another fingerprint
            blob[random.bounded(int(blob.size()))] = char(random.bounded(256));
            break;
        case 0:
            // The new length is drawn from 0 to size - 1, so at least one byte is lost, and an
            // empty blob is possible.
            blob.truncate(random.bounded(int(blob.size())));
            break;
        case 1: // a byte within the first length fields, where damage shifts everything after it
            blob[random.bounded(qMin(int(blob.size()), 40))] = char(random.bounded(256));
            break;
        default:
            blob.append(char(random.bounded(256)));
            break;
        }
        // The running number makes each host name unique. With no comment on the line the host
        // becomes the label in the listing, so h17 in one list can match h17 alone in the other,
        // and contains() below compares the same key on both sides.
        const QString line = u"h"_s + QString::number(i) + u' ' + parts[0] + u' ' + base64Of(blob);
        file += line + u'\n';
        if (const QString listed = keygenListLine(entryFrom(line)); !listed.isEmpty())
            ours.append(listed);
    }
    const QString path = m_dir.filePath(u"mangled_known_hosts"_s);
    writeFile(path, file);
    const QStringList theirs = nonEmptyLines(keygen({u"-l"_s, u"-f"_s, path}));
    qInfo("ssh-keygen lists %d of 300 mangled keys, we list %d", int(theirs.size()), int(ours.size()));
    // Two empty lists would agree as well. This lower limit makes sure ssh-keygen ran and that
    // enough damaged keys were still accepted for the comparison to mean something.
    QVERIFY(theirs.size() > 25);
    // Certificates whose signature no longer verifies are refused by ssh-keygen; this model does not
    // verify signatures, so only those may differ.
    QStringList onlyOurs;
    for (const QString& line : ours)
        if (!theirs.contains(line))
            onlyOurs.append(line);
    // This direction has no exception: a line ssh-keygen lists must appear in ours with the same
    // size, fingerprint, label and type.
    for (const QString& line : theirs)
        QVERIFY2(ours.contains(line), qPrintable(u"ssh-keygen lists, we do not: "_s + line));
    for (const QString& line : onlyOurs)
        QVERIFY2(line.endsWith(u"-CERT)"_s), qPrintable(u"we list, ssh-keygen does not: "_s + line));
}

void TestKnownHostsKeys::hmacEqualsOpenSsl_data() {
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QString>("name");
    QByteArray salt(20, Qt::Uninitialized);
    // Gives 20 differing bytes, some of them above 0x7f, without a random source. The cast keeps
    // the low byte: i = 1 gives 0xa5 ^ 0x25 = 0x80, and i = 7 gives 0x1a6, stored as 0xa6.
    for (qsizetype i = 0; i < salt.size(); ++i)
        salt[i] = char(0xA5 ^ (i * 37));
    // A salt is 20 bytes; keys of a whole SHA-1 block and longer take the other branches of HMAC.
    QTest::newRow("salt, short name") << salt << u"web.example"_s;
    QTest::newRow("salt, empty name") << salt << QString();
    // 300 bytes are four full SHA-1 blocks of 64 and 44 bytes more, so the data runs through
    // several rounds of the hash.
    QTest::newRow("salt, name of several blocks") << salt << QString(300, u'h');
    // The "ë" takes two bytes in UTF-8, so 11 characters are hashed as 12 bytes. Hashing Latin-1
    // or UTF-16 text would give another result.
    QTest::newRow("salt, non-ASCII name") << salt << u"zoë.example"_s;
    QTest::newRow("empty key") << QByteArray() << u"web.example"_s;
    // HMAC pads a key of up to 64 bytes with zeros and replaces a longer one by its own hash. 64
    // and 65 bytes are the two sides of that limit.
    QTest::newRow("key of one block") << QByteArray(64, 'k') << u"web.example"_s;
    QTest::newRow("key longer than a block") << QByteArray(65, 'k') << u"web.example"_s;
    QTest::newRow("long key") << QByteArray(200, '\x7f') << u"web.example"_s;
}

// OpenSSL's own one-shot HMAC is the reference for ours.
void TestKnownHostsKeys::hmacEqualsOpenSsl() {
    QFETCH(QByteArray, key);
    QFETCH(QString, name);
    const QByteArray data = name.toUtf8();
    unsigned char expected[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    QVERIFY(HMAC(EVP_sha1(), key.constData(), int(key.size()), reinterpret_cast<const unsigned char*>(data.constData()),
                 size_t(data.size()), expected, &length));
    // hostNameHash() takes the name first and the key second, the reverse of OpenSSL's order.
    // HMAC() sets length to the digest size, 20 bytes for SHA-1, and the rest of the buffer is
    // ignored.
    QCOMPARE(hostNameHash(name, key), QByteArray(reinterpret_cast<const char*>(expected), int(length)));
}

void TestKnownHostsKeys::hashesEqualSshKeygenH() {
    const QStringList names{u"github.com"_s, u"Mixed.Case.Example"_s,  u"[git.example.org]:2222"_s, u"10.1.2.3"_s,
                            u"fe80::1"_s,    u"host-ünïcode.example"_s};
    const QString key = m_keys[u"ed25519"_s].section(u' ', 0, 1);
    QString text;
    for (const QString& name : names)
        text += name + u' ' + key + u'\n';
    const QString path = m_dir.filePath(u"hash_known_hosts"_s);
    writeFile(path, text);
    // -H rewrites the file in place, which is why it is read again afterwards. Lines keep their
    // order, so line i belongs to names[i] once the count has been checked.
    keygen({u"-q"_s, u"-H"_s, u"-f"_s, path});
    const QStringList hashedLines = nonEmptyLines(readFile(path));
    QCOMPARE(hashedLines.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString field = hashedLines[i].section(u' ', 0, 0);
        const auto hashed = parseHashedHostName(field);
        QVERIFY2(hashed, qPrintable(field));
        // ssh-keygen -H lower-cases the name it hashes, as ssh does when it adds a host.
        const QString lookup = hostLookupName(names[i]);
        // ssh-keygen draws its salts at random, so its output cannot be predicted. Reusing the
        // salt found in the field makes our result repeatable, and it must then equal the field
        // character for character.
        QCOMPARE(hashHostName(lookup, hashed->salt), field);
        QVERIFY(hashedHostNameMatches(field, lookup));
        // The parsed form is tried against the other names, so both overloads of
        // hashedHostNameMatches() are used: the text form for the match above, this one for the
        // mismatches.
        for (qsizetype j = 0; j < names.size(); ++j)
            if (j != i)
                QVERIFY(!hashedHostNameMatches(*hashed, hostLookupName(names[j])));
        QCOMPARE(matchHosts({field}, lookup), HostMatch::hashed);
    }
}

void TestKnownHostsKeys::ourHashesAreFoundBySshKeygenF() {
    const QString key = m_keys[u"ed25519"_s].section(u' ', 0, 1);
    const QStringList names{u"a.example"_s, u"[b.example]:2200"_s, u"192.0.2.7"_s};
    QString text;
    for (const QString& name : names)
        text += hashHostName(name) + u' ' + key + u'\n';
    QVERIFY(hashHostName(names[0]) != hashHostName(names[0])); // a fresh salt each time
    const QString path = m_dir.filePath(u"our_hashes_known_hosts"_s);
    writeFile(path, text);
    // ssh-keygen counts lines from one, hence i + 1. Checking the number, and not just that
    // something was found, shows that each name leads to its own line.
    for (qsizetype i = 0; i < names.size(); ++i)
        QVERIFY2(keygen({u"-F"_s, names[i], u"-f"_s, path}).contains(u"found: line "_s + QString::number(i + 1)),
                 qPrintable(names[i]));
    // The opposite check: a name that was never written prints nothing.
    QCOMPARE(keygen({u"-F"_s, u"c.example"_s, u"-f"_s, path}), QString());
}

void TestKnownHostsKeys::canHashHostsLikeSshKeygenH_data() {
    QTest::addColumn<QString>("hosts");
    QTest::addColumn<bool>("hashable");
    QTest::newRow("one name") << u"a.example"_s << true;
    QTest::newRow("names and a port") << u"a.example,[a.example]:2222,10.0.0.1"_s << true;
    QTest::newRow("wildcard") << u"*.example"_s << false;
    QTest::newRow("single-character wildcard") << u"db?.example"_s << false;
    QTest::newRow("negation") << u"a.example,!b.example"_s << false;
    QTest::newRow("already hashed") << hashHostName(u"a.example") << false;
    // The marker is part of the hosts column because the test puts this text, a space and the key
    // together into one line, which places the marker first.
    QTest::newRow("certificate authority") << u"@cert-authority a.example"_s << false;
    QTest::newRow("revoked") << u"@revoked a.example"_s << false;
}

// ssh-keygen -H rewrites a line exactly when canHashHosts says its names can be hashed.
void TestKnownHostsKeys::canHashHostsLikeSshKeygenH() {
    QFETCH(QString, hosts);
    QFETCH(bool, hashable);
    const QString line = hosts + u' ' + m_keys[u"ed25519"_s].section(u' ', 0, 1);
    QCOMPARE(canHashHosts(entryFrom(line)), hashable);
    const QString path = m_dir.filePath(u"hashable_known_hosts"_s);
    writeFile(path, line + u'\n');
    keygen({u"-q"_s, u"-H"_s, u"-f"_s, path});
    // The file is compared with what was written: ssh-keygen must change it in the hashable rows
    // and leave it byte for byte the same in the others.
    QCOMPARE(readFile(path) != line + u'\n', hashable);
    // Parsed with true as the last argument, the same line must never count as hashable, not even
    // in the rows where the names themselves could be hashed.
    QVERIFY(!canHashHosts(KnownHostsService().parseEntry(line, 1, true).value()));
}

void TestKnownHostsKeys::hashedFieldsThatNeverMatch_data() {
    QTest::addColumn<QString>("field");
    const QByteArray salt(20, '\x07');
    const QString good = hashHostName(u"x.example", salt);
    QTest::newRow("|2| form") << QString(good).replace(1, 1, u'2');
    // 19 bytes encode to 28 characters just as 20 bytes do, with two "=" instead of one, so the
    // length of the text alone cannot tell this salt from a proper one. In "|1|salt|hash" the part
    // before the first bar is empty, which makes the hash section 3.
    QTest::newRow("salt of 19 bytes") << u"|1|"_s + QString::fromLatin1(salt.left(19).toBase64()) + u'|' +
                                             good.section(u'|', 3);
    QTest::newRow("hash part cut") << good.left(good.size() - 2);
    QTest::newRow("extra part") << good + u"|AAAA"_s;
    // The salt starts at index 3 and has 28 characters, so index 30 is its single "=".
    QTest::newRow("salt without padding") << QString(good).remove(30, 1);
}

// OpenSSH compares the whole recomputed field, so anything but the canonical form never matches,
// and ssh-keygen -F agrees.
void TestKnownHostsKeys::hashedFieldsThatNeverMatch() {
    QFETCH(QString, field);
    // Refusing to parse the field and finding no match are checked separately, since matchHosts()
    // gets the raw text and must reach the same verdict.
    QVERIFY(!parseHashedHostName(field));
    QCOMPARE(matchHosts({field}, u"x.example"), HostMatch::none);
    const QString path = m_dir.filePath(u"never_known_hosts"_s);
    writeFile(path, field + u' ' + m_keys[u"ed25519"_s].section(u' ', 0, 1) + u'\n');
    QCOMPARE(keygen({u"-F"_s, u"x.example"_s, u"-f"_s, path}), QString());
}

// Seeded random files: the entries we find for a name are the lines `ssh-keygen -F` prints, and the
// lines left after removing a host's keys are the lines `ssh-keygen -R` leaves.
void TestKnownHostsKeys::findAndRemoveEqualSshKeygen() {
    QRandomGenerator random(4242);
    const QString key = m_keys[u"ed25519"_s].section(u' ', 0, 1);
    const QString rsa = m_keys[u"rsa1025"_s].section(u' ', 0, 1);
    // "?" stands for one byte: "zo?.example" does not cover the two-byte "ë", "zo??.example" does.
    const QStringList names{u"a.example"_s,   u"b.example"_s,  u"A.Example"_s, u"[a.example]:2222"_s,
                            u"10.0.0.1"_s,    u"db1.corp"_s,   u"db12.corp"_s, u"[10.0.0.1]:22"_s,
                            u"zoë.example"_s, u"ZOË.example"_s};
    const QStringList patterns{u"*.example"_s,   u"db?.corp"_s,     u"!b.example"_s, u"*"_s,
                               u"[*]:2222"_s,    u"!*.corp"_s,      u"db*"_s,        u"?.example"_s,
                               u"zo?.example"_s, u"zo??.example"_s, u"zoë.*"_s};
    QStringList hashed;
    // The salt repeats the number of hashes made so far plus one: twenty bytes of 1 for the first
    // name, of 2 for the second. Names that differ just in case thus get different fields, and the
    // fields are the same in each run.
    for (const QString& name : names)
        hashed.append(hashHostName(hostLookupName(name), QByteArray(20, char(hashed.size() + 1))));

    // A quarter of the fields are one hash, a quarter one plain name, and half are lists of one to
    // three pieces. Within a list, a piece is a hash one time in five and otherwise a name or a
    // pattern with equal chance, so hashes also turn up beside other names and negations.
    const auto hostsField = [&]() -> QString {
        switch (random.bounded(4)) {
        case 0:
            return hashed[random.bounded(int(hashed.size()))];
        case 1:
            return names[random.bounded(int(names.size()))];
        default: {
            QStringList pieces;
            for (int n = 1 + random.bounded(3); n > 0; --n)
                pieces.append(random.bounded(5) == 0 ? hashed[random.bounded(int(hashed.size()))]
                              : random.bounded(2)    ? names[random.bounded(int(names.size()))]
                                                     : patterns[random.bounded(int(patterns.size()))]);
            return pieces.join(u',');
        }
        }
    };
    // Lines OpenSSH reads, with markers, comments and commented-out entries among them; for -F also
    // lines it skips (a misspelt marker, an unknown key type, a damaged hash).
    const auto makeLine = [&](bool withSkipped) -> QString {
        // The kinds OpenSSH skips have the numbers 9 to 11, so drawing from 0 to 8 leaves them
        // out. A new readable kind has to stay below 9 for this to hold. Numbers without a case of
        // their own, 5 to 8, give plain entries and make these the most common.
        const int kind = random.bounded(withSkipped ? 12 : 9);
        const QString hosts = hostsField();
        switch (kind) {
        case 0:
            return u"@cert-authority "_s + hosts + u' ' + key;
        case 1:
            return u"@revoked "_s + hosts + u' ' + rsa;
        case 2:
            return u"# "_s + hosts + u' ' + key;
        case 3:
            return u"# a comment"_s;
        case 4:
            return hosts + u" ED25519 "_s + key.section(u' ', 1) + u" short type name";
        case 9:
            return u"@revokd "_s + hosts + u' ' + key;
        case 10:
            return hosts + u" ssh-foo AAAA"_s;
        case 11:
            return u"|1|AAAA|BBBB "_s + key;
        default:
            return hosts + u' ' + (random.bounded(2) ? key : rsa) + (random.bounded(2) ? u" comment"_s : QString());
        }
    };

    const QString path = m_dir.filePath(u"random_known_hosts"_s);
    const KnownHostsService service;
    int roundsWithFinds = 0;
    int roundsWithRemovals = 0;
    for (int round = 0; round < 300; ++round) {
        // Even rounds include skipped lines and compare the search alone; odd rounds contain
        // readable lines and compare the removal as well.
        const bool withSkipped = round % 2 == 0;
        QStringList lines;
        for (int n = 1 + random.bounded(7); n > 0; --n)
            lines.append(makeLine(withSkipped));
        const QString text = lines.join(u'\n') + u'\n';
        const auto document = service.parse(text).document;
        const QString name = names[random.bounded(int(names.size()))];
        const QString input = u"\ninput (name "_s + name + u"):\n"_s + text;

        writeFile(path, text);
        QList<qsizetype> expectedFound;
        for (const QString& line : nonEmptyLines(keygen({u"-F"_s, name, u"-f"_s, path})))
            if (line.startsWith(u"# Host "_s))
                expectedFound.append(line.section(u"found: line "_s, 1).section(u' ', 0, 0).toLongLong() - 1);
        QList<qsizetype> found;
        for (const HostEntryMatch& match : findHostEntries(document, name))
            found.append(match.recordIndex);
        // Comparing the lists as they are also checks the order and that no record is reported
        // twice. The message includes the whole input, so a failing file can be rebuilt from the
        // log.
        QVERIFY2(found == expectedFound, qPrintable(u"-F differs"_s + input));
        roundsWithFinds += found.isEmpty() ? 0 : 1;

        if (withSkipped)
            continue; // ssh-keygen -R refuses files with lines it cannot read
        int exitCode = 0;
        // -R rewrites the file, so it has to come after the search above. The exit code must be 0
        // even in rounds where the name does not occur.
        keygen({u"-q"_s, u"-R"_s, name, u"-f"_s, path}, &exitCode);
        QCOMPARE(exitCode, 0);
        const QList<qsizetype> removed = recordsToRemoveForHost(document, name);
        QStringList kept;
        // Relies on record i being line i of the input, which also holds for the comment lines in
        // it.
        for (qsizetype i = 0; i < lines.size(); ++i)
            if (!removed.contains(i))
                kept.append(lines[i]);
        QVERIFY2(kept == nonEmptyLines(readFile(path)), qPrintable(u"-R differs"_s + input));
        // withoutHostKeys() must drop as many records as recordsToRemoveForHost() names, so the
        // two cannot drift apart unnoticed.
        QCOMPARE(withoutHostKeys(document, name).records.size(), document.records.size() - removed.size());
        roundsWithRemovals += removed.isEmpty() ? 0 : 1;
    }
    // The generator must keep producing files where something is found and removed.
    qInfo("rounds with finds %d, with removals %d", roundsWithFinds, roundsWithRemovals);
    // Rounds without any hit would agree trivially. Finds can occur in all 300 rounds and removals
    // in the 150 odd ones, so a change to the names or patterns that makes hits rare fails here.
    QVERIFY(roundsWithFinds > 80 && roundsWithRemovals > 40);
}

void TestKnownHostsKeys::commentedEntryOrProse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isEntry");
    const QString ed = m_keys[u"ed25519"_s].section(u' ', 1, 1);
    QTest::newRow("prose") << u"old router key, replaced 2023"_s << false;
    // Several words in a row have the outline of host, type and key, so counting words is not
    // enough; the second and third must be a real type and key.
    QTest::newRow("three words") << u"this comment reads as an entry"_s << false;
    QTest::newRow("entry") << u"old.example ssh-ed25519 "_s + ed << true;
    QTest::newRow("entry with comment") << u"old.example,10.0.0.9 ssh-ed25519 "_s + ed + u" moved 2023"_s << true;
    QTest::newRow("marked entry") << u"@cert-authority *.lab.example ssh-ed25519 "_s + ed << true;
    QTest::newRow("misspelt marker") << u"@revokd old.example ssh-ed25519 "_s + ed << false;
    // The text begins like a real Ed25519 key but has 27 characters, where the 51 bytes of a whole
    // one need 68.
    QTest::newRow("fake key") << u"old.example ssh-ed25519 AAAAC3NzaC1lZDI1NTE5AAAAICC"_s << false;
    QTest::newRow("type not the blob's") << u"old.example ssh-rsa "_s + ed << false;
    // rsa-sha2-512 names a signature method for ssh-rsa keys. It is accepted although the blob
    // itself says ssh-rsa, unlike the row above, where the two types belong to different keys.
    QTest::newRow("rsa signature name") << u"old.example rsa-sha2-512 "_s + m_keys[u"rsa1025"_s].section(u' ', 1, 1)
                                        << true;
    // Type and key are valid here, but splitting the hosts field at its commas leaves no name.
    QTest::newRow("hosts field of commas") << u", ssh-ed25519 "_s + ed << false;
}

void TestKnownHostsKeys::commentedEntryOrProse() {
    QFETCH(QString, text);
    QFETCH(bool, isEntry);
    QCOMPARE(readsAsCommentedOutEntry(text), isEntry);
}

void TestKnownHostsKeys::lookupNames() {
    QCOMPARE(hostLookupName(u"Bastion.Example"), u"bastion.example"_s);
    // Port 22 is the default and leaves the name bare. Another port gives the "[host]:port" form,
    // as the next lines show, including for an IPv6 address with colons of its own.
    QCOMPARE(hostLookupName(u"bastion.example", 22), u"bastion.example"_s);
    QCOMPARE(hostLookupName(u"bastion.example", 2222), u"[bastion.example]:2222"_s);
    QCOMPARE(hostLookupName(u"fe80::1", 2222), u"[fe80::1]:2222"_s);
    // An alias replaces host and port together: 2222 does not appear in the result. It is
    // lower-cased like a host name, and an empty alias counts as none.
    QCOMPARE(hostKeyLookupName(u"Prod-Alias", u"bastion.example", 2222), u"prod-alias"_s);
    QCOMPARE(hostKeyLookupName(u"", u"bastion.example", 2222), u"[bastion.example]:2222"_s);
}

void TestKnownHostsKeys::classifySearch_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("term");
    using Kind = KnownHostsSearch::Kind;
    QTest::newRow("host name, lower-cased") << u"  GitHub.com "_s << int(Kind::hostName) << u"github.com"_s;
    QTest::newRow("bracketed port") << u"[Git.example]:2222"_s << int(Kind::hostName) << u"[git.example]:2222"_s;
    QTest::newRow("ipv6") << u"fe80::1"_s << int(Kind::hostName) << u"fe80::1"_s;
    // The prefix is accepted in lower case and brought to its usual form. The rest keeps its case,
    // because in base64 "e" and "E" are different values.
    QTest::newRow("sha256") << u"sha256:eiHegZ3L"_s << int(Kind::fingerprint) << u"SHA256:eiHegZ3L"_s;
    // MD5 fingerprints are hexadecimal, so here the digits can be lower-cased without changing
    // their meaning.
    QTest::newRow("md5 in capitals") << u"MD5:8B:84"_s << int(Kind::fingerprint) << u"MD5:8b:84"_s;
    QTest::newRow("words") << u"old laptop"_s << int(Kind::text) << u"old laptop"_s;
    QTest::newRow("wildcard") << u"*.corp"_s << int(Kind::text) << u"*.corp"_s;
    QTest::newRow("empty") << u""_s << int(Kind::text) << u""_s;
    // With nothing after the prefix there is no fingerprint to look for, so the input stays an
    // ordinary text search.
    QTest::newRow("bare prefix") << u"SHA256:"_s << int(Kind::text) << u"SHA256:"_s;
}

void TestKnownHostsKeys::classifySearch() {
    QFETCH(QString, text);
    QFETCH(int, kind);
    QFETCH(QString, term);
    // The qualification is needed: inside the class the plain name finds the test slot of the same
    // name, which hides the function brought in by the using directive.
    const KnownHostsSearch search = known_hosts_keys::classifySearch(text);
    QCOMPARE(int(search.kind), kind);
    QCOMPARE(search.term, term);
}

void TestKnownHostsKeys::searchMatchesHashedNamesAndFingerprints() {
    const QString key = m_keys[u"ed25519"_s].section(u' ', 0, 1);
    const KnownHostEntry hashed = entryFrom(hashHostName(u"[bastion.example]:2222") + u' ' + key);
    const KnownHostEntry pattern = entryFrom(u"*.corp.example "_s + m_keys[u"rsa1025"_s].section(u' ', 0, 1));
    const QString path = m_dir.filePath(u"search_known_hosts"_s);
    // The host name is a throwaway; the line exists so that ssh-keygen can supply the fingerprint
    // of the key used in the hashed entry.
    writeFile(path, u"x "_s + key + u'\n');
    const QString fingerprint = keygen({u"-l"_s, u"-f"_s, path}).section(u' ', 1, 1);

    QVERIFY(matchesSearch(hashed, known_hosts_keys::classifySearch(u"[Bastion.example]:2222")));
    // The port is part of the name that was hashed, so the bare host gives a different hash and
    // must not match.
    QVERIFY(!matchesSearch(hashed, known_hosts_keys::classifySearch(u"bastion.example")));
    QVERIFY(matchesSearch(pattern, known_hosts_keys::classifySearch(u"db.corp.example")));
    QVERIFY(matchesSearch(hashed, known_hosts_keys::classifySearch(fingerprint)));
    // 15 characters are "SHA256:" and the first eight of the fingerprint, so a beginning is enough
    // to find the key.
    QVERIFY(matchesSearch(hashed, known_hosts_keys::classifySearch(fingerprint.left(15))));
    QVERIFY(!matchesSearch(pattern, known_hosts_keys::classifySearch(fingerprint)));
    // A hashed entry does not show its name, and a plain text search must not report it by
    // accident.
    QVERIFY(!matchesSearch(hashed, known_hosts_keys::classifySearch(u"old laptop")));
}

// Provides a main() with a QCoreApplication and no GUI, so the tests can run on a machine without
// a display.
QTEST_GUILESS_MAIN(TestKnownHostsKeys)
#include "test_known_hosts_keys.moc"
