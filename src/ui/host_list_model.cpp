// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "host_list_model.h"

#include "ssh_config_view_model.h"

#include <QLocale>
#include <QTextDocument>

// Presents the hosts of the main config file, followed by the hosts of included files under a
// caption per file, as one flat list for views. It keeps its own snapshot of both, so each change
// the view model signals is applied between the matching begin and end calls, while views still
// read the old rows. When reordering is allowed, a row number is the host's position in the
// document and m_rows stays empty. Otherwise m_rows holds the positions that pass the filters, in
// ascending order. Moves started by a view go through moveRows(), which passes them to the view
// model and ignores the signal that comes back.
HostListModel::HostListModel(SSHConfigViewModel* viewModel, QObject* parent)
    : QAbstractListModel(parent), m_viewModel(viewModel) {
    connect(m_viewModel, &SSHConfigViewModel::hostInserted, this, &HostListModel::hostInserted);
    connect(m_viewModel, &SSHConfigViewModel::hostRemoved, this, &HostListModel::hostRemoved);
    connect(m_viewModel, &SSHConfigViewModel::hostChanged, this, &HostListModel::hostChanged);
    connect(m_viewModel, &SSHConfigViewModel::hostsMoved, this, &HostListModel::hostsMoved);
    connect(m_viewModel, &SSHConfigViewModel::hostsReset, this, &HostListModel::reset);
    connect(m_viewModel, &SSHConfigViewModel::searchTextChanged, this, &HostListModel::filtersChanged);
    connect(m_viewModel, &SSHConfigViewModel::selectedGroupChanged, this, &HostListModel::filtersChanged);
    connect(m_viewModel, &SSHConfigViewModel::includedHostsChanged, this, &HostListModel::includedHostsChanged);
    // Must be set before takeRows(), which reads it to decide whether m_rows is filled or left
    // empty.
    m_reorderable = m_viewModel->canReorder();
    takeRows();
}

// Reloads the whole snapshot without announcing anything. Once views are attached, the caller has
// to wrap it in a begin/end pair, as reset(), moveRows() and hostsMoved() do.
void HostListModel::takeRows() {
    // The list shares its storage with the document's until the next edit of either, which then
    // copies it once; later edits change one element each. A search only picks other positions.
    m_rows = m_reorderable ? QList<qsizetype>() : m_viewModel->filteredHostIndices();
    m_hosts = m_viewModel->document().hosts;
    // The included hosts and the rows pointing into them are taken together, because an
    // IncludedRow stores positions in exactly this list.
    m_included = m_viewModel->includedHosts();
    m_includedRows = includedRowsNow();
}

// Builds the included section from the hosts that pass the filters. A row with host -1 is a
// caption, added when the file differs from that of the previous host, so a file without passing
// hosts gets none. Passing positions 0, 1 and 5 in files 0, 0 and 2 give {0,-1}, {0,0}, {0,1},
// {2,-1}, {2,5}.
QList<HostListModel::IncludedRow> HostListModel::includedRowsNow() const {
    QList<IncludedRow> rows;
    const QList<IncludedHost>& hosts = m_viewModel->includedHosts().hosts();
    qsizetype captioned = -1;
    for (const qsizetype at : m_viewModel->filteredIncludedHostIndices()) {
        const qsizetype file = hosts.at(at).file;
        if (file != captioned) {
            rows.append({file, -1});
            captioned = file;
        }
        rows.append({file, at});
    }
    return rows;
}

// Returns null for a row of the main file and for one past the end, so callers use it to tell the
// two sections apart. With 3 main rows, row 3 is the first included row. The pointer lasts only
// until m_includedRows changes.
const HostListModel::IncludedRow* HostListModel::includedRowAt(int row) const {
    const qsizetype at = row - mainRowCount();
    return at >= 0 && at < m_includedRows.size() ? &m_includedRows.at(at) : nullptr;
}

// Swaps the included hosts for a new set. The old positions mean nothing in the new list, so the
// old rows are removed first and the new ones inserted afterwards. The main rows are untouched and
// keep their selection, which a model reset would lose.
void HostListModel::replaceIncludedRows(IncludedHosts included, QList<IncludedRow> rows) {
    const int first = mainRowCount();
    if (!m_includedRows.isEmpty()) {
        beginRemoveRows(QModelIndex(), first, first + int(m_includedRows.size()) - 1);
        m_includedRows.clear();
        m_included = IncludedHosts();
        endRemoveRows();
    }
    // With no rows to show there is nothing to announce, and an insertion range would end before
    // it starts. The hosts are still stored.
    if (rows.isEmpty()) {
        m_included = std::move(included);
        return;
    }
    beginInsertRows(QModelIndex(), first, first + int(rows.size()) - 1);
    m_included = std::move(included);
    m_includedRows = std::move(rows);
    endInsertRows();
}

void HostListModel::updateIncludedRows(const QList<IncludedRow>& rows) {
    // Both lists are in reading order (a caption before its file's hosts): a merge announces the rows
    // that leave and those that come, and the rows that stay keep their selection.
    const auto before = [](const IncludedRow& a, const IncludedRow& b) {
        return a.file != b.file ? a.file < b.file : a.host < b.host;
    };
    const int base = mainRowCount();
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < m_includedRows.size() || j < rows.size()) {
        // The current row is missing from the new list. The run of such rows is gathered and
        // removed with one signal; i stays put because the next surviving row slides into its
        // place.
        if (i < m_includedRows.size() && (j == rows.size() || before(m_includedRows.at(i), rows.at(j)))) {
            qsizetype end = i + 1;
            while (end < m_includedRows.size() && (j == rows.size() || before(m_includedRows.at(end), rows.at(j))))
                ++end;
            beginRemoveRows(QModelIndex(), base + int(i), base + int(end) - 1);
            m_includedRows.remove(i, end - i);
            endRemoveRows();
        } else if (i == m_includedRows.size() || before(rows.at(j), m_includedRows.at(i))) {
            qsizetype end = j + 1;
            while (end < rows.size() && (i == m_includedRows.size() || before(rows.at(end), m_includedRows.at(i))))
                ++end;
            // Rows are announced at i, their place in the list as changed so far, not at j. Going
            // from hosts 0, 2 to 0, 1, 2 of one file, the merge reaches i = j = 2 (the caption is
            // row 0) and inserts a single row at base + 2.
            beginInsertRows(QModelIndex(), base + int(i), base + int(i + end - j) - 1);
            for (qsizetype k = j; k < end; ++k)
                m_includedRows.insert(i + (k - j), rows.at(k));
            endInsertRows();
            // Steps over the rows just inserted, so that i again points at the old row that was
            // compared.
            i += end - j;
            j = end;
        } else {
            ++i;
            ++j;
        }
    }
}

// The hosts themselves may differ now, so equal positions prove nothing and the merge of
// updateIncludedRows() cannot be used here.
void HostListModel::includedHostsChanged() {
    replaceIncludedRows(m_viewModel->includedHosts(), includedRowsNow());
}

int HostListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : mainRowCount() + int(m_includedRows.size());
}

QModelIndex HostListModel::index(int row, int column, const QModelIndex& parent) const {
    const int rows = mainRowCount() + int(m_includedRows.size());
    return row >= 0 && row < rows && column == 0 && !parent.isValid() ? createIndex(row, 0) : QModelIndex();
}

QString HostListModel::sectionCaptionOf(const QString& fileName) {
    return tr("uit %1").arg(fileName);
}

// A Host block shows its patterns separated by spaces, such as "web1 web2", and "*" when it has
// none. A Match block shows its criteria instead.
QString HostListModel::titleOf(const SSHHost& host) {
    if (host.kind == SSHBlockKind::match)
        return QStringLiteral("Match ") + host.criteria;
    return host.patterns.isEmpty() ? QStringLiteral("*") : host.patterns.join(u' ');
}

// Spells out what a view would otherwise show only visually. A disabled host "web1" in groups a
// and b reads "web1, disabled, groups: a, b" when untranslated.
QString HostListModel::accessibleTextOf(const SSHHost& host) {
    QString text = titleOf(host);
    if (host.kind == SSHBlockKind::match)
        text += tr(", Match block");
    if (!host.isEnabled)
        text += tr(", disabled");
    if (!host.groups.isEmpty())
        text += tr(", groups: %1").arg(host.groups.join(u", "));
    return text;
}

// Empty for zero or less. %Ln lets the translation choose the plural form and writes the number in
// the locale's format.
QString HostListModel::shadowedCountText(int count) {
    if (count <= 0)
        return {};
    //: Joined to the row's text for a screen reader; the tool tip shows it without the leading ", ".
    return tr(", %Ln overridden options", "", count);
}

// An empty model emits nothing, since index(-1) would be invalid and give no usable range.
void HostListModel::retranslate() {
    // Every row's words: captions, what a screen reader hears and the tool tips of the badges. One
    // signal for all rows; the rows and their order stay as they are.
    if (rowCount() > 0)
        Q_EMIT dataChanged(index(0), index(rowCount() - 1), {Qt::DisplayRole, Qt::AccessibleTextRole, Qt::ToolTipRole});
}

// Replaces all counts at once: a host absent from the new hash falls back to 0. Rows are compared
// before the old hash is overwritten, and captions are skipped because their id is null.
void HostListModel::setShadowedCounts(QHash<QUuid, int> counts) {
    QList<int> changed;
    const int rows = rowCount();
    for (int row = 0; row < rows; ++row) {
        const QUuid id = hostIDAt(row);
        if (!id.isNull() && m_shadowedCounts.value(id) != counts.value(id))
            changed.append(row);
    }
    m_shadowedCounts = std::move(counts);
    // One signal per run of neighbouring rows, so that views repaint exactly the rows whose badge changed.
    const QList<int> roles{ShadowedCountRole, Qt::AccessibleTextRole, Qt::ToolTipRole};
    // The changed rows were collected in ascending order, so neighbours sit next to each other.
    // Rows 2, 3 and 7 give one signal for 2 to 3 and another for 7.
    for (qsizetype i = 0; i < changed.size();) {
        qsizetype end = i + 1;
        while (end < changed.size() && changed.at(end) == changed.at(end - 1) + 1)
            ++end;
        Q_EMIT dataChanged(index(changed.at(i)), index(changed.at(end - 1)), roles);
        i = end;
    }
}

// Adds the overridden option count to what rowData() returns. It touches only the count,
// accessible text and tool tip roles; other roles pass straight through.
QVariant HostListModel::data(const QModelIndex& index, int role) const {
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    if (role == ShadowedCountRole || role == Qt::AccessibleTextRole || role == Qt::ToolTipRole) {
        const int count = m_shadowedCounts.value(hostIDAt(index.row()));
        if (role == ShadowedCountRole)
            return count;
        if (count > 0) {
            const QString base = rowData(index, role).toString();
            if (role == Qt::AccessibleTextRole)
                return QString(base + shadowedCountText(count));
            // The tool tip has the count on a line of its own, without the separator that joins it to the row's text.
            QString own = shadowedCountText(count);
            if (const qsizetype separator = own.indexOf(QLatin1String(", ")); separator >= 0)
                own.remove(separator, 2);
            // Both parts are rich text made from plain text, so joining them yields two paragraphs
            // rather than one run of words.
            return QString(base + Qt::convertFromPlainText(own, Qt::WhiteSpaceNormal));
        }
    }
    return rowData(index, role);
}

// Expects a row within range, which data() has checked. Included rows are looked up in the
// m_included snapshot, which matches m_includedRows even while the view model already holds newer
// hosts.
QVariant HostListModel::rowData(const QModelIndex& index, int role) const {
    if (const IncludedRow* included = includedRowAt(index.row())) {
        const QString& fileName = m_included.files().at(included->file).displayName;
        if (included->host < 0) {
            switch (role) {
            case Qt::DisplayRole:
            case Qt::AccessibleTextRole:
                return sectionCaptionOf(fileName);
            case Qt::ToolTipRole:
                // The caption itself shows only the display name; the tool tip gives the path,
                // converted so that markup characters in it appear literally.
                return Qt::convertFromPlainText(m_included.files().at(included->file).path, Qt::WhiteSpaceNormal);
            case IsSectionCaptionRole:
            case IsReadOnlyRole:
                return true;
            case SourceFileRole:
                return fileName;
            default:
                return {};
            }
        }
        const SSHHost& host = m_included.hosts().at(included->host).host;
        switch (role) {
        case Qt::AccessibleTextRole:
            return tr("%1, read-only, %2").arg(accessibleTextOf(host), sectionCaptionOf(fileName));
        case IsSectionCaptionRole:
            return false;
        case IsReadOnlyRole:
            return true;
        case SourceFileRole:
            return fileName;
        case Qt::DisplayRole:
        case Qt::ToolTipRole:
        case HostIDRole:
        case GroupsTextRole:
        case IsEnabledRole:
        case IsMatchBlockRole:
            break; // as for the main file's hosts
        default:
            return {};
        }
        return hostData(host, role);
    }
    const SSHHost& host = hostAtRow(index.row());
    switch (role) {
    case IsSectionCaptionRole:
    case IsReadOnlyRole:
        return false;
    default:
        return hostData(host, role);
    }
}

// Answers the roles that depend on the host alone, whichever file it comes from. The roles about
// captions, read-only state and source file are settled in rowData().
QVariant HostListModel::hostData(const SSHHost& host, int role) {
    switch (role) {
    case Qt::DisplayRole:
        return titleOf(host);
    case Qt::ToolTipRole:
        // File contents are never markup: a pattern like "<b>x" is shown as written.
        return Qt::convertFromPlainText(titleOf(host), Qt::WhiteSpaceNormal);
    case Qt::AccessibleTextRole:
        return accessibleTextOf(host);
    case HostIDRole:
        return host.id;
    case GroupsTextRole:
        return host.groups.join(u", ");
    case IsEnabledRole:
        return host.isEnabled;
    case IsMatchBlockRole:
        return host.kind == SSHBlockKind::match;
    default:
        return {};
    }
}

Qt::ItemFlags HostListModel::flags(const QModelIndex& index) const {
    // The invalid index stands for the list itself. Drops are accepted there and not on rows, so a
    // dragged host lands between others, never on one.
    if (!index.isValid())
        return m_reorderable ? Qt::ItemIsDropEnabled : Qt::NoItemFlags;
    if (const IncludedRow* included = includedRowAt(index.row())) {
        // A caption is passed over by the keyboard and the mouse; an included host is never dragged.
        if (included->host < 0)
            return Qt::ItemNeverHasChildren;
        return Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    }
    Qt::ItemFlags result = Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemNeverHasChildren;
    // Under a filter a row number is not a document position, so dragging is off.
    if (m_reorderable)
        result |= Qt::ItemIsDragEnabled;
    return result;
}

QHash<int, QByteArray> HostListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert(HostIDRole, "hostID");
    names.insert(GroupsTextRole, "groupsText");
    names.insert(IsEnabledRole, "isEnabled");
    names.insert(IsMatchBlockRole, "isMatchBlock");
    names.insert(IsSectionCaptionRole, "isSectionCaption");
    names.insert(IsReadOnlyRole, "isReadOnly");
    names.insert(SourceFileRole, "sourceFile");
    names.insert(ShadowedCountRole, "shadowedCount");
    return names;
}

// Copying and linking are not offered: a drag can only reorder.
Qt::DropActions HostListModel::supportedDropActions() const {
    return Qt::MoveAction;
}

Qt::DropActions HostListModel::supportedDragActions() const {
    return Qt::MoveAction;
}

bool HostListModel::moveRows(const QModelIndex& sourceParent, int sourceRow, int count,
                             const QModelIndex& destinationParent, int destinationChild) {
    // Only the main file's hosts move, and only among themselves.
    if (sourceParent.isValid() || destinationParent.isValid() || count <= 0 || sourceRow < 0 ||
        sourceRow + count > mainRowCount() || destinationChild < 0 || destinationChild > mainRowCount())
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
    // Qt refuses a move into the moved range or directly behind it, so beginMoveRows() must not be
    // reached with such a destination.
    if (destinationChild >= sourceRow && destinationChild <= sourceRow + count)
        return false; // onto itself: nothing moves

    // Works out the order a plain move should give, to compare with the result later. Moving rows
    // 1 and 2 of a, b, c, d, e to 4 takes out b and c, leaves a, d, e, and reinserts them at 4 - 2
    // = 2: a, d, b, c, e.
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
    // The view model's hostsMoved signal arrives during this call. The flag makes the slot ignore
    // it, as a second move must not begin inside the one already open.
    m_moving = true;
    m_viewModel->moveHosts(offsets, destinationChild);
    m_moving = false;
    takeRows();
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

// Searches the main rows first, then the included ones, whose result is shifted by the main row
// count. Gives -1 for a null or unknown id and for a host the filters hide.
int HostListModel::rowOfHost(const QUuid& id) const {
    if (id.isNull())
        return -1;
    const int rows = mainRowCount();
    for (int row = 0; row < rows; ++row) {
        if (hostAtRow(row).id == id)
            return row;
    }
    for (qsizetype row = 0; row < m_includedRows.size(); ++row) {
        const IncludedRow& included = m_includedRows.at(row);
        if (included.host >= 0 && m_included.hosts().at(included.host).host.id == id)
            return rows + int(row);
    }
    return -1;
}

// Null for a caption and for a row out of range, so callers can pass row numbers unchecked.
QUuid HostListModel::hostIDAt(int row) const {
    if (const IncludedRow* included = includedRowAt(row))
        return included->host < 0 ? QUuid() : m_included.hosts().at(included->host).host.id;
    return row >= 0 && row < mainRowCount() ? hostAtRow(row).id : QUuid();
}

// Finds the row at which a document position is, or would be inserted; m_rows must be ascending
// for this binary search. With m_rows 1, 4, 6, position 4 gives 1, 5 gives 2 and 9 gives 3. A
// caller has to compare the entry to know whether the host is actually shown.
qsizetype HostListModel::filteredRowOf(qsizetype position) const {
    return std::lower_bound(m_rows.cbegin(), m_rows.cend(), position) - m_rows.cbegin();
}

void HostListModel::filtersChanged() {
    const bool reorderable = m_viewModel->canReorder();
    const QList<qsizetype> rows = reorderable ? QList<qsizetype>() : m_viewModel->filteredHostIndices();
    const qsizetype count = reorderable ? m_viewModel->document().hosts.size() : rows.size();
    // A search that leaves the same rows (a trailing space) keeps the view's scroll and selection.
    bool sameRows = mainRowCount() == count;
    if (sameRows && reorderable != m_reorderable) {
        // The same number of rows both ways means that the filter let every host through.
    } else if (sameRows && !reorderable) {
        sameRows = rows == m_rows;
    }
    // Remembered here because both branches below overwrite m_reorderable.
    const bool reorderableChanged = reorderable != m_reorderable;
    if (!sameRows) {
        // The hosts stay as they are; only the positions shown change.
        beginResetModel();
        m_reorderable = reorderable;
        m_rows = rows;
        m_included = m_viewModel->includedHosts();
        m_includedRows = includedRowsNow();
        endResetModel();
    } else {
        // Each main row still shows the same host, only reached by another route, so no signal is
        // due for them. The included section may differ all the same and is merged separately.
        m_reorderable = reorderable;
        m_rows = rows;
        updateIncludedRows(includedRowsNow());
    }
    if (reorderableChanged)
        Q_EMIT this->reorderableChanged(reorderable);
}

void HostListModel::reset() {
    beginResetModel();
    takeRows();
    endResetModel();
}

// The document already contains the new host at this position, while m_hosts does not yet.
void HostListModel::hostInserted(qsizetype at) {
    const SSHHost& host = m_viewModel->document().hosts.at(at);
    if (m_reorderable) {
        beginInsertRows(QModelIndex(), int(at), int(at));
        m_hosts.insert(at, host);
        endInsertRows();
        return;
    }
    // The shown rows keep their hosts: the positions after the new one move with them.
    const qsizetype row = filteredRowOf(at);
    // With m_rows 1, 4 and a host inserted at 2, row is 1 and the entries become 1, 5. If the new
    // host passes the filters, they end as 1, 2, 5. Otherwise it is kept in m_hosts without a row.
    m_hosts.insert(at, host);
    for (qsizetype i = row; i < m_rows.size(); ++i)
        ++m_rows[i];
    if (!m_viewModel->hostPassesFilters(at))
        return;
    beginInsertRows(QModelIndex(), int(row), int(row));
    m_rows.insert(row, at);
    endInsertRows();
}

void HostListModel::hostRemoved(qsizetype at) {
    if (m_reorderable) {
        beginRemoveRows(QModelIndex(), int(at), int(at));
        m_hosts.removeAt(at);
        endRemoveRows();
        return;
    }
    // The reverse of an insertion: with m_rows 1, 2, 5 and host 2 removed, row 1 goes and the rest
    // becomes 1, 4.
    const qsizetype row = filteredRowOf(at);
    const bool shown = row < m_rows.size() && m_rows.at(row) == at;
    if (shown) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_rows.removeAt(row);
    }
    m_hosts.removeAt(at);
    // Positions are corrected before endRemoveRows(), because views may read the remaining rows as
    // soon as it is called.
    for (qsizetype i = row; i < m_rows.size(); ++i)
        --m_rows[i];
    if (shown)
        endRemoveRows();
}

void HostListModel::hostChanged(qsizetype at) {
    const SSHHost& host = m_viewModel->document().hosts.at(at);
    if (m_reorderable) {
        m_hosts[at] = host;
        Q_EMIT dataChanged(index(int(at)), index(int(at)));
        return;
    }
    // An edit can bring a host into the search or take it out.
    const qsizetype row = filteredRowOf(at);
    // Whether the host had a row before the edit; passes tells whether it should have one now. The
    // four combinations are handled separately below.
    const bool shown = row < m_rows.size() && m_rows.at(row) == at;
    const bool passes = m_viewModel->hostPassesFilters(at);
    if (shown && passes) {
        m_hosts[at] = host;
        Q_EMIT dataChanged(index(int(row)), index(int(row)));
    } else if (shown) {
        beginRemoveRows(QModelIndex(), int(row), int(row));
        m_rows.removeAt(row);
        m_hosts[at] = host;
        endRemoveRows();
    } else if (passes) {
        beginInsertRows(QModelIndex(), int(row), int(row));
        m_rows.insert(row, at);
        m_hosts[at] = host;
        endInsertRows();
    } else {
        // Hidden before and after, so no view needs to know, but the copy must be current for a
        // later search that shows it.
        m_hosts[at] = host;
    }
}

void HostListModel::hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset) {
    if (m_moving || fromOffsets.isEmpty())
        return; // moveRows() announces its own move, inside its begin/end pair
    const qsizetype first = fromOffsets.first();
    const qsizetype last = fromOffsets.last();
    // Relies on ascending offsets. 2, 3, 4 gives 4 - 2 + 1 = 3, the number of entries, so it is
    // one block; 2, 5 gives 4 against 2 entries. Only a single block can be announced as one row
    // move; other moves reset the model.
    const bool contiguous = last - first + 1 == fromOffsets.size();
    if (!m_reorderable || !contiguous) {
        reset();
        return;
    }
    if (toOffset >= first && toOffset <= last + 1)
        return; // onto itself: nothing moved
    // toOffset counts positions before the move, which is also how beginMoveRows() reads its
    // destination, so it needs no adjustment.
    beginMoveRows(QModelIndex(), int(first), int(last), QModelIndex(), int(toOffset));
    takeRows();
    endMoveRows();
}
