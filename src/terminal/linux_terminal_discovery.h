// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "desktop_entry.h"
#include "linux_terminals.h"
#include "terminal_app.h"

// Finds the installed Linux terminals of the candidate table. The system's standard terminal comes
// first (the target of Debian's x-terminal-emulator alternative, else the desktop's own terminal),
// then the others in table order; the editor takes the first as its default choice. Every call
// reads the folders afresh.
class LinuxTerminalDiscovery : public TerminalDiscovering {
public:
    explicit LinuxTerminalDiscovery(XdgEnvironment environment);

    QList<TerminalApp> discoverTerminalApps() const override;

    // The program the system names as its standard terminal, if it is one of ours (installed or not).
    std::optional<QString> systemDefaultProgram() const;
    // The terminal program of the running desktop, if it has one of ours.
    std::optional<QString> desktopDefaultProgram() const;

private:
    XdgEnvironment m_environment;
};
