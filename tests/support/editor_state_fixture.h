// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "editor_state_fakes.h"
#include "scratch_home.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"

#include <QList>
#include <QString>

#include <memory>

// A scratch home with optional ~/.ssh/config and ~/.ssh/known_hosts, the fakes, and the editor
// state on them.
class ViewModelFixture {
public:
    // Members are destroyed in reverse order, so vm goes first, then the services, and the scratch
    // folder last. home is a reference into scratch and has to stay below it.
    ScratchHome scratch;
    QTemporaryDir& home = scratch.dir;
    std::shared_ptr<FailingFileManager> fileManager = std::make_shared<FailingFileManager>();
    std::shared_ptr<SSHFileService> files;
    std::shared_ptr<FakeTerminalDiscovery> discovery = std::make_shared<FakeTerminalDiscovery>();
    std::shared_ptr<FakeTerminalLauncher> launcher = std::make_shared<FakeTerminalLauncher>();
    std::shared_ptr<MemorySettingsStore> settings = std::make_shared<MemorySettingsStore>();
    std::unique_ptr<SSHConfigViewModel> vm;

    ViewModelFixture() {
        // The test and the service share one file manager, so setting failWrites on fileManager
        // also affects saves made later through files.
        files = SSHFileService::forHome(fileManager, scratch.path());
        discovery->apps = {appleTerminalApp()};
    }

    QString configPath() const { return files->configPath(); }
    QString knownHostsPath() const { return files->knownHostsPath(); }

    static void writeFile(const QString& path, const QByteArray& bytes) { ScratchHome::writeFile(path, bytes); }
    static QByteArray readFile(const QString& path) { return ScratchHome::readFile(path); }
    void writeConfig(const QByteArray& bytes) { writeFile(configPath(), bytes); }
    void writeKnownHosts(const QByteArray& bytes) { writeFile(knownHostsPath(), bytes); }

    // vm is null until this is called, so files and settings the editor state should find at
    // construction are written before it. A second call builds the new view model before the old
    // one is destroyed, and references from the earlier call then dangle.
    SSHConfigViewModel& make() {
        vm = std::make_unique<SSHConfigViewModel>(files, discovery, launcher, settings);
        // The clipboard text differs per platform; tests state the key they expect.
        vm->setPasteKey(SSHConfigViewModel::PasteKey::commandV);
        return *vm;
    }

    QStringList backupsOf(const QString& path) const { return ScratchHome::backupsOf(path); }
};

// One string per host in list order, with its patterns joined by a space: a host with patterns a
// and b gives "a b".
inline QList<QString> hostAliases(const QList<SSHHost>& hosts) {
    QList<QString> aliases;
    for (const SSHHost& host : hosts)
        aliases.append(host.patterns.join(u' '));
    return aliases;
}

// The pointer goes into the document's own list, so it holds only while that document lives and
// its hosts are unchanged. An unknown id gives null.
inline const SSHHost* hostWithID(const SSHConfigDocument& document, const QUuid& id) {
    for (const SSHHost& host : document.hosts)
        if (host.id == id)
            return &host;
    return nullptr;
}

// Records of another kind are skipped, so positions shift: with such a record at 0 and an entry at
// 1, the entry comes back at 0.
inline QList<KnownHostEntry> entriesOf(const KnownHostsDocument& document) {
    QList<KnownHostEntry> entries;
    for (const KnownHostsRecord& record : document.records)
        if (const auto* entry = std::get_if<KnownHostEntry>(&record.kind))
            entries.append(*entry);
    return entries;
}
