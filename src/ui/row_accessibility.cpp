#include "row_accessibility.h"

#include "host_list_model.h"
#include "known_hosts_list_model.h"

QVariant HostRowAccessibility::data(const QModelIndex& index, int role) const {
    if (role != Qt::AccessibleTextRole)
        return QIdentityProxyModel::data(index, role);
    QString text = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    if (!QIdentityProxyModel::data(index, HostListModel::IsEnabledRole).toBool())
        text += QStringLiteral(", disabled");
    const QString groups = QIdentityProxyModel::data(index, HostListModel::GroupsTextRole).toString();
    if (!groups.isEmpty())
        text += QStringLiteral(", groups: ") + groups;
    return text;
}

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
