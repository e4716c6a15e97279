#pragma once

#include "known_hosts_document.h"

#include <QAbstractListModel>
#include <QList>
#include <QUuid>

#include <optional>

// The rows of the known_hosts list: a copy of the editor state's filtered entries, handed over whole
// after every change so that the filter runs once per keystroke and never per row.
class KnownHostsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // QUuid of the entry
        MarkerRole,                // "@cert-authority", "@revoked" or empty
        KeyTypeRole,
        CommentedOutRole,
        HashedRole,
        HostsRole, // all hosts joined by ", "
    };

    explicit KnownHostsListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows. When the rows are the same entries in the same order (an edit of one of
    // them), the view keeps its scroll position and selection: only their data is announced changed.
    void setEntries(QList<KnownHostEntry> entries);
    const QList<KnownHostEntry>& entries() const { return m_entries; }

    // Row of the entry with this id, or none (a linear pass; ids are compared, nothing is copied).
    std::optional<int> rowOf(const QUuid& id) const;
    QUuid idAt(int row) const;

    // The row title: the first host, or its first 52 user-perceived characters and "…" when it has
    // 56 or more.
    static QString title(const KnownHostEntry& entry);
    static QString titleForHost(const QString& host);

private:
    QList<KnownHostEntry> m_entries;
};
