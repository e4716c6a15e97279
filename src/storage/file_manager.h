// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "result.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <variant>

// What stands at a path, following symbolic links.
enum class FileKind { missing, regularFile, directory, other };

// What the file system says about a file's identity and age, taken from the descriptor that was read.
struct FileMetadata {
    qint64 size = 0;
    qint64 modifiedNs = 0; // nanoseconds since the epoch
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileMetadata&) const = default;
};

// A file's bytes together with the metadata of the very descriptor they were read from.
struct FileContent {
    QByteArray bytes;
    FileMetadata metadata;
};

// What a checked replacement expects to find at its path: what the caller last read there.
struct ExpectedContent {
    bool exists = false;
    qint64 size = 0;
    QByteArray sha256;
};

// What a checked replacement does with what others write to the file while it is under way.
enum class OutsideWrites {
    giveBack,     // any change puts their version back in place; ours is not written
    keepAppended, // whole lines they add at the end stay after ours; any other change is given back
};

// How a checked replacement ended.
struct CheckedReplacement {
    enum class Outcome {
        replaced,   // the data is in place (followed by appendedByOthers)
        unchanged,  // the file already held the data: nothing written, no backup
        theirsKept, // the file was not what was expected: it is in place as they left it, no backup
    };
    Outcome outcome = Outcome::replaced;
    // replaced: what others added at the end during the save, now in the file after the data (led by
    // a line break when the data did not end with one).
    QByteArray appendedByOthers;
    // theirsKept: whether their file exists, and its bytes and metadata.
    bool theirsExist = false;
    FileContent theirs;
};

// Bounds on one read, so that a hostile or broken file cannot exhaust memory or hang a load.
struct ReadLimits {
    qint64 maxBytes = -1; // none when negative
    int timeLimitMs = -1; // none when negative
};

// What an included config file may take: as much as a config file.
inline constexpr ReadLimits includeReadLimits{qint64(256) << 20, 20000};

// Every file-system step of saving and loading goes through this interface, so tests can make any
// single step fail (tests run as root, where permission bits stop nothing).
class FileManager {
public:
    virtual ~FileManager() = default;

    // Is there anything at the path (following links)?
    virtual bool fileExists(const QString& path) const = 0;
    virtual FileKind kindOf(const QString& path) const = 0;

    // Creates the directory and, when asked, its missing parents, with mode 0700.
    virtual VoidResult<PlatformError> createDirectory(const QString& path, bool withIntermediateDirectories) = 0;

    // Copies a regular file to a name that must still be free. The copy is written under a temporary
    // name and only then given its own, so `to` never names a partial copy. It carries the source's
    // owner (when run as root), permission bits, ACL and extended attributes; its group bits are never
    // wider than the source's, also where the destination cannot hold the ACL.
    virtual VoidResult<PlatformError> copyItem(const QString& from, const QString& to) = 0;

    // Replaces the file at `path` with `data` in one step: the old content or the new, never a part.
    // A symbolic link at `path` stays a link; its target is replaced. An existing file keeps its
    // owner, permission bits, ACL and extended attributes; a new file gets 0600. Data and directory
    // are synced before returning; on failure the temporary file is removed.
    virtual VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) = 0;

    // The two steps of saving over an existing file: gives the file at `path` the backup name `backup`
    // (beside it, a name that must still be free) and then replaces it with `data` as writeAtomically
    // does. The backup holds exactly the content that is replaced, with copyItem's owner, permission
    // bits, ACL and extended attributes, and is never the file that `path` names afterwards, also
    // when the replacement fails (then the old file is unchanged and the backup stays). When the
    // backup cannot be made, nothing is written.
    virtual VoidResult<PlatformError> writeAtomicallyWithBackup(const QString& path, const QByteArray& data,
                                                                const QString& backup) {
        auto copied = copyItem(path, backup);
        if (!copied)
            return copied;
        return writeAtomically(path, data);
    }

    // Replaces the file at `path` as writeAtomicallyWithBackup does (backup made only when one is
    // named and a file exists), but only when it holds what `expected` says, and without losing
    // what others write meanwhile: the new file goes in by exchange, and what that took out is
    // compared with `expected` again once no one still has it open for writing. The default, for
    // file systems of tests, compares before writing and nothing after.
    virtual Result<CheckedReplacement, PlatformError> replaceChecked(const QString& path, const QByteArray& data,
                                                                     const std::optional<QString>& backup,
                                                                     const ExpectedContent& expected,
                                                                     OutsideWrites policy);

    // Reads a regular file whole within `limits`: a larger file, or a read that takes longer, is an
    // error naming the file. The default reads it whole and then looks at the size.
    virtual Result<FileContent, PlatformError> readFileWithin(const QString& path, const ReadLimits& limits) const;

    // Reads a regular file whole. Anything else (directory, FIFO, device) is an error, never a hang.
    virtual Result<QByteArray, PlatformError> readFile(const QString& path) const = 0;
    // The same, with the metadata of the descriptor read.
    virtual Result<FileContent, PlatformError> readFileWithMetadata(const QString& path) const = 0;

    // Reads a regular file as readFileWithMetadata does, but gives its bytes to `consume` piece by
    // piece, in order, instead of holding them whole; returns the metadata of the descriptor read.
    // The default reads the file whole and gives it as one piece.
    virtual Result<FileMetadata, PlatformError>
    readFileInPieces(const QString& path, const std::function<void(QByteArrayView)>& consume) const {
        auto content = readFileWithMetadata(path);
        if (!content)
            return content.error();
        consume(content.value().bytes);
        return content.value().metadata;
    }

    // Removes the temporary files that an interrupted writeAtomically(path) or copyItem(…, to) with
    // `to` beside `path` and named after it leaves behind, when last modified before `olderThan`.
    // Returns how many were removed; what cannot be listed or removed is left alone. A backup that an
    // interrupted writeAtomicallyWithBackup left as a second name of the file itself gets a content
    // of its own (not counted).
    virtual int removeInterruptedWrites(const QString& path, const QDateTime& olderThan) = 0;
};

// The steps of a write that change the disk, in the order a save takes them.
enum class FileStep {
    backupLink,      // the file to be replaced gets its backup's name as a second name (no copy needed)
    createTemporary, // a temporary file beside the destination
    setAttributes,   // owner, mode, ACL and extended attributes of the temporary file
    write,           // one chunk of new data
    copy,            // one chunk of a copy
    sync,            // fsync of a file or of its directory
    rename,          // the temporary file takes the destination's place
    exchange,        // the temporary file and the destination trade places
    link,            // a finished copy gets its name
    remove,          // a temporary name is dropped
};

// Reads a regular file as LocalFileManager does: opened without blocking (a FIFO or a device is
// refused, never waited on), checked to be a regular file, within `limits`. A file too large to hold
// in memory is an error, not an exception. For files read outside a FileManager (included files).
Result<FileContent, PlatformError> readRegularFile(const QString& path, const ReadLimits& limits);

// The real file system.
class LocalFileManager : public FileManager {
    Q_DECLARE_TR_FUNCTIONS(LocalFileManager)

public:
    // Data goes to disk in chunks of this size; each chunk is one FileStep::write or FileStep::copy.
    static constexpr qsizetype chunkSize = 64 * 1024;

    bool fileExists(const QString& path) const override;
    FileKind kindOf(const QString& path) const override;
    VoidResult<PlatformError> createDirectory(const QString& path, bool withIntermediateDirectories) override;
    VoidResult<PlatformError> copyItem(const QString& from, const QString& to) override;
    VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) override;
    // Links instead of copying where that is safe: a file with no other name, the backup on the same
    // file system. A replacement by rename never writes the old file again, so the second name keeps
    // the old content without a copy or a sync of its data. Its modification time is set to the time
    // of the save, as a copy's would be. Elsewhere it copies.
    VoidResult<PlatformError> writeAtomicallyWithBackup(const QString& path, const QByteArray& data,
                                                        const QString& backup) override;
    Result<QByteArray, PlatformError> readFile(const QString& path) const override;
    Result<FileContent, PlatformError> readFileWithMetadata(const QString& path) const override;
    Result<FileContent, PlatformError> readFileWithin(const QString& path, const ReadLimits& limits) const override;
    // In pieces of chunkSize through one small buffer: a whole-file buffer would be new memory, which
    // costs a page fault per page the first time.
    Result<FileMetadata, PlatformError>
    readFileInPieces(const QString& path, const std::function<void(QByteArrayView)>& consume) const override;
    // By exchange (renameat2 RENAME_EXCHANGE, renamex_np RENAME_SWAP); where the file system has no
    // exchange, by rename, after which only what was added to the old file can still be kept.
    Result<CheckedReplacement, PlatformError> replaceChecked(const QString& path, const QByteArray& data,
                                                             const std::optional<QString>& backup,
                                                             const ExpectedContent& expected,
                                                             OutsideWrites policy) override;
    int removeInterruptedWrites(const QString& path, const QDateTime& olderThan) override;

protected:
    // Called before each step of a write or copy. Returning an errno value makes that step fail as
    // if the system call had; tests use it to fail or end the process at any step of a save.
    virtual int beforeStep(FileStep step, const QByteArray& path) {
        Q_UNUSED(step);
        Q_UNUSED(path);
        return 0;
    }

private:
    bool mayTake(FileStep step, const QByteArray& path);
};
