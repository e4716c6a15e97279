#include "row_accessibility.h"

#include "known_hosts_list_model.h"

QVariant KnownHostRowAccessibility::data(const QModelIndex& index, int role) const {
    if (role != Qt::AccessibleTextRole)
        return QIdentityProxyModel::data(index, role);
    QString text = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    const QString marker = QIdentityProxyModel::data(index, KnownHostsListModel::MarkerRole).toString();
    if (!marker.isEmpty())
        text += QStringLiteral(", ") + marker;
    const QString keyType = QIdentityProxyModel::data(index, KnownHostsListModel::KeyTypeRole).toString();
    if (!keyType.isEmpty())
        text += QStringLiteral(", ") + keyType;
    if (QIdentityProxyModel::data(index, KnownHostsListModel::CommentedOutRole).toBool())
        text += QStringLiteral(", commented out");
    if (QIdentityProxyModel::data(index, KnownHostsListModel::HashedRole).toBool())
        text += QStringLiteral(", hashed");
    return text;
}
