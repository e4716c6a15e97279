// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "document_history.h"

#include "config_editor.h"
#include "known_hosts_editor.h"
#include "text.h"

#include <QSet>
#include <QStringList>
#include <QUndoStack>

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace {

// Cuts to 40 UTF-16 units including the ellipsis: a title of 40 stays whole, one of 41 becomes its
// first 39 and the ellipsis.
QString elided(const QString& title) {
    constexpr qsizetype limit = 40;
    return title.size() <= limit ? title : title.left(limit - 1) + u'…';
}

// The option that an edit of the items added, removed or changed; empty when it touched several
// items or anything that is not one option.
QString changedOption(const QList<SSHHostItem>& before, const QList<SSHHostItem>& after) {
    // Strips the items both lists share at the start and at the end; what is left between them is
    // the edit.
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before.at(prefix) == after.at(prefix))
        ++prefix;
    // Stopping at `shorter - prefix` keeps an item from being counted in both runs. Going from [A]
    // to [A, A], the prefix is 1 and the suffix must stay 0, so the added item is the one at index
    // 1.
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before.at(before.size() - 1 - suffix) == after.at(after.size() - 1 - suffix))
        ++suffix;
    const auto keyAt = [](const QList<SSHHostItem>& items, qsizetype at) {
        const auto* option = std::get_if<SSHOption>(&items.at(at));
        return option ? option->key : QString();
    };
    // One item was replaced in place: of three items with the middle one changed, 1 + 1 + 1 equals
    // the size. It names an option only if the keyword stayed the same apart from case; otherwise
    // the edit swapped one option for another.
    if (before.size() == after.size() && prefix + suffix + 1 == before.size()) {
        const QString key = keyAt(after, prefix);
        return text::equalsIgnoringCase(key, keyAt(before, prefix)) ? key : QString();
    }
    // One item was added or removed. From two items to three with the new one in the middle,
    // prefix 1 and suffix 1 cover the shorter list, and the longer list holds the extra item at
    // index 1.
    if (std::abs(before.size() - after.size()) == 1 && prefix + suffix == shorter)
        return keyAt(before.size() > after.size() ? before : after, prefix);
    return {};
}

// Null for a record that is not an entry; callers test for that before reading fields.
const KnownHostEntry* entryOf(const KnownHostsRecord& record) {
    return std::get_if<KnownHostEntry>(&record.kind);
}

// The host an entry names in the Edit menu; none for a hashed one, whose name says nothing.
QString entryTitle(const KnownHostsRecord& record) {
    const KnownHostEntry* entry = entryOf(record);
    return entry && !entry->isHashed && !entry->hosts.isEmpty() ? elided(entry->hosts.first()) : QString();
}

} // namespace

// ---------------------------------------------------------------------------------------------
// A step is pushed after its change was made: the stack's first redo() finds it done.

class DocumentHistory::Step : public QUndoCommand {
public:
    // Reads the selection on construction, so the moment a step is created decides which selection
    // its undo restores.
    Step(DocumentHistory* history, const QString& text)
        : QUndoCommand(text), m_history(history), m_selectionBefore(history->selection()) {}

    // The current selection is kept for a later redo. The old one is restored after the revert,
    // because the item it names may only then be back in the list. Running the revert through
    // apply() keeps the signals it causes from being recorded as new steps.
    void undo() final {
        m_selectionAfter = m_history->selection();
        m_history->apply([this] { revert(); });
        m_history->select(m_selectionBefore);
    }

    void redo() final {
        if (m_justPushed) {
            m_justPushed = false;
            return;
        }
        m_history->apply([this] { reapply(); });
        m_history->select(m_selectionAfter);
    }

protected:
    // Both run only inside apply(). They must leave the content exactly as it was on the other
    // side of the step, since neighbouring steps address items by their index.
    virtual void revert() = 0;
    virtual void reapply() = 0;

private:
    DocumentHistory* m_history;
    QUuid m_selectionBefore;
    // Filled by undo(). A redo that does any work follows an undo, so it finds a value here.
    QUuid m_selectionAfter;
    bool m_justPushed = true;
};

namespace {

// A step defined by two functions instead of by stored items. Whatever they need must be captured
// in them and stay usable as long as the step is on the stack.
class Replacement : public DocumentHistory::Step {
public:
    Replacement(DocumentHistory* history, const QString& text, std::function<void()> change,
                std::function<void()> revert)
        : Step(history, text), m_change(std::move(change)), m_revert(std::move(revert)) {}

protected:
    void revert() override { m_revert(); }
    void reapply() override { m_change(); }

private:
    std::function<void()> m_change;
    std::function<void()> m_revert;
};

} // namespace

// The dirty flag and the stack's clean state are kept equal in both directions: followStack()
// carries the stack's state to the flag, and dirtyFlagChanged() carries the flag's to the stack.
DocumentHistory::DocumentHistory(DirtyFlag dirty, QObject* parent)
    : QObject(parent), m_stack(new QUndoStack(this)), m_dirty(std::move(dirty)) {
    connect(m_stack, &QUndoStack::indexChanged, this, &DocumentHistory::followStack);
}

DocumentHistory::~DocumentHistory() = default;

// The stack takes ownership and drops any undone steps above the current one. It may also merge
// `step` into the previous one and delete it at once, so the pointer must not be used afterwards.
void DocumentHistory::record(Step* step) {
    m_stack->push(step);
}

void DocumentHistory::recordReplacement(const QString& title, std::function<void()> change,
                                        std::function<void()> revert) {
    // While the wrapped function runs, changes it makes to the dirty flag are not passed on to the
    // stack, whose clean mark would otherwise move in the middle of a step. The earlier value is
    // put back instead of false, so that an enclosing guard stays in force.
    const auto ignoringDirty = [this](std::function<void()> run) {
        return [this, run = std::move(run)] {
            const bool was = m_writingDirty;
            m_writingDirty = true;
            run();
            m_writingDirty = was;
        };
    };
    // Made before the change, so that the step keeps the selection as it was.
    std::function<void()> doChange = ignoringDirty(std::move(change));
    auto* step = new Replacement(this, title, doChange, ignoringDirty(std::move(revert)));
    // Going through apply() matters on the first run too: a replacement that resets the whole list
    // would otherwise make the history clear itself. The push that follows moves the stack's
    // index, and followStack() then sets the dirty flag.
    apply(doChange);
    record(step);
}

// Clearing returns the stack to its clean state and signals an index change. Without the guard
// followStack() would report the content as unmodified, though dropping the steps saves nothing.
void DocumentHistory::clear() {
    m_clearing = true;
    m_stack->clear();
    m_clearing = false;
}

// Changes made here are the history's own, and the recording slots skip them. The flag is a plain
// bool, so `change` must not call apply() itself: the inner call would end the protection of the
// outer one. The signal goes out once the flag is down.
void DocumentHistory::apply(const std::function<void()>& change) {
    m_applying = true;
    change();
    m_applying = false;
    Q_EMIT applied();
}

void DocumentHistory::followStack() {
    if (m_clearing)
        return;
    // Writing the flag can come back as dirtyFlagChanged(); the guard stops that echo. With the
    // clean mark at index 2, an undo to 1 writes true and a redo to 2 writes false again.
    m_writingDirty = true;
    m_dirty.write(!m_stack->isClean());
    m_writingDirty = false;
}

void DocumentHistory::dirtyFlagChanged() {
    if (m_writingDirty)
        return;
    // A flag cleared from outside, as after a save, makes the current index the clean one. A flag
    // set without a step leaves no clean index at all, so undoing or redoing cannot declare the
    // content unmodified.
    if (!m_dirty.read())
        m_stack->setClean();
    else if (m_stack->isClean())
        m_stack->resetClean();
}

// ---------------------------------------------------------------------------------------------
// Config steps.

namespace {

// Steps that hold an index rely on the stack's strict order: when one runs, the list is as it was
// right after or right before it was recorded. The host is kept whole, id included, so that
// selections and later moves still find it after a redo.
class HostInsertion : public DocumentHistory::Step {
public:
    HostInsertion(DocumentHistory* history, ConfigEditor* editor, qsizetype at, SSHHost host, const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_host(std::move(host)) {}

protected:
    void revert() override { m_editor->removeHost(m_at); }
    void reapply() override { m_editor->insertHost(m_at, m_host); }

private:
    ConfigEditor* m_editor;
    qsizetype m_at;
    SSHHost m_host;
};

// The removed host exists only in this step until an undo puts it back at its old index.
class HostRemoval : public DocumentHistory::Step {
public:
    HostRemoval(DocumentHistory* history, ConfigEditor* editor, qsizetype at, SSHHost host, const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_host(std::move(host)) {}

protected:
    void revert() override { m_editor->insertHost(m_at, m_host); }
    void reapply() override { m_editor->removeHost(m_at); }

private:
    ConfigEditor* m_editor;
    qsizetype m_at;
    SSHHost m_host;
};

class HostEdit : public DocumentHistory::Step {
public:
    // QUndoStack offers a new step to the previous one only if both have the same id and it is not
    // -1. The cast in mergeWith() relies on no other kind of step in this stack using this number.
    static constexpr int mergeID = 1;

    HostEdit(DocumentHistory* history, ConfigEditor* editor, qsizetype at, SSHHost before, SSHHost after, QString field,
             bool mergeable, const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_before(std::move(before)), m_after(std::move(after)),
          m_field(std::move(field)), m_mergeable(mergeable) {}

    // Only edits of one named field merge; a toggle is a step of its own.
    int id() const override { return m_field.isEmpty() || m_field == u"enabled" ? -1 : mergeID; }

    // The older step keeps its own `before` and takes over the newer `after`: typing a, ab, abc
    // into one field leaves a single step from the value before a to abc. Whether merging is
    // allowed is the newer step's say, since it knows if a boundary came between.
    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const HostEdit*>(other);
        if (!next->m_mergeable || next->m_at != m_at || next->m_after.id != m_after.id || next->m_field != m_field)
            return false;
        m_after = next->m_after;
        return true;
    }

protected:
    void revert() override { m_editor->updateHost(m_before, m_at); }
    void reapply() override { m_editor->updateHost(m_after, m_at); }

private:
    ConfigEditor* m_editor;
    qsizetype m_at;
    SSHHost m_before;
    SSHHost m_after;
    QString m_field;
    bool m_mergeable;
};

// Moved hosts, each with the host that followed it outside the moved set (null: the end), before
// and after the move; putting each in front of its follower, in order, restores either order.
struct Placement {
    // The lists run in parallel: followers[i] belongs to moved[i]. Ids are stored because indexes
    // shift with each host that is put back.
    QList<QUuid> moved;
    QList<QUuid> followers;
};

// Walks from the end so that the nearest host outside the moved set is known at each moved one.
// For A B C D with B and C moved, the result is B and C, both followed by D.
Placement placementOf(const QList<SSHHost>& hosts, const QSet<QUuid>& moved) {
    Placement placement;
    QUuid follower;
    for (qsizetype i = hosts.size() - 1; i >= 0; --i) {
        const QUuid id = hosts.at(i).id;
        if (moved.contains(id)) {
            placement.moved.prepend(id);
            placement.followers.prepend(follower);
        } else {
            follower = id;
        }
    }
    return placement;
}

void place(ConfigEditor* editor, const Placement& placement) {
    // Looked up anew for each host, as the previous move has shifted the indexes. A null id stands
    // for the end of the list, and -1 for a host that is no longer there, which is then skipped.
    const auto indexOf = [editor](const QUuid& id) {
        const QList<SSHHost>& hosts = editor->document().hosts;
        if (id.isNull())
            return hosts.size();
        for (qsizetype i = 0; i < hosts.size(); ++i)
            if (hosts.at(i).id == id)
                return i;
        return qsizetype(-1);
    };
    // The stored order matters when hosts share a follower. From A D B C, putting B before D gives
    // A B D C, and then C before D gives A B C D; the other way round B and C would end up
    // swapped.
    for (qsizetype i = 0; i < placement.moved.size(); ++i) {
        const qsizetype from = indexOf(placement.moved.at(i));
        const qsizetype to = indexOf(placement.followers.at(i));
        if (from >= 0 && to >= 0)
            editor->moveHost(from, to);
    }
}

class HostMove : public DocumentHistory::Step {
public:
    HostMove(DocumentHistory* history, ConfigEditor* editor, Placement before, Placement after, const QString& text)
        : Step(history, text), m_editor(editor), m_before(std::move(before)), m_after(std::move(after)) {}

protected:
    void revert() override { place(m_editor, m_before); }
    void reapply() override { place(m_editor, m_after); }

private:
    ConfigEditor* m_editor;
    Placement m_before;
    Placement m_after;
};

// The changed field as the undo text names it: the form's own fields by their label, options by
// their keyword (which stays as OpenSSH spells it).
QString fieldLabel(const QString& field) {
    if (field == u"Patterns")
        return ConfigHistory::tr("Patterns");
    if (field == u"Groups")
        return ConfigHistory::tr("Groups");
    return field;
}

} // namespace

// Edits are recorded from the editor's signals, not by its callers. The slots have to run during
// the change itself, because isApplying() tells an undo from a user's edit only at that moment.
// The about-to-move signal comes before its change, as the old order is needed.
ConfigHistory::ConfigHistory(ConfigEditor* editor, DirtyFlag dirty, QObject* parent)
    : DocumentHistory(std::move(dirty), parent), m_editor(editor) {
    connect(editor, &ConfigEditor::hostInserted, this, &ConfigHistory::hostInserted);
    connect(editor, &ConfigEditor::hostRemoved, this, &ConfigHistory::hostRemoved);
    connect(editor, &ConfigEditor::hostChanged, this, &ConfigHistory::hostChanged);
    connect(editor, &ConfigEditor::hostsAboutToMove, this, &ConfigHistory::hostsAboutToMove);
    connect(editor, &ConfigEditor::hostsMoved, this, &ConfigHistory::hostsMoved);
    connect(editor, &ConfigEditor::hostsReset, this, &ConfigHistory::hostsReset);
    connect(editor, &ConfigEditor::selectedHostIDChanged, this, &ConfigHistory::selectionChanged);
    // Typing after an undo starts a step of its own, even in the field the step before it edited.
    connect(this, &DocumentHistory::applied, this, [this] { m_mergeBoundary = true; });
    // The starting point for selectionChanged(), which compares ids to see whether the selection
    // really moved.
    m_lastSelection = editor->selectedHostID();
}

// Elided after joining, so the limit covers the "Match " prefix too: criteria of up to 34
// characters are shown whole.
QString ConfigHistory::hostTitle(const SSHHost& host) {
    return elided(host.kind == SSHBlockKind::match ? QStringLiteral("Match ") + host.criteria
                                                   : host.patterns.join(u' '));
}

// Gives a name only if exactly one thing changed; with two or more the result is empty, as when
// changedOption() finds no single option. An empty name also keeps the edit from merging.
// HostEdit::id() and hostChanged() compare with the literal "enabled", so the spelling must match
// there.
QString ConfigHistory::changedField(const SSHHost& before, const SSHHost& after) {
    QStringList fields;
    if (before.patterns != after.patterns)
        fields.append(QStringLiteral("Patterns"));
    if (before.groups != after.groups)
        fields.append(QStringLiteral("Groups"));
    if (before.isEnabled != after.isEnabled)
        fields.append(QStringLiteral("enabled"));
    if (before.kind != after.kind || before.criteria != after.criteria)
        fields.append(QStringLiteral("Match"));
    if (before.items != after.items)
        fields.append(changedOption(before.items, after.items));
    return fields.size() == 1 ? fields.first() : QString();
}

QUuid ConfigHistory::selection() const {
    return m_editor->selectedHostID();
}

void ConfigHistory::select(const QUuid& id) {
    m_editor->setSelectedHostID(id);
}

void ConfigHistory::selectionChanged() {
    const QUuid id = m_editor->selectedHostID();
    // Leaving a host ends the run of typing, so coming back to the same field starts a new step. A
    // signal that repeats the same id ends nothing.
    if (id != m_lastSelection)
        m_mergeBoundary = true;
    m_lastSelection = id;
}

// Skipped while an undo or redo inserts the host, which would otherwise push a step from within a
// step. trimmed() removes the space that an empty title leaves at the end.
void ConfigHistory::hostInserted(qsizetype at, const SSHHost& host) {
    if (isApplying())
        return;
    record(new HostInsertion(this, m_editor, at, host, tr("Add Host %1").arg(hostTitle(host)).trimmed()));
    m_mergeBoundary = true;
}

void ConfigHistory::hostRemoved(qsizetype at, const SSHHost& host) {
    if (isApplying())
        return;
    record(new HostRemoval(this, m_editor, at, host, tr("Delete Host %1").arg(hostTitle(host)).trimmed()));
    // An edit that follows must not merge into a step from before the removal.
    m_mergeBoundary = true;
}

void ConfigHistory::hostChanged(qsizetype at, const SSHHost& before) {
    const SSHHost& after = m_editor->document().hosts.at(at);
    // An update that left the host equal adds no step, so undo never appears to do nothing because
    // of it.
    if (isApplying() || before == after)
        return;
    const QString field = changedField(before, after);
    const QString title = hostTitle(before);
    // The title comes from the host before the edit, the name it was known by. Passing both values
    // to one arg() call fills them in a single pass, so a %2 inside a title is left as it is.
    QString text;
    if (field == u"enabled")
        text = after.isEnabled ? tr("Enable Host %1").arg(title) : tr("Disable Host %1").arg(title);
    else if (field.isEmpty())
        text = tr("Edit %1").arg(title);
    else
        text = tr("Edit %1 of %2").arg(fieldLabel(field), title);
    // The first edit after a boundary is pushed as not mergeable, and clearing the boundary lets
    // the next ones join it. Three keystrokes in one field after selecting a host thus make one
    // undo step.
    record(new HostEdit(this, m_editor, at, before, after, field, !m_mergeBoundary, text.trimmed()));
    m_mergeBoundary = false;
}

void ConfigHistory::hostsAboutToMove(const QList<qsizetype>& fromOffsets, qsizetype) {
    // Dropped first, so that a move which was announced but never completed cannot be paired with
    // a later one.
    m_pendingMove.reset();
    if (isApplying() || fromOffsets.isEmpty())
        return;
    const QList<SSHHost>& hosts = m_editor->document().hosts;
    PendingMove move;
    // Offsets outside the list are passed over, and the set counts a repeated offset once, so the
    // title below speaks of the number of distinct hosts.
    for (qsizetype at : fromOffsets)
        if (at >= 0 && at < hosts.size())
            move.moved.insert(hosts.at(at).id);
    move.title =
        move.moved.size() == 1 ? tr("Move Host %1").arg(hostTitle(hosts.at(fromOffsets.first()))) : tr("Move Hosts");
    Placement was = placementOf(hosts, move.moved);
    move.wasMoved = std::move(was.moved);
    move.wasFollowers = std::move(was.followers);
    m_pendingMove = std::move(move);
}

void ConfigHistory::hostsMoved(const QList<qsizetype>&, qsizetype) {
    // Nothing is pending when the move came from an undo or redo, or had no offsets.
    if (!m_pendingMove)
        return;
    PendingMove move = std::move(*m_pendingMove);
    m_pendingMove.reset();
    Placement is = placementOf(m_editor->document().hosts, move.moved);
    // Same order and same followers mean the hosts landed where they were, as when one is dropped
    // in its own place; no step is recorded for that.
    if (move.wasFollowers == is.followers && move.wasMoved == is.moved)
        return;
    Placement was{std::move(move.wasMoved), std::move(move.wasFollowers)};
    record(new HostMove(this, m_editor, std::move(was), std::move(is), move.title.trimmed()));
    m_mergeBoundary = true;
}

// With the whole list replaced, the indexes in the recorded steps no longer fit, so they are
// dropped. A reset inside apply() belongs to a step, which must stay undoable.
void ConfigHistory::hostsReset() {
    if (!isApplying())
        clear();
}

// ---------------------------------------------------------------------------------------------
// known_hosts steps.

namespace {

// Works by index like the config steps, and keeps the full record for a redo.
class RecordInsertion : public DocumentHistory::Step {
public:
    RecordInsertion(DocumentHistory* history, KnownHostsEditor* editor, qsizetype at, KnownHostsRecord record,
                    const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_record(std::move(record)) {}

protected:
    void revert() override { m_editor->removeRecord(m_at); }
    void reapply() override { m_editor->insertRecord(m_at, m_record); }

private:
    KnownHostsEditor* m_editor;
    qsizetype m_at;
    KnownHostsRecord m_record;
};

class RecordRemoval : public DocumentHistory::Step {
public:
    RecordRemoval(DocumentHistory* history, KnownHostsEditor* editor, qsizetype at, KnownHostsRecord record,
                  const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_record(std::move(record)) {}

protected:
    void revert() override { m_editor->insertRecord(m_at, m_record); }
    void reapply() override { m_editor->removeRecord(m_at); }

private:
    KnownHostsEditor* m_editor;
    qsizetype m_at;
    KnownHostsRecord m_record;
};

// Does not override id(), whose default of -1 rules out merging: each changed record is an undo
// step of its own.
class RecordEdit : public DocumentHistory::Step {
public:
    RecordEdit(DocumentHistory* history, KnownHostsEditor* editor, qsizetype at, KnownHostsRecord before,
               KnownHostsRecord after, const QString& text)
        : Step(history, text), m_editor(editor), m_at(at), m_before(std::move(before)), m_after(std::move(after)) {}

protected:
    void revert() override { m_editor->replaceRecord(m_at, m_before); }
    void reapply() override { m_editor->replaceRecord(m_at, m_after); }

private:
    KnownHostsEditor* m_editor;
    qsizetype m_at;
    KnownHostsRecord m_before;
    KnownHostsRecord m_after;
};

} // namespace

// Needs no merge boundary and so does not follow the selection; the selection is only saved and
// restored by the steps.
KnownHostsHistory::KnownHostsHistory(KnownHostsEditor* editor, DirtyFlag dirty, QObject* parent)
    : DocumentHistory(std::move(dirty), parent), m_editor(editor) {
    connect(editor, &KnownHostsEditor::recordInserted, this, &KnownHostsHistory::recordInserted);
    connect(editor, &KnownHostsEditor::recordRemoved, this, &KnownHostsHistory::recordRemoved);
    connect(editor, &KnownHostsEditor::recordChanged, this, &KnownHostsHistory::recordChanged);
    connect(editor, &KnownHostsEditor::recordsReset, this, &KnownHostsHistory::recordsReset);
}

QUuid KnownHostsHistory::selection() const {
    return m_editor->selectedEntryID();
}

void KnownHostsHistory::select(const QUuid& id) {
    m_editor->setSelectedEntryID(id);
}

void KnownHostsHistory::recordInserted(qsizetype at) {
    if (isApplying())
        return;
    // The signal carries just the index, so the record is read back from the document. It is
    // copied because an undo takes the original out.
    const KnownHostsRecord added = m_editor->document().records.recordAt(at);
    record(new RecordInsertion(this, m_editor, at, added, tr("Add entry %1").arg(entryTitle(added)).trimmed()));
}

// The record comes with the signal, since the document no longer holds it and the step needs it
// for the undo.
void KnownHostsHistory::recordRemoved(qsizetype at, const KnownHostsRecord& removed) {
    if (isApplying())
        return;
    record(new RecordRemoval(this, m_editor, at, removed, tr("Remove entry %1").arg(entryTitle(removed)).trimmed()));
}

void KnownHostsHistory::recordChanged(qsizetype at, const KnownHostsRecord& before) {
    if (isApplying())
        return;
    const KnownHostsRecord after = m_editor->document().records.recordAt(at);
    if (before == after)
        return;
    const QString title = entryTitle(before);
    const KnownHostEntry* was = entryOf(before);
    const KnownHostEntry* is = entryOf(after);
    // The general text stays for records that are not entries and for other edits. If both the
    // marker and the commented-out state changed, the marker names the step.
    QString text = tr("Edit entry %1").arg(title);
    if (was && is && was->marker != is->marker)
        text = is->marker ? tr("Mark entry %1 %2").arg(title, rawValue(*is->marker))
                          : tr("Remove marker of entry %1").arg(title);
    else if (was && is && was->isCommentedOut != is->isCommentedOut)
        text = is->isCommentedOut ? tr("Comment Out entry %1").arg(title) : tr("Uncomment entry %1").arg(title);
    // simplified() rather than trimmed(): without a title, the text for a new marker has a double
    // space in the middle, not just one at the end.
    record(new RecordEdit(this, m_editor, at, before, after, text.simplified()));
}

// Recorded indexes refer to the old list, so a reset from outside the history empties it.
void KnownHostsHistory::recordsReset() {
    if (!isApplying())
        clear();
}
