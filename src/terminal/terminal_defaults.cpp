// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_defaults.h"

#include "file_manager.h"
#include "home_directory.h"
#include "terminal_callbacks.h"
#include "terminal_launcher.h"

#ifdef Q_OS_MACOS
#include "mac_application_locator.h"
#include "terminal_discovery.h"
#else
#include "desktop_entry.h"
#include "linux_terminal_discovery.h"
#endif

// Wires terminal discovery and the launcher from their concrete parts, with the platform chosen at
// compile time. On macOS discovery asks an application locator that is given a process runner;
// elsewhere it works from the XDG environment. The launcher is assembled the same way on both
// sides, and only its script and open callbacks differ.
std::shared_ptr<TerminalDiscovering> makeDefaultTerminalDiscovery() {
#ifdef Q_OS_MACOS
    return std::make_shared<TerminalAppDiscoveryService>(
        std::make_shared<MacApplicationLocator>(std::make_shared<QtProcessRunner>()));
#else
    return std::make_shared<LinuxTerminalDiscovery>(XdgEnvironment::fromSystem());
#endif
}

std::shared_ptr<TerminalLaunching> makeDefaultTerminalLauncher(ClipboardSetter clipboardSetter, UriOpener uriOpener) {
    auto processRunner = std::make_shared<QtProcessRunner>();
    const HomeDirectoryProvider home = [] { return lookUpHomeDirectory(); };
#ifdef Q_OS_MACOS
    AppleScriptExecutor appleScriptExecutor = makeOsascriptExecutor(processRunner);
    AppOpener appOpener = makeOpenBundleOpener(processRunner);
#else
    AppleScriptExecutor appleScriptExecutor = makeUnavailableAppleScriptExecutor();
    // The XDG environment is taken once, here, and kept by the opener, while the home folder is
    // asked for again at each launch.
    AppOpener appOpener = makeDesktopEntryOpener(XdgEnvironment::fromSystem(), processRunner, home);
#endif
    // The runner passed last is the same instance that callbacks built from it already share.
    return std::make_shared<TerminalLauncher>(std::make_shared<LocalFileManager>(), std::move(appleScriptExecutor),
                                              std::move(appOpener), std::move(clipboardSetter), std::move(uriOpener),
                                              home, processRunner);
}
