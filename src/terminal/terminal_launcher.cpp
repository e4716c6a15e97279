// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_launcher.h"

#include "home_directory.h"
#include "linux_terminals.h"
#include "text.h"

#include <QCoreApplication>
#include <QStringList>
#include <QUrl>

// Launches a command in a terminal by turning it into whatever that terminal accepts: a script, a
// configuration file with a URI, program arguments, or text on the clipboard. The launch mode
// picks one path, and each path reaches the system through the injected callbacks, file manager or
// process runner. A refused script permission is the one failure that switches path, to opening
// the application and copying the command. The text builders are static and touch no state, so
// their output depends on their arguments alone.
QString TerminalLaunchError::description() const {
    switch (kind) {
    case Kind::appleScriptFailed:
        return QCoreApplication::translate("Terminal", "Terminalscript mislukt: %1").arg(payload);
    case Kind::launchFailed:
        return QCoreApplication::translate("Terminal", "Terminal app openen mislukt voor %1.").arg(payload);
    case Kind::warpConfigWriteFailed:
        return QCoreApplication::translate("Terminal", "Warp launch config schrijven mislukt op %1.").arg(payload);
    case Kind::invalidURI:
        return QCoreApplication::translate("Terminal", "Ongeldige URI: %1").arg(payload);
    case Kind::uriOpenFailed:
        return QCoreApplication::translate("Terminal", "Openen van URI mislukt: %1").arg(payload);
    }
    return payload;
}

namespace {

TerminalLaunching::LaunchResult failure(TerminalLaunchError::Kind kind, const QString& payload) {
    return TerminalLaunchFailure{TerminalLaunchError{kind, payload}};
}

QString withoutTrailingSlash(QString path) {
    // Keeps the root directory "/" intact while "/home/a//" becomes "/home/a".
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
    }
    return path;
}

} // namespace

TerminalLauncher::TerminalLauncher(std::shared_ptr<FileManager> fileManager, AppleScriptExecutor appleScriptExecutor,
                                   AppOpener appOpener, ClipboardSetter clipboardSetter, UriOpener uriOpener,
                                   HomeDirectoryProvider homeDirectory, std::shared_ptr<ProcessRunner> processRunner)
    : m_fileManager(std::move(fileManager)), m_appleScriptExecutor(std::move(appleScriptExecutor)),
      m_appOpener(std::move(appOpener)), m_clipboardSetter(std::move(clipboardSetter)),
      m_uriOpener(std::move(uriOpener)), m_homeDirectory(std::move(homeDirectory)),
      m_processRunner(std::move(processRunner)) {
    // Calling an empty std::function throws, so a missing provider is replaced here and the launch
    // paths can call it unchecked.
    if (!m_homeDirectory) {
        m_homeDirectory = [] { return lookUpHomeDirectory(); };
    }
    if (!m_processRunner) {
        m_processRunner = std::make_shared<QtProcessRunner>();
    }
}

QString TerminalLauncher::escaped(QStringView text) {
    QString result = text.toString();
    // Backslashes must go first. The text a"b becomes a\"b; in the reverse order the backslash
    // just added would be doubled, and the bare quote after it would end the literal early.
    result.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    result.replace(QLatin1Char('"'), QStringLiteral("\\\""));
    return result;
}

// The command sits inside a double-quoted AppleScript literal, so it must pass through escaped()
// exactly once; callers hand it over raw.
QString TerminalLauncher::appleTerminalScript(const QString& command) {
    return QStringList{
        QStringLiteral("tell application \"Terminal\""),
        QStringLiteral("    activate"),
        QStringLiteral("    do script \"") + escaped(command) + QStringLiteral("\""),
        QStringLiteral("end tell"),
    }
        .join(QLatin1Char('\n'));
}

// The window check comes before "tell current window" because without an open window there would
// be nothing to address. The command is typed into the session of the newly created tab, so
// sessions already running are left alone.
QString TerminalLauncher::iTermScript(const QString& command) {
    return QStringList{
        QStringLiteral("tell application \"iTerm\""),
        QStringLiteral("    activate"),
        QStringLiteral("    if (count of windows) = 0 then"),
        QStringLiteral("        create window with default profile"),
        QStringLiteral("    end if"),
        QStringLiteral("    tell current window"),
        QStringLiteral("        create tab with default profile"),
        QStringLiteral("        tell current session to write text \"") + escaped(command) + QStringLiteral("\""),
        QStringLiteral("    end tell"),
        QStringLiteral("end tell"),
    }
        .join(QLatin1Char('\n'));
}

// The leading spaces are YAML structure: they nest the layout under the tab and the tab under the
// window. Both inserted values are double-quoted and escaped, so a colon, a hash sign or a quote
// in the command cannot change that structure.
QString TerminalLauncher::warpConfiguration(const QString& homeDirectory, const QString& command) {
    return QStringList{
        QStringLiteral("---"),
        QStringLiteral("name: Torvane Connect"),
        QStringLiteral("windows:"),
        QStringLiteral("  - tabs:"),
        QStringLiteral("      - title: SSH Connect"),
        QStringLiteral("        layout:"),
        QStringLiteral("          cwd: \"") + escaped(withoutTrailingSlash(homeDirectory)) + QStringLiteral("\""),
        QStringLiteral("          commands:"),
        QStringLiteral("            - exec: \"") + escaped(command) + QStringLiteral("\""),
    }
        .join(QLatin1Char('\n'));
}

QString TerminalLauncher::warpConfigurationDirectory(const QString& homeDirectory) {
    return withoutTrailingSlash(homeDirectory) + QStringLiteral("/.warp/launch_configurations");
}

QString TerminalLauncher::warpConfigurationFile(const QString& homeDirectory) {
    return warpConfigurationDirectory(homeDirectory) + QStringLiteral("/torvane-connect.yaml");
}

QString TerminalLauncher::warpUri(const QString& scheme) {
    return scheme + QStringLiteral("://launch/torvane-connect");
}

bool TerminalLauncher::isAuthorisationFailure(const TerminalLaunchFailure& failure) {
    // get_if gives null when the variant holds a PlatformError, which is therefore not taken for a
    // refusal.
    const auto* error = std::get_if<TerminalLaunchError>(&failure);
    if (!error || error->kind != TerminalLaunchError::Kind::appleScriptFailed) {
        return false;
    }
    // Lowering the payload lets the lower-case phrase match whatever capitals osascript used. The
    // number still matches when the message is in another language.
    const QString payload = text::lowered(error->payload);
    // -1743 is errAEEventNotPermitted, whichever way osascript spells the error number.
    return payload.contains(QLatin1String("not authorized to send apple events")) ||
           payload.contains(QLatin1String("-1743"));
}

TerminalLaunching::LaunchResult TerminalLauncher::launch(const TerminalApp& app, const QString& command) {
    switch (app.launchMode) {
    case LaunchMode::appleTerminal:
        return launchWithScript(app, command, appleTerminalScript(command));
    case LaunchMode::iTerm2:
        return launchWithScript(app, command, iTermScript(command));
    case LaunchMode::warp:
        // A Warp record without a scheme of its own uses "warp".
        return launchWarp(command, app.uriScheme.value_or(QStringLiteral("warp")));
    case LaunchMode::generic:
        return openWithClipboard(app, command);
    case LaunchMode::linuxTerminal:
        return launchLinuxTerminal(app, command);
    }
    // Reached only when the mode holds a value outside the enumerators; such a record is treated
    // as generic.
    return openWithClipboard(app, command);
}

TerminalLaunching::LaunchResult TerminalLauncher::launchWithScript(const TerminalApp& app, const QString& command,
                                                                   const QString& script) {
    const auto ran = m_appleScriptExecutor(script);
    if (ran.ok()) {
        return false;
    }
    // Other script errors are returned as they are, since opening the application would hide them
    // behind an apparent success.
    if (!isAuthorisationFailure(ran.error())) {
        return ran.error();
    }
    // Not allowed to drive the terminal: open it and let the user paste.
    return openWithClipboard(app, command);
}

TerminalLaunching::LaunchResult TerminalLauncher::openWithClipboard(const TerminalApp& app, const QString& command) {
    // Opening comes before copying, so a failed open leaves the user's clipboard untouched.
    const auto opened = m_appOpener(app.appId);
    if (!opened.ok()) {
        return opened.error();
    }
    m_clipboardSetter(command);
    return true;
}

TerminalLaunching::LaunchResult TerminalLauncher::launchWarp(const QString& command, const QString& scheme) {
    // Read once per launch, so the directory, the file and the cwd inside it all come from the
    // same home folder.
    const QString home = m_homeDirectory();
    const QString directory = warpConfigurationDirectory(home);
    if (!m_fileManager->fileExists(directory)) {
        // The file is written into this directory, so it has to exist first. A failure here keeps
        // its platform error, whereas a failed write below is reported by path.
        const auto created = m_fileManager->createDirectory(directory, true);
        if (!created.ok()) {
            return TerminalLaunchFailure{created.error()};
        }
    }
    const QString file = warpConfigurationFile(home);
    // The file must be complete before the URI is opened, because the URI carries only a name and
    // not the command. The path is fixed, so each launch replaces the configuration of the one
    // before.
    const auto written = m_fileManager->writeAtomically(file, warpConfiguration(home, command).toUtf8());
    if (!written.ok()) {
        return failure(TerminalLaunchError::Kind::warpConfigWriteFailed, file);
    }
    const QString uriText = warpUri(scheme);
    // Strict mode rejects a malformed URI where the tolerant default would try to repair it.
    const QUrl url(uriText, QUrl::StrictMode);
    // Without a scheme there is nothing the system could hand the URI to.
    if (!url.isValid() || url.scheme().isEmpty()) {
        return failure(TerminalLaunchError::Kind::invalidURI, uriText);
    }
    if (!m_uriOpener(url)) {
        return failure(TerminalLaunchError::Kind::uriOpenFailed, uriText);
    }
    return false;
}

TerminalLaunching::LaunchResult TerminalLauncher::launchLinuxTerminal(const TerminalApp& app, const QString& command) {
    // The record carries no executable, so the program and its argument style are looked up again
    // by ID. An ID not in the table fails before anything is started.
    const LinuxTerminalCandidate* candidate = findLinuxTerminalCandidate(app.appId);
    if (!candidate) {
        return failure(TerminalLaunchError::Kind::launchFailed, app.appId);
    }
    const auto started = m_processRunner->startDetached(candidate->program, linuxTerminalArguments(*candidate, command),
                                                        m_homeDirectory());
    if (!started.ok()) {
        return TerminalLaunchFailure{started.error()};
    }
    // Says only that the terminal program was started; whether the command in it succeeds is not
    // known here.
    return false;
}
