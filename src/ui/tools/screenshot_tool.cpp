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
    if (suffix.isEmpty())
        ok &= drawAppIcon(256).save(output.filePath(QStringLiteral("app-icon.png")), "PNG");
    return ok ? 0 : 1;
}
