// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "file_stamp.h"

#include <QCryptographicHash>
#include <QtConcurrent/QtConcurrentRun>

#include <openssl/evp.h>

namespace {

// Qt 6.4's own SHA-256 runs at about a tenth of libcrypto's speed, and every load and save hashes the
// whole file (twice per save: the disk before, the read-back after).
QByteArray sha256Of(const QByteArray& bytes) {
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (EVP_Digest(bytes.constData(), size_t(bytes.size()), reinterpret_cast<unsigned char*>(digest.data()), &length,
                   EVP_sha256(), nullptr) != 1)
        return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    digest.resize(int(length));
    return digest;
}

} // namespace

FileStamp FileStamp::of(const FileContent& content) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.metadata = content.metadata;
    stamp.m_sha256 = QtFuture::makeReadyFuture(sha256Of(content.bytes));
    return stamp;
}

FileStamp FileStamp::hashed(const FileMetadata& metadata, const QByteArray& sha256) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.metadata = metadata;
    stamp.m_sha256 = QtFuture::makeReadyFuture(sha256);
    return stamp;
}

// Should libcrypto fail (it does not for SHA-256 short of running out of memory), Qt's hash takes over
// from the start: the result is the same digest either way.
FileStamp::Sha256::Sha256() : m_context(EVP_MD_CTX_new()) {
    if (m_context && EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1) {
        EVP_MD_CTX_free(m_context);
        m_context = nullptr;
    }
    if (!m_context)
        m_fallback.emplace(QCryptographicHash::Sha256);
}

FileStamp::Sha256::~Sha256() {
    EVP_MD_CTX_free(m_context);
}

void FileStamp::Sha256::add(QByteArrayView bytes) {
    if (m_context)
        EVP_DigestUpdate(m_context, bytes.data(), size_t(bytes.size()));
    else
        m_fallback->addData(bytes);
}

QByteArray FileStamp::Sha256::result() {
    if (!m_context)
        return m_fallback->result();
    QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context, reinterpret_cast<unsigned char*>(digest.data()), &length);
    digest.resize(int(length));
    return digest;
}

FileStamp FileStamp::deferred(const FileContent& content) {
    FileStamp stamp;
    stamp.exists = true;
    stamp.metadata = content.metadata;
    stamp.m_sha256 = QtConcurrent::run([bytes = content.bytes] { return sha256Of(bytes); });
    return stamp;
}

QByteArray FileStamp::sha256() const {
    return exists && m_sha256.isValid() ? m_sha256.result() : QByteArray();
}

bool FileStamp::hasSameContent(const FileStamp& other) const {
    if (exists != other.exists)
        return false;
    // Sizes first: a file that grew or shrank needs no hash to tell.
    return !exists || (metadata.size == other.metadata.size && sha256() == other.sha256());
}

bool FileStamp::operator==(const FileStamp& other) const {
    return exists == other.exists && metadata == other.metadata && sha256() == other.sha256();
}

bool FileStamp::hasSameMetadata(const FileMetadata& current) const {
    return exists && metadata == current;
}

std::optional<QString> appendedLines(const QString& loaded, const QString& disk) {
    qsizetype start = loaded.size();
    if (!loaded.isEmpty() && !loaded.endsWith(u'\n')) {
        if (disk.size() <= start || disk.at(start) != u'\n')
            return std::nullopt;
        ++start;
    }
    if (disk.size() <= start || !disk.startsWith(loaded))
        return std::nullopt;
    return disk.mid(start);
}
