// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The background ssh -G run behind the effective-configuration view: real ssh for the values and the
// defaults, fake ones for the ways it goes wrong.

#include "effective_config_runner.h"
#include "openssh_test_support.h"

#include <QSignalSpy>
#include <QStandardPaths>

using namespace openssh_test;

// Exercises the runner that asks ssh -G for one alias and reports through the signals finished,
// failed and consentNeeded. Each start call yields a request number that comes back in the result,
// which lets a caller tell an outdated answer from the current one. Real ssh supplies values and
// defaults, while small scripts stand in for it to time out, to fail or to record how they were
// called. In those scripts the third argument is the configuration path and the fifth is the host.
// A configuration with Match exec is not run until the caller has consented.
Q_DECLARE_METATYPE(EffectiveConfigOutput)
Q_DECLARE_METATYPE(EffectiveConfigFailure)

class TestEffectiveConfigRunner : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void unsavedTextShowsValuesAndWhatDiffers();
    void savedFileWithRelativeInclude();
    void failures_data();
    void failures();
    void matchExecNeedsConsent();
    void newRunReplacesTheOldOne();
    void asyncRunPreparesOffTheCallingThread();

private:
    // One home serves all tests, so each fake and record file has a name of its own.
    QTemporaryDir m_home;
};

void TestEffectiveConfigRunner::initTestCase() {
    // Both types travel as signal arguments that QSignalSpy keeps in a QVariant, which needs them
    // registered.
    qRegisterMetaType<EffectiveConfigOutput>();
    qRegisterMetaType<EffectiveConfigFailure>();
    QVERIFY2(!QStandardPaths::findExecutable(u"ssh"_qs).isEmpty(), "the OpenSSH client must be installed");
    QVERIFY(m_home.isValid());
    writeFile(m_home.filePath(u".ssh/conf.d/a.conf"_qs), "Host inc\n  User included\n");
}

// Groups the output by key. Values keep the order of the lines, so a repeated option gives a list,
// and the flag is the one of the last line for that key.
static QMap<QString, std::pair<QStringList, bool>> collect(const EffectiveConfigOutput& output) {
    QMap<QString, std::pair<QStringList, bool>> map;
    for (const EffectiveConfigLine& line : output.lines) {
        // The first use of a key inserts an empty list, to which the value is appended.
        map[line.key].first.append(line.value);
        map[line.key].second = line.differsFromDefault;
    }
    return map;
}

void TestEffectiveConfigRunner::unsavedTextShowsValuesAndWhatDiffers() {
    EffectiveConfigRunner runner(u"ssh"_qs, m_home.path(), std::chrono::seconds(20));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    quint64 request = 0;
    // The request number is written through the last argument, while the return value tells
    // whether a run began.
    QCOMPARE(runner.runOnText(u"web"_qs, u"Host web\n  Port 2222\n  User bob\n  Compression no\n"_qs, false, &request),
             EffectiveConfigRunner::Start::Started);
    QVERIFY(finished.wait(20000));
    const auto output = finished.first().first().value<EffectiveConfigOutput>();
    QCOMPARE(output.request, request);
    QCOMPARE(output.alias, u"web"_qs);
    QVERIFY(output.defaultsKnown);
    const auto values = collect(output);
    // Port 2222 is not the default 22, so the flag is true.
    QCOMPARE(values.value(u"port"_qs), std::pair(QStringList{u"2222"_qs}, true));
    QCOMPARE(values.value(u"user"_qs), std::pair(QStringList{u"bob"_qs}, true));
    // Set, but to what ssh uses anyway.
    QCOMPARE(values.value(u"compression"_qs), std::pair(QStringList{u"no"_qs}, false));
    // Without a HostName ssh uses the alias itself, so "web" counts as the default here and not as
    // a difference.
    QCOMPARE(values.value(u"hostname"_qs), std::pair(QStringList{u"web"_qs}, false));
    // Only the flag is compared, because the list of default key files depends on the installed
    // ssh.
    QCOMPARE(values.value(u"identityfile"_qs).second, false);
}

void TestEffectiveConfigRunner::savedFileWithRelativeInclude() {
    const QString config = writeFile(m_home.filePath(u".ssh/config"_qs), "Include conf.d/*.conf\n");
    EffectiveConfigRunner runner(u"ssh"_qs, m_home.path(), std::chrono::seconds(20));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    // The result of the call is not checked here, since the finished signal below already proves
    // that the run started.
    runner.runOnFile(u"inc"_qs, config, false);
    QVERIFY(finished.wait(20000));
    // The user can only be "included" if the relative path was resolved against .ssh in the
    // scratch home.
    QCOMPARE(collect(finished.first().first().value<EffectiveConfigOutput>()).value(u"user"_qs),
             std::pair(QStringList{u"included"_qs}, true));

    // The same text, unsaved, includes the same file.
    runner.runOnText(u"inc"_qs, u"Include conf.d/*.conf\n"_qs, false);
    // The same spy is used again. It waits for a new signal, and last() then picks the second
    // result.
    QVERIFY(finished.wait(20000));
    QCOMPARE(collect(finished.last().first().value<EffectiveConfigOutput>()).value(u"user"_qs).first,
             QStringList{u"included"_qs});
}

void TestEffectiveConfigRunner::failures_data() {
    QTest::addColumn<QByteArray>("script"); // empty: no ssh at all
    // The enum travels as an int, so the table needs no column type of its own for it.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("status");
    QTest::newRow("missing") << QByteArray() << int(EffectiveConfigFailure::Kind::SshMissing)
                             << u"Effectieve configuratie niet beschikbaar: ssh is niet geïnstalleerd."_qs;
    // With exec, sleep takes the place of the shell, so stopping the process stops the sleep as
    // well and leaves no child behind.
    QTest::newRow("slow") << QByteArray("exec sleep 30\n") << int(EffectiveConfigFailure::Kind::Timeout)
                          << u"Effectieve configuratie niet beschikbaar: ssh -G gaf geen antwoord binnen de tijd."_qs;
    // The script names the file it was given in its message. The expected status has words for the
    // unsaved text in place of that path, so the user does not see the name of a temporary copy.
    QTest::newRow("failing") << QByteArray("echo \"$3 line 2: Bad port 'x'.\" >&2\nexit 255\n")
                             << int(EffectiveConfigFailure::Kind::Rejected)
                             << u"OpenSSH weigert de configuratie: de niet-opgeslagen tekst line 2: Bad port 'x'."_qs;
}

void TestEffectiveConfigRunner::failures() {
    QFETCH(QByteArray, script);
    QFETCH(int, kind);
    QFETCH(QString, status);
    // An empty script gives a path at which nothing exists. The other rows use their tag as the
    // file name, for example bin/slow, so they do not overwrite each other.
    const QString program =
        script.isEmpty()
            ? m_home.filePath(u"bin/no-ssh"_qs)
            : writeFakeSsh(m_home.filePath(u"bin/" + QString::fromLatin1(QTest::currentDataTag())), script);
    // Half a second is far below the 30 seconds of the slow fake, so that row ends in a timeout.
    EffectiveConfigRunner runner(program, m_home.path(), std::chrono::milliseconds(500));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    QSignalSpy failed(&runner, &EffectiveConfigRunner::failed);
    quint64 request = 0;
    runner.runOnText(u"a"_qs, u"Host a\n  Port x\n"_qs, false, &request);
    // The spy waits for a signal sent from now on, so even a missing program must be reported from
    // the event loop and not from within the call.
    QVERIFY(failed.wait(10000));
    const auto failure = failed.first().first().value<EffectiveConfigFailure>();
    QCOMPARE(int(failure.kind), kind);
    QCOMPARE(failure.request, request);
    QCOMPARE(failure.statusText(), status);
    QVERIFY(!runner.isRunning());
    // Leaves time for a second signal, since a run must end in exactly one of the two.
    QTest::qWait(50);
    QCOMPARE(finished.size(), 0);
    QCOMPARE(failed.size(), 1);
}

void TestEffectiveConfigRunner::matchExecNeedsConsent() {
    const QString record = m_home.filePath(u"ran"_qs);
    // A record left in the shared home would look like a run that never took place.
    QFile::remove(record);
    // Each call appends its arguments to the record, so the mere existence of that file shows that
    // the program was started.
    const QString fake =
        writeFakeSsh(m_home.filePath(u"bin/recording"_qs), "echo \"$@\" >> '" + record.toUtf8() + "'\necho 'user x'\n");
    EffectiveConfigRunner runner(fake, m_home.path(), std::chrono::seconds(10));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    // The condition is negated, written with a capital and placed behind another one, and it still
    // has to be recognised.
    const QString text = u"Match host a !Exec \"rm -rf /tmp/x\"\n  User x\n"_qs;
    QCOMPARE(runner.runOnText(u"a"_qs, text, false), EffectiveConfigRunner::Start::NeedsConsent);
    const QString saved = writeFile(m_home.filePath(u"exec.config"_qs), text);
    // The file on disk is searched for the command just like unsaved text.
    QCOMPARE(runner.runOnFile(u"a"_qs, saved, false), EffectiveConfigRunner::Start::NeedsConsent);
    QTest::qWait(100);
    QVERIFY(!QFile::exists(record));
    QCOMPARE(finished.size(), 0);

    // With consent given, the same file that was refused above is run.
    QCOMPARE(runner.runOnFile(u"a"_qs, saved, true), EffectiveConfigRunner::Start::Started);
    QVERIFY(finished.wait(10000));
    QVERIFY(QFile::exists(record));
}

void TestEffectiveConfigRunner::newRunReplacesTheOldOne() {
    // The fake is slow for "slow" and quick otherwise: only the second run may report.
    const QString fake =
        writeFakeSsh(m_home.filePath(u"bin/selective"_qs), "case \"$5\" in slow) sleep 3;; esac\necho \"host $5\"\n");
    EffectiveConfigRunner runner(fake, m_home.path(), std::chrono::seconds(10));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    QSignalSpy failed(&runner, &EffectiveConfigRunner::failed);
    quint64 first = 0, second = 0;
    runner.runOnText(u"slow"_qs, u"Host *\n"_qs, false, &first);
    runner.runOnText(u"quick"_qs, u"Host *\n"_qs, false, &second);
    // Request numbers grow with each call, so a higher number means a later request.
    QVERIFY(second > first);
    QVERIFY(finished.wait(10000));
    // A signal from the replaced run that was already queued would arrive during this wait.
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failed.size(), 0);
    const auto output = finished.first().first().value<EffectiveConfigOutput>();
    QCOMPARE(output.request, second);
    QCOMPARE(output.alias, u"quick"_qs);
}

void TestEffectiveConfigRunner::asyncRunPreparesOffTheCallingThread() {
    const QString record = m_home.filePath(u"ran-async"_qs);
    QFile::remove(record);
    // Records each run for a host and tells what the copy it read looks like.
    const QString fake = writeFakeSsh(m_home.filePath(u"bin/async"_qs),
                                      "[ \"$3\" = none ] && exit 0\n"
                                      "echo \"$5\" >> '" +
                                          record.toUtf8() +
                                          "'\n"
                                          "echo \"copy $3\"\n"
                                          "sed -n 's/^Include /include /p' \"$3\"\n"
                                          "echo \"mode $(stat -c %a \"$3\") $(stat -c %a \"$(dirname \"$3\")\")\"\n");
    EffectiveConfigRunner runner(fake, m_home.path(), std::chrono::seconds(10));
    QSignalSpy finished(&runner, &EffectiveConfigRunner::finished);
    QSignalSpy failed(&runner, &EffectiveConfigRunner::failed);
    QSignalSpy consent(&runner, &EffectiveConfigRunner::consentNeeded);

    // Match exec, in the text or in the saved file: asked for, nothing run.
    const QString exec = u"Match host a exec \"true\"\n  User x\n"_qs;
    // The asynchronous call returns the request number directly, and the need for consent arrives
    // later as a signal.
    const quint64 textRequest = runner.runOnTextAsync(u"a"_qs, exec, false);
    // Preparation counts as running, although no ssh process has been started yet.
    QVERIFY(runner.isRunning());
    QCOMPARE(consent.size(), 0); // the answer comes from the event loop
    QVERIFY(consent.wait(10000));
    // The signal names the request and the alias, so the caller knows which run to repeat with
    // consent.
    QCOMPARE(consent.last(), (QVariantList{textRequest, u"a"_qs}));
    QVERIFY(!runner.isRunning());
    const QString saved = writeFile(m_home.filePath(u"exec-async.config"_qs), exec);
    const quint64 fileRequest = runner.runOnFileAsync(u"a"_qs, saved, false);
    QVERIFY(consent.wait(10000));
    QCOMPARE(consent.last(), (QVariantList{fileRequest, u"a"_qs}));
    // The record is looked for after a short wait, so a process started by mistake has time to
    // leave its trace.
    QTest::qWait(50);
    QVERIFY(!QFile::exists(record));

    // A newer run makes the one being prepared moot; the copy is private, anchored, and goes with its run.
    runner.runOnTextAsync(u"first"_qs, u"Include conf.d/*.conf\n"_qs, false);
    // This call comes while the first is still being prepared, so the first must end without a
    // signal and without a process.
    const quint64 second = runner.runOnTextAsync(u"second"_qs, u"Include conf.d/*.conf\n"_qs, false);
    QVERIFY(finished.wait(10000));
    QTest::qWait(100);
    QCOMPARE(finished.size(), 1);
    QCOMPARE(failed.size(), 0);
    const auto output = finished.first().first().value<EffectiveConfigOutput>();
    QCOMPARE(output.request, second);
    QCOMPARE(output.alias, u"second"_qs);
    // The lines printed by the fake are parsed like those of ssh. The first word becomes the key,
    // so "mode 600 700" is found under "mode".
    const auto values = collect(output);
    // The fake prints the Include line of the copy it read. The relative pattern has become a
    // quoted absolute path under .ssh, because the copy lies elsewhere and must still include the
    // same files.
    QCOMPARE(values.value(u"include"_qs).first, QStringList{u'"' + m_home.filePath(u".ssh/conf.d/*.conf"_qs) + u'"'});
    // Mode 600 belongs to the copy and 700 to its directory, so other users can read neither.
    QCOMPARE(values.value(u"mode"_qs).first, QStringList{u"600 700"_qs});
    // The path came from the fake while the copy existed. By now the runner must have removed it.
    QVERIFY(!QFile::exists(values.value(u"copy"_qs).first.value(0)));
    QFile ran(record);
    QVERIFY(ran.open(QIODevice::ReadOnly));
    // The run that asks for the defaults gets "none" as its file and leaves before recording, so
    // the single line proves that ssh was started for "second" and not for "first" or the exec
    // texts.
    QCOMPARE(ran.readAll(), QByteArray("second\n"));

    // With consent the exec configuration runs, from the saved file itself.
    runner.runOnFileAsync(u"a"_qs, saved, true);
    QVERIFY(finished.wait(10000));
    // The fake reports the path it was given. For a saved file that is the file itself, not a
    // temporary copy.
    QCOMPARE(collect(finished.last().first().value<EffectiveConfigOutput>()).value(u"copy"_qs).first,
             QStringList{saved});
}

QTEST_GUILESS_MAIN(TestEffectiveConfigRunner)
#include "test_effective_config_runner.moc"
