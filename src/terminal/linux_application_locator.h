// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "application_locator.h"
#include "desktop_entry.h"

// Linux: an application is a desktop entry in the XDG data folders whose executable is installed.
// Entries that are hidden (deleted by the user or the system) or not meant to be shown are not
// applications for this purpose; the first folder that has the entry decides.
class LinuxApplicationLocator : public ApplicationLocator {
public:
    explicit LinuxApplicationLocator(XdgEnvironment environment);

    std::optional<QString> locateApplication(const QString& desktopId) const override;
    // displayName is the entry's Name; there is no bundle name.
    std::optional<ApplicationInfo> applicationInfo(const QString& location) const override;

private:
    XdgEnvironment m_environment;
};
