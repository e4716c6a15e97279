// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "file_stamp.h"
#include "ssh_file_service.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QFileSystemWatcher;

// What the user chose when a file changed on disk since it was loaded and a save would replace it.
enum class OutsideChangeChoice {
    reload,    // discard my edits, read the file again
    overwrite, // write mine; the backup keeps theirs
    cancel,    // write nothing
};

// One file ssh reads, as the editor holds it: where it lives, what it held when it was last loaded or
// saved (its stamp), why its last load failed, whether another program changed it since, and the watch
// that notices such a change. The sessions of the config and of known_hosts build their document,
// their load and their save on this; what is the same for every file is written here once.
//
// A session writes no status line of its own: it reports what its operations did through
// statusReported(), and the application state shows it.
class FileSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    Q_PROPERTY(bool changedOnDisk READ changedOnDisk NOTIFY changedOnDiskChanged)

public:
    // Asked when a save finds the file changed on disk; unset, the cautious answer (cancel) is taken.
    using OutsideChangeDecision = std::function<OutsideChangeChoice(const QString& path)>;

    ~FileSession() override;

    const QString& path() const { return m_path; }
    // Empty while the last load succeeded.
    const QString& loadError() const { return m_loadError; }
    // The file on disk is no longer what was loaded or saved, and unsaved edits kept it from being
    // reloaded by itself.
    bool changedOnDisk() const { return m_changedOnDisk; }
    virtual bool hasUnsavedChanges() const = 0;

    // Reads the file again; unsaved edits of it are dropped. The selection stays where it can.
    virtual void reload() = 0;
    // Looks at the file now, as the watch does when it reports a change: a file without unsaved edits is
    // read again, one with edits is marked changedOnDisk.
    void checkOnDisk();

    void setOutsideChangeDecision(OutsideChangeDecision decide) { m_decideOutsideChange = std::move(decide); }

    // Where the "Keep backups" choice is read after every save that made a backup (the value of
    // BackupRetention::settingsKey); unset, every backup stays.
    using RetentionSetting = std::function<std::optional<QString>()>;
    void setRetentionSetting(RetentionSetting read) { m_retentionSetting = std::move(read); }

Q_SIGNALS:
    void loadErrorChanged();
    void changedOnDiskChanged();
    // A sentence for the status line about what an operation of this session did.
    void statusReported(const QString& message);
    // A save made this backup of what the file held before.
    void backupMade(const QString& path);

protected:
    FileSession(std::shared_ptr<SSHFileService> fileService, QString path, QObject* parent);

    SSHFileService& fileService() const { return *m_fileService; }
    const std::optional<FileStamp>& stamp() const { return m_stamp; }
    void report(const QString& message) { Q_EMIT statusReported(message); }

    // The steps every load ends with. A failed one keeps the stamp of what failed, so that only a new
    // change on disk tries again.
    void loadSucceeded(const FileStamp& stamp);
    void loadFailed(const QString& error);
    void setChangedOnDisk(bool changed);

    // "Niet opgeslagen: … kon niet worden geladen": true (and said) while the last load failed.
    bool refuseSaveOverFailedLoad();

    enum class SaveMessage {
        failed,        // the write failed; the argument is why
        changedOnDisk, // the user chose not to write over the outside change; the argument is the path
    };
    virtual QString saveMessage(SaveMessage kind, const QString& argument) const = 0;
    // What the status line says when the file changed on disk while it holds unsaved edits.
    virtual QString changedWhileEditingMessage() const = 0;

    // Every write of the file: with the stamp it was loaded with, and when another program changed it
    // since, either with what `mergeOutsideChange` makes of the change (it returns the text to write
    // instead, ssh's appended lines kept) or after asking the user. Nothing when nothing was written;
    // the status line then says why.
    struct Written {
        SavedFile file;
        QString text; // what was written
        bool overwritten = false;
    };
    using OutsideChangeMerge = std::function<std::optional<QString>(const SSHFileServiceError& changed)>;
    std::optional<Written> writeChecked(const QString& text, const OutsideChangeMerge& mergeOutsideChange = {});
    // After a successful write: the new stamp, the watch on the new file, the backup announced.
    void saveSucceeded(const Written& written);
    // After a save that made a backup: removes the backups the "Keep backups" choice lets go. What it
    // did, for the end of the save's status line; empty when it removed nothing and nothing failed.
    QString retainBackups(const Written& written);

private:
    void armWatcher();

    std::shared_ptr<SSHFileService> m_fileService;
    QString m_path;
    // What the file held when it was last loaded or saved (after a failed load: what failed to load;
    // none when not even that could be looked at).
    std::optional<FileStamp> m_stamp;
    QString m_loadError;
    bool m_changedOnDisk = false;
    OutsideChangeDecision m_decideOutsideChange;
    RetentionSetting m_retentionSetting;
    QFileSystemWatcher* m_watcher; // child
};
