// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "key_files.h"

#include <QCryptographicHash>
#include <QFile>
#include <QRegularExpression>
#include <QTimeZone>

#include <cerrno>

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace keyfiles {

bool privateKeyModeAccepted(uint mode, uint owner, uint user) {
    return owner != user || (mode & 077) == 0;
}

FileState inspectFile(const QString& path, qint64 maxSize) {
    FileState state;
    const QByteArray name = QFile::encodeName(path);
    struct stat facts {};
    if (::stat(name.constData(), &facts) != 0) {
        state.kind = errno == ENOENT || errno == ENOTDIR ? FileState::Kind::Missing : FileState::Kind::Unreadable;
        return state;
    }
    state.mode = facts.st_mode & 07777;
    state.owner = facts.st_uid;
    state.size = facts.st_size;
    if (S_ISDIR(facts.st_mode)) {
        state.kind = FileState::Kind::Directory;
        return state;
    }
    if (!S_ISREG(facts.st_mode)) {
        state.kind = FileState::Kind::Special;
        return state;
    }
    if (facts.st_size > maxSize) {
        state.kind = FileState::Kind::TooLarge;
        return state;
    }
    // Non-blocking, and checked again once open: the path may have become a FIFO in between.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        state.kind = FileState::Kind::Unreadable;
        return state;
    }
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
        ::close(fd);
        state.kind = S_ISDIR(opened.st_mode) ? FileState::Kind::Directory : FileState::Kind::Special;
        return state;
    }
    QByteArray content;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            state.kind = FileState::Kind::Unreadable;
            return state;
        }
        if (n == 0)
            break;
        content.append(buffer, n);
        if (content.size() > maxSize) {
            ::close(fd);
            state.kind = FileState::Kind::TooLarge;
            return state;
        }
    }
    ::close(fd);
    state.kind = FileState::Kind::Regular;
    state.content = std::move(content);
    return state;
}

namespace {

// The body of a PEM-style armour: the base64 between the BEGIN and END lines, header lines left out.
QByteArray armouredBody(QByteArrayView bytes, QByteArrayView begin) {
    const qsizetype start = bytes.indexOf(begin);
    if (start < 0)
        return {};
    qsizetype from = bytes.indexOf('\n', start);
    if (from < 0)
        return {};
    const qsizetype end = bytes.indexOf("-----END", from);
    QByteArray body;
    for (const QByteArray& line :
         bytes.sliced(from + 1, (end < 0 ? bytes.size() : end) - from - 1).toByteArray().split('\n'))
        if (!line.contains(':'))
            body.append(line.trimmed());
    return body;
}

} // namespace

KeyFormat detectKeyFormat(QByteArrayView bytes) {
    KeyFormat format;
    if (bytes.contains("-----BEGIN OPENSSH PRIVATE KEY-----")) {
        format.kind = KeyFormat::Kind::OpenSSH;
        // "openssh-key-v1\0", then the cipher name as a string: a 32-bit big-endian length and its bytes.
        const QByteArray blob = QByteArray::fromBase64(armouredBody(bytes, "-----BEGIN OPENSSH PRIVATE KEY-----"));
        static constexpr QByteArrayView magic("openssh-key-v1\0", 15);
        if (blob.size() < magic.size() + 4 || !QByteArrayView(blob).startsWith(magic))
            return format;
        const auto* p = reinterpret_cast<const uchar*>(blob.constData()) + magic.size();
        const quint32 length = quint32(p[0]) << 24 | quint32(p[1]) << 16 | quint32(p[2]) << 8 | quint32(p[3]);
        if (length > 64 || magic.size() + 4 + qsizetype(length) > blob.size())
            return format;
        format.cipher = QString::fromLatin1(blob.constData() + magic.size() + 4, qsizetype(length));
        format.encryption = format.cipher == u"none" ? Encryption::None : Encryption::Encrypted;
        return format;
    }
    if (bytes.contains("-----BEGIN ENCRYPTED PRIVATE KEY-----")) {
        format.kind = KeyFormat::Kind::PKCS8;
        format.encryption = Encryption::Encrypted;
        return format;
    }
    if (bytes.contains("-----BEGIN PRIVATE KEY-----")) {
        format.kind = KeyFormat::Kind::PKCS8;
        format.encryption = Encryption::None;
        return format;
    }
    static const QRegularExpression pem(u"-----BEGIN (RSA|DSA|EC) PRIVATE KEY-----"_qs);
    const QString text = QString::fromLatin1(bytes.first(std::min<qsizetype>(bytes.size(), 8192)));
    if (pem.match(text).hasMatch()) {
        format.kind = KeyFormat::Kind::PEM;
        format.encryption = text.contains(u"Proc-Type: 4,ENCRYPTED") ? Encryption::Encrypted : Encryption::None;
        return format;
    }
    static const QRegularExpression publicLine(u"^\\s*(ssh-|ecdsa-|sk-)[A-Za-z0-9@.-]+ [A-Za-z0-9+/]+=*"_qs);
    if (publicLine.match(text).hasMatch())
        format.kind = KeyFormat::Kind::Public;
    return format;
}

std::optional<Fingerprint> parseFingerprintLine(QStringView line) {
    static const QRegularExpression form(u"^(\\d+) (\\S+:\\S+) ?(.*?) \\(([A-Z0-9-]+)\\)\\s*$"_qs);
    const auto m = form.match(line.toString());
    if (!m.hasMatch())
        return std::nullopt;
    return Fingerprint{m.captured(1).toInt(), m.captured(2), m.captured(3), m.captured(4)};
}

namespace {

QDateTime utcTime(QStringView text) {
    QDateTime time = QDateTime::fromString(text.toString(), Qt::ISODate);
    if (time.isValid())
        time.setTimeZone(QTimeZone::utc());
    return time;
}

} // namespace

std::optional<Certificate> parseCertificateListing(QStringView text) {
    Certificate certificate;
    bool typed = false;
    bool inPrincipals = false;
    for (QStringView raw : text.split(u'\n')) {
        const QStringView line = raw.trimmed();
        if (inPrincipals) {
            if (raw.startsWith(QStringLiteral("                ")) && !line.isEmpty()) {
                certificate.principals.append(line.toString());
                continue;
            }
            inPrincipals = false;
        }
        if (line.startsWith(u"Type: ")) {
            certificate.type = line.sliced(6).toString();
            typed = certificate.type.contains(u"certificate");
        } else if (line.startsWith(u"Key ID: ")) {
            certificate.keyId = line.sliced(8).toString();
            if (certificate.keyId.size() >= 2 && certificate.keyId.startsWith(u'"') && certificate.keyId.endsWith(u'"'))
                certificate.keyId = certificate.keyId.mid(1, certificate.keyId.size() - 2);
        } else if (line.startsWith(u"Signing CA: ")) {
            certificate.signingCa = line.sliced(12).toString();
        } else if (line.startsWith(u"Valid: ")) {
            const QStringView valid = line.sliced(7);
            if (valid.startsWith(u"from ")) {
                const qsizetype to = valid.indexOf(u" to ");
                if (to < 0)
                    return std::nullopt;
                certificate.validFrom = utcTime(valid.sliced(5, to - 5));
                certificate.validTo = utcTime(valid.sliced(to + 4));
                if (!certificate.validFrom.isValid() || !certificate.validTo.isValid())
                    return std::nullopt;
            } else if (valid.startsWith(u"after ")) {
                certificate.validFrom = utcTime(valid.sliced(6));
            } else if (valid.startsWith(u"before ")) {
                certificate.validTo = utcTime(valid.sliced(7));
            } else if (valid != u"forever") {
                return std::nullopt;
            }
        } else if (line.startsWith(u"Principals:")) {
            inPrincipals = line.sliced(11).trimmed().isEmpty();
        }
    }
    if (!typed)
        return std::nullopt;
    return certificate;
}

namespace {

std::optional<QString> expandTilde(const QString& value, const QString& home) {
    if (!value.startsWith(u'~'))
        return value;
    const qsizetype slash = value.indexOf(u'/');
    const QString user = value.mid(1, slash < 0 ? -1 : slash - 1);
    QString base = home;
    if (!user.isEmpty()) {
        const struct passwd* entry = ::getpwnam(user.toLocal8Bit().constData());
        if (!entry)
            return std::nullopt;
        base = QFile::decodeName(entry->pw_dir);
    }
    if (slash < 0)
        return base;
    if (base.endsWith(u'/'))
        base.chop(1);
    return base + value.mid(slash);
}

std::optional<QString> expandEnvironment(const QString& value, const QHash<QString, QString>& environment) {
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == u'$' && i + 1 < value.size() && value[i + 1] == u'{') {
            const qsizetype close = value.indexOf(u'}', i + 2);
            if (close < 0)
                return std::nullopt;
            const QString name = value.mid(i + 2, close - i - 2);
            const auto found = environment.find(name);
            if (name.isEmpty() || found == environment.end())
                return std::nullopt;
            out += *found;
            i = close;
        } else {
            out += value[i];
        }
    }
    return out;
}

} // namespace

std::optional<QString> expandPath(const QString& value, const PathContext& context) {
    // ssh expands ${NAME} and the %-tokens first and "~" last, on the result. The tokens are OpenSSH
    // 9.2's: %j (and %C over it) came later.
    const auto withEnvironment = expandEnvironment(value, context.environment);
    if (!withEnvironment)
        return std::nullopt;
    const QString& text = *withEnvironment;
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'%') {
            out += text[i];
            continue;
        }
        if (++i >= text.size())
            return std::nullopt;
        switch (text[i].unicode()) {
        case '%':
            out += u'%';
            break;
        case 'd':
            out += context.homeDirectory;
            break;
        case 'u':
            out += context.localUser;
            break;
        case 'i':
            out += context.uid;
            break;
        case 'l':
            out += context.localHost;
            break;
        case 'L':
            out += context.localHost.section(u'.', 0, 0);
            break;
        case 'n':
            out += context.alias;
            break;
        case 'h':
            out += context.hostName;
            break;
        case 'r':
            out += context.remoteUser;
            break;
        case 'p':
            out += context.port;
            break;
        case 'k':
            out += context.hostKeyAlias.isEmpty() ? context.hostName : context.hostKeyAlias;
            break;
        case 'C': {
            out += QString::fromLatin1(
                QCryptographicHash::hash(
                    (context.localHost + context.hostName + context.port + context.remoteUser).toUtf8(),
                    QCryptographicHash::Sha1)
                    .toHex());
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return expandTilde(out, context.homeDirectory);
}

} // namespace keyfiles
