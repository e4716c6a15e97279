// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_list_model.h"
#include "known_hosts_view.h"
#include "preferences_view.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"

#include "editor_state_fixture.h"
#include "ssh_keygen_judge.h"

#include <QAbstractItemModelTester>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// These two form the default terminal list of Session. Their order counts:
// preferencesPickerSelectsTheTerminal expects XTerm before iTerm2 in the picker and reaches iTerm2
// as the last item. The identifiers, not the display names, are what selectTerminal() takes and
// the settings store keeps.
const TerminalApp xterm{QStringLiteral("debian-xterm"), QStringLiteral("XTerm"), LaunchMode::linuxTerminal, {}};
const TerminalApp iterm{QStringLiteral("com.googlecode.iterm2"), QStringLiteral("iTerm2"), LaunchMode::iTerm2, {}};

// TORVANE_TEST_DATA_DIR has to be a string literal, because the preprocessor glues it to the
// literal after it. The result is a path in the test data, which the tests read and never write.
QString fixture(const QString& name) {
    return QStringLiteral(TORVANE_TEST_DATA_DIR "/data/known_hosts_view/") + name;
}

// A home directory of its own with the two files, and the editor state over it.
struct Session {
    // Declared first so that it is destroyed last: the view model goes before the temporary
    // directory under it is removed.
    QTemporaryDir home;
    // The fakes are shared with the view model, so a test can still change or read them after
    // construction: replacing discovery->apps alters what the next reload finds, and
    // launcher->calls holds the commands that would have been started.
    std::shared_ptr<FakeTerminalDiscovery> discovery = std::make_shared<FakeTerminalDiscovery>();
    std::shared_ptr<FakeTerminalLauncher> launcher = std::make_shared<FakeTerminalLauncher>();
    std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
    std::unique_ptr<SSHConfigViewModel> viewModel;

    // Builds the state in a fixed order: directory, files, terminal list, then the view model. No
    // test calls load() for the first read, so the files and the terminals must be in place before
    // the view model is made. Without a config argument an empty config file is written, not a
    // missing one.
    explicit Session(const QByteArray& knownHosts, const QByteArray& config = {},
                     QList<TerminalApp> apps = {xterm, iterm}) {
        // QFile does not create parent directories, so without this step both writes below would
        // fail to open their file.
        QDir(home.path()).mkpath(QStringLiteral(".ssh"));
        write(QStringLiteral(".ssh/known_hosts"), knownHosts);
        write(QStringLiteral(".ssh/config"), config);
        discovery->apps = std::move(apps);
        // The file service is rooted at the temporary home, which keeps the real ~/.ssh of whoever
        // runs the tests out of play.
        viewModel = std::make_unique<SSHConfigViewModel>(
            SSHFileService::forHome(std::make_shared<LocalFileManager>(), home.path()), discovery, launcher, settings);
    }

    // WriteOnly truncates, so a second write replaces the earlier contents; parseErrorSection
    // relies on that before it calls load(). The QFile closes at the end of the scope, which
    // flushes the bytes before a reader can want them. A failed QVERIFY here returns from this
    // helper alone, and the calling test goes on with the failure recorded.
    void write(const QString& relative, const QByteArray& data) {
        QFile file(home.filePath(relative));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(data);
    }

    // Copies the entries out of the current document in file order and skips records of another
    // kind. A position in this list is therefore not an index into the document's records.
    QList<KnownHostEntry> entries() const {
        QList<KnownHostEntry> result;
        for (const KnownHostsRecord& record : viewModel->knownHostsDocument().records) {
            if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
                result.append(*entry);
        }
        return result;
    }

    // Finds the first entry that lists exactly this name, so one name out of a line with several
    // is enough, but a port must be written as in the file: "[gitbox]:2222", not "gitbox". The
    // result is a snapshot; after an edit, call it again to see the new state.
    std::optional<KnownHostEntry> entryWithHost(const QString& host) const {
        for (const KnownHostEntry& entry : entries()) {
            if (entry.hosts.contains(host))
                return entry;
        }
        return std::nullopt;
    }
};

// Ends the whole run when the file cannot be opened. Returning empty bytes instead would surface
// later as puzzling wrong counts in tests that have nothing to do with the cause.
QByteArray readFixture(const QString& name) {
    QFile file(fixture(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return file.readAll();
}

// Looks through the whole widget tree below root by object name. Because a missing widget ends the
// run, callers use the pointer without a check. Where absence is a legitimate outcome, as with a
// dialog that has closed, the tests call findChild() directly.
template <typename T> T* child(QWidget* root, const char* name) {
    T* widget = root->findChild<T*>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no widget named %s", name);
    return widget;
}

// The view in a shown window, as the user meets it.
struct ShownView {
    // Owns the widget tree. The raw pointers below point into that tree and are valid for as long
    // as this view lives.
    std::unique_ptr<KnownHostsView> view;
    QLineEdit* search = nullptr;
    QLabel* count = nullptr;
    QListView* list = nullptr;
    QStackedWidget* detail = nullptr;

    // The window is shown and waited for because the tests click at coordinates and ask for
    // visibility, and both need a window that is laid out and on screen. If it is not exposed in
    // time there is only a warning, which helps to explain failures further on.
    explicit ShownView(SSHConfigViewModel* viewModel) : view(std::make_unique<KnownHostsView>(viewModel)) {
        view->resize(1000, 700);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("window not exposed");
        search = child<QLineEdit>(view.get(), "knownHostsSearchField");
        count = child<QLabel>(view.get(), "knownHostsCountLabel");
        list = child<QListView>(view.get(), "knownHostsList");
        detail = child<QStackedWidget>(view.get(), "knownHostsDetailStack");
    }

    // Counts the rows the list shows now, so an active search lowers it. The number of entries in
    // the file comes from Session::entries() or the count label.
    int rows() const { return list->model()->rowCount(); }
    QString rowTitle(int row) const { return list->model()->index(row, 0).data().toString(); }
    QStringList titles() const {
        QStringList result;
        for (int row = 0; row < rows(); ++row)
            result.append(rowTitle(row));
        return result;
    }
    // Gives -1 when no row has this title, which the removal test uses as proof that the row is
    // gone. Titles can be shortened or replaced by a matched name, so pass the text as shown, not
    // the host as stored.
    int rowOfTitle(const QString& title) const { return int(titles().indexOf(title)); }

    // Scrolls first, since a row outside the viewport has a rectangle that a click cannot hit. The
    // click goes to the viewport because that is the widget that receives mouse events in an item
    // view. The row must exist: -1 from rowOfTitle() gives an invalid index with no place to
    // click.
    void clickRow(int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
    }
    // Sends a real mouse event, so a disabled button ignores it; tests check the effect afterwards
    // and not the click itself.
    void click(const char* name) { QTest::mouseClick(child<QPushButton>(view.get(), name), Qt::LeftButton); }
    bool showsPlaceholder() const { return detail->currentWidget()->objectName() == u"knownHostsPlaceholder"; }
    QString hostsText() const { return child<QLabel>(view.get(), "knownHostsHostsLabel")->text(); }
    // isVisible() is true only when the ancestors are visible too, so a label inside a hidden
    // section counts as not shown. It also means that the window itself must be up.
    bool isShown(const char* name) const { return child<QWidget>(view.get(), name)->isVisible(); }
};

// Counts repetitions of the unit, not code units: 55 times an "e" with a combining accent gives 55
// characters in 110 code units. The title tests depend on that difference.
QString repeated(const QString& unit, int times) {
    QString text;
    for (int i = 0; i < times; ++i)
        text += unit;
    return text;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and feeds a test from the slot of the
// same name ending in _data. Each test builds its own Session, so they do not depend on one
// another; only the judge and its keys are shared.
class TestUiKnownHosts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void detailShowsTheFingerprintSshKeygenPrints();
    void hashedRowShowsTheNameItWasFoundUnder();
    void removeAllKeysOfAHostAsksFirst();
    void listShowsEveryEntryAndTheCount();
    void searchNarrowsTheListAndSaysHowMany_data();
    void searchNarrowsTheListAndSaysHowMany();
    void selectionIsSharedBothWays();
    void selectionIsClearedWhenASearchHidesIt();
    void markerPickerSetsAndClearsTheMarker();
    void commentToggleFlipsTheEntry();
    void removeDropsTheEntryAndSelectsTheFirst();
    void findOrCreateHost();
    void connectStartsSsh();
    void detailShowsTheEntrysFacts();
    void emptyFileShowsThePlaceholder();
    void titleIsCutAtFiftySixCharacters_data();
    void titleIsCutAtFiftySixCharacters();
    void parseErrorSection();
    void listModelPassesTheTester();

    void preferencesPickerSelectsTheTerminal();
    void preferencesWithoutTerminals();
    void preferencesReloadRedrawsThePicker();
    void preferencesFilesAndLiveBackup();
    void preferencesDialogFrame();

private:
    // Makes one known_hosts line: names, a space, the named key and a newline. The keys exist only
    // if initTestCase() could make them, so a test must check m_judge.isAvailable() before it
    // calls this.
    QByteArray keyLine(const QString& hosts, const QString& key = QStringLiteral("ed25519")) const {
        return (hosts + u' ' + m_judge.keys.value(key) + u'\n').toUtf8();
    }
    // Kept in the test object so that the keys are made once for the run and not again for each
    // test.
    SshKeygenJudge m_judge;
};

// No QSKIP here when ssh-keygen is absent: skipping in initTestCase() would skip the whole class.
// The three tests that need the judge skip themselves, and the others work from fixtures or
// literal text.
void TestUiKnownHosts::initTestCase() {
    if (m_judge.isAvailable())
        m_judge.makeKeys();
}

// Lets ssh-keygen list a file and compares the detail pane with its output field by field, so the
// expected fingerprints are not computed by the code under test.
void TestUiKnownHosts::detailShowsTheFingerprintSshKeygenPrints() {
    if (!m_judge.isAvailable())
        QSKIP("ssh-keygen (openssh-client) is needed as the judge");
    // Two real keys followed by a line whose key data is no key. ssh-keygen lists just the first
    // two, while the view keeps a third row for the broken one.
    const QByteArray text = keyLine(QStringLiteral("rsa.example"), QStringLiteral("rsa")) +
                            keyLine(QStringLiteral("ec.example"), QStringLiteral("ecdsa521")) +
                            "broken.example ssh-ed25519 AAAAnotakey\n";
    // The output is trimmed before the split; otherwise the final newline would add an empty third
    // element and the size check below would fail.
    const QStringList listed =
        m_judge.run({QStringLiteral("-l"), QStringLiteral("-f"), m_judge.write(QStringLiteral("kh"), text)})
            .trimmed()
            .split(u'\n');
    // Guards the listed.at(row) calls in the loop, and confirms that the broken line gave no
    // output.
    QCOMPARE(listed.size(), 2);
    Session session(text);
    ShownView shown(session.viewModel.get());
    auto* fingerprint = child<QLineEdit>(shown.view.get(), "knownHostsFingerprintField");
    auto* size = child<QLabel>(shown.view.get(), "knownHostsKeySizeLabel");
    auto* copy = child<QPushButton>(shown.view.get(), "knownHostsCopyFingerprintButton");

    // Rows 0 and 1 match the output lines by position, because the valid keys come first in the
    // file and both sides keep file order.
    for (int row : {0, 1}) {
        shown.clickRow(row);
        // "2048 SHA256:… rsa.example (RSA)"
        const QStringList fields = listed.at(row).split(u' ');
        QCOMPARE(fingerprint->text(), fields.at(1));
        QVERIFY(fingerprint->isReadOnly());
        // Worked through for the RSA key: fields.at(3) is "(RSA)", chopped(1) makes it "(RSA", and
        // with fields.at(0) the right side becomes "(RSA, 2048 bits". The label reads "RSA, 2048
        // bits", so it gets the opening bracket put back on the left.
        QCOMPARE(u'(' + size->text(),
                 fields.at(3).chopped(1) + QStringLiteral(", ") + fields.at(0) + QStringLiteral(" bits"));
        QVERIFY(copy->isEnabled());
        // On the second pass the clipboard still holds the first fingerprint, so the comparison
        // also shows that the button copies the current row and not an earlier one.
        QTest::mouseClick(copy, Qt::LeftButton);
        QCOMPARE(QGuiApplication::clipboard()->text(), fields.at(1));
        QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Fingerprint gekopieerd: ") + fields.at(1));
    }

    // Reached straight after a valid key, so this also checks that the old fingerprint, the size
    // and the enabled copy button do not linger.
    shown.clickRow(2);
    QCOMPARE(fingerprint->text(), QStringLiteral("Geen geldige sleutel"));
    QVERIFY(!copy->isEnabled());
    QVERIFY(!size->isVisible());
}

// A hashed line cannot be turned back into its name; the name can only be confirmed by hashing a
// candidate. The test follows that: a hash as title, the typed name once a search matches it, and
// the hash again when the search is gone.
void TestUiKnownHosts::hashedRowShowsTheNameItWasFoundUnder() {
    if (!m_judge.isAvailable())
        QSKIP("ssh-keygen (openssh-client) is needed as the judge");
    // The config names only the first of the two hosts, through HostName and under a different
    // alias. That gives one entry that is in use and one that is not.
    Session session(
        m_judge.hashed(keyLine(QStringLiteral("bastion.example.com")) + keyLine(QStringLiteral("db.example.com"))),
        "Host bastion-prod\n  HostName bastion.example.com\n");
    ShownView shown(session.viewModel.get());
    QVERIFY(shown.rowTitle(0).startsWith(u"|1|"));

    // The complete name has to be typed, since part of a name does not produce the hash stored in
    // the line.
    QTest::keyClicks(shown.search, QStringLiteral("bastion.example.com"));
    QCOMPARE(shown.titles(), QStringList{QStringLiteral("bastion.example.com")});
    const QModelIndex row = shown.list->model()->index(0, 0);
    QCOMPARE(row.data(KnownHostsListModel::MatchedNameRole).toString(), QStringLiteral("bastion.example.com"));
    // The accessible text follows the title: the found name, then the key type, then the word for
    // a hashed entry. A screen reader thus gets what sighted users see as title and badge.
    QCOMPARE(row.data(Qt::AccessibleTextRole).toString(), QStringLiteral("bastion.example.com, ssh-ed25519, hashed"));
    // With a search active the count has the form "shown van total"; without one it is just the
    // total, as listShowsEveryEntryAndTheCount checks.
    QCOMPARE(shown.count->text(), QStringLiteral("1 van 2 entries"));
    shown.clickRow(0);
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsMatchedNameLabel")->text(),
             QStringLiteral("Gevonden als: bastion.example.com"));
    QVERIFY(shown.isShown("knownHostsMatchedNameLabel"));
    // The label shows the alias bastion-prod although the match is on HostName, because the alias
    // is how the user knows the host in the config.
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsUsedByLabel")->text(),
             QStringLiteral("Gebruikt door SSH-config host: bastion-prod"));

    shown.search->clear();
    // The matched name belongs to the search and not to the entry, so clearing the field takes it
    // from the title and hides its label.
    QVERIFY(shown.rowTitle(0).startsWith(u"|1|"));
    QVERIFY(!shown.isShown("knownHostsMatchedNameLabel"));
    shown.clickRow(1);
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsUsedByLabel")->text(),
             QStringLiteral("Geen SSH-config host gebruikt deze entry."));
}

void TestUiKnownHosts::removeAllKeysOfAHostAsksFirst() {
    if (!m_judge.isAvailable())
        QSKIP("ssh-keygen (openssh-client) is needed as the judge");
    // Four lines that tell the matching rules apart: the name in plain text, the same name hashed
    // with another key, the same name on port 2222, and an unrelated host. Removing
    // "bastion.example.com" must touch the first two and leave the others.
    const QByteArray text = keyLine(QStringLiteral("bastion.example.com")) +
                            m_judge.hashed(keyLine(QStringLiteral("bastion.example.com"), QStringLiteral("rsa"))) +
                            keyLine(QStringLiteral("[bastion.example.com]:2222")) +
                            keyLine(QStringLiteral("db.example.com"));
    Session session(text);
    ShownView shown(session.viewModel.get());
    // The dialog takes its first name from the selected entry, so a row with a plain name is
    // selected before the button is pressed.
    shown.clickRow(0);
    // A copy of the document, so that Cancel can be checked against the complete contents and not
    // just the number of rows.
    const KnownHostsDocument before = session.viewModel->knownHostsDocument();
    auto* button = child<QPushButton>(shown.view.get(), "knownHostsRemoveHostKeysButton");
    QCOMPARE(button->text(), QStringLiteral("Verwijder &alle sleutels van host…"));

    // The dialog must open without blocking, because the lookup runs after the click returns. The
    // result is null both when there is no dialog and when it never reaches the screen; each
    // caller checks that with QVERIFY, which could not be used in a lambda that returns a value.
    const auto openDialog = [&] {
        QTest::mouseClick(button, Qt::LeftButton);
        auto* dialog = shown.view->findChild<QDialog*>(QStringLiteral("knownHostsRemoveHostKeysDialog"));
        return dialog && QTest::qWaitForWindowExposed(dialog) ? dialog : nullptr;
    };

    // The confirmation names the host and lists what goes: the plain and the hashed line, not the
    // one on port 2222. Cancel removes nothing.
    QDialog* dialog = openDialog();
    QVERIFY(dialog);
    auto* name = child<QLineEdit>(dialog, "knownHostsRemoveHostKeysName");
    auto* confirm = child<QPushButton>(dialog, "knownHostsRemoveHostKeysConfirm");
    QCOMPARE(name->text(), QStringLiteral("bastion.example.com"));
    QCOMPARE(child<QLabel>(dialog, "knownHostsRemoveHostKeysSummary")->text(),
             QStringLiteral("2 entries worden verwijderd (tot je opslaat kan Reload ze terughalen):"));
    QCOMPARE(child<QPlainTextEdit>(dialog, "knownHostsRemoveHostKeysLines")->toPlainText().split(u'\n').size(), 2);
    QCOMPARE(confirm->text(), QStringLiteral("Verwijder 2"));
    QTest::mouseClick(child<QPushButton>(dialog, "knownHostsRemoveHostKeysCancel"), Qt::LeftButton);
    // Retries while events are processed, since the dialog object may outlive the click that
    // closes it. It must be gone before the next openDialog(), whose lookup by name could
    // otherwise find the old one.
    QTRY_VERIFY(!shown.view->findChild<QDialog*>(QStringLiteral("knownHostsRemoveHostKeysDialog")));
    QCOMPARE(session.viewModel->knownHostsDocument(), before);

    // The list follows the name as it is typed; a name without keys cannot be confirmed.
    dialog = openDialog();
    QVERIFY(dialog);
    // Fetched anew: the earlier pointers belonged to the dialog that has been closed and
    // destroyed.
    name = child<QLineEdit>(dialog, "knownHostsRemoveHostKeysName");
    confirm = child<QPushButton>(dialog, "knownHostsRemoveHostKeysConfirm");
    // The field opens already filled in, so without clearing it the typed text would be added to
    // the selected host's name.
    name->clear();
    QTest::keyClicks(name, QStringLiteral("nowhere.example"));
    QVERIFY(!confirm->isEnabled());
    // Set in one go and not typed, which shows that the list of lines follows a changed text
    // whatever its origin. The port form matches a single line, hence "Verwijder 1".
    name->setText(QStringLiteral("[bastion.example.com]:2222"));
    QCOMPARE(confirm->text(), QStringLiteral("Verwijder 1"));
    QTest::mouseClick(confirm, Qt::LeftButton);
    QTRY_VERIFY(!shown.view->findChild<QDialog*>(QStringLiteral("knownHostsRemoveHostKeysDialog")));
    QCOMPARE(session.viewModel->statusMessage(),
             QStringLiteral("1 sleutel van host [bastion.example.com]:2222 verwijderd (nog niet opgeslagen)."));
    // Four lines less the one on port 2222 leaves three. The plain and hashed lines without a port
    // stay, because ssh treats a name with another port as a different name.
    QCOMPARE(shown.rows(), 3);
    QCOMPARE(shown.count->text(), QStringLiteral("3 entries"));
    QVERIFY(session.viewModel->knownHostsDirty());
}

void TestUiKnownHosts::listShowsEveryEntryAndTheCount() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    QCOMPARE(shown.search->placeholderText(), QStringLiteral("Search known_hosts"));
    // The same fixture also has a broken fourth line, as parseErrorSection shows. That line is not
    // among the six; it is reported in the error section instead.
    QCOMPARE(shown.count->text(), QStringLiteral("6 entries"));
    QCOMPARE(shown.rows(), 6);
    QCOMPARE(shown.titles().first(), QStringLiteral("web-1.example.com"));
    // Uniform sizes let the list measure one row and reuse the result, which matters with long
    // files. It holds only as long as the rows are drawn at the same height.
    QVERIFY(shown.list->uniformItemSizes());
    // Usable floors that still let the window shrink to half a 1920-pixel screen.
    QVERIFY(shown.list->minimumWidth() >= 240 && shown.list->minimumHeight() >= 200);
    QVERIFY(shown.detail->minimumWidth() >= 280 && shown.detail->minimumHeight() >= 200);

    // Badges, labels and key types come from the entries themselves.
    const QAbstractItemModel* model = shown.list->model();
    const QModelIndex ca = model->index(shown.rowOfTitle(QStringLiteral("*.corp.example")), 0);
    QCOMPARE(ca.data(KnownHostsListModel::MarkerRole).toString(), QStringLiteral("@cert-authority"));
    QCOMPARE(ca.data(KnownHostsListModel::KeyTypeRole).toString(), QStringLiteral("ssh-rsa"));
    const QModelIndex web = model->index(0, 0);
    QCOMPARE(web.data(KnownHostsListModel::MarkerRole).toString(), QString());
    // Row 3 of the fixture is both commented out and hashed; detailShowsTheEntrysFacts uses the
    // same row. Reordering the fixture breaks both tests.
    const QModelIndex oldHashed = model->index(3, 0);
    QVERIFY(oldHashed.data(KnownHostsListModel::CommentedOutRole).toBool());
    QVERIFY(oldHashed.data(KnownHostsListModel::HashedRole).toBool());
}

void TestUiKnownHosts::searchNarrowsTheListAndSaysHowMany_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("titles");
    // "gitbox" looks like a host name: the "[gitbox]:2222" entry is not one ssh uses for it, but the
    // text finds it.
    QTest::newRow("host name") << "gitbox" << QStringList{QStringLiteral("[gitbox]:2222")};
    // The file has the marker in lower case, so this row covers case-insensitive matching as well
    // as searching in markers.
    QTest::newRow("marker text, any case") << "REVOKED" << QStringList{QStringLiteral("old-db.example.com")};
    QTest::newRow("comment") << "alice@" << QStringList{QStringLiteral("web-1.example.com")};
    QTest::newRow("nothing matches") << "no-such-host" << QStringList{};
}

void TestUiKnownHosts::searchNarrowsTheListAndSaysHowMany() {
    QFETCH(QString, typed);
    QFETCH(QStringList, titles);
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    // Typed key by key, so the filter also passes through the partial texts; the checks look at
    // the state after the last key.
    QTest::keyClicks(shown.search, typed);
    QCOMPARE(session.viewModel->knownHostsSearchText(), typed);
    QCOMPARE(shown.titles(), titles);
    // For one match the label reads "1 van 6 entries", for none "0 van 6 entries". The plural
    // stays in both.
    QCOMPARE(shown.count->text(), QString::number(titles.size()) + QStringLiteral(" van 6 entries"));
    QCOMPARE(shown.isShown("knownHostsEmptyResultLabel"), titles.isEmpty());

    // Clearing the field brings every entry back; a search set elsewhere shows in the field.
    shown.search->clear();
    QCOMPARE(shown.rows(), 6);
    QCOMPARE(shown.count->text(), QStringLiteral("6 entries"));
    QVERIFY(!shown.isShown("knownHostsEmptyResultLabel"));
    // The other direction: the view model changes and the field and the list must follow without
    // any typing.
    session.viewModel->setKnownHostsSearchText(QStringLiteral("corp"));
    QCOMPARE(shown.search->text(), QStringLiteral("corp"));
    QCOMPARE(shown.titles(), QStringList{QStringLiteral("*.corp.example")});
}

void TestUiKnownHosts::selectionIsSharedBothWays() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    const int gitboxRow = shown.rowOfTitle(QStringLiteral("[gitbox]:2222"));
    shown.clickRow(gitboxRow);
    // From view to view model: the click must arrive as the id of the entry. Rows shift with
    // searches and edits, so the shared selection is an id and not a row number.
    QCOMPARE(session.viewModel->selectedKnownHostEntryID(), session.entryWithHost(QStringLiteral("[gitbox]:2222"))->id);
    QCOMPARE(shown.hostsText(), QStringLiteral("[gitbox]:2222"));

    session.viewModel->setSelectedKnownHostEntryID(session.entryWithHost(QStringLiteral("old-db.example.com"))->id);
    QCOMPARE(shown.list->currentIndex().row(), shown.rowOfTitle(QStringLiteral("old-db.example.com")));
    // The gitbox row was selected just before, so one selected row proves that the old one was
    // released and not merely joined by the new.
    QCOMPARE(shown.list->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(shown.hostsText(), QStringLiteral("old-db.example.com"));

    // A null id stands for no selection, and the list and the detail pane must both go along with
    // it.
    session.viewModel->setSelectedKnownHostEntryID(QUuid());
    QVERIFY(shown.list->selectionModel()->selectedRows().isEmpty());
    QVERIFY(shown.showsPlaceholder());
}

void TestUiKnownHosts::selectionIsClearedWhenASearchHidesIt() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    QVERIFY(!session.viewModel->selectedKnownHostEntryID().isNull());
    // The snapshot is compared after both actions below, to show that neither of them changed the
    // document.
    const KnownHostsDocument before = session.viewModel->knownHostsDocument();

    // Nothing hidden stays selected: the pane shows its empty state and the actions have no target.
    QTest::keyClicks(shown.search, QStringLiteral("zzz"));
    QCOMPARE(shown.rows(), 0);
    QVERIFY(session.viewModel->selectedKnownHostEntryID().isNull());
    QVERIFY(shown.showsPlaceholder());
    // Both actions are called straight on the view model, past any disabled button, to show that
    // they check for a selection themselves. The message read next is the one left after the
    // second call; that the first removed nothing follows from the document comparison.
    session.viewModel->deleteSelectedKnownHostEntry();
    session.viewModel->connectSelectedKnownHostEntry();
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Selecteer eerst een known_hosts entry."));
    QCOMPARE(session.viewModel->knownHostsDocument(), before);
    QVERIFY(session.launcher->calls.isEmpty());

    // A search that keeps the row shown keeps it selected.
    shown.search->clear();
    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    QTest::keyClicks(shown.search, QStringLiteral("gitbox"));
    // The row number becomes 0 because gitbox is the single match, yet the entry is the same one.
    // Selection must therefore follow the id when rows move.
    QCOMPARE(shown.list->currentIndex().row(), 0);
    QCOMPARE(shown.hostsText(), QStringLiteral("[gitbox]:2222"));
}

void TestUiKnownHosts::markerPickerSetsAndClearsTheMarker() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    shown.clickRow(0);
    auto* picker = child<QComboBox>(shown.view.get(), "knownHostsMarkerPicker");
    QCOMPARE(picker->count(), 3);
    QCOMPARE(picker->itemText(0), QStringLiteral("None"));
    QCOMPARE(picker->itemText(1), QStringLiteral("Certification Authority"));
    QCOMPARE(picker->itemText(2), QStringLiteral("Revoked"));
    QCOMPARE(picker->currentText(), QStringLiteral("None"));
    // Kept to show that changing the marker edits the entry in place: a replacement under a new id
    // would lose the selection.
    const QUuid id = session.viewModel->selectedKnownHostEntryID();

    // Index 2 means revoked and index 0 means no marker. setCurrentIndex() counts as a choice
    // here, so the view reacts to changes made in code as well as by hand. That is why the
    // selection change further down needs its own check.
    picker->setCurrentIndex(2);
    QCOMPARE(session.viewModel->selectedKnownHostEntry()->marker, KnownHostMarker::revoked);
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Marker gezet op @revoked."));
    QVERIFY(session.viewModel->knownHostsDirty());
    QCOMPARE(shown.list->model()->index(0, 0).data(KnownHostsListModel::MarkerRole).toString(),
             QStringLiteral("@revoked"));
    // An edit of one entry keeps the row selected.
    QCOMPARE(session.viewModel->selectedKnownHostEntryID(), id);
    QCOMPARE(shown.list->currentIndex().row(), 0);

    picker->setCurrentIndex(0);
    // "None" clears the optional; it is not a marker value of its own.
    QCOMPARE(session.viewModel->selectedKnownHostEntry()->marker, std::nullopt);
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Marker verwijderd."));

    // Selecting another entry shows its marker without setting anything.
    session.viewModel->setSelectedKnownHostEntryID(session.entryWithHost(QStringLiteral("*.corp.example"))->id);
    // Showing another entry moves the picker too, and that move must not be taken for an edit. The
    // unchanged status message and the entry's unchanged marker prove that nothing was written.
    QCOMPARE(picker->currentText(), QStringLiteral("Certification Authority"));
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Marker verwijderd."));
    QCOMPARE(session.entryWithHost(QStringLiteral("*.corp.example"))->marker, KnownHostMarker::certAuthority);
}

void TestUiKnownHosts::commentToggleFlipsTheEntry() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    // The same button serves both directions, so its text has to follow the selected entry. The
    // ampersand marks the shortcut letter and is part of text().
    auto* toggle = child<QPushButton>(shown.view.get(), "knownHostsCommentToggleButton");
    QCOMPARE(toggle->text(), QStringLiteral("C&omment Out")); // Alt+O
    QVERIFY(!shown.isShown("knownHostsCommentedLabel"));

    shown.click("knownHostsCommentToggleButton");
    QVERIFY(session.entryWithHost(QStringLiteral("[gitbox]:2222"))->isCommentedOut);
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Entry is uitgecommentarieerd."));
    QCOMPARE(toggle->text(), QStringLiteral("&Uncomment"));
    QVERIFY(shown.isShown("knownHostsCommentedLabel"));
    // The title stays the same after commenting out, so the row can be found by it again. The
    // index is looked up anew because an edit may refresh the model.
    const QModelIndex row = shown.list->model()->index(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")), 0);
    QVERIFY(row.data(KnownHostsListModel::CommentedOutRole).toBool());
    // A commented-out entry is still an entry: it keeps its row and stays in the count.
    QCOMPARE(shown.count->text(), QStringLiteral("6 entries"));

    shown.click("knownHostsCommentToggleButton");
    QVERIFY(!session.entryWithHost(QStringLiteral("[gitbox]:2222"))->isCommentedOut);
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Entry is weer actief gemaakt."));
    QCOMPARE(toggle->text(), QStringLiteral("C&omment Out"));
}

void TestUiKnownHosts::removeDropsTheEntryAndSelectsTheFirst() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    // The fixture as it was first written to the home directory, for the comparison with the file
    // at the end.
    const QByteArray onDisk = readFixture(QStringLiteral("known_hosts"));
    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    shown.click("knownHostsRemoveButton");

    QVERIFY(!session.entryWithHost(QStringLiteral("[gitbox]:2222")));
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("known_hosts entry verwijderd."));
    QCOMPARE(shown.count->text(), QStringLiteral("5 entries"));
    QCOMPARE(shown.rows(), 5);
    QCOMPARE(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")), -1);
    // With the selected entry gone, the first one is selected in its place, so the pane shows both
    // of its names and not the placeholder.
    QCOMPARE(shown.hostsText(), QStringLiteral("web-1.example.com, 192.0.2.10"));
    QCOMPARE(shown.list->currentIndex().row(), 0);
    // Nothing is written until the user saves.
    QFile file(session.home.filePath(QStringLiteral(".ssh/known_hosts")));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Removal changes the document in memory; the bytes on disk stay the same until a save.
    QCOMPARE(file.readAll(), onDisk);
}

void TestUiKnownHosts::findOrCreateHost() {
    Session session(readFixture(QStringLiteral("known_hosts")), readFixture(QStringLiteral("config")));
    ShownView shown(session.viewModel.get());
    // Starts on the Known Hosts tab, so that the switch to the structured editor checked below can
    // only come from the button.
    session.viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);

    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    shown.click("knownHostsFindOrCreateHostButton");
    QCOMPARE(session.viewModel->statusMessage(),
             QStringLiteral("Nieuwe SSH-config host aangemaakt op basis van known_hosts: gitbox"));
    QCOMPARE(session.viewModel->document().hosts.size(), 2);
    // The alias is "[gitbox]:2222" without brackets and port, which leaves a name that can serve
    // as a Host pattern.
    QCOMPARE(session.viewModel->document().hosts.last().patterns, QStringList{QStringLiteral("gitbox")});
    QCOMPARE(session.viewModel->activeEditorTab(), SSHConfigViewModel::EditorTab::structured);

    shown.clickRow(0);
    shown.click("knownHostsFindOrCreateHostButton");
    QCOMPARE(session.viewModel->statusMessage(),
             QStringLiteral("Bestaande SSH-config host geselecteerd: web-1.example.com"));
    // An existing host is selected and not created again. The size check at the end of the test,
    // still 2, confirms this for the step here and for the pattern that follows.
    QCOMPARE(session.viewModel->selectedHostID(), session.viewModel->document().hosts.first().id);

    // A wildcard entry covers many hosts and has no single name to use as an alias, so the button
    // reports that and adds nothing.
    shown.clickRow(shown.rowOfTitle(QStringLiteral("*.corp.example")));
    shown.click("knownHostsFindOrCreateHostButton");
    QCOMPARE(session.viewModel->statusMessage(),
             QStringLiteral("Kan geen bruikbare host-alias bepalen uit deze known_hosts entry."));
    QCOMPARE(session.viewModel->document().hosts.size(), 2);
}

void TestUiKnownHosts::connectStartsSsh() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    shown.clickRow(shown.rowOfTitle(QStringLiteral("[gitbox]:2222")));
    auto* connect = child<QPushButton>(shown.view.get(), "knownHostsConnectButton");
    QCOMPARE(connect->text(), QStringLiteral("&Connect"));
    shown.click("knownHostsConnectButton");
    // The fake launcher records the call, so no terminal opens. Exactly one call also rules out a
    // click that is handled twice.
    QCOMPARE(session.launcher->calls.size(), 1);
    QVERIFY2(session.launcher->calls.first().command.contains(QStringLiteral("gitbox")),
             qPrintable(session.launcher->calls.first().command));
}

void TestUiKnownHosts::detailShowsTheEntrysFacts() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    QVERIFY(!shown.showsPlaceholder()); // the first entry is selected after loading

    shown.clickRow(0);
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsHostsHeading")->text(), QStringLiteral("Host(s)"));
    QCOMPARE(shown.hostsText(), QStringLiteral("web-1.example.com, 192.0.2.10"));
    // The flag lets users select and copy the names; without it a QLabel ignores dragging.
    QVERIFY(child<QLabel>(shown.view.get(), "knownHostsHostsLabel")->textInteractionFlags() &
            Qt::TextSelectableByMouse);
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsKeyTypeLabel")->text(),
             QStringLiteral("Key type: ssh-ed25519"));
    QVERIFY(!shown.isShown("knownHostsHashedLabel"));
    QVERIFY(!shown.isShown("knownHostsCommentedLabel"));
    QVERIFY(shown.isShown("knownHostsCommentSection"));
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsCommentLabel")->text(), QStringLiteral("alice@laptop"));
    QCOMPARE(child<QPushButton>(shown.view.get(), "knownHostsFindOrCreateHostButton")->text(),
             QStringLiteral("Find/Create &SSH Host"));
    QCOMPARE(child<QPushButton>(shown.view.get(), "knownHostsRemoveButton")->text(), QStringLiteral("&Remove"));

    // The commented-out hashed entry: both labels, no comment.
    shown.clickRow(3);
    QVERIFY(shown.isShown("knownHostsHashedLabel"));
    QVERIFY(shown.isShown("knownHostsCommentedLabel"));
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsHashedLabelText")->text(), QStringLiteral("Hashed"));
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsCommentedLabelText")->text(), QStringLiteral("Commented out"));
    // The whole section is hidden when an entry has no comment, so no heading is left above an
    // empty line.
    QVERIFY(!shown.isShown("knownHostsCommentSection"));
    QCOMPARE(child<QPushButton>(shown.view.get(), "knownHostsCommentToggleButton")->text(),
             QStringLiteral("&Uncomment"));
}

void TestUiKnownHosts::emptyFileShowsThePlaceholder() {
    Session session(QByteArray{});
    ShownView shown(session.viewModel.get());
    QCOMPARE(shown.rows(), 0);
    QCOMPARE(shown.count->text(), QStringLiteral("0 entries"));
    QVERIFY(shown.showsPlaceholder());
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsPlaceholderTitle")->text(),
             QStringLiteral("Geen known_hosts entry geselecteerd"));
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsPlaceholderDescription")->text(),
             QStringLiteral("Selecteer links een known_hosts entry om acties uit te voeren."));
    // An empty file is valid and holds no broken lines, so no parse errors may appear.
    QVERIFY(!shown.isShown("knownHostsParseErrorSection"));

    // Actions without a selection only report it.
    session.viewModel->setMarker(KnownHostMarker::revoked);
    QCOMPARE(session.viewModel->statusMessage(), QStringLiteral("Selecteer eerst een known_hosts entry."));
}

// Covers the limit from both sides: up to 55 characters the title is whole, from 56 it is the
// first 52 plus an ellipsis. Characters are those a reader sees, so the cut must not be made on
// code units.
void TestUiKnownHosts::titleIsCutAtFiftySixCharacters_data() {
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("title");
    const QString ellipsis(QChar(0x2026));
    const QString accented = QStringLiteral("e\u0301"); // one user-perceived character, two code points
    const QString flag = QString::fromUtf8("\xF0\x9F\x87\xB3\xF0\x9F\x87\xB1"); // one character, four units

    QTest::newRow("55 characters: whole") << repeated(QStringLiteral("a"), 55) << repeated(QStringLiteral("a"), 55);
    QTest::newRow("56 characters: 52 and an ellipsis")
        << repeated(QStringLiteral("a"), 56) << repeated(QStringLiteral("a"), 52) + ellipsis;
    QTest::newRow("57 characters: 52 and an ellipsis")
        << repeated(QStringLiteral("b"), 57) << repeated(QStringLiteral("b"), 52) + ellipsis;
    // Counting code units would find 110 here and cut the title; counting characters finds 55 and
    // leaves it whole.
    QTest::newRow("55 characters, 110 code units: whole") << repeated(accented, 55) << repeated(accented, 55);
    QTest::newRow("56 accented characters: cut between characters")
        << repeated(accented, 56) << repeated(accented, 52) + ellipsis;
    // 51 letters, the flag and 4 more letters make 56 characters, so the cut comes after the 52nd,
    // which is the flag. Cutting at 52 code units would keep just the first of its four and leave
    // a broken character.
    QTest::newRow("flag as 52nd character is kept whole")
        << repeated(QStringLiteral("c"), 51) + flag + repeated(QStringLiteral("d"), 4)
        << repeated(QStringLiteral("c"), 51) + flag + ellipsis;
    // 53 letters and two flags are 55 characters but 61 code units, so this title must stay whole.
    QTest::newRow("55 characters ending in flags: whole")
        << repeated(QStringLiteral("f"), 53) + flag + flag << repeated(QStringLiteral("f"), 53) + flag + flag;
}

void TestUiKnownHosts::titleIsCutAtFiftySixCharacters() {
    QFETCH(QString, host);
    QFETCH(QString, title);
    // The title is the first host only; the second one never shows in it.
    Session session((host + QStringLiteral(",second.example ssh-ed25519 AAAAKEY\n")).toUtf8());
    ShownView shown(session.viewModel.get());
    QCOMPARE(shown.rows(), 1);
    QCOMPARE(shown.rowTitle(0), title);
    // Only the list title is shortened. The detail pane gives the names in full, which is where a
    // user can read and copy a long one.
    QCOMPARE(shown.hostsText(), host + QStringLiteral(", second.example"));
}

void TestUiKnownHosts::parseErrorSection() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownView shown(session.viewModel.get());
    QVERIFY(shown.isShown("knownHostsParseErrorSection"));
    QCOMPARE(child<QLabel>(shown.view.get(), "knownHostsParseErrorHeading")->text(),
             QStringLiteral("Known Hosts parsefouten"));
    auto* errors = child<QListView>(shown.view.get(), "knownHostsParseErrorList");
    QCOMPARE(errors->model()->rowCount(), 1);
    QCOMPARE(errors->model()->index(0, 0).data().toString(), QStringLiteral("Regel 4: Ongeldige known_hosts regel."));

    // A reload of a clean file takes the section away; a broken one brings it back, line by line.
    session.write(QStringLiteral(".ssh/known_hosts"), "good.example ssh-ed25519 AAAAKEY\n");
    // The view keeps running on the same view model, so this also checks that the error section
    // follows a reload and not just the first load.
    session.viewModel->load();
    QVERIFY(!shown.isShown("knownHostsParseErrorSection"));
    session.write(QStringLiteral(".ssh/known_hosts"), "broken\ngood.example ssh-ed25519 AAAAKEY\nalso broken\n");
    session.viewModel->load();
    QVERIFY(shown.isShown("knownHostsParseErrorSection"));
    QCOMPARE(errors->model()->rowCount(), 2);
    QCOMPARE(errors->model()->index(1, 0).data().toString(), QStringLiteral("Regel 3: Ongeldige known_hosts regel."));
}

void TestUiKnownHosts::listModelPassesTheTester() {
    KnownHostsListModel model;
    // Watches the model from here on and fails the test if its signals, indexes and row counts
    // contradict each other during the changes below.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Each call makes a fresh id, so the entries are told apart by id and not by contents. The key
    // text is a placeholder.
    auto entry = [](const QString& host, bool hashed) {
        KnownHostEntry e;
        e.id = QUuid::createUuid();
        e.hosts = {host};
        e.keyType = QStringLiteral("ssh-ed25519");
        e.key = QStringLiteral("AAAA");
        e.isHashed = hashed;
        return e;
    };
    QList<KnownHostEntry> entries{entry(QStringLiteral("a"), false), entry(QStringLiteral("b"), true),
                                  entry(QStringLiteral("c"), false)};
    model.setEntries(entries);
    QCOMPARE(model.rowCount(), 3);
    QCOMPARE(model.rowOf(entries[1].id), 1);
    // An id that is not in the model gives nullopt, so a caller cannot mistake it for row 0.
    QCOMPARE(model.rowOf(QUuid()), std::nullopt);

    // The same rows with new data: no reset, a data change.
    entries[1].marker = KnownHostMarker::revoked;
    int resets = 0;
    // Captures a local by reference. That works because the model is local to this function too,
    // so the signal cannot arrive after the counter is gone.
    connect(&model, &QAbstractItemModel::modelReset, this, [&] { ++resets; });
    model.setEntries(entries);
    // The ids and their order are unchanged, so the rows must be updated in place. A reset would
    // make an attached view drop its selection and scroll position with each edit.
    QCOMPARE(resets, 0);
    QCOMPARE(model.index(1).data(KnownHostsListModel::MarkerRole).toString(), QStringLiteral("@revoked"));

    // Leaving out the first entry changes the set of ids, and this time one reset is expected. "b"
    // moves up to row 0.
    model.setEntries(entries.mid(1));
    QCOMPARE(resets, 1);
    QCOMPARE(model.index(0).data().toString(), QStringLiteral("b"));
    model.setEntries({});
    QCOMPARE(model.rowCount(), 0);
    // Asking for a row that does not exist gives a null id, the same value that stands for no
    // selection.
    QCOMPARE(model.idAt(0), QUuid());
}

namespace {

// The counterpart of ShownView for the preferences: it owns the shown view, and its raw pointers
// stay valid as long as that view lives.
struct ShownPreferences {
    std::unique_ptr<PreferencesView> view;
    QComboBox* picker = nullptr;
    QLabel* selected = nullptr;

    explicit ShownPreferences(SSHConfigViewModel* viewModel) : view(std::make_unique<PreferencesView>(viewModel)) {
        view->resize(520, 360);
        view->show();
        if (!QTest::qWaitForWindowExposed(view.get()))
            qWarning("window not exposed");
        picker = child<QComboBox>(view.get(), "preferencesTerminalPicker");
        selected = child<QLabel>(view.get(), "preferencesSelectedTerminalLabel");
    }
    // Reads the items from the picker itself and not from the view model, so a picker that was not
    // redrawn shows up as a difference.
    QStringList pickerTexts() const {
        QStringList texts;
        for (int i = 0; i < picker->count(); ++i)
            texts.append(picker->itemText(i));
        return texts;
    }
    bool isShown(const char* name) const { return child<QWidget>(view.get(), name)->isVisible(); }
};

} // namespace

void TestUiKnownHosts::preferencesPickerSelectsTheTerminal() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownPreferences prefs(session.viewModel.get());
    QCOMPARE(prefs.pickerTexts(), (QStringList{QStringLiteral("XTerm"), QStringLiteral("iTerm2")}));
    QCOMPARE(child<QLabel>(prefs.view.get(), "preferencesTerminalPickerLabel")->text(),
             QStringLiteral("Gebruik voor &connect"));
    // Compares with the view model and not with a fixed name, since the point is that both agree
    // on the terminal chosen at the start.
    QCOMPARE(prefs.picker->currentText(), session.viewModel->selectedTerminalApp()->displayName);
    QVERIFY(prefs.isShown("preferencesSelectedTerminalLabel"));
    QVERIFY(!prefs.isShown("preferencesNoTerminalsLabel"));

    // Choose iTerm2 the way a user does: open the list and pick it.
    prefs.picker->setFocus();
    // End moves the closed combo box to its last item, which is iTerm2 because Session lists it
    // second.
    QTest::keyClick(prefs.picker, Qt::Key_End);
    QCOMPARE(session.viewModel->selectedTerminalAppId(), QStringLiteral("com.googlecode.iterm2"));
    QCOMPARE(prefs.selected->text(), QStringLiteral("Geselecteerd: iTerm2"));
    // The choice must reach the settings store at once, without a separate save, and as the
    // identifier, not the name on screen.
    QCOMPARE(session.settings->value(SSHConfigViewModel::preferredTerminalBundleIdentifierKey),
             QStringLiteral("com.googlecode.iterm2"));

    // A choice made elsewhere shows here.
    session.viewModel->selectTerminal(QStringLiteral("debian-xterm"));
    QCOMPARE(prefs.picker->currentText(), QStringLiteral("XTerm"));
    QCOMPARE(prefs.selected->text(), QStringLiteral("Geselecteerd: XTerm"));

    auto* explanation = child<QLabel>(prefs.view.get(), "preferencesExplanationLabel");
    QCOMPARE(explanation->textFormat(), Qt::RichText);
    QVERIFY(explanation->text().contains(QStringLiteral("<code>ssh</code>")));
    QVERIFY(explanation->text().endsWith(
        QStringLiteral("Voor andere terminals opent de app en zet hij het ssh-commando op je klembord.")));
#if !defined(Q_OS_MACOS)
    // Each name is also the failure message, so a missing terminal is named directly. The list
    // applies outside macOS only, where the explanation is expected to name these terminals.
    for (const char* name : {"GNOME Terminal", "Konsole", "xfce4-terminal", "xterm", "kitty", "Alacritty", "WezTerm",
                             "foot", "Tilix", "Terminator", "MATE Terminal"})
        QVERIFY2(explanation->text().contains(QLatin1String(name)), name);
#endif
}

void TestUiKnownHosts::preferencesWithoutTerminals() {
    // The third argument has to be given: left out, it would fall back to the two default
    // terminals.
    Session session(QByteArray{}, {}, {});
    ShownPreferences prefs(session.viewModel.get());
    QVERIFY(prefs.isShown("preferencesNoTerminalsLabel"));
    QCOMPARE(child<QLabel>(prefs.view.get(), "preferencesNoTerminalsLabel")->text(),
             QStringLiteral("Geen ondersteunde terminal apps gevonden."));
    QVERIFY(!prefs.picker->isVisible());
    QVERIFY(!prefs.selected->isVisible());
    // Reload stays available without terminals, because it is how a newly installed one gets found
    // without a restart.
    QVERIFY(prefs.isShown("preferencesReloadTerminalsButton"));
    QVERIFY(prefs.isShown("preferencesExplanationLabel"));
}

void TestUiKnownHosts::preferencesReloadRedrawsThePicker() {
    Session session(QByteArray{}, {}, {});
    ShownPreferences prefs(session.viewModel.get());
    auto* reload = child<QPushButton>(prefs.view.get(), "preferencesReloadTerminalsButton");
    QCOMPARE(reload->text(), QStringLiteral("&Herlaad terminal lijst"));

    // Changes the fake after the view was built. Nothing shows until the reload button makes the
    // view model ask again.
    session.discovery->apps = {iterm};
    QTest::mouseClick(reload, Qt::LeftButton);
    QVERIFY(!prefs.isShown("preferencesNoTerminalsLabel"));
    QVERIFY(prefs.picker->isVisible());
    QCOMPARE(prefs.pickerTexts(), QStringList{QStringLiteral("iTerm2")});
    // The only terminal found becomes the selected one without a choice by the user, so Connect
    // has a target right away.
    QCOMPARE(prefs.selected->text(), QStringLiteral("Geselecteerd: iTerm2"));

    // Going back to none checks that the picker and the selected label are hidden again and not
    // left showing a terminal that is gone.
    session.discovery->apps = {};
    QTest::mouseClick(reload, Qt::LeftButton);
    QVERIFY(prefs.isShown("preferencesNoTerminalsLabel"));
    QVERIFY(!prefs.picker->isVisible());
    QVERIFY(!prefs.selected->isVisible());
}

void TestUiKnownHosts::preferencesFilesAndLiveBackup() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    ShownPreferences prefs(session.viewModel.get());
    const QString knownHostsPath = session.home.filePath(QStringLiteral(".ssh/known_hosts"));
    QCOMPARE(child<QLabel>(prefs.view.get(), "preferencesConfigPathLabel")->text(),
             session.home.filePath(QStringLiteral(".ssh/config")));
    QCOMPARE(child<QLabel>(prefs.view.get(), "preferencesKnownHostsPathLabel")->text(), knownHostsPath);
    auto* count = child<QLabel>(prefs.view.get(), "preferencesKnownHostsEntryCountLabel");
    QCOMPARE(count->text(), QStringLiteral("6"));
    QCOMPARE(child<QGroupBox>(prefs.view.get(), "preferencesFilesSection")->title(), QStringLiteral("Bestanden"));
    QVERIFY(!prefs.isShown("preferencesBackupSection"));

    // A save while the window is open shows the backup at once; the count follows a removal.
    session.viewModel->deleteSelectedKnownHostEntry();
    QCOMPARE(count->text(), QStringLiteral("5"));
    session.viewModel->saveKnownHosts();
    QVERIFY(prefs.isShown("preferencesBackupSection"));
    QCOMPARE(child<QGroupBox>(prefs.view.get(), "preferencesBackupSection")->title(), QStringLiteral("Laatste backup"));
    const QString backup = child<QLabel>(prefs.view.get(), "preferencesLastBackupLabel")->text();
    QCOMPARE(backup, session.viewModel->lastBackupPath());
    // The backup sits next to the original under its full name plus ".backup-" and a suffix. The
    // suffix is not checked; the next line checks that the file is really on disk.
    QVERIFY2(backup.startsWith(knownHostsPath + QStringLiteral(".backup-")), qPrintable(backup));
    QVERIFY(QFile::exists(backup));
}

void TestUiKnownHosts::preferencesDialogFrame() {
    Session session(readFixture(QStringLiteral("known_hosts")));
    PreferencesDialog dialog(session.viewModel.get());
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(!dialog.isModal());
    QVERIFY(!dialog.windowTitle().isEmpty());
    auto* view = child<PreferencesView>(&dialog, "preferencesView");
    // The view keeps the same 520 by 360 inside the dialog, and the size calculation below builds
    // on that.
    QCOMPARE(view->size(), QSize(520, 360));
    // Margins and spacing come from the layout in use, so the expected size is worked out from
    // them and not written as fixed numbers.
    const QMargins margins = dialog.layout()->contentsMargins();
    QVERIFY(margins.left() > 0 && margins.top() > 0);
    // Below the content: the Close button row.
    auto* close = child<QPushButton>(&dialog, "preferencesCloseButton");
    QVERIFY(close->isVisible());
    const int buttonsHeight = child<QWidget>(&dialog, "preferencesButtons")->sizeHint().height();
    // The frame adds exactly its own parts around the view. If the margins were 10 on each side,
    // the spacing 6 and the button row 30 high, the dialog would be 540 by 416: 520 + 10 + 10 wide
    // and 360 + 6 + 30 + 10 + 10 high.
    QCOMPARE(dialog.size(), QSize(520 + margins.left() + margins.right(),
                                  360 + dialog.layout()->spacing() + buttonsHeight + margins.top() + margins.bottom()));
    // Close must hide the dialog and not delete it: it lives on the stack here and is shown a
    // second time below.
    QTest::mouseClick(close, Qt::LeftButton);
    QVERIFY(!dialog.isVisible());

    // Escape closes it as well, wherever the focus is inside.
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

// Provides main() with a QApplication, which widgets need. The .moc file is included after it
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestUiKnownHosts)
#include "test_known_hosts_view.moc"
