// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "ssh_config_document.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace text_scan {
class LoweredSearchIndex;
}

// The config side of the editor state: the document as parsed and edited, the selected host, the
// search text and the group filter, and the host operations. It knows no files and writes no
// status line; the facade reports what its operations did and keeps the dirty flags.
//
// Selections are QUuid values; a null QUuid means "nothing selected". Every assignment is
// announced, also of an equal value: the views re-read on every signal.
class ConfigEditor : public QObject {
    Q_OBJECT
public:
    // The group filter's value that lets every host through.
    inline static const QString allGroupsValue = QStringLiteral("All");

    explicit ConfigEditor(QObject* parent = nullptr);
    ~ConfigEditor() override;

    const SSHConfigDocument& document() const { return m_document; }
    // A whole new document (load, parse): announced as hostsReset.
    void setDocument(SSHConfigDocument document);
    QUuid selectedHostID() const { return m_selectedHostID; }
    void setSelectedHostID(const QUuid& id);
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    const QString& selectedGroup() const { return m_selectedGroup; }
    void setSelectedGroup(const QString& group);
    // Keeps the selected host when it is still there and shown; otherwise the first shown concrete
    // host, the first shown block, or none.
    void ensureSelection();

    // Derived values; each is at most one pass over the hosts, and kept until the inputs change.
    QList<SSHHost> filteredHosts() const;
    QList<qsizetype> filteredHostIndices() const;
    bool hostPassesFilters(qsizetype at) const;
    QStringList allGroups() const;
    QStringList groupOptions() const;
    std::optional<qsizetype> selectedHostIndex() const;
    // The selected host's position while the list shows it (it passes the search and the group
    // filter); the actions on "the selected host" act on this one only.
    std::optional<qsizetype> shownSelectedHostIndex() const;
    bool canReorder() const;

    // Edits; each announces exactly what changed.
    void addHost();
    // Inserts a new block where rules::newHostPosition puts it and returns that position. Every new
    // host goes through here.
    qsizetype insertNewHost(SSHHost host);
    // A copy of the shown selected host right after it, named "<alias>-copy" (made unique), with ids
    // of its own, and selected; returns its position, or none when nothing shown is selected.
    std::optional<qsizetype> duplicateSelectedHost();
    // Removes the shown selected host and returns its position; none when nothing shown is selected.
    std::optional<qsizetype> removeSelectedHost();
    // Selects the shown host that took the removed one's place, else the shown one before it, else
    // nothing.
    void selectAfterRemoval(qsizetype position);
    // False, and nothing moved, while a search or group filter is active.
    bool moveHosts(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    struct GroupCreation {
        enum Outcome { invalidName, exists, noSelection, created } outcome;
        QString name; // as trimmed, or the spelling of the existing group
    };
    GroupCreation createGroup(const QString& named);
    SSHHost host(qsizetype at) const;
    // False when the position is stale.
    bool updateHost(const SSHHost& host, qsizetype at);

    // Undo and redo put hosts back where they stood. They announce like the edits above but keep
    // none of their rules: a filter does not stop an undone move from being put back.
    void insertHost(qsizetype at, SSHHost host);
    void removeHost(qsizetype at);
    // One host in front of the host that stands at toOffset before the move.
    void moveHost(qsizetype from, qsizetype toOffset);

Q_SIGNALS:
    void documentChanged();
    void selectedHostIDChanged();
    void searchTextChanged();
    void selectedGroupChanged();
    // What changed in document().hosts, sent before documentChanged(), with the host it was about:
    // the one inserted (as it stands at `at`), the one removed, the one changed as it was before.
    void hostInserted(qsizetype at, const SSHHost& host);
    void hostRemoved(qsizetype at, const SSHHost& removed);
    void hostChanged(qsizetype at, const SSHHost& before);
    // Sent before the hosts move, while they still stand at fromOffsets; hostsMoved follows.
    void hostsAboutToMove(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    void hostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    void hostsReset();
    void groupsChanged();

private:
    // A search or group filter that hides the selected host also takes the selection away, so that
    // the form and the actions never work on a host the list does not show.
    void dropHiddenSelection();
    // In-place changes of the document; they keep the derived-value caches in step and announce.
    void documentHostsMoved(const QList<qsizetype>& fromOffsets, qsizetype toOffset);
    void documentHostChanged(qsizetype at, const SSHHost& before, bool groupsChanged);
    void documentHostInserted(qsizetype at);
    void documentHostRemoved(qsizetype at, const SSHHost& removed);

    SSHConfigDocument m_document = SSHConfigDocument::empty;
    QUuid m_selectedHostID;
    QString m_searchText;
    QString m_selectedGroup = allGroupsValue;

    // Lower-cased search texts and the last filter results, rebuilt lazily after a change.
    // Starts building the search index of the hosts in the background, after the current event.
    void prepareHostIndex();
    // The search index, made now if the background has not made it (or waited for when under way).
    const text_scan::LoweredSearchIndex& hostIndex() const;

    struct Caches;
    std::unique_ptr<Caches> m_caches;
};
