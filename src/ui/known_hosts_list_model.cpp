#include "known_hosts_list_model.h"

#include "ssh_config_view_model.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace {

constexpr int titleLimit = 56;
constexpr int titleKeep = 52;

} // namespace

KnownHostsListModel::KnownHostsListModel(QObject* parent) : QAbstractListModel(parent) {}

KnownHostsListModel::KnownHostsListModel(SSHConfigViewModel* viewModel, QObject* parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordInserted, this, &KnownHostsListModel::recordInserted);
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordRemoved, this, &KnownHostsListModel::recordRemoved);
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordChanged, this, &KnownHostsListModel::recordChanged);
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordsReset, this, &KnownHostsListModel::reload);
    connect(viewModel, &SSHConfigViewModel::knownHostsSearchTextChanged, this, &KnownHostsListModel::reload);
    m_records = viewModel->filteredKnownHostRecordIndices();
    m_entries = viewModel->filteredKnownHostEntries();
}

int KnownHostsListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant KnownHostsListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KnownHostEntry& entry = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return shownTitle(entry);
    case MatchedNameRole:
        return m_viewModel ? m_viewModel->knownHostMatchedName(entry).value_or(QString()) : QString();
    case Qt::AccessibleTextRole: {
        // What the row shows only by a badge or a symbol, said in words.
        QStringList parts{shownTitle(entry)};
        if (entry.marker)
            parts.append(rawValue(*entry.marker));
        parts.append(entry.keyType);
        if (entry.isCommentedOut)
            parts.append(tr("commented out"));
        if (entry.isHashed)
            parts.append(tr("hashed"));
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
    names.insert(MatchedNameRole, "matchedName");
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

void KnownHostsListModel::reload() {
    QList<qsizetype> records = m_viewModel->filteredKnownHostRecordIndices();
    setEntries(m_viewModel->filteredKnownHostEntries());
    m_records = std::move(records);
}

const KnownHostEntry& KnownHostsListModel::entryOfRecord(qsizetype record) const {
    return std::get<KnownHostEntry>(m_viewModel->knownHostsDocument().records.at(record).kind);
}

qsizetype KnownHostsListModel::rowOfRecord(qsizetype record) const {
    return std::lower_bound(m_records.cbegin(), m_records.cend(), record) - m_records.cbegin();
}

void KnownHostsListModel::recordInserted(qsizetype at) {
    const qsizetype row = rowOfRecord(at);
    for (qsizetype i = row; i < m_records.size(); ++i)
        ++m_records[i];
    if (!m_viewModel->knownHostRecordPassesSearch(at))
        return;
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_records.insert(row, at);
    m_entries.insert(row, entryOfRecord(at));
    endInsertRows();
}

void KnownHostsListModel::recordRemoved(qsizetype at) {
    const qsizetype row = rowOfRecord(at);
    if (row < m_records.size() && m_records.at(row) == at) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_records.removeAt(row);
        m_entries.removeAt(row);
        endRemoveRows();
    }
    for (qsizetype i = row; i < m_records.size(); ++i)
        --m_records[i];
}

void KnownHostsListModel::recordChanged(qsizetype at) {
    const qsizetype row = rowOfRecord(at);
    const bool shown = row < m_records.size() && m_records.at(row) == at;
    const bool passes = m_viewModel->knownHostRecordPassesSearch(at);
    if (shown && passes) {
        m_entries[row] = entryOfRecord(at);
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
    } else if (shown) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_records.removeAt(row);
        m_entries.removeAt(row);
        endRemoveRows();
    } else if (passes) {
        beginInsertRows(QModelIndex(), int(row), int(row));
        m_records.insert(row, at);
        m_entries.insert(row, entryOfRecord(at));
        endInsertRows();
    }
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

void KnownHostsListModel::retranslate() {
    if (const int rows = rowCount(); rows > 0)
        Q_EMIT dataChanged(index(0), index(rows - 1), {Qt::AccessibleTextRole});
}

QString KnownHostsListModel::shownTitle(const KnownHostEntry& entry) const {
    // A hashed entry the search found by its HMAC is titled with the name it hides.
    if (m_viewModel && entry.isHashed)
        if (const std::optional<QString> matched = m_viewModel->knownHostMatchedName(entry))
            return titleForHost(*matched);
    return title(entry);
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
