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
#include <QGuiApplication>
#include <QSettings>

void configureApplicationIdentity() {
    // On macOS QSettings turns the domain into the defaults domain "app.torvane.Torvane".
    QCoreApplication::setOrganizationName(QStringLiteral("Torvane"));
    QCoreApplication::setOrganizationDomain(QStringLiteral("torvane.app"));
    QCoreApplication::setApplicationName(QStringLiteral("Torvane"));
    QCoreApplication::setApplicationVersion(QStringLiteral(TORVANE_VERSION));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Torvane"));
    // Must match the installed torvane.desktop, so that docks and task bars group our windows under it.
    QGuiApplication::setDesktopFileName(QStringLiteral("torvane"));
}

std::unique_ptr<SSHConfigViewModel> composeViewModel(const AppCompositionOptions& options) {
    const QString home = options.home.isEmpty() ? processHomeDirectory() : options.home;
    auto fileService = SSHFileService::forHome(std::make_shared<LocalFileManager>(), home);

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
    if (options.settingsFile.isEmpty())
        return std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                           QCoreApplication::organizationName(), QCoreApplication::applicationName());
    return std::make_unique<QSettings>(options.settingsFile, QSettings::IniFormat);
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
