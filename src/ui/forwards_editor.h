// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "ssh_forwards.h"

#include <QAbstractTableModel>
#include <QWidget>

#include <optional>

class QAction;
class QComboBox;
class QTableView;

// The forwards of one host as rows: kind, bind address, listening port or socket, destination. Cells
// are edited as text; a row that ssh would refuse keeps what was typed and is marked with the reason.
class ForwardsTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { KindColumn, BindColumn, ListenColumn, DestinationColumn, ColumnCount };

    explicit ForwardsTableModel(QObject* parent = nullptr);

    void setForwards(const QList<SSHForward>& forwards);
    // The host's forward lines as written; one ssh would refuse is shown marked and kept as written.
    void setLines(const QList<ForwardLine>& lines);
    // Every row as a line to write, in order: a valid row as formatForward() writes it (its own
    // spelling while unedited), an invalid one as it stands in the file or, once edited, as typed.
    QList<ForwardLine> lines() const;
    // The rows as they would be written; invalid rows are left out (see hasInvalidRows()).
    QList<SSHForward> forwards() const;
    bool hasInvalidRows() const;
    // What the rows' conflicts are judged against: listening ports taken twice, or ports the user may
    // not bind. `otherHosts` are the forwards of the rest of the configuration.
    void setOtherHosts(const QList<HostForwards>& otherHosts, int firstUnprivilegedPort);
    // This host's GatewayPorts: forwards without a bind address then listen on every interface.
    void setGatewayPorts(bool on);

    void insertForward(int row, ForwardKind kind);
    void removeForward(int row);
    void moveForward(int from, int to);

    static QString kindName(ForwardKind kind);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    // Any change of the rows by the user: an edit, an added, removed or moved row.
    void forwardsEdited();

private:
    struct Row {
        ForwardKind kind = ForwardKind::Local;
        QString bind, listen, destination;
        SSHForward forward;   // the last valid reading, with the file's spelling while unedited
        QString refusedValue; // an invalid line's text in the file, until the row is edited
        std::optional<ForwardError> error;
        std::optional<ForwardConflict::Kind> conflict;
    };
    static Row rowFor(const SSHForward& forward);
    void revalidate(Row& row);
    void recomputeConflicts();

    QList<Row> m_rows;
    QList<HostForwards> m_otherHosts;
    bool m_gatewayPorts = false;
    int m_firstUnprivilegedPort = firstUnprivilegedPort();
};

// The table with its row actions (Insert adds, Delete removes, Alt+Up/Alt+Down move) and, beside it,
// GatewayPorts and ExitOnForwardFailure, which decide how the forwards listen and what a failed one does.
class ForwardsEditor : public QWidget {
    Q_OBJECT
public:
    explicit ForwardsEditor(QWidget* parent = nullptr);

    ForwardsTableModel* model() const { return m_model; }
    QTableView* table() const { return m_table; }

    // "" for not set, else the value as written ("yes", "no").
    void setGatewayPorts(const QString& value);
    void setExitOnForwardFailure(const QString& value);
    QString gatewayPorts() const;
    QString exitOnForwardFailure() const;

Q_SIGNALS:
    void forwardsEdited();
    // `key` is "GatewayPorts" or "ExitOnForwardFailure"; an empty value removes the option.
    void optionEdited(const QString& key, const QString& value);

private:
    void addRow();
    void removeCurrentRow();
    void moveCurrentRow(int delta);
    QComboBox* makeFlagBox(const QString& objectName, const QString& key);

    ForwardsTableModel* m_model;
    QTableView* m_table;
    QComboBox* m_gatewayPorts;
    QComboBox* m_exitOnFailure;
};
