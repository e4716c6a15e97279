// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The known_hosts tab's view of keys: fingerprints, hashed names found by a search, every key of a
// host removed at once, Find/Create finding the block that already reaches the host, and a selection
// that never stays on what the search hides. ssh-keygen judges the keys and the removal.
#include "editor_state_fixture.h"
#include "ssh_keygen_judge.h"

#include <QTest>

using Tab = SSHConfigViewModel::EditorTab;

namespace {

// Gives the first name of each entry, in list order, so that a search result compares as a plain
// list of strings. An entry must carry at least one host, since first() may not be called on an
// empty list.
QStringList firstHosts(const QList<KnownHostEntry>& entries) {
    QStringList hosts;
    for (const KnownHostEntry& entry : entries)
        hosts.append(entry.hosts.first());
    return hosts;
}

// Line numbers tell entries apart where the host names are hashed and cannot be compared as text.
// They count from 1, so the record index of a line is its number minus one in a file with one
// record per line.
QList<qint64> lineNumbers(const QList<KnownHostEntry>& entries) {
    QList<qint64> lines;
    for (const KnownHostEntry& entry : entries)
        lines.append(entry.lineNumber);
    return lines;
}

} // namespace

class TestViewModelKnownHostsKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    // Qt Test pairs a slot with the one of the same name plus _data and runs it once for each row
    // made there. A renamed slot must take its _data partner along.
    void keyFactsEqualSshKeygen_data();
    void keyFactsEqualSshKeygen();
    void copyFingerprint();
    void hostNameSearchFindsHashedEntries_data();
    void hostNameSearchFindsHashedEntries();
    void fingerprintSearch();
    void removeAllKeysOfHostLeavesWhatSshKeygenLeaves_data();
    void removeAllKeysOfHostLeavesWhatSshKeygenLeaves();
    void removeAllKeysOfHost_nameAndNothingFound();
    void findOrCreateFindsTheBlockThatReachesTheHost_data();
    void findOrCreateFindsTheBlockThatReachesTheHost();
    void findOrCreateOnAHashedEntry();
    void hiddenSelectionIsClearedAndNotActedOn();
    void proseCommentsAreNoEntries();
    void configHostsUsingAnEntry();

private:
    // ssh-keygen -H of a file with real keys for these hosts, one line each, in order.
    QByteArray hashedFile(const QStringList& hosts) const;
    // Ends in a line break, so results can be joined into a file with +. The key comes from a map
    // by its short name, and a name missing there gives an empty string, hence a line without a
    // key rather than an error.
    QByteArray line(const QString& hosts, const QString& key = QStringLiteral("ed25519")) const {
        return (hosts + u' ' + m_judge.keys.value(key) + u'\n').toUtf8();
    }

    // The keys are made once and reused, so the same short name stands for the same key in each
    // line of a test and in what ssh-keygen reads.
    SshKeygenJudge m_judge;
};

// Runs before the other slots. A skip here skips the whole class, so no test has to check for
// ssh-keygen itself.
void TestViewModelKnownHostsKeys::initTestCase() {
    if (!m_judge.isAvailable())
        QSKIP("ssh-keygen (openssh-client) is needed as the judge");
    m_judge.makeKeys();
    // Five is the number of key names in keyFactsEqualSshKeygen_data. Without this check a key
    // that was not made would only surface later, as a line with an empty key field.
    QCOMPARE(m_judge.keys.size(), 5);
}

QByteArray TestViewModelKnownHostsKeys::hashedFile(const QStringList& hosts) const {
    QByteArray text;
    for (const QString& host : hosts)
        text += line(host);
    return m_judge.hashed(text);
}

void TestViewModelKnownHostsKeys::keyFactsEqualSshKeygen_data() {
    QTest::addColumn<QString>("key");
    // These are the names under which the judge holds its keys. The three ECDSA curves are
    // separate rows because size and fingerprint differ while the displayed type is the same.
    for (const char* key : {"ed25519", "rsa", "ecdsa256", "ecdsa384", "ecdsa521"})
        QTest::newRow(key) << QString::fromLatin1(key);
}

// Has ssh-keygen -l list a one-line file and compares the view model's facts for that same line
// with the printed words, one by one and then as a whole.
void TestViewModelKnownHostsKeys::keyFactsEqualSshKeygen() {
    QFETCH(QString, key);
    const QByteArray text = line(QStringLiteral("host.example"), key);
    // "256 SHA256:… host.example (ED25519)"
    const QStringList listed =
        m_judge.run({QStringLiteral("-l"), QStringLiteral("-f"), m_judge.write("kh", text)}).trimmed().split(u' ');
    // Checked before at(0), at(1) and at(3) below, which need that many words. Size, fingerprint,
    // host and type make four, as the host field has no space in it.
    QCOMPARE(listed.size(), 4);

    ViewModelFixture f;
    f.writeKnownHosts(text);
    SSHConfigViewModel& vm = f.make();
    // The file holds one entry and the load has selected it, so the result can be dereferenced
    // without a check.
    const SSHConfigViewModel::KnownHostKeyFacts facts = vm.knownHostKeyFacts(*vm.selectedKnownHostEntry());
    QVERIFY(facts.isKey);
    QCOMPARE(facts.fingerprint, listed.at(1));
    QCOMPARE(QString::number(facts.bits), listed.at(0));
    // The printed type stands in parentheses and displayType does not, so ED25519 is compared as
    // (ED25519).
    QCOMPARE(u'(' + facts.displayType + u')', listed.at(3));
    QCOMPARE(facts.listLine, listed.join(u' '));
}

// The view model hands the text to a callback instead of a clipboard, so the test can record what
// would be copied and how often.
void TestViewModelKnownHostsKeys::copyFingerprint() {
    ViewModelFixture f;
    // The second line names a key type but its key text does not decode to a key. It still counts
    // as an entry, which is what lets it be selected below.
    f.writeKnownHosts(line(QStringLiteral("a.example")) + "broken.example ssh-ed25519 AAAAnotakey\n");
    SSHConfigViewModel& vm = f.make();
    QStringList copied;
    const auto clipboard = [&](const QString& text) { copied.append(text); };

    vm.copySelectedKnownHostFingerprint(clipboard);
    const QString fingerprint = vm.knownHostKeyFacts(*vm.selectedKnownHostEntry()).fingerprint;
    QCOMPARE(copied, QStringList{fingerprint});
    QCOMPARE(vm.statusMessage(), QStringLiteral("Fingerprint gekopieerd: ") + fingerprint);

    // A key field that is no key has no fingerprint: nothing is copied, and the status line says why.
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);
    QVERIFY(!vm.knownHostKeyFacts(*vm.selectedKnownHostEntry()).isKey);
    vm.copySelectedKnownHostFingerprint(clipboard);
    // The list still holds the first copy, so a size of 1 means the callback did not run a second
    // time.
    QCOMPARE(copied.size(), 1);
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Deze known_hosts entry heeft geen geldige sleutel; er is geen fingerprint."));
}

void TestViewModelKnownHostsKeys::hostNameSearchFindsHashedEntries_data() {
    QTest::addColumn<QString>("search");
    QTest::addColumn<QList<qint64>>("lines");
    // Empty where the hit is a plain line, which shows its own name, and where nothing is found.
    QTest::addColumn<QString>("matched"); // the name the hashed rows show

    // Lines: 1 hashed bastion, 2 hashed [git]:2222, 3 plain *.corp.example, 4 hashed other.
    QTest::newRow("a hashed name") << "bastion.example.com" << QList<qint64>{1} << "bastion.example.com";
    QTest::newRow("any case, padded") << "  Bastion.Example.COM " << QList<qint64>{1} << "bastion.example.com";
    QTest::newRow("host and port") << "[git.example.com]:2222" << QList<qint64>{2} << "[git.example.com]:2222";
    QTest::newRow("the host without its port is another name") << "git.example.com" << QList<qint64>{} << "";
    QTest::newRow("a pattern that covers the name") << "db.corp.example" << QList<qint64>{3} << "";
    QTest::newRow("a name not in the file") << "nowhere.example" << QList<qint64>{} << "";
}

// Builds a file of hashed and plain lines, searches it, and checks three views of the result
// against each other: the filtered list, the test per record, and the name shown for a hashed row.
void TestViewModelKnownHostsKeys::hostNameSearchFindsHashedEntries() {
    QFETCH(QString, search);
    QFETCH(QList<qint64>, lines);
    QFETCH(QString, matched);
    QByteArray text = hashedFile({QStringLiteral("bastion.example.com"), QStringLiteral("[git.example.com]:2222")});
    text += line(QStringLiteral("*.corp.example"));
    text += hashedFile({QStringLiteral("other.example.com")});
    ViewModelFixture f;
    f.writeKnownHosts(text);
    SSHConfigViewModel& vm = f.make();
    QVERIFY(entriesOf(vm.knownHostsDocument()).at(0).isHashed);

    vm.setKnownHostsSearchText(search);
    const QList<KnownHostEntry> found = vm.filteredKnownHostEntries();
    QCOMPARE(lineNumbers(found), lines);
    for (const KnownHostEntry& entry : found) {
        QCOMPARE(vm.knownHostRecordPassesSearch(entry.lineNumber - 1), true);
        // A hashed hit must give the name it was found under, in its normal form and not as typed.
        // A plain hit gives no name, which value_or turns into an empty string.
        QCOMPARE(vm.knownHostMatchedName(entry).value_or(QString()), entry.isHashed ? matched : QString());
    }
    // The other hashed lines are not said to hide the name.
    QVERIFY(!vm.knownHostMatchedName(entriesOf(vm.knownHostsDocument()).at(3)));
}

// Takes the fingerprint from ssh-keygen's own listing, finds the entry by it in full and by a
// prefix, then edits the file in memory to see that the search keeps up.
void TestViewModelKnownHostsKeys::fingerprintSearch() {
    const QByteArray text = line(QStringLiteral("a.example"), QStringLiteral("rsa")) +
                            line(QStringLiteral("b.example"), QStringLiteral("ecdsa384")) +
                            line(QStringLiteral("c.example"), QStringLiteral("ed25519"));
    // What ssh-keygen -l prints for b is what a user pastes.
    const QString listed = m_judge.run({QStringLiteral("-l"), QStringLiteral("-f"), m_judge.write("kh", text)});
    // The listing has one line per key in file order, so index 1 is b. Its words are size,
    // fingerprint, host and type, and section(1, 1) takes the second.
    const QString fingerprint = listed.split(u'\n').at(1).section(u' ', 1, 1);
    QVERIFY(fingerprint.startsWith(u"SHA256:"));

    ViewModelFixture f;
    f.writeKnownHosts(text);
    SSHConfigViewModel& vm = f.make();
    vm.setKnownHostsSearchText(fingerprint);
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"b.example"});
    // A prefix, pasted with spaces around it, finds it as well; the digits are case-sensitive.
    vm.setKnownHostsSearchText(u' ' + fingerprint.left(20) + u' ');
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"b.example"});

    // The kept fingerprints follow edits: b stays found after it is commented out, and a removed
    // entry is gone.
    vm.setKnownHostsSearchText(fingerprint);
    // Selected while the search shows it, because the edit below works only on a selected entry
    // that is visible.
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
    vm.toggleCommentOnSelectedEntry();
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"b.example"});
    QVERIFY(vm.knownHostRecordPassesSearch(1));
    // The search for b hides a, and a hidden entry is not acted on. Without this reset the
    // deletion below would do nothing.
    vm.setKnownHostsSearchText(QString());
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(0).id);
    vm.deleteSelectedKnownHostEntry();
    vm.setKnownHostsSearchText(fingerprint);
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), QStringList{"b.example"});
    QCOMPARE(vm.filteredKnownHostEntries().first().lineNumber, 1);
}

// The rows hold only a name. How many lines must go is not written down here but worked out in the
// test from what ssh-keygen -R leaves.
void TestViewModelKnownHostsKeys::removeAllKeysOfHostLeavesWhatSshKeygenLeaves_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("plain, hashed and pattern lines of a name") << "bastion.example.com";
    QTest::newRow("host and port") << "[bastion.example.com]:2222";
    QTest::newRow("a name with no keys") << "nowhere.example";
}

// Runs the same removal through ssh-keygen -R and through the view model, and requires the same
// bytes, first in memory and then on disk after a save.
void TestViewModelKnownHostsKeys::removeAllKeysOfHostLeavesWhatSshKeygenLeaves() {
    QFETCH(QString, name);
    // Everything -R looks at: plain, hashed (two salts), a pattern, a port, a CA line it keeps.
    QByteArray text = "# keys of the lab\n";
    // Two names share one line. A match on either takes the whole line away, address included.
    text += line(QStringLiteral("bastion.example.com,10.0.0.1"));
    text += hashedFile({QStringLiteral("bastion.example.com"), QStringLiteral("bastion.example.com")});
    text += line(QStringLiteral("[bastion.example.com]:2222"), QStringLiteral("rsa"));
    text += line(QStringLiteral("*.example.com"), QStringLiteral("ecdsa256"));
    // A match on the host name alone would take this line too and leave one line fewer than the
    // judge does.
    text += "@cert-authority bastion.example.com " + m_judge.keys.value(QStringLiteral("ecdsa384")).toUtf8() + '\n';
    text += line(QStringLiteral("other.example.org"));
    const QByteArray judged = m_judge.removed(text, name);
    // Each line ends in a line break, so the difference counts the removed lines: 8 lines before
    // and 4 after would give 4.
    const int removed = int(text.count('\n') - judged.count('\n'));

    ViewModelFixture f;
    f.writeKnownHosts(text);
    SSHConfigViewModel& vm = f.make();
    // The lookup that only lists the keys must find as many as the removal then takes out. It is
    // called first because afterwards there is nothing left to find.
    QCOMPARE(vm.knownHostKeysOfHost(name).size(), removed);
    vm.removeAllKeysOfHost(name);
    // Reached by the name with no keys. Only a message may result: the document stays unmodified
    // and the file keeps its bytes, so the checks after this block do not apply.
    if (removed == 0) {
        QCOMPARE(vm.statusMessage(),
                 QStringLiteral("Geen sleutels van host ") + name + QStringLiteral(" in known_hosts."));
        QVERIFY(!vm.knownHostsDirty());
        QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), text);
        return;
    }
    // The Dutch noun is singular only for exactly one key, so the expected text branches on the
    // count.
    QCOMPARE(vm.statusMessage(),
             QString::number(removed) + (removed == 1 ? QStringLiteral(" sleutel") : QStringLiteral(" sleutels")) +
                 QStringLiteral(" van host ") + name + QStringLiteral(" verwijderd (nog niet opgeslagen)."));
    QVERIFY(vm.knownHostsDirty());
    QCOMPARE(vm.knownHostsService().render(vm.knownHostsDocument()).toUtf8(), judged);
    // Nothing is written until saved: Reload brings every key back.
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), text);
    // Worked out before the reload: the entries left plus those removed must equal the number read
    // back from the untouched file.
    const qint64 all = vm.knownHostsEntryCount() + removed;
    vm.load();
    QCOMPARE(vm.knownHostsEntryCount(), all);
    // The reload dropped the removal above, so it is done again to have something to save.
    vm.removeAllKeysOfHost(name);
    vm.saveKnownHosts();
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), judged);
}

// Walks through the sources of the suggested name one after another, then passes a blank and a
// padded name to the removal. The steps build on each other's selection and search text, so their
// order matters.
void TestViewModelKnownHostsKeys::removeAllKeysOfHost_nameAndNothingFound() {
    ViewModelFixture f;
    // Mixed case in both names and a port other than 22 make the normal form visible: lower case,
    // with brackets and port where a port is set.
    f.writeConfig("Host web\n  HostName Web.Example.com\n  Port 2200\nHost alias\n  HostKeyAlias KeyAlias\n");
    f.writeKnownHosts(hashedFile({QStringLiteral("bastion.example.com")}) + line(QStringLiteral("[gitbox]:2222")));
    SSHConfigViewModel& vm = f.make();

    // From the selected entry: its host as ssh looks it up, or the name its hashed line was found
    // under; without an entry, the selected config host's lookup name.
    vm.setSelectedKnownHostEntryID(entriesOf(vm.knownHostsDocument()).at(1).id);
    QCOMPARE(vm.hostNameForKeyRemoval(), QStringLiteral("[gitbox]:2222"));
    vm.setKnownHostsSearchText(QStringLiteral("bastion.example.com"));
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
    QCOMPARE(vm.hostNameForKeyRemoval(), QStringLiteral("bastion.example.com"));
    vm.setKnownHostsSearchText(QString());
    // Hashed, with no name to go by: the selected config host.
    vm.setSelectedHostID(vm.document().hosts.at(0).id);
    QCOMPARE(vm.hostNameForKeyRemoval(), QStringLiteral("[web.example.com]:2200"));
    // A null id deselects the entry, so that the name can come only from the config host.
    vm.setSelectedKnownHostEntryID(QUuid());
    vm.setSelectedHostID(vm.document().hosts.at(1).id);
    // HostKeyAlias takes the place of the host name in the lookup, and KeyAlias is lowered to
    // keyalias.
    QCOMPARE(vm.hostNameForKeyRemoval(), QStringLiteral("keyalias"));

    // Spaces alone trim to nothing and count as no name, so the message asks for one instead of
    // reporting zero keys.
    vm.removeAllKeysOfHost(QStringLiteral("   "));
    QCOMPARE(vm.statusMessage(), QStringLiteral("Geef de naam van een host op."));
    // The name is trimmed before it is compared and before it goes into the message, which shows
    // it without the spaces.
    vm.removeAllKeysOfHost(QStringLiteral(" [gitbox]:2222 "));
    QCOMPARE(vm.statusMessage(), QStringLiteral("1 sleutel van host [gitbox]:2222 verwijderd (nog niet opgeslagen)."));
    QCOMPARE(vm.knownHostsEntryCount(), 1);
}

// Each row pairs a config with the host field of one known_hosts line, and names the block that
// must end up selected by its index in the document.
void TestViewModelKnownHostsKeys::findOrCreateFindsTheBlockThatReachesTheHost_data() {
    QTest::addColumn<QByteArray>("config");
    QTest::addColumn<QString>("entryHosts");
    QTest::addColumn<int>("selected"); // index of the host found, -1: a new one is made

    // The unrelated block comes first because a load selects the first concrete host. Index 1 can
    // then only be the result of the search, not of the load.
    const QByteArray bastion = "Host other\nHost bastion-prod\n  HostName bastion.example.com\n";
    QTest::newRow("HostName") << bastion << "bastion.example.com" << 1;
    QTest::newRow("HostName, any case") << QByteArray("Host other\nHost b\n  hostname BASTION.example.com\n")
                                        << "bastion.example.com" << 1;
    QTest::newRow("HostName and its port")
        << QByteArray("Host other\nHost b\n  HostName bastion.example.com\n  Port 2222\n")
        << "[bastion.example.com]:2222" << 1;
    // Without a Port line the block connects to 22, so an entry for port 2222 belongs to a
    // different server and a new block is made.
    QTest::newRow("HostName on another port is another host") << bastion << "[bastion.example.com]:2222" << -1;
    // The address in HostName does not match the entry. The alias does, since ssh looks the key up
    // under that name.
    QTest::newRow("HostKeyAlias") << QByteArray("Host other\nHost b\n  HostName 10.0.0.9\n  HostKeyAlias bastion\n")
                                  << "bastion" << 1;
    QTest::newRow("alias") << QByteArray("Host other\nHost bastion.example.com\n") << "bastion.example.com" << 1;
    // A pattern block gives settings to many hosts and is not the block of this one, so even a
    // covered name gets a new block.
    QTest::newRow("a pattern is no match") << QByteArray("Host *.example.com\n") << "bastion.example.com" << -1;
    QTest::newRow("a Match block is no match")
        << QByteArray("Match host bastion.example.com\n  User x\n") << "bastion.example.com" << -1;
}

// Starts from the entry the load selected, the only one in the file, and checks either that one
// block was added or that an existing one was selected with nothing changed.
void TestViewModelKnownHostsKeys::findOrCreateFindsTheBlockThatReachesTheHost() {
    QFETCH(QByteArray, config);
    QFETCH(QString, entryHosts);
    QFETCH(int, selected);
    ViewModelFixture f;
    f.writeConfig(config);
    f.writeKnownHosts(line(entryHosts));
    SSHConfigViewModel& vm = f.make();
    const qsizetype hosts = vm.document().hosts.size();

    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.activeEditorTab(), Tab::structured);
    if (selected < 0) {
        QCOMPARE(vm.document().hosts.size(), hosts + 1);
        QVERIFY(vm.documentDirty());
        return;
    }
    QCOMPARE(vm.document().hosts.size(), hosts);
    QCOMPARE(vm.selectedHostID(), vm.document().hosts.at(selected).id);
    // Selecting an existing block is no edit. A modified flag here would ask for a save with
    // nothing to save.
    QVERIFY(!vm.documentDirty());
    QVERIFY2(vm.statusMessage().startsWith(QStringLiteral("Bestaande SSH-config host geselecteerd: ")),
             qPrintable(vm.statusMessage()));
}

// Goes through three states of a hashed entry: no name known, a name that leads to an existing
// block, and a name for which a block has to be made.
void TestViewModelKnownHostsKeys::findOrCreateOnAHashedEntry() {
    ViewModelFixture f;
    f.writeConfig("Host bastion-prod\n  HostName bastion.example.com\n");
    f.writeKnownHosts(hashedFile({QStringLiteral("bastion.example.com"), QStringLiteral("[new.example.com]:2200")}));
    SSHConfigViewModel& vm = f.make();
    // A copy to compare with, so that an unwanted block or a changed option shows up, not just a
    // different number of hosts.
    const SSHConfigDocument before = vm.document();

    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("De host van deze known_hosts entry is gehasht; de naam is niet te achterhalen. "
                            "Zoek op de hostnaam om de entry te vinden."));
    QCOMPARE(vm.document(), before);

    // Found by a search, the entry goes by the name it was found under.
    vm.setKnownHostsSearchText(QStringLiteral("bastion.example.com"));
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
    vm.findOrCreateHostForSelectedEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Bestaande SSH-config host geselecteerd: bastion-prod"));
    QCOMPARE(vm.selectedHostID(), vm.document().hosts.first().id);
    QCOMPARE(vm.document(), before);

    // The step above left the structured editor active, so the known_hosts tab is put back before
    // the next search.
    vm.setActiveEditorTab(Tab::knownHosts);
    vm.setKnownHostsSearchText(QStringLiteral("[new.example.com]:2200"));
    vm.setSelectedKnownHostEntryID(vm.filteredKnownHostEntries().first().id);
    vm.findOrCreateHostForSelectedEntry();
    // The new block is named after the host alone: brackets and port are taken off
    // [new.example.com]:2200.
    QCOMPARE(vm.statusMessage(),
             QStringLiteral("Nieuwe SSH-config host aangemaakt op basis van known_hosts: new.example.com"));
    QCOMPARE(vm.document().hosts.size(), 2);
}

// One long scenario on three entries, web-1, db-1 and a hashed one. Each part starts from the
// selection and search text the previous one left, so parts cannot be moved freely.
void TestViewModelKnownHostsKeys::hiddenSelectionIsClearedAndNotActedOn() {
    ViewModelFixture f;
    // Searches with "-" or "." in them, which no base64 key can hold by chance.
    f.writeKnownHosts(line(QStringLiteral("web-1")) + line(QStringLiteral("db-1")) +
                      hashedFile({QStringLiteral("bastion.example.com")}));
    SSHConfigViewModel& vm = f.make();
    // A copy from the start. Only the ids are used later, and these keep pointing at the same
    // entries through the marker edits and removals below.
    const QList<KnownHostEntry> entries = entriesOf(vm.knownHostsDocument());
    vm.setSelectedKnownHostEntryID(entries.at(1).id);

    // A search that keeps the entry keeps the selection; one that hides it clears it.
    vm.setKnownHostsSearchText(QStringLiteral("db-"));
    QCOMPARE(vm.selectedKnownHostEntryID(), entries.at(1).id);
    vm.setKnownHostsSearchText(QStringLiteral("web-"));
    QVERIFY(vm.selectedKnownHostEntryID().isNull());
    QVERIFY(!vm.selectedKnownHostEntry());

    // A selection set on a hidden entry from elsewhere is never acted on.
    const KnownHostsDocument before = vm.knownHostsDocument();
    // The setter accepts the id although the search for web- hides the entry. It is the lookup on
    // the next line that refuses it.
    vm.setSelectedKnownHostEntryID(entries.at(1).id);
    QVERIFY(!vm.selectedKnownHostEntry());
    // Each of these four calls needs a selected entry. The comparison with the earlier document
    // after the last one covers the three edits together, and the launcher's empty call list
    // covers the connection.
    vm.setMarker(KnownHostMarker::revoked);
    vm.toggleCommentOnSelectedEntry();
    vm.deleteSelectedKnownHostEntry();
    vm.connectSelectedKnownHostEntry();
    QCOMPARE(vm.statusMessage(), QStringLiteral("Selecteer eerst een known_hosts entry."));
    QCOMPARE(vm.knownHostsDocument(), before);
    QVERIFY(f.launcher->calls.isEmpty());
    QVERIFY(!vm.knownHostsDirty());

    // An edit that takes the shown entry out of the search clears the selection with it.
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    vm.setKnownHostsSearchText(QString());
    vm.setSelectedKnownHostEntryID(entries.at(0).id);
    // The marker is part of what the search looks at, so web-1 now matches the word revoked. The
    // edit keeps its id, and the selection holds.
    vm.setMarker(KnownHostMarker::revoked);
    vm.setKnownHostsSearchText(QStringLiteral("revoked"));
    QCOMPARE(vm.selectedKnownHostEntryID(), entries.at(0).id);
    // Without the marker nothing in the entry matches revoked any more, so the edit itself hides
    // it.
    vm.setMarker(std::nullopt);
    QVERIFY(vm.selectedKnownHostEntryID().isNull());

    // A removal selects the first entry the search shows.
    vm.setKnownHostsSearchText(QStringLiteral("-1"));
    vm.setSelectedKnownHostEntryID(entries.at(0).id);
    vm.deleteSelectedKnownHostEntry();
    QCOMPARE(vm.selectedKnownHostEntryID(), entries.at(1).id);
    // Removes db-1, the last entry shown. The hashed one is still in the file but hidden, so it
    // must not be selected.
    vm.deleteSelectedKnownHostEntry();
    QVERIFY(vm.selectedKnownHostEntryID().isNull());
    // The count ignores the search: the hidden hashed entry is the one left.
    QCOMPARE(vm.knownHostsEntryCount(), 1);
}

// Mixes two lines of prose with a commented-out entry and a live one, then checks what counts as
// an entry and what a save writes.
void TestViewModelKnownHostsKeys::proseCommentsAreNoEntries() {
    // Three words after "#" are no entry unless the third is a key of the second's type.
    const QByteArray text = "# old router key, replaced 2023\n"
                            "# managed by ansible\n" +
                            ("# " + line(QStringLiteral("old.example"))) + line(QStringLiteral("web.example"));
    ViewModelFixture f;
    f.writeKnownHosts(text);
    SSHConfigViewModel& vm = f.make();
    QCOMPARE(vm.knownHostsEntryCount(), 2);
    // The extra parentheses keep the comma inside the braces from splitting the macro's argument.
    QCOMPARE(firstHosts(vm.filteredKnownHostEntries()), (QStringList{"old.example", "web.example"}));
    QVERIFY(vm.selectedKnownHostEntry()->isCommentedOut);

    // Uncommenting the one real entry touches only its line; the prose is written back as it was.
    vm.toggleCommentOnSelectedEntry();
    vm.saveKnownHosts();
    QByteArray expected = text;
    // The only difference allowed is the missing "# " before old.example. Other bytes must match
    // the original text.
    expected.replace("# old.example", "old.example");
    QCOMPARE(ViewModelFixture::readFile(f.knownHostsPath()), expected);
}

// Checks the link between config blocks and known_hosts entries in both directions on the same two
// files, so that the two lookups cannot disagree unnoticed.
void TestViewModelKnownHostsKeys::configHostsUsingAnEntry() {
    ViewModelFixture f;
    f.writeConfig("Host bastion-prod bp\n  HostName bastion.example.com\n"
                  "Host bastion-alt\n  HostName bastion.example.com\n  Port 2222\n"
                  "Host lab-*\n  HostName bastion.example.com\n"
                  "Host aliased\n  HostKeyAlias bastion.example.com\n  HostName 10.0.0.5\n"
                  "Host db.corp.example\n");
    f.writeKnownHosts(
        hashedFile({QStringLiteral("bastion.example.com"), QStringLiteral("[bastion.example.com]:2222")}) +
        line(QStringLiteral("*.corp.example")));
    SSHConfigViewModel& vm = f.make();
    const QList<KnownHostEntry> entries = entriesOf(vm.knownHostsDocument());
    // A block is listed once, by its first name, so bp does not appear. The pattern lab-* is left
    // out although its HostName matches, and bastion-alt belongs to the entry with the port.
    QCOMPARE(vm.configHostsUsingKnownHostEntry(entries.at(0)), (QStringList{"bastion-prod", "aliased"}));
    QCOMPARE(vm.configHostsUsingKnownHostEntry(entries.at(1)), QStringList{"bastion-alt"});
    // This block has no HostName, so its own name is looked up, and the pattern *.corp.example
    // covers it.
    QCOMPARE(vm.configHostsUsingKnownHostEntry(entries.at(2)), QStringList{"db.corp.example"});

    // And from each host to its entries, as ssh-keygen -F finds them under the host's lookup name.
    const QList<SSHHost>& hosts = vm.document().hosts;
    QCOMPARE(lineNumbers(vm.knownHostEntriesForConfigHost(hosts.at(0))), QList<qint64>{1});
    QCOMPARE(lineNumbers(vm.knownHostEntriesForConfigHost(hosts.at(1))), QList<qint64>{2});
    // The pattern block yields nothing in this direction either, despite its HostName.
    QCOMPARE(lineNumbers(vm.knownHostEntriesForConfigHost(hosts.at(2))), QList<qint64>{});
    QCOMPARE(lineNumbers(vm.knownHostEntriesForConfigHost(hosts.at(3))), QList<qint64>{1});
    QCOMPARE(lineNumbers(vm.knownHostEntriesForConfigHost(hosts.at(4))), QList<qint64>{3});
}

// Starts a core application without a GUI. The class is declared in this source file, so the
// generated .moc file must be included after it.
QTEST_GUILESS_MAIN(TestViewModelKnownHostsKeys)
#include "test_view_model_known_hosts_keys.moc"
