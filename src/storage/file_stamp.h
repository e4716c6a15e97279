// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#pragma once

#include "file_manager.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QFuture>
#include <QString>

#include <optional>

// What a file held when it was read or written: enough to tell later whether someone else has
// written it since. Two stamps are the same content when both are absent, or both hold the same
// bytes (size and SHA-256); metadata alone (a touch, a rewrite with the same text) is no change.
struct FileStamp {
    bool exists = false;
    FileMetadata metadata;

    // The stamp of a file that is not there.
    static FileStamp absent() { return FileStamp{}; }
    // The stamp of bytes read together with their metadata.
    static FileStamp of(const FileContent& content);
    // The same stamp, its hash taken on a pool thread from the bytes already read: a load does not
    // wait for it, only the first comparison that needs it does (and runs it itself if it has not
    // started yet). The bytes are shared, not copied, until the hash is done.
    static FileStamp deferred(const FileContent& content);

    // The stamp of bytes that were hashed as they were read (see Sha256).
    static FileStamp hashed(const FileMetadata& metadata, const QByteArray& sha256);

    // A SHA-256 taken piece by piece, for bytes that are never held whole.
    class Sha256 {
    public:
        Sha256();
        ~Sha256();
        Sha256(const Sha256&) = delete;
        Sha256& operator=(const Sha256&) = delete;
        void add(QByteArrayView bytes);
        QByteArray result();

    private:
        struct evp_md_ctx_st* m_context;
        std::optional<QCryptographicHash> m_fallback;
    };

    // Of the file's bytes; empty when the file does not exist. Waits for a deferred hash.
    QByteArray sha256() const;

    bool hasSameContent(const FileStamp& other) const;
    // Cheap check without reading the file (for a watcher): same inode, size and modification time.
    // A true answer may still hide a same-size rewrite within the clock's resolution, so writes
    // always compare content.
    bool hasSameMetadata(const FileMetadata& current) const;

    bool operator==(const FileStamp& other) const;

private:
    QFuture<QByteArray> m_sha256; // not valid when the file does not exist
};

// When `disk` is `loaded` with whole lines added at its end (what ssh does to known_hosts after a
// first connection), the added text; otherwise nothing (also when the two are equal). If `loaded`
// ended without a line break, the writer must have added one first; that break is not part of the
// result, so the result is exactly the lines to add to the loaded document.
std::optional<QString> appendedLines(const QString& loaded, const QString& disk);
