#include "preferences_view.h"

#include "ssh_config_view_model.h"

#include <QVBoxLayout>

struct PreferencesView::Private {
    SSHConfigViewModel* viewModel = nullptr;
};

PreferencesView::PreferencesView(SSHConfigViewModel* viewModel, QWidget* parent) : QWidget(parent), d(new Private) {
    d->viewModel = viewModel;
    setObjectName(QStringLiteral("preferencesView"));
    new QVBoxLayout(this);
}

PreferencesView::~PreferencesView() = default;

PreferencesDialog::PreferencesDialog(SSHConfigViewModel* viewModel, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("preferencesDialog"));
    setWindowTitle(tr("Preferences"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new PreferencesView(viewModel, this));
}
