// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// The pre-save check run ahead of the save: a save of the text ssh already accepted in the background
// runs no ssh of its own, and nothing else may borrow that verdict: another text, an edit since, a
// changed included file, a missing ssh. The judge is the installed ssh behind a wrapper that counts
// its runs.

#include "background_config_check.h"
#include "editor_state_fixture.h"

#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>

class TestViewModelCheckVerdicts : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void nothingToSaveEndsTheRunWithoutSsh();
    void acceptedTextIsSavedWithoutAnotherRun();
    void rejectedTextIsNeverWritten_data();
    void rejectedTextIsNeverWritten();
    void editAfterTheCheckIsCheckedAtTheSave();
    void changedIncludeIsCheckedAtTheSave_data();
    void changedIncludeIsCheckedAtTheSave();
    void skippedCheckIsStillSaid_data();
    void skippedCheckIsStillSaid();
};

namespace {

// The fixture's home with a counting ssh in it, and the editor state judging with it.
struct CheckedFixture {
    ViewModelFixture f;
    QString ssh = f.scratch.filePath(QStringLiteral("bin/ssh"));
    QString counter = f.scratch.filePath(QStringLiteral("ssh-runs"));

    explicit CheckedFixture(const QByteArray& config) {
        QDir().mkpath(f.scratch.filePath(QStringLiteral("bin")));
        ViewModelFixture::writeFile(ssh, "#!/bin/sh\necho run >> '" + QFile::encodeName(counter) + "'\nexec '" +
                                             QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("ssh"))) +
                                             "' \"$@\"\n");
        QFile::setPermissions(ssh, QFile::permissions(ssh) | QFileDevice::ExeOwner);
        f.writeConfig(config);
        f.vm = std::make_unique<SSHConfigViewModel>(f.files, f.discovery, f.launcher, f.settings,
                                                    std::make_shared<OpenSSHConfigCheck>(ssh, f.scratch.path()));
        f.vm->backgroundConfigCheck()->setDelay(std::chrono::milliseconds(0));
    }
    SSHConfigViewModel& vm() { return *f.vm; }
    int runs() const { return int(ViewModelFixture::readFile(counter).count('\n')); }
    QByteArray onDisk() const { return ViewModelFixture::readFile(f.configPath()); }

    // The text as the structured side holds it after a Parse of the raw tab; no event is handled, so the
    // background run has not started yet.
    void setDocumentText(const QString& text) {
        vm().setRawText(text);
        vm().setRawTextDirty(true);
        vm().parseRawText();
        vm().setRawTextDirty(false);
    }
    // Waits for the background run of what a save would write now; true when ssh accepted it.
    bool backgroundVerdict() {
        QSignalSpy checked(vm().backgroundConfigCheck(), &BackgroundConfigCheck::checked);
        if (!checked.wait(20000))
            return false;
        // Signals of the edit may have started more than one run; the last one decides.
        while (vm().backgroundConfigCheck()->isPending() && checked.wait(20000)) {
        }
        return checked.last().first().toBool();
    }
};

} // namespace

void TestViewModelCheckVerdicts::init() {
    if (QStandardPaths::findExecutable(QStringLiteral("ssh")).isEmpty())
        QSKIP("ssh is not installed");
}

void TestViewModelCheckVerdicts::nothingToSaveEndsTheRunWithoutSsh() {
    // Loading announces the text; with nothing to save the run ends at once, and says so to whoever waits.
    CheckedFixture c("Host before\n");
    QSignalSpy checked(c.vm().backgroundConfigCheck(), &BackgroundConfigCheck::checked);
    c.vm().backgroundConfigCheck()->textMayHaveChanged();
    QVERIFY(checked.wait(20000));
    QCOMPARE(checked.last().first().toBool(), false);
    QVERIFY(!c.vm().backgroundConfigCheck()->isPending());
    QCOMPARE(c.runs(), 0);
}

void TestViewModelCheckVerdicts::acceptedTextIsSavedWithoutAnotherRun() {
    CheckedFixture c("Host before\n  Port 22\n");
    c.vm().addHost();
    QVERIFY(c.backgroundVerdict());
    const int runs = c.runs();
    QVERIFY(runs >= 1);

    c.vm().saveConfig();
    QVERIFY2(c.vm().statusMessage().startsWith(QStringLiteral("Opgeslagen naar ")), qPrintable(c.vm().statusMessage()));
    QCOMPARE(c.runs(), runs);
    QCOMPARE(QString::fromUtf8(c.onDisk()), c.vm().configTextToSave());
    QVERIFY(!c.vm().documentDirty());
}

void TestViewModelCheckVerdicts::rejectedTextIsNeverWritten_data() {
    QTest::addColumn<bool>("waitForItsOwnRun");
    QTest::newRow("saved at once after an accepted text") << false;
    QTest::newRow("saved after its own background run") << true;
}

void TestViewModelCheckVerdicts::rejectedTextIsNeverWritten() {
    QFETCH(bool, waitForItsOwnRun);
    CheckedFixture c("Host before\n");
    c.setDocumentText(QStringLiteral("Host good\n  Port 2222\n"));
    QVERIFY(c.backgroundVerdict());

    c.setDocumentText(QStringLiteral("Host good\n  Port 2222\n  Frobnicate yes\n"));
    if (waitForItsOwnRun)
        QVERIFY(!c.backgroundVerdict());
    c.vm().saveConfig();
    QVERIFY2(c.vm().statusMessage().startsWith(QStringLiteral("OpenSSH weigert de configuratie: regel 3")),
             qPrintable(c.vm().statusMessage()));
    QVERIFY(c.vm().statusMessage().endsWith(QStringLiteral("Er is niets opgeslagen.")));
    QCOMPARE(c.onDisk(), QByteArray("Host before\n"));
    QVERIFY(c.f.backupsOf(c.f.configPath()).isEmpty());
    QVERIFY(c.vm().documentDirty());
}

void TestViewModelCheckVerdicts::editAfterTheCheckIsCheckedAtTheSave() {
    CheckedFixture c("Host before\n");
    c.vm().addHost();
    QVERIFY(c.backgroundVerdict());
    const int runs = c.runs();

    c.vm().addHost(); // saved before the background run of this text could start
    c.vm().saveConfig();
    QCOMPARE(c.runs(), runs + 1);
    QVERIFY2(c.vm().statusMessage().startsWith(QStringLiteral("Opgeslagen naar ")), qPrintable(c.vm().statusMessage()));
    QCOMPARE(QString::fromUtf8(c.onDisk()), c.vm().configTextToSave());
}

void TestViewModelCheckVerdicts::changedIncludeIsCheckedAtTheSave_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content"); // empty: the file keeps its content and becomes world-writable
    QTest::addColumn<QString>("status");
    QTest::newRow("a bad line in an included file")
        << "conf.d/a.conf" << QByteArray("Host a\n  Frobnicate yes\n") << "a.conf regel 2: Bad configuration option";
    QTest::newRow("a new file the glob finds")
        << "conf.d/b.conf" << QByteArray("Host b\n  Port abc\n") << "b.conf regel 2: Bad port";
    QTest::newRow("a file included by an included file")
        << "deeper.conf" << QByteArray("Wibble 1\n") << "deeper.conf regel 1: Bad configuration option: wibble";
    QTest::newRow("an included file others may write") << "conf.d/a.conf" << QByteArray() << "Bad owner or permissions";
}

void TestViewModelCheckVerdicts::changedIncludeIsCheckedAtTheSave() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(QString, status);
    CheckedFixture c("Include conf.d/*.conf\nHost before\n");
    c.f.scratch.writeSsh(QStringLiteral("deeper.conf"), "Host deeper\n");
    QDir().mkpath(c.f.scratch.sshPath(QStringLiteral("conf.d")));
    c.f.scratch.writeSsh(QStringLiteral("conf.d/a.conf"), "Host a\n  User x\nInclude deeper.conf\n");
    const QByteArray before = c.onDisk();
    c.vm().addHost();
    QVERIFY(c.backgroundVerdict());

    const QString path = c.f.scratch.sshPath(file);
    if (content.isEmpty())
        QVERIFY(QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOther));
    else
        ViewModelFixture::writeFile(path, content);
    c.vm().saveConfig();
    QVERIFY2(c.vm().statusMessage().startsWith(QStringLiteral("OpenSSH weigert de configuratie")),
             qPrintable(c.vm().statusMessage()));
    QVERIFY2(c.vm().statusMessage().contains(status), qPrintable(c.vm().statusMessage()));
    QCOMPARE(c.onDisk(), before);
}

void TestViewModelCheckVerdicts::skippedCheckIsStillSaid_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("removeSsh");
    QTest::addColumn<QString>("status");
    QTest::newRow("Match exec") << "Match exec \"true\"\n  User me\n"
                                << false << "de opdrachten van Match exec zijn daarbij niet uitgevoerd";
    QTest::newRow("ssh gone after its verdict")
        << "Host a\n  Port 2222\n"
        << true << "Controle door OpenSSH overgeslagen: ssh is niet geïnstalleerd.";
}

void TestViewModelCheckVerdicts::skippedCheckIsStillSaid() {
    QFETCH(QString, text);
    QFETCH(bool, removeSsh);
    QFETCH(QString, status);
    CheckedFixture c("Host before\n");
    c.setDocumentText(text);
    QCOMPARE(c.backgroundVerdict(), removeSsh);
    if (removeSsh)
        QVERIFY(QFile::remove(c.ssh));

    c.vm().saveConfig();
    QVERIFY2(c.vm().statusMessage().startsWith(QStringLiteral("Opgeslagen naar ")), qPrintable(c.vm().statusMessage()));
    QVERIFY2(c.vm().statusMessage().contains(status), qPrintable(c.vm().statusMessage()));
}

QTEST_GUILESS_MAIN(TestViewModelCheckVerdicts)
#include "test_view_model_check_verdicts.moc"
