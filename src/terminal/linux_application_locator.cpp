// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "linux_application_locator.h"

// Decides whether a desktop ID stands for a usable application and reads its display name.
// locateApplication() narrows down by file, flags, type and program, and returns the path of the
// desktop file, not of the program; applicationInfo() takes that path and parses the file again.
LinuxApplicationLocator::LinuxApplicationLocator(XdgEnvironment environment) : m_environment(std::move(environment)) {}

std::optional<QString> LinuxApplicationLocator::locateApplication(const QString& desktopId) const {
    const auto file = m_environment.findDesktopFile(desktopId);
    if (!file) {
        return std::nullopt;
    }
    const auto entry = readDesktopEntry(*file);
    if (!entry || entry->hidden || entry->noDisplay) {
        return std::nullopt;
    }
    // An entry without a Type is accepted; only a different type rules it out.
    if (!entry->type.isEmpty() && entry->type != QLatin1String("Application")) {
        return std::nullopt;
    }
    // TryExec goes before Exec. Without it the first Exec argument is tested, so `env A=1 foo`
    // checks for `env`.
    QString executable = entry->tryExec;
    if (executable.isEmpty()) {
        const auto arguments = desktopExecArguments(entry->exec);
        if (!arguments) {
            return std::nullopt;
        }
        executable = arguments->first();
    }
    if (!m_environment.findExecutable(executable)) {
        return std::nullopt;
    }
    return file;
}

std::optional<ApplicationInfo> LinuxApplicationLocator::applicationInfo(const QString& location) const {
    const auto entry = readDesktopEntry(location);
    if (!entry) {
        return std::nullopt;
    }
    ApplicationInfo info;
    if (!entry->name.isEmpty()) {
        info.displayName = entry->name;
    }
    return info;
}
