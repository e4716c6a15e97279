// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "file_session.h"

#include "backup_store.h"

#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QStringList>

FileSession::FileSession(std::shared_ptr<SSHFileService> fileService, QString path, QObject* parent)
    : QObject(parent), m_fileService(std::move(fileService)), m_path(std::move(path)),
      m_watcher(new QFileSystemWatcher(this)) {
    // Another program (ssh after a first connection, an editor, a dotfiles tool) wrote the file. Atomic
    // replaces drop the watched inode, so the folder is watched too and the watch re-armed.
    QObject::connect(m_watcher, &QFileSystemWatcher::fileChanged, this, &FileSession::checkOnDisk);
    QObject::connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &FileSession::checkOnDisk);
}

FileSession::~FileSession() = default;

void FileSession::loadSucceeded(const FileStamp& stamp) {
    m_stamp = stamp;
    m_loadError.clear();
    Q_EMIT loadErrorChanged();
    armWatcher();
}

void FileSession::loadFailed(const QString& error) {
    const auto failed = m_fileService->stampOf(m_path);
    m_stamp = failed.ok() ? std::optional<FileStamp>(failed.value()) : std::nullopt;
    m_loadError = error;
    Q_EMIT loadErrorChanged();
    armWatcher();
}

void FileSession::setChangedOnDisk(bool changed) {
    m_changedOnDisk = changed;
    Q_EMIT changedOnDiskChanged();
}

void FileSession::armWatcher() {
    const QFileInfo info(m_path);
    // A file that is not there yet is seen when it is created, through its folder.
    QStringList wanted{info.absolutePath()};
    if (info.exists())
        wanted.append(info.absoluteFilePath());
    const QStringList watched = m_watcher->files() + m_watcher->directories();
    QStringList missing;
    for (const QString& path : wanted)
        if (!watched.contains(path) && QFileInfo::exists(path))
            missing.append(path);
    if (!missing.isEmpty())
        m_watcher->addPaths(missing);
}

void FileSession::checkOnDisk() {
    armWatcher();
    const auto now = m_fileService->stampOf(m_path);
    // A file that could be looked at before and cannot now has changed too. Our own saves leave the
    // stamp they wrote, so they are no change here.
    const bool changed = !now.ok() ? m_stamp.has_value() : !m_stamp || !m_stamp->hasSameContent(now.value());
    if (!changed)
        return;
    if (hasUnsavedChanges()) {
        setChangedOnDisk(true);
        report(changedWhileEditingMessage());
        return;
    }
    reload();
    if (m_loadError.isEmpty())
        report(tr("%1 is buiten Torvane gewijzigd en opnieuw geladen.").arg(m_path));
}

bool FileSession::refuseSaveOverFailedLoad() {
    if (m_loadError.isEmpty())
        return false;
    report(tr("Niet opgeslagen: %1 kon niet worden geladen (%2) Kies Reload zodra het bestand in orde is.")
               .arg(m_path, m_loadError));
    return true;
}

namespace {

const SSHFileServiceError* changedOnDiskError(const SSHFileServiceFailure& failure) {
    const auto* error = std::get_if<SSHFileServiceError>(&failure);
    return error && error->kind == SSHFileServiceError::Kind::changedOnDisk ? error : nullptr;
}

} // namespace

std::optional<FileSession::Written> FileSession::writeChecked(const QString& text,
                                                              const OutsideChangeMerge& mergeOutsideChange) {
    auto result = m_fileService->writeWithBackup(text, m_path, m_stamp.value_or(FileStamp::absent()));
    Written written;
    written.text = text;
    if (!result.ok()) {
        const SSHFileServiceError* changed = changedOnDiskError(result.error());
        if (!changed) {
            report(saveMessage(SaveMessage::failed, errorDescription(result.error())));
            return std::nullopt;
        }
        const FileStamp diskStamp = changed->diskStamp;
        if (std::optional<QString> merged = mergeOutsideChange ? mergeOutsideChange(*changed) : std::nullopt) {
            written.text = std::move(*merged);
        } else {
            const OutsideChangeChoice choice =
                m_decideOutsideChange ? m_decideOutsideChange(m_path) : OutsideChangeChoice::cancel;
            switch (choice) {
            case OutsideChangeChoice::reload:
                reload();
                if (m_loadError.isEmpty())
                    report(tr("%1 is buiten Torvane gewijzigd: opnieuw geladen, je wijzigingen zijn verworpen.")
                               .arg(m_path));
                return std::nullopt;
            case OutsideChangeChoice::cancel:
                setChangedOnDisk(true);
                report(saveMessage(SaveMessage::changedOnDisk, m_path));
                return std::nullopt;
            case OutsideChangeChoice::overwrite:
                written.overwritten = true;
                break;
            }
        }
        result = m_fileService->writeWithBackup(written.text, m_path, diskStamp);
        if (!result.ok()) {
            report(saveMessage(SaveMessage::failed, errorDescription(result.error())));
            return std::nullopt;
        }
    }
    written.file = std::move(result.value());
    return written;
}

QString FileSession::retainBackups(const Written& written) {
    if (!written.file.backupPath || !m_retentionSetting)
        return QString();
    return BackupStore::describe(applyBackupRetention(m_fileService->fileManager(), m_path, m_retentionSetting()));
}

void FileSession::saveSucceeded(const Written& written) {
    m_stamp = written.file.stamp;
    // The save put a new file in place. The watch is on the old one, which lives on as the backup and
    // would report only changes to that: it moves to the new file.
    m_watcher->removePath(m_path);
    armWatcher();
    m_loadError.clear();
    Q_EMIT loadErrorChanged();
    setChangedOnDisk(false);
    if (written.file.backupPath)
        Q_EMIT backupMade(*written.file.backupPath);
}
