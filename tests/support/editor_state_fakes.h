// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "file_manager.h"
#include "settings_store.h"
#include "terminal_app.h"
#include "terminal_launching.h"

#include <QHash>
#include <QSettings>

#include <memory>
#include <optional>

// Stand-ins for the platform around the editor state: the installed terminals, the launcher, the
// user defaults and a file manager whose writes can fail. Files stay real.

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

    std::optional<QString> value(const QString& key) const override {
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

// The app's own settings store on an INI file in a scratch folder.
inline std::shared_ptr<SettingsStore> settingsInFile(const QString& path) {
    return std::make_shared<QSettingsStore>(std::make_unique<QSettings>(path, QSettings::IniFormat));
}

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
    Result<CheckedReplacement, PlatformError> replaceChecked(const QString& path, const QByteArray& data,
                                                             const std::optional<QString>& backup,
                                                             const ExpectedContent& expected,
                                                             OutsideWrites policy) override {
        if (failWrites)
            return PlatformError{QStringLiteral("Schijf vol.")};
        return LocalFileManager::replaceChecked(path, data, backup, expected, policy);
    }
};
