// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_list_model.h"

#include "ssh_config_view_model.h"

#include <QTextBoundaryFinder>
#include <QTextDocument>

namespace {

// Turns known_hosts entries into list rows in one of two modes: with a view model a row is a
// record position in `m_records`, without one it is an entry in `m_entries`. The positions have to
// stay ascending, because rows are found by binary search. The record handlers shift, insert or
// take out positions, and they empty the cache of decoded entries, which is keyed by row and would
// otherwise answer for the wrong record. These two numbers shorten titles: from 56 characters on,
// 52 are kept and an ellipsis follows.
constexpr int titleLimit = 56;
constexpr int titleKeep = 52;

} // namespace

KnownHostsListModel::KnownHostsListModel(QObject* parent) : QAbstractListModel(parent) {}

KnownHostsListModel::KnownHostsListModel(SSHConfigViewModel* viewModel, QObject* parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordInserted, this, &KnownHostsListModel::recordInserted);
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordRemoved, this, &KnownHostsListModel::recordRemoved);
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordChanged, this, &KnownHostsListModel::recordChanged);
    // A reset may put other entries at the same positions, so equal positions prove nothing there;
    // a new search text leaves the records where they are.
    connect(viewModel, &SSHConfigViewModel::knownHostsRecordsReset, this, [this] { reload(true); });
    connect(viewModel, &SSHConfigViewModel::knownHostsSearchTextChanged, this, [this] { reload(false); });
    m_records = viewModel->filteredKnownHostRecordIndices();
}

int KnownHostsListModel::rowCount(const QModelIndex& parent) const {
    // Rows have no children, and Qt asks for those with a valid parent.
    if (parent.isValid())
        return 0;
    return int(m_viewModel ? m_records.size() : m_entries.size());
}

// Works only with a view model, which is dereferenced without a check; idAt() calls it in that
// mode alone.
QUuid KnownHostsListModel::idOfRecord(qsizetype record) const {
    return m_viewModel->knownHostsDocument().records.entryIdAt(record);
}

// The reference holds until the cache is filled further or cleared, so a caller has to be done
// with it before it asks for another row.
const KnownHostEntry& KnownHostsListModel::entryOfRow(qsizetype row) const {
    if (!m_viewModel)
        return m_entries.at(row);
    const auto found = m_decoded.constFind(row);
    if (found != m_decoded.cend())
        return *found;
    // A view asks for a screenful of rows at a time; a long scroll starts afresh now and then.
    if (m_decoded.size() >= 1024)
        m_decoded.clear();
    const std::optional<KnownHostEntry> entry = m_viewModel->knownHostsDocument().records.entryAt(m_records.at(row));
    // A record that gives no entry becomes an empty one: the row stays, with an empty title, and
    // row numbers go on matching `m_records`.
    return *m_decoded.insert(row, entry.value_or(KnownHostEntry()));
}

QVariant KnownHostsListModel::data(const QModelIndex& index, int role) const {
    // A stale or foreign index gets an empty value instead of a read outside the rows.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const KnownHostEntry& entry = entryOfRow(index.row());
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

// Meant for a model without a view model; with one, rowCount() and entryOfRow() do not look at
// `m_entries`.
void KnownHostsListModel::setEntries(QList<KnownHostEntry> entries) {
    // Given both ends, std::equal compares the lengths too. Ids decide: a changed entry A in [A,
    // B] is a data change, while [B, A] is a reset.
    const bool sameRows = std::equal(entries.cbegin(), entries.cend(), m_entries.cbegin(), m_entries.cend(),
                                     [](const KnownHostEntry& a, const KnownHostEntry& b) { return a.id == b.id; });
    forgetDecoded();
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

void KnownHostsListModel::reload(bool documentReplaced) {
    QList<qsizetype> records = m_viewModel->filteredKnownHostRecordIndices();
    // The same entries in the same order (a search that shows what was shown): the view keeps its
    // scroll position and selection, only their data is announced changed. The record signals keep
    // the positions current, so within one document the same positions are the same entries.
    forgetDecoded();
    if (!documentReplaced && records == m_records) {
        if (!m_records.isEmpty())
            Q_EMIT dataChanged(index(0), index(int(m_records.size()) - 1));
        return;
    }
    // The positions are swapped between the two calls, as the view reads the rows again once the
    // reset ends.
    beginResetModel();
    m_records = std::move(records);
    endResetModel();
}

// For a record that is not shown this is the row it would take: with positions 2, 5, 9, record 5
// gives row 1, record 6 gives 2 and record 12 gives 3, one past the last row.
qsizetype KnownHostsListModel::rowOfRecord(qsizetype record) const {
    return std::lower_bound(m_records.cbegin(), m_records.cend(), record) - m_records.cbegin();
}

void KnownHostsListModel::recordInserted(qsizetype at) {
    forgetDecoded();
    const qsizetype row = rowOfRecord(at);
    // Records from `at` on have moved down by one: for an insertion at 5, positions 2, 5, 9 become
    // 2, 6, 10. This is needed even when the search hides the new record, so it comes before that
    // check.
    for (qsizetype i = row; i < m_records.size(); ++i)
        ++m_records[i];
    forgetDecoded();
    if (!m_viewModel->knownHostRecordPassesSearch(at))
        return;
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_records.insert(row, at);
    // Listeners to beginInsertRows() may have read rows and so cached them under the old
    // numbering.
    forgetDecoded();
    endInsertRows();
}

void KnownHostsListModel::recordRemoved(qsizetype at) {
    forgetDecoded();
    const qsizetype row = rowOfRecord(at);
    // The search also lands on a neighbour when the record is not shown; an equal position is what
    // tells them apart. With 2, 5, 9, a removal at 5 takes out row 1 and turns 9 into 8, while a
    // removal at 4 takes out no row and gives 2, 4, 8.
    const bool shown = row < m_records.size() && m_records.at(row) == at;
    // The record is gone from the document already: the rows below it name their records' new
    // positions before the view hears of the removal and reads them.
    for (qsizetype i = shown ? row + 1 : row; i < m_records.size(); ++i)
        --m_records[i];
    forgetDecoded();
    if (shown) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_records.removeAt(row);
        forgetDecoded();
        endRemoveRows();
    }
}

// A change can move an entry in or out of the search result: it stays and its data is announced,
// it drops out, it comes in, or it stays hidden and nothing is announced. Positions do not shift
// here.
void KnownHostsListModel::recordChanged(qsizetype at) {
    forgetDecoded();
    const qsizetype row = rowOfRecord(at);
    const bool shown = row < m_records.size() && m_records.at(row) == at;
    const bool passes = m_viewModel->knownHostRecordPassesSearch(at);
    if (shown && passes) {
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
    } else if (shown) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_records.removeAt(row);
        forgetDecoded();
        endRemoveRows();
    } else if (passes) {
        beginInsertRows(QModelIndex(), int(row), int(row));
        m_records.insert(row, at);
        forgetDecoded();
        endInsertRows();
    }
}

std::optional<int> KnownHostsListModel::rowOf(const QUuid& id) const {
    if (id.isNull())
        return std::nullopt;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row)
        if (idAt(row) == id)
            return row;
    return std::nullopt;
}

QUuid KnownHostsListModel::idAt(int row) const {
    if (row < 0 || row >= rowCount())
        return QUuid();
    return m_viewModel ? idOfRecord(m_records.at(row)) : m_entries.at(row).id;
}

void KnownHostsListModel::retranslate() {
    // The decoded entries can stay, since data() adds the translated words itself.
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
    // Not used as a length while it is -1: the count passes 52 before it reaches 56.
    qsizetype cut = -1;
    // The first step ends the first grapheme. Thirty emoji of two units each have 60 units but
    // count 30, and come back whole; 60 plain letters become the first 52 and the ellipsis.
    while (graphemes.toNextBoundary() != -1) {
        ++count;
        if (count == titleKeep)
            cut = graphemes.position();
        if (count >= titleLimit)
            return host.left(cut) + QChar(0x2026);
    }
    return host;
}
