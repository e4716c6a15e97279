// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "effective_config_runner.h"
#include "ssh_config_evaluator.h"

#include <QAbstractTableModel>
#include <QList>
#include <QString>
#include <QWidget>

#include <chrono>
#include <memory>

// The rows of the effective-configuration table: what `ssh -G` prints, one row per printed line, with
// the line of the configuration that set it (from our own evaluation) beside it.
class EffectiveConfigModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { KeyColumn, ValueColumn, SourceColumn, ColumnCount };
    enum Role {
        KeyRole = Qt::UserRole + 1, // the key as ssh prints it, without the marker
        ValueRole,
        DiffersFromDefaultRole, // bool
        SourceFileRole,         // absolute path, empty for a value nobody set
        SourceLineRole,         // 1-based, 0 for a value nobody set
    };

    struct Row {
        QString key;
        QString value;
        bool differsFromDefault = false;
        ConfigSource source;
        QString sourceFile; // the file as shown: "config", "config.d/work" (inside ~/.ssh), else the path
        // Match blocks that were not evaluated and also set the key (ssh may take theirs instead).
        QList<ConfigSource> undecidedBy;

        // As the source column shows it: "config:12"; empty for a value nobody set.
        QString sourceText() const {
            return source.isValid() ? sourceFile + u':' + QString::number(source.line) : QString();
        }
        bool operator==(const Row&) const = default;
    };

    explicit EffectiveConfigModel(QObject* parent = nullptr);

    void setRows(QList<Row> rows);
    const QList<Row>& rows() const { return m_rows; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // One row per line of `output`, each with the source `config` names for that key (the n-th value of
    // a repeatable key for its n-th line). `sshDirectory` shortens the shown file names.
    static QList<Row> rowsFor(const EffectiveConfigOutput& output, const EffectiveConfig& config,
                              const QString& mainConfigPath, const QString& sshDirectory);

    // Announces the headers and the texts of every row changed, after a switch of language.
    void retranslate();

private:
    QList<Row> m_rows;
};

// The pane that shows what ssh will really use for the selected host: `ssh -G <alias>` run in the
// background, as a searchable key → value table with the values that differ from OpenSSH's defaults
// emphasised and the file and line that set each one.
//
// The owner calls setHost() on every selection and after edits; identical calls cost nothing, and
// edits of the same host are gathered for a moment before ssh runs again (the table stays meanwhile).
// A new host cancels the run of the previous one. Nothing here blocks the window: setHost() returns at
// once, EffectiveConfigRunner checks for Match exec, writes the private copy of unsaved text and runs ssh
// without holding up this thread, and the evaluator behind the source column is made on a worker thread,
// once per configuration text.
//
// A configuration that holds `Match exec` (in the file ssh will read or in a file it includes) is only
// run after the user agreed: after a moment in Running the pane shows NeedsConsent, with a button that
// emits execConsentRequested(). The owner asks the user, remembers the answer and calls
// setExecConsented(true), which runs the waiting host; later hosts run without asking.
class EffectiveConfigView : public QWidget {
    Q_OBJECT

public:
    enum class State {
        Empty,        // no host
        Running,      // ssh -G is running
        Ready,        // the table shows the result
        Failed,       // ssh refused the configuration, timed out, or the copy could not be written
        NeedsConsent, // the configuration holds Match exec and the user has not agreed yet
        SshMissing,   // no ssh program
    };
    Q_ENUM(State)

    // `sshProgram`: a path or a name looked up on PATH. `homeDirectory`: whose ~/.ssh the configuration
    // lives in (Include paths, HOME of the ssh run). `localUser`: the local account name (Match localuser).
    EffectiveConfigView(const QString& sshProgram, const QString& homeDirectory, const QString& localUser,
                        QWidget* parent = nullptr, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    ~EffectiveConfigView() override;

    // Shows `alias` as configured by `configText`, the text that is (unsaved == false) or will be saved
    // at `configPath`. With unsaved edits ssh reads a private temp copy of the text, else the saved file.
    void setHost(const QString& alias, const QString& configText, const QString& configPath, bool unsaved);
    // No host: stops a run and empties the pane.
    void clear();
    // A selection ssh cannot be asked about (a Match block, a block without a concrete name): stops a run
    // and says why in place of the table. The state is Empty.
    void showExplanation(const QString& text);
    // Runs again for the current host and reads included files afresh (after a save, or a change on disk).
    void refresh();

    // The user's remembered answer to the Match exec question. Agreeing runs a host that was waiting.
    void setExecConsented(bool consented);
    bool isExecConsented() const;

    State state() const;
    QString alias() const;
    // The text shown in the Failed and SshMissing states.
    QString statusText() const;
    EffectiveConfigModel* model() const;

    // How long edits of the same host are gathered before ssh runs again.
    void setEditDelay(std::chrono::milliseconds delay);

Q_SIGNALS:
    void stateChanged(EffectiveConfigView::State state);
    // The user activated the source of a value: jump to that line of that file.
    void sourceActivated(const QString& file, int line);
    // The user pressed "Toch uitvoeren…": ask whether ssh may run the configuration's Match exec
    // commands, and answer with setExecConsented().
    void execConsentRequested();

protected:
    void changeEvent(QEvent* event) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
