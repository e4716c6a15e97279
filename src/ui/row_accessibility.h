#pragma once

#include <QIdentityProxyModel>

// The known_hosts rows as assistive technology reads them: the same rows, with a spoken text that
// says in words what the row shows only by colour or by a small symbol (a hashed or commented-out
// entry, its marker). Rows, order and every other role are the source's. (The host list's model
// gives its spoken text itself.)
class KnownHostRowAccessibility : public QIdentityProxyModel {
    Q_OBJECT
public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
};
