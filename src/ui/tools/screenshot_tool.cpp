// Renders the main window with a sample home directory to PNG files, for the documentation.
// Usage: torvane_screenshots <fixture dir with config and known_hosts> <output dir>
// Run it on the offscreen platform (scripts/screenshots.sh does); it never touches the real ~/.ssh.

#include "app_composition.h"
#include "app_icon.h"
#include "main_window.h"
#include "ssh_config_view_model.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QStandardPaths>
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3) {
        QTextStream(stderr) << "usage: torvane_screenshots <fixture dir> <output dir>\n";
        return 2;
    }
    const QDir fixture(args.at(1));
    const QDir output(args.at(2));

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
    const auto viewModel = composeViewModel(options);

    MainWindow window(viewModel.get());
    window.resize(1280, 800);
    window.show();

    // A host with common and extra options shows most of the form.
    for (const SSHHost& host : viewModel->document().hosts) {
        if (host.patterns.value(0) == u"bastion")
            viewModel->setSelectedHostID(host.id);
    }

    bool ok = true;
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::structured);
    ok &= save(window, output.filePath(QStringLiteral("main-window-structured.png")));
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::raw);
    ok &= save(window, output.filePath(QStringLiteral("main-window-raw.png")));
    viewModel->setActiveEditorTab(SSHConfigViewModel::EditorTab::knownHosts);
    ok &= save(window, output.filePath(QStringLiteral("main-window-known-hosts.png")));
    ok &= drawAppIcon(256).save(output.filePath(QStringLiteral("app-icon.png")), "PNG");
    return ok ? 0 : 1;
}
