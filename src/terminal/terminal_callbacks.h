// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "desktop_entry.h"
#include "process_runner.h"
#include "terminal_launcher.h"

#include <memory>

// The platform's own effects behind the launcher's callbacks. They only drive outside programs
// through the process runner, so they build and are tested everywhere.

// macOS: /usr/bin/osascript with the script on standard input. Its error text names the error
// number ("… (-1743)"), which is what tells a refused Apple-events permission apart.
AppleScriptExecutor makeOsascriptExecutor(std::shared_ptr<ProcessRunner> processRunner);

// macOS: /usr/bin/open -b ID, waited for; a non-zero exit status is launchFailed(ID).
AppOpener makeOpenBundleOpener(std::shared_ptr<ProcessRunner> processRunner);

// Linux: AppleScript does not exist; a Terminal or iTerm record never comes from discovery here.
AppleScriptExecutor makeUnavailableAppleScriptExecutor();

// Linux: starts the application from its desktop entry's Exec line, detached, in the home folder.
AppOpener makeDesktopEntryOpener(XdgEnvironment environment, std::shared_ptr<ProcessRunner> processRunner,
                                 HomeDirectoryProvider homeDirectory);
