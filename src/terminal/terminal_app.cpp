// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_app.h"

#include <QHashFunctions>

// Converts launch modes to and from text and hashes terminal records; parsing compares the input
// with the forward conversion of each listed mode, so a new mode has to be added to both the
// switch and that list.
QString rawValue(LaunchMode mode) {
    switch (mode) {
    case LaunchMode::appleTerminal:
        return QStringLiteral("appleTerminal");
    case LaunchMode::iTerm2:
        return QStringLiteral("iTerm2");
    case LaunchMode::warp:
        return QStringLiteral("warp");
    case LaunchMode::generic:
        return QStringLiteral("generic");
    case LaunchMode::linuxTerminal:
        return QStringLiteral("linuxTerminal");
    }
    return {};
}

std::optional<LaunchMode> launchModeFromRawValue(QStringView raw) {
    for (const LaunchMode mode : {LaunchMode::appleTerminal, LaunchMode::iTerm2, LaunchMode::warp, LaunchMode::generic,
                                  LaunchMode::linuxTerminal}) {
        // The match is exact and case-sensitive: "iTerm2" gives a mode, "iterm2" gives none.
        if (raw == rawValue(mode)) {
            return mode;
        }
    }
    return std::nullopt;
}

size_t qHash(const TerminalApp& app, size_t seed) noexcept {
    QtPrivate::QHashCombine combine;
    seed = combine(seed, app.appId);
    seed = combine(seed, app.displayName);
    seed = combine(seed, rawValue(app.launchMode));
    // Hashing the presence flag first keeps an absent scheme apart from a present but empty one,
    // as equality does.
    seed = combine(seed, app.uriScheme.has_value());
    if (app.uriScheme) {
        seed = combine(seed, *app.uriScheme);
    }
    return seed;
}
