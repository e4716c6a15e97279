#include "file_stamp.h"

#include <QCryptographicHash>

FileStamp FileStamp::of(const FileContent& content) {
    return FileStamp{true, content.metadata, QCryptographicHash::hash(content.bytes, QCryptographicHash::Sha256)};
}

bool FileStamp::hasSameContent(const FileStamp& other) const {
    if (exists != other.exists)
        return false;
    return !exists || (metadata.size == other.metadata.size && sha256 == other.sha256);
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
