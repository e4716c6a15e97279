// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"
#include "ssh_config_document.h"
#include "text.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <QUuid>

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

// C0 (with NUL and tab), DEL, C1, U+2028 and U+2029. A terminal that is handed the command as typed
// text (Terminal's "do script", iTerm's "write text") lets the shell act on them as keys, so quoting
// cannot hold them; a NUL cuts the command short.
bool isControlCharacter(char16_t c);
bool containsControlCharacter(QStringView text);

// Why a target is not handed to ssh, or none when it can be. One rule for hosts and known_hosts
// entries alike; the option check comes first.
enum class TargetRefusal { startsWithDash, controlCharacter };
std::optional<TargetRefusal> refusedTarget(const ConnectTarget& target);

// --- Patterns as OpenSSH matches them -----------------------------------------------------------

// OpenSSH's wildcard match of a whole text: "*" stands for any run of bytes, "?" for exactly one byte,
// every other byte for itself. Both sides are UTF-8 bytes, because OpenSSH counts bytes: "caf?" does
// not match "café" (the "é" is two bytes) but "caf??" does. With Qt::CaseInsensitive, ASCII letters
// compare without regard to case and nothing else is folded, as OpenSSH lowers names and patterns.
// One matcher for Host and Match patterns and for the host patterns of known_hosts.
bool globMatches(QByteArrayView text, QByteArrayView pattern, Qt::CaseSensitivity cs);

// OpenSSH's pattern list: comma-separated patterns, each negated by a leading "!". A negated pattern
// that matches decides the list (negated); otherwise any plain pattern that matches does (matched). A
// pattern of 1023 bytes or more ends the list without a match, as OpenSSH's fixed buffer does.
enum class PatternListMatch { none, matched, negated };
PatternListMatch matchPatternList(QByteArrayView text, QByteArrayView patternList, Qt::CaseSensitivity cs);

// Calls f(QByteArrayView) with the UTF-8 form of `text` and returns its result. Patterns and names
// are nearly always short ASCII, which is narrowed on the stack instead of converted into a new array.
template <typename F> decltype(auto) withUtf8(QStringView text, F&& f) {
    constexpr qsizetype kOnStack = 256;
    if (text.size() <= kOnStack) {
        char bytes[kOnStack];
        const char16_t* units = text.utf16();
        char16_t seen = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            seen |= units[i];
            bytes[i] = char(units[i]);
        }
        if (seen < 0x80)
            return f(QByteArrayView(bytes, text.size()));
    }
    const QByteArray utf8 = text.toUtf8();
    return f(QByteArrayView(utf8));
}

// --- Blocks -------------------------------------------------------------------------------------

// Does this Match criterion (without "!", any ASCII case) stand alone? "all", "canonical" and "final"
// take no argument; every other criterion takes the next word as its argument.
bool isArgumentlessMatchCriterion(QStringView criterion);

// A block that applies to every name: "Host" with a "*" pattern, or "Match all" (also after
// "canonical" or "final"). Disabled blocks are comments to ssh and never catch-alls.
bool isCatchAll(const SSHHost& block);

// Where a new block goes: at the end, but in front of the catch-all blocks that end the file (with
// the disabled blocks between them), because ssh takes the first value it meets for most options and
// a new host behind "Host *" would never get its own.
qsizetype newHostPosition(const QList<SSHHost>& hosts);

// --- Edits of a block ---------------------------------------------------------------------------

// Why an edit of a block is refused: an empty pattern list would be written as "Host" and read as
// "Host *" (every name then reaches this host), empty criteria would no longer open a Match block,
// and values ssh rejects would make it refuse the whole file.
enum class EditRefusal { emptyPatterns, emptyCriteria, badPort, whiteSpaceInHostName, whiteSpaceInUser };

// Is the value acceptable for this key (trimmed as setOption stores it)? An empty value removes the
// option and is always acceptable. Port: 1–65535 in decimal, or a "%" token; HostName and User: no
// white space inside.
std::optional<EditRefusal> refusedOptionValue(QStringView key, QStringView value);

// The first refused change from `before` to `after`; only what changed is judged, so a value that
// was already in the file does not block edits elsewhere in the block.
std::optional<EditRefusal> refusedEdit(const SSHHost& before, const SSHHost& after);

// The value of the first option named `key` (any case), or none.
std::optional<QString> optionValue(const SSHHost& host, QStringView key);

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

// --- Options OpenSSH reads more than once -------------------------------------------------------

// The form's "Add / Update": an option OpenSSH keeps every line of (SSHKeywords::accumulates, e.g. a
// second LocalForward opens a second forward) gets a new line after its last one; any other key
// updates its first line or is appended. The value is trimmed; an empty value changes nothing (it
// never removes: a key typed without a value must not cost the user an option). Returns the id of
// the line set, or none when nothing changed.
std::optional<QUuid> addOrUpdateOption(SSHHost& host, const QString& key, const QString& value);

// The option line with this id: its value set (trimmed; an empty value changes nothing), removed, or
// swapped with another option line. False when nothing changed.
bool setOptionValue(SSHHost& host, const QUuid& optionID, const QString& value);
bool removeOption(SSHHost& host, const QUuid& optionID);
bool swapOptions(SSHHost& host, const QUuid& first, const QUuid& second);

// The host list's search looks in these texts of a block, lower-cased, in order: the patterns joined by
// spaces (a Match block's criteria), the groups joined by spaces, and every option as "key value".
template <typename Visit> void forEachSearchField(const SSHHost& host, Visit&& visit) {
    visit(text::lowered(host.kind == SSHBlockKind::match ? host.criteria : host.patterns.join(u' ')));
    visit(text::lowered(host.groups.join(u' ')));
    for (const SSHHostItem& item : host.items)
        if (const auto* option = std::get_if<SSHOption>(&item))
            visit(text::lowered(QString(option->key + u' ' + option->value)));
}

// The group filter: does the block carry the group, compared ignoring case?
bool hasGroup(const SSHHost& host, QStringView group);

} // namespace rules
