// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_generator.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

#include <array>
#include <random>

namespace {

// Produces known_hosts text with a random but seeded mix of line shapes, key types and trailing
// words. generateKnownHosts makes one pass over the entries and takes its choices from a single
// Writer, whose helpers share one mt19937. Adding, dropping or moving a draw therefore changes the
// bytes that come after it. The final entry is kept out of part of the mix, so that it is an
// active hashed line for probeHost.
class Writer {
public:
    explicit Writer(quint32 seed) : m_random(seed) {}

    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }

    QByteArray randomBytes(int n) {
        QByteArray bytes(n, Qt::Uninitialized);
        for (char& b : bytes)
            b = char(below(256));
        return bytes;
    }

    // An SSH wire-format key blob: a string with the type, then the type's public fields.
    QByteArray keyBlob(const QByteArray& type) {
        // For ssh-ed25519 the blob comes to 4 + 11 + 4 + 32 = 51 bytes, or 68 characters of
        // base64.
        QByteArray blob = sshString(type);
        if (type == "ssh-ed25519") {
            blob += sshString(randomBytes(32));
        } else if (type == "ecdsa-sha2-nistp256") {
            blob += sshString("nistp256");
            // 0x04 marks an uncompressed point; the 64 random bytes fill the places of X and Y and
            // need not lie on the curve.
            blob += sshString('\x04' + randomBytes(64));
        } else {
            blob += sshString(QByteArray::fromHex("010001"));
            // The leading zero byte keeps the modulus positive: an SSH mpint whose top bit is set
            // reads as negative.
            blob += sshString('\0' + randomBytes(384)); // 3072-bit modulus
        }
        return blob.toBase64();
    }

    QByteArray hashedHost(const QByteArray& host) {
        const QByteArray salt = randomBytes(20);
        // The host name is the message and the salt is the HMAC key, in that argument order.
        const QByteArray hash = QMessageAuthenticationCode::hash(host, salt, QCryptographicHash::Sha1);
        return "|1|" + salt.toBase64() + '|' + hash.toBase64();
    }

private:
    static QByteArray sshString(const QByteArray& value) {
        QByteArray out(4, '\0');
        const quint32 n = quint32(value.size());
        // The length goes out high byte first: 32 becomes 00 00 00 20 in hex.
        out[0] = char(n >> 24);
        out[1] = char(n >> 16);
        out[2] = char(n >> 8);
        out[3] = char(n);
        return out + value;
    }

    std::mt19937 m_random;
};

const std::array<const char*, 8> domains{"example.com",     "corp.example",  "lab.example.org",  "cloud.example.net",
                                         "eu-west.example", "build.example", "internal.example", "git.example"};
const std::array<const char*, 12> words{"deploy", "user@laptop", "old",  "rotated", "ci",     "backup",
                                        "jump",   "replaced",    "2019", "Zoë's",   "server", "staging"};

} // namespace

GeneratedKnownHosts generateKnownHosts(const KnownHostsGeneratorOptions& options) {
    Writer w(options.seed);
    GeneratedKnownHosts out;
    out.text.reserve(qsizetype(options.entries) * 260);
    out.probeHost = QStringLiteral("probe.known-hosts.test");

    for (int i = 0; i < options.entries; ++i) {
        if (i > 0 && i % 997 == 0)
            out.text += "\n# --- " + QByteArray(domains[size_t(w.below(int(domains.size())))]) + " ---\n";

        const bool last = i == options.entries - 1;
        const QByteArray domain = domains[size_t(w.below(int(domains.size())))];
        const QByteArray name = "host-" + QByteArray::number(i) + '.' + domain;
        const QByteArray ip = QByteArray::number(10 + w.below(200)) + '.' + QByteArray::number(w.below(256)) + '.' +
                              QByteArray::number(w.below(256)) + '.' + QByteArray::number(1 + w.below(254));

        QByteArray line;
        // One draw from 0 to 99 is cut at 3, 5, 55, 75 and 88, so about half the entries are
        // hashed. The last entry fails the first two tests whatever it drew and lands in the
        // hashed branch.
        const int shape = w.below(100);
        if (!last && shape < 3) {
            line = "@cert-authority *." + domain;
        } else if (!last && shape < 5) {
            line = "@revoked " + name;
        } else if (last || shape < 55) {
            line = w.hashedHost(last ? out.probeHost.toUtf8() : name);
        } else if (shape < 75) {
            line = name + ',' + ip;
        } else if (shape < 88) {
            const QByteArray port = QByteArray::number(1024 + w.below(60000));
            line = '[' + name + "]:" + port + ",[" + ip + "]:" + port;
        } else {
            line = name;
        }

        const int kind = w.below(100);
        const QByteArray type = kind < 55 ? "ssh-ed25519" : kind < 80 ? "ecdsa-sha2-nistp256" : "ssh-rsa";
        line += ' ' + type + ' ' + w.keyBlob(type);
        if (w.chance(30)) {
            const int n = 1 + w.below(3);
            for (int k = 0; k < n; ++k)
                line += ' ' + QByteArray(words[size_t(w.below(int(words.size())))]);
        }
        // Commenting out the last line would hide the probe host from a lookup.
        if (!last && w.chance(5))
            line = "# " + line;
        out.text += line;
        out.text += '\n';
    }
    return out;
}
