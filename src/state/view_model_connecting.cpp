// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "ssh_config_view_model.h"
#include "text.h"

#include <algorithm>

using rules::TargetRefusal;

// An included host is tried first, then the main document's selection. Each way that cannot
// connect ends in a status message, and nothing is launched.
void SSHConfigViewModel::connectSelectedHost() {
    // A host of an included file connects like one of the main file: ssh reads the same files.
    if (const std::optional<qsizetype> included = shownSelectedIncludedHostIndex()) {
        connectToBlock(includedHosts().hosts().at(*included).host);
        return;
    }
    const std::optional<qsizetype> position = selectedHostIndex();
    if (!position) {
        setStatusMessage(tr("Selecteer eerst een host om te verbinden."));
        return;
    }
    // A host can be selected while the list does not show it. It is not connected to, and the
    // message differs from the one for no selection at all.
    if (!shownSelectedHostIndex()) {
        setStatusMessage(hiddenSelectionMessage());
        return;
    }
    connectToBlock(m_config->document().hosts.at(*position));
}

// Shared by hosts of the main and the included files. The checks run from the block as a whole
// down to its alias, so the message names the broadest reason: a disabled Match block is reported
// as a Match block.
void SSHConfigViewModel::connectToBlock(const SSHHost& host) {
    if (host.kind == SSHBlockKind::match) {
        setStatusMessage(tr("Een Match-blok is geen host en kan niet verbinden. Kies een Host-blok."));
        return;
    }
    if (!host.isEnabled) {
        setStatusMessage(tr("Host is uitgeschakeld en kan niet direct verbinden."));
        return;
    }
    const std::optional<QString> alias = rules::firstConcreteAlias(host);
    if (!alias) {
        setStatusMessage(tr("Deze host heeft alleen wildcardpatronen. Kies een specifieke host-alias."));
        return;
    }
    // Quoting only protects the alias from the shell. ssh would still read a leading dash as the
    // start of an option, so such an alias is refused before a command is built.
    if (const std::optional<TargetRefusal> refusal = rules::refusedTarget(ConnectTarget{*alias, std::nullopt})) {
        setStatusMessage(*refusal == TargetRefusal::startsWithDash
                             ? tr("Host-alias begint met '-' en wordt niet als ssh-bestemming gebruikt.")
                             : tr("Host-alias bevat een stuurteken en wordt niet als ssh-bestemming "
                                  "gebruikt."));
        return;
    }
    // Only the alias is passed on: ssh finds HostName, User and Port for it in its own config.
    const QString command = QStringLiteral("ssh ") + rules::shellQuoted(*alias);
    launchInTerminal(command, *alias);
}

// Connects straight to the destination named by a known_hosts entry, without needing a config host
// for it. The checks follow the order of connectToBlock: first whether the entry is in use, then
// whether it yields a name, then whether ssh can take that name.
void SSHConfigViewModel::connectSelectedKnownHostEntry() {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(KnownHostsSession::selectEntryFirstMessage());
        return;
    }
    if (entry->isCommentedOut) {
        setStatusMessage(tr("Deze known_hosts entry is uitgecommentarieerd."));
        return;
    }
    const std::optional<ConnectTarget> target = rules::connectTarget(*entry);
    if (!target) {
        setStatusMessage(tr("Geen direct bruikbare host in deze known_hosts entry (mogelijk hashed of wildcard)."));
        return;
    }
    if (const std::optional<TargetRefusal> refusal = rules::refusedTarget(*target)) {
        setStatusMessage(*refusal == TargetRefusal::startsWithDash
                             ? tr("Bestemming in deze known_hosts entry begint met '-' en wordt niet "
                                  "als ssh-bestemming gebruikt.")
                             : tr("Bestemming in deze known_hosts entry bevat een stuurteken en wordt "
                                  "niet als ssh-bestemming gebruikt."));
        return;
    }
    // The entry's port has to be given with -p, since no config block need supply it. For db.lan
    // with port 2222 both are quoted separately in the command, while the status message shows
    // db.lan:2222. Without a port ssh picks its own.
    if (target->port) {
        const QString command = QStringLiteral("ssh -p ") + rules::shellQuoted(*target->port) + u' ' +
                                rules::shellQuoted(target->destination);
        launchInTerminal(command, QString(target->destination + u':' + *target->port));
    } else {
        launchInTerminal(QStringLiteral("ssh ") + rules::shellQuoted(target->destination), target->destination);
    }
}

// Runs the command in the chosen terminal; the target serves only the status message. The command
// must arrive already quoted, as it is handed on unchanged.
void SSHConfigViewModel::launchInTerminal(const QString& command, const QString& target) {
    const std::optional<TerminalApp> app = selectedTerminalApp();
    if (!app) {
        setStatusMessage(tr("Geen terminal app beschikbaar. Kies er één in Preferences."));
        return;
    }
    const TerminalLaunching::LaunchResult result = m_terminalLauncher->launch(*app, command);
    if (!result.ok()) {
        setStatusMessage(tr("Connect mislukt: %1").arg(errorDescription(result.error())));
        return;
    }
    // A true value is a success that still needs the user: the terminal is open, but the command
    // waits on the clipboard. The message then names the paste key instead of reporting a started
    // connection.
    if (result.value()) {
        const QString pasteKey =
            m_pasteKey == PasteKey::commandV ? QStringLiteral("Cmd+V") : QStringLiteral("Ctrl+Shift+V");
        setStatusMessage(tr("%1 geopend; ssh-commando staat op klembord. Plak met %2 en druk Enter.")
                             .arg(app->displayName, pasteKey));
    } else {
        setStatusMessage(tr("Verbinding gestart in %1: %2").arg(app->displayName, target));
    }
}
