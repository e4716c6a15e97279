// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "known_hosts_document.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

#include <optional>
#include <variant>

// What OpenSSH itself makes of a known_hosts entry: the key behind the base64 field (its fingerprint,
// size and type as `ssh-keygen -l` prints them), hashed host names (`|1|salt|hash`, as `ssh-keygen -H`
// writes them), and which lines `ssh-keygen -F` finds and `ssh-keygen -R` removes for a host name.
// Everything here is a pure function of its arguments and safe on any thread; the hashes come from
// OpenSSL's libcrypto.
namespace known_hosts_keys {

// ---- Keys and fingerprints -------------------------------------------------------------------

// Why a key field is not a key OpenSSH would read. Kinds only: the text is made where it is shown.
enum class KeyError {
    invalidBase64,  // not base64 as OpenSSH decodes it (bad characters, missing padding, stray bits)
    truncatedBlob,  // a length field points past the end of the decoded bytes
    unknownKeyType, // the type string inside the blob names no key type OpenSSH knows
    typeMismatch,   // the blob's type is not the one the key-type field names
    invalidKey,     // well-formed, but OpenSSH rejects the key itself (size, curve point, trailing bytes)
};

struct KeyInfo {
    QString blobType;    // the type string inside the blob, for example "ssh-ed25519"
    QString displayType; // the type `ssh-keygen -l` shows in parentheses: "ED25519", "RSA-CERT", "ECDSA-SK"
    int bits = 0;        // the size `ssh-keygen -l` shows: 256 for Ed25519, the modulus size for RSA, …
    bool isCertificate = false;
    // The plain public key in OpenSSH's wire form. A certificate is reduced to the key it certifies,
    // because that is what OpenSSH fingerprints.
    QByteArray publicKeyBlob;

    bool operator==(const KeyInfo&) const = default;
};

using KeyResult = std::variant<KeyInfo, KeyError>;

// Decodes and checks a key field (the base64 text after the key type) the way OpenSSH reads it. Never
// throws or crashes on hostile input: every defect is a KeyError.
KeyResult inspectKey(QStringView base64Key);

// Like inspectKey, and also requires the key-type field to name the blob's type as OpenSSH's reader
// does: "rsa-sha2-256"/"rsa-sha2-512" name an RSA key, an ECDSA name must name the blob's curve.
KeyResult inspectKey(QStringView keyType, QStringView base64Key);

// "SHA256:" and the unpadded base64 of SHA-256 over the key, as `ssh-keygen -l` prints it.
QString sha256Fingerprint(const KeyInfo& key);
// "MD5:" and colon-separated hex pairs, as `ssh-keygen -l -E md5` prints it.
QString md5Fingerprint(const KeyInfo& key);

// The SHA-256 fingerprint of a key field, or none when it is not a key. Same fingerprint as
// sha256Fingerprint(inspectKey(base64Key)), but skips the curve checks of ECDSA points that do not
// change it; meant for searching and for caches of fingerprints keyed by entry.
std::optional<QString> fingerprintOfKeyField(QStringView base64Key);

// The line `ssh-keygen -l -f known_hosts` prints for an entry: size, SHA-256 fingerprint, the entry's
// comment (its hosts field when it has none) and the type in parentheses. Empty when the key does not
// read as a key of the entry's key type. (ssh-keygen -l itself skips marked and commented-out lines;
// this gives their line all the same.)
QString keygenListLine(const KnownHostEntry& entry);

// True when the key field is a key of the named type: a key type OpenSSH knows and a valid blob whose
// embedded type matches it.
bool isValidKeyField(QStringView keyType, QStringView base64Key);

// ---- Commented-out lines ----------------------------------------------------------------------

// Decides whether the text of a comment line, with its "#" (and one following space) removed, is a
// commented-out entry rather than prose: an optional marker, a hosts field, a key type OpenSSH knows
// and a key field that isValidKeyField accepts, then any comment. "old router key, replaced 2023" is
// prose; "old.example ssh-ed25519 AAAAC3…" is an entry.
bool readsAsCommentedOutEntry(QStringView uncommentedText);

// ---- Hashed host names ------------------------------------------------------------------------

// The salt and HMAC-SHA1 of a `|1|salt|hash` host field.
struct HashedHostName {
    QByteArray salt; // 20 bytes
    QByteArray hash; // 20 bytes

    bool operator==(const HashedHostName&) const = default;
};

// Reads a hosts field written by `ssh-keygen -H` or by ssh with HashKnownHosts. Only the exact
// canonical form is accepted, since OpenSSH compares the whole field with the text it recomputes:
// anything else never matches a name.
std::optional<HashedHostName> parseHashedHostName(QStringView hostsField);

// HMAC-SHA1 of the name (its UTF-8 bytes, as given) keyed with the salt.
QByteArray hostNameHash(QStringView name, const QByteArray& salt);

// Does the name hash to this entry? Callers that test many names against one field, or one name
// against many fields, parse the field once and use the second form.
bool hashedHostNameMatches(QStringView hostsField, QStringView name);
bool hashedHostNameMatches(const HashedHostName& hashed, QStringView name);

// `|1|` + base64(salt) + `|` + base64(HMAC-SHA1(salt, name)). The name is hashed as given; pass it
// through hostLookupName first to write what ssh writes. Without a salt a random 20-byte one is drawn.
QString hashHostName(QStringView name, const QByteArray& salt);
QString hashHostName(QStringView name);

// Whether `ssh-keygen -H` would hash this entry's names: not when it is already hashed, when a host
// holds "*", "?" or "!", when it carries a marker, or when OpenSSH does not read the line at all
// (commented out, see isReadByOpenSsh).
bool canHashHosts(const KnownHostEntry& entry);

// ---- Looking a host up ------------------------------------------------------------------------

// The name ssh looks a destination up under: lower-cased (ASCII, as OpenSSH does) and written
// "[host]:port" when the port is not 22. (For a configured host with a HostKeyAlias see
// hostKeyLookupName.)
QString hostLookupName(QStringView host, int port = 22);

// The name ssh looks a configured host up under (its `ssh -G` values): the HostKeyAlias when there is
// one, lower-cased and without a port, since the alias stands for host and port together; otherwise
// hostLookupName(hostName, port).
QString hostKeyLookupName(QStringView hostKeyAlias, QStringView hostName, int port);

enum class HostMatch { none, plain, hashed };

// A name prepared for testing against many entries: its UTF-8 bytes as given, which hashed fields hash
// unchanged and patterns compare with ASCII case folded. Cheap to copy.
class HostMatcher {
public:
    HostMatcher() = default;
    explicit HostMatcher(QStringView name);

    // Same result as matchHosts(hosts, name).
    HostMatch match(const QStringList& hosts) const;
    // Same result as match() for a hosts field given as its UTF-8 bytes that begins with "|" (the
    // hosts are that field split at its commas), without decoding it.
    HostMatch matchHashedField(QByteArrayView field) const;

    bool operator==(const HostMatcher&) const = default;

private:
    QByteArray m_name;
};

// How OpenSSH's host matching treats the hosts of an entry for `name` (taken as given, like
// `ssh-keygen -F name`): a hashed field must hash to the name; otherwise the comma-separated
// patterns with "*", "?" and "!" are matched case-insensitively, and one negated match rules the
// entry out. Says nothing about whether OpenSSH reads the line at all (see isReadByOpenSsh).
HostMatch matchHosts(const QStringList& hosts, QStringView name);

// False for lines that OpenSSH skips or rejects before it looks at a key: commented-out entries,
// markers other than exactly "@cert-authority"/"@revoked", a key type it does not know, a key field
// that begins with "#".
bool isReadByOpenSsh(const KnownHostEntry& entry);

struct HostEntryMatch {
    qsizetype recordIndex = 0; // index into KnownHostsDocument::records
    HostMatch how = HostMatch::none;

    bool operator==(const HostEntryMatch&) const = default;
};

// The entries `ssh-keygen -F name` prints, in file order (markers included).
QList<HostEntryMatch> findHostEntries(const KnownHostsDocument& document, QStringView name);

// The record indexes `ssh-keygen -R name` removes, ascending: whole lines, every entry found for the
// name except @cert-authority and @revoked lines, which -R keeps. Unlike ssh-keygen, lines OpenSSH
// cannot read do not stop the removal; they stay, as every line that is not removed does.
QList<qsizetype> recordsToRemoveForHost(const KnownHostsDocument& document, QStringView name);

// The document without those records; the other records keep their identities and order.
KnownHostsDocument withoutHostKeys(const KnownHostsDocument& document, QStringView name);

// ---- Searching --------------------------------------------------------------------------------

// What a search text of the known_hosts list asks for, besides the plain text filter.
struct KnownHostsSearch {
    enum class Kind {
        text,        // nothing more: match the text only
        hostName,    // a host name, address or "[host]:port": hashed entries are tested by HMAC
        fingerprint, // a pasted "SHA256:…" or "MD5:…": entries are tested by their key's fingerprint
    };
    Kind kind = Kind::text;
    // hostName: the name as ssh would look it up (lower-cased). fingerprint: the text as typed, with
    // the "SHA256:"/"MD5:" prefix spelled as ssh-keygen does, matched as a prefix of the fingerprint.
    QString term;
    // hostName: the term, prepared for matchesSearch.
    HostMatcher host;

    bool operator==(const KnownHostsSearch&) const = default;
};

// Classifies a search text. Cheap: the per-entry work is only done by matchesSearch for the two kinds
// that need it.
KnownHostsSearch classifySearch(QStringView searchText);

// Whether the entry is one ssh would use for the searched name (matchHosts: a hashed entry that hides
// the name, or patterns such as "*.corp.example" that cover it), or whether the entry's key has the
// searched fingerprint. Commented-out and marked entries match too: this is a search, not a lookup.
// Always false for Kind::text, which the plain text filter handles. Costs one
// HMAC-SHA1 on a hashed entry (a pattern match otherwise), or one base64 decode and SHA-256 for a
// fingerprint, per call.
bool matchesSearch(const KnownHostEntry& entry, const KnownHostsSearch& search);

} // namespace known_hosts_keys
