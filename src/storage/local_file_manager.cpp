#include "file_manager.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>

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
        return failure(QStringLiteral("%1 is een map, geen gewoon bestand.").arg(path));
    return failure(QStringLiteral("%1 is geen gewoon bestand.").arg(path));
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

bool writeAll(int fd, const QByteArray& data) {
    const char* next = data.constData();
    qsizetype left = data.size();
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

// Pushes the file's data to the disk itself; plain fsync on macOS stops at the drive's cache.
bool syncToDisk(int fd) {
#ifdef F_FULLFSYNC
    if (::fcntl(fd, F_FULLFSYNC) == 0)
        return true;
#endif
    return ::fsync(fd) == 0;
}

// Best effort: the rename is already done, and some file systems cannot sync a directory at all.
void syncDirectory(const QByteArray& directory) {
    Descriptor fd(openWithRetry(directory, O_RDONLY | O_DIRECTORY));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// Opens a file for reading after making sure it is a regular one, so that a FIFO or a device is
// never opened in a way that blocks or has side effects. O_NONBLOCK covers the race of the file
// being swapped between the check and the open.
Result<int, PlatformError> openRegularForReading(const QString& path, struct stat& info, const QString& verb) {
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &info) != 0)
        return failure(QStringLiteral("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(errno)));
    if (!S_ISREG(info.st_mode))
        return notARegularFile(path, info.st_mode);
    const int fd = openWithRetry(native, O_RDONLY | O_NONBLOCK | O_NOCTTY);
    if (fd < 0)
        return failure(QStringLiteral("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(errno)));
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int error = errno;
        ::close(fd);
        if (S_ISREG(info.st_mode))
            return failure(QStringLiteral("Kan %1 niet %2: %3.").arg(path, verb, systemMessage(error)));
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
            return failure(QStringLiteral("Kan map %1 niet aanmaken: %2.")
                               .arg(QFile::decodeName(directory), systemMessage(error)));
        }
    }
    return success<PlatformError>();
}

VoidResult<PlatformError> LocalFileManager::copyItem(const QString& from, const QString& to) {
    const auto copyFailed = [&](int error) {
        return failure(QStringLiteral("Kan %1 niet kopiëren naar %2: %3.").arg(from, to, systemMessage(error)));
    };

    struct stat info;
    auto opened = openRegularForReading(from, info, QStringLiteral("kopiëren"));
    if (!opened)
        return opened.error();
    Descriptor source(opened.value());

    const mode_t mode = info.st_mode & 0777;
    const QByteArray nativeTo = QFile::encodeName(to);
    // O_EXCL: an existing backup is never overwritten; O_NOFOLLOW: nor is a planted link followed.
    Descriptor copy(openWithRetry(nativeTo, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, mode));
    if (!copy.isOpen())
        return copyFailed(errno);

    const auto abandon = [&](int error) {
        copy.close();
        ::unlink(nativeTo.constData());
        return copyFailed(error);
    };

    // The copy holds the same secrets as the original, so it gets the same owner and bits; chown
    // first, because it clears set-id bits that a later chmod then restores.
    if (::geteuid() == 0)
        (void)::fchown(copy.get(), info.st_uid, info.st_gid);
    if (::fchmod(copy.get(), mode) != 0)
        return abandon(errno);

    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const ssize_t got = ::read(source.get(), buffer.data(), static_cast<size_t>(buffer.size()));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return abandon(errno);
        }
        if (got == 0)
            break;
        if (!writeAll(copy.get(), QByteArray::fromRawData(buffer.constData(), got)))
            return abandon(errno);
    }
    if (!syncToDisk(copy.get()))
        return abandon(errno);
    if (copy.close() != 0) {
        const int error = errno;
        ::unlink(nativeTo.constData());
        return copyFailed(error);
    }
    return success<PlatformError>();
}

VoidResult<PlatformError> LocalFileManager::writeAtomically(const QString& path, const QByteArray& data) {
    const QByteArray location = QFile::encodeName(path);
    auto resolved = resolveLinks(location);
    if (!resolved)
        return failure(QStringLiteral("Kan %1 niet schrijven: %2.").arg(path, systemMessage(resolved.error())));
    const QByteArray target = resolved.value();
    const QString targetPath = QFile::decodeName(target);
    const QString named = target == location ? path : QStringLiteral("%1 (doel van de link %2)").arg(targetPath, path);
    const auto writeFailed = [&](int error) {
        return failure(QStringLiteral("Kan %1 niet schrijven: %2.").arg(named, systemMessage(error)));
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

    // The auxiliary file lives beside the real target, so the rename stays within one file system
    // and a link at the location keeps pointing at the same name.
    const QByteArray directory = directoryOf(target);
    const QByteArray name = target.mid(target.lastIndexOf('/') + 1);
    QByteArray temporary = directory + "/." + name + ".saving-XXXXXX";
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

    if (existing && ::geteuid() == 0 && (existing->st_uid != ::geteuid() || existing->st_gid != ::getegid()))
        (void)::fchown(file.get(), existing->st_uid, existing->st_gid);
    if (::fchmod(file.get(), existing ? (existing->st_mode & 07777) : 0600) != 0)
        return abandon(errno);
    if (!writeAll(file.get(), data))
        return abandon(errno);
    if (!syncToDisk(file.get()))
        return abandon(errno);
    if (file.close() != 0)
        return abandon(errno);
    if (::rename(temporary.constData(), target.constData()) != 0)
        return abandon(errno);
    syncDirectory(directory);
    return success<PlatformError>();
}

Result<QByteArray, PlatformError> LocalFileManager::readFile(const QString& path) const {
    struct stat info;
    auto opened = openRegularForReading(path, info, QStringLiteral("lezen"));
    if (!opened)
        return opened.error();
    Descriptor file(opened.value());

    // The size is a hint only: files in /proc report 0, and a writer may be appending. One spare
    // byte lets the common case end with a single read plus the read that sees the end.
    QByteArray content(info.st_size > 0 ? static_cast<qsizetype>(info.st_size) + 1 : 64 * 1024, Qt::Uninitialized);
    qsizetype used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t got = ::read(file.get(), content.data() + used, static_cast<size_t>(content.size() - used));
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return failure(QStringLiteral("Kan %1 niet lezen: %2.").arg(path, systemMessage(errno)));
        }
        if (got == 0)
            break;
        used += got;
    }
    content.truncate(used);
    return content;
}
