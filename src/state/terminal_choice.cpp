// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_choice.h"

#include <algorithm>

TerminalChoice::TerminalChoice(std::shared_ptr<TerminalDiscovering> discovery, std::shared_ptr<SettingsStore> settings,
                               QObject* parent)
    : QObject(parent), m_discovery(std::move(discovery)), m_settings(std::move(settings)) {}

std::optional<TerminalApp> TerminalChoice::selectedApp() const {
    if (m_selectedAppId.isEmpty())
        return std::nullopt;
    for (const TerminalApp& app : m_availableApps)
        if (app.appId == m_selectedAppId)
            return app;
    return std::nullopt;
}

bool TerminalChoice::isAvailable(const QString& appId) const {
    return std::any_of(m_availableApps.cbegin(), m_availableApps.cend(),
                       [&](const TerminalApp& app) { return app.appId == appId; });
}

// Every assignment is announced, also of an equal value: the views re-read on every signal.
void TerminalChoice::setSelectedAppId(const QString& appId) {
    m_selectedAppId = appId;
    Q_EMIT selectedAppIdChanged();
}

void TerminalChoice::select(const QString& appId) {
    if (!isAvailable(appId))
        return;
    setSelectedAppId(appId);
    m_settings->setString(preferredTerminalKey, appId);
}

void TerminalChoice::refresh() {
    m_availableApps = m_discovery->discoverTerminalApps();
    Q_EMIT availableAppsChanged();

    // The remembered choice is not written back, so a run on a machine without it changes nothing
    // until a replacement is actually chosen below.
    const std::optional<QString> remembered = m_settings->value(preferredTerminalKey);
    if (remembered && isAvailable(*remembered)) {
        setSelectedAppId(*remembered);
        return;
    }
    const QString appleTerminal = QStringLiteral("com.apple.Terminal");
    if (isAvailable(appleTerminal)) {
        select(appleTerminal);
        return;
    }
    if (!m_availableApps.isEmpty()) {
        select(m_availableApps.first().appId);
        return;
    }
    setSelectedAppId(QString());
}
