// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QString>

#include <optional>

// How the launcher drives a terminal application.
enum class LaunchMode {
    appleTerminal, // macOS Terminal: AppleScript "do script"
    iTerm2,        // iTerm2: AppleScript, new tab, "write text"
    warp,          // Warp: launch configuration file + launch URI
    generic,       // open the application, put the command on the clipboard
    linuxTerminal, // Linux: start the terminal's executable with its own "run this command" arguments
};

QString rawValue(LaunchMode mode);
std::optional<LaunchMode> launchModeFromRawValue(QStringView raw);

struct TerminalApp {
    // What names the application to the system: its bundle identifier on macOS, its desktop-file ID
    // on Linux ("org.gnome.Terminal", "debian-xterm").
    QString appId;
    QString displayName;
    LaunchMode launchMode = LaunchMode::generic;
    std::optional<QString> uriScheme;

    QString id() const { return appId; }
    bool operator==(const TerminalApp&) const = default;
};

size_t qHash(const TerminalApp& app, size_t seed = 0) noexcept;

// Finds the installed supported terminal applications, in display order. Never fails.
class TerminalDiscovering {
public:
    virtual ~TerminalDiscovering() = default;
    virtual QList<TerminalApp> discoverTerminalApps() const = 0;
};
