#include "app_composition.h"
#include "app_icon.h"
#include "main_window.h"
#include "ssh_config_view_model.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    configureApplicationIdentity();
    // The icon comes first: composing the editor state loads both files and looks for terminals.
    QApplication::setWindowIcon(applicationIcon());

    const std::unique_ptr<SSHConfigViewModel> viewModel = composeViewModel();
    MainWindow window(viewModel.get(), configuredDonationURL());
    window.show();
    return QApplication::exec();
}
