// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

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

    // "Verwijder alle sleutels van host…": asks for the name (prefilled with `name`), lists the entries
    // `ssh-keygen -R` would remove and removes them on confirmation. Window-modal on `parent`'s window;
    // needs no KnownHostsView, so that other parts of the window can offer it before the tab was shown.
    static void askToRemoveHostKeys(SSHConfigViewModel* viewModel, QWidget* parent, const QString& name);

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
