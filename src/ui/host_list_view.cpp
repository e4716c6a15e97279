// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_list_view.h"

#include "host_list_model.h"

#include <QEvent>

// Keeps a change of one row's data cheap by going around QListView's own handling, and passes a
// language change on to the model so that its row texts are renewed.
void HostListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    if (uniformItemSizes() && viewMode() == ListMode && topLeft.parent() == rootIndex())
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}

void HostListView::changeEvent(QEvent* event) {
    // The cast gives null without a model or with another kind.
    if (event->type() == QEvent::LanguageChange)
        if (auto* rows = qobject_cast<HostListModel*>(model()))
            rows->retranslate();
    QListView::changeEvent(event);
}
