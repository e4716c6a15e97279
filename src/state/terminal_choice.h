// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "settings_store.h"
#include "terminal_app.h"

#include <QList>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

// Which installed terminal Connect uses, and the setting that remembers it between runs.
class TerminalChoice : public QObject {
    Q_OBJECT
public:
    // The stored setting's name, kept from the first releases so that a choice made then still holds.
    inline static const QString preferredTerminalKey = QStringLiteral("preferredTerminalBundleIdentifier");

    TerminalChoice(std::shared_ptr<TerminalDiscovering> discovery, std::shared_ptr<SettingsStore> settings,
                   QObject* parent = nullptr);

    const QList<TerminalApp>& availableApps() const { return m_availableApps; }
    // Empty when no terminal is installed.
    const QString& selectedAppId() const { return m_selectedAppId; }
    std::optional<TerminalApp> selectedApp() const;

    // Looks for installed terminals again and keeps the remembered one when it is still there;
    // otherwise Terminal, otherwise the first found, and that replacement is remembered.
    void refresh();
    // Chooses and remembers an installed terminal; an unknown id changes nothing.
    void select(const QString& appId);
    // The store the choice is kept in, which other user defaults share.
    SettingsStore& settings() const { return *m_settings; }

Q_SIGNALS:
    void availableAppsChanged();
    void selectedAppIdChanged();

private:
    bool isAvailable(const QString& appId) const;
    void setSelectedAppId(const QString& appId);

    std::shared_ptr<TerminalDiscovering> m_discovery;
    std::shared_ptr<SettingsStore> m_settings;
    QList<TerminalApp> m_availableApps;
    QString m_selectedAppId;
};
