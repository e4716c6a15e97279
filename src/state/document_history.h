// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"
#include "ssh_config_document.h"

#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <optional>

class ConfigEditor;
class KnownHostsEditor;
class QUndoStack;

// Undo and redo of one document, recorded by watching its editor's change signals: an operation
// needs to know nothing of the history, and a new operation is undoable as soon as it announces
// its change the way the list views already require.
//
// Memory: a step keeps only what its change touched (the removed, inserted or edited host or
// record, before and after, and the ids of moved hosts), never a copy of the document. The
// documents are implicitly shared values, so a kept host shares its strings and lists with the
// document it came from; a step on a 10,000-host document costs the changed host and a few
// positions. What a change replaced comes with its change signal (the removed host, the edited one
// as it was), so the history keeps no copy of the document's hosts or records.
//
// Undo and redo apply a step back through the editor with the same change signals, so the list
// views follow them row by row; the history does not record its own application. A whole new
// document (a load, a reload, a parse of the raw text) clears the history.
//
// The dirty flag follows the stack: undoing back to the state that was loaded or saved clears it.
// The history watches the flag as well: whoever clears it (a save, a load) marks the stack clean
// there, and an edit the history cannot undo (typing in the raw text) leaves no clean state.
class DocumentHistory : public QObject {
    Q_OBJECT
public:
    struct DirtyFlag {
        std::function<bool()> read;
        std::function<void(bool)> write;
    };

    ~DocumentHistory() override;

    // One undoable change; the kinds live beside their histories.
    class Step;

    QUndoStack* stack() const { return m_stack; }
    // Call after every change of the dirty flag (its NOTIFY signal).
    void dirtyFlagChanged();

    // A whole new document that stays undoable (a restored backup), as one step named `title`:
    // `change` puts it in place now and again on redo, `revert` puts back what was there. What the two
    // do to the dirty flag on the way (a load clears it) is ignored: it follows the stack, as after
    // every step.
    void recordReplacement(const QString& title, std::function<void()> change, std::function<void()> revert);

Q_SIGNALS:
    // An undo or redo changed the document.
    void applied();

protected:
    DocumentHistory(DirtyFlag dirty, QObject* parent);

    void record(Step* step);
    void clear();
    bool isApplying() const { return m_applying; }

    // The selection the steps restore, as the editor keeps it.
    virtual QUuid selection() const = 0;
    virtual void select(const QUuid& id) = 0;

private:
    void apply(const std::function<void()>& change);
    void followStack();

    QUndoStack* m_stack; // child
    DirtyFlag m_dirty;
    bool m_applying = false;
    bool m_writingDirty = false;
    bool m_clearing = false;
};

// The config document's history. Typing in one field of one host makes one step: consecutive
// changes of the same field of the same host merge until another field, another host or another
// selection comes between.
class ConfigHistory : public DocumentHistory {
    Q_OBJECT
public:
    ConfigHistory(ConfigEditor* editor, DirtyFlag dirty, QObject* parent = nullptr);

    // What changed between two states of one host, for the step's name and its merging: a field
    // name ("HostName", "Patterns", …), "enabled", or empty for several fields at once.
    static QString changedField(const SSHHost& before, const SSHHost& after);
    // The name the Edit menu shows for a host: its patterns, or "Match <criteria>".
    static QString hostTitle(const SSHHost& host);

protected:
    QUuid selection() const override;
    void select(const QUuid& id) override;

private:
    void hostInserted(qsizetype at, const SSHHost& host);
    void hostRemoved(qsizetype at, const SSHHost& host);
    void hostChanged(qsizetype at, const SSHHost& before);
    void hostsAboutToMove(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    void hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    void hostsReset();
    void selectionChanged();

    ConfigEditor* m_editor;
    // The move hostsAboutToMove announced: the hosts that move and where they stood.
    struct PendingMove {
        QSet<QUuid> moved;
        QList<QUuid> wasMoved;
        QList<QUuid> wasFollowers;
        QString title;
    };
    std::optional<PendingMove> m_pendingMove;
    QUuid m_lastSelection;
    bool m_mergeBoundary = true;
};

// The known_hosts document's history: markers, comments, removals, one step each.
class KnownHostsHistory : public DocumentHistory {
    Q_OBJECT
public:
    KnownHostsHistory(KnownHostsEditor* editor, DirtyFlag dirty, QObject* parent = nullptr);

protected:
    QUuid selection() const override;
    void select(const QUuid& id) override;

private:
    void recordInserted(qsizetype at);
    void recordRemoved(qsizetype at, const KnownHostsRecord& removed);
    void recordChanged(qsizetype at, const KnownHostsRecord& before);
    void recordsReset();

    KnownHostsEditor* m_editor;
};
