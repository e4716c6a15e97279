// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// Key files as OpenSSH reads them: the permission rule ssh applies to a private key, the file format and
// whether it is protected by a passphrase (read from the file itself, so nothing ever asks for the
// passphrase), and the answers of ssh-keygen -l, ssh-add -l and ssh-keygen -L.
namespace keyfiles {

// sshkey_perm_ok(): a private key owned by the user must not be open to group or others, or ssh ignores it
// ("UNPROTECTED PRIVATE KEY FILE"). A key owned by someone else is not judged by its mode.
bool privateKeyModeAccepted(uint mode, uint owner, uint user);

// What is at a path, looked at without ever blocking: only a regular file within the size cap is read.
struct FileState {
    enum class Kind { Missing, Regular, Directory, Special, Unreadable, TooLarge };
    Kind kind = Kind::Missing;
    uint mode = 0; // the permission bits
    uint owner = 0;
    qint64 size = 0;
    QByteArray content; // Regular only
};
// Key files are a few kilobytes; this is far above the largest RSA key ssh-keygen makes.
constexpr qint64 kMaxKeyFileSize = 1024 * 1024;
FileState inspectFile(const QString& path, qint64 maxSize = kMaxKeyFileSize);

enum class Encryption { Unknown, None, Encrypted };
struct KeyFormat {
    enum class Kind { Unknown, OpenSSH, PEM, PKCS8, Public };
    Kind kind = Kind::Unknown;
    Encryption encryption = Encryption::Unknown;
    QString cipher; // OpenSSH format: the cipher name in the header ("none", "aes256-ctr")
};
// The format of a key file from its text: the OpenSSH "openssh-key-v1" header and its cipher name, a PEM
// block with "Proc-Type: 4,ENCRYPTED", PKCS#8 "ENCRYPTED PRIVATE KEY", or a one-line public key.
KeyFormat detectKeyFormat(QByteArrayView bytes);

// One line of `ssh-keygen -l` or `ssh-add -l`: "256 SHA256:… comment (ED25519)".
struct Fingerprint {
    int bits = 0;
    QString fingerprint; // "SHA256:…"
    QString comment;
    QString type; // "ED25519", "RSA", "ED25519-CERT"…

    bool operator==(const Fingerprint&) const = default;
};
std::optional<Fingerprint> parseFingerprintLine(QStringView line);

// What `ssh-keygen -L` says of a certificate, its times read as UTC (run it with TZ=UTC0).
struct Certificate {
    QString type; // "ssh-ed25519-cert-v01@openssh.com user certificate"
    QString keyId;
    QString signingCa;
    QStringList principals; // empty: any
    QDateTime validFrom;    // invalid: no lower bound
    QDateTime validTo;      // invalid: no upper bound

    bool expired(const QDateTime& now) const { return validTo.isValid() && now >= validTo; }
    bool notYetValid(const QDateTime& now) const { return validFrom.isValid() && now < validFrom; }
    bool operator==(const Certificate&) const = default;
};
std::optional<Certificate> parseCertificateListing(QStringView text);

// What the %-tokens of IdentityFile, CertificateFile and IdentityAgent stand for.
struct PathContext {
    QString homeDirectory;               // %d and "~"
    QString localUser;                   // %u
    QString uid;                         // %i
    QString localHost;                   // %l, with its domain; %L is its first label
    QString alias;                       // %n, the name given to ssh
    QString hostName;                    // %h
    QString remoteUser;                  // %r
    QString port;                        // %p
    QString hostKeyAlias;                // %k (the host name when empty)
    QHash<QString, QString> environment; // ${NAME}
};
// The path as ssh expands it: "~" and "~user", ${NAME}, then the %-tokens. Nothing when ssh would refuse
// it (an unknown token, an unset variable, an unterminated ${).
std::optional<QString> expandPath(const QString& value, const PathContext& context);

} // namespace keyfiles
