// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "file_manager.h"
#include "process_runner.h"
#include "terminal_defaults.h"
#include "terminal_launching.h"

#include <QString>

#include <functional>
#include <memory>

// Runs an AppleScript source text.
using AppleScriptExecutor = std::function<VoidResult<TerminalLaunchFailure>(const QString& source)>;
// Starts the application with this identifier, or brings it forward.
using AppOpener = std::function<VoidResult<TerminalLaunchFailure>(const QString& bundleIdentifier)>;
// The user's home directory, asked for on every use.
using HomeDirectoryProvider = std::function<QString()>;

// Starts a ready-made command line in a terminal application, by the application's launch mode:
// an AppleScript for Terminal and iTerm (falling back to open-and-clipboard when Apple events are
// not allowed), a launch configuration plus launch URI for Warp, the terminal's own "run this"
// arguments on Linux, and open-and-clipboard for anything else. Every failure ends the launch at
// once: no later effect happens.
class TerminalLauncher : public TerminalLaunching {
public:
    // `homeDirectory` is looked up on every Warp launch; `processRunner` starts Linux terminals
    // (a QtProcessRunner when none is given).
    TerminalLauncher(std::shared_ptr<FileManager> fileManager, AppleScriptExecutor appleScriptExecutor,
                     AppOpener appOpener, ClipboardSetter clipboardSetter, UriOpener uriOpener,
                     HomeDirectoryProvider homeDirectory = {}, std::shared_ptr<ProcessRunner> processRunner = {});

    LaunchResult launch(const TerminalApp& app, const QString& command) override;

    // For a double-quoted AppleScript or YAML literal: backslashes doubled first, then every
    // double quote preceded by a backslash.
    static QString escaped(QStringView text);
    static QString appleTerminalScript(const QString& command);
    static QString iTermScript(const QString& command);
    static QString warpConfiguration(const QString& homeDirectory, const QString& command);
    static QString warpConfigurationDirectory(const QString& homeDirectory);
    static QString warpConfigurationFile(const QString& homeDirectory);
    static QString warpUri(const QString& scheme);

    // Apple events not allowed: the script runner's error names error -1743 or says so.
    static bool isAuthorisationFailure(const TerminalLaunchFailure& failure);

private:
    LaunchResult launchWithScript(const TerminalApp& app, const QString& command, const QString& script);
    LaunchResult openWithClipboard(const TerminalApp& app, const QString& command);
    LaunchResult launchWarp(const QString& command, const QString& scheme);
    LaunchResult launchLinuxTerminal(const TerminalApp& app, const QString& command);

    std::shared_ptr<FileManager> m_fileManager;
    AppleScriptExecutor m_appleScriptExecutor;
    AppOpener m_appOpener;
    ClipboardSetter m_clipboardSetter;
    UriOpener m_uriOpener;
    HomeDirectoryProvider m_homeDirectory;
    std::shared_ptr<ProcessRunner> m_processRunner;
};
