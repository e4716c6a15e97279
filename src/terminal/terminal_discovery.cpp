// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_discovery.h"

#include <QCollator>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <limits>

// Holds the table of supported macOS terminals and turns it into a list of installed ones.
// Discovery walks the table, asks the locator where each bundle identifier lives, and resolves a
// display name from what it finds, with the table's own name as the last resort. The result is
// then sorted by the table's order numbers, so display order depends on those numbers and not on
// the position of a row.
const QList<Candidate>& terminalCandidates() {
    static const QList<Candidate> candidates{
        {QStringLiteral("com.apple.Terminal"), QStringLiteral("Terminal"), LaunchMode::appleTerminal, std::nullopt, 0},
        {QStringLiteral("dev.warp.Warp-Stable"), QStringLiteral("Warp"), LaunchMode::warp, QStringLiteral("warp"), 1},
        {QStringLiteral("dev.warp.Warp"), QStringLiteral("Warp"), LaunchMode::warp, QStringLiteral("warp"), 2},
        {QStringLiteral("dev.warp.Warp-Preview"), QStringLiteral("Warp Preview"), LaunchMode::warp,
         QStringLiteral("warppreview"), 3},
        {QStringLiteral("com.googlecode.iterm2"), QStringLiteral("iTerm2"), LaunchMode::iTerm2, std::nullopt, 4},
        {QStringLiteral("com.googlecode.iterm2nightly"), QStringLiteral("iTerm2 Nightly"), LaunchMode::iTerm2,
         std::nullopt, 5},
    };
    return candidates;
}

std::optional<QString> applicationName(const ApplicationLocator& locator, const QString& location) {
    if (const auto info = locator.applicationInfo(location)) {
        // An empty name counts as missing, so the search goes on to the next source.
        if (info->displayName && !info->displayName->isEmpty()) {
            return info->displayName;
        }
        if (info->bundleName && !info->bundleName->isEmpty()) {
            return info->bundleName;
        }
    }
    // "/Applications/iTerm.app/" names the bundle as well as "/Applications/iTerm.app".
    QString path = location;
    // A path ending in a slash has an empty file name, so the slashes go first. The size check
    // keeps "/" itself, which then yields no name.
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    // Only the last extension is dropped: "/Applications/My.Term.app" gives "My.Term".
    const QString fileName = QFileInfo(path).completeBaseName();
    if (!fileName.isEmpty()) {
        return fileName;
    }
    return std::nullopt;
}

TerminalAppDiscoveryService::TerminalAppDiscoveryService(std::shared_ptr<const ApplicationLocator> locator,
                                                         QList<Candidate> candidates)
    : m_locator(std::move(locator)), m_candidates(std::move(candidates)) {}

QList<TerminalApp> TerminalAppDiscoveryService::discoverTerminalApps() const {
    QList<TerminalApp> apps;
    QSet<QString> taken;
    for (const Candidate& candidate : m_candidates) {
        const auto location = m_locator->locateApplication(candidate.bundleIdentifier);
        if (!location) {
            continue;
        }
        // A candidate list passed in may repeat an identifier; the first row that is located
        // supplies the record.
        if (taken.contains(candidate.bundleIdentifier)) {
            continue;
        }
        taken.insert(candidate.bundleIdentifier);
        const QString name = applicationName(*m_locator, *location).value_or(candidate.fallbackName);
        apps.append(TerminalApp{candidate.bundleIdentifier, name, candidate.launchMode, candidate.uriScheme});
    }

    QHash<QString, qint64> orders;
    for (const Candidate& candidate : m_candidates) {
        // insert overwrites, so a repeated identifier sorts by the order of its last row, although
        // its record comes from the first.
        orders.insert(candidate.bundleIdentifier, candidate.order);
    }
    const auto orderOf = [&orders](const TerminalApp& app) {
        return orders.value(app.appId, std::numeric_limits<qint64>::max());
    };
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Order numbers decide first, and names compared without regard to case break a tie. The
    // stable sort leaves records equal in both in candidate order.
    std::stable_sort(apps.begin(), apps.end(), [&](const TerminalApp& a, const TerminalApp& b) {
        const qint64 orderA = orderOf(a);
        const qint64 orderB = orderOf(b);
        if (orderA != orderB) {
            return orderA < orderB;
        }
        return collator.compare(a.displayName, b.displayName) < 0;
    });
    return apps;
}
