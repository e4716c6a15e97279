#pragma once

#include "file_manager.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"
#include "terminal_app.h"
#include "terminal_launching.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>

// Stand-ins for the platform: the installed terminals, the launcher and the user defaults. Files are
// real, under a temporary home.

class FakeTerminalDiscovery : public TerminalDiscovering {
public:
    QList<TerminalApp> apps;
    QList<TerminalApp> discoverTerminalApps() const override { return apps; }
};

class FakeTerminalLauncher : public TerminalLaunching {
public:
    struct Call {
        TerminalApp app;
        QString command;
    };
    QList<Call> calls;
    LaunchResult nextResult = LaunchResult(false);

    LaunchResult launch(const TerminalApp& app, const QString& command) override {
        calls.append({app, command});
        return nextResult;
    }
};

class MemorySettingsStore : public SettingsStore {
public:
    QHash<QString, QString> values;
    int writes = 0;

    std::optional<QString> stringForKey(const QString& key) const override {
        auto it = values.constFind(key);
        if (it == values.constEnd())
            return std::nullopt;
        return *it;
    }
    void setString(const QString& key, const QString& value) override {
        values.insert(key, value);
        ++writes;
    }
};

inline TerminalApp appleTerminalApp() {
    return TerminalApp{QStringLiteral("com.apple.Terminal"), QStringLiteral("Terminal"), LaunchMode::appleTerminal,
                       std::nullopt};
}

inline TerminalApp iTermApp() {
    return TerminalApp{QStringLiteral("com.googlecode.iterm2"), QStringLiteral("iTerm"), LaunchMode::iTerm2,
                       std::nullopt};
}

inline TerminalApp xtermApp() {
    return TerminalApp{QStringLiteral("xterm"), QStringLiteral("XTerm"), LaunchMode::linuxTerminal, std::nullopt};
}

// The real file system, with writes that can be made to fail (root ignores permission bits).
class FailingFileManager : public LocalFileManager {
public:
    bool failWrites = false;
    VoidResult<PlatformError> writeAtomically(const QString& path, const QByteArray& data) override {
        if (failWrites)
            return PlatformError{QStringLiteral("Schijf vol.")};
        return LocalFileManager::writeAtomically(path, data);
    }
};

// A temporary home with optional ~/.ssh/config and ~/.ssh/known_hosts, and the editor state on it.
class ViewModelFixture {
public:
    QTemporaryDir home;
    std::shared_ptr<FailingFileManager> fileManager = std::make_shared<FailingFileManager>();
    std::shared_ptr<SSHFileService> files;
    std::shared_ptr<FakeTerminalDiscovery> discovery = std::make_shared<FakeTerminalDiscovery>();
    std::shared_ptr<FakeTerminalLauncher> launcher = std::make_shared<FakeTerminalLauncher>();
    std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
    std::unique_ptr<SSHConfigViewModel> vm;

    ViewModelFixture() {
        QDir(home.path()).mkpath(QStringLiteral(".ssh"));
        files = SSHFileService::forHome(fileManager, home.path());
        discovery->apps = {appleTerminalApp()};
    }

    QString configPath() const { return files->configPath(); }
    QString knownHostsPath() const { return files->knownHostsPath(); }

    static void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    static QByteArray readFile(const QString& path) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return QByteArray();
        return file.readAll();
    }

    void writeConfig(const QByteArray& bytes) { writeFile(configPath(), bytes); }
    void writeKnownHosts(const QByteArray& bytes) { writeFile(knownHostsPath(), bytes); }

    SSHConfigViewModel& make() {
        vm = std::make_unique<SSHConfigViewModel>(files, discovery, launcher, settings);
        // The clipboard text differs per platform; tests state the key they expect.
        vm->setPasteKey(SSHConfigViewModel::PasteKey::commandV);
        return *vm;
    }

    // Backups made beside the file, by name.
    QStringList backupsOf(const QString& path) const {
        const QFileInfo info(path);
        return QDir(info.absolutePath())
            .entryList({info.fileName() + QStringLiteral(".backup-*")}, QDir::Files, QDir::Name);
    }
};

inline QList<QString> hostAliases(const QList<SSHHost>& hosts) {
    QList<QString> aliases;
    for (const SSHHost& host : hosts)
        aliases.append(host.patterns.join(u' '));
    return aliases;
}

inline const SSHHost* hostWithID(const SSHConfigDocument& document, const QUuid& id) {
    for (const SSHHost& host : document.hosts)
        if (host.id == id)
            return &host;
    return nullptr;
}

inline QList<KnownHostEntry> entriesOf(const KnownHostsDocument& document) {
    QList<KnownHostEntry> entries;
    for (const KnownHostsRecord& record : document.records)
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
            entries.append(*entry);
    return entries;
}
