// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QListView>

// The sidebar's host list. Every keystroke in the host form changes one row's data; QListView lays
// out all rows again on any data change, which costs time in proportion to the number of hosts.
// With uniform item sizes a data change cannot move a row, so only the changed rows are repainted.
class HostListView : public QListView {
    Q_OBJECT
public:
    using QListView::QListView;

protected:
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight,
                     const QList<int>& roles = QList<int>()) override;
    // The rows' texts follow the language: the model is no widget and hears of the change only here.
    void changeEvent(QEvent* event) override;
};
