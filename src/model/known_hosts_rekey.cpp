// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "known_hosts_rekey.h"

#include "known_hosts_keys.h"
#include "known_hosts_service.h"
#include "text.h"
#include "uuid.h"

#include <QCoreApplication>

#include <algorithm>

namespace known_hosts_rekey {

using namespace known_hosts_keys;

namespace {

// The plain public key of a key field, for comparing keys whatever the spelling of their type
// ("rsa-sha2-512" and "ssh-rsa" name the same RSA key).
std::optional<KeyInfo> keyOf(QStringView keyType, QStringView key) {
    const KeyResult result = inspectKey(keyType, key);
    // Whatever else inspectKey reports becomes "no key", so the reason is lost here. Callers
    // decide what that means: a stored, offered or revoked key that does not read is skipped,
    // while an accepted one ends rekeyHost with invalidKey.
    if (const KeyInfo* info = std::get_if<KeyInfo>(&result))
        return *info;
    return std::nullopt;
}

// Host keys ssh reads for the name: no marker, a line OpenSSH takes.
struct StoredKey {
    // Index into the document that was searched; it holds only as long as no record of that
    // document is inserted or removed.
    qsizetype recordIndex = 0;
    KnownHostEntry entry;
    KeyInfo info;
};

QList<StoredKey> storedKeysFor(const KnownHostsDocument& document, const QString& lookupName) {
    QList<StoredKey> keys;
    for (const HostEntryMatch& match : findHostEntries(document, lookupName)) {
        std::optional<KnownHostEntry> entry = document.records.entryAt(match.recordIndex);
        // Skipping marked lines here is what keeps @cert-authority and @revoked lines out of the
        // comparison and out of rekeyHost's removals.
        if (!entry || entry->marker)
            continue;
        if (std::optional<KeyInfo> info = keyOf(entry->keyType, entry->key))
            keys.append({match.recordIndex, std::move(*entry), std::move(*info)});
    }
    return keys;
}

// The name in the hosts field that is this very host (not a pattern that happens to cover it).
bool namesExactly(const QString& host, const QString& lookupName) {
    // A hashed name cannot be compared as text, so it is matched by hash, before the pattern test.
    if (host.startsWith(u"|1|") || host.startsWith(u"|2|"))
        return hashedHostNameMatches(host, lookupName);
    // A negation or pattern never counts as the name itself, even when it covers the host, so
    // rekeyHost leaves it in the line.
    if (host.startsWith(u'!') || host.contains(u'*') || host.contains(u'?'))
        return false;
    return text::equalsIgnoringCase(host, lookupName);
}

bool hasHashedHost(const QStringList& hosts) {
    return std::any_of(hosts.cbegin(), hosts.cend(),
                       [](const QString& h) { return h.startsWith(u"|1|") || h.startsWith(u"|2|"); });
}

} // namespace

QString RekeyError::description() const {
    switch (kind) {
    case Kind::noName:
        return QCoreApplication::translate("KnownHostsRekey", "No host name to write the key for.");
    case Kind::noKey:
        return QCoreApplication::translate("KnownHostsRekey", "The host offered no key to accept.");
    case Kind::invalidKey:
        return QCoreApplication::translate("KnownHostsRekey", "The offered key is not a valid key of its type.");
    case Kind::revoked:
        return QCoreApplication::translate("KnownHostsRekey",
                                           "The offered key is revoked for this host (@revoked on line %1): "
                                           "it was not accepted.")
            .arg(line);
    }
    return {};
}

// Collects the stored keys of all files first, then makes one pass over the offered keys and one
// over the stored keys whose type was not offered. Types are compared by blobType, so an offered
// "rsa-sha2-512" key meets a stored "ssh-rsa" one.
QList<KeyComparison> compareHostKeys(const QList<StoredFile>& files, const QString& lookupName,
                                     const QList<OfferedKey>& offered) {
    struct Located {
        // Points into the caller's `files`, which must stay unchanged until the rows are built.
        const StoredFile* file;
        StoredKey key;
    };
    QList<Located> stored;
    for (const StoredFile& file : files)
        for (StoredKey& key : storedKeysFor(file.document, lookupName))
            stored.append({&file, std::move(key)});

    QList<KeyComparison> rows;
    QStringList offeredTypes;
    for (const OfferedKey& key : offered) {
        const std::optional<KeyInfo> info = keyOf(key.keyType, key.key);
        if (!info)
            continue;
        offeredTypes.append(info->blobType);
        KeyComparison row{KeyVerdict::newType, key.keyType, info->displayType, info->bits, sha256Fingerprint(*info)};
        const Located* sameType = nullptr;
        for (const Located& s : stored) {
            if (s.key.info.blobType != info->blobType)
                continue;
            if (s.key.info.publicKeyBlob == info->publicKeyBlob) {
                sameType = &s;
                row.verdict = KeyVerdict::same;
                break;
            }
            if (!sameType) {
                sameType = &s;
                row.verdict = KeyVerdict::changed;
            }
        }
        if (sameType) {
            row.storedFingerprint = sha256Fingerprint(sameType->key.info);
            row.storedPath = sameType->file->path;
            row.storedLine = sameType->key.entry.lineNumber;
        }
        rows.append(row);
    }
    // Each stored key of such a type gets its own row, so an ECDSA key held on two lines gives two
    // rows.
    for (const Located& s : stored) {
        if (offeredTypes.contains(s.key.info.blobType))
            continue;
        rows.append({KeyVerdict::storedNotOffered,
                     s.key.entry.keyType,
                     s.key.info.displayType,
                     s.key.info.bits,
                     {},
                     sha256Fingerprint(s.key.info),
                     s.file->path,
                     s.key.entry.lineNumber});
    }
    return rows;
}

// Checks the request and the revoked keys before it edits anything, then narrows lines, removes
// lines and appends keys, in that order. Each edit's index counts on the steps before it, so the
// order of the phases is part of the result.
Result<RekeyPlan, RekeyError> rekeyHost(const KnownHostsDocument& document, const RekeyRequest& request) {
    if (text::trimmed(request.lookupName).isEmpty())
        return RekeyError{RekeyError::Kind::noName};
    if (request.accepted.isEmpty())
        return RekeyError{RekeyError::Kind::noKey};

    // Stays parallel to request.accepted, since one unreadable key ends the call; the append loop
    // uses the same index for both lists.
    QList<KeyInfo> accepted;
    for (const OfferedKey& key : request.accepted) {
        std::optional<KeyInfo> info = keyOf(key.keyType, key.key);
        if (!info)
            return RekeyError{RekeyError::Kind::invalidKey};
        accepted.append(std::move(*info));
    }
    // Accepted keys count as offered even when request.offered leaves them out; otherwise a stored
    // copy would be removed as stale and written anew.
    QList<QByteArray> offeredBlobs;
    for (const KeyInfo& info : accepted)
        offeredBlobs.append(info.publicKeyBlob);
    for (const OfferedKey& key : request.offered)
        if (const std::optional<KeyInfo> info = keyOf(key.keyType, key.key))
            offeredBlobs.append(info->publicKeyBlob);

    const KnownHostsService service;
    RekeyPlan plan{document, {}, {}, {}};
    // Edits go to the plan's copy only. `document` stays as it was, so the record indexes found in
    // it can be used throughout the loop below.
    KnownHostsRecords& records = plan.document.records;
    const QList<HostEntryMatch> matches = findHostEntries(document, request.lookupName);

    // ssh refuses a revoked key for the host whatever else the file says; so does this.
    for (const HostEntryMatch& match : matches) {
        const std::optional<KnownHostEntry> entry = document.records.entryAt(match.recordIndex);
        if (!entry || entry->marker != KnownHostMarker::revoked)
            continue;
        const std::optional<KeyInfo> revoked = keyOf(entry->keyType, entry->key);
        if (!revoked)
            continue;
        for (const KeyInfo& info : accepted)
            if (info.publicKeyBlob == revoked->publicKeyBlob)
                return RekeyError{RekeyError::Kind::revoked, entry->lineNumber};
    }

    QList<QByteArray> alreadyStored;
    QList<qsizetype> removals;
    for (const StoredKey& stored : storedKeysFor(document, request.lookupName)) {
        if (offeredBlobs.contains(stored.info.publicKeyBlob)) {
            alreadyStored.append(stored.info.publicKeyBlob);
            continue;
        }
        // For the name "web", a stale line for "web,db" is narrowed to "db", one for "web" alone
        // is removed, and one for "w*" keeps all its names and is only reported.
        QStringList rest;
        for (const QString& host : stored.entry.hosts)
            if (!namesExactly(host, request.lookupName))
                rest.append(host);
        const QString before = service.renderRecord(document.records.at(stored.recordIndex));
        if (rest.size() == stored.entry.hosts.size()) {
            plan.keptPatternLines.append(stored.entry.lineNumber);
        } else if (rest.isEmpty()) {
            // Removal waits until the loop is over: taking a record out now would shift the
            // indexes of those still to be replaced. A replacement moves nothing and can happen at
            // once.
            removals.append(stored.recordIndex);
            plan.changes.append({RekeyLineChange::Kind::removed, stored.entry.lineNumber, before, {}});
        } else {
            KnownHostsRecord record = document.records.recordAt(stored.recordIndex);
            KnownHostEntry narrowed = stored.entry;
            narrowed.hosts = rest;
            // The dropped name may have been the only hashed one, so the flag is worked out again
            // from the names left.
            narrowed.isHashed = hasHashedHost(rest);
            record.kind = narrowed;
            records.replace(stored.recordIndex, record);
            plan.edits.append({RekeyEdit::Kind::replace, stored.recordIndex, record});
            plan.changes.append(
                {RekeyLineChange::Kind::narrowed, stored.entry.lineNumber, before, service.renderRecord(record)});
        }
    }
    std::sort(removals.begin(), removals.end());
    // From the highest index down, so that each removal leaves the lower indexes valid: for
    // records 2 and 5, removing 5 first keeps 2 in place.
    for (auto i = removals.crbegin(); i != removals.crend(); ++i) {
        records.removeAt(*i);
        plan.edits.append({RekeyEdit::Kind::remove, *i, {}});
    }

    // ssh appends; a final line break stays the file's last character.
    qsizetype at = records.size();
    // Text that ends in a line break has a blank last record. New keys go before it: with an entry
    // and a blank, `at` goes from 2 to 1. Only one blank is stepped over.
    if (at > 0 && records.kindAt(at - 1) == KnownHostsLineKind::blank)
        --at;
    QList<QByteArray> written;
    for (qsizetype k = 0; k < accepted.size(); ++k) {
        const KeyInfo& info = accepted[k];
        // Compared by key blob, so one RSA key accepted under two type spellings is written once,
        // with the first spelling.
        if (alreadyStored.contains(info.publicKeyBlob) || written.contains(info.publicKeyBlob))
            continue;
        written.append(info.publicKeyBlob);
        KnownHostEntry entry;
        entry.id = newUuid();
        entry.hosts = {request.hashNames ? (request.salt.isEmpty() ? hashHostName(request.lookupName)
                                                                   : hashHostName(request.lookupName, request.salt))
                                         : request.lookupName};
        entry.isHashed = request.hashNames;
        entry.keyType = request.accepted[k].keyType;
        entry.key = request.accepted[k].key;
        entry.lineNumber = at + 1;
        const KnownHostsRecord record{newUuid(), entry};
        records.insert(at, record);
        plan.edits.append({RekeyEdit::Kind::insert, at, record});
        plan.changes.append({RekeyLineChange::Kind::added, at + 1, {}, service.renderRecord(record)});
        // Keeps the keys in the order they were accepted and the blank record behind them.
        ++at;
    }
    // A file that was empty gets its final line break, as ssh writes it.
    if (at == records.size() && !written.isEmpty()) {
        // Also reached when the last record was not blank, so a file without a final line break
        // gains one. Rendering puts line ends between records, which is why an empty last record
        // yields that break.
        const KnownHostsRecord blank{newUuid(), KnownHostsBlankLine{}};
        records.append(blank);
        plan.edits.append({RekeyEdit::Kind::insert, at, blank});
    }
    return plan;
}

} // namespace known_hosts_rekey
