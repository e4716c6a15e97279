// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// What ssh's "REMOTE HOST IDENTIFICATION HAS CHANGED" message (and the shorter "Host key verification
// failed" forms) says, read from the text a user pastes or from ssh's own error output.
struct SshHostKeyWarning {
    QString hostName;           // the name ssh looked up: "[10.0.0.5]:2222", "git.example.org"; may be empty
    QString offeredKeyType;     // as ssh prints it: "ED25519", "ECDSA", "RSA"
    QString offeredFingerprint; // "SHA256:…" (or "MD5:…" when ssh was told to), without the final "."
    QString offendingKeyType;   // the stored key's type, as ssh prints it
    QString offendingFile;      // the known_hosts file ssh names
    qint64 offendingLine = 0;   // 1-based, 0 when the text names none
    bool changed = false;       // the text says the key changed (not only that it is unknown)

    bool operator==(const SshHostKeyWarning&) const = default;
};

// Reads the parts of the message that are there, in any order, whatever surrounds them (prompts, CR LF,
// indentation, ssh's "-v" lines). None when the text holds neither an offending key nor a fingerprint.
std::optional<SshHostKeyWarning> parseSshHostKeyWarning(QStringView text);
