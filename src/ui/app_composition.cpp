// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "app_composition.h"

#include "file_manager.h"
#include "home_directory.h"
#include "openssh_config_check.h"
#include "settings_store.h"
#include "ssh_config_view_model.h"
#include "ssh_file_service.h"
#include "terminal_defaults.h"
#include "text.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QSettings>

namespace {

// TORVANE_APP_ID is "<organisation>.<application>": on Linux QSettings keeps the settings in
// ~/.config/io.github.torvane/Torvane.conf; on macOS the domain, reversed, makes the defaults domain
// io.github.torvane.Torvane, the bundle id.
const QString organizationName = QStringLiteral("io.github.torvane");
const QString organizationDomain = QStringLiteral("torvane.github.io");
const QString applicationName = QStringLiteral("Torvane");

// Where versions before the one id kept their settings.
const QString previousOrganizationName = QStringLiteral("Torvane");
const QString previousApplicationName = QStringLiteral("Torvane");

// What QSettings takes as the organisation: on macOS it builds the defaults domain from a domain name
// (and would invent "com.io-github-torvane" from the plain name), elsewhere it names a folder.
QString settingsOrganization() {
#ifdef Q_OS_MACOS
    return organizationDomain;
#else
    return organizationName;
#endif
}

} // namespace

void configureApplicationIdentity() {
    QCoreApplication::setOrganizationName(organizationName);
    QCoreApplication::setOrganizationDomain(organizationDomain);
    QCoreApplication::setApplicationName(applicationName);
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return;
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Torvane"));
    // The installed desktop entry's name without ".desktop": docks and task bars group our windows
    // under it, and on Wayland it is the app id.
    QGuiApplication::setDesktopFileName(QStringLiteral(TORVANE_APP_ID));
}

std::unique_ptr<SSHConfigViewModel> composeViewModel(const AppCompositionOptions& options) {
    const QString home = options.home.isEmpty() ? processHomeDirectory() : options.home;
    const QString sshDirectory = QDir(home).filePath(QStringLiteral(".ssh"));
    auto fileService = std::make_shared<SSHFileService>(
        std::make_shared<LocalFileManager>(),
        options.configPath.isEmpty() ? sshDirectory + QStringLiteral("/config") : options.configPath,
        options.knownHostsPath.isEmpty() ? sshDirectory + QStringLiteral("/known_hosts") : options.knownHostsPath);

    auto clipboardSetter = [](const QString& text) {
        if (QClipboard* clipboard = QGuiApplication::clipboard())
            clipboard->setText(text);
    };
    auto uriOpener = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    auto launcher = makeDefaultTerminalLauncher(clipboardSetter, uriOpener);
    auto discovery = makeDefaultTerminalDiscovery();

    auto userDefaults = std::make_shared<QSettingsStore>(makeSettings(options));
    // The installed OpenSSH judges every config text before it is saved, with the same home ssh uses.
    auto configCheck = std::make_shared<OpenSSHConfigCheck>(QStringLiteral("ssh"), home);

    return std::make_unique<SSHConfigViewModel>(std::move(fileService), std::move(discovery), std::move(launcher),
                                                std::move(userDefaults), std::move(configCheck));
}

std::unique_ptr<QSettings> makeSettings(const AppCompositionOptions& options) {
    if (!options.settingsFile.isEmpty())
        return std::make_unique<QSettings>(options.settingsFile, QSettings::IniFormat);
    auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, settingsOrganization(),
                                                applicationName);
    QSettings previous(QSettings::NativeFormat, QSettings::UserScope, previousOrganizationName,
                       previousApplicationName);
    adoptPreviousSettings(previous, *settings);
    return settings;
}

std::optional<QUrl> configuredDonationURL() {
    const QString address = text::trimmedString(QStringLiteral(TORVANE_DONATION_URL));
    if (address.isEmpty())
        return std::nullopt;
    const QUrl url(address, QUrl::StrictMode);
    // Only a web page may be opened from the toolbar; anything else in the build setting is ignored.
    if (!url.isValid() || (url.scheme() != u"https" && url.scheme() != u"http"))
        return std::nullopt;
    return url;
}
