// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "ssh_config_document.h"

#include <QString>
#include <QStringList>

#include <optional>

// The key actions' command lines for the user's terminal and their edit of a host block. The commands
// run in a terminal because the tools may ask for a passphrase there, where only the user sees it; every
// word from a file or a field is quoted for sh, and a destination ssh would take as an option is refused.
namespace keycommands {

// The key types New key… offers, the first being the default.
QStringList keyTypes();

// "ssh-add -- KEY", to the agent at `socket` when one is given ("SSH_AUTH_SOCK=SOCKET ssh-add -- KEY"):
// the terminal's own environment may name another agent than the host uses.
QString addToAgent(const QString& privateKeyPath, const QString& socket = QString());

// "ssh-copy-id -i KEY.pub ALIAS"; none when the alias would reach ssh as an option or holds a control
// character (the same rule as Connect).
std::optional<QString> installOnHost(const QString& publicKeyPath, const QString& alias);

// "ssh-keygen -t TYPE [-b BITS] -f PATH -C COMMENT": ssh-keygen asks for the passphrase itself, in the
// terminal. None for a type not in keyTypes(), an empty path, or text with a control character.
std::optional<QString> newKey(const QString& type, const QString& path, const QString& comment);

// The IdentityFile value for a key: "~/…" under the home. Unquoted: the writer adds the quotes
// OpenSSH needs for white space.
QString identityFileValue(const QString& path, const QString& homeDirectory);

// Adds IdentityFile for the key (unless the block names that file already) and, when asked,
// IdentitiesOnly yes. False when nothing changed.
bool useIdentityFile(SSHHost& host, const QString& path, const QString& homeDirectory, bool identitiesOnly);

} // namespace keycommands
