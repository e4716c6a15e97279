// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "included_hosts.h"
#include "ssh_config_document.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QUuid>

class SSHConfigViewModel;

// The sidebar's host rows. While reordering is allowed the rows are the document's hosts in order,
// so a row number is a position in document.hosts; otherwise they are the filtered hosts. The rows
// follow the editor state's host signals one host at a time (an edit of one host announces one
// row) and are worked out again only when the search or the group changes. The model holds its own
// copy of the document's hosts, all of them whatever the filters show, so that between a change of
// the document and its announcement the views still read the rows they were told about; a search
// then only picks positions in it and copies no host.
//
// After the main file's rows come the hosts of included files, read-only: for each file with a shown
// host a caption row ("uit config.d/work", neither selectable nor enabled), then its shown hosts.
class HostListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        HostIDRole = Qt::UserRole + 1, // QUuid
        GroupsTextRole,                // the groups joined with ", "; empty when there are none
        IsEnabledRole,                 // bool
        IsMatchBlockRole,              // bool: a Match block, not a Host block
        IsSectionCaptionRole,          // bool: the caption row of an included file
        IsReadOnlyRole,                // bool: a host of an included file
        SourceFileRole,                // an included host's or caption's file as the caption names it
        ShadowedCountRole,             // int: the host's option lines that ssh uses for none of its names
    };

    explicit HostListModel(SSHConfigViewModel* viewModel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    // The view asks for the index of every row each time it lays the rows out (after each search at
    // 100,000 hosts): answered without the base class's round of virtual calls, same result.
    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Internal drag and drop: the list view moves rows through moveRows(), which hands the move to the
    // editor state; it refuses (and says why in the status line) while a filter is active.
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    bool moveRows(const QModelIndex& sourceParent, int sourceRow, int count, const QModelIndex& destinationParent,
                  int destinationChild) override;

    // Row of the host with that identity, or -1.
    int rowOfHost(const QUuid& id) const;
    QUuid hostIDAt(int row) const;
    // Rows of the main file's hosts; the included files' rows follow them.
    int mainRowCount() const { return int(m_reorderable ? m_hosts.size() : m_rows.size()); }
    // Whether rows can be dragged right now (the editor state's canReorder, as of the last change).
    bool isReorderable() const { return m_reorderable; }

    // The title of a row: a Host block's patterns as stored, one space between them ("*" without
    // patterns); "Match " and the criteria for a Match block.
    static QString titleOf(const SSHHost& host);
    // What assistive technology reads for a row: the title, then in words what the row shows by
    // shape and colour ("Match block", "disabled") and the groups.
    static QString accessibleTextOf(const SSHHost& host);
    // "uit <file>"
    static QString sectionCaptionOf(const QString& fileName);
    // ", 2 overridden options": what the row's badge says, for assistive technology; empty for none.
    static QString shadowedCountText(int count);

    // The texts of every row again, after the language changed; the view that shows the rows calls it.
    void retranslate();

    // How many option lines of each host ssh uses for none of its names, as the last evaluation found
    // them; a host that is not named has none. Only the rows whose count changes are announced.
    void setShadowedCounts(QHash<QUuid, int> counts);
    int shadowedCountOf(const QUuid& id) const { return m_shadowedCounts.value(id); }

Q_SIGNALS:
    void reorderableChanged(bool reorderable);

private:
    // The row a position in document().hosts has or would have among the filtered rows.
    qsizetype filteredRowOf(qsizetype position) const;
    void takeRows();
    void filtersChanged();
    void reset();
    void hostInserted(qsizetype at);
    void hostRemoved(qsizetype at);
    void hostChanged(qsizetype at);
    void hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);

    // A row after the main file's: an included file's caption (host < 0) or one of its hosts.
    struct IncludedRow {
        qsizetype file = 0;
        qsizetype host = -1; // position in m_included.hosts()
        bool operator==(const IncludedRow&) const = default;
    };
    QList<IncludedRow> includedRowsNow() const;
    void includedHostsChanged();
    // Replaces the included rows with `rows` of `included`, announcing the section's removal and insertion.
    void replaceIncludedRows(IncludedHosts included, QList<IncludedRow> rows);
    // Moves the included rows to `rows` of the same files, announcing only the rows that come and go.
    void updateIncludedRows(const QList<IncludedRow>& rows);
    const IncludedRow* includedRowAt(int row) const;
    static QVariant hostData(const SSHHost& host, int role);
    // data() without the shadowed-option count.
    QVariant rowData(const QModelIndex& index, int role) const;

    SSHConfigViewModel* m_viewModel;
    const SSHHost& hostAtRow(int row) const { return m_hosts.at(m_reorderable ? row : m_rows.at(row)); }

    QList<SSHHost> m_hosts;  // document().hosts as of the last announcement
    QList<qsizetype> m_rows; // while filtered: the position in m_hosts of each row
    bool m_reorderable = true;
    bool m_moving = false;
    IncludedHosts m_included;           // as of the rows
    QList<IncludedRow> m_includedRows;  // after the main rows
    QHash<QUuid, int> m_shadowedCounts; // by host, kept across filters and edits until the next evaluation
};
