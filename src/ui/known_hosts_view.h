#pragma once

#include <QWidget>

class SSHConfigViewModel;

// The "Known Hosts" tab: searchable entry list, detail pane with marker picker and actions, and the
// list of rejected lines.
class KnownHostsView : public QWidget {
    Q_OBJECT
public:
    explicit KnownHostsView(SSHConfigViewModel* viewModel, QWidget* parent = nullptr);
    ~KnownHostsView() override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
