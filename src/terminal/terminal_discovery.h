// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "application_locator.h"
#include "terminal_app.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

// One supported terminal application: what to look for and what record it becomes.
struct Candidate {
    QString bundleIdentifier;
    QString fallbackName;
    LaunchMode launchMode = LaunchMode::generic;
    std::optional<QString> uriScheme;
    qint64 order = 0;

    bool operator==(const Candidate&) const = default;
};

// The supported macOS terminals, in table order: Terminal, the Warp builds, iTerm2 and its nightly.
const QList<Candidate>& terminalCandidates();

// The name an installed application is shown by: its display name, else its bundle name, else its
// file name without the extension; none when all three are empty.
std::optional<QString> applicationName(const ApplicationLocator& locator, const QString& location);

// Finds the installed candidates and puts them in display order. Nothing is cached: every call asks
// the locator afresh, so an application installed meanwhile shows up on the next call.
class TerminalAppDiscoveryService : public TerminalDiscovering {
public:
    explicit TerminalAppDiscoveryService(std::shared_ptr<const ApplicationLocator> locator,
                                         QList<Candidate> candidates = terminalCandidates());

    QList<TerminalApp> discoverTerminalApps() const override;

private:
    std::shared_ptr<const ApplicationLocator> m_locator;
    QList<Candidate> m_candidates;
};
