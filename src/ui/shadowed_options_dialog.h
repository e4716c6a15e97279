// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "included_hosts.h"
#include "ssh_config_document.h"
#include "ssh_config_evaluator.h"

#include <QDialog>
#include <QHash>
#include <QList>
#include <QUuid>

#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

// Every option line of the configuration that ssh uses for no name of its block, in one table: which
// host, which option and value, and which block sets it first. Activating a row shows that host.
class ShadowedOptionsDialog : public QDialog {
    Q_OBJECT
public:
    struct Row {
        QUuid hostID;
        QString host;            // the block's title as the host list shows it
        QString includedFrom;    // the included file the block is in, as the host list names it; empty: main file
        QString option;          // the keyword as written in the block
        QString value;           // the rest of its line
        QString overridingBlock; // the Host or Match line of the block that sets it first; empty: no block
        int overridingLine = 0;  // the line that sets it first
        QString file;            // the shadowed line's file
        int line = 0;            // the shadowed line itself

        // As the table shows them, in the current language: "web (uit config.d/work)",
        // "overridden by Host *, line 3".
        QString shownHost() const;
        QString overriddenBy() const;

        bool operator==(const Row&) const = default;
    };

    // The positions in `hosts` of the blocks whose Host or Match line is each of `blockLines`: the n-th
    // enabled host is the n-th block of the text. No value when the counts differ, which means the
    // lines are of a text that the document no longer is (unparsed raw edits, an edit still settling).
    static std::optional<QHash<int, qsizetype>> hostsOfBlockLines(const QList<SSHHost>& hosts,
                                                                  const QList<int>& blockLines);
    // The flags of one evaluation: the main text they are of, with its Host and Match lines, and the
    // options; the hosts of included files are found in the files as the host list read them.
    struct Flags {
        QString configPath;
        QString text;
        QList<int> blockLines;
        QList<ShadowedOption> options;
    };
    // How many options of each host are shadowed; the main file's hosts count only while the lines fit.
    static QHash<QUuid, int> countsOf(const QList<SSHHost>& hosts, const IncludedHosts& included, const Flags& flags);
    // The rows, file by file in reading order and by line.
    static QList<Row> rowsOf(const QList<SSHHost>& hosts, const IncludedHosts& included, const Flags& flags);

    explicit ShadowedOptionsDialog(QWidget* parent = nullptr);

    void setRows(QList<Row> rows);
    // No rows, because the flags at hand are of another text than the document.
    void showUnavailable();
    const QList<Row>& rows() const { return m_rows; }

Q_SIGNALS:
    // The user chose the row of this host; the dialog closes.
    void hostActivated(const QUuid& hostID);

protected:
    void changeEvent(QEvent* event) override;

private:
    void retranslateUi();
    void updateSummary();
    void activateRow(int row);

    QList<Row> m_rows;
    bool m_unavailable = false;
    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_showButton = nullptr;
    QPushButton* m_closeButton = nullptr;
};
