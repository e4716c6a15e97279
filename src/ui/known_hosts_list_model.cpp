#include "known_hosts_list_model.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace {

constexpr int titleLimit = 56;
constexpr int titleKeep = 52;

} // namespace

KnownHostsListModel::KnownHostsListModel(QObject* parent) : QAbstractListModel(parent) {}

int KnownHostsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant KnownHostsListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KnownHostEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return title(entry);
    case Qt::AccessibleTextRole: {
        QStringList parts{title(entry)};
        if (entry.marker)
            parts.append(rawValue(*entry.marker));
        parts.append(entry.keyType);
        if (entry.isCommentedOut)
            parts.append(QStringLiteral("commented"));
        if (entry.isHashed)
            parts.append(QStringLiteral("hashed"));
        return parts.join(QStringLiteral(", "));
    }
    case Qt::ToolTipRole:
        // File contents are never markup: a host like "<b>x" is shown as written.
        return Qt::convertFromPlainText(entry.hosts.join(QStringLiteral(", ")), Qt::WhiteSpaceNormal);
    case HostsRole:
        return entry.hosts.join(QStringLiteral(", "));
    case IdRole:
        return entry.id;
    case MarkerRole:
        return entry.marker ? rawValue(*entry.marker) : QString();
    case KeyTypeRole:
        return entry.keyType;
    case CommentedOutRole:
        return entry.isCommentedOut;
    case HashedRole:
        return entry.isHashed;
    default:
        return {};
    }
}

QHash<int, QByteArray> KnownHostsListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(IdRole, "entryId");
    names.insert(MarkerRole, "marker");
    names.insert(KeyTypeRole, "keyType");
    names.insert(CommentedOutRole, "isCommentedOut");
    names.insert(HashedRole, "isHashed");
    names.insert(HostsRole, "hosts");
    return names;
}

void KnownHostsListModel::setEntries(QList<KnownHostEntry> entries) {
    const bool sameRows = entries.size() == m_entries.size() &&
                          std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(),
                                     [](const KnownHostEntry& a, const KnownHostEntry& b) { return a.id == b.id; });
    if (sameRows) {
        m_entries = std::move(entries);
        if (!m_entries.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_entries.size()) - 1));
        return;
    }
    beginResetModel();
    m_entries = std::move(entries);
    endResetModel();
}

std::optional<int> KnownHostsListModel::rowOf(const QUuid& id) const {
    if (id.isNull())
        return std::nullopt;
    for (qsizetype row = 0; row < m_entries.size(); ++row) {
        if (m_entries.at(row).id == id)
            return int(row);
    }
    return std::nullopt;
}

QUuid KnownHostsListModel::idAt(int row) const {
    return row >= 0 && row < m_entries.size() ? m_entries.at(row).id : QUuid();
}

QString KnownHostsListModel::title(const KnownHostEntry& entry) {
    return entry.hosts.isEmpty() ? QString() : titleForHost(entry.hosts.first());
}

QString KnownHostsListModel::titleForHost(const QString& host) {
    // A grapheme is at least one UTF-16 unit, so shorter texts can never reach the limit.
    if (host.size() < titleLimit)
        return host;
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, host);
    int count = 0;
    qsizetype cut = -1;
    while (graphemes.toNextBoundary() != -1) {
        ++count;
        if (count == titleKeep)
            cut = graphemes.position();
        if (count >= titleLimit)
            return host.left(cut) + QChar(0x2026);
    }
    return host;
}
