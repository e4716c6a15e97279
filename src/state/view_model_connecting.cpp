#include "ssh_config_view_model.h"
#include "text.h"

#include <algorithm>

namespace {

// The characters that a POSIX shell takes literally in a word: ^[A-Za-z0-9._@:/-]+$
bool isShellSafe(QChar c) {
    const char16_t u = c.unicode();
    return (u >= u'A' && u <= u'Z') || (u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9') || u == u'.' || u == u'_' ||
           u == u'@' || u == u':' || u == u'/' || u == u'-';
}

bool startsWithDash(QStringView s) {
    return text::trimmed(s).startsWith(u'-');
}

} // namespace

QString SSHConfigViewModel::shellQuoted(const QString& word) {
    if (!word.isEmpty() && std::all_of(word.begin(), word.end(), isShellSafe))
        return word;
    QString quoted = word;
    quoted.replace(u'\'', QStringLiteral("'\\''"));
    return u'\'' + quoted + u'\'';
}

std::optional<QString> SSHConfigViewModel::firstConcreteAlias(const SSHHost& host) {
    for (const QString& pattern : host.patterns)
        if (isConcretePattern(pattern))
            return pattern;
    return std::nullopt;
}

std::optional<SSHConfigViewModel::ConnectTarget> SSHConfigViewModel::connectTarget(const KnownHostEntry& entry) {
    const std::optional<QString> token = knownHostToken(entry);
    if (!token)
        return std::nullopt;
    const QStringView t = text::trimmed(*token);
    if (auto bracket = parseBracketedHostPort(t))
        return ConnectTarget{bracket->first, bracket->second};
    const qsizetype at = t.indexOf(u'@');
    if (at < 0)
        return ConnectTarget{*token, std::nullopt};
    const QStringView rest = text::trimmed(t.mid(at + 1));
    if (auto bracket = parseBracketedHostPort(rest)) {
        // user@[host]:port: ssh takes the user with the host and the port through -p.
        const QStringView user = text::trimmed(t.left(at));
        const QString destination = user.isEmpty() ? bracket->first : QString(user.toString() + u'@' + bracket->first);
        return ConnectTarget{destination, bracket->second};
    }
    return ConnectTarget{*token, std::nullopt};
}

bool SSHConfigViewModel::reachesSshAsOption(const ConnectTarget& target) {
    // The user part leads the destination; the host part after "@" is checked as well, because ssh
    // hands it on to ProxyCommand and friends as %h.
    const QStringView destination = target.destination;
    if (startsWithDash(destination))
        return true;
    const qsizetype at = destination.indexOf(u'@');
    if (at >= 0 && startsWithDash(destination.mid(at + 1)))
        return true;
    return target.port && startsWithDash(*target.port);
}

void SSHConfigViewModel::connectSelectedHost() {
    const std::optional<qsizetype> position = selectedHostIndex();
    if (!position) {
        setStatusMessage(QStringLiteral("Selecteer eerst een host om te verbinden."));
        return;
    }
    const SSHHost& host = m_document.hosts.at(*position);
    if (!host.isEnabled) {
        setStatusMessage(QStringLiteral("Host is uitgeschakeld en kan niet direct verbinden."));
        return;
    }
    const std::optional<QString> alias = firstConcreteAlias(host);
    if (!alias) {
        setStatusMessage(QStringLiteral("Deze host heeft alleen wildcardpatronen. Kies een specifieke host-alias."));
        return;
    }
    if (reachesSshAsOption(ConnectTarget{*alias, std::nullopt})) {
        setStatusMessage(QStringLiteral("Host-alias begint met '-' en wordt niet als ssh-bestemming gebruikt."));
        return;
    }
    const QString command = QStringLiteral("ssh ") + shellQuoted(*alias);
    connect(command, *alias);
}

void SSHConfigViewModel::connectSelectedKnownHostEntry() {
    const std::optional<KnownHostEntry> entry = selectedKnownHostEntry();
    if (!entry) {
        setStatusMessage(QStringLiteral("Selecteer eerst een known_hosts entry."));
        return;
    }
    if (entry->isCommentedOut) {
        setStatusMessage(QStringLiteral("Deze known_hosts entry is uitgecommentarieerd."));
        return;
    }
    const std::optional<ConnectTarget> target = connectTarget(*entry);
    if (!target) {
        setStatusMessage(
            QStringLiteral("Geen direct bruikbare host in deze known_hosts entry (mogelijk hashed of wildcard)."));
        return;
    }
    if (reachesSshAsOption(*target)) {
        setStatusMessage(QStringLiteral(
            "Bestemming in deze known_hosts entry begint met '-' en wordt niet als ssh-bestemming gebruikt."));
        return;
    }
    if (target->port) {
        const QString command =
            QStringLiteral("ssh -p ") + shellQuoted(*target->port) + u' ' + shellQuoted(target->destination);
        connect(command, QString(target->destination + u':' + *target->port));
    } else {
        connect(QStringLiteral("ssh ") + shellQuoted(target->destination), target->destination);
    }
}

void SSHConfigViewModel::connect(const QString& command, const QString& target) {
    const std::optional<TerminalApp> app = selectedTerminalApp();
    if (!app) {
        setStatusMessage(QStringLiteral("Geen terminal app beschikbaar. Kies er één in Preferences."));
        return;
    }
    const TerminalLaunching::LaunchResult result = m_terminalLauncher->launch(*app, command);
    if (!result.ok()) {
        setStatusMessage(QStringLiteral("Connect mislukt: ") + errorDescription(result.error()));
        return;
    }
    if (result.value()) {
        const QString pasteKey =
            m_pasteKey == PasteKey::commandV ? QStringLiteral("Cmd+V") : QStringLiteral("Ctrl+Shift+V");
        setStatusMessage(app->displayName + QStringLiteral(" geopend; ssh-commando staat op klembord. Plak met ") +
                         pasteKey + QStringLiteral(" en druk Enter."));
    } else {
        setStatusMessage(QStringLiteral("Verbinding gestart in ") + app->displayName + QStringLiteral(": ") + target);
    }
}
