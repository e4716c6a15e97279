/*
 * Appends the disabled state and groups to the display text for the accessible text role; other
 * roles pass through.
 */
#include "row_accessibility.h"

#include "host_list_model.h"

QVariant HostRowAccessibility::data(const QModelIndex& index, int role) const {
    if (role != Qt::AccessibleTextRole)
        return QIdentityProxyModel::data(index, role);
    // A disabled row web in group work reads "web, disabled, groups: work".
    QString text = QIdentityProxyModel::data(index, Qt::DisplayRole).toString();
    if (!QIdentityProxyModel::data(index, HostListModel::IsEnabledRole).toBool())
        text += QStringLiteral(", disabled");
    const QString groups = QIdentityProxyModel::data(index, HostListModel::GroupsTextRole).toString();
    if (!groups.isEmpty())
        text += QStringLiteral(", groups: ") + groups;
    return text;
}
