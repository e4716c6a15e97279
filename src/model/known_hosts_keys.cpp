// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "known_hosts_keys.h"

#include "host_rules.h"
#include "text.h"

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/obj_mac.h>
#include <openssl/rand.h>

#include <array>
#include <cstring>
#include <memory>

using namespace Qt::StringLiterals;

namespace known_hosts_keys {

namespace {

// ---- Key types as OpenSSH names them ----------------------------------------------------------

enum class Algorithm { rsa, dsa, ecdsa, ed25519, ecdsaSk, ed25519Sk };

// One row of the type tables below. The rows are constants that last as long as the program, so
// the pointers the lookups return can be kept and compared freely.
struct KeyType {
    const char* name;
    Algorithm algorithm;
    bool certificate;
    int curveBits;         // ECDSA: 256, 384 or 521; 0 otherwise
    const char* plainName; // the type string of the key a certificate certifies
    const char* display;   // what ssh-keygen -l shows in parentheses
};

// Only the canonical names appear inside blobs.
constexpr std::array blobTypes{
    KeyType{"ssh-ed25519", Algorithm::ed25519, false, 0, "ssh-ed25519", "ED25519"},
    KeyType{"ssh-ed25519-cert-v01@openssh.com", Algorithm::ed25519, true, 0, "ssh-ed25519", "ED25519-CERT"},
    KeyType{"sk-ssh-ed25519@openssh.com", Algorithm::ed25519Sk, false, 0, "sk-ssh-ed25519@openssh.com", "ED25519-SK"},
    KeyType{"sk-ssh-ed25519-cert-v01@openssh.com", Algorithm::ed25519Sk, true, 0, "sk-ssh-ed25519@openssh.com",
            "ED25519-SK-CERT"},
    KeyType{"ssh-rsa", Algorithm::rsa, false, 0, "ssh-rsa", "RSA"},
    KeyType{"ssh-rsa-cert-v01@openssh.com", Algorithm::rsa, true, 0, "ssh-rsa", "RSA-CERT"},
    KeyType{"ssh-dss", Algorithm::dsa, false, 0, "ssh-dss", "DSA"},
    KeyType{"ssh-dss-cert-v01@openssh.com", Algorithm::dsa, true, 0, "ssh-dss", "DSA-CERT"},
    KeyType{"ecdsa-sha2-nistp256", Algorithm::ecdsa, false, 256, "ecdsa-sha2-nistp256", "ECDSA"},
    KeyType{"ecdsa-sha2-nistp384", Algorithm::ecdsa, false, 384, "ecdsa-sha2-nistp384", "ECDSA"},
    KeyType{"ecdsa-sha2-nistp521", Algorithm::ecdsa, false, 521, "ecdsa-sha2-nistp521", "ECDSA"},
    KeyType{"ecdsa-sha2-nistp256-cert-v01@openssh.com", Algorithm::ecdsa, true, 256, "ecdsa-sha2-nistp256",
            "ECDSA-CERT"},
    KeyType{"ecdsa-sha2-nistp384-cert-v01@openssh.com", Algorithm::ecdsa, true, 384, "ecdsa-sha2-nistp384",
            "ECDSA-CERT"},
    KeyType{"ecdsa-sha2-nistp521-cert-v01@openssh.com", Algorithm::ecdsa, true, 521, "ecdsa-sha2-nistp521",
            "ECDSA-CERT"},
    KeyType{"sk-ecdsa-sha2-nistp256@openssh.com", Algorithm::ecdsaSk, false, 256, "sk-ecdsa-sha2-nistp256@openssh.com",
            "ECDSA-SK"},
    KeyType{"sk-ecdsa-sha2-nistp256-cert-v01@openssh.com", Algorithm::ecdsaSk, true, 256,
            "sk-ecdsa-sha2-nistp256@openssh.com", "ECDSA-SK-CERT"},
};

// The signature-algorithm names that OpenSSH also accepts in the key-type field of an RSA key.
constexpr std::array rsaSignatureTypes{
    KeyType{"rsa-sha2-256", Algorithm::rsa, false, 0, "ssh-rsa", "RSA"},
    KeyType{"rsa-sha2-512", Algorithm::rsa, false, 0, "ssh-rsa", "RSA"},
    KeyType{"rsa-sha2-256-cert-v01@openssh.com", Algorithm::rsa, true, 0, "ssh-rsa", "RSA-CERT"},
    KeyType{"rsa-sha2-512-cert-v01@openssh.com", Algorithm::rsa, true, 0, "ssh-rsa", "RSA-CERT"},
};

// Searches blobTypes alone, by exact spelling. A blob that calls itself "rsa-sha2-256" therefore
// gives null, and inspectBlob reports an unknown type.
const KeyType* blobTypeNamed(QByteArrayView name) {
    for (const KeyType& type : blobTypes)
        if (name == type.name)
            return &type;
    return nullptr;
}

// The key-type field as OpenSSH's key reader takes it: full names only.
const KeyType* fieldTypeNamed(QStringView name) {
    for (const KeyType& type : blobTypes)
        if (name == QLatin1StringView(type.name))
            return &type;
    // These rows carry Algorithm::rsa like "ssh-rsa" itself, so sameKeyKind can pair such a field
    // with the "ssh-rsa" inside the blob.
    for (const KeyType& type : rsaSignatureTypes)
        if (name == QLatin1StringView(type.name))
            return &type;
    return nullptr;
}

// OpenSSH's host-file scanner (ssh-keygen -F / -R) is more lenient than its key reader: it also takes
// the short names of plain key types, in any case.
bool scannerKnowsKeyType(QStringView name) {
    // Only names of 2 to 127 characters go on to the tables.
    if (name.size() <= 1 || name.size() >= 128)
        return false;
    if (fieldTypeNamed(name))
        return true;
    for (const char* shortName : {"RSA", "DSA", "ECDSA", "ED25519", "ECDSA-SK", "ED25519-SK"})
        if (name.compare(QLatin1StringView(shortName), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// Compares properties rather than names: "rsa-sha2-512" and "ssh-rsa" are the same kind, while
// nistp256 and nistp384 differ in curveBits, and a certificate differs from its plain key.
bool sameKeyKind(const KeyType& a, const KeyType& b) {
    return a.algorithm == b.algorithm && a.certificate == b.certificate && a.curveBits == b.curveBits;
}

// ---- libcrypto objects, made once per thread ---------------------------------------------------

// Fetching an algorithm or building a curve costs far more than hashing a key or a host name, and a
// search runs one of those per entry. Each thread keeps its own set, so no object is shared.
class Crypto {
public:
    // The set is built at a thread's first call and freed when that thread ends, so neither the
    // reference nor a pointer obtained through it may be passed to another thread.
    static Crypto& forThisThread() {
        thread_local Crypto crypto;
        return crypto;
    }

    // Null when the fetch failed; digest() tests for that.
    const EVP_MD* sha256() const { return m_sha256.get(); }
    const EVP_MD* md5() const { return m_md5.get(); }

    // Builds a curve at its first use and keeps it. `bits` must be 256, 384 or 521, since any
    // other value lands in the slot for 521. A failure gives null and leaves the slot empty, so
    // the next call tries again.
    const EC_GROUP* curve(int bits) {
        const int index = bits == 256 ? 0 : bits == 384 ? 1 : 2;
        if (!m_curves[index]) {
            const int nid = bits == 256 ? NID_X9_62_prime256v1 : bits == 384 ? NID_secp384r1 : NID_secp521r1;
            m_curves[index].reset(EC_GROUP_new_by_curve_name(nid));
        }
        return m_curves[index].get();
    }

    // Scratch space for curve arithmetic, null if it could not be allocated; validatePoint checks
    // for that.
    BN_CTX* numbers() const { return m_numbers.get(); }

    // HMAC-SHA1 keyed with `key` into `out`; false on failure. Made of two SHA-1 digests (RFC 2104)
    // rather than with EVP_MAC: a host-name search runs one HMAC per hashed entry, each keyed with its
    // own salt, and setting a key into an EVP_MAC context costs several times the four SHA-1 blocks
    // of a short name.
    bool hmacSha1(QByteArrayView key, QByteArrayView data, std::array<uchar, EVP_MAX_MD_SIZE>& out) {
        // The constructor does not report a failed fetch or allocation, so it shows up here as a
        // failed HMAC.
        if (!m_sha1 || !m_context)
            return false;
        constexpr size_t blockSize = 64; // SHA-1's
        // Zero-filled because HMAC extends a short key with zeros to a full block: a 20-byte salt
        // leaves 44 zero bytes.
        std::array<uchar, blockSize> pad{};
        if (size_t(key.size()) > blockSize) {
            // A key longer than a block is replaced by its digest.
            unsigned int length = 0;
            if (!digestInto(key, pad.data(), length))
                return false;
        } else if (!key.isEmpty()) {
            // The test for an empty key avoids calling memcpy with the null pointer an empty view
            // may hold.
            std::memcpy(pad.data(), key.data(), size_t(key.size()));
        }
        for (uchar& b : pad)
            b ^= 0x36;
        std::array<uchar, EVP_MAX_MD_SIZE> inner;
        unsigned int innerLength = 0;
        // The inner digest covers the key block XORed with 0x36, followed by the data.
        // EVP_DigestInit_ex2 starts the shared context afresh, so nothing of an earlier digest
        // remains.
        bool ok = EVP_DigestInit_ex2(m_context.get(), m_sha1.get(), nullptr) == 1 &&
                  EVP_DigestUpdate(m_context.get(), pad.data(), pad.size()) == 1 &&
                  EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size())) == 1 &&
                  EVP_DigestFinal_ex(m_context.get(), inner.data(), &innerLength) == 1;
        // Undoes the first mask and applies the second in one step, with no other copy of the key.
        // A key byte 0x41 became 0x77 above; XORed with 0x6a it is 0x1d, the same as 0x41 ^ 0x5c.
        for (uchar& b : pad)
            b ^= 0x36 ^ 0x5c;
        unsigned int length = 0;
        // The outer digest is skipped when the inner one failed. The length is checked because
        // callers read exactly the first 20 bytes of `out`.
        ok = ok && EVP_DigestInit_ex2(m_context.get(), m_sha1.get(), nullptr) == 1 &&
             EVP_DigestUpdate(m_context.get(), pad.data(), pad.size()) == 1 &&
             EVP_DigestUpdate(m_context.get(), inner.data(), innerLength) == 1 &&
             EVP_DigestFinal_ex(m_context.get(), out.data(), &length) == 1 && length == 20;
        // The pad still holds the key under a known mask, so it is wiped before returning, whether
        // the two digests succeeded or not.
        OPENSSL_cleanse(pad.data(), pad.size());
        return ok;
    }

private:
    Crypto() {
        // Worker threads may end after exit() has begun; without this, libcrypto's exit handler could
        // free its tables before such a thread releases the objects below.
        OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr);
        m_sha1.reset(EVP_MD_fetch(nullptr, "SHA1", nullptr));
        m_context.reset(EVP_MD_CTX_new());
    }

    // Plain SHA-1 of `data` into `out`, which needs room for 20 bytes. It uses the same context as
    // hmacSha1, so it may run before that method's digests but not between the start and end of
    // one.
    bool digestInto(QByteArrayView data, uchar* out, unsigned int& length) {
        return EVP_DigestInit_ex2(m_context.get(), m_sha1.get(), nullptr) == 1 &&
               EVP_DigestUpdate(m_context.get(), data.data(), size_t(data.size())) == 1 &&
               EVP_DigestFinal_ex(m_context.get(), out, &length) == 1;
    }

    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_sha1{nullptr, EVP_MD_free};
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> m_context{nullptr, EVP_MD_CTX_free};
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_sha256{EVP_MD_fetch(nullptr, "SHA256", nullptr), EVP_MD_free};
    std::unique_ptr<EVP_MD, decltype(&EVP_MD_free)> m_md5{EVP_MD_fetch(nullptr, "MD5", nullptr), EVP_MD_free};
    // The slots for 256, 384 and 521 bits, in that order, empty until curve() fills them.
    std::array<std::unique_ptr<EC_GROUP, decltype(&EC_GROUP_free)>, 3> m_curves{
        {{nullptr, EC_GROUP_free}, {nullptr, EC_GROUP_free}, {nullptr, EC_GROUP_free}}};
    std::unique_ptr<BN_CTX, decltype(&BN_CTX_free)> m_numbers{BN_CTX_new(), BN_CTX_free};
};

// ---- Base64 as OpenSSH decodes it (padding required, no stray bits) ----------------------------

constexpr std::array<qint8, 128> base64Values = [] {
    // Indexed by character code: "A" gives 0, "a" gives 26 and "/" gives 63. The rest stay -1, "="
    // among them, which the decoder handles before it looks here.
    std::array<qint8, 128> values{};
    values.fill(-1);
    const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    for (int i = 0; i < 64; ++i)
        values[size_t(alphabet[i])] = qint8(i);
    return values;
}();

// Decodes into `out`, which must hold text.size() * 3 / 4 bytes; gives the decoded length.
char16_t unitOf(QChar c) {
    return c.unicode();
}
// Goes through uchar so that a byte such as 0xC3 becomes 195 whether or not char is signed; the
// decoder refuses units of 128 and above.
char16_t unitOf(char c) {
    return char16_t(uchar(c));
}

// Works on UTF-16 and on bytes alike through unitOf. Each four characters become three bytes, and
// the sextets left over decide whether the ending is valid. Empty text gives 0. After a failure
// `out` may already hold some decoded bytes.
template <typename Text> std::optional<qsizetype> decodeBase64Into(Text text, char* out) {
    qsizetype written = 0;
    quint32 accumulator = 0;
    int pending = 0; // sextets in the accumulator
    qsizetype i = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = unitOf(text[i]);
        if (c == u'=')
            break;
        // The table has 128 entries, so larger units must be turned away before indexing.
        const int v = c < 128 ? base64Values[c] : -1;
        if (v < 0)
            return std::nullopt;
        accumulator = (accumulator << 6) | quint32(v);
        // A full group holds 24 bits, and the casts to char keep the low eight of each shifted
        // value. "TWFu" is 19, 22, 5, 46, which makes 0x4D616E, the bytes "Man".
        if (++pending == 4) {
            out[written++] = char(accumulator >> 16);
            out[written++] = char(accumulator >> 8);
            out[written++] = char(accumulator);
            accumulator = 0;
            pending = 0;
        }
    }
    // No "=" was met, so the text must end on a full group; one to three sextets left over are
    // refused.
    if (i == text.size())
        return pending == 0 ? std::optional(written) : std::nullopt;
    // Padding: two sextets need "==", three need "=", and the bits beyond the last byte must be zero.
    const qsizetype padding = text.size() - i;
    // "TQ==" leaves 19 and 16, together 1232; its low four bits are zero and 1232 >> 4 is 77, "M".
    // "TR==" would give the same byte but has a low bit set and is refused. That keeps one
    // spelling per value, which matchHashedField depends on.
    if (pending == 2 && padding == 2 && unitOf(text[i + 1]) == u'=' && (accumulator & 0xF) == 0) {
        out[written++] = char(accumulator >> 4);
        return written;
    }
    // "TWE=" leaves 18 bits with the value 79236: the low two are zero, >> 10 gives 77, "M", and
    // >> 2 gives a low byte of 97, "a".
    if (pending == 3 && padding == 1 && (accumulator & 0x3) == 0) {
        out[written++] = char(accumulator >> 10);
        out[written++] = char(accumulator >> 2);
        return written;
    }
    return std::nullopt;
}

std::optional<QByteArray> decodeBase64(QStringView text) {
    // This size is an upper limit, since padding decodes to fewer bytes; the array is cut to the
    // real length below.
    QByteArray out(text.size() * 3 / 4, Qt::Uninitialized);
    const auto length = decodeBase64Into(text, out.data());
    if (!length)
        return std::nullopt;
    out.truncate(*length);
    return out;
}

// ---- The wire format of keys -----------------------------------------------------------------

class BlobReader {
public:
    // Only a view is kept, so the bytes must outlive the reader and also the pieces that string()
    // returns.
    explicit BlobReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool atEnd() const { return m_offset == m_bytes.size(); }

    std::optional<quint32> u32() {
        // The offset never passes the end, so the difference cannot be negative. A failed read
        // leaves the offset where it was.
        if (m_bytes.size() - m_offset < 4)
            return std::nullopt;
        const auto* p = reinterpret_cast<const uchar*>(m_bytes.data() + m_offset);
        m_offset += 4;
        return (quint32(p[0]) << 24) | (quint32(p[1]) << 16) | (quint32(p[2]) << 8) | quint32(p[3]);
    }

    // Read as two big-endian halves, the high one first. If the second is missing, the first stays
    // consumed, so callers give up after a failure.
    std::optional<quint64> u64() {
        const auto high = u32();
        const auto low = high ? u32() : std::nullopt;
        if (!low)
            return std::nullopt;
        return (quint64(*high) << 32) | *low;
    }

    std::optional<QByteArrayView> string() {
        const auto length = u32();
        // The length comes from the blob and may be as large as 4294967295. It is compared with
        // the bytes that remain, in 64 bits, before anything is sliced.
        if (!length || quint64(*length) > quint64(m_bytes.size() - m_offset))
            return std::nullopt;
        const QByteArrayView piece = m_bytes.sliced(m_offset, *length);
        m_offset += *length;
        return piece;
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_offset = 0;
};

// Writes a four-byte big-endian length and then the bytes, the form BlobReader::string reads:
// "ssh-rsa" is preceded by 00 00 00 07. The size must fit in 32 bits.
void putString(QByteArray& out, QByteArrayView bytes) {
    const auto n = quint32(bytes.size());
    out.append(char(n >> 24)).append(char(n >> 16)).append(char(n >> 8)).append(char(n));
    out.append(bytes);
}

// How much of OpenSSH's key check is done. A search that only needs the fingerprint skips the curve
// arithmetic, which is most of the cost of an ECDSA key and cannot change its fingerprint.
enum class Checks { full, forFingerprint };

// Reads a key's fields after its type string and writes them, in OpenSSH's canonical form, to the
// plain public key blob; `bits` receives the size ssh-keygen reports.
class KeyFieldReader {
public:
    // The reader must stand just before the key's fields, and `plainBlob` must already hold the
    // type name, because the fields are only appended. Both are kept by reference.
    KeyFieldReader(BlobReader& reader, QByteArray& plainBlob, Checks checks)
        : m_reader(reader), m_out(plainBlob), m_checks(checks) {}

    // An empty result means success, and a value is the error. Fields are written as they are
    // read, so after an error `plainBlob` may hold part of a key and has to be discarded.
    std::optional<KeyError> read(const KeyType& type, int& bits) {
        switch (type.algorithm) {
        case Algorithm::rsa: {
            // The exponent comes before the modulus in the blob. As mpint also writes what it
            // reads, swapping these calls would change the public blob and its fingerprint.
            const auto e = mpint();
            if (!e)
                return m_error;
            const auto n = mpint();
            if (!n)
                return m_error;
            bits = bitCount(*n);
            // OpenSSH refuses RSA moduli below 1024 bits.
            if (bits < 1024)
                return KeyError::invalidKey;
            return std::nullopt;
        }
        case Algorithm::dsa: {
            std::optional<QByteArrayView> p;
            // The fields are p, q, g and y. All four are copied, but the key's size is that of p
            // alone.
            for (int i = 0; i < 4; ++i) {
                const auto value = mpint();
                if (!value)
                    return m_error;
                if (i == 0)
                    p = value;
            }
            bits = bitCount(*p);
            return std::nullopt;
        }
        case Algorithm::ecdsa:
        case Algorithm::ecdsaSk: {
            const auto curve = m_reader.string();
            if (!curve)
                return KeyError::truncatedBlob;
            // The curve is named twice, in the type string and here, and the two must agree:
            // nistp384 inside an "ecdsa-sha2-nistp256" key is a mismatch.
            if (*curve != curveName(type.curveBits))
                return KeyError::typeMismatch;
            const auto point = m_reader.string();
            if (!point)
                return KeyError::truncatedBlob;
            // The curve name has to be written before canonicalPoint appends the point, to keep
            // the order of the blob.
            putString(m_out, *curve);
            if (const auto error = canonicalPoint(type.curveBits, *point))
                return error;
            bits = type.curveBits;
            // A security-key type has one more string, its application, which belongs to the
            // public key and so to the fingerprint.
            return type.algorithm == Algorithm::ecdsaSk ? copyString() : std::nullopt;
        }
        case Algorithm::ed25519:
        case Algorithm::ed25519Sk: {
            const auto key = m_reader.string();
            if (!key)
                return KeyError::truncatedBlob;
            // An Ed25519 public key is exactly 32 bytes. Its content is not examined further.
            if (key->size() != 32)
                return KeyError::invalidKey;
            putString(m_out, *key);
            bits = 256;
            return type.algorithm == Algorithm::ed25519Sk ? copyString() : std::nullopt;
        }
        }
        return KeyError::unknownKeyType;
    }

private:
    static QByteArrayView curveName(int bits) {
        return bits == 256 ? "nistp256" : bits == 384 ? "nistp384" : "nistp521";
    }

    // Expects a magnitude without leading zero bytes, as mpint returns it. For 01 00 01 the first
    // byte has one significant bit and two bytes follow, so the result is 2 * 8 + 1 = 17.
    static int bitCount(QByteArrayView magnitude) {
        if (magnitude.isEmpty())
            return 0;
        int top = 0;
        for (uchar first = uchar(magnitude[0]); first; first >>= 1)
            ++top;
        return int(magnitude.size() - 1) * 8 + top;
    }

    std::optional<KeyError> copyString() {
        const auto piece = m_reader.string();
        if (!piece)
            return KeyError::truncatedBlob;
        putString(m_out, *piece);
        return std::nullopt;
    }

    // An unsigned multiple-precision integer: negative values and values over 16384 bits are refused,
    // leading zero bytes are dropped and the value is written back in its shortest form.
    std::optional<QByteArrayView> mpint() {
        const auto raw = m_reader.string();
        if (!raw) {
            // The returned optional can only say that reading failed, so the reason is left in
            // m_error, which read() returns at once.
            m_error = KeyError::truncatedBlob;
            return std::nullopt;
        }
        // The top bit of the first byte is the sign in this format, so a positive number with that
        // bit set needs a zero byte before it.
        if (!raw->isEmpty() && (uchar(raw->front()) & 0x80)) {
            m_error = KeyError::invalidKey;
            return std::nullopt;
        }
        QByteArrayView magnitude = *raw;
        // Zero ends up as an empty magnitude and is written with length 0.
        while (!magnitude.isEmpty() && magnitude.front() == '\0')
            magnitude = magnitude.sliced(1);
        // 2048 bytes are 16384 bits. The test follows the stripping, so a leading zero byte does
        // not count towards the limit.
        if (magnitude.size() > 2048) {
            m_error = KeyError::invalidKey;
            return std::nullopt;
        }
        // Puts back the one zero byte that keeps the number positive: 00 00 80 is stripped to 80
        // and written as 00 80.
        if (!magnitude.isEmpty() && (uchar(magnitude.front()) & 0x80)) {
            QByteArray padded(1, '\0');
            padded.append(magnitude);
            putString(m_out, padded);
        } else {
            putString(m_out, magnitude);
        }
        // The stripped view points into the input blob, not into the padded copy, which ends with
        // its block.
        return magnitude;
    }

    // The checks OpenSSH makes of a public point before it trusts it. It reads only the uncompressed
    // form (0x04, x, y), so the blob already holds the point as OpenSSH writes and fingerprints it.
    std::optional<KeyError> canonicalPoint(int curveBits, QByteArrayView encoded) {
        // Rounds up to whole bytes: 521 bits need 66, so the point is 1 + 2 * 66 = 133 bytes, and
        // for 256 bits it is 65.
        const qsizetype coordinateBytes = (curveBits + 7) / 8;
        if (encoded.size() != 1 + 2 * coordinateBytes || encoded[0] != 4)
            return KeyError::invalidKey;
        if (m_checks == Checks::full) {
            if (const auto error = validatePoint(curveBits, encoded))
                return error;
        }
        putString(m_out, encoded);
        return std::nullopt;
    }

    // Any libcrypto failure, even a failed allocation, is reported as an invalid key, so a point
    // passes only when every test has really run.
    static std::optional<KeyError> validatePoint(int curveBits, QByteArrayView encoded) {
        Crypto& crypto = Crypto::forThisThread();
        const EC_GROUP* group = crypto.curve(curveBits);
        BN_CTX* context = crypto.numbers();
        const std::unique_ptr<EC_POINT, decltype(&EC_POINT_free)> point(group ? EC_POINT_new(group) : nullptr,
                                                                        EC_POINT_free);
        const std::unique_ptr<BIGNUM, decltype(&BN_free)> x(BN_new(), BN_free), y(BN_new(), BN_free),
            limit(BN_new(), BN_free);
        if (!group || !point || !context || !x || !y || !limit)
            return KeyError::invalidKey;
        // Decoding also checks that the point lies on the curve.
        if (EC_POINT_oct2point(group, point.get(), reinterpret_cast<const uchar*>(encoded.data()),
                               size_t(encoded.size()), context) != 1 ||
            EC_POINT_is_at_infinity(group, point.get()) ||
            EC_POINT_get_affine_coordinates(group, point.get(), x.get(), y.get(), context) != 1)
            return KeyError::invalidKey;
        const BIGNUM* order = EC_GROUP_get0_order(group);
        // Coordinates with no more than half the bits of the group order are refused; on P-256,
        // that means 128 bits or fewer.
        const int halfOrderBits = BN_num_bits(order) / 2;
        if (BN_num_bits(x.get()) <= halfOrderBits || BN_num_bits(y.get()) <= halfOrderBits)
            return KeyError::invalidKey;
        // Both coordinates must also be below the order minus one; equality is refused.
        if (BN_sub(limit.get(), order, BN_value_one()) != 1 || BN_cmp(x.get(), limit.get()) >= 0 ||
            BN_cmp(y.get(), limit.get()) >= 0)
            return KeyError::invalidKey;
        return std::nullopt;
    }

    BlobReader& m_reader;
    QByteArray& m_out;
    Checks m_checks;
    KeyError m_error = KeyError::truncatedBlob;
};

// Walks the blob once from front to back and builds the plain public blob on the way. Each field
// must be consumed in its place, even those that are only skipped, because the next one starts
// where it ends.
KeyResult inspectBlob(QByteArrayView blob, bool allowCertificate, Checks checks) {
    BlobReader reader(blob);
    const auto typeName = reader.string();
    if (!typeName)
        return KeyError::truncatedBlob;
    const KeyType* type = blobTypeNamed(*typeName);
    if (!type)
        return KeyError::unknownKeyType;
    if (type->certificate && !allowCertificate)
        return KeyError::invalidKey;

    KeyInfo info;
    info.blobType = QString::fromLatin1(type->name);
    info.displayType = QString::fromLatin1(type->display);
    info.isCertificate = type->certificate;
    // The plain type's name is written, not the blob's own. A certificate therefore yields the
    // same public blob, and the same fingerprint, as the key it certifies.
    putString(info.publicKeyBlob, QByteArrayView(type->plainName));

    // The nonce comes before the key's fields and must be consumed here, or it would be read as
    // the first of them. It is not copied to the public blob.
    if (type->certificate && !reader.string()) // nonce
        return KeyError::truncatedBlob;
    KeyFieldReader fields(reader, info.publicKeyBlob, checks);
    if (const auto error = fields.read(*type, info.bits))
        return *error;

    if (type->certificate) {
        // serial, certificate type, key id, principals, validity, critical options, extensions,
        // reserved, signature key, signature. (The signature itself is not verified here.)
        const auto serial = reader.u64();
        // The test of `serial` stops the reading at the first missing field instead of carrying on
        // from a wrong position.
        const auto certType = serial ? reader.u32() : std::nullopt;
        if (!certType)
            return KeyError::truncatedBlob;
        if (*certType != 1 && *certType != 2)
            return KeyError::invalidKey;
        // The key id and the principals: only their lengths are checked, not their content.
        for (int i = 0; i < 2; ++i)
            if (!reader.string())
                return KeyError::truncatedBlob;
        if (!reader.u64() || !reader.u64())
            return KeyError::truncatedBlob;
        // The critical options, the extensions and the reserved field, again only skipped.
        for (int i = 0; i < 3; ++i)
            if (!reader.string())
                return KeyError::truncatedBlob;
        const auto signatureKey = reader.string();
        if (!signatureKey || !reader.string())
            return KeyError::truncatedBlob;
        // The signing key must be a valid key itself. Passing false refuses a certificate in this
        // place, which also limits the recursion to one level.
        if (!std::holds_alternative<KeyInfo>(inspectBlob(*signatureKey, false, checks)))
            return KeyError::invalidKey;
    }
    // Bytes left after the last field make the whole key invalid.
    if (!reader.atEnd())
        return KeyError::invalidKey;
    return info;
}

// ssh-keygen prints SHA256 fingerprints without the "=", so 32 bytes give 43 characters rather
// than 44.
QString unpaddedBase64(const QByteArray& bytes) {
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals));
}

// The buffer has room for the longest digest and is cut to the actual length. A null `md` or a
// failed digest gives an empty array.
QByteArray digest(const EVP_MD* md, const QByteArray& data) {
    QByteArray out(EVP_MAX_MD_SIZE, Qt::Uninitialized);
    unsigned int length = 0;
    if (!md || EVP_Digest(data.constData(), size_t(data.size()), reinterpret_cast<uchar*>(out.data()), &length, md,
                          nullptr) != 1)
        return {};
    out.truncate(length);
    return out;
}

} // namespace

// ---- Keys -----------------------------------------------------------------------------------

KeyResult inspectKey(QStringView base64Key) {
    const auto blob = decodeBase64(base64Key);
    if (!blob)
        return KeyError::invalidBase64;
    // A certificate is allowed at this level, and curve points get the full check.
    return inspectBlob(*blob, true, Checks::full);
}

// Looks at the field's name first, so an unknown one costs no decoding. Errors from the blob are
// passed on unchanged. "rsa-sha2-256" beside an "ssh-rsa" blob is accepted, while "ssh-ed25519"
// beside it is a mismatch.
KeyResult inspectKey(QStringView keyType, QStringView base64Key) {
    const KeyType* named = fieldTypeNamed(keyType);
    if (!named)
        return KeyError::unknownKeyType;
    KeyResult result = inspectKey(base64Key);
    if (const auto* info = std::get_if<KeyInfo>(&result)) {
        const KeyType* embedded = blobTypeNamed(info->blobType.toLatin1());
        if (!embedded || !sameKeyKind(*named, *embedded))
            return KeyError::typeMismatch;
    }
    return result;
}

// Hashes the plain public blob, so a certificate and its key show the same fingerprint.
QString sha256Fingerprint(const KeyInfo& key) {
    return u"SHA256:"_s + unpaddedBase64(digest(Crypto::forThisThread().sha256(), key.publicKeyBlob));
}

// Sixteen bytes in lower-case hex, separated by colons. classifySearch lower-cases typed digits to
// match this form.
QString md5Fingerprint(const KeyInfo& key) {
    const QByteArray hash = digest(Crypto::forThisThread().md5(), key.publicKeyBlob);
    return u"MD5:"_s + QString::fromLatin1(hash.toHex(':'));
}

std::optional<QString> fingerprintOfKeyField(QStringView base64Key) {
    const auto blob = decodeBase64(base64Key);
    if (!blob)
        return std::nullopt;
    // With the lighter check, an ECDSA point of the right length that is not on its curve still
    // gets a fingerprint here, although inspectKey refuses it.
    const KeyResult result = inspectBlob(*blob, true, Checks::forFingerprint);
    const auto* info = std::get_if<KeyInfo>(&result);
    if (!info)
        return std::nullopt;
    return sha256Fingerprint(*info);
}

QString keygenListLine(const KnownHostEntry& entry) {
    const KeyResult result = inspectKey(entry.keyType, entry.key);
    const auto* info = std::get_if<KeyInfo>(&result);
    // An entry whose key is invalid, or does not fit its key type, has no line and gives an empty
    // string.
    if (!info)
        return {};
    // The comment is the label, and the hosts joined by commas stand in when there is none: "256
    // SHA256:... example.com (ED25519)".
    const QString label = entry.comment.isEmpty() ? entry.hosts.join(u',') : entry.comment;
    return QString::number(info->bits) + u' ' + sha256Fingerprint(*info) + u' ' + label + u" (" + info->displayType +
           u')';
}

bool isValidKeyField(QStringView keyType, QStringView base64Key) {
    return std::holds_alternative<KeyInfo>(inspectKey(keyType, base64Key));
}

// ---- Commented-out lines ----------------------------------------------------------------------

bool readsAsCommentedOutEntry(QStringView uncommentedText) {
    // Having enough words is not sufficient; the key must decode and match its type. A remark such
    // as "see the manual" has three words but fails because "the" is no key type.
    const QList<QStringView> fields = text::splitWords(uncommentedText);
    qsizetype k = 0;
    // A marker moves the other fields along by one, so four words are then needed instead of
    // three. Markers count in any case here, and another word beginning with "@" rules the line
    // out.
    if (!fields.isEmpty() && fields.front().startsWith(u'@')) {
        if (!text::equalsIgnoringCase(fields.front(), u"@cert-authority") &&
            !text::equalsIgnoringCase(fields.front(), u"@revoked"))
            return false;
        k = 1;
    }
    if (fields.size() < k + 3)
        return false;
    // At least one piece between the commas must hold text, so a field of "," names no host.
    bool hasHost = false;
    for (QStringView piece : fields[k].split(u','))
        hasHost = hasHost || !piece.isEmpty();
    return hasHost && isValidKeyField(fields[k + 1], fields[k + 2]);
}

// ---- Hashed host names ------------------------------------------------------------------------

namespace {

// The salt and hash of a canonical `|1|salt|hash` field, decoded without allocating.
template <typename Text> bool decodeHashedField(Text field, std::array<char, 21>& salt, std::array<char, 21>& hash) {
    // |1| + 28 characters of base64 + | + 28 characters of base64: both parts are 20 bytes.
    if (field.size() != 3 + 28 + 1 + 28 || unitOf(field[0]) != u'|' || unitOf(field[1]) != u'1' ||
        unitOf(field[2]) != u'|' || unitOf(field[31]) != u'|')
        return false;
    // The salt takes positions 3 to 30, the bar is at 31 and the hash starts at 32. The arrays
    // have 21 bytes because 28 characters without padding decode to 21; the test for 20 then
    // refuses such a field.
    const auto saltLength = decodeBase64Into(field.sliced(3, 28), salt.data());
    const auto hashLength = decodeBase64Into(field.sliced(32), hash.data());
    return saltLength == 20 && hashLength == 20;
}

// The salt is the HMAC key and the name is the message. A failed HMAC counts as no match.
bool hashMatches(QByteArrayView salt, QByteArrayView hash, QByteArrayView utf8Name) {
    std::array<uchar, EVP_MAX_MD_SIZE> computed;
    return Crypto::forThisThread().hmacSha1(salt, utf8Name, computed) &&
           hash == QByteArrayView(reinterpret_cast<const char*>(computed.data()), 20);
}

} // namespace

std::optional<HashedHostName> parseHashedHostName(QStringView hostsField) {
    std::array<char, 21> salt, hash;
    if (!decodeHashedField(hostsField, salt, hash))
        return std::nullopt;
    // Only the first 20 of the 21 bytes were written, so the copies stop there.
    return HashedHostName{QByteArray(salt.data(), 20), QByteArray(hash.data(), 20)};
}

// The name is hashed as given, and a change of case changes the hash, so pass the form
// hostLookupName returns. An empty array means the HMAC failed.
QByteArray hostNameHash(QStringView name, const QByteArray& salt) {
    std::array<uchar, EVP_MAX_MD_SIZE> computed;
    if (!Crypto::forThisThread().hmacSha1(salt, name.toUtf8(), computed))
        return {};
    return QByteArray(reinterpret_cast<const char*>(computed.data()), 20);
}

bool hashedHostNameMatches(const HashedHostName& hashed, QStringView name) {
    return hashMatches(hashed.salt, hashed.hash, name.toUtf8());
}

// Decodes into arrays on the stack, which saves the two allocations parseHashedHostName would
// make. A field that is not in the hashed form does not match.
bool hashedHostNameMatches(QStringView hostsField, QStringView name) {
    std::array<char, 21> salt, hash;
    return decodeHashedField(hostsField, salt, hash) &&
           hashMatches(QByteArrayView(salt.data(), 20), QByteArrayView(hash.data(), 20), name.toUtf8());
}

// With a 20-byte salt each part is 28 characters, so the result has the 60 that decodeHashedField
// requires.
QString hashHostName(QStringView name, const QByteArray& salt) {
    return u"|1|"_s + QString::fromLatin1(salt.toBase64()) + u'|' +
           QString::fromLatin1(hostNameHash(name, salt).toBase64());
}

// Each call draws a new salt, so the same name gives a different field every time. Hashed fields
// therefore have to be matched by hashing the name again, not by comparing text.
QString hashHostName(QStringView name) {
    QByteArray salt(20, Qt::Uninitialized);
    // The salt is uninitialised until this call fills it, so a failure ends the program rather
    // than let those bytes be used.
    if (RAND_bytes(reinterpret_cast<uchar*>(salt.data()), int(salt.size())) != 1)
        qFatal("no random bytes for a host name salt");
    return hashHostName(name, salt);
}

bool canHashHosts(const KnownHostEntry& entry) {
    if (!isReadByOpenSsh(entry) || entry.isHashed || entry.marker)
        return false;
    // A hash stands for one exact name. "*.example.com" would stop matching its hosts once hashed,
    // and a "!" would no longer exclude anything.
    for (const QString& host : entry.hosts)
        if (host.startsWith(u'|') || host.contains(u'*') || host.contains(u'?') || host.contains(u'!'))
            return false;
    return true;
}

// ---- Looking a host up ------------------------------------------------------------------------

QString hostLookupName(QStringView host, int port) {
    QString name = host.toString();
    // Only ASCII letters are lowered; other characters stay as they are.
    for (QChar& c : name)
        if (c.unicode() >= u'A' && c.unicode() <= u'Z')
            c = QChar(c.unicode() - u'A' + u'a');
    // Port 0 is treated like 22, which is written without brackets. "Example.com" with port 2222
    // becomes "[example.com]:2222".
    if (port == 22 || port == 0)
        return name;
    return u'[' + name + u"]:" + QString::number(port);
}

QString hostKeyLookupName(QStringView hostKeyAlias, QStringView hostName, int port) {
    // An alias takes the place of both the host name and the port, so `port` is not used in this
    // case.
    if (!hostKeyAlias.isEmpty())
        return hostLookupName(hostKeyAlias);
    return hostLookupName(hostName, port);
}

// The name is converted to UTF-8 once, and each entry of a search is then compared with that.
// Hashed entries need it in the form hostLookupName gives.
HostMatcher::HostMatcher(QStringView name) : m_name(name.toUtf8()) {}

HostMatch HostMatcher::match(const QStringList& hosts) const {
    if (hosts.isEmpty())
        return HostMatch::none;
    // OpenSSH reads the whole field as one hash when it begins with "|".
    if (hosts.front().startsWith(u'|')) {
        // A hash next to further hosts matches nothing, even if the hash itself is right.
        std::array<char, 21> salt, hash;
        return hosts.size() == 1 && decodeHashedField(QStringView(hosts.front()), salt, hash) &&
                       hashMatches(QByteArrayView(salt.data(), 20), QByteArrayView(hash.data(), 20), m_name)
                   ? HostMatch::hashed
                   : HostMatch::none;
    }
    // OpenSSH's pattern list, with the hosts already split at their commas: a negated pattern that
    // matches rules the entry out, and so does a pattern of 1023 bytes or more, which ends the match.
    enum class Pattern { matches, fails, endsTheMatch };
    // A match does not end the loop, because a later pattern can still exclude the name: in
    // "*.example.com,!old.example.com" the second overrules the first for old.example.com.
    bool positive = false;
    for (const QString& host : hosts) {
        const bool negated = host.startsWith(u'!');
        const Pattern outcome = rules::withUtf8(QStringView(host).sliced(negated ? 1 : 0), [&](QByteArrayView pattern) {
            if (pattern.size() >= 1023)
                return Pattern::endsTheMatch;
            return rules::globMatches(m_name, pattern, Qt::CaseInsensitive) ? Pattern::matches : Pattern::fails;
        });
        // A negated pattern that does not match has no effect, so a list made only of negated
        // patterns never matches.
        if (outcome == Pattern::endsTheMatch || (outcome == Pattern::matches && negated))
            return HostMatch::none;
        positive = positive || outcome == Pattern::matches;
    }
    return positive ? HostMatch::plain : HostMatch::none;
}

HostMatch HostMatcher::matchHashedField(QByteArrayView field) const {
    // The stored hash is compared in its base64 form: strict base64 has one spelling per value, so
    // this is the same test as decoding it, at half the decoding. A comma (more than one host, so no
    // hash OpenSSH reads) is no base64 character and fails it too.
    std::array<char, 21> salt;
    // The length is tested first, so position 31 exists when it is read.
    if (field.size() != 3 + 28 + 1 + 28 || !field.startsWith("|1|") || field[31] != '|' ||
        decodeBase64Into(field.sliced(3, 28), salt.data()) != 20)
        return HostMatch::none;
    std::array<uchar, EVP_MAX_MD_SIZE> computed;
    if (!Crypto::forThisThread().hmacSha1(QByteArrayView(salt.data(), 20), m_name, computed))
        return HostMatch::none;
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::array<char, 28> encoded;
    // Twenty bytes make six groups of three and a last one of two, hence seven rounds and 28
    // characters.
    for (int g = 0; g < 7; ++g) {
        // In the last round, bytes 18 and 19 are used and the third is taken as zero, because
        // computed[20] is not part of the digest. The zero also leaves the unused bits clear, as
        // strict base64 demands.
        const quint32 v = quint32(computed[size_t(3 * g)]) << 16 | quint32(computed[size_t(3 * g + 1)]) << 8 |
                          (g < 6 ? quint32(computed[size_t(3 * g + 2)]) : 0);
        encoded[size_t(4 * g)] = alphabet[(v >> 18) & 63];
        encoded[size_t(4 * g + 1)] = alphabet[(v >> 12) & 63];
        encoded[size_t(4 * g + 2)] = alphabet[(v >> 6) & 63];
        encoded[size_t(4 * g + 3)] = g < 6 ? alphabet[v & 63] : '=';
    }
    return field.sliced(32) == QByteArrayView(encoded.data(), 28) ? HostMatch::hashed : HostMatch::none;
}

// Converts the name on each call; to test many entries against one name, keep a HostMatcher.
HostMatch matchHosts(const QStringList& hosts, QStringView name) {
    return HostMatcher(name).match(hosts);
}

bool isReadByOpenSsh(const KnownHostEntry& entry) {
    if (entry.isCommentedOut || !entry.markerText.isEmpty() || entry.hosts.isEmpty())
        return false;
    // A misspelt marker ("@revokd") is read by our parser as the hosts field; OpenSSH drops the line.
    if (!entry.marker && entry.hosts.front().startsWith(u'@'))
        return false;
    // The key itself is not decoded, so an entry can pass here and still fail isValidKeyField.
    return scannerKnowsKeyType(entry.keyType) && !entry.key.startsWith(u'#');
}

// Gives indexes into the document's records in ascending order, valid until those records change.
// Entries that OpenSSH would skip are left out, even when their hosts match.
QList<HostEntryMatch> findHostEntries(const KnownHostsDocument& document, QStringView name) {
    const HostMatcher matcher(name);
    QList<HostEntryMatch> found;
    for (qsizetype i = 0; i < document.records.size(); ++i) {
        const std::optional<KnownHostEntry> entry = document.records.entryAt(i);
        if (!entry || !isReadByOpenSsh(*entry))
            continue;
        if (const HostMatch how = matcher.match(entry->hosts); how != HostMatch::none)
            found.append({i, how});
    }
    return found;
}

QList<qsizetype> recordsToRemoveForHost(const KnownHostsDocument& document, QStringView name) {
    QList<qsizetype> indexes;
    for (const HostEntryMatch& match : findHostEntries(document, name))
        if (!document.records.entryAt(match.recordIndex)->marker)
            indexes.append(match.recordIndex);
    return indexes;
}

// Returns a changed copy and leaves `document` as it is.
KnownHostsDocument withoutHostKeys(const KnownHostsDocument& document, QStringView name) {
    const QList<qsizetype> remove = recordsToRemoveForHost(document, name);
    // The records share the text with the document's; the line ends are written as LF, as ever.
    KnownHostsDocument result{document.records};
    // Removes from the last index to the first, as each removal moves the later records down. With
    // 2 and 5 to remove, taking 2 first would leave the second record at 4.
    for (auto i = remove.crbegin(); i != remove.crend(); ++i)
        result.records.removeAt(*i);
    return result;
}

// ---- Searching --------------------------------------------------------------------------------

namespace {

bool isHostNameCharacter(char16_t c) {
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'-' ||
           c == u'_' || c == u':';
}

bool isIpv6Character(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F') || c == u':' || c == u'.';
}

// Letters, digits, ".", "-" and "_"; colons only in an IPv6 address.
bool looksLikeHostName(QStringView text) {
    if (text.isEmpty())
        return false;
    // One colon makes the whole text subject to the narrower IPv6 set: "fe80::1" passes, but
    // "host:22" does not, since "h" is no hex digit.
    const bool ipv6 = text.contains(u':');
    for (QChar c : text)
        if (!isHostNameCharacter(c.unicode()) || (ipv6 && !isIpv6Character(c.unicode())))
            return false;
    return true;
}

// "[host]:port" with a port of digits.
bool looksLikeBracketedHost(QStringView text) {
    // In "[a]:22" the "]:" is at index 2, the smallest that leaves a host between the brackets.
    // The second bound requires at least one character after the colon.
    const qsizetype close = text.indexOf(u"]:");
    if (!text.startsWith(u'[') || close < 2 || close + 2 >= text.size())
        return false;
    for (QChar c : text.sliced(close + 2))
        if (c < u'0' || c > u'9')
            return false;
    // The part between the brackets follows the same rules as a bare host, so an IPv6 address is
    // accepted there too.
    return looksLikeHostName(text.sliced(1, close - 1));
}

} // namespace

KnownHostsSearch classifySearch(QStringView searchText) {
    const QStringView t = text::trimmed(searchText);
    for (QStringView prefix : {u"SHA256:", u"MD5:"}) {
        // A prefix alone is not a fingerprint search; something must follow it.
        if (t.size() > prefix.size() && t.startsWith(prefix, Qt::CaseInsensitive)) {
            // ssh-keygen writes MD5 digits in lower case; base64 is case-sensitive.
            const QStringView rest = t.sliced(prefix.size());
            const QString digits = prefix == u"MD5:" ? rest.toString().toLower() : rest.toString();
            // The prefix is written in its standard case whatever was typed, because matchesSearch
            // compares case-sensitively: "md5:AB:CD" becomes "MD5:ab:cd".
            return {KnownHostsSearch::Kind::fingerprint, prefix.toString() + digits};
        }
    }
    if (looksLikeBracketedHost(t) || looksLikeHostName(t)) {
        const QString name = hostLookupName(t);
        // The matcher is built here once and travels with the search, so matchesSearch does not
        // convert the name for every entry.
        return {KnownHostsSearch::Kind::hostName, name, HostMatcher(name)};
    }
    return {KnownHostsSearch::Kind::text, t.toString()};
}

bool matchesSearch(const KnownHostEntry& entry, const KnownHostsSearch& search) {
    switch (search.kind) {
    case KnownHostsSearch::Kind::text:
        // A plain text search is not answered here; the caller has to compare the text itself.
        return false;
    case KnownHostsSearch::Kind::hostName:
        return search.host.match(entry.hosts) != HostMatch::none;
    case KnownHostsSearch::Kind::fingerprint: {
        if (search.term.startsWith(u"MD5:")) {
            const KeyResult result = inspectKey(entry.key);
            const auto* info = std::get_if<KeyInfo>(&result);
            // Comparing only the start lets a fingerprint that is typed in part find its key. This
            // branch uses the full key check, and the SHA256 one below the lighter check.
            return info && md5Fingerprint(*info).startsWith(search.term);
        }
        const auto fingerprint = fingerprintOfKeyField(entry.key);
        return fingerprint && fingerprint->startsWith(search.term);
    }
    }
    return false;
}

} // namespace known_hosts_keys
