// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "file_manager.h"
#include "file_stamp.h"
#include "result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

struct SSHFileServiceError {
    enum class Kind {
        writeVerificationFailed, // the file read back is not what was written
        changedOnDisk,           // the file is no longer what the caller's stamp says; nothing was written
        busy,                    // another program holds the save lock of the file; nothing was written
    };

    Kind kind = Kind::writeVerificationFailed;
    QString path;
    // changedOnDisk only: what the file holds now. The text is missing when the file is gone or its
    // bytes are not UTF-8; the stamp says which (diskStamp.exists).
    std::optional<QString> diskText;
    FileStamp diskStamp;
    // busy only: who holds the lock (process id 0 when it cannot be told).
    qint64 holderProcess = 0;
    QString holderHost;

    // "Verificatie van opgeslagen bestand mislukt op <path>." /
    // "<path> is buiten Torvane gewijzigd sinds het laden; er is niets opgeslagen." /
    // "<path> wordt nu opgeslagen door een ander programma (proces <pid> op <host>); …"
    QString description() const;
    bool operator==(const SSHFileServiceError&) const = default;
};

using SSHFileServiceFailure = std::variant<SSHFileServiceError, PlatformError>;

// A file's text and the stamp of the bytes it was decoded from.
struct StampedText {
    QString text;
    FileStamp stamp;
};

// A file's bytes, checked to be valid UTF-8 but not decoded, and their stamp.
struct StampedBytes {
    QByteArray bytes;
    FileStamp stamp;
};

// What a checked write leaves: the backup made (none when there was no file), and the stamp of the
// bytes now on disk, to be given to the next write of the same file.
struct SavedFile {
    std::optional<QString> backupPath;
    FileStamp stamp;
    // The file already held exactly this text: nothing was written and no backup made.
    bool nothingChanged = false;
    // Lines that others added at the end while the save was under way (known_hosts only). They are
    // in the file after the text; the stamp is still that of the text alone, so the next comparison
    // shows them as added lines (appendedLines) to a caller that has not taken them in.
    QString keptFromOthers;
};

// Limits on what is read and how a save waits for another instance's.
struct FileServiceOptions {
    // A larger file is refused with a message instead of being read.
    qint64 maxConfigBytes = qint64(256) << 20;
    qint64 maxKnownHostsBytes = qint64(1) << 30;
    // A read that takes longer (a stalled network or FUSE file system) is given up.
    int readTimeLimitMs = 20000;
    // How long a save waits for the save lock that another instance holds.
    int lockWaitMs = 3000;
};

// Where ~/.ssh/config and ~/.ssh/known_hosts live, and every write to them: directory, timestamped
// backup, atomic write, read-back verification.
//
// Keeping other writers' changes (the editor state's part):
//  - load with readStamped(path) and keep the stamp with the document;
//  - save with writeConfig/writeKnownHosts(text, stamp). When the file no longer holds what the
//    stamp says, nothing is written (no backup either) and the error is changedOnDisk, carrying the
//    disk's text and stamp. appendedLines(loadedText, *error.diskText) tells whether someone only
//    added lines (ssh on known_hosts); the caller may merge them and write again with
//    error.diskStamp, or, after asking, overwrite by writing with error.diskStamp;
//  - after a successful save, keep SavedFile::stamp as the new stamp (it is the read-back's);
//  - at load, removeInterruptedSaveFiles() clears what a killed save left and says how many.
//
// A checked write holds a lock beside the file (".<name>.lock") from its comparison to the end, so
// that two instances never both pass the comparison and one overwrite the other. It puts the new file
// in by exchange and compares what that took out once more: what others wrote in that moment is
// given back (config: changedOnDisk, nothing written) or, for lines added to known_hosts, kept after
// the text (SavedFile::keptFromOthers). A text equal to the file writes nothing (nothingChanged).
// A file owned by another user is never replaced: a new file would belong to us.
class SSHFileService {
    Q_DECLARE_TR_FUNCTIONS(SSHFileService)

public:
    // Path of the backup made, or none when there was no file to back up.
    using WriteResult = Result<std::optional<QString>, SSHFileServiceFailure>;
    using CheckedWriteResult = Result<SavedFile, SSHFileServiceFailure>;

    SSHFileService(std::shared_ptr<FileManager> fileManager, QString configPath, QString knownHostsPath,
                   FileServiceOptions options = {});

    // The standard locations under `home`: <home>/.ssh/config and <home>/.ssh/known_hosts.
    static std::shared_ptr<SSHFileService> forHome(std::shared_ptr<FileManager> fileManager, const QString& home,
                                                   FileServiceOptions options = {});

    const FileServiceOptions& options() const { return m_options; }

    FileManager& fileManager() const { return *m_fileManager; }
    // File paths (the locations are plain local paths).
    QString configPath() const { return m_configPath; }
    QString knownHostsPath() const { return m_knownHostsPath; }

    // Unchecked writes: whatever is on disk is backed up and replaced.
    WriteResult writeConfig(const QString& text);
    WriteResult writeKnownHosts(const QString& text);
    WriteResult writeWithBackup(const QString& text, const QString& path);

    // Writes only when the file still holds what `expected` says (FileStamp::absent() for a file
    // that was not there); otherwise fails with changedOnDisk and leaves the disk untouched.
    CheckedWriteResult writeConfig(const QString& text, const FileStamp& expected);
    CheckedWriteResult writeKnownHosts(const QString& text, const FileStamp& expected);
    CheckedWriteResult writeWithBackup(const QString& text, const QString& path, const FileStamp& expected);

    // A missing file reads as empty text; anything unreadable, not a regular file, over the size
    // limit of its kind (the known_hosts limit for known_hosts, the config limit for any other) or
    // not valid UTF-8 is an error with a clear description.
    Result<QString, PlatformError> readText(const QString& path) const;
    // The same, with the stamp of the bytes read (FileStamp::absent() for a missing file).
    Result<StampedText, PlatformError> readStamped(const QString& path) const;
    // The same without decoding: the bytes as read, once checked to be UTF-8 (a byte order mark stays).
    Result<StampedBytes, PlatformError> readStampedUtf8(const QString& path) const;
    // The stamp of what the file holds now, without decoding it (for a watcher that saw a change).
    Result<FileStamp, PlatformError> stampOf(const QString& path) const;

    // Removes the temporary files of saves that were interrupted (a crash, a kill, a power cut)
    // beside both files: ".config.saving-*", ".known_hosts.saving-*" and unfinished backup copies,
    // when older than `olderThan`: by default the start of this process, so a save running in this
    // process is never touched. Meant for load time; returns how many were removed.
    int removeInterruptedSaveFiles(const QDateTime& olderThan = processStartTime());

    // When this process started (taken as its static data is initialised, before main).
    static QDateTime processStartTime();

    // Where the two parts of a backup name come from: the local time, and 8 upper-case hexadecimal
    // digits of a new UUID. Tests pin them to show what happens when two names meet.
    void setBackupNameSources(std::function<QDateTime()> now, std::function<QString()> randomTag);

private:
    CheckedWriteResult write(const QString& text, const QString& path, const std::optional<FileStamp>& expected);
    CheckedWriteResult writeLocked(const QString& text, const QString& path, const std::optional<FileStamp>& expected);
    Result<FileContent, PlatformError> readLimited(const QString& path) const;
    ReadLimits limitsFor(const QString& path) const;

    std::shared_ptr<FileManager> m_fileManager;
    QString m_configPath;
    QString m_knownHostsPath;
    std::function<QDateTime()> m_now;
    std::function<QString()> m_randomTag;
    FileServiceOptions m_options;
};
