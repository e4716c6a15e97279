// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "result.h"
#include "terminal_app.h"

#include <QString>

#include <variant>

struct TerminalLaunchError {
    enum class Kind { appleScriptFailed, launchFailed, warpConfigWriteFailed, invalidURI, uriOpenFailed };

    Kind kind = Kind::appleScriptFailed;
    QString payload;

    // "Terminalscript mislukt: …", "Terminal app openen mislukt voor ….", …
    QString description() const;
    bool operator==(const TerminalLaunchError&) const = default;
};

using TerminalLaunchFailure = std::variant<TerminalLaunchError, PlatformError>;

// Starts a complete command line in a terminal application.
class TerminalLaunching {
public:
    // true: the application was only opened and the command is on the clipboard (the user pastes it);
    // false: the terminal was told to run the command itself.
    using LaunchResult = Result<bool, TerminalLaunchFailure>;

    virtual ~TerminalLaunching() = default;
    virtual LaunchResult launch(const TerminalApp& app, const QString& command) = 0;
};
