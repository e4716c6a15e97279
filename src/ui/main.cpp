#include "app_composition.h"
#include "app_icon.h"
#include "main_window.h"
#include "ssh_config_view_model.h"

#include <QApplication>
#include <QSettings>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplicationIdentity();
    // The icon comes first: composing the editor state loads both files and looks for terminals.
    QApplication::setWindowIcon(applicationIcon());

    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel();
    const std::unique_ptr<QSettings> settings = makeSettings();
    MainWindow window(viewModel.get(), configuredDonationURL());
    window.rememberWindowState(settings.get());
    window.show();
    return QApplication::exec();
}
