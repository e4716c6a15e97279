// SPDX-License-Identifier: GPL-3.0-or-later
// SPDX-FileCopyrightText: 2026 The Torvane authors

#include "uuid.h"

#include <QRandomGenerator>

#include <cstring>
#include <type_traits>

namespace {

// xoshiro256** (Blackman and Vigna): a few shifts and multiplies per 64 bits. Ids need to be unique,
// not unguessable, and a parse makes one per line, so the generator's cost is a visible part of it.
struct Xoshiro256 {
    quint64 s[4] = {0, 0, 0, 0};
    bool seeded = false;

    static constexpr quint64 rotl(quint64 x, int k) { return (x << k) | (x >> (64 - k)); }

    // All 256 bits of state straight from the system's entropy source; all zeroes is the one state the
    // generator cannot leave, so that (practically impossible) draw is replaced.
    void seed() {
        for (quint64& word : s)
            word = QRandomGenerator::system()->generate64();
        if ((s[0] | s[1] | s[2] | s[3]) == 0)
            s[0] = 0x9E3779B97F4A7C15ull;
        seeded = true;
    }

    quint64 next() {
        const quint64 result = rotl(s[1] * 5, 7) * 9;
        const quint64 t = s[1] << 17;
        s[2] ^= s[0];
        s[3] ^= s[1];
        s[1] ^= s[2];
        s[0] ^= s[3];
        s[2] ^= t;
        s[3] = rotl(s[3], 45);
        return result;
    }
};

// Constant-initialised, so reaching it needs no per-call guard of a dynamic thread-local initialiser.
constinit thread_local Xoshiro256 generator;

[[gnu::noinline]] void seedGenerator() {
    generator.seed();
}

} // namespace

QUuid newUuid() {
    if (!generator.seeded) [[unlikely]]
        seedGenerator();
    const quint64 words[2] = {generator.next(), generator.next()};
    // The fields take the random bits as they lie; only the version and variant bits are fixed:
    // version 4 in the top nibble of the third field, the RFC 4122 variant in the top bits of byte 8.
    QUuid id;
    static_assert(sizeof id == sizeof words && std::is_trivially_copyable_v<QUuid>);
    std::memcpy(&id, words, sizeof words);
    id.data3 = ushort((id.data3 & 0x0FFF) | 0x4000);
    id.data4[0] = uchar((id.data4[0] & 0x3F) | 0x80);
    return id;
}
