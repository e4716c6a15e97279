// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include "known_hosts_document.h"
#include "result.h"

#include <QByteArray>
#include <QList>
#include <QString>

// The keys a host offers beside the ones known_hosts holds for it, and the edit that makes ssh accept
// the offered keys again ("accept the new key"). Pure functions over KnownHostsDocument; safe on any
// thread.
namespace known_hosts_rekey {

// One key as a host offers it: the key-type field and the base64 key field, as ssh writes them.
struct OfferedKey {
    QString keyType;
    QString key;

    bool operator==(const OfferedKey&) const = default;
};

// A known_hosts file that ssh reads for the host, with its path (for the file:line shown to the user).
struct StoredFile {
    QString path;
    KnownHostsDocument document;
};

enum class KeyVerdict {
    same,            // offered, and stored for the host with the same key
    changed,         // offered, but the host's stored key of this type is another one
    newType,         // offered, and nothing of this type is stored for the host
    storedNotOffered // stored for the host, of a type the host no longer offers
};

struct KeyComparison {
    KeyVerdict verdict = KeyVerdict::same;
    QString keyType;     // the key-type field (offered, or stored for storedNotOffered)
    QString displayType; // as `ssh-keygen -l` shows it: "ED25519", "RSA", "ECDSA"
    int bits = 0;
    QString offeredFingerprint; // "SHA256:…", empty for storedNotOffered
    QString storedFingerprint;  // the stored key's, empty for newType
    QString storedPath;         // where the stored key is, empty for newType
    qint64 storedLine = 0;

    bool operator==(const KeyComparison&) const = default;
};

// Sets the offered keys beside the entries ssh would use for `lookupName` (known_hosts_keys::
// hostKeyLookupName of the host's ssh -G values) in the given files: one row per offered key, in the
// order given, then one row per stored key type no longer offered. Marked, commented-out and unreadable
// lines are not host keys and take no part. A key field that is no key gives no row.
QList<KeyComparison> compareHostKeys(const QList<StoredFile>& files, const QString& lookupName,
                                     const QList<OfferedKey>& offered);

struct RekeyRequest {
    QString lookupName;         // the name ssh looks the host up under, "[host]:port" when not 22
    QList<OfferedKey> offered;  // every key the host offers now; stored keys among these stay
    QList<OfferedKey> accepted; // the keys to write, each unless already stored for the host
    bool hashNames = false;     // HashKnownHosts applies to the host
    QByteArray salt;            // the salt of hashed names; a random one each when empty
};

// One line of the change, for the preview before it is applied.
struct RekeyLineChange {
    enum class Kind { removed, narrowed, added };
    Kind kind = Kind::removed;
    qint64 lineNumber = 0; // the line's number before the change; for an added line, its number after
    QString before;        // the line as written now (empty for added)
    QString after;         // the line as it will be written (empty for removed)

    bool operator==(const RekeyLineChange&) const = default;
};

// One step of the change, for an editor that applies it record by record (and so as one undo step
// with its own change signals): applied in order to the original records, the steps give the plan's
// document.
struct RekeyEdit {
    enum class Kind { replace, remove, insert };
    Kind kind = Kind::replace;
    qsizetype at = 0;        // index into the records as they are when this step is applied
    KnownHostsRecord record; // for replace and insert

    bool operator==(const RekeyEdit&) const = default;
};

struct RekeyPlan {
    KnownHostsDocument document;
    QList<RekeyEdit> edits;
    QList<RekeyLineChange> changes; // in line order, the added ones last
    // Lines that hold a stale key for the host only through a pattern ("*.example.org") that covers
    // other hosts too: they stay, since ssh accepts a host once any of its entries holds the key.
    QList<qint64> keptPatternLines;
};

struct RekeyError {
    enum class Kind {
        noName,     // no lookup name
        noKey,      // nothing to accept
        invalidKey, // an accepted key field is no key of its type
        revoked     // an accepted key is marked @revoked for the host
    };
    Kind kind = Kind::noName;
    qint64 line = 0; // for revoked: the @revoked line

    QString description() const;
    bool operator==(const RekeyError&) const = default;
};

// Removes what is stale for the host (entries ssh reads for this very name whose key the host no
// longer offers: the whole line, or only the name in a line with several names, hashed or plain) and
// appends the accepted keys as ssh writes them: the lookup name, hashed when asked, the key type and
// the key, before the file's final line break. @cert-authority and @revoked lines are never touched;
// the other records keep their identities and order.
Result<RekeyPlan, RekeyError> rekeyHost(const KnownHostsDocument& document, const RekeyRequest& request);

} // namespace known_hosts_rekey
