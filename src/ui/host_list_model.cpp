#include "host_list_model.h"

#include "ssh_config_view_model.h"

#include <QTextDocument>

HostListModel::HostListModel(SSHConfigViewModel* viewModel, QObject* parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
    connect(m_viewModel, &SSHConfigViewModel::documentChanged, this, &HostListModel::refresh);
    connect(m_viewModel, &SSHConfigViewModel::searchTextChanged, this, &HostListModel::refresh);
    connect(m_viewModel, &SSHConfigViewModel::selectedGroupChanged, this, &HostListModel::refresh);
    m_reorderable = m_viewModel->canReorder();
    m_hosts = m_reorderable ? m_viewModel->document().hosts : m_viewModel->filteredHosts();
}

int HostListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_hosts.size());
}

QString HostListModel::titleOf(const SSHHost& host) {
    return host.patterns.isEmpty() ? QStringLiteral("*") : host.patterns.first();
}

QVariant HostListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const SSHHost& host = m_hosts.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return titleOf(host);
    case Qt::ToolTipRole:
        // File contents are never markup: a pattern like "<b>x" is shown as written.
        return Qt::convertFromPlainText(host.patterns.join(u' '), Qt::WhiteSpaceNormal);
    case Qt::AccessibleTextRole:
        return host.groups.isEmpty() ? titleOf(host) : QString(titleOf(host) % u", " % host.groups.join(u", "));
    case HostIDRole:
        return host.id;
    case GroupsTextRole:
        return host.groups.join(u", ");
    case IsEnabledRole:
        return host.isEnabled;
    default:
        return {};
    }
}

Qt::ItemFlags HostListModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return m_reorderable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    if (m_reorderable)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QHash<int, QByteArray> HostListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(HostIDRole, "hostID");
    names.insert(GroupsTextRole, "groupsText");
    names.insert(IsEnabledRole, "isEnabled");
    return names;
}

Qt::DropActions HostListModel::supportedDropActions() const {
    return Qt::MoveAction;
}

Qt::DropActions HostListModel::supportedDragActions() const {
    return Qt::MoveAction;
}

bool HostListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild) {
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow + count > m_hosts.size() || destinationChild < 0 || destinationChild > m_hosts.size())
        return false;

    QList<qsizetype> offsets;
    offsets.reserve(count);
    for (int row = sourceRow; row < sourceRow + count; ++row)
        offsets.append(row);

    if (!m_viewModel->canReorder()) {
        // The editor state refuses and reports it; the rows stay where they are.
        m_viewModel->moveHosts(offsets, destinationChild);
        return false;
    }
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false; // onto itself: nothing moves

    QList<QUuid> expected;
    expected.reserve(m_hosts.size());
    for (const SSHHost& host : std::as_const(m_hosts))
        expected.append(host.id);
    const QList<QUuid> moved = expected.mid(sourceRow, count);
    expected.remove(sourceRow, count);
    const int target = destinationChild > sourceRow ? destinationChild - count : destinationChild;
    for (int i = 0; i < count; ++i)
        expected.insert(target + i, moved.at(i));

    beginMoveRows(QModelIndex(), sourceRow, sourceRow + count - 1, QModelIndex(), destinationChild);
    m_moving = true;
    m_viewModel->moveHosts(offsets, destinationChild);
    m_moving = false;
    m_hosts = m_viewModel->document().hosts;
    endMoveRows();

    bool asExpected = m_hosts.size() == expected.size();
    for (qsizetype i = 0; asExpected && i < m_hosts.size(); ++i)
        asExpected = m_hosts.at(i).id == expected.at(i);
    if (!asExpected) {
        // The editor state ordered the hosts differently from a plain move: show what it holds.
        beginResetModel();
        endResetModel();
    }
    return true;
}

int HostListModel::rowOfHost(const QUuid& id) const {
    if (id.isNull())
        return -1;
    for (qsizetype row = 0; row < m_hosts.size(); ++row) {
        if (m_hosts.at(row).id == id)
            return int(row);
    }
    return -1;
}

QUuid HostListModel::hostIDAt(int row) const {
    return row >= 0 && row < m_hosts.size() ? m_hosts.at(row).id : QUuid();
}

void HostListModel::refresh() {
    if (m_moving)
        return; // moveRows() takes the new order itself, inside its begin/end pair

    const bool reorderable = m_viewModel->canReorder();
    QList<SSHHost> hosts = reorderable ? m_viewModel->document().hosts : m_viewModel->filteredHosts();

    bool sameRows = hosts.size() == m_hosts.size();
    for (qsizetype i = 0; sameRows && i < hosts.size(); ++i)
        sameRows = hosts.at(i).id == m_hosts.at(i).id;

    const bool reorderableChanged = reorderable != m_reorderable;
    m_reorderable = reorderable;

    if (sameRows) {
        // An edit of one host (every keystroke in the form) must not reset the list under the user:
        // only the rows that changed are announced.
        qsizetype first = -1;
        qsizetype last = -1;
        for (qsizetype i = 0; i < hosts.size(); ++i) {
            if (!(hosts.at(i) == m_hosts.at(i))) {
                if (first < 0)
                    first = i;
                last = i;
            }
        }
        m_hosts = std::move(hosts);
        if (first >= 0)
            Q_EMIT dataChanged(index(int(first)), index(int(last)));
    } else {
        beginResetModel();
        m_hosts = std::move(hosts);
        endResetModel();
    }

    if (reorderableChanged)
        Q_EMIT this->reorderableChanged(reorderable);
}
