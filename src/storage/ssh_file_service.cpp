#include "ssh_file_service.h"

#include "text_scan.h"
#include "uuid.h"

#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <cstring>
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
    return QString(decoder.decode(bytes));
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
    case Kind::writeVerificationFailed:
        break;
    }
    return SSHFileService::tr("Verificatie van opgeslagen bestand mislukt op %1.").arg(path);
}

SSHFileService::SSHFileService(std::shared_ptr<FileManager> fileManager, QString configPath, QString knownHostsPath)
    : m_fileManager(std::move(fileManager)), m_configPath(std::move(configPath)),
      m_knownHostsPath(std::move(knownHostsPath)), m_now(&QDateTime::currentDateTime), m_randomTag(&randomBackupTag) {}

std::shared_ptr<SSHFileService> SSHFileService::forHome(std::shared_ptr<FileManager> fileManager, const QString& home) {
    const QDir directory(home);
    return std::make_shared<SSHFileService>(std::move(fileManager), directory.filePath(QStringLiteral(".ssh/config")),
                                            directory.filePath(QStringLiteral(".ssh/known_hosts")));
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

SSHFileService::CheckedWriteResult SSHFileService::write(const QString& text, const QString& path,
                                                         const std::optional<FileStamp>& expected) {
    const auto failed = [](auto error) { return CheckedWriteResult(SSHFileServiceFailure(std::move(error))); };
    FileManager& files = *m_fileManager;

    // A directory, FIFO or device where the file belongs is nothing we can back up or replace.
    const FileKind kind = files.kindOf(path);
    if (kind == FileKind::directory)
        return failed(PlatformError{SSHFileService::tr("%1 is een map, geen gewoon bestand.").arg(path)});
    if (kind == FileKind::other)
        return failed(PlatformError{SSHFileService::tr("%1 is geen gewoon bestand.").arg(path)});

    if (expected) {
        // Someone else may have written the file since the caller read it (ssh appends host keys).
        FileStamp onDisk = FileStamp::absent();
        if (kind == FileKind::regularFile) {
            FileStamp::Sha256 hash;
            auto current = files.readFileInPieces(path, [&](QByteArrayView piece) { hash.add(piece); });
            if (!current)
                return failed(current.error());
            onDisk = FileStamp::hashed(current.value(), hash.result());
        }
        if (!onDisk.hasSameContent(*expected)) {
            // Read again whole, for a text and a stamp that belong together (it may be changing still).
            std::optional<QString> diskText;
            if (onDisk.exists) {
                auto current = files.readFileWithMetadata(path);
                if (!current)
                    return failed(current.error());
                onDisk = FileStamp::of(current.value());
                if (auto decoded = decodeUtf8(current.value().bytes, path))
                    diskText = std::move(decoded).value();
            }
            return failed(SSHFileServiceError{SSHFileServiceError::Kind::changedOnDisk, path, std::move(diskText),
                                              std::move(onDisk)});
        }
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

    const QByteArray bytes = text.toUtf8();
    auto written = backup ? files.writeAtomicallyWithBackup(path, bytes, *backup) : files.writeAtomically(path, bytes);
    if (!written)
        return failed(written.error());

    // Compared piece by piece as it is read, so the file is never held a second time.
    qsizetype readSize = 0;
    bool same = true;
    auto readBack = files.readFileInPieces(path, [&](QByteArrayView piece) {
        same = same && readSize + piece.size() <= bytes.size() &&
               std::memcmp(bytes.constData() + readSize, piece.data(), size_t(piece.size())) == 0;
        readSize += piece.size();
    });
    if (!readBack)
        return failed(readBack.error());
    // Text equality, which for a text that UTF-8 holds exactly is equality of the bytes written and
    // read. A lone surrogate does not survive the encoding: no file can then read back as the text.
    const bool encodedExactly = !text_scan::holdsSurrogate(text) || text.isValidUtf16();
    if (!encodedExactly || !same || readSize != bytes.size())
        return failed(SSHFileServiceError{SSHFileServiceError::Kind::writeVerificationFailed, path});

    // The bytes read are the bytes written. The next save or the watcher compares the stamp; the save
    // need not wait for the hash.
    return SavedFile{std::move(backup), FileStamp::deferred(FileContent{bytes, readBack.value()})};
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
    auto content = m_fileManager->readFileWithMetadata(path);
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
    auto content = m_fileManager->readFileWithMetadata(path);
    if (!content)
        return content.error();
    if (std::optional<PlatformError> error = malformedUtf8Error(content.value().bytes, path))
        return *std::move(error);
    return StampedBytes{content.value().bytes, FileStamp::deferred(content.value())};
}

Result<FileStamp, PlatformError> SSHFileService::stampOf(const QString& path) const {
    if (!m_fileManager->fileExists(path))
        return FileStamp::absent();
    auto content = m_fileManager->readFileWithMetadata(path);
    if (!content)
        return content.error();
    return FileStamp::of(content.value());
}

int SSHFileService::removeInterruptedSaveFiles(const QDateTime& olderThan) {
    return m_fileManager->removeInterruptedWrites(m_configPath, olderThan) +
           m_fileManager->removeInterruptedWrites(m_knownHostsPath, olderThan);
}

QDateTime SSHFileService::processStartTime() {
    return startOfProcess;
}
