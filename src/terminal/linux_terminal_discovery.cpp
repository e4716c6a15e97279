// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "linux_terminal_discovery.h"

#include "linux_application_locator.h"
#include "text.h"

#include <QFileInfo>

#include <algorithm>

// Builds the list of installed terminals by running the candidate table through a
// LinuxApplicationLocator, then moves one preferred terminal to the front. The preference is
// expressed as a program name, which ties the system link, the desktop name and the table rows
// together. The environment is copied in at construction, so later changes to the process's
// variables have no effect, while the files are looked at again on each call.
LinuxTerminalDiscovery::LinuxTerminalDiscovery(XdgEnvironment environment) : m_environment(std::move(environment)) {}

std::optional<QString> LinuxTerminalDiscovery::systemDefaultProgram() const {
    if (m_environment.defaultTerminalLink.isEmpty()) {
        return std::nullopt;
    }
    // /usr/bin/x-terminal-emulator -> /etc/alternatives/x-terminal-emulator -> /usr/bin/konsole
    const QString target = QFileInfo(m_environment.defaultTerminalLink).canonicalFilePath();
    // The canonical path is empty when the link does not exist or its target is gone.
    if (target.isEmpty()) {
        return std::nullopt;
    }
    if (const auto* candidate = findLinuxTerminalByExecutable(QFileInfo(target).fileName())) {
        // The table's program is returned, not the file name found, so a link to `lxterm` gives
        // `xterm` and can be matched against the discovered programs.
        return candidate->program;
    }
    return std::nullopt;
}

std::optional<QString> LinuxTerminalDiscovery::desktopDefaultProgram() const {
    // A colon-separated list, most specific first: "ubuntu:GNOME", "KDE", "XFCE".
    for (const QString& desktop : m_environment.currentDesktop.split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        const QString name = text::lowered(text::trimmed(desktop));
        // Unknown names fall through to the next one: `ubuntu:GNOME` skips `ubuntu` and gives
        // `gnome-terminal`.
        if (name == QLatin1String("gnome") || name == QLatin1String("unity")) {
            return QStringLiteral("gnome-terminal");
        }
        if (name == QLatin1String("kde")) {
            return QStringLiteral("konsole");
        }
        if (name == QLatin1String("xfce")) {
            return QStringLiteral("xfce4-terminal");
        }
        if (name == QLatin1String("mate")) {
            return QStringLiteral("mate-terminal");
        }
    }
    return std::nullopt;
}

QList<TerminalApp> LinuxTerminalDiscovery::discoverTerminalApps() const {
    const LinuxApplicationLocator locator(m_environment);
    QList<TerminalApp> apps;
    QStringList programs; // parallel to apps
    for (const LinuxTerminalCandidate& candidate : linuxTerminalCandidates()) {
        // One terminal may be known under two IDs (debian-xterm, xterm); it is offered once.
        if (programs.contains(candidate.program)) {
            continue;
        }
        const auto location = locator.locateApplication(candidate.desktopId);
        if (!location) {
            continue;
        }
        QString name = candidate.fallbackName;
        if (const auto info = locator.applicationInfo(*location); info && info->displayName) {
            name = *info->displayName;
        }
        apps.append(TerminalApp{candidate.desktopId, name, LaunchMode::linuxTerminal, std::nullopt});
        // Recorded only after a successful lookup, so a missing debian-xterm entry still leaves
        // xterm its turn.
        programs.append(candidate.program);
    }

    // The desktop's terminal gets its chance when the system default is unknown or was not found
    // installed.
    for (const auto& preferred : {systemDefaultProgram(), desktopDefaultProgram()}) {
        if (!preferred) {
            continue;
        }
        const qsizetype index = programs.indexOf(*preferred);
        if (index >= 0) {
            // The others keep their order: moving index 1 turns A, B, C into B, A, C. From here
            // `programs` no longer lines up with `apps`, so the loop has to stop.
            apps.move(index, 0);
            break;
        }
    }
    return apps;
}
