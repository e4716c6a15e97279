// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

class SSHConfigViewModel;

// The rows of the known_hosts list: the editor state's filtered entries. Built on an editor state, the
// model keeps only the record position of each row (an id is read from the records when asked for:
// an id per row would be 16 bytes a row on every search), decodes the entries of the rows that are
// shown, follows the record signals one record at a time and takes the filtered list again only when
// the search changes or the whole document is replaced; built without one, it shows what setEntries()
// hands it.
class KnownHostsListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1, // QUuid of the entry
        MarkerRole,                // "@cert-authority", "@revoked" or empty
        KeyTypeRole,
        CommentedOutRole,
        HashedRole,
        HostsRole,       // all hosts joined by ", "
        MatchedNameRole, // the searched name a hashed entry hides, or empty
    };

    explicit KnownHostsListModel(QObject* parent = nullptr);
    KnownHostsListModel(SSHConfigViewModel* viewModel, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Replaces the rows. When the rows are the same entries in the same order (an edit of one of
    // them), the view keeps its scroll position and selection: only their data is announced changed.
    void setEntries(QList<KnownHostEntry> entries);

    // Row of the entry with this id, or none (a linear pass; ids are compared, nothing is decoded).
    std::optional<int> rowOf(const QUuid& id) const;
    QUuid idAt(int row) const;

    // Announces the texts of every row (spoken descriptions) changed, after a switch of language.
    void retranslate();

    // The row title: the first host, or its first 52 user-perceived characters and "…" when it has
    // 56 or more.
    static QString title(const KnownHostEntry& entry);
    static QString titleForHost(const QString& host);

private:
    QString shownTitle(const KnownHostEntry& entry) const;
    // The filtered list again; when the document was not replaced and it holds the same records, the
    // rows are the same entries.
    void reload(bool documentReplaced);
    qsizetype rowOfRecord(qsizetype record) const;
    void recordInserted(qsizetype at);
    void recordRemoved(qsizetype at);
    void recordChanged(qsizetype at);
    QUuid idOfRecord(qsizetype record) const;
    const KnownHostEntry& entryOfRow(qsizetype row) const;
    void forgetDecoded() const { m_decoded.clear(); }

    SSHConfigViewModel* m_viewModel = nullptr;
    QList<KnownHostEntry> m_entries; // without an editor state: the rows
    QList<qsizetype> m_records;      // with an editor state: the record position of each row
    // The entries of rows the view asked about, with an editor state; dropped on every change.
    mutable QHash<qsizetype, KnownHostEntry> m_decoded;
};
