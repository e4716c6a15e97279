// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "background_task.h"
#include "file_session.h"
#include "known_hosts_document.h"
#include "known_hosts_editor.h"
#include "known_hosts_rekey.h"
#include "known_hosts_service.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

class KnownHostsHistory;
class QUndoStack;

// One known_hosts file: its document and the entry operations on it (KnownHostsEditor), its undo
// history, its load, reload and save, and the bytes it was read as, to tell an append by ssh from a
// rewrite when a save finds the file changed.
class KnownHostsSession : public FileSession {
    Q_OBJECT
public:
    KnownHostsSession(std::shared_ptr<SSHFileService> fileService, QString path, QObject* parent = nullptr);
    ~KnownHostsSession() override;

    // The document, its selection and search, and their change signals.
    KnownHostsEditor* editor() const { return m_editor; }
    const KnownHostsDocument& document() const { return m_editor->document(); }
    const KnownHostsService& service() const { return m_service; }
    QUndoStack* undoStack() const;

    bool isDirty() const { return m_editor->isDirty(); }
    bool hasUnsavedChanges() const override { return isDirty(); }

    // Reads the file; `keepSelection` keeps the entry on the same line selected.
    void load(bool keepSelection);
    void reload() override { load(true); }
    void save();
    // Puts `text` in the editor as one undoable change (a restored backup): its document, unsaved.
    void replaceText(const QString& text);
    // Applies the edits of a plan made for the document as it is now, as one undoable change, and
    // says so in the status line.
    void applyRekeyPlan(const known_hosts_rekey::RekeyPlan& plan);

    // Entry operations on the selection, each saying in the status line what it did.
    QString commentToggleTitle() const;
    void setMarker(std::optional<KnownHostMarker> marker);
    void toggleCommentOnSelectedEntry();
    void deleteSelectedEntry();
    // Puts the selected entry's fingerprint on the clipboard through the setter.
    void copySelectedFingerprint(const std::function<void(const QString&)>& toClipboard);
    // The entries `ssh-keygen -R name` would remove, in file order.
    QList<KnownHostEntry> keysOfHost(const QString& name) const;
    // Removes them (until saved, Reload brings them back) and says how many.
    void removeAllKeysOfHost(const QString& name);

    // The entries ssh checks for a host it looks up under `name` (hashed ones included), in file order.
    // Every hashed entry costs an HMAC (about 60 ms for 100,000 entries, half of them hashed): a small
    // file is answered at once (the return value), a large one in the background, with `answer` called
    // on `context`'s thread, unless the records change or another lookup starts first.
    using HostEntriesAnswer = std::function<void(const QList<KnownHostEntry>& entries)>;
    std::optional<QList<KnownHostEntry>> lookUpHostEntries(const QString& name, QObject* context,
                                                           HostEntriesAnswer answer);
    // No answer of a lookup under way is delivered any more.
    void cancelBackgroundWork() { m_lookup.cancel(); }

    static QString selectEntryFirstMessage();

protected:
    QString saveMessage(SaveMessage kind, const QString& argument) const override;
    QString changedWhileEditingMessage() const override;

private:
    KnownHostsService m_service;
    KnownHostsEditor* m_editor;            // child
    KnownHostsHistory* m_history;          // child
    QByteArray m_diskBytes;                // the UTF-8 of the file as last loaded or saved
    background_task::CancelToken m_lookup; // the host-entry lookup under way
};
