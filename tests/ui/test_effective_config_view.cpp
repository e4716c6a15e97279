// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The effective-configuration pane: real ssh -G on a scratch home for what the table shows, fake ssh
// programs for the ways a run goes wrong, and the Match exec consent.

#include "effective_config_view.h"

#include "scratch_home.h"
#include "widget_lookup.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTableView>
#include <QTest>

#include <memory>

using State = EffectiveConfigView::State;

namespace {

// The included file comes first, so its Host web block is read before the main one.
const QByteArray kConfig = "Include conf.d/extra\n"
                           "Host web\n"
                           "  Port 2222\n"
                           "  User bob\n"
                           "  Compression no\n"
                           "Host *\n"
                           "  ServerAliveInterval 60\n";
const QByteArray kIncluded = "Host web\n"
                             "  IdentityFile ~/.ssh/id_web\n";

// A shell script standing in for ssh. It is called as `ssh -G -F FILE -- NAME`.
QString writeFakeSsh(const ScratchHome& home, const QString& name, const QByteArray& body) {
    // The scripts pick out their arguments by position: for `-G -F FILE -- NAME`, $1 is -G, $2 is
    // -F, $3 the configuration file, $4 the two dashes and $5 the host name. A change in how the
    // view builds its command line breaks the scripts that read $3 or $5.
    QDir().mkpath(home.filePath(u"bin"_qs));
    const QString path = home.filePath(u"bin/"_qs + name);
    ScratchHome::writeFile(path, "#!/bin/sh\n" + body);
    // A freshly written file has no execute bit, and without it the script could not be started as
    // a program, so the tests would see a failure to start instead of the behaviour they script.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    return path;
}

// The pane on a scratch home, with the model testers watching both the rows and the filtered view.
struct Pane {
    // Members are destroyed in reverse order of declaration: the testers go first, then the view
    // they watch, and the scratch folder last, so that the view does not outlive the files it was
    // given.
    ScratchHome home;
    std::unique_ptr<EffectiveConfigView> view;
    std::unique_ptr<QAbstractItemModelTester> modelTester;
    std::unique_ptr<QAbstractItemModelTester> filterTester;

    // Has to run before any of the helpers below, since they all go through `view`. Files may be
    // written before or after it, as long as they are there when setHost() leads to a run. The
    // timeout is how long one run of the program may take.
    void make(const QString& program, std::chrono::milliseconds timeout = std::chrono::seconds(20)) {
        view = std::make_unique<EffectiveConfigView>(program, home.path(), u"tester"_qs, nullptr, timeout);
        // With no delay, a second setHost() for the same host runs without a wait. The test that
        // checks how edits are gathered sets a longer delay itself, after make().
        view->setEditDelay(std::chrono::milliseconds(0));
        view->resize(800, 600);
        view->show();
        // In QtTest mode a broken model rule, such as a wrong index or row count signal, is
        // reported as a failure of the running test. Rows and filter each need a tester because
        // either can break the rules while the other keeps them.
        modelTester = std::make_unique<QAbstractItemModelTester>(
            view->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        filterTester = std::make_unique<QAbstractItemModelTester>(
            table()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
    }
    QString configPath() const { return home.sshPath(u"config"_qs); }
    QTableView* table() const { return find<QTableView>(view.get(), u"effectiveConfigTable"_qs); }
    QLabel* label(const char* name) const { return find<QLabel>(view.get(), QLatin1String(name)); }

    // The row of `key` in the table as shown (after the filter), or an invalid index.
    QModelIndex shown(const QString& key, int column = EffectiveConfigModel::KeyColumn) const {
        // Compares the key role rather than the text, because the text of a changed value starts
        // with a marker: "● port" would not equal "port". The index belongs to the filtered model,
        // so it can be handed straight to the table for scrolling and clicking.
        const QAbstractItemModel* model = table()->model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, 0).data(EffectiveConfigModel::KeyRole).toString() == key)
                return model->index(row, column);
        return {};
    }
    // Looks in the view's own model, so a row is found even when the filter hides it. Callers look
    // the row up anew in each statement and do not keep the pointer, because a new run can replace
    // the rows.
    const EffectiveConfigModel::Row* row(const QString& key) const {
        for (const EffectiveConfigModel::Row& row : view->model()->rows())
            if (row.key == key)
                return &row;
        return nullptr;
    }
};

// Every control the user can reach has a name for tests and one for assistive technology.
void checkControlsNamed(const QWidget* view) {
    // Looks only at what is visible in the present state, so it is called once per kind of state:
    // with a result, after a failure and while consent is awaited. A failed check leaves this
    // function only; the test is marked as failed but its caller carries on.
    for (const QWidget* widget : view->findChildren<QWidget*>()) {
        // Widgets that take no focus, such as plain labels, are passed over. Progress bars take
        // none either, but they tell the user something that a screen reader has to be able to
        // name, so they are checked all the same.
        if (!widget->isVisibleTo(view) ||
            (widget->focusPolicy() == Qt::NoFocus && !qobject_cast<const QProgressBar*>(widget)))
            continue;
        if (widget->parentWidget() && widget->parentWidget()->inherits("QAbstractScrollArea"))
            continue; // the viewport and scroll bars of the table
        QVERIFY2(!widget->objectName().isEmpty(), widget->metaObject()->className());
        QVERIFY2(!widget->accessibleName().isEmpty(), qPrintable(widget->objectName()));
    }
}

} // namespace

// Qt Test runs the private slots in the order declared, with initTestCase first, and a slot ending
// in _data supplies the rows for its namesake. Each test builds its own Pane on its own scratch
// home, so nothing carries over and the tests can be run one at a time.
class TestEffectiveConfigView : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void savedFileShowsValuesDefaultsAndSources();
    void unsavedTextRunsOnACopy();
    void filterMatchesKeyValueAndSource_data();
    void filterMatchesKeyValueAndSource();
    void activatingASourceJumpsThere();
    void failures_data();
    void failures();
    void newHostReplacesTheRunningOne();
    void editsOfTheSameHostAreGathered();
    void matchExecWaitsForConsent_data();
    void matchExecWaitsForConsent();
};

void TestEffectiveConfigView::initTestCase() {
    // A failure here stops the whole run, where a skip could pass unnoticed. The search goes
    // through PATH, which is also where the bare program name "ssh" given to make() has to be
    // found.
    QVERIFY2(!QStandardPaths::findExecutable(u"ssh"_qs).isEmpty(), "the OpenSSH client must be installed");
}

// Follows one run over the saved file from start to table, then compares a sample of rows in every
// form they are presented: text, font, accessible text and source. The files must be on disk
// before setHost(), because with `unsaved` false ssh reads them there.
void TestEffectiveConfigView::savedFileShowsValuesDefaultsAndSources() {
    Pane pane;
    pane.home.writeSsh(u"config"_qs, kConfig);
    QDir().mkpath(pane.home.sshPath(u"conf.d"_qs));
    pane.home.writeSsh(u"conf.d/extra"_qs, kIncluded);
    pane.make(u"ssh"_qs);
    // Created after make() and before setHost(), so it counts the changes of this run only: one to
    // Running and one to Ready, which makes the two expected below.
    QSignalSpy states(pane.view.get(), &EffectiveConfigView::stateChanged);

    pane.view->setHost(u"web"_qs, QString::fromUtf8(kConfig), pane.configPath(), false);
    // Checked without returning to the event loop: setHost() itself has to switch the state, so
    // the busy indicator is there from the start.
    QCOMPARE(pane.view->state(), State::Running);
    auto* busy = find<QProgressBar>(pane.view.get(), u"effectiveConfigBusyIndicator"_qs);
    QVERIFY(busy && busy->isVisible());
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 20000);
    QCOMPARE(states.size(), 2);
    QVERIFY(pane.table()->isVisible());
    QCOMPARE(pane.label("effectiveConfigCaption")->text(), u"Effectieve configuratie (opgeslagen bestand)"_qs);

    struct Expected {
        QString key, value;
        bool differs;
        QString source;
        int line;
    };
    const QString config = pane.configPath();
    const QString extra = pane.home.sshPath(u"conf.d/extra"_qs);
    // The line numbers follow from kConfig: Include is 1, Host web 2, Port 3, User 4, Compression
    // 5, Host * 6 and ServerAliveInterval 7. Having a source and differing from the default are
    // separate things: compression has a line but is not emphasised, while hostname has neither.
    const QList<Expected> expected{
        {u"port"_qs, u"2222"_qs, true, config, 3},
        {u"user"_qs, u"bob"_qs, true, config, 4},
        {u"compression"_qs, u"no"_qs, false, config, 5}, // set, but to what ssh uses anyway
        {u"serveraliveinterval"_qs, u"60"_qs, true, config, 7},
        {u"identityfile"_qs, u"~/.ssh/id_web"_qs, true, extra, 2}, // ssh -G leaves "~" as written
        {u"hostname"_qs, u"web"_qs, false, QString(), 0},
        {u"connecttimeout"_qs, u"none"_qs, false, QString(), 0},
    };
    for (const Expected& e : expected) {
        const QModelIndex key = pane.shown(e.key);
        QVERIFY2(key.isValid(), qPrintable(e.key));
        const QModelIndex value = key.siblingAtColumn(EffectiveConfigModel::ValueColumn);
        const QModelIndex source = key.siblingAtColumn(EffectiveConfigModel::SourceColumn);
        QCOMPARE(value.data().toString(), e.value);
        QCOMPARE(key.data(EffectiveConfigModel::DiffersFromDefaultRole).toBool(), e.differs);
        // Emphasis in the face and in the text, so that it does not rest on the eye alone.
        QCOMPARE(key.data(Qt::FontRole).value<QFont>().bold(), e.differs);
        QCOMPARE(value.data(Qt::FontRole).value<QFont>().bold(), e.differs);
        QCOMPARE(key.data().toString(), e.differs ? u"\u25CF "_qs + e.key : e.key);
        QCOMPARE(key.data(Qt::AccessibleTextRole).toString().contains(u"afwijkend van de standaard"_qs), e.differs);
        QCOMPARE(source.data(EffectiveConfigModel::SourceFileRole).toString(), e.source);
        QCOMPARE(source.data(EffectiveConfigModel::SourceLineRole).toInt(), e.line);
    }
    QCOMPARE(pane.shown(u"port"_qs, EffectiveConfigModel::SourceColumn).data().toString(), u"config:3"_qs);
    QCOMPARE(pane.shown(u"identityfile"_qs, EffectiveConfigModel::SourceColumn).data().toString(),
             u"conf.d/extra:2"_qs);
    // The accessible text spells out the line in words, because a colon and a number read aloud do
    // not say that a line is meant.
    QCOMPARE(pane.shown(u"identityfile"_qs, EffectiveConfigModel::SourceColumn).data(Qt::AccessibleTextRole),
             u"conf.d/extra, regel 2"_qs);
    QVERIFY(pane.shown(u"hostname"_qs, EffectiveConfigModel::SourceColumn).data().toString().isEmpty());

    checkControlsNamed(pane.view.get());

    pane.view->clear();
    QCOMPARE(pane.view->state(), State::Empty);
    QCOMPARE(pane.view->model()->rowCount(), 0);
}

// The text handed over differs from the file on disk, so the values can only come from a copy of
// that text. No conf.d/extra is written here: ssh passes over an Include that matches no file, and
// the run still ends in Ready.
void TestEffectiveConfigView::unsavedTextRunsOnACopy() {
    Pane pane;
    pane.home.writeSsh(u"config"_qs, kConfig);
    pane.make(u"ssh"_qs);
    const QString edited = QString::fromUtf8(kConfig).replace(u"Port 2222"_qs, u"Port 2200\n  ForwardAgent yes"_qs);
    pane.view->setHost(u"web"_qs, edited, pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 20000);
    QCOMPARE(pane.label("effectiveConfigCaption")->text(),
             u"Effectieve configuratie (niet opgeslagen wijzigingen meegenomen)"_qs);
    QCOMPARE(pane.row(u"port"_qs)->value, u"2200"_qs);
    // Sources are lines of the text being edited, named by the file it will be saved to.
    QCOMPARE(pane.row(u"forwardagent"_qs)->source, (ConfigSource{pane.configPath(), 4}));
    QCOMPARE(pane.row(u"user"_qs)->source, (ConfigSource{pane.configPath(), 5}));
    // The run must leave the user's file as it was, byte for byte.
    QCOMPARE(ScratchHome::readFile(pane.configPath()), kConfig);

    // Saved: the same host now reads the file again.
    pane.view->setHost(u"web"_qs, QString::fromUtf8(kConfig), pane.configPath(), false);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 20000);
    // The state can still be Ready from the run before when the wait above begins, so that wait
    // alone proves nothing. The port going from 2200 to 2222 shows that the new result has
    // arrived.
    QTRY_COMPARE_WITH_TIMEOUT(pane.row(u"port"_qs)->value, u"2222"_qs, 20000);
    // Sources follow the text read, not the one read before.
    QCOMPARE(pane.row(u"user"_qs)->source, (ConfigSource{pane.configPath(), 4}));
    // ssh still prints forwardagent, now as a default, so the row stays but its source has to be
    // gone.
    QVERIFY(!pane.row(u"forwardagent"_qs)->source.isValid());
    QCOMPARE(pane.label("effectiveConfigCaption")->text(), u"Effectieve configuratie (opgeslagen bestand)"_qs);
}

void TestEffectiveConfigView::filterMatchesKeyValueAndSource_data() {
    // The lists name a few keys that must or must not be shown, not the full result: "PORT" also
    // fits other keys that have "port" in them, and which keys exist depends on the installed ssh.
    QTest::addColumn<QString>("needle");
    QTest::addColumn<QStringList>("mustShow");
    QTest::addColumn<QStringList>("mustHide");
    QTest::newRow("key") << u"PORT"_qs << QStringList{u"port"_qs} << QStringList{u"user"_qs, u"hostname"_qs};
    QTest::newRow("value") << u"bob"_qs << QStringList{u"user"_qs} << QStringList{u"port"_qs};
    QTest::newRow("source") << u"config:7"_qs << QStringList{u"serveraliveinterval"_qs} << QStringList{u"port"_qs};
    // The marker is drawn, not searched.
    QTest::newRow("marker") << u"\u25CF"_qs << QStringList{} << QStringList{u"port"_qs};
    QTest::newRow("empty") << QString() << QStringList{u"port"_qs, u"hostname"_qs} << QStringList{};
}

void TestEffectiveConfigView::filterMatchesKeyValueAndSource() {
    QFETCH(QString, needle);
    QFETCH(QStringList, mustShow);
    QFETCH(QStringList, mustHide);
    Pane pane;
    // No configuration is written to disk in this test. The text is passed as unsaved, and the
    // path serves to name the sources, which is where "config:7" comes from.
    pane.make(u"ssh"_qs);
    pane.view->setHost(u"web"_qs, QString::fromUtf8(kConfig), pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 20000);
    auto* field = find<QLineEdit>(pane.view.get(), u"effectiveConfigFilterField"_qs);
    QVERIFY(field);
    // QTest types Latin-1 only.
    if (QStringView(needle).toLatin1() == needle.toUtf8())
        QTest::keyClicks(field, needle);
    else
        field->insert(needle);
    for (const QString& key : mustShow)
        QVERIFY2(pane.shown(key).isValid(), qPrintable(key));
    for (const QString& key : mustHide)
        QVERIFY2(!pane.shown(key).isValid(), qPrintable(key));
    // The other direction: each row left in the table must contain the needle in its key, value or
    // source. The key is read without its marker, so for the marker needle any remaining row fails
    // and the table has to be empty. An empty needle is contained in every text.
    const QAbstractItemModel* shown = pane.table()->model();
    for (int row = 0; row < shown->rowCount(); ++row) {
        const QString text = shown->index(row, 0).data(EffectiveConfigModel::KeyRole).toString() + u' ' +
                             shown->index(row, 1).data().toString() + u' ' + shown->index(row, 2).data().toString();
        QVERIFY2(text.contains(needle, Qt::CaseInsensitive), qPrintable(text));
    }
}

void TestEffectiveConfigView::activatingASourceJumpsThere() {
    Pane pane;
    pane.make(u"ssh"_qs);
    pane.view->setHost(u"web"_qs, QString::fromUtf8(kConfig), pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 20000);
    // Set up once the result is there, so that the counts below stand for the clicks and key
    // presses of this test alone.
    QSignalSpy jumps(pane.view.get(), &EffectiveConfigView::sourceActivated);
    QTableView* table = pane.table();

    const QModelIndex source = pane.shown(u"user"_qs, EffectiveConfigModel::SourceColumn);
    // A row outside the visible part has a rectangle outside the viewport too, and a click at its
    // centre would miss it. The click goes to the viewport because that is the widget visualRect()
    // measures in.
    table->scrollTo(source);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(source).center());
    QCOMPARE(jumps.size(), 1);
    QCOMPARE(jumps.first(), (QVariantList{pane.configPath(), 4}));

    // A click elsewhere in the row only selects; Enter on it jumps.
    const QModelIndex value = pane.shown(u"serveraliveinterval"_qs, EffectiveConfigModel::ValueColumn);
    table->scrollTo(value);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(value).center());
    QCOMPARE(jumps.size(), 1);
    table->setFocus();
    // The current cell is in the value column, which shows that Enter takes the source of the
    // whole row and does not need the source cell to be current.
    table->setCurrentIndex(value);
    QTest::keyClick(table, Qt::Key_Return);
    QCOMPARE(jumps.size(), 2);
    QCOMPARE(jumps.last(), (QVariantList{pane.configPath(), 7}));

    // A default has nowhere to go.
    const QModelIndex unset = pane.shown(u"hostname"_qs, EffectiveConfigModel::SourceColumn);
    table->scrollTo(unset);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(unset).center());
    table->setCurrentIndex(unset);
    QTest::keyClick(table, Qt::Key_Return);
    // Still two, after both a click and Enter on a row without a source.
    QCOMPARE(jumps.size(), 2);
}

void TestEffectiveConfigView::failures_data() {
    QTest::addColumn<QByteArray>("script"); // empty: no ssh at all
    QTest::addColumn<State>("state");
    QTest::addColumn<QString>("status");
    // An empty script makes the test pass a path at which no file was written, so the program
    // cannot be started at all.
    QTest::newRow("missing") << QByteArray() << State::SshMissing
                             << u"Effectieve configuratie niet beschikbaar: ssh is niet geïnstalleerd."_qs;
    // With exec the shell is replaced by sleep, so ending the process at the timeout ends the
    // sleep itself and leaves no child holding the output open.
    QTest::newRow("slow") << QByteArray("exec sleep 30\n") << State::Failed
                          << u"Effectieve configuratie niet beschikbaar: ssh -G gaf geen antwoord binnen de tijd."_qs;
    // The script names its $3, the path of the temporary copy, as ssh does in its own messages.
    // The status must show a description of the unsaved text in its place, since that path means
    // nothing to the user. ssh exits with 255 on an error.
    QTest::newRow("rejected") << QByteArray("echo \"$3 line 2: Bad port 'x'.\" >&2\nexit 255\n") << State::Failed
                              << u"OpenSSH weigert de configuratie: de niet-opgeslagen tekst line 2: Bad port 'x'."_qs;
}

void TestEffectiveConfigView::failures() {
    QFETCH(QByteArray, script);
    QFETCH(State, state);
    QFETCH(QString, status);
    Pane pane;
    // The time limit is cut to half a second, so the script that sleeps 30 seconds is given up on
    // well within the ten seconds waited for the state.
    pane.make(script.isEmpty() ? pane.home.filePath(u"bin/no-ssh"_qs)
                               : writeFakeSsh(pane.home, QString::fromLatin1(QTest::currentDataTag()), script),
              std::chrono::milliseconds(500));
    pane.view->setHost(u"a"_qs, u"Host a\n  Port x\n"_qs, pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), state, 10000);
    QLabel* message = pane.label("effectiveConfigMessageLabel");
    QVERIFY(message && message->isVisible());
    QCOMPARE(message->text(), status);
    QCOMPARE(pane.view->statusText(), status);
    // No rows may remain after a failure, so that no values are shown that the message
    // contradicts.
    QCOMPARE(pane.view->model()->rowCount(), 0);
    QVERIFY(find<QPushButton>(pane.view.get(), u"effectiveConfigRetryButton"_qs)->isVisible());
    checkControlsNamed(pane.view.get());

    // Trying again runs again and ends the same way.
    QSignalSpy states(pane.view.get(), &EffectiveConfigView::stateChanged);
    find<QPushButton>(pane.view.get(), u"effectiveConfigRetryButton"_qs)->click();
    QCOMPARE(pane.view->state(), State::Running);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), state, 10000);
    // The spy was created after the first failure, so it sees only the retry: Running, and then
    // the same end state again.
    QCOMPARE(states.size(), 2);
}

void TestEffectiveConfigView::newHostReplacesTheRunningOne() {
    Pane pane;
    // Slow for "slow" only; prints the name it was asked for as the user.
    pane.make(writeFakeSsh(pane.home, u"by-name"_qs, "case \"$5\" in slow) sleep 30;; esac\necho \"user $5\"\n"));
    // Sleeps 30 seconds, longer than both the default time limit and the ten seconds waited below.
    // A Ready within that wait can therefore only come from the second host.
    pane.view->setHost(u"slow"_qs, u"Host *\n"_qs, pane.configPath(), true);
    QCOMPARE(pane.view->state(), State::Running);
    pane.view->setHost(u"fast"_qs, u"Host *\n"_qs, pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 10000);
    QCOMPARE(pane.view->alias(), u"fast"_qs);
    // The script prints the name it was called with, so this shows that the result belongs to the
    // new host and not merely that the alias was updated.
    QCOMPARE(pane.row(u"user"_qs)->value, u"fast"_qs);
}

void TestEffectiveConfigView::editsOfTheSameHostAreGathered() {
    Pane pane;
    // Gets one line per run for the host. The run with `-F none`, by which ssh reads no
    // configuration file, leaves the script before it writes the line, so it does not disturb the
    // count.
    const QString record = pane.home.filePath(u"runs"_qs);
    // Records every run for the host (not the defaults run) and prints the Port of the copy it read,
    // and the permission bits of the copy and its folder.
    pane.make(writeFakeSsh(pane.home, u"recording"_qs,
                           "[ \"$3\" = none ] && exit 0\n"
                           "echo run >> '" +
                               record.toUtf8() +
                               "'\n"
                               "sed -n 's/^ *Port /port /p' \"$3\"\n"
                               "echo \"mode $(stat -c %a \"$3\") $(stat -c %a \"$(dirname \"$3\")\")\"\n"));
    // Long enough for the five calls in the loop below to fall within one delay, and short enough
    // to keep the test quick.
    pane.view->setEditDelay(std::chrono::milliseconds(200));
    pane.view->setHost(u"a"_qs, u"Host a\n  Port 1\n"_qs, pane.configPath(), true);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 10000);
    // What the pane shows the moment it runs again.
    QString shownWhileRunning;
    // The state is looked at inside the signal, because by the time a polling wait notices
    // anything the quick script may have finished and the indicator may be hidden again.
    connect(pane.view.get(), &EffectiveConfigView::stateChanged, pane.view.get(), [&](State state) {
        if (state == State::Running)
            shownWhileRunning = u"table %1, indicator %2, port %3"_qs.arg(
                pane.table()->isVisible() ? u"shown"_qs : u"hidden"_qs,
                find<QProgressBar>(pane.view.get(), u"effectiveConfigRefreshIndicator"_qs)->isVisible() ? u"shown"_qs
                                                                                                        : u"hidden"_qs,
                pane.row(u"port"_qs) ? pane.row(u"port"_qs)->value : QString());
    });
    for (int port = 2; port <= 6; ++port)
        pane.view->setHost(u"a"_qs, u"Host a\n  Port %1\n"_qs.arg(port), pane.configPath(), true);
    QCOMPARE(pane.view->state(), State::Ready); // the last result stays while typing
    // and while ssh runs again, with a sign that it is being brought up to date.
    QTRY_VERIFY(!shownWhileRunning.isEmpty());
    QCOMPARE(shownWhileRunning, u"table shown, indicator shown, port 1"_qs);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 10000);
    QCOMPARE(pane.row(u"port"_qs)->value, u"6"_qs);
    // The script prints "mode 600 700": the first word becomes the key and the rest the value. 600
    // is the copy, readable and writable by its owner only, and 700 is its folder.
    QCOMPARE(pane.row(u"mode"_qs)->value, u"600 700"_qs); // the unsaved text is the user's alone
    QVERIFY(!find<QProgressBar>(pane.view.get(), u"effectiveConfigRefreshIndicator"_qs)->isVisible());
    // One run for port 1 and one for the five edits together, which read port 6. Ports 2 to 5 were
    // never run.
    QCOMPARE(ScratchHome::readFile(record), QByteArray("run\nrun\n"));
    // The same call again changes nothing.
    pane.view->setHost(u"a"_qs, u"Host a\n  Port 6\n"_qs, pane.configPath(), true);
    // Longer than the 200 ms edit delay, so a run wrongly planned by the repeated call would have
    // had time to start and leave its line.
    QTest::qWait(300);
    QCOMPARE(ScratchHome::readFile(record), QByteArray("run\nrun\n"));
}

void TestEffectiveConfigView::matchExecWaitsForConsent_data() {
    QTest::addColumn<QByteArray>("onDisk");   // ~/.ssh/config; empty: no file
    QTest::addColumn<QByteArray>("included"); // ~/.ssh/exec.conf; empty: no file
    QTest::addColumn<QString>("given");       // the text the owner passes
    QTest::addColumn<bool>("unsaved");
    QTest::addColumn<QString>("undecidedIn"); // the file of the Match line our evaluation names; empty: none
    // The fake ssh does not read the configuration, so the command is not carried out in any of
    // these rows. What counts is whether the pane notices the line before it starts the program.
    const QByteArray exec = "Match host a exec \"touch /tmp/never\"\n  User x\n";
    const QByteArray include = "Include exec.conf\n";
    QTest::newRow("unsaved text") << QByteArray() << QByteArray() << QString::fromUtf8(exec) << true << u"config"_qs;
    QTest::newRow("saved file") << exec << QByteArray() << QString::fromUtf8(exec) << false << u"config"_qs;
    // The main text holds only an Include and the Match line is in the other file, so the check
    // has to follow includes and not just search the text it is given.
    QTest::newRow("saved include") << include << exec << QString::fromUtf8(include) << false << u"exec.conf"_qs;
    QTest::newRow("unsaved include") << QByteArray() << exec << QString::fromUtf8(include) << true << u"exec.conf"_qs;
    // Another program added the line to the saved file: what ssh would read decides.
    QTest::newRow("changed on disk") << exec << QByteArray() << u"Host a\n  User x\n"_qs << false << QString();
}

void TestEffectiveConfigView::matchExecWaitsForConsent() {
    QFETCH(QByteArray, onDisk);
    QFETCH(QByteArray, included);
    QFETCH(QString, given);
    QFETCH(bool, unsaved);
    QFETCH(QString, undecidedIn);
    Pane pane;
    if (!onDisk.isEmpty())
        pane.home.writeSsh(u"config"_qs, onDisk);
    if (!included.isEmpty())
        pane.home.writeSsh(u"exec.conf"_qs, included);
    // The script writes its arguments here before it does anything else, for the defaults run too.
    // As long as the file does not exist, no run of either kind has taken place.
    const QString record = pane.home.filePath(u"ran"_qs);
    pane.make(writeFakeSsh(pane.home, u"recording"_qs,
                           "echo \"$@\" >> '" + record.toUtf8() +
                               "'\n"
                               "if [ \"$3\" = none ]; then echo 'user tester'; else echo 'user x'; fi\n"));
    QSignalSpy asked(pane.view.get(), &EffectiveConfigView::execConsentRequested);

    pane.view->setHost(u"a"_qs, given, pane.configPath(), unsaved);
    QTRY_COMPARE(pane.view->state(), State::NeedsConsent);
    auto* consent = find<QPushButton>(pane.view.get(), u"effectiveConfigConsentButton"_qs);
    QVERIFY(consent && consent->isVisible());
    QCOMPARE(consent->text(), u"Toch uitvoeren…"_qs);
    QVERIFY(pane.label("effectiveConfigConsentLabel")->text().contains(u"Match exec"_qs));
    checkControlsNamed(pane.view.get());
    // Gives a run that was started too early the time to leave its trace; checking at once could
    // pass before the script got that far.
    QTest::qWait(100);
    QVERIFY(!QFile::exists(record));

    // The button only asks; the answer comes from the owner.
    consent->click();
    QCOMPARE(asked.size(), 1);
    QCOMPARE(pane.view->state(), State::NeedsConsent);
    QVERIFY(!QFile::exists(record));

    // Consent alone starts the run, with no second setHost(): the pane has kept the host and text
    // it was waiting with.
    pane.view->setExecConsented(true);
    QCOMPARE(pane.view->state(), State::Running);
    QTRY_COMPARE_WITH_TIMEOUT(pane.view->state(), State::Ready, 10000);
    QVERIFY(QFile::exists(record));
    QCOMPARE(pane.row(u"user"_qs)->value, u"x"_qs);
    // In the "changed on disk" row the text passed has no Match line, so our evaluation of that
    // text has nothing undecided to name.
    if (undecidedIn.isEmpty())
        return;
    // Our own evaluation does not run the command: it names the block it could not decide.
    QCOMPARE(pane.row(u"user"_qs)->undecidedBy, QList<ConfigSource>{(ConfigSource{pane.home.sshPath(undecidedIn), 1})});
    // When a block could not be decided, it is unknown which line set the value, so the column
    // says so instead of naming a line that may be wrong.
    const QModelIndex source = pane.shown(u"user"_qs, EffectiveConfigModel::SourceColumn);
    QCOMPARE(source.data().toString(), u"niet geëvalueerd"_qs);
    QVERIFY(source.data(Qt::ToolTipRole).toString().contains(u"niet geëvalueerd"_qs));
}

// Supplies main() with the QApplication that widgets need. The moc file is included after it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestEffectiveConfigView)
#include "test_effective_config_view.moc"
