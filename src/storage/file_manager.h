#pragma once

#include "result.h"

#include <QByteArray>
#include <QString>

#include <variant>

// What stands at a path, following symbolic links.
enum class FileKind { missing, regularFile, directory, other };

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

    // Copies a regular file; the copy never gets wider permission bits than the source.
    virtual VoidResult<PlatformError> copyItem(const QString& from, const QString& to) = 0;

    // Replaces the file at `path` with `data` in one step: the old content or the new, never a part.
    // A symbolic link at `path` stays a link; its target is replaced. An existing file keeps its
    // permission bits; a new file gets 0600. Data and directory are synced before returning.
    virtual VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) = 0;

    // Reads a regular file whole. Anything else (directory, FIFO, device) is an error, never a hang.
    virtual Result<QByteArray, PlatformError> readFile(const QString& path) const = 0;
};

// The real file system.
class LocalFileManager : public FileManager {
public:
    bool fileExists(const QString& path) const override;
    FileKind kindOf(const QString& path) const override;
    VoidResult<PlatformError> createDirectory(const QString& path, bool withIntermediateDirectories) override;
    VoidResult<PlatformError> copyItem(const QString& from, const QString& to) override;
    VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) override;
    Result<QByteArray, PlatformError> readFile(const QString& path) const override;
};
