#pragma once

#include "file_manager.h"
#include "result.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <variant>

struct SSHFileServiceError {
    enum class Kind { writeVerificationFailed };

    Kind kind = Kind::writeVerificationFailed;
    QString path;

    // "Verificatie van opgeslagen bestand mislukt op <path>."
    QString description() const;
    bool operator==(const SSHFileServiceError&) const = default;
};

using SSHFileServiceFailure = std::variant<SSHFileServiceError, PlatformError>;

// Where ~/.ssh/config and ~/.ssh/known_hosts live, and every write to them: directory, timestamped
// backup, atomic write, read-back verification.
class SSHFileService {
public:
    // Path of the backup made, or none when there was no file to back up.
    using WriteResult = Result<std::optional<QString>, SSHFileServiceFailure>;

    SSHFileService(std::shared_ptr<FileManager> fileManager, QString configPath, QString knownHostsPath);

    // The standard locations under `home`: <home>/.ssh/config and <home>/.ssh/known_hosts.
    static std::shared_ptr<SSHFileService> forHome(std::shared_ptr<FileManager> fileManager, const QString& home);

    FileManager& fileManager() const { return *m_fileManager; }
    // File paths (the locations are plain local paths).
    QString configPath() const { return m_configPath; }
    QString knownHostsPath() const { return m_knownHostsPath; }

    WriteResult writeConfig(const QString& text);
    WriteResult writeKnownHosts(const QString& text);
    WriteResult writeWithBackup(const QString& text, const QString& path);

    // A missing file reads as empty text; anything unreadable, not a regular file or not valid UTF-8
    // is an error with a clear description.
    Result<QString, PlatformError> readText(const QString& path) const;

    // Where the two parts of a backup name come from: the local time, and 8 upper-case hexadecimal
    // digits of a new UUID. Tests pin them to show what happens when two names meet.
    void setBackupNameSources(std::function<QDateTime()> now, std::function<QString()> randomTag);

private:
    std::shared_ptr<FileManager> m_fileManager;
    QString m_configPath;
    QString m_knownHostsPath;
    std::function<QDateTime()> m_now;
    std::function<QString()> m_randomTag;
};
