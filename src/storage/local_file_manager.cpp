#include "file_manager.h"
#include "text_scan.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <optional>

#if defined(__linux__)
#include <acl/libacl.h>
#include <sys/acl.h>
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
    const mode_t mode = info.st_mode & 0777;
    if (!gate(FileStep::setAttributes))
        return abandon(errno);
    if (::geteuid() == 0)
        (void)::fchown(copy.get(), info.st_uid, info.st_gid);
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
    const QString targetPath = QFile::decodeName(target);
    const QString named =
        target == location ? path : LocalFileManager::tr("%1 (doel van de link %2)").arg(targetPath, path);
    const auto writeFailed = [&](int error) {
        return failure(LocalFileManager::tr("Kan %1 niet schrijven: %2.").arg(named, systemMessage(error)));
    };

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
    // The auxiliary file lives beside the real target, so the rename stays within one file system
    // and a link at the location keeps pointing at the same name.
    const QByteArray directory = directoryOf(target);
    if (!gate(FileStep::createTemporary))
        return writeFailed(errno);
    QByteArray temporary = directory + "/." + fileNameOf(target) + ".saving-XXXXXX";
    Descriptor file(::mkstemp(temporary.data()));
    if (!file.isOpen())
        return writeFailed(errno);
    (void)::fcntl(file.get(), F_SETFD, FD_CLOEXEC);

    const auto abandon = [&](int error) {
        if (file.isOpen())
            file.close();
        ::unlink(temporary.constData());
        return writeFailed(error);
    };

    if (!gate(FileStep::setAttributes))
        return abandon(errno);
    if (existing && ::geteuid() == 0 && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()))
        (void)::fchown(file.get(), existing->st_uid, existing->st_gid);
    const mode_t mode = existing ? (existing->st_mode & 07777) : 0600;
    if (::fchmod(file.get(), mode) != 0)
        return abandon(errno);
    if (existing) {
        // The original was readable when it was loaded; should that have changed since, its ACL
        // cannot be read and the mode alone is carried.
        Descriptor original(openWithRetry(target, O_RDONLY | O_NONBLOCK | O_NOCTTY));
        if (original.isOpen() && !carryAttributes(original.get(), file.get(), mode))
            return abandon(errno);
    }
    if (!writeChunked(file.get(), data, FileStep::write, gate))
        return abandon(errno);
    if (!gate(FileStep::sync) || !syncToDisk(file.get()))
        return abandon(errno);
    if (file.close() != 0)
        return abandon(errno);
    if (!gate(FileStep::rename) || ::rename(temporary.constData(), target.constData()) != 0)
        return abandon(errno);
    syncDirectory(directory, gate);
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

Result<FileContent, PlatformError> LocalFileManager::readFileWithMetadata(const QString& path) const {
    struct stat info;
    auto opened = openRegularForReading(path, info, LocalFileManager::tr("lezen"));
    if (!opened)
        return opened.error();
    Descriptor file(opened.value());

    // The size is a hint only: files in /proc report 0, and a writer may be appending. One spare
    // byte lets the common case end with a single read plus the read that sees the end.
    QByteArray content(info.st_size > 0 ? static_cast<qsizetype>(info.st_size) + 1 : 64 * 1024, Qt::Uninitialized);
    // A big buffer that a read fills at once costs a page fault per 4 KiB page (a quarter of a
    // 250 MB known_hosts's load); in huge pages it costs one per 2 MiB.
    text_scan::adviseHugePages(content.data(), size_t(content.size()));
    qsizetype used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t got = readRetrying(file.get(), content.data() + used, content.size() - used);
        if (got < 0)
            return readFailed(path, errno);
        if (got == 0)
            break;
        used += got;
    }
    content.truncate(used);

    auto metadata = metadataAfterReading(file.get(), path);
    if (!metadata)
        return metadata.error();
    return FileContent{std::move(content), metadata.value()};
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
