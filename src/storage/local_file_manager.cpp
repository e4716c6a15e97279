// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_manager.h"
#include "file_stamp.h"
#include "text_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <new>
#include <optional>
#include <utility>

#if defined(__linux__)
#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/syscall.h>
#include <sys/xattr.h>
#elif defined(__APPLE__)
#include <copyfile.h>
#endif

namespace {

// Symbolic links followed before giving up, as the kernel's own limit (MAXSYMLINKS) does.
constexpr int maximumLinkHops = 40;

QString systemMessage(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

PlatformError failure(const QString& text) {
    return PlatformError{text};
}

// The error for a location that holds something we must never read, copy or replace.
PlatformError notARegularFile(const QString& path, mode_t mode) {
    if (S_ISDIR(mode))
        return failure(LocalFileManager::tr("%1 is een map, geen gewoon bestand.").arg(path));
    return failure(LocalFileManager::tr("%1 is geen gewoon bestand.").arg(path));
}

QByteArray directoryOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return QByteArrayLiteral(".");
    if (slash == 0)
        return QByteArrayLiteral("/");
    return path.left(slash);
}

// Closes a descriptor on every way out of a function.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(std::exchange(other.m_fd, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept {
        if (this != &other) {
            if (m_fd >= 0)
                ::close(m_fd);
            m_fd = std::exchange(other.m_fd, -1);
        }
        return *this;
    }
    ~Descriptor() {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now, so that a failing close (lost write on a network file system) can be reported.
    int close() {
        const int rc = ::close(m_fd);
        m_fd = -1;
        return rc;
    }

private:
    int m_fd;
};

int openWithRetry(const QByteArray& path, int flags, mode_t mode = 0) {
    int fd;
    do {
        fd = ::open(path.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// Asks whether a step may go ahead; false with errno set when it must fail.
using StepGate = std::function<bool(FileStep)>;

bool writeAll(int fd, const char* next, qsizetype left) {
    while (left > 0) {
        const ssize_t written = ::write(fd, next, static_cast<size_t>(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        next += written;
        left -= written;
    }
    return true;
}

// Writes in chunks, each one a step of its own, so a test can stop a save halfway through the data.
bool writeChunked(int fd, const QByteArray& data, FileStep step, const StepGate& gate) {
    for (qsizetype offset = 0; offset < data.size(); offset += LocalFileManager::chunkSize) {
        if (!gate(step))
            return false;
        if (!writeAll(fd, data.constData() + offset, qMin(LocalFileManager::chunkSize, data.size() - offset)))
            return false;
    }
    return true;
}

// Pushes the file's data to the disk itself; plain fsync on macOS stops at the drive's cache.
bool syncToDisk(int fd) {
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync(fd) == 0;
}

// Best effort: the rename is already done, and some file systems cannot sync a directory at all.
void syncDirectory(const QByteArray& directory, const StepGate& gate) {
    if (!gate(FileStep::sync))
        return;
    Descriptor fd(openWithRetry(directory, O_RDONLY | O_DIRECTORY));
    if (fd.isOpen())
        ::fsync(fd.get());
}

qint64 modifiedNsOf(const struct stat& info) {
#if defined(__APPLE__)
    const struct timespec modified = info.st_mtimespec;
#else
    const struct timespec modified = info.st_mtim;
#endif
    return static_cast<qint64>(modified.tv_sec) * 1'000'000'000 + modified.tv_nsec;
}

QByteArray fileNameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

#if defined(__linux__)
// Everything but the ACLs, which go through libacl so that the mode's group bits and the ACL's mask
// stay one value. Attributes the destination refuses (no xattr support, a security label only the
// kernel may set) are left out: they are metadata, and refusing the save for them would help no one.
void copyExtendedAttributes(int from, int to) {
    ssize_t size = ::flistxattr(from, nullptr, 0);
    if (size <= 0)
        return;
    QByteArray names(size, '\0');
    size = ::flistxattr(from, names.data(), static_cast<size_t>(names.size()));
    if (size <= 0)
        return;
    for (const QByteArray& name : names.left(size).split('\0')) {
        if (name.isEmpty() || name.startsWith("system.posix_acl_"))
            continue;
        const ssize_t length = ::fgetxattr(from, name.constData(), nullptr, 0);
        if (length < 0)
            continue;
        QByteArray value(length, '\0');
        const ssize_t got = ::fgetxattr(from, name.constData(), value.data(), static_cast<size_t>(value.size()));
        if (got >= 0)
            (void)::fsetxattr(to, name.constData(), value.constData(), static_cast<size_t>(got), 0);
    }
}

// The owning group's own permissions in an ACL (the mode's group bits show the mask instead).
mode_t owningGroupBits(acl_t acl, mode_t fallback) {
    acl_entry_t entry;
    for (int which = ACL_FIRST_ENTRY; acl_get_entry(acl, which, &entry) == 1; which = ACL_NEXT_ENTRY) {
        acl_tag_t tag;
        acl_permset_t permissions;
        if (acl_get_tag_type(entry, &tag) != 0 || tag != ACL_GROUP_OBJ || acl_get_permset(entry, &permissions) != 0)
            continue;
        mode_t bits = 0;
        if (acl_get_perm(permissions, ACL_READ) == 1)
            bits |= 04;
        if (acl_get_perm(permissions, ACL_WRITE) == 1)
            bits |= 02;
        if (acl_get_perm(permissions, ACL_EXECUTE) == 1)
            bits |= 01;
        return bits << 3;
    }
    return fallback;
}
#endif

// Gives `to` the ACL and extended attributes of `from`, after its mode has been set to `mode`. The
// ACL is set even when it only restates the mode, so that a default ACL the directory handed the
// temporary file does not replace what the original had. When the ACL cannot be set (a file system
// without ACLs), the group bits are cut to what the owning group had: a mode copied from a file with
// an ACL shows the ACL's mask there, and keeping it would open the file to the whole group.
// On macOS copyfile carries both; elsewhere nothing is carried.
bool carryAttributes(int from, int to, mode_t mode) {
#if defined(__linux__)
    copyExtendedAttributes(from, to);
    acl_t acl = acl_get_fd(from);
    if (acl == nullptr)
        return true; // the source's file system has no ACLs: the mode says it all
    bool ok = true;
    if (acl_set_fd(to, acl) != 0) {
        const mode_t group = owningGroupBits(acl, mode & 070);
        if ((mode & 070 & ~group) != 0)
            ok = ::fchmod(to, (mode & ~mode_t(070)) | (mode & group)) == 0;
    }
    acl_free(acl);
    return ok;
#elif defined(__APPLE__)
    (void)::fcopyfile(from, to, nullptr, COPYFILE_ACL | COPYFILE_XATTR);
    (void)mode;
    return true;
#else
    (void)from;
    (void)to;
    (void)mode;
    return true;
#endif
}

// Gives a new file the owner and group of the file it stands in for. Only root can give it another
// owner; a group the user is a member of can be given by anyone. Where the group cannot be kept (a
// setgid folder hands out its own), the group bits go: they were meant for the old group, not this one.
mode_t keepOwnerAndGroup(int fd, const struct stat& original, mode_t mode) {
    struct stat now;
    if (::fstat(fd, &now) != 0)
        return mode & ~mode_t(070);
    if (now.st_uid != original.st_uid || now.st_gid != original.st_gid) {
        if (::geteuid() == 0)
            (void)::fchown(fd, original.st_uid, original.st_gid);
        else if (now.st_gid != original.st_gid)
            (void)::fchown(fd, uid_t(-1), original.st_gid);
        if (::fstat(fd, &now) != 0 || now.st_gid != original.st_gid)
            return mode & ~mode_t(070);
    }
    return mode;
}

// Gives a finished copy its name without ever replacing what already has that name.
bool linkIntoPlace(const QByteArray& temporary, const QByteArray& name, const StepGate& gate) {
    if (!gate(FileStep::link))
        return false;
#if defined(__linux__) && defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, name.constData(), RENAME_NOREPLACE) == 0)
        return true;
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#endif
    if (::link(temporary.constData(), name.constData()) != 0)
        return false;
    // The copy is complete under its name now; a temporary name left over is removed at the next load.
    if (gate(FileStep::remove))
        ::unlink(temporary.constData());
    return true;
}

// Copies the open regular file `source` (its stat in `info`) to a new temporary file beside `name`,
// complete and synced, carrying its owner, mode, ACL and extended attributes. Returns the temporary
// file's path, or errno with nothing left behind.
Result<QByteArray, int> copyToTemporary(int source, const struct stat& info, const QByteArray& name,
                                        const StepGate& gate) {
    if (!gate(FileStep::createTemporary))
        return errno;
    QByteArray temporary = directoryOf(name) + "/." + fileNameOf(name) + ".copying-XXXXXX";
    Descriptor copy(::mkstemp(temporary.data()));
    if (!copy.isOpen())
        return errno;
    (void)::fcntl(copy.get(), F_SETFD, FD_CLOEXEC);

    const auto abandon = [&](int error) {
        if (copy.isOpen())
            copy.close();
        ::unlink(temporary.constData());
        return Result<QByteArray, int>(error);
    };

    // The copy holds the same secrets as the original, so it gets the same owner and bits; chown
    // first, because it clears set-id bits that a later chmod then restores.
    if (!gate(FileStep::setAttributes))
        return abandon(errno);
    const mode_t mode = keepOwnerAndGroup(copy.get(), info, info.st_mode & 0777);
    if (::fchmod(copy.get(), mode) != 0)
        return abandon(errno);
    if (!carryAttributes(source, copy.get(), mode))
        return abandon(errno);

    QByteArray buffer(LocalFileManager::chunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(source, buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (got == 0)
            break;
        if (!gate(FileStep::copy) || !writeAll(copy.get(), buffer.constData(), got))
            return abandon(errno);
    }
    if (!gate(FileStep::sync) || !syncToDisk(copy.get()))
        return abandon(errno);
    if (copy.close() != 0)
        return abandon(errno);
    return temporary;
}

// The same from the start of `source`, wherever its offset stands.
Result<QByteArray, int> copyFromStart(int source, const struct stat& info, const QByteArray& name,
                                      const StepGate& gate) {
    if (::lseek(source, 0, SEEK_SET) != 0)
        return errno;
    return copyToTemporary(source, info, name, gate);
}

struct stat statOf(const QByteArray& path) {
    struct stat info {};
    (void)::lstat(path.constData(), &info);
    return info;
}

// Opens a file for reading after making sure it is a regular one, so that a FIFO or a device is
// never opened in a way that blocks or has side effects. O_NONBLOCK covers the race of the file
// being swapped between the check and the open.
Result<int, PlatformError> openRegularForReading(const QString& path, struct stat& info, const QString& verb) {
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0)
        //: %2 is the verb of what failed: "lezen" or "kopiëren"; %3 is the system's reason.
        return failure(LocalFileManager::tr("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(errno)));
    if (!S_ISREG(info.st_mode))
        return notARegularFile(path, info.st_mode);
    const int fd = openWithRetry(native, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failure(LocalFileManager::tr("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(errno)));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (S_ISREG(info.st_mode))
            return failure(LocalFileManager::tr("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(error)));
        return notARegularFile(path, info.st_mode);
    }
    return fd;
}

// Follows a chain of symbolic links to the file that a write really replaces. The last element may
// be missing (a link whose target is yet to be made).
Result<QByteArray, int> resolveLinks(const QByteArray& path) {
    QByteArray current = path;
    for (int hops = 0;; ++hops) {
        struct stat info;
        if (::lstat(current.constData(), &info) != 0)
            return errno == ENOENT ? Result<QByteArray, int>(current) : Result<QByteArray, int>(errno);
        if (!S_ISLNK(info.st_mode))
            return current;
        if (hops >= maximumLinkHops)
            return ELOOP;
        QByteArray target(info.st_size > 0 ? info.st_size + 1 : 256, '\0');
        for (;;) {
            const ssize_t length = ::readlink(current.constData(), target.data(), target.size());
            if (length < 0)
                return errno;
            if (length < target.size()) {
                target.truncate(length);
                break;
            }
            target.resize(target.size() * 2);
        }
        current = target.startsWith('/') ? target : directoryOf(current) + '/' + target;
    }
}

// The message of a failed write, naming the link's target when the location is a link.
PlatformError writeFailure(const QString& path, const QByteArray& location, const QByteArray& target, int error) {
    const QString named = target == location
                              ? path
                              : LocalFileManager::tr("%1 (doel van de link %2)").arg(QFile::decodeName(target), path);
    return failure(LocalFileManager::tr("Kan %1 niet schrijven: %2.").arg(named, systemMessage(error)));
}

// Writes `data` to a new temporary file beside `target`, complete and synced, with the owner, mode,
// ACL and extended attributes of `existing` (taken from `attributesFrom` when given, else from the
// target), or 0600 for a new file. Returns the temporary file's path, or errno with nothing left.
Result<QByteArray, int> writeTemporary(const QByteArray& target, const QByteArray& data, const struct stat* existing,
                                       int attributesFrom, const StepGate& gate) {
    if (!gate(FileStep::createTemporary))
        return errno;
    QByteArray temporary = directoryOf(target) + "/." + fileNameOf(target) + ".saving-XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (!file.isOpen())
        return errno;
    (void)::fcntl(file.get(), F_SETFD, FD_CLOEXEC);

    const auto abandon = [&](int error) {
        if (file.isOpen())
            file.close();
        ::unlink(temporary.constData());
        return Result<QByteArray, int>(error);
    };

    if (!gate(FileStep::setAttributes))
        return abandon(errno);
    // chown first: it clears set-id bits that the chmod then restores.
    mode_t mode = 0600;
    if (existing)
        mode = keepOwnerAndGroup(file.get(), *existing, existing->st_mode & 07777);
    if (::fchmod(file.get(), mode) != 0)
        return abandon(errno);
    if (existing) {
        // The original was readable when it was loaded; should that have changed since, its ACL
        // cannot be read and the mode alone is carried.
        Descriptor original(attributesFrom < 0 ? openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY)
                                               : ::fcntl(attributesFrom, F_DUPFD_CLOEXEC, 0));
        if (original.isOpen() && !carryAttributes(original.get(), file.get(), mode))
            return abandon(errno);
    }
    if (!writeChunked(file.get(), data, FileStep::write, gate))
        return abandon(errno);
    if (!gate(FileStep::sync) || !syncToDisk(file.get()))
        return abandon(errno);
    if (file.close() != 0)
        return abandon(errno);
    return temporary;
}

// Gives a backup that is still a second name of another file's data a copy of its own in its place,
// so that whoever writes that file in place (ssh appending a host key) no longer changes the backup.
// When no copy can be made, the name is dropped: the data it shows is still the other file's.
void detachBackup(const QByteArray& backup, const StepGate& gate) {
    Descriptor shared(openWithRetry(backup, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    struct stat info;
    if (shared.isOpen() && ::fstat(shared.get(), &info) == 0 && S_ISREG(info.st_mode)) {
        auto copied = copyToTemporary(shared.get(), info, backup, gate);
        if (copied) {
            if (gate(FileStep::rename) && ::rename(copied.value().constData(), backup.constData()) == 0) {
                syncDirectory(directoryOf(backup), gate);
                return;
            }
            ::unlink(copied.value().constData());
        }
    }
    ::unlink(backup.constData());
}

// Gives the file at `path` (following links) the second name `backup`, when that name alone will
// keep its content: only a file without other names, which no one else can write in place after the
// replacement, and only on the same file system. False, with nothing made, otherwise.
bool linkAsBackup(const QByteArray& path, const QByteArray& backup, const StepGate& gate) {
    if (!gate(FileStep::backupLink))
        return false;
    if (::linkat(AT_FDCWD, path.constData(), AT_FDCWD, backup.constData(), AT_SYMLINK_FOLLOW) != 0)
        return false;
    // Checked on the link itself: a name that another program gave the file meanwhile counts too.
    struct stat info;
    if (::lstat(backup.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_nlink == 2)
        return true;
    ::unlink(backup.constData());
    return false;
}

} // namespace

bool LocalFileManager::fileExists(const QString& path) const {
    return kindOf(path) != FileKind::missing;
}

FileKind LocalFileManager::kindOf(const QString& path) const {
    struct stat info;
    if (::stat(QFile::encodeName(path).constData(), &info) != 0) {
        // Anything but "not there" (a link loop, a directory we may not search) means something is
        // there that we cannot use; reporting it as missing would read it as an empty file.
        return (errno == ENOENT || errno == ENOTDIR) ? FileKind::missing : FileKind::other;
    }
    if (S_ISREG(info.st_mode))
        return FileKind::regularFile;
    if (S_ISDIR(info.st_mode))
        return FileKind::directory;
    return FileKind::other;
}

VoidResult<PlatformError> LocalFileManager::createDirectory(const QString& path, bool withIntermediateDirectories) {
    const QByteArray native = QFile::encodeName(path);
    QList<QByteArray> toMake{native};
    if (withIntermediateDirectories) {
        QByteArray parent = directoryOf(native);
        struct stat info;
        while (parent != "/" && parent != "." && ::stat(parent.constData(), &info) != 0 && errno == ENOENT) {
            toMake.prepend(parent);
            parent = directoryOf(parent);
        }
    }
    for (const QByteArray& directory : toMake) {
        if (::mkdir(directory.constData(), 0700) != 0) {
            const int error = errno;
            struct stat info;
            if (error == EEXIST && ::stat(directory.constData(), &info) == 0 && S_ISDIR(info.st_mode))
                continue; // made by someone else meanwhile
            return failure(LocalFileManager::tr("Kan map %1 niet aanmaken: %2.")
                               .arg(QFile::decodeName(directory), systemMessage(error)));
        }
    }
    return success<PlatformError>();
}

bool LocalFileManager::mayTake(FileStep step, const QByteArray& path) {
    const int refusal = beforeStep(step, path);
    if (refusal == 0)
        return true;
    errno = refusal;
    return false;
}

VoidResult<PlatformError> LocalFileManager::copyItem(const QString& from, const QString& to) {
    const auto copyFailed = [&](int error) {
        return failure(LocalFileManager::tr("Kan %1 niet kopiëren naar %2: %3.").arg(from, to, systemMessage(error)));
    };

    struct stat info;
    auto opened = openRegularForReading(from, info, LocalFileManager::tr("kopiëren"));
    if (!opened)
        return opened.error();
    Descriptor source(opened.value());

    const QByteArray nativeTo = QFile::encodeName(to);
    // An existing name (a file, or a planted link) is never overwritten: refuse before copying
    // anything; the final link step refuses again should one appear meanwhile.
    struct stat existing;
    if (::lstat(nativeTo.constData(), &existing) == 0)
        return copyFailed(EEXIST);

    const StepGate gate = [&](FileStep step) { return mayTake(step, nativeTo); };
    auto copied = copyToTemporary(source.get(), info, nativeTo, gate);
    if (!copied)
        return copyFailed(copied.error());
    if (!linkIntoPlace(copied.value(), nativeTo, gate)) {
        const int error = errno;
        ::unlink(copied.value().constData());
        return copyFailed(error);
    }
    syncDirectory(directoryOf(nativeTo), gate);
    return success<PlatformError>();
}

VoidResult<PlatformError> LocalFileManager::writeAtomically(const QString& path, const QByteArray& data) {
    const QByteArray location = QFile::encodeName(path);
    auto resolved = resolveLinks(location);
    if (!resolved)
        return failure(LocalFileManager::tr("Kan %1 niet schrijven: %2.").arg(path, systemMessage(resolved.error())));
    const QByteArray target = resolved.value();
    const auto writeFailed = [&](int error) { return writeFailure(path, location, target, error); };

    std::optional<struct stat> existing;
    struct stat info;
    if (::stat(target.constData(), &info) == 0) {
        if (!S_ISREG(info.st_mode))
            return notARegularFile(path, info.st_mode);
        existing = info;
    } else if (errno != ENOENT) {
        return writeFailed(errno);
    }

    const StepGate gate = [&](FileStep step) { return mayTake(step, target); };
    auto temporary = writeTemporary(target, data, existing ? &*existing : nullptr, -1, gate);
    if (!temporary)
        return writeFailed(temporary.error());
    if (!gate(FileStep::rename) || ::rename(temporary.value().constData(), target.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.value().constData());
        return writeFailed(error);
    }
    syncDirectory(directoryOf(target), gate);
    return success<PlatformError>();
}

VoidResult<PlatformError> LocalFileManager::writeAtomicallyWithBackup(const QString& path, const QByteArray& data,
                                                                      const QString& backup) {
    const QByteArray nativePath = QFile::encodeName(path);
    const QByteArray nativeBackup = QFile::encodeName(backup);
    const StepGate gate = [&](FileStep step) { return mayTake(step, nativeBackup); };
    if (!linkAsBackup(nativePath, nativeBackup, gate)) {
        auto copied = copyItem(path, backup);
        if (!copied)
            return copied;
        return writeAtomically(path, data);
    }
    // The replacement syncs its directory after the rename, which makes both names durable when the
    // backup lives there too; one elsewhere is synced now, before the old file is replaced.
    auto target = resolveLinks(nativePath);
    if (!target || directoryOf(target.value()) != directoryOf(nativeBackup))
        syncDirectory(directoryOf(nativeBackup), gate);

    auto written = writeAtomically(path, data);
    if (!written) {
        // The old file stays in place under both names.
        detachBackup(nativeBackup, gate);
        return written;
    }
    // When the backup was made, as for a copy (the old file's own time says when it was last changed).
    (void)::utimensat(AT_FDCWD, nativeBackup.constData(), nullptr, AT_SYMLINK_NOFOLLOW);
    return written;
}

Result<QByteArray, PlatformError> LocalFileManager::readFile(const QString& path) const {
    auto content = readFileWithMetadata(path);
    if (!content)
        return content.error();
    return std::move(content).value().bytes;
}

namespace {

// One read(2), tried again when a signal interrupts it.
ssize_t readRetrying(int fd, char* into, qsizetype size) {
    for (;;) {
        const ssize_t got = ::read(fd, into, static_cast<size_t>(size));
        if (got >= 0 || errno != EINTR)
            return got;
    }
}

PlatformError readFailed(const QString& path, int error) {
    return failure(LocalFileManager::tr("Kan %1 niet lezen: %2.").arg(path, systemMessage(error)));
}

// Taken after the read, so a file that grew while we read shows the size and time of the bytes seen.
Result<FileMetadata, PlatformError> metadataAfterReading(int fd, const QString& path) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return readFailed(path, errno);
    return FileMetadata{static_cast<qint64>(info.st_size), modifiedNsOf(info), static_cast<quint64>(info.st_ino),
                        static_cast<quint64>(info.st_dev)};
}

} // namespace

Result<FileContent, PlatformError> readRegularFile(const QString& path, const ReadLimits& limits) {
    struct stat info;
    auto opened = openRegularForReading(path, info, LocalFileManager::tr("lezen"));
    if (!opened)
        return opened.error();
    Descriptor file(opened.value());
    const auto tooLarge = [&] {
        return failure(LocalFileManager::tr("%1 is te groot om te lezen (meer dan %2 MiB); het is overgeslagen.")
                           .arg(path, QString::number(limits.maxBytes >> 20)));
    };
    if (limits.maxBytes >= 0 && info.st_size > limits.maxBytes)
        return tooLarge();
    QElapsedTimer clock;
    clock.start();

    try {
        // The size is a hint only: files in /proc report 0, and a writer may be appending. One spare
        // byte lets the common case end with a single read plus the read that sees the end.
        QByteArray content(info.st_size > 0 ? static_cast<qsizetype>(info.st_size) + 1 : 64 * 1024, Qt::Uninitialized);
        // A big buffer that a read fills at once costs a page fault per 4 KiB page (a quarter of a
        // 250 MB known_hosts's load); in huge pages it costs one per 2 MiB.
        text_scan::adviseHugePages(content.data(), size_t(content.size()));
        // Reads of at most this much, so that a time limit is looked at now and then.
        constexpr qsizetype readPiece = qsizetype(32) << 20;
        qsizetype used = 0;
        for (;;) {
            if (used == content.size()) {
                if (limits.maxBytes >= 0 && used > limits.maxBytes)
                    return tooLarge();
                content.resize(content.size() * 2);
            }
            const ssize_t got = readRetrying(file.get(), content.data() + used, qMin(readPiece, content.size() - used));
            if (got < 0)
                return readFailed(path, errno);
            if (got == 0)
                break;
            used += got;
            if (limits.timeLimitMs >= 0 && clock.elapsed() > limits.timeLimitMs) {
                return failure(LocalFileManager::tr("Lezen van %1 duurde langer dan %2 s; het is overgeslagen.")
                                   .arg(path, QString::number(limits.timeLimitMs / 1000)));
            }
        }
        if (limits.maxBytes >= 0 && used > limits.maxBytes)
            return tooLarge();
        content.truncate(used);

        auto metadata = metadataAfterReading(file.get(), path);
        if (!metadata)
            return metadata.error();
        return FileContent{std::move(content), metadata.value()};
    } catch (const std::bad_alloc&) {
        return failure(LocalFileManager::tr("%1 is te groot om te lezen: er is niet genoeg geheugen.").arg(path));
    }
}

Result<FileContent, PlatformError> LocalFileManager::readFileWithMetadata(const QString& path) const {
    return readRegularFile(path, ReadLimits{});
}

Result<FileContent, PlatformError> LocalFileManager::readFileWithin(const QString& path,
                                                                    const ReadLimits& limits) const {
    return readRegularFile(path, limits);
}

Result<FileContent, PlatformError> FileManager::readFileWithin(const QString& path, const ReadLimits& limits) const {
    auto content = readFileWithMetadata(path);
    if (content && limits.maxBytes >= 0 && content.value().bytes.size() > limits.maxBytes)
        return PlatformError{LocalFileManager::tr("%1 is te groot om te lezen (meer dan %2 MiB); het is overgeslagen.")
                                 .arg(path, QString::number(limits.maxBytes >> 20))};
    return content;
}

Result<FileMetadata, PlatformError>
LocalFileManager::readFileInPieces(const QString& path, const std::function<void(QByteArrayView)>& consume) const {
    struct stat info;
    auto opened = openRegularForReading(path, info, LocalFileManager::tr("lezen"));
    if (!opened)
        return opened.error();
    Descriptor file(opened.value());

    QByteArray buffer(chunkSize, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = readRetrying(file.get(), buffer.data(), buffer.size());
        if (got < 0)
            return readFailed(path, errno);
        if (got == 0)
            break;
        consume(QByteArrayView(buffer.constData(), got));
    }
    return metadataAfterReading(file.get(), path);
}

int LocalFileManager::removeInterruptedWrites(const QString& path, const QDateTime& olderThan) {
    const QByteArray location = QFile::encodeName(path);
    const QByteArray name = fileNameOf(location);
    // The names copyItem and writeAtomically give their temporary files, ending in mkstemp's six
    // characters. A backup's name starts with the location's, and so does its copy's temporary name.
    const QString escaped = QRegularExpression::escape(QFile::decodeName(name));
    const QString random = QStringLiteral("[A-Za-z0-9]{6}");
    QList<QPair<QByteArray, QRegularExpression>> places{
        {directoryOf(location), QRegularExpression(QStringLiteral("^\\.%1\\..*\\.copying-%2$").arg(escaped, random))}};
    // writeAtomically puts its file beside the link's target, which may live elsewhere.
    auto resolved = resolveLinks(location);
    const QByteArray target = resolved ? resolved.value() : location;
    places.append(
        {directoryOf(target),
         QRegularExpression(QStringLiteral("^\\.%1\\.saving-%2$")
                                .arg(QRegularExpression::escape(QFile::decodeName(fileNameOf(target))), random))});

    const qint64 cutoffNs = olderThan.toMSecsSinceEpoch() * 1'000'000;
    int removed = 0;
    for (const auto& [directory, pattern] : places) {
        const QStringList names =
            QDir(QFile::decodeName(directory)).entryList(QDir::Files | QDir::Hidden | QDir::System);
        for (const QString& candidate : names) {
            if (!pattern.match(candidate).hasMatch())
                continue;
            const QByteArray full = directory + '/' + QFile::encodeName(candidate);
            struct stat info;
            if (::lstat(full.constData(), &info) != 0 || !S_ISREG(info.st_mode))
                continue;
            if (modifiedNsOf(info) >= cutoffNs)
                continue; // a save running right now, in this or another process
            if (::unlink(full.constData()) == 0)
                ++removed;
        }
    }

    // A save that ended between the backup's link and the replacement left the backup as a second
    // name of the file itself; no one else gives the file such a name.
    struct stat live;
    if (::stat(target.constData(), &live) == 0 && S_ISREG(live.st_mode) && live.st_nlink > 1) {
        const QRegularExpression backupName(QStringLiteral("^%1\\.backup-").arg(escaped));
        const QByteArray directory = directoryOf(location);
        const StepGate gate = [&](FileStep step) { return mayTake(step, location); };
        for (const QString& candidate : QDir(QFile::decodeName(directory)).entryList(QDir::Files | QDir::System)) {
            if (!backupName.match(candidate).hasMatch())
                continue;
            const QByteArray full = directory + '/' + QFile::encodeName(candidate);
            struct stat info;
            if (::lstat(full.constData(), &info) == 0 && S_ISREG(info.st_mode) && info.st_ino == live.st_ino &&
                info.st_dev == live.st_dev)
                detachBackup(full, gate);
        }
    }
    return removed;
}

// The checked replacement: a save that loses nothing another program writes at the same moment.
//
// The new file goes in by exchange, so the name that held the new file now holds whatever stood at the
// path at that instant: the old file, with what others appended to it up to then, or a file that a
// program renamed over it. Once no one has that file open for writing any more (a read lease is only
// granted then), no one can change it again, since it no longer stands at the path, and it is
// compared with what the save expected. An addition at its end is merged and written again the same
// way; any other change is put back in place.

namespace {

// How often the merge of lines that others added is written again by exchange before the last of
// them is added the way ssh adds them (O_APPEND) instead.
constexpr int mergeRounds = 6;
// How long a save waits for others to close a file it has just taken out of place. A writer that
// adds a line (ssh) holds it open for far less; one that keeps it open longer writes whenever it
// likes, and no wait would catch all of that. Where leases are refused for other reasons (some file
// systems refuse them always), the save goes on after this.
constexpr int writerWaitMs = 200;

enum class Swap { done, unsupported, targetGone, failed };

// Lets the file at `from` and the one at `to` trade names in one step.
Swap exchangeFiles(const QByteArray& from, const QByteArray& to) {
#if defined(__linux__)
#if defined(RENAME_EXCHANGE)
    const int rc = ::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_EXCHANGE);
#else
    const int rc = int(::syscall(SYS_renameat2, AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), 1u << 1));
#endif
#elif defined(__APPLE__)
    const int rc = ::renamex_np(from.constData(), to.constData(), RENAME_SWAP);
#else
    errno = ENOSYS;
    const int rc = -1;
#endif
    if (rc == 0)
        return Swap::done;
    if (errno == ENOENT)
        return Swap::targetGone;
    if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP || errno == ENOTSUP)
        return Swap::unsupported;
    return Swap::failed;
}

// Gives a new file its name only when the name is still free: false with EEXIST when someone made
// the file meanwhile. Where the file system cannot tell, a plain rename.
bool placeNewFile(const QByteArray& temporary, const QByteArray& target) {
#if defined(__linux__)
#if defined(RENAME_NOREPLACE)
    if (::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) == 0)
        return true;
#else
    if (::syscall(SYS_renameat2, AT_FDCWD, temporary.constData(), AT_FDCWD, target.constData(), 1u) == 0)
        return true;
#endif
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return false;
#elif defined(__APPLE__)
    if (::renamex_np(temporary.constData(), target.constData(), RENAME_EXCL) == 0)
        return true;
    if (errno != EINVAL && errno != ENOTSUP)
        return false;
#endif
    return ::rename(temporary.constData(), target.constData()) == 0;
}

// Waits until no one has the file open for writing, up to writerWaitMs. A read lease is refused
// while a writer has it open (Linux); where there are no leases, two equal looks a moment apart.
void waitForWriters(int fd) {
    QElapsedTimer waited;
    waited.start();
#if defined(F_SETLEASE)
    for (;;) {
        if (::fcntl(fd, F_SETLEASE, F_RDLCK) == 0) {
            (void)::fcntl(fd, F_SETLEASE, F_UNLCK);
            return;
        }
        if (errno != EAGAIN || waited.elapsed() > writerWaitMs)
            break;
        // Short: while the save waits, its own file is in place, where a tool that rewrites the
        // file could read it and build on it.
        ::usleep(20);
    }
    if (errno == EAGAIN)
        return;
#endif
    struct stat before, after;
    if (::fstat(fd, &before) != 0)
        return;
    for (;;) {
        ::usleep(2000);
        if (::fstat(fd, &after) != 0 || waited.elapsed() > writerWaitMs)
            return;
        if (after.st_size == before.st_size && modifiedNsOf(after) == modifiedNsOf(before))
            return;
        before = after;
    }
}

// Everything in an open file, from its start. errno on failure (ENOMEM for a file too large to hold).
Result<QByteArray, int> readWhole(int fd) {
    struct stat info;
    if (::fstat(fd, &info) != 0)
        return errno;
    try {
        QByteArray bytes(qsizetype(info.st_size) + 1, Qt::Uninitialized);
        qsizetype used = 0;
        for (;;) {
            if (used == bytes.size())
                bytes.resize(bytes.size() * 2);
            const ssize_t got = ::pread(fd, bytes.data() + used, size_t(bytes.size() - used), off_t(used));
            if (got < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            if (got == 0)
                break;
            used += got;
        }
        bytes.truncate(used);
        return bytes;
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

// The SHA-256 of the first `size` bytes of an open file, and whether it has that many.
std::optional<QByteArray> hashOfStart(int fd, qint64 size) {
    FileStamp::Sha256 hash;
    QByteArray buffer(LocalFileManager::chunkSize, Qt::Uninitialized);
    qint64 done = 0;
    while (done < size) {
        const ssize_t got = ::pread(fd, buffer.data(), size_t(qMin<qint64>(buffer.size(), size - done)), off_t(done));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return std::nullopt;
        hash.add(QByteArrayView(buffer.constData(), got));
        done += got;
    }
    return hash.result();
}

QByteArray sha256Of(QByteArrayView bytes) {
    FileStamp::Sha256 hash;
    hash.add(bytes);
    return hash.result();
}

FileMetadata metadataOf(const struct stat& info) {
    return FileMetadata{static_cast<qint64>(info.st_size), modifiedNsOf(info), static_cast<quint64>(info.st_ino),
                        static_cast<quint64>(info.st_dev)};
}

// Everything in an open file from `offset` on.
Result<QByteArray, int> readFrom(int fd, qint64 offset) {
    QByteArray bytes;
    try {
        QByteArray buffer(LocalFileManager::chunkSize, Qt::Uninitialized);
        for (;;) {
            const ssize_t got = ::pread(fd, buffer.data(), size_t(buffer.size()), off_t(offset));
            if (got < 0 && errno == EINTR)
                continue;
            if (got < 0)
                return errno;
            if (got == 0)
                return bytes;
            bytes.append(buffer.constData(), got);
            offset += got;
        }
    } catch (const std::bad_alloc&) {
        return ENOMEM;
    }
}

// What an open file that was taken out of place holds beyond what was expected in it, when that is
// all that changed: whole lines added at the end (a break the writer had to add first is left out).
// Empty when nothing changed; none when it changed otherwise. Hashed as it is read: the file is
// never held whole.
std::optional<QByteArray> addedAtEnd(int fd, const ExpectedContent& expected) {
    const std::optional<QByteArray> start = hashOfStart(fd, expected.size);
    if (!start || *start != expected.sha256)
        return std::nullopt;
    auto rest = readFrom(fd, expected.size);
    if (!rest)
        return std::nullopt;
    QByteArray added = std::move(rest).value();
    char last = '\n';
    if (expected.size > 0 && ::pread(fd, &last, 1, off_t(expected.size - 1)) != 1)
        return std::nullopt;
    if (last != '\n') {
        if (added.isEmpty())
            return added;
        if (!added.startsWith('\n'))
            return std::nullopt; // the last line was extended, not a line added
        added.remove(0, 1);
    }
    return added;
}

bool appendAll(const QByteArray& target, const QByteArray& bytes) {
    Descriptor file(openWithRetry(target, O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK));
    return file.isOpen() && writeAll(file.get(), bytes.constData(), bytes.size()) && syncToDisk(file.get()) &&
           file.close() == 0;
}

// The file that was compared (`compared`, its state then), not written since: the same file with the
// same size and modification time, last written well before the save (the clock's grain is coarse,
// so a write during the save would show a time close to now). The change time says nothing here: the
// exchange itself sets it.
bool unchangedSince(const struct stat& compared, const struct stat& before, const struct stat& after) {
    // Well above the coarse clock's grain (a scheduler tick, at most 10 ms).
    constexpr qint64 settledNs = qint64(100) * 1'000'000;
    const qint64 now = QDateTime::currentMSecsSinceEpoch() * 1'000'000;
    return after.st_ino == compared.st_ino && after.st_dev == compared.st_dev && after.st_size == compared.st_size &&
           modifiedNsOf(after) == modifiedNsOf(compared) && now - modifiedNsOf(compared) > settledNs &&
           after.st_ino == before.st_ino && modifiedNsOf(after) == modifiedNsOf(before);
}

// What the file holds after lines were added the way ssh adds them, when it still starts with `data`
// (others may have added lines of their own in between); `fallback` otherwise.
QByteArray heldAfter(const QByteArray& target, const QByteArray& data, const QByteArray& fallback) {
    Descriptor file(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    if (!file.isOpen())
        return fallback;
    auto now = readWhole(file.get());
    return now && now.value().startsWith(data) ? std::move(now).value() : fallback;
}

} // namespace

Result<CheckedReplacement, PlatformError> FileManager::replaceChecked(const QString& path, const QByteArray& data,
                                                                      const std::optional<QString>& backup,
                                                                      const ExpectedContent& expected,
                                                                      OutsideWrites policy) {
    Q_UNUSED(policy);
    CheckedReplacement result;
    const bool exists = fileExists(path);
    if (exists) {
        auto current = readFileWithMetadata(path);
        if (!current)
            return current.error();
        const bool same = expected.exists && current.value().bytes.size() == expected.size &&
                          sha256Of(current.value().bytes) == expected.sha256;
        if (!same) {
            result.outcome = CheckedReplacement::Outcome::theirsKept;
            result.theirsExist = true;
            result.theirs = std::move(current).value();
            return result;
        }
        if (current.value().bytes == data) {
            result.outcome = CheckedReplacement::Outcome::unchanged;
            return result;
        }
    } else if (expected.exists) {
        result.outcome = CheckedReplacement::Outcome::theirsKept;
        return result;
    } else if (data.isEmpty()) {
        result.outcome = CheckedReplacement::Outcome::unchanged;
        return result;
    }
    auto written = exists && backup ? writeAtomicallyWithBackup(path, data, *backup) : writeAtomically(path, data);
    if (!written)
        return written.error();
    return result;
}

Result<CheckedReplacement, PlatformError> LocalFileManager::replaceChecked(const QString& path, const QByteArray& data,
                                                                           const std::optional<QString>& backup,
                                                                           const ExpectedContent& expected,
                                                                           OutsideWrites policy) {
    const QByteArray location = QFile::encodeName(path);
    auto resolved = resolveLinks(location);
    if (!resolved)
        return failure(LocalFileManager::tr("Kan %1 niet schrijven: %2.").arg(path, systemMessage(resolved.error())));
    const QByteArray target = resolved.value();
    const auto writeFailed = [&](int error) { return writeFailure(path, location, target, error); };
    const StepGate gate = [&](FileStep step) { return mayTake(step, target); };

    CheckedReplacement result;
    const auto theirsAre = [&](int fd) -> Result<CheckedReplacement, PlatformError> {
        result.outcome = CheckedReplacement::Outcome::theirsKept;
        result.theirsExist = fd >= 0;
        if (fd < 0)
            return result;
        struct stat info;
        auto bytes = readWhole(fd);
        if (!bytes || ::fstat(fd, &info) != 0)
            return readFailed(path, bytes ? errno : bytes.error());
        result.theirs = FileContent{std::move(bytes).value(), metadataOf(info)};
        return result;
    };

    // The file as it is now, open for the whole save: whatever is added to it later is seen here.
    Descriptor old(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
    struct stat oldInfo {};
    if (!old.isOpen() && errno != ENOENT)
        return readFailed(path, errno);
    if (old.isOpen()) {
        if (::fstat(old.get(), &oldInfo) != 0)
            return readFailed(path, errno);
        if (!S_ISREG(oldInfo.st_mode))
            return notARegularFile(path, oldInfo.st_mode);
        const std::optional<QByteArray> hash = hashOfStart(old.get(), expected.size);
        if (!expected.exists || oldInfo.st_size != expected.size || !hash || *hash != expected.sha256)
            return theirsAre(old.get());
        if (data.size() == expected.size && sha256Of(data) == expected.sha256) {
            result.outcome = CheckedReplacement::Outcome::unchanged;
            return result;
        }
    } else if (expected.exists) {
        return theirsAre(-1);
    } else if (data.isEmpty()) {
        result.outcome = CheckedReplacement::Outcome::unchanged;
        return result;
    }

    // The backup: a second name of the file held open, or else a copy of it.
    std::optional<QByteArray> backupName;
    bool backupLinked = false;
    if (old.isOpen() && backup) {
        backupName = QFile::encodeName(*backup);
        const StepGate backupGate = [&](FileStep step) { return mayTake(step, *backupName); };
        if (linkAsBackup(target, *backupName, backupGate)) {
            const struct stat linked = statOf(*backupName);
            backupLinked = linked.st_ino == oldInfo.st_ino && linked.st_dev == oldInfo.st_dev;
            if (!backupLinked)
                ::unlink(backupName->constData());
        }
        if (!backupLinked) {
            const auto copyFailed = [&](int error) {
                return failure(LocalFileManager::tr("Kan %1 niet kopiëren naar %2: %3.")
                                   .arg(QFile::decodeName(target), *backup, systemMessage(error)));
            };
            struct stat existing;
            if (::lstat(backupName->constData(), &existing) == 0)
                return copyFailed(EEXIST);
            auto copied = copyFromStart(old.get(), oldInfo, *backupName, backupGate);
            if (!copied)
                return copyFailed(copied.error());
            if (!linkIntoPlace(copied.value(), *backupName, backupGate)) {
                const int error = errno;
                ::unlink(copied.value().constData());
                return copyFailed(error);
            }
        }
        if (directoryOf(target) != directoryOf(*backupName))
            syncDirectory(directoryOf(*backupName), backupGate);
    }
    // What a save that ends before its file is in place does with the backup: the old file is still
    // there, so a second name of it must get a content of its own.
    const auto dropBackup = [&] {
        if (!backupName)
            return;
        if (backupLinked)
            detachBackup(*backupName, gate);
    };
    // A save that gives their file back made no backup.
    const auto removeBackup = [&] {
        if (backupName)
            ::unlink(backupName->constData());
    };

    auto temporary = writeTemporary(target, data, old.isOpen() ? &oldInfo : nullptr, old.get(), gate);
    if (!temporary) {
        dropBackup();
        return writeFailed(temporary.error());
    }
    QByteArray name = temporary.value();

    if (!old.isOpen()) {
        // A new file: it must not take the place of one that someone made meanwhile.
        if (!gate(FileStep::rename) || !placeNewFile(name, target)) {
            const int error = errno;
            ::unlink(name.constData());
            if (error != EEXIST)
                return writeFailed(error);
            Descriptor theirs(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
            return theirsAre(theirs.isOpen() ? theirs.get() : -1);
        }
        syncDirectory(directoryOf(target), gate);
        return result;
    }

    // The new file took a while to write and sync: a change that came meanwhile is seen now, before
    // ours is in place, where a tool that rewrites the file could read it.
    {
        struct stat now {
        }, atPath{};
        const bool same = ::fstat(old.get(), &now) == 0 && ::stat(target.constData(), &atPath) == 0 &&
                          atPath.st_ino == oldInfo.st_ino && atPath.st_dev == oldInfo.st_dev &&
                          now.st_size == oldInfo.st_size && modifiedNsOf(now) == modifiedNsOf(oldInfo);
        const bool grew = !same && now.st_size > oldInfo.st_size && atPath.st_ino == oldInfo.st_ino &&
                          atPath.st_dev == oldInfo.st_dev;
        if (!same && !(grew && policy == OutsideWrites::keepAppended)) {
            ::unlink(name.constData());
            removeBackup();
            Descriptor theirs(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
            return theirsAre(theirs.isOpen() ? theirs.get() : -1);
        }
    }

    QByteArray written = data; // what the file in place holds, unless others wrote to it
    QByteArray pending;        // what was added to the file this round took out of place
    ExpectedContent displacedShouldHold = expected;
    Descriptor previous(::fcntl(old.get(), F_DUPFD_CLOEXEC, 0)); // the file in place before ours
    for (int round = 0;; ++round) {
        struct stat before {};
        (void)::fstat(previous.get(), &before);
        Swap swap = Swap::failed;
        if (gate(FileStep::exchange))
            swap = exchangeFiles(name, target);
        else if (errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP)
            swap = Swap::unsupported;
        Descriptor displaced;
        bool displacedHasName = false;
        if (swap == Swap::done) {
            displaced = Descriptor(openWithRetry(name, O_RDONLY | O_NONBLOCK | O_NOCTTY));
            displacedHasName = true;
            (void)gate(FileStep::remove); // a point where a save can be stopped, not one that can fail
        } else if (swap == Swap::unsupported && gate(FileStep::rename) &&
                   ::rename(name.constData(), target.constData()) == 0) {
            // No exchange here: what was in place is only known as the file this save saw there.
            displaced = Descriptor(::fcntl(previous.get(), F_DUPFD_CLOEXEC, 0));
        } else {
            const int error = swap == Swap::targetGone ? ENOENT : errno;
            ::unlink(name.constData());
            if (round > 0) {
                // Ours is in place without what was added to it: that joins the way ssh adds lines.
                if (swap == Swap::targetGone || !appendAll(target, pending))
                    return writeFailed(error);
                written = heldAfter(target, data, written);
                break;
            }
            if (swap == Swap::targetGone) {
                removeBackup();
                return theirsAre(-1);
            }
            dropBackup();
            return writeFailed(error);
        }
        if (!displaced.isOpen()) {
            const int error = errno;
            if (displacedHasName)
                ::unlink(name.constData());
            return readFailed(path, error);
        }

        // A file that is not the one in place a moment ago, or that changed since, is looked at at
        // once: a change that is complete goes back without delay. What looks unchanged is looked
        // at once no one has it open for writing any more.
        struct stat displacedInfo {};
        (void)::fstat(displaced.get(), &displacedInfo);
        const bool sameAsBefore = displacedInfo.st_ino == before.st_ino && displacedInfo.st_dev == before.st_dev &&
                                  displacedInfo.st_size == before.st_size &&
                                  modifiedNsOf(displacedInfo) == modifiedNsOf(before);
        std::optional<QByteArray> added;
        for (int look = sameAsBefore ? 1 : 0; look < 2; ++look) {
            if (look == 1) {
                waitForWriters(displaced.get());
                // A file that shows no write since the comparison holds what the comparison saw:
                // it need not be read again.
                struct stat after {};
                if (round == 0 && sameAsBefore && ::fstat(displaced.get(), &after) == 0 &&
                    unchangedSince(oldInfo, before, after)) {
                    added = QByteArray();
                    break;
                }
            } else if (policy == OutsideWrites::giveBack) {
                break; // changed, whatever it holds
            }
            added = addedAtEnd(displaced.get(), displacedShouldHold);
            if (added && policy == OutsideWrites::giveBack && !added->isEmpty())
                added.reset();
            if (!added)
                break;
        }

        if (!added) {
            // Someone rewrote the file while this save was under way: theirs goes back.
            if (!displacedHasName) {
                return failure(LocalFileManager::tr("%1 is tijdens het opslaan door een ander programma "
                                                    "gewijzigd; die versie staat in de backup.")
                                   .arg(path));
            }
            if (exchangeFiles(name, target) != Swap::done) {
                const int error = errno;
                return writeFailed(error);
            }
            // Ours stood in place for a moment; should someone have written to it then, it is kept.
            Descriptor ours(openWithRetry(name, O_RDONLY | O_NONBLOCK | O_NOCTTY));
            bool oursUntouched = false;
            if (ours.isOpen()) {
                waitForWriters(ours.get());
                auto held = readWhole(ours.get());
                oursUntouched = held && held.value() == written;
            }
            if (round == 0)
                removeBackup();
            // Should someone have written to ours while it stood in place, that is kept as a backup.
            if (oursUntouched)
                ::unlink(name.constData());
            else if (backupName)
                (void)placeNewFile(name, *backupName);
            syncDirectory(directoryOf(target), gate);
            Descriptor theirs(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
            return theirsAre(theirs.isOpen() ? theirs.get() : -1);
        }

        if (displacedHasName)
            ::unlink(name.constData());
        if (added->isEmpty())
            break;

        const QByteArray separator =
            written.isEmpty() || written.endsWith('\n') ? QByteArray() : QByteArrayLiteral("\n");
        const QByteArray merged = written + separator + *added;
        auto next = round + 1 < mergeRounds ? writeTemporary(target, merged, &oldInfo, old.get(), gate)
                                            : Result<QByteArray, int>(EAGAIN);
        if (!next) {
            // Still being added to after several rounds: the rest joins the way ssh adds lines.
            if (!appendAll(target, separator + *added))
                return writeFailed(errno);
            written = heldAfter(target, data, merged);
            break;
        }
        displacedShouldHold = ExpectedContent{true, written.size(), sha256Of(written)};
        pending = separator + *added;
        written = merged;
        name = next.value();
        previous = Descriptor(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
        if (!previous.isOpen()) {
            ::unlink(name.constData());
            return writeFailed(errno);
        }
    }
    syncDirectory(directoryOf(target), gate);
    result.appendedByOthers = written.mid(data.size());
    // When the backup was made, as for a copy (the old file's own time says when it was last changed).
    if (backupName)
        (void)::utimensat(AT_FDCWD, backupName->constData(), nullptr, AT_SYMLINK_NOFOLLOW);
    return result;
}
