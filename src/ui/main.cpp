#include "app_composition.h"
#include "app_icon.h"
#include "main_window.h"
#include "paint_probe.h"
#include "ssh_config_view_model.h"
#include "startup_trace.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[]) {
    startup_trace::mark("main");
    QApplication app(argc, argv);
    configureApplicationIdentity();
    // The icon comes first: composing the editor state loads both files and looks for terminals.
    QApplication::setWindowIcon(applicationIcon());
    startup_trace::mark("qt-init");

    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel();
    startup_trace::mark("files-loaded");
    const std::unique_ptr<QSettings> settings = makeSettings();
    MainWindow window(viewModel.get(), configuredDonationURL());
    window.rememberWindowState(settings.get());
    startup_trace::mark("window-built");
    startup_trace::markFirstPaint(&window);
    paint_probe::installFromEnvironment();
    window.show();
    startup_trace::mark("shown");
    return QApplication::exec();
}
