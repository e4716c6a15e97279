#include "known_hosts_view.h"

#include "ssh_config_view_model.h"

#include <QVBoxLayout>

struct KnownHostsView::Private {
    SSHConfigViewModel* viewModel = nullptr;
};

KnownHostsView::KnownHostsView(SSHConfigViewModel* viewModel, QWidget* parent) : QWidget(parent), d(new Private) {
    d->viewModel = viewModel;
    setObjectName(QStringLiteral("knownHostsView"));
    new QVBoxLayout(this);
}

KnownHostsView::~KnownHostsView() = default;
