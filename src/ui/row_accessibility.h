#pragma once

#include <QIdentityProxyModel>

// The host list rows as assistive technology reads them: the same rows, with a spoken text that says
// in words what the row shows only by colour (a disabled host) or beside the title (its groups).
// Rows, order and every other role are the source's. (The known_hosts list model says its own.)
class HostRowAccessibility : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
