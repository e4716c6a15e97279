// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors
#include "ssh_host_key_warning.h"

#include <QRegularExpression>

namespace {

// ssh prints the fingerprint on the line after this one, or on the same line in older versions.
const QRegularExpression& fingerprintIntro() {
    // The pattern ends at "is" and is not tied to the end of the line, so the caller can go on
    // from capturedEnd() to look for a fingerprint behind it.
    static const QRegularExpression re(QStringLiteral("The fingerprint for the (\\S+) key sent by the remote host is"));
    return re;
}
const QRegularExpression& fingerprint() {
    // A SHA-256 digest is 32 bytes, which makes 43 base64 characters without padding; the fixed
    // count leaves the sentence's final "." out of the capture. The MD5 form is 16 pairs of hex
    // digits, each after a colon.
    static const QRegularExpression re(QStringLiteral("\\b((?:SHA256:[A-Za-z0-9+/]{43})|(?:MD5(?::[0-9a-f]{2}){16}))"));
    return re;
}
// "Offending ED25519 key in /home/u/.ssh/known_hosts:12"; the path may hold spaces and colons.
const QRegularExpression& offending() {
    static const QRegularExpression re(QStringLiteral("^\\s*Offending (\\S+) key in (.+):([0-9]+)\\s*$"));
    return re;
}
// The CheckHostIP form: "Offending key for IP in /home/u/.ssh/known_hosts:3".
const QRegularExpression& offendingIp() {
    static const QRegularExpression re(QStringLiteral("^\\s*Offending key for IP in (.+):([0-9]+)\\s*$"));
    return re;
}
const QRegularExpression& hostChanged() {
    static const QRegularExpression re(QStringLiteral("^\\s*Host key for (\\S+) has changed"));
    return re;
}
const QRegularExpression& removeWith() {
    static const QRegularExpression re(QStringLiteral("ssh-keygen -f \".*\" -R \"([^\"]+)\""));
    return re;
}
const QRegularExpression& noKeyKnown() {
    static const QRegularExpression re(QStringLiteral("^\\s*No (\\S+) host key is known for (\\S+) and"));
    return re;
}
const QRegularExpression& serverHostKey() {
    static const QRegularExpression re(QStringLiteral("Server host key: (\\S+) (SHA256:[A-Za-z0-9+/]{43})"));
    return re;
}

} // namespace

std::optional<SshHostKeyWarning> parseSshHostKeyWarning(QStringView text) {
    SshHostKeyWarning warning;
    bool found = false;
    bool expectFingerprint = false;
    qint64 ipLine = 0;
    QString ipFile;
    // The line views point into this copy, so it has to outlive the loop.
    const QString all = text.toString();
    for (QStringView line : QStringView(all).split(u'\n')) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        // The wait lasts for one line only. When that line holds no fingerprint it still goes
        // through the tests below, so an offending line in that place is not lost.
        if (expectFingerprint) {
            expectFingerprint = false;
            if (const QRegularExpressionMatch m = fingerprint().match(line); m.hasMatch()) {
                warning.offeredFingerprint = m.captured(1);
                found = true;
                continue;
            }
        }
        if (const QRegularExpressionMatch m = fingerprintIntro().match(line); m.hasMatch()) {
            warning.offeredKeyType = m.captured(1);
            warning.changed = true;
            const QRegularExpressionMatch f = fingerprint().match(line, m.capturedEnd());
            if (f.hasMatch()) {
                warning.offeredFingerprint = f.captured(1);
                found = true;
            } else {
                expectFingerprint = true;
            }
        } else if (const QRegularExpressionMatch m = offending().match(line); m.hasMatch()) {
            // The first offending line is the one ssh matched; later ones repeat for other names.
            if (warning.offendingLine == 0) {
                warning.offendingKeyType = m.captured(1);
                warning.offendingFile = m.captured(2);
                warning.offendingLine = m.captured(3).toLongLong();
            }
            warning.changed = true;
            found = true;
        } else if (const QRegularExpressionMatch m = offendingIp().match(line); m.hasMatch()) {
            // Kept aside until the loop ends, so that an entry found for the name wins in
            // whichever order the two lines come. This form leaves changed as it is.
            if (ipLine == 0) {
                ipFile = m.captured(1);
                ipLine = m.captured(2).toLongLong();
            }
            found = true;
        } else if (const QRegularExpressionMatch m = hostChanged().match(line); m.hasMatch()) {
            warning.hostName = m.captured(1);
            warning.changed = true;
        } else if (const QRegularExpressionMatch m = removeWith().match(line); m.hasMatch()) {
            if (warning.hostName.isEmpty())
                warning.hostName = m.captured(1);
        } else if (const QRegularExpressionMatch m = noKeyKnown().match(line); m.hasMatch()) {
            // An unknown key is not a changed one, so changed is not set here.
            warning.offeredKeyType = m.captured(1);
            warning.hostName = m.captured(2);
        } else if (const QRegularExpressionMatch m = serverHostKey().match(line); m.hasMatch()) {
            // A fallback that never replaces a fingerprint already read, while the main message
            // overwrites this one. The key type in the line, such as "ssh-ed25519", is not stored,
            // since offeredKeyType holds the spelling "ED25519".
            if (warning.offeredFingerprint.isEmpty())
                warning.offeredFingerprint = m.captured(2);
        }
    }
    if (warning.offendingLine == 0 && ipLine != 0) {
        warning.offendingFile = ipFile;
        warning.offendingLine = ipLine;
    }
    // A host name or the changed flag is not enough: "Host key for example.org has changed" on its
    // own gives nullopt.
    if (!found && warning.offeredFingerprint.isEmpty())
        return std::nullopt;
    return warning;
}
