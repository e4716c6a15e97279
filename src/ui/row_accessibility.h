#pragma once

#include <QIdentityProxyModel>

// The list rows as assistive technology reads them: the same rows, with a spoken text that says in
// words what the row shows only by colour or by a small symbol (a disabled host, a hashed or
// commented-out known_hosts entry, its marker). Rows, order and every other role are the source's.
class HostRowAccessibility : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};

class KnownHostRowAccessibility : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
