// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "file_manager.h"
#include "result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// Which of the two OpenSSH files a backup copies: it decides how a backup is compared with the file.
enum class BackupFileKind { config, knownHosts };

// Why a backup cannot be brought back.
enum class BackupProblem {
    notRegularFile, // a directory, a symbolic link, a device … that happens to carry a backup's name
    notUtf8,        // its bytes are not valid UTF-8 text
    unreadable,     // the system refused to read it
};

// One backup beside a file, as listed: what its name and the file system say.
struct BackupInfo {
    QString path;
    QString fileName;
    // When the backup was made: read from its name, or its modification time when the name's time is
    // not a valid local time.
    QDateTime time;
    bool timeFromName = true;
    qint64 size = 0;
    // Known at listing time only for what the file system says (not a regular file); the content's
    // problems are found by inspect().
    std::optional<BackupProblem> problem;

    bool isRestorable() const { return !problem.has_value(); }
    bool operator==(const BackupInfo&) const = default;
};

// What restoring a backup would change in the file as it is now, counted the way the file is read:
// hosts (by their Host patterns or Match criteria) for a configuration, entries for known_hosts.
struct BackupChange {
    BackupFileKind kind = BackupFileKind::config;
    int added = 0;   // in the backup, not in the file
    int removed = 0; // in the file, not in the backup
    int changed = 0; // hosts in both whose lines differ (configurations only)
    bool sameText = false;
    bool operator==(const BackupChange&) const = default;
};

// The user's "Keep backups" choice. Whatever it says, retention never removes a file's newest
// backup, a backup that holds the only copy of a text that is no longer in the file, or anything whose
// name is not exactly one of our backup names.
struct BackupRetention {
    enum class Mode { all, lastCount, newerThanDays };

    // Kept in the user defaults as "all", "last:<N>" or "days:<D>"; unset or unreadable is "all".
    inline static const QString settingsKey = QStringLiteral("keepBackups");

    Mode mode = Mode::all;
    int count = 10; // lastCount: how many of the newest to keep (at least one)
    int days = 30;  // newerThanDays: backups made less than this many days ago stay

    static BackupRetention fromSetting(const std::optional<QString>& value);
    QString toSetting() const;
    bool operator==(const BackupRetention&) const = default;
};

// The backups of one file, as SSHFileService names them beside it:
// "<name>.backup-yyyyMMdd-HHmmss-SSS-XXXXXXXX" (local time, then 8 upper-case hexadecimal digits).
// Lists them, reads them back, compares them with the file and removes the ones a retention choice
// lets go. Names that only resemble ours are never listed, read or removed.
class BackupStore {
    Q_DECLARE_TR_FUNCTIONS(BackupStore)

public:
    explicit BackupStore(std::shared_ptr<FileManager> fileManager);

    // Whether `fileName` is exactly a backup name of the file named `of` (a bare file name).
    static bool isBackupName(const QString& fileName, const QString& of);
    // The local time a backup name carries; none when the name is not ours or its time does not exist.
    static std::optional<QDateTime> timeInName(const QString& fileName, const QString& of);

    // The backups of the file at `filePath`, newest first (by time, then by name).
    QList<BackupInfo> list(const QString& filePath) const;

    // A backup's text, decoded as a load decodes the file (a byte order mark stays). A backup that is
    // gone, no regular file, unreadable or not UTF-8 is an error with a clear description.
    Result<QString, PlatformError> readText(const QString& backupPath) const;
    // The file's own text now, to compare backups with: empty when there is no file.
    Result<QString, PlatformError> readCurrentText(const QString& filePath) const;
    // Reads the backup and sets its problem when its content cannot be restored.
    void inspect(BackupInfo& backup) const;

    // What restoring `backupText` would change in a file that now holds `currentText`.
    static BackupChange compare(BackupFileKind kind, const QString& currentText, const QString& backupText);
    // The change in one line: "Hosts: 2 erbij, 1 eraf, 3 gewijzigd".
    static QString describe(const BackupChange& change);
    static QString describe(BackupProblem problem);

    struct Totals {
        int count = 0;
        qint64 bytes = 0;
        bool operator==(const Totals&) const = default;
    };
    static Totals totals(const QList<BackupInfo>& backups);

    // What removing the backups `policy` lets go, or those older than `before`, would remove: only
    // regular files with our names, never the newest, and of every text that the file no longer holds
    // at least one copy stays (the newest of them). Newest first.
    QList<BackupInfo> removable(const QString& filePath, const BackupRetention& policy, const QDateTime& now) const;
    QList<BackupInfo> removableOlderThan(const QString& filePath, const QDateTime& before) const;

    struct Removal {
        QList<BackupInfo> removed;
        QList<BackupInfo> failed; // still there: the system refused, or it changed since it was listed
        QString firstError;
    };
    // Removes what was chosen, checking each again just before: it must still be a regular file with
    // our name and hold what it held when it was chosen (its size), so nothing listed a moment ago
    // and replaced since is lost.
    Removal remove(const QList<BackupInfo>& backups) const;

    // Retention after a successful save of the file at `filePath`: removes what `policy` lets go.
    // Nothing happens for Mode::all.
    Removal applyRetention(const QString& filePath, const BackupRetention& policy,
                           const QDateTime& now = QDateTime::currentDateTime()) const;
    // What retention did, for the end of the save's status line: empty when it removed nothing and
    // nothing failed.
    static QString describe(const Removal& removal);

private:
    template <typename Candidate>
    QList<BackupInfo> chooseRemovable(const QString& filePath, const QList<BackupInfo>& backups,
                                      Candidate isCandidate) const;
    std::optional<QByteArray> readBytes(const QString& path) const;

    std::shared_ptr<FileManager> m_fileManager;
};

// The save path's one call, after a save that succeeded and made a backup: applies the "Keep
// backups" choice as the user defaults hold it (`setting`: the value of BackupRetention::settingsKey)
// to the backups beside `filePath`, through the file manager the save used.
BackupStore::Removal applyBackupRetention(FileManager& files, const QString& filePath,
                                          const std::optional<QString>& setting,
                                          const QDateTime& now = QDateTime::currentDateTime());
