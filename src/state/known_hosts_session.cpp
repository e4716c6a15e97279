// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "known_hosts_session.h"

#include "document_history.h"
#include "known_hosts_keys.h"
#include "text.h"

#include <QStringDecoder>
#include <QUndoStack>

// Ties a known_hosts file on disk to the editor that holds its records: loading, saving, undoable
// changes, host lookups and the status lines that tell the user what happened. load() parses the
// bytes it read and hands the document to m_editor; save() renders that document and, once it is
// written, keeps the written text as the new m_diskBytes. Those bytes are the base against which
// save() recognises lines appended to the file in the meantime. The entry operations go through
// m_editor, whose signals let m_history follow them and stop a lookup under way.
KnownHostsSession::KnownHostsSession(std::shared_ptr<SSHFileService> fileService, QString path, QObject* parent)
    : FileSession(std::move(fileService), std::move(path), parent), m_editor(new KnownHostsEditor(this)) {
    // The history watches the editor before anyone else does: a step must see the selection as it was
    // before the change, not as a view moved it when its row went away.
    m_history = new KnownHostsHistory(
        m_editor, {[this] { return m_editor->isDirty(); }, [this](bool dirty) { m_editor->setEdited(dirty); }}, this);
    QObject::connect(m_editor, &KnownHostsEditor::dirtyChanged, m_history, &DocumentHistory::dirtyFlagChanged);
    // An answer under way is about the old records.
    QObject::connect(m_editor, &KnownHostsEditor::documentChanged, this, [this] { m_lookup.cancel(); });
}

// A lookup's answer runs on a context object the caller chose, which may outlive this session, so
// it is cancelled here.
KnownHostsSession::~KnownHostsSession() {
    m_lookup.cancel();
}

QUndoStack* KnownHostsSession::undoStack() const {
    return m_history->stack();
}

QString KnownHostsSession::selectEntryFirstMessage() {
    return tr("Selecteer eerst een known_hosts entry.");
}

// The selection is carried over by line number, not by ID, and searched for again in the newly
// parsed records. An entry hidden by the search is not carried over this way, because
// selectedEntry() does not return it.
void KnownHostsSession::load(bool keepSelection) {
    std::optional<qint64> selectedLine;
    if (keepSelection)
        if (const auto entry = m_editor->selectedEntry())
            selectedLine = entry->lineNumber;

    auto read = fileService().readStampedUtf8(path());
    setChangedOnDisk(false);
    if (!read.ok()) {
        // Emptied together with the editor, so that the base for the append check never describes
        // a document that is no longer shown.
        m_diskBytes.clear();
        m_editor->clear();
        loadFailed(read.error().description());
        report(tr("known_hosts laden mislukt: %1").arg(loadError()));
        return;
    }
    // The document keeps these bytes as its text: the file is held once, undecoded.
    m_diskBytes = std::move(read.value().bytes);
    loadSucceeded(read.value().stamp);
    auto parsed = m_service.parseUtf8(m_diskBytes);
    // Has to be found before parsed.document is moved into the editor below. If that line now
    // holds something other than an entry, the ID stays null and the selection is whatever the
    // editor's load() made of it.
    QUuid sameLine;
    if (selectedLine) {
        const KnownHostsRecords& records = parsed.document.records;
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (records.isEntry(i) && records.lineNumberAt(i) == *selectedLine) {
                sameLine = records.entryIdAt(i);
                break;
            }
        }
    }
    m_editor->load(std::move(parsed.document), std::move(parsed.errors));
    // After load(), which settles a selection of its own and would otherwise have the last word.
    if (!sameLine.isNull())
        m_editor->setSelectedEntryID(sameLine);
    // Parse errors do not stop a load: the document is in the editor either way, and the count
    // only changes the message.
    const qsizetype errors = m_editor->parseErrors().size();
    if (errors > 0)
        report(tr("known_hosts geladen met %n parsefout(en).", "", int(errors)));
    else
        report(tr("known_hosts geladen."));
}

// The argument depends on the kind: the reason of the failure for `failed`, the file for
// `changedOnDisk`.
QString KnownHostsSession::saveMessage(SaveMessage kind, const QString& argument) const {
    switch (kind) {
    case SaveMessage::failed:
        return tr("known_hosts opslaan mislukt: %1").arg(argument);
    case SaveMessage::changedOnDisk:
        return tr("known_hosts niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies Reload om die "
                  "versie te laden, of sla opnieuw op en kies Overschrijven.")
            .arg(argument);
    }
    return {};
}

QString KnownHostsSession::changedWhileEditingMessage() const {
    return tr("%1 is buiten Torvane gewijzigd. Je hebt niet-opgeslagen wijzigingen: kies Reload om de versie op "
              "schijf te laden, of sla op om toegevoegde regels te behouden.")
        .arg(path());
}

// Renders the document, lets writeChecked() write it, and changes the session's idea of the file
// only after that succeeded. When the file has changed since it was read, keepAppended decides
// whether the difference is a plain append that can be merged in.
void KnownHostsSession::save() {
    if (refuseSaveOverFailedLoad())
        return;
    m_editor->prepareForSave();
    const QString text = m_service.render(m_editor->document());

    // ssh added keys after a connection (ours or another's): they join the document and the save.
    std::optional<KnownHostsDocument> merged;
    QList<KnownHostsParseError> mergedErrors;
    qsizetype kept = 0;
    // Gives the merged text to write, or nothing when the disk text is not the loaded text with
    // lines added. It fills merged, mergedErrors and kept but leaves the editor alone, so a write
    // that fails afterwards has not altered the document.
    const auto keepAppended = [&](const SSHFileServiceError& changed) -> std::optional<QString> {
        if (!changed.diskText)
            return std::nullopt;
        // ConvertInitialBom keeps a leading byte order mark as a character instead of skipping it,
        // so it takes part in the comparison.
        const std::optional<QString> added = appendedLines(
            QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom).decode(m_diskBytes),
            *changed.diskText);
        if (!added)
            return std::nullopt;
        // The added lines go behind the document as edited, not behind the text on disk, so
        // unsaved edits survive the merge.
        auto addedRecords = m_service.parse(*added);
        merged = m_editor->document();
        // The last record is what follows the last line break; the added lines take its place.
        if (!merged->records.isEmpty() && std::holds_alternative<KnownHostsBlankLine>(merged->records.last().kind))
            merged->records.removeLast();
        const qsizetype offset = merged->records.size();
        mergedErrors = m_editor->parseErrors();
        for (KnownHostsParseError error : addedRecords.errors) {
            error.line += offset;
            mergedErrors.append(error);
        }
        // Counted before the records are moved away below. Blank records, such as the one after a
        // final line break, are left out of the number the user sees.
        for (const KnownHostsRecord& record : addedRecords.document.records)
            if (!std::holds_alternative<KnownHostsBlankLine>(record.kind))
                ++kept;
        merged->records.append(std::move(addedRecords.document.records));
        return m_service.render(*merged);
    };
    // Without a result nothing was written: the dirty flag, m_diskBytes and the editor's records
    // stay as they are, so the user can try again.
    const std::optional<Written> written = writeChecked(text, keepAppended);
    if (!written)
        return;
    // merged began as a copy of the editor's document, so the old selection's ID still names the
    // same entry. The added records were numbered as a text of their own; prepareForSave() numbers
    // them by their place in the whole file.
    if (merged) {
        const QUuid selected = m_editor->selectedEntryID();
        m_editor->load(std::move(*merged), std::move(mergedErrors));
        m_editor->setSelectedEntryID(selected);
        m_editor->prepareForSave();
    }
    // Taken from the result and not from `text`, which lacks the added lines after a merge. The
    // next save compares the disk against this.
    m_diskBytes = written->text.toUtf8();
    saveSucceeded(*written);
    m_editor->markSaved();
    const bool backup = written->file.backupPath.has_value();
    // The missing backup is tested first, so that an overwrite without one never claims that the
    // outside version was kept. The path is filled into whichever text was chosen.
    QString message = (!backup                 ? tr("known_hosts opgeslagen naar %1.")
                       : !written->overwritten ? tr("known_hosts opgeslagen naar %1 met backup.")
                                               : tr("known_hosts opgeslagen naar %1 met backup (daarin staat de "
                                                    "versie van buiten Torvane)."))
                          .arg(path());
    if (kept > 0)
        message += tr(" %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding "
                      "doet) zijn behouden.",
                      "", int(kept));
    if (const QString retained = retainBackups(*written); !retained.isEmpty())
        message += u' ' + retained;
    report(message);
}

// With no entry selected, or one the search hides, the title is that of commenting out.
QString KnownHostsSession::commentToggleTitle() const {
    const std::optional<KnownHostEntry> entry = m_editor->selectedEntry();
    return entry && entry->isCommentedOut ? tr("Uncomment") : tr("Comment Out");
}

// An empty marker removes the one that is there. The editor returns false when it has no entry to
// act on, and then nothing changed.
void KnownHostsSession::setMarker(std::optional<KnownHostMarker> marker) {
    if (!m_editor->setMarker(marker)) {
        report(selectEntryFirstMessage());
        return;
    }
    if (marker)
        report(tr("Marker gezet op %1.").arg(rawValue(*marker)));
    else
        report(tr("Marker verwijderd."));
}

void KnownHostsSession::toggleCommentOnSelectedEntry() {
    // Two questions in one value: an empty optional means no entry was selected, while the bool
    // inside is the entry's new state. Testing the optional alone does not tell whether the entry
    // is commented out.
    const std::optional<bool> commentedOut = m_editor->toggleComment();
    if (!commentedOut) {
        report(selectEntryFirstMessage());
        return;
    }
    if (*commentedOut)
        report(tr("Entry is uitgecommentarieerd."));
    else
        report(tr("Entry is weer actief gemaakt."));
}

void KnownHostsSession::deleteSelectedEntry() {
    if (!m_editor->removeSelectedEntry()) {
        report(selectEntryFirstMessage());
        return;
    }
    report(tr("known_hosts entry verwijderd."));
}

void KnownHostsSession::copySelectedFingerprint(const std::function<void(const QString&)>& toClipboard) {
    const std::optional<KnownHostEntry> entry = m_editor->selectedEntry();
    if (!entry) {
        report(selectEntryFirstMessage());
        return;
    }
    const KnownHostsEditor::KeyFacts facts = m_editor->keyFacts(*entry);
    // The fingerprint means something only when the key field could be read as a key, so the
    // clipboard is left untouched otherwise.
    if (!facts.isKey) {
        report(tr("Deze known_hosts entry heeft geen geldige sleutel; er is geen fingerprint."));
        return;
    }
    toClipboard(facts.fingerprint);
    report(tr("Fingerprint gekopieerd: %1").arg(facts.fingerprint));
}

void KnownHostsSession::replaceText(const QString& text) {
    auto parsed = m_service.parseUtf8(text.toUtf8());
    // Both steps own a copy of their document and errors, the second one taken here, before the
    // replacement happens. They pass copies to load() each time, so undo and redo can be repeated.
    m_history->recordReplacement(
        tr("Replace with backup"),
        [this, document = std::move(parsed.document), errors = std::move(parsed.errors)] {
            m_editor->load(document, errors);
        },
        [this, document = m_editor->document(), errors = m_editor->parseErrors()] {
            m_editor->load(document, errors);
        });
}

// The whole plan is checked before its first edit is applied, so a refused plan leaves the
// document untouched.
void KnownHostsSession::applyRekeyPlan(const known_hosts_rekey::RekeyPlan& plan) {
    using known_hosts_rekey::RekeyEdit;
    if (plan.edits.isEmpty()) {
        report(tr("known_hosts bevat deze sleutels al; er is niets gewijzigd."));
        return;
    }
    // The plan was made for the records as they were; a change since (an edit, a reload) would put its
    // steps at the wrong places.
    qsizetype size = m_editor->document().records.size();
    // Positions count from the state the earlier edits leave, so the size is played forward. With
    // 5 records, a remove at 4 leaves 4; an insert at 4 is then allowed, as an append, and makes
    // 5; a replace at 5 would be refused, since it needs an existing record.
    for (const RekeyEdit& edit : plan.edits) {
        const qsizetype limit = edit.kind == RekeyEdit::Kind::insert ? size : size - 1;
        if (edit.at < 0 || edit.at > limit) {
            report(tr("known_hosts is sinds de controle gewijzigd; controleer de host opnieuw."));
            return;
        }
        size += edit.kind == RekeyEdit::Kind::insert ? 1 : edit.kind == RekeyEdit::Kind::remove ? -1 : 0;
    }
    if (size != plan.document.records.size()) {
        report(tr("known_hosts is sinds de controle gewijzigd; controleer de host opnieuw."));
        return;
    }
    QUndoStack* stack = undoStack();
    // The history sees each record change through the editor's signals; the macro gathers them
    // into one undo step. The edits must run in the plan's order, because each position assumes
    // the ones before it.
    stack->beginMacro(tr("Accept new host key"));
    for (const RekeyEdit& edit : plan.edits) {
        switch (edit.kind) {
        case RekeyEdit::Kind::replace:
            m_editor->replaceRecord(edit.at, edit.record);
            break;
        case RekeyEdit::Kind::remove:
            m_editor->removeRecord(edit.at);
            break;
        case RekeyEdit::Kind::insert:
            m_editor->insertRecord(edit.at, edit.record);
            break;
        }
    }
    stack->endMacro();
    // Set explicitly: the record calls above also serve undo and redo, where the flag can go
    // either way.
    m_editor->setEdited(true);
    report(tr("Nieuwe hostsleutel overgenomen in known_hosts (nog niet opgeslagen)."));
}

// Uses the same recordsToRemoveForHost() as removeAllKeysOfHost(), so for an unchanged document
// this list shows what that call removes. A blank name gives an empty list.
QList<KnownHostEntry> KnownHostsSession::keysOfHost(const QString& name) const {
    const QStringView trimmed = text::trimmed(name);
    QList<KnownHostEntry> entries;
    if (trimmed.isEmpty())
        return entries;
    const KnownHostsDocument& document = m_editor->document();
    for (qsizetype at : known_hosts_keys::recordsToRemoveForHost(document, trimmed))
        entries.append(*document.records.entryAt(at));
    return entries;
}

void KnownHostsSession::removeAllKeysOfHost(const QString& name) {
    const QString trimmed = text::trimmed(name).toString();
    if (trimmed.isEmpty()) {
        report(tr("Geef de naam van een host op."));
        return;
    }
    // removeRecords() expects ascending positions and returns false for an empty list, which is
    // how an unknown host ends up in the message below.
    const QList<qsizetype> records = known_hosts_keys::recordsToRemoveForHost(m_editor->document(), trimmed);
    if (!m_editor->removeRecords(records)) {
        report(tr("Geen sleutels van host %1 in known_hosts.").arg(trimmed));
        return;
    }
    report(tr("%n sleutels van host %1 verwijderd (nog niet opgeslagen).", "", int(records.size())).arg(trimmed));
}

std::optional<QList<KnownHostEntry>> KnownHostsSession::lookUpHostEntries(const QString& name, QObject* context,
                                                                          HostEntriesAnswer answer) {
    // Before either path, so that an older background answer cannot arrive after a newer one given
    // at once. The new job needs a fresh token, as the old one is now cancelled.
    m_lookup.cancel();
    m_lookup = background_task::CancelToken();
    // Captures nothing and works on its parameters alone, so the worker thread can run it without
    // touching the session.
    const auto find = [](const KnownHostsDocument& document, const QString& name) {
        QList<KnownHostEntry> entries;
        for (const known_hosts_keys::HostEntryMatch& match : known_hosts_keys::findHostEntries(document, name))
            entries.append(*document.records.entryAt(match.recordIndex));
        return entries;
    };
    const KnownHostsDocument& document = m_editor->document();
    // All records count here, comments and blank lines too: 1000 are still searched on the spot,
    // 1001 go to the background. On the direct path `answer` is not called.
    if (document.records.size() <= 1000)
        return find(document, name);
    // The copy shares the records with the editor; the job only reads them.
    background_task::runThenCallback(
        context, [find, document, name] { return find(document, name); },
        [answer = std::move(answer)](const QList<KnownHostEntry>& entries) { answer(entries); }, m_lookup);
    // Empty means the answer comes later; a host without entries gives an empty list instead.
    return std::nullopt;
}
