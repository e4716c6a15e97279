// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "terminal_callbacks.h"

#include "text.h"

#include <QCoreApplication>

namespace {

// Builds the callbacks through which the launcher runs AppleScript and opens applications. The
// factories that take a process runner return a lambda holding a share of it, so the runner lives
// as long as the callback. Failures leave in one of two forms: a launch error with a kind and a
// payload, made by this helper, or the runner's own platform error passed on unchanged.
VoidResult<TerminalLaunchFailure> launchError(TerminalLaunchError::Kind kind, const QString& payload) {
    return TerminalLaunchFailure{TerminalLaunchError{kind, payload}};
}

} // namespace

AppleScriptExecutor makeOsascriptExecutor(std::shared_ptr<ProcessRunner> processRunner) {
    return [processRunner](const QString& source) -> VoidResult<TerminalLaunchFailure> {
        const auto ran = processRunner->run(QStringLiteral("/usr/bin/osascript"), {}, source.toUtf8());
        if (!ran.ok()) {
            // The runner's error is replaced by a general text without the refusal markers
            // isAuthorisationFailure looks for, so the launcher reports it and does not fall back
            // to the clipboard.
            return launchError(TerminalLaunchError::Kind::appleScriptFailed,
                               QCoreApplication::translate("Terminal", "Script initialisatie mislukt."));
        }
        const ProcessOutcome& outcome = ran.value();
        if (outcome.succeeded()) {
            return success<TerminalLaunchFailure>();
        }
        // The error text has to reach the payload, because isAuthorisationFailure searches it. A
        // status text replaces it only when nothing but white space came out: exit code 1 in
        // silence gives "osascript stopte met status 1."
        QString message = text::trimmedString(QString::fromUtf8(outcome.standardError));
        if (message.isEmpty()) {
            message =
                outcome.exitedNormally
                    ? QCoreApplication::translate("Terminal", "osascript stopte met status %1.").arg(outcome.exitCode)
                    : QCoreApplication::translate("Terminal", "osascript werd afgebroken.");
        }
        return launchError(TerminalLaunchError::Kind::appleScriptFailed, message);
    };
}

AppOpener makeOpenBundleOpener(std::shared_ptr<ProcessRunner> processRunner) {
    return [processRunner](const QString& bundleIdentifier) -> VoidResult<TerminalLaunchFailure> {
        const auto ran = processRunner->run(QStringLiteral("/usr/bin/open"), {QStringLiteral("-b"), bundleIdentifier});
        if (!ran.ok()) {
            return TerminalLaunchFailure{ran.error()};
        }
        if (!ran.value().succeeded()) {
            return launchError(TerminalLaunchError::Kind::launchFailed, bundleIdentifier);
        }
        return success<TerminalLaunchFailure>();
    };
}

AppleScriptExecutor makeUnavailableAppleScriptExecutor() {
    return [](const QString&) -> VoidResult<TerminalLaunchFailure> {
        return launchError(TerminalLaunchError::Kind::appleScriptFailed,
                           QCoreApplication::translate("Terminal", "AppleScript is op dit systeem niet beschikbaar."));
    };
}

AppOpener makeDesktopEntryOpener(XdgEnvironment environment, std::shared_ptr<ProcessRunner> processRunner,
                                 HomeDirectoryProvider homeDirectory) {
    return [environment = std::move(environment), processRunner,
            homeDirectory = std::move(homeDirectory)](const QString& desktopId) -> VoidResult<TerminalLaunchFailure> {
        const auto file = environment.findDesktopFile(desktopId);
        // Each step runs only if the one before gave a value, so a failure at any of the three
        // ends in the same launchFailed with the desktop ID.
        const auto entry = file ? readDesktopEntry(*file) : std::nullopt;
        const auto arguments = entry ? desktopExecArguments(entry->exec) : std::nullopt;
        if (!arguments) {
            return launchError(TerminalLaunchError::Kind::launchFailed, desktopId);
        }
        const QString program = arguments->first();
        // Success means only that the program started; its exit status is not seen here. Without a
        // home provider the working directory is left empty, which is also startDetached's
        // default.
        const auto started =
            processRunner->startDetached(program, arguments->mid(1), homeDirectory ? homeDirectory() : QString());
        if (!started.ok()) {
            return TerminalLaunchFailure{started.error()};
        }
        return success<TerminalLaunchFailure>();
    };
}
