// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

// Renders the main window with a sample home directory to PNG files, for the documentation. The picture of
// the effective configuration runs the real ssh -G on the sample file in the scratch home.
// Usage: torvane_screenshots <fixture dir with config and known_hosts> <output dir> [--dark] [--suffix S]
//        [--size WxH] [--english]
// --dark renders with a dark palette; --suffix is added to every picture's name (before ".png");
// --english renders the English interface (the language chosen in Preferences, as a user would);
// the scale comes from the environment (QT_SCALE_FACTOR=2 renders at 200 %).
// Run it on the offscreen platform (scripts/screenshots.sh does); it never touches the real ~/.ssh.

#include "app_composition.h"
#include "app_icon.h"
#include "backups_dialog.h"
#include "effective_config_view.h"
#include "language_choice.h"
#include "main_window.h"
#include "ssh_config_view_model.h"
#include "ui_style.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QPalette>
#include <QSettings>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyleFactory>
#include <QTableView>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) {
        QApplication::processEvents();
        QThread::msleep(20);
    }
}

bool save(QWidget& window, const QString& path) {
    settle();
    const bool ok = window.grab().save(path, "PNG");
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << path << '\n';
    return ok;
}

// Waits until the effective configuration pane shows the values ssh -G printed; false when it shows
// anything else after `timeout` (no ssh, a failure) or stops in another state.
bool waitForEffectiveValues(QWidget& window, std::chrono::milliseconds timeout) {
    auto* pane = window.findChild<EffectiveConfigView*>(QStringLiteral("effectiveConfigView"));
    if (!pane)
        return false;
    const QDeadlineTimer deadline(timeout);
    while (pane->state() != EffectiveConfigView::State::Ready && !deadline.hasExpired()) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(10);
    }
    if (pane->state() == EffectiveConfigView::State::Ready)
        return true;
    QTextStream(stderr) << "the effective configuration did not appear: " << pane->statusText() << '\n';
    return false;
}

// Backups of a few earlier saves beside the sample files, made hours and days ago, for the picture
// of the backups window.
bool writeSampleBackups(const QDir& ssh) {
    const auto read = [&ssh](const QString& name) {
        QFile file(ssh.filePath(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString config = read(QStringLiteral("config"));
    const QString knownHosts = read(QStringLiteral("known_hosts"));
    QString renumbered = config;
    renumbered.replace(QStringLiteral("HostName 10.20.0.11"), QStringLiteral("HostName 10.20.0.10"));
    const QString withBuildHost =
        renumbered + QStringLiteral("\n# Group: werk\nHost build-old\n    HostName 10.20.0.40\n    User ci\n");
    const QString beforeHome = config.left(config.indexOf(QStringLiteral("# Group: thuis")));
    const struct {
        const char* name;
        qint64 minutesAgo;
        QString text;
    } backups[] = {
        {"config", 35, config},
        {"config", 3 * 60, renumbered},
        {"config", 26 * 60, withBuildHost},
        {"config", 9 * 24 * 60, beforeHome},
        {"known_hosts", 2 * 60, knownHosts.section(u'\n', 0, 3) + u'\n'},
    };
    const QDateTime now = QDateTime::currentDateTime();
    int tag = 0x3A7C19E0;
    for (const auto& backup : backups) {
        const QString name = QLatin1String(backup.name) + QStringLiteral(".backup-") +
                             now.addSecs(-60 * backup.minutesAgo).toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) +
                             u'-' + QString::number(tag++, 16).toUpper();
        QFile file(ssh.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(backup.text.toUtf8()) < 0)
            return false;
    }
    return true;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    bool dark = false;
    bool english = false;
    QString suffix;
    QSize size(1280, 800);
    QStringList positional;
    for (qsizetype i = 1; i < args.size(); ++i) {
        if (args.at(i) == u"--dark")
            dark = true;
        else if (args.at(i) == u"--english")
            english = true;
        else if (args.at(i) == u"--suffix" && i + 1 < args.size())
            suffix = args.at(++i);
        else if (args.at(i) == u"--size" && i + 1 < args.size()) {
            const QStringList parts = args.at(++i).split(u'x');
            size = QSize(parts.value(0).toInt(), parts.value(1).toInt());
        } else
            positional.append(args.at(i));
    }
    if (positional.size() != 2 || size.isEmpty()) {
        QTextStream(stderr) << "usage: torvane_screenshots <fixture dir> <output dir> [--dark] [--suffix S] "
                               "[--size WxH] [--english]\n";
        return 2;
    }
    const QDir fixture(positional.at(0));
    const QDir output(positional.at(1));
    if (dark) {
        QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setPalette(ui::darkDesktopPalette());
    }
    const auto picture = [&](const char* name) {
        return output.filePath(QLatin1String(name) + suffix + QStringLiteral(".png"));
    };

    configureApplicationIdentity();
    QApplication::setWindowIcon(applicationIcon());
    // The offscreen platform has no desktop theme; use the standard one when it is installed.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == u"hicolor") {
        QStringList searchPaths = QIcon::themeSearchPaths();
        for (const QString& data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
            searchPaths.append(data + QStringLiteral("/icons"));
        QIcon::setThemeSearchPaths(searchPaths);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }

    QTemporaryDir home;
    if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral(".ssh")))
        return 1;
    for (const char* name : {"config", "known_hosts"}) {
        const QString source = fixture.filePath(QLatin1String(name));
        if (!QFile::copy(source, home.filePath(QStringLiteral(".ssh/") + QLatin1String(name)))) {
            QTextStream(stderr) << "missing fixture file " << source << '\n';
            return 1;
        }
    }
    output.mkpath(QStringLiteral("."));

    AppCompositionOptions options;
    options.home = home.path();
    options.settingsFile = home.filePath(QStringLiteral("settings.ini"));
    if (english) // remembered, as after a choice in Preferences: composing the state applies it
        QSettings(options.settingsFile, QSettings::IniFormat)
            .setValue(SettingsStore::languageKey, LanguageChoice::settingValue(LanguageChoice::Language::english));
    const auto viewModel = composeViewModel(options);

    MainWindow window(viewModel.get());
    window.resize(size);
    window.show();

    // A host with common and extra options shows most of the form.
    for (const SSHHost& host : viewModel->document().hosts) {
        if (host.patterns.value(0) == u"bastion")
            viewModel->setSelectedHostID(host.id);
    }

    bool ok = true;
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    // Both pictures of the tab show ssh's own values in the pane under the form; the second gives them room.
    const bool effectiveValues = waitForEffectiveValues(window, std::chrono::seconds(15));
    ok &= effectiveValues;
    ok &= save(window, picture("main-window-structured"));
    if (auto* splitter = window.findChild<QSplitter*>(QStringLiteral("structuredSplitter")))
        splitter->setSizes({splitter->height() / 2, splitter->height() / 2});
    if (effectiveValues)
        ok &= save(window, picture("main-window-effective"));
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    ok &= save(window, picture("main-window-raw"));
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);
    const QList<KnownHostEntry> entries = viewModel->filteredKnownHostEntries();
    if (!entries.isEmpty())
        viewModel->setSelectedKnownHostEntryID(entries.first().id);
    ok &= save(window, picture("main-window-known-hosts"));

    const QDir ssh(home.filePath(QStringLiteral(".ssh")));
    if (writeSampleBackups(ssh)) {
        const auto never = [] { return false; };
        BackupsDialog backups(
            {{ssh.filePath(QStringLiteral("config")), BackupFileKind::config, never, [](const QString&) {}},
             {ssh.filePath(QStringLiteral("known_hosts")), BackupFileKind::knownHosts, never, [](const QString&) {}}},
            std::make_shared<BackupStore>(std::make_shared<LocalFileManager>()), viewModel->userDefaults(), &window);
        backups.resize(size.width() * 3 / 4, size.height() * 9 / 16);
        backups.show();
        if (auto* table = backups.findChild<QTableView*>(QStringLiteral("backupsTable")))
            table->selectRow(1);
        ok &= save(backups, picture("backups"));
    } else {
        ok = false;
    }
    if (suffix.isEmpty())
        ok &= drawAppIcon(256).save(output.filePath(QStringLiteral("app-icon.png")), "PNG");
    return ok ? 0 : 1;
}
