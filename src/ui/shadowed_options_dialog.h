#pragma once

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
        QString host;         // the block's title as the host list shows it
        QString option;       // the keyword as written in the block
        QString value;        // the rest of its line
        QString overriddenBy; // "overridden by Host *, line 3"
        int line = 0;         // the shadowed line itself

        bool operator==(const Row&) const = default;
    };

    // The positions in `hosts` of the blocks whose Host or Match line is each of `blockLines`: the n-th
    // enabled host is the n-th block of the text. No value when the counts differ, which means the
    // lines are of a text that the document no longer is (unparsed raw edits, an edit still settling).
    static std::optional<QHash<int, qsizetype>> hostsOfBlockLines(const QList<SSHHost>& hosts,
                                                                  const QList<int>& blockLines);
    // How many options of each host of the main file are shadowed; empty when the lines do not fit.
    static QHash<QUuid, int> countsOf(const QList<SSHHost>& hosts, const QString& configPath,
                                      const QList<ShadowedOption>& options, const QList<int>& blockLines);
    // The rows of the main file's hosts, in the order of their lines; `text` is the text of the flags.
    static QList<Row> rowsOf(const QList<SSHHost>& hosts, const QString& configPath, const QString& text,
                             const QList<ShadowedOption>& options, const QList<int>& blockLines);

    explicit ShadowedOptionsDialog(QWidget* parent = nullptr);

    void setRows(QList<Row> rows);
    // No rows, because the flags at hand are of another text than the document.
    void showUnavailable();
    const QList<Row>& rows() const { return m_rows; }

Q_SIGNALS:
    // The user chose the row of this host; the dialog closes.
    void hostActivated(const QUuid& hostID);

private:
    void activateRow(int row);

    QList<Row> m_rows;
    QLabel* m_summary = nullptr;
    QTableWidget* m_table = nullptr;
    QPushButton* m_showButton = nullptr;
};
