// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_file_service.h"

#include "text_scan.h"
#include "uuid.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <optional>
#include <utility>

namespace {

// How many random tags a save tries before it gives up finding a backup name that is still free.
constexpr int backupNameAttempts = 64;

QString lineNumberAt(const QByteArray& bytes, qsizetype offset) {
    return QString::number(QByteArrayView(bytes.constData(), offset).count('\n') + 1);
}

// The error for bytes that are not UTF-8, none when they are.
std::optional<PlatformError> malformedUtf8Error(const QByteArray& bytes, const QString& path) {
    const qsizetype bad = text_scan::firstMalformedUtf8(bytes.constData(), bytes.size());
    if (bad >= 0) {
        return PlatformError{
            SSHFileService::tr("%1 is geen geldige UTF-8 tekst (regel %2).").arg(path, lineNumberAt(bytes, bad))};
    }
    return std::nullopt;
}

// Decodes UTF-8 exactly: a byte order mark stays in the text, so writing it back gives the same bytes.
Result<QString, PlatformError> decodeUtf8(const QByteArray& bytes, const QString& path) {
    if (std::optional<PlatformError> error = malformedUtf8Error(bytes, path))
        return *std::move(error);
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::ConvertInitialBom | QStringDecoder::Flag::Stateless);
    try {
        return QString(decoder.decode(bytes));
    } catch (const std::bad_alloc&) {
        return PlatformError{SSHFileService::tr("%1 is te groot om te lezen: er is niet genoeg geheugen.").arg(path)};
    }
}

QString randomBackupTag() {
    return newUuid().toString(QUuid::WithoutBraces).left(8).toUpper();
}

// Before main: "older than this process" must not move when the service is made later.
const QDateTime startOfProcess = QDateTime::currentDateTimeUtc();

} // namespace

QString SSHFileServiceError::description() const {
    switch (kind) {
    case Kind::changedOnDisk:
        return SSHFileService::tr("%1 is buiten Torvane gewijzigd sinds het laden; er is niets opgeslagen.").arg(path);
    case Kind::busy:
        if (holderProcess > 0)
            return SSHFileService::tr("%1 wordt nu opgeslagen door een ander programma (proces %2 op %3); er is niets "
                                      "opgeslagen. Probeer het zo opnieuw.")
                .arg(path, QString::number(holderProcess), holderHost);
        return SSHFileService::tr("%1 wordt nu opgeslagen door een ander programma; er is niets opgeslagen. Probeer "
                                  "het zo opnieuw.")
            .arg(path);
    case Kind::writeVerificationFailed:
        break;
    }
    return SSHFileService::tr("Verificatie van opgeslagen bestand mislukt op %1.").arg(path);
}

SSHFileService::SSHFileService(std::shared_ptr<FileManager> fileManager, QString configPath, QString knownHostsPath,
                               FileServiceOptions options)
    : m_fileManager(std::move(fileManager)), m_configPath(std::move(configPath)),
      m_knownHostsPath(std::move(knownHostsPath)), m_now(&QDateTime::currentDateTime), m_randomTag(&randomBackupTag),
      m_options(options) {}

std::shared_ptr<SSHFileService> SSHFileService::forHome(std::shared_ptr<FileManager> fileManager, const QString& home,
                                                        FileServiceOptions options) {
    const QDir directory(home);
    return std::make_shared<SSHFileService>(std::move(fileManager), directory.filePath(QStringLiteral(".ssh/config")),
                                            directory.filePath(QStringLiteral(".ssh/known_hosts")), options);
}

ReadLimits SSHFileService::limitsFor(const QString& path) const {
    return ReadLimits{path == m_knownHostsPath ? m_options.maxKnownHostsBytes : m_options.maxConfigBytes,
                      m_options.readTimeLimitMs};
}

Result<FileContent, PlatformError> SSHFileService::readLimited(const QString& path) const {
    return m_fileManager->readFileWithin(path, limitsFor(path));
}

void SSHFileService::setBackupNameSources(std::function<QDateTime()> now, std::function<QString()> randomTag) {
    m_now = std::move(now);
    m_randomTag = std::move(randomTag);
}

SSHFileService::WriteResult SSHFileService::writeConfig(const QString& text) {
    return writeWithBackup(text, m_configPath);
}

SSHFileService::WriteResult SSHFileService::writeKnownHosts(const QString& text) {
    return writeWithBackup(text, m_knownHostsPath);
}

SSHFileService::WriteResult SSHFileService::writeWithBackup(const QString& text, const QString& path) {
    auto result = write(text, path, std::nullopt);
    if (!result)
        return WriteResult(result.error());
    return WriteResult(std::move(result).value().backupPath);
}

SSHFileService::CheckedWriteResult SSHFileService::writeConfig(const QString& text, const FileStamp& expected) {
    return write(text, m_configPath, expected);
}

SSHFileService::CheckedWriteResult SSHFileService::writeKnownHosts(const QString& text, const FileStamp& expected) {
    return write(text, m_knownHostsPath, expected);
}

SSHFileService::CheckedWriteResult SSHFileService::writeWithBackup(const QString& text, const QString& path,
                                                                   const FileStamp& expected) {
    return write(text, path, expected);
}

namespace {

QString lockPathOf(const QString& path) {
    const QFileInfo location(path);
    return location.dir().filePath(u'.' + location.fileName() + QStringLiteral(".lock"));
}

} // namespace

SSHFileService::CheckedWriteResult SSHFileService::write(const QString& text, const QString& path,
                                                         const std::optional<FileStamp>& expected) {
    const auto failed = [](auto error) { return CheckedWriteResult(SSHFileServiceFailure(std::move(error))); };
    if (!expected)
        return writeLocked(text, path, expected);

    // The lock lives beside the file, in a folder that may not exist yet.
    const QString directory = QFileInfo(path).path();
    if (!m_fileManager->fileExists(directory)) {
        auto made = m_fileManager->createDirectory(directory, true);
        if (!made)
            return failed(made.error());
    }
    QLockFile lock(lockPathOf(path));
    // A lock whose process is gone is taken over at once; one that is held this long by a live
    // process is not a save any more.
    lock.setStaleLockTime(60000);
    if (!lock.tryLock(m_options.lockWaitMs)) {
        if (lock.error() == QLockFile::LockFailedError) {
            qint64 pid = 0;
            QString host, application;
            (void)lock.getLockInfo(&pid, &host, &application);
            SSHFileServiceError busy{SSHFileServiceError::Kind::busy, path};
            busy.holderProcess = pid;
            busy.holderHost = host;
            return failed(std::move(busy));
        }
        // A folder where no lock can be made (read-only, full): the exchange still keeps what
        // another writer puts there; only the order between two instances is left to it.
    }
    return writeLocked(text, path, expected);
}

namespace {

// The stamp's terms for a comparison by the file manager.
ExpectedContent expectedFrom(const FileStamp& stamp) {
    return ExpectedContent{stamp.exists, stamp.metadata.size, stamp.sha256()};
}

} // namespace

SSHFileService::CheckedWriteResult SSHFileService::writeLocked(const QString& text, const QString& path,
                                                               const std::optional<FileStamp>& expected) {
    const auto failed = [](auto error) { return CheckedWriteResult(SSHFileServiceFailure(std::move(error))); };
    FileManager& files = *m_fileManager;

    // A directory, FIFO or device where the file belongs is nothing we can back up or replace.
    const FileKind kind = files.kindOf(path);
    if (kind == FileKind::directory)
        return failed(PlatformError{SSHFileService::tr("%1 is een map, geen gewoon bestand.").arg(path)});
    if (kind == FileKind::other)
        return failed(PlatformError{SSHFileService::tr("%1 is geen gewoon bestand.").arg(path)});

    // Replacing another user's file would leave one that we own in its place: ssh then reads ours
    // where they meant theirs. Root keeps the owner, so root may.
    struct stat owner;
    if (kind == FileKind::regularFile && ::stat(QFile::encodeName(path).constData(), &owner) == 0 &&
        owner.st_uid != ::geteuid() && ::geteuid() != 0) {
        return failed(PlatformError{
            SSHFileService::tr("%1 is van een andere gebruiker (uid %2) en wordt niet vervangen; er is niets "
                               "opgeslagen.")
                .arg(path, QString::number(owner.st_uid))});
    }

    const QFileInfo location(path);
    const QString directory = location.path();
    if (!files.fileExists(directory)) {
        auto made = files.createDirectory(directory, true);
        if (!made)
            return failed(made.error());
    }

    std::optional<QString> backup;
    if (kind == FileKind::regularFile) {
        const QString stem = location.fileName() % QStringLiteral(".backup-") %
                             m_now().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz")) % QLatin1Char('-');
        const QDir folder(directory);
        for (int attempt = 0; attempt < backupNameAttempts && !backup; ++attempt) {
            const QString candidate = folder.filePath(stem + m_randomTag());
            if (!files.fileExists(candidate))
                backup = candidate;
        }
        if (!backup) {
            return failed(
                PlatformError{SSHFileService::tr("Kan geen vrije naam vinden voor de backup van %1.").arg(path)});
        }
    }

    QByteArray bytes;
    try {
        bytes = text.toUtf8();
    } catch (const std::bad_alloc&) {
        return failed(
            PlatformError{SSHFileService::tr("%1 is te groot om op te slaan: er is niet genoeg geheugen.").arg(path)});
    }

    QByteArray kept;
    if (expected) {
        const OutsideWrites policy = path == m_knownHostsPath ? OutsideWrites::keepAppended : OutsideWrites::giveBack;
        auto replaced = files.replaceChecked(path, bytes, backup, expectedFrom(*expected), policy);
        if (!replaced)
            return failed(replaced.error());
        CheckedReplacement& outcome = replaced.value();
        switch (outcome.outcome) {
        case CheckedReplacement::Outcome::theirsKept: {
            std::optional<QString> diskText;
            FileStamp onDisk = FileStamp::absent();
            if (outcome.theirsExist) {
                if (auto decoded = decodeUtf8(outcome.theirs.bytes, path))
                    diskText = std::move(decoded).value();
                onDisk = FileStamp::of(outcome.theirs);
            }
            return failed(SSHFileServiceError{SSHFileServiceError::Kind::changedOnDisk, path, std::move(diskText),
                                              std::move(onDisk)});
        }
        case CheckedReplacement::Outcome::unchanged: {
            SavedFile same{std::nullopt, *expected};
            same.nothingChanged = true;
            return same;
        }
        case CheckedReplacement::Outcome::replaced:
            kept = std::move(outcome.appendedByOthers);
            break;
        }
    } else {
        auto written =
            backup ? files.writeAtomicallyWithBackup(path, bytes, *backup) : files.writeAtomically(path, bytes);
        if (!written)
            return failed(written.error());
    }

    // Compared piece by piece as it is read, so the file is never held a second time. What others
    // add to known_hosts after the text is theirs, not a failed write.
    const QByteArray& tail = kept;
    const bool morePermitted = expected && path == m_knownHostsPath;
    qsizetype readSize = 0;
    bool same = true;
    auto readBack = files.readFileInPieces(path, [&](QByteArrayView piece) {
        for (qsizetype at = 0; same && at < piece.size();) {
            const qsizetype offset = readSize + at;
            if (offset < bytes.size()) {
                const qsizetype n = qMin(piece.size() - at, bytes.size() - offset);
                same = std::memcmp(bytes.constData() + offset, piece.data() + at, size_t(n)) == 0;
                at += n;
            } else if (offset < bytes.size() + tail.size()) {
                const qsizetype n = qMin(piece.size() - at, bytes.size() + tail.size() - offset);
                same = std::memcmp(tail.constData() + (offset - bytes.size()), piece.data() + at, size_t(n)) == 0;
                at += n;
            } else {
                same = morePermitted;
                break;
            }
        }
        readSize += piece.size();
    });
    if (!readBack)
        return failed(readBack.error());
    // Text equality, which for a text that UTF-8 holds exactly is equality of the bytes written and
    // read. A lone surrogate does not survive the encoding: no file can then read back as the text.
    const bool encodedExactly = !text_scan::holdsSurrogate(text) || text.isValidUtf16();
    if (!encodedExactly || !same || readSize < bytes.size() + tail.size())
        return failed(SSHFileServiceError{SSHFileServiceError::Kind::writeVerificationFailed, path});

    // The bytes read are the bytes written. The next save or the watcher compares the stamp; the save
    // need not wait for the hash.
    FileMetadata metadata = readBack.value();
    metadata.size = bytes.size();
    SavedFile saved{std::move(backup), FileStamp::deferred(FileContent{bytes, metadata})};
    // Without the line break that had to come first when the text did not end with one.
    if (!kept.isEmpty())
        saved.keptFromOthers = QString::fromUtf8(bytes.isEmpty() || bytes.endsWith('\n') ? kept : kept.mid(1));
    return saved;
}

Result<QString, PlatformError> SSHFileService::readText(const QString& path) const {
    auto read = readStamped(path);
    if (!read)
        return read.error();
    return std::move(read).value().text;
}

Result<StampedText, PlatformError> SSHFileService::readStamped(const QString& path) const {
    if (!m_fileManager->fileExists(path))
        return StampedText{QString(), FileStamp::absent()};
    auto content = readLimited(path);
    if (!content)
        return content.error();
    auto text = decodeUtf8(content.value().bytes, path);
    if (!text)
        return text.error();
    return StampedText{std::move(text).value(), FileStamp::deferred(content.value())};
}

Result<StampedBytes, PlatformError> SSHFileService::readStampedUtf8(const QString& path) const {
    if (!m_fileManager->fileExists(path))
        return StampedBytes{QByteArray(), FileStamp::absent()};
    auto content = readLimited(path);
    if (!content)
        return content.error();
    if (std::optional<PlatformError> error = malformedUtf8Error(content.value().bytes, path))
        return *std::move(error);
    return StampedBytes{content.value().bytes, FileStamp::deferred(content.value())};
}

Result<FileStamp, PlatformError> SSHFileService::stampOf(const QString& path) const {
    if (!m_fileManager->fileExists(path))
        return FileStamp::absent();
    // Hashed as it is read: a stamp never needs the file held whole.
    FileStamp::Sha256 hash;
    auto metadata = m_fileManager->readFileInPieces(path, [&](QByteArrayView piece) { hash.add(piece); });
    if (!metadata)
        return metadata.error();
    return FileStamp::hashed(metadata.value(), hash.result());
}

int SSHFileService::removeInterruptedSaveFiles(const QDateTime& olderThan) {
    int removed = 0;
    for (const QString& path : {m_configPath, m_knownHostsPath}) {
        // Under the save lock: a save of another instance that is under way has files of its own here.
        // A lock left by a process that is gone counts as one of the files left behind.
        const QString lockPath = lockPathOf(path);
        const bool lockLeft = QFileInfo::exists(lockPath);
        QLockFile lock(lockPath);
        lock.setStaleLockTime(60000);
        if (!lock.tryLock(0)) {
            if (lock.error() == QLockFile::LockFailedError)
                continue;
        } else if (lockLeft) {
            ++removed;
        }
        removed += m_fileManager->removeInterruptedWrites(path, olderThan);
    }
    return removed;
}

QDateTime SSHFileService::processStartTime() {
    return startOfProcess;
}
