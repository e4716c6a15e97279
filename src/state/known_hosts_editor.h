// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"
#include "known_hosts_keys.h"
#include "known_hosts_service.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QUuid>

#include <memory>
#include <optional>

// The known_hosts side of the editor state: the document as loaded and edited, its parse errors,
// the selected entry, the search, the dirty flag and the entry operations. It knows no files and
// writes no status line; the facade reports what its operations did.
//
// Every assignment is announced, also of an equal value: the views re-read on every signal.
class KnownHostsEditor : public QObject {
    Q_OBJECT
public:
    explicit KnownHostsEditor(QObject* parent = nullptr);
    ~KnownHostsEditor() override;

    const KnownHostsDocument& document() const { return m_document; }
    const QList<KnownHostsParseError>& parseErrors() const { return m_parseErrors; }
    QUuid selectedEntryID() const { return m_selectedEntryID; }
    void setSelectedEntryID(const QUuid& id);
    const QString& searchText() const { return m_searchText; }
    void setSearchText(const QString& text);
    bool isDirty() const { return m_dirty; }
    qint64 entryCount() const { return m_entryCount; }

    // A document read from disk: the selection stays where it can and the dirty flag is cleared. The
    // search texts of a large file are built on a worker thread from here on, so that neither the
    // start nor the first keystroke in the list waits for them.
    void load(KnownHostsDocument document, QList<KnownHostsParseError> errors);
    // The worker that load() started is still building the search texts; searchIndexReady() follows.
    bool isBuildingSearchIndex() const;
    // The file could not be read: nothing is shown.
    void clear();
    // The document was written: line numbers as written, not dirty.
    void prepareForSave() { renumber(); }
    void markSaved() { setDirty(false); }

    // Derived values; each is at most one pass over the records. A search that looks like a host
    // name also finds the hashed entries (and the patterns) ssh would use for it, and a pasted
    // "SHA256:…" finds the entries with that key.
    QList<KnownHostEntry> filteredEntries() const;
    // Positions in document().records of filteredEntries(), in order.
    QList<qsizetype> filteredRecordIndices() const;
    // Whether the record at this position is an entry that passes the search.
    bool recordPassesSearch(qsizetype at) const;
    // The selected entry, when the search shows it: what is hidden is never acted on.
    std::optional<KnownHostEntry> selectedEntry() const;

    // The name a hashed entry was found under: the searched host name, when its HMAC matches.
    std::optional<QString> matchedHostName(const KnownHostEntry& entry) const;

    // The key of an entry as ssh-keygen reads it; computed when first asked for and kept per entry.
    struct KeyFacts {
        bool isKey = false;  // the key field reads as a key of the entry's key type
        QString fingerprint; // "SHA256:…"
        int bits = 0;
        QString displayType; // "ED25519", "RSA-CERT", …
        QString listLine;    // the line `ssh-keygen -l` prints for it
    };
    KeyFacts keyFacts(const KnownHostEntry& entry) const;

    // Operations on the selected entry; false (and nothing changed) when no entry is selected.
    bool setMarker(std::optional<KnownHostMarker> marker);
    // The entry's new state: commented out or not.
    std::optional<bool> toggleComment();
    bool removeSelectedEntry();
    // Removes the records at these ascending positions (whole lines); false when there are none.
    bool removeRecords(const QList<qsizetype>& ascending);

    // Undo and redo put records back where they stood, announced like the operations above.
    void insertRecord(qsizetype at, KnownHostsRecord record);
    void replaceRecord(qsizetype at, KnownHostsRecord record);
    void removeRecord(qsizetype at);
    // Undoing back to the saved state clears the flag, a redo away from it sets it.
    void setEdited(bool edited) { setDirty(edited); }

Q_SIGNALS:
    void documentChanged();
    void parseErrorsChanged();
    void selectedEntryIDChanged();
    void searchTextChanged();
    void dirtyChanged();
    void entryCountChanged();
    // What changed in document().records, sent before documentChanged(), with the record removed or
    // the changed one as it was before.
    void recordInserted(qsizetype at);
    void recordRemoved(qsizetype at, const KnownHostsRecord& removed);
    void recordChanged(qsizetype at, const KnownHostsRecord& before);
    void recordsReset();
    // The worker that load() started is done: its search texts are in place (or, when it ran out of
    // memory, the first search builds them).
    void searchIndexReady();

private:
    std::optional<qsizetype> indexOfRecord(const QUuid& entryID) const;
    // indexOfRecord of the selection, when the search shows it.
    std::optional<qsizetype> indexOfShownSelection() const;
    const known_hosts_keys::KnownHostsSearch& currentSearch() const;
    // Kept per revision: the positions of all entries, and of the entries whose hosts are hashed or
    // hold a wildcard pattern (the only ones a host name can match without containing it).
    QList<qsizetype> allEntryPositions() const;
    QList<qsizetype> hostSearchCandidates() const;
    void prepareFingerprints() const;
    void ensureSelection();
    void updateEntryCount();
    // Every change of one record ends here; it announces the document change.
    void renumber();
    // Finds the search texts built, on this thread or by the worker that load() started.
    void prepareSearch() const;
    // The records for writing: the worker that builds the search texts reads them until it is done.
    KnownHostsRecords& writableRecords();
    void setDocument(KnownHostsDocument document);
    void setParseErrors(QList<KnownHostsParseError> errors);
    void setDirty(bool dirty);
    void setEntryCount(qint64 count);
    void recordEdited(qsizetype at, const KnownHostsRecord& before);
    void recordDeleted(qsizetype at, const KnownHostsRecord& removed);
    // Clears the selection when the search hides it.
    void dropHiddenSelection();
    bool entryPassesSearch(qsizetype at, const KnownHostEntry& entry) const;

    KnownHostsDocument m_document = KnownHostsDocument::empty;
    QList<KnownHostsParseError> m_parseErrors;
    QUuid m_selectedEntryID;
    QString m_searchText;
    bool m_dirty = false;
    qint64 m_entryCount = 0;

    // Lower-cased search texts and the last filter result, rebuilt lazily after a change.
    struct Caches;
    std::unique_ptr<Caches> m_caches;
};
