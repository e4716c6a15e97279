// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QString>

#include <optional>

// The two information values discovery names an application by. A value that is missing or is not
// text is absent.
struct ApplicationInfo {
    std::optional<QString> displayName; // CFBundleDisplayName; a desktop entry's Name
    std::optional<QString> bundleName;  // CFBundleName; none on Linux

    bool operator==(const ApplicationInfo&) const = default;
};

// Where the platform keeps its installed applications.
class ApplicationLocator {
public:
    virtual ~ApplicationLocator() = default;

    // The location of the installed application with this identifier (an .app bundle on macOS, a
    // desktop file on Linux), or none when the system knows no such application.
    virtual std::optional<QString> locateApplication(const QString& identifier) const = 0;

    // The application's information values, or none when the application at `location` cannot be
    // opened.
    virtual std::optional<ApplicationInfo> applicationInfo(const QString& location) const = 0;
};
