// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <span>

// What OpenSSH does with a second occurrence of an option.
enum class SSHKeywordRepeat {
    FirstWins,   // the first value read counts, later ones are ignored (nearly every option)
    LastWins,    // each line replaces the value before it (StreamLocalBindMask)
    Accumulates, // every line counts: each LocalForward opens a forward, each IdentityFile is tried
};

// The keywords of the OpenSSH client configuration, in one place: the host form's key completion, the
// raw editor's highlighting, completion and keyword help all read this table.
struct SSHKeyword {
    // The spelling OpenSSH's manual uses; OpenSSH itself reads keywords without regard to case.
    const char* name;
    SSHKeywordRepeat repeat;
    // Host and Match start a block instead of setting an option.
    bool startsBlock;
    // The OpenSSH release that first reads the keyword, as major * 10 + minor (94 for 9.4); 0 for
    // keywords every 9.x release reads. An older ssh stops at the line with "Bad configuration option".
    int sinceVersion;
    // One line of help, untranslated; translate it with SSHKeywords::description() (for an old name it
    // holds %1, which description() fills with the current name).
    const char* description;
    // For an old name OpenSSH still reads, the keyword it stands for; nullptr otherwise. Old names are
    // recognised in the text but not offered for completion.
    const char* aliasOf = nullptr;
};

namespace SSHKeywords {

// Every keyword and old name, in alphabetical order of its name (ignoring case).
std::span<const SSHKeyword> all();

// The keyword spelled `name` in any case, or nullptr.
const SSHKeyword* find(QStringView name);

// Does OpenSSH keep every occurrence of the option `name`, so that a host may hold it more than once?
// False for unknown names.
bool accumulates(QStringView name);

// Does OpenSSH take everything after the keyword as it stands (the commands: ProxyCommand,
// LocalCommand, RemoteCommand, KnownHostsCommand), so that neither quotes nor "#" mean anything there?
bool takesRestOfLine(QStringView name);

// Does the option take exactly one argument that may hold white space (a path, a name), so that such a
// value is written in quotes? False for options of several arguments, where white space separates them.
bool takesOneArgument(QStringView name);

// The canonical spellings of the current keywords (no old names), in table order: what completion offers.
QStringList names();

// The keyword's help line in the user's language.
QString description(const SSHKeyword& keyword);

// "10.1" for 101.
QString versionText(int version);
// "needs OpenSSH ≥ 10.1" in the user's language for a keyword newer than every 9.x release reads; empty
// for the others. An older ssh refuses the line ("Bad configuration option"), and so the save.
QString requirement(const SSHKeyword& keyword);

} // namespace SSHKeywords
