#pragma once

#include "known_hosts_document.h"
#include "ssh_config_document.h"
#include "text.h"

#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

// The rules about hosts, known_hosts entries and the words handed to ssh that more than one part of
// the app needs: the editor state, the host form and the parser all call these, so that a rule is
// changed in one place.
namespace rules {

// --- Group labels -------------------------------------------------------------------------------

// The label list of a group comment ("# Group: a, b" → "a, b", untrimmed), or none when the comment
// declares no groups. The keyword is matched case-insensitively, with any spaces around "#".
std::optional<QStringView> groupListOfComment(QStringView comment);

// Calls f(label) for each comma-separated, trimmed, non-empty label of a list, in order; duplicates
// are kept (the caller decides how labels compare).
template <typename F> void forEachGroupLabel(QStringView list, F&& f) {
    qsizetype start = 0;
    while (start <= list.size()) {
        qsizetype comma = start;
        while (comma < list.size() && list[comma] != u',')
            ++comma;
        const QStringView label = text::trimmed(list.sliced(start, comma - start));
        if (!label.isEmpty())
            f(label);
        start = comma + 1;
    }
}

// The labels of a list as forEachGroupLabel yields them (the host form's Groups field).
QStringList groupLabels(QStringView list);

// The one group a comment among the global items names: its whole trimmed label list, commas and
// all, or none when the list is empty or the comment declares no groups.
std::optional<QString> groupName(QStringView fromComment);

// --- Patterns and destinations ------------------------------------------------------------------

// Does a Host pattern name one machine (no wildcard, no negation)?
bool isConcretePattern(QStringView pattern);
// The first concrete pattern of a host, which ssh can be given as its destination.
std::optional<QString> firstConcreteAlias(const SSHHost& host);

// A known_hosts host names one machine under the same rule as a Host pattern.
bool isConcreteHostToken(QStringView token);
// "[host]:port" with a non-empty host and a decimal port.
std::optional<std::pair<QString, QString>> parseBracketedHostPort(QStringView token);
// The first host of an entry that can be connected to (not hashed, no wildcard), as written.
std::optional<QString> knownHostToken(const KnownHostEntry& entry);

// What a new Host block made from a known_hosts entry holds.
struct KnownHostSeed {
    QString alias;
    QString hostName;
    std::optional<QString> user;
    std::optional<QString> port;
    bool operator==(const KnownHostSeed&) const = default;
};
std::optional<KnownHostSeed> makeKnownHostSeed(const KnownHostEntry& entry);

// A destination for ssh and an optional decimal port.
struct ConnectTarget {
    QString destination;
    std::optional<QString> port;
    bool operator==(const ConnectTarget&) const = default;
};
std::optional<ConnectTarget> connectTarget(const KnownHostEntry& entry);

// A destination (or its user or host part, or its port) that begins with "-" would reach ssh as an
// option, e.g. "-oProxyCommand=…": quoting keeps a word from the shell, not from ssh's own option
// parsing. Such targets are refused before anything is launched.
bool reachesSshAsOption(const ConnectTarget& target);

// --- Shell words --------------------------------------------------------------------------------

// The text as one word for a POSIX sh (and for GLib's shell-like argument splitter): unchanged when
// it is made only of characters sh takes literally ([A-Za-z0-9._@:/-], not empty), otherwise in
// single quotes with each ' written as '\''.
QString shellQuoted(const QString& word);

// --- Host options -------------------------------------------------------------------------------

// Sets the first option named `key` (any case; the key takes the given spelling) to the trimmed
// value, appends it when there is none, or removes it when the trimmed value is empty. False when
// nothing changed because there was nothing to remove.
bool setOption(SSHHost& host, const QString& key, const QString& value);

} // namespace rules
