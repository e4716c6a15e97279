#pragma once

#include "ssh_config_document.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

class SSHConfigViewModel;

// The sidebar's host rows. While reordering is allowed the rows are the document's hosts in order,
// so a row number is a position in document.hosts; otherwise they are the filtered hosts, kept as
// their positions. The rows follow the editor state's host signals one host at a time (an edit of
// one host announces one row), and are worked out again only when the search or the group changes.
// data() reads the host from the document: the model keeps no copy that would make the document's
// list copy itself on the next edit.
class HostListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        HostIDRole = Qt::UserRole + 1, // QUuid
        GroupsTextRole,                // the groups joined with ", "; empty when there are none
        IsEnabledRole,                 // bool
    };

    explicit HostListModel(SSHConfigViewModel* viewModel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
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
    // Whether rows can be dragged right now (the editor state's canReorder, as of the last change).
    bool isReorderable() const { return m_reorderable; }

    // The title of a host row: its first pattern as stored, or "*" without patterns.
    static QString titleOf(const SSHHost& host);

Q_SIGNALS:
    void reorderableChanged(bool reorderable);

private:
    // Position in document().hosts of a row.
    qsizetype positionOf(int row) const { return m_reorderable ? row : m_rows.at(row); }
    // The row a position has or would have among the filtered rows.
    qsizetype filteredRowOf(qsizetype position) const;
    void filtersChanged();
    void reset();
    void hostInserted(qsizetype at);
    void hostRemoved(qsizetype at);
    void hostChanged(qsizetype at);
    void hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);

    SSHConfigViewModel* m_viewModel;
    qsizetype m_count = 0;   // rows shown while reorderable
    QList<qsizetype> m_rows; // positions shown while filtered
    bool m_reorderable = true;
    bool m_moving = false;
};
