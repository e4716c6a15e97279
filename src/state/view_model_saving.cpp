/*
 * Saves the SSH config and known_hosts from the editors' state to disk, asking or refusing where a
 * save would replace something else. A config save first settles whether the raw text or the
 * structured document is the source, then sends that text through one shared routine that looks at
 * load errors, ssh's check and the write itself. known_hosts has its own path, without the check
 * but with a merge of lines appended outside the program. Both writes pass the stamp of the file
 * as last known, so a change in between comes back as an error carrying the disk's new stamp. The
 * stored stamp and the file watch are brought up to date once a write has succeeded.
 */
#include "ssh_config_view_model.h"

#include "background_config_check.h"
#include "file_stamp.h"

#include <QFileSystemWatcher>
#include <QStringDecoder>

namespace {

// Null for every other kind of failure, which callers then report as a plain write error. The
// pointer points into the failure passed in, so it is valid only as long as that result is neither
// destroyed nor assigned to.
const SSHFileServiceError* changedOnDisk(const SSHFileServiceFailure& failure) {
    const auto* error = std::get_if<SSHFileServiceError>(&failure);
    return error && error->kind == SSHFileServiceError::Kind::changedOnDisk ? error : nullptr;
}

} // namespace

void SSHConfigViewModel::saveActiveTab() {
    switch (m_activeEditorTab) {
    case EditorTab::structured:
        saveConfig();
        return;
    case EditorTab::knownHosts:
        saveKnownHosts();
        return;
    case EditorTab::raw:
        // Typed or parsed text is saved as it stands; structured edits that the raw text does not show
        // yet are saved from the document (and a conflict of the two is refused by either save).
        if (!rawHasTypedEdits() && (m_documentEditedSinceSync || (!m_rawTextDirty && m_documentDirty)))
            saveConfig();
        else
            saveRawText();
        return;
    }
}

// The saves return nothing, so the outcome is read back from the unsaved-changes state afterwards:
// a save that was refused or failed leaves its changes unsaved and makes this false. Each message
// is copied right after its save, because the next save replaces the status.
bool SSHConfigViewModel::saveAll() {
    QStringList messages;
    if (configHasUnsavedChanges()) {
        saveConfig();
        messages.append(m_statusMessage);
    }
    if (knownHostsDirty()) {
        saveKnownHosts();
        messages.append(m_statusMessage);
    }
    if (messages.size() > 1)
        setStatusMessage(messages.join(u' '));
    return !hasUnsavedChanges();
}

// True means the caller must stop, with the reason already in the status message. Edits on one
// side alone are no conflict: the save then takes the side that was edited.
bool SSHConfigViewModel::refuseConflictingTabs() {
    if (!rawHasTypedEdits() || !m_documentEditedSinceSync)
        return false;
    // Both sides were edited but came to the same text, so saving either one loses nothing.
    if (configTextToSave() == m_rawText)
        return false;
    setStatusMessage(
        tr("Niet opgeslagen: de Raw Editor en de Structured Editor hebben elk andere niet-opgeslagen wijzigingen. Kies "
           "Parse in de Raw Editor om de getypte tekst over te nemen, of Reload om beide te verwerpen."));
    return true;
}

void SSHConfigViewModel::watchReplacedFile(const QString& path) {
    // The save put a new file in place. The watch is on the old one, which lives on as the backup
    // and would report only changes to that: it moves to the new file.
    m_watcher->removePath(path);
    armFileWatcher();
}

// False means that the given text was not written. The raw flag selects the wording, allows a file
// that failed to load to be replaced after a question, and turns ssh's complaints into parse
// errors for the raw editor.
bool SSHConfigViewModel::writeConfigText(const QString& text, bool raw) {
    const QString path = m_fileService->configPath();
    // What failed to load may be worth more than what is shown: only the user's own typed text may
    // replace it, and only when they say so.
    if (!m_configLoadError.isEmpty()) {
        if (!raw) {
            setStatusMessage(tr("Niet opgeslagen: %1 kon niet worden geladen (%2) Kies Reload zodra het "
                                "bestand in orde is.")
                                 .arg(path, m_configLoadError));
            return false;
        }
        // Without a callback to ask the user, the answer counts as no.
        if (!m_saveDecisions.saveRawOverFailedLoad || !m_saveDecisions.saveRawOverFailedLoad(path, m_configLoadError)) {
            setStatusMessage(tr("Niet opgeslagen: %1 kon niet worden geladen en is niet vervangen.").arg(path));
            return false;
        }
    }

    // ssh's verdict from the background run when it is about this very text and what it includes is
    // unchanged; otherwise ssh judges the text now.
    m_backgroundCheck->finishRunOf(text);
    const std::optional<ConfigCheckResult> known = m_backgroundCheck->acceptedVerdict(text);
    const ConfigCheckResult check = known ? *known : m_configCheck->check(text, path);
    if (check.rejected()) {
        if (raw) {
            QList<SSHParseError> errors;
            for (const ConfigCheckProblem& problem : check.problems)
                errors.append(SSHParseError{
                    problem.inCandidate ? problem.line : 0,
                    problem.inCandidate
                        ? problem.message
                        : tr("%1 regel %2: %3").arg(problem.file, QString::number(problem.line), problem.message)});
            // A rejection that lists no separate problems still yields one error, so the editor
            // does not show a refused text without errors.
            if (errors.isEmpty())
                errors.append(SSHParseError{check.inCandidate ? check.line : 0, check.message});
            setParseErrors(std::move(errors));
        }
        setStatusMessage(tr("%1 Er is niets opgeslagen.").arg(check.statusText()));
        return false;
    }

    // Without a known stamp the file is expected not to exist, so one that has appeared since is
    // treated as an outside change.
    auto result = m_fileService->writeConfig(text, m_configStamp.value_or(FileStamp::absent()));
    bool overwritten = false;
    if (!result.ok()) {
        const SSHFileServiceError* changed = changedOnDisk(result.error());
        if (!changed) {
            setStatusMessage(tr("Opslaan mislukt: %1").arg(errorDescription(result.error())));
            return false;
        }
        // Copied because the overwrite below assigns to result, which holds the error that changed
        // points into.
        const FileStamp diskStamp = changed->diskStamp;
        const OutsideChangeChoice choice = m_saveDecisions.outsideChange
                                               ? m_saveDecisions.outsideChange(SSHFile::config, path)
                                               : OutsideChangeChoice::cancel;
        switch (choice) {
        case OutsideChangeChoice::reload:
            reloadConfig();
            // When the reload itself failed, the message about discarded changes would be wrong,
            // so it is left out.
            if (m_configLoadError.isEmpty())
                setStatusMessage(tr("%1 is buiten Torvane gewijzigd: opnieuw geladen, je "
                                    "wijzigingen zijn verworpen.")
                                     .arg(path));
            return false;
        case OutsideChangeChoice::cancel:
            // The stored stamp stays the old one, so the next save meets the same difference and
            // asks again.
            setConfigChangedOnDisk(true);
            setStatusMessage(tr("Niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het laden. Kies "
                                "Reload om die versie te laden, of sla opnieuw op en kies Overschrijven.")
                                 .arg(path));
            return false;
        case OutsideChangeChoice::overwrite:
            // The expected stamp is that of the version the user was asked about. If the file
            // changed once more during the question, this write fails and is reported, without a
            // second question.
            result = m_fileService->writeConfig(text, diskStamp);
            if (!result.ok()) {
                setStatusMessage(tr("Opslaan mislukt: %1").arg(errorDescription(result.error())));
                return false;
            }
            overwritten = true;
            break;
        }
    }

    m_configStamp = result.value().stamp;
    watchReplacedFile(path);
    // A raw save may have replaced a file that could not be loaded; from here on that old error
    // must not block saving.
    setConfigLoadError(QString());
    setConfigChangedOnDisk(false);
    setDocumentDirty(false);
    setRawTextDirty(false);
    m_rawTextAtSync = m_rawText;
    m_documentEditedSinceSync = false;
    const std::optional<QString>& backup = result.value().backupPath;
    if (backup)
        setLastBackupPath(*backup);
    // Without a backup the message is the plain one, even after an overwrite, since there is then
    // no copy of the outside version to point to.
    QString message =
        !backup        ? (raw ? tr("Raw config opgeslagen naar %1.") : tr("Opgeslagen naar %1."))
        : !overwritten ? (raw ? tr("Raw config opgeslagen naar %1 met backup.") : tr("Opgeslagen naar %1 met backup."))
                       : (raw ? tr("Raw config opgeslagen naar %1 met backup (daarin staat de versie van "
                                   "buiten Torvane).")
                              : tr("Opgeslagen naar %1 met backup (daarin staat de versie van buiten "
                                   "Torvane)."));
    message = message.arg(path);
    // A skipped check does not hold up the save, but the user is told that it was skipped.
    if (check.skipped())
        message += u' ' + check.statusText();
    setStatusMessage(message);
    return true;
}

void SSHConfigViewModel::saveConfig() {
    if (refuseConflictingTabs())
        return;
    // Typed text that has not been through Parse is the newer truth: it is saved as typed.
    if (rawHasTypedEdits()) {
        saveRawText();
        return;
    }
    // The raw tab shows what is written, also when the write fails.
    const QString text = configTextToSave();
    setRawText(text);
    // Text and document count as in step even before the write. If that write fails, the document
    // can still be dirty, and saveActiveTab tests for just that, so a retry from the raw tab comes
    // back here while the raw text is not dirty.
    m_rawTextAtSync = text;
    m_documentEditedSinceSync = false;
    if (writeConfigText(text, false))
        setParseErrors({});
}

// Unlike the config, a file that failed to load is not replaced here at all, and lines appended
// outside the program are merged without a question.
void SSHConfigViewModel::saveKnownHosts() {
    const QString path = m_fileService->knownHostsPath();
    if (!m_knownHostsLoadError.isEmpty()) {
        setStatusMessage(
            tr("Niet opgeslagen: %1 kon niet worden geladen (%2) Kies Reload zodra het bestand in orde is.")
                .arg(path, m_knownHostsLoadError));
        return;
    }
    m_knownHosts->prepareForSave();
    QString text = m_knownHostsService.render(m_knownHosts->document());
    auto result = m_fileService->writeKnownHosts(text, m_knownHostsStamp.value_or(FileStamp::absent()));
    qsizetype kept = 0;
    bool overwritten = false;
    if (!result.ok()) {
        const SSHFileServiceError* changed = changedOnDisk(result.error());
        if (!changed) {
            setStatusMessage(tr("known_hosts opslaan mislukt: %1").arg(errorDescription(result.error())));
            return;
        }
        const FileStamp diskStamp = changed->diskStamp;
        // The disk is compared with the bytes last loaded or saved, not with the edited document,
        // so the user's own edits do not hide a pure addition. Without the disk's text there is
        // nothing to compare, and the user is asked.
        const std::optional<QString> added =
            changed->diskText
                ? appendedLines(QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
                                    .decode(m_knownHostsDiskBytes),
                                *changed->diskText)
                : std::nullopt;
        if (added) {
            // ssh added keys after a connection (ours or another's): they join the document and the save.
            auto addedRecords = m_knownHostsService.parse(*added);
            // Works on a copy: if the write below fails, the editor's document and the stored
            // stamp are unchanged, and the next save can merge again.
            KnownHostsDocument merged = m_knownHosts->document();
            // The last record is what follows the last line break; the added lines take its place.
            if (!merged.records.isEmpty() && std::holds_alternative<KnownHostsBlankLine>(merged.records.last().kind))
                merged.records.removeLast();
            const qsizetype offset = merged.records.size();
            QList<KnownHostsParseError> errors = m_knownHosts->parseErrors();
            for (KnownHostsParseError error : addedRecords.errors) {
                error.line += offset;
                errors.append(error);
            }
            // Counted before the append below moves the records away. Comments count too; only
            // blank lines are left out.
            for (const KnownHostsRecord& record : addedRecords.document.records)
                if (!std::holds_alternative<KnownHostsBlankLine>(record.kind))
                    ++kept;
            merged.records.append(std::move(addedRecords.document.records));
            text = m_knownHostsService.render(merged);
            result = m_fileService->writeKnownHosts(text, diskStamp);
            if (!result.ok()) {
                setStatusMessage(tr("known_hosts opslaan mislukt: %1").arg(errorDescription(result.error())));
                return;
            }
            // Loading replaces the document, so the selection is remembered before it and put back
            // after.
            const QUuid selected = m_knownHosts->selectedEntryID();
            m_knownHosts->load(std::move(merged), std::move(errors));
            m_knownHosts->setSelectedEntryID(selected);
            m_knownHosts->prepareForSave();
        } else {
            const OutsideChangeChoice choice = m_saveDecisions.outsideChange
                                                   ? m_saveDecisions.outsideChange(SSHFile::knownHosts, path)
                                                   : OutsideChangeChoice::cancel;
            switch (choice) {
            case OutsideChangeChoice::reload:
                reloadKnownHosts();
                if (m_knownHostsLoadError.isEmpty())
                    setStatusMessage(tr("%1 is buiten Torvane gewijzigd: opnieuw geladen, je "
                                        "wijzigingen zijn verworpen.")
                                         .arg(path));
                return;
            case OutsideChangeChoice::cancel:
                setKnownHostsChangedOnDisk(true);
                setStatusMessage(tr("known_hosts niet opgeslagen: %1 is buiten Torvane gewijzigd sinds het "
                                    "laden. Kies Reload om die versie te laden, of sla opnieuw op en kies "
                                    "Overschrijven.")
                                     .arg(path));
                return;
            case OutsideChangeChoice::overwrite:
                // Writes the document without the outside changes, which could not be merged; kept
                // stays 0.
                result = m_fileService->writeKnownHosts(text, diskStamp);
                if (!result.ok()) {
                    setStatusMessage(tr("known_hosts opslaan mislukt: %1").arg(errorDescription(result.error())));
                    return;
                }
                overwritten = true;
                break;
            }
        }
    }
    m_knownHostsStamp = result.value().stamp;
    watchReplacedFile(path);
    // The basis for the next comparison. After a merge, text already includes the added lines, so
    // they are not taken for new ones again.
    m_knownHostsDiskBytes = text.toUtf8();
    setKnownHostsChangedOnDisk(false);
    m_knownHosts->markSaved();
    const std::optional<QString>& backup = result.value().backupPath;
    if (backup)
        setLastBackupPath(*backup);
    QString message = (!backup        ? tr("known_hosts opgeslagen naar %1.")
                       : !overwritten ? tr("known_hosts opgeslagen naar %1 met backup.")
                                      : tr("known_hosts opgeslagen naar %1 met backup (daarin staat de versie van "
                                           "buiten Torvane)."))
                          .arg(path);
    if (kept > 0)
        message += tr(" %n regel(s) die buiten Torvane zijn toegevoegd (zoals ssh na een eerste verbinding "
                      "doet) zijn behouden.",
                      "", int(kept));
    setStatusMessage(message);
}
