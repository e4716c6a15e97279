// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "key_commands.h"

#include "host_rules.h"
#include "text.h"

namespace keycommands {

// Builds shell command lines for ssh-add, ssh-copy-id and ssh-keygen, and writes a key's path into
// a host block. The builders only return text and run nothing; those returning an optional check
// their input first and give none when it is refused. newKey accepts only the types listed here,
// which is why it can append the type without quoting it. useIdentityFile takes its value from
// identityFileValue.
QStringList keyTypes() {
    return {QStringLiteral("ed25519"), QStringLiteral("ecdsa"), QStringLiteral("rsa")};
}

QString addToAgent(const QString& privateKeyPath, const QString& socket) {
    // The "--" ends ssh-add's options, so a path that begins with "-" is still read as a file.
    const QString command = QStringLiteral("ssh-add -- ") + rules::shellQuoted(privateKeyPath);
    return socket.isEmpty() ? command : QStringLiteral("SSH_AUTH_SOCK=") + rules::shellQuoted(socket) + u' ' + command;
}

std::optional<QString> installOnHost(const QString& publicKeyPath, const QString& alias) {
    if (alias.isEmpty() || rules::refusedTarget(rules::ConnectTarget{alias, std::nullopt}) ||
        rules::containsControlCharacter(publicKeyPath))
        return std::nullopt;
    return QStringLiteral("ssh-copy-id -i ") + rules::shellQuoted(publicKeyPath) + u' ' + rules::shellQuoted(alias);
}

std::optional<QString> newKey(const QString& type, const QString& path, const QString& comment) {
    if (!keyTypes().contains(type) || path.isEmpty() || rules::containsControlCharacter(path) ||
        rules::containsControlCharacter(comment))
        return std::nullopt;
    QString command = QStringLiteral("ssh-keygen -t ") + type;
    // Only rsa is given a size: ed25519 keys have one fixed length, and ecdsa is left at
    // ssh-keygen's default.
    if (type == u"rsa")
        command += QStringLiteral(" -b 4096");
    // "./" keeps a relative name that starts with "-" from reading as an option.
    const QString file = path.startsWith(u'-') ? QStringLiteral("./") + path : path;
    // -C is passed even for an empty comment, as ssh-keygen would otherwise make one from the user
    // and host names.
    return command + QStringLiteral(" -f ") + rules::shellQuoted(file) + QStringLiteral(" -C ") +
           rules::shellQuoted(comment);
}

QString identityFileValue(const QString& path, const QString& homeDirectory) {
    QString value = path;
    // The closing slash keeps "/home/ann2/key" from counting as inside "/home/ann".
    const QString home = homeDirectory.endsWith(u'/') ? homeDirectory : homeDirectory + u'/';
    // With an empty home directory, `home` is "/" and would match every absolute path.
    if (!homeDirectory.isEmpty() && path.startsWith(home))
        value = QStringLiteral("~/") + path.mid(home.size());
    return value;
}

bool useIdentityFile(SSHHost& host, const QString& path, const QString& homeDirectory, bool identitiesOnly) {
    const QString value = identityFileValue(path, homeDirectory);
    bool named = false;
    // The file may be named in its "~/" form or in full; either counts, so no second IdentityFile
    // is added.
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            if (option->key.compare(u"IdentityFile", Qt::CaseInsensitive) == 0 &&
                (option->value == value || option->value == path))
                named = true;
    bool changed = false;
    if (!named)
        changed = rules::addOrUpdateOption(host, QStringLiteral("IdentityFile"), value).has_value();
    // setOption stands before `changed` because "||" would skip the call if `changed` were already
    // true.
    if (identitiesOnly &&
        rules::optionValue(host, u"IdentitiesOnly").value_or(QString()).compare(u"yes", Qt::CaseInsensitive) != 0)
        changed = rules::setOption(host, QStringLiteral("IdentitiesOnly"), QStringLiteral("yes")) || changed;
    return changed;
}

} // namespace keycommands
