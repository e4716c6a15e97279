#include "host_list_view.h"

void HostListView::dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles) {
    if (uniformItemSizes() && viewMode() == ListMode && topLeft.parent() == rootIndex())
        QAbstractItemView::dataChanged(topLeft, bottomRight, roles);
    else
        QListView::dataChanged(topLeft, bottomRight, roles);
}
