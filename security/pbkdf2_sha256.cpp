/*
 * Computes SHA-256 and PBKDF2-HMAC-SHA256 without platform calls. Compress mixes one 64-byte block
 * into an eight-word state; Sha256Stream buffers input into such blocks, counts its length and
 * pads on Finish. HmacSha256 absorbs its key's two pads into two streams once and copies them for
 * each MAC. Derive chains those MACs, XORing every round into each 32-byte output block.
 */
#include "security/pbkdf2_sha256.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr std::size_t kBlockBytes = 64;
constexpr std::size_t kDigestBytes = 32;

// The 64 constants of SHA-256's compression, one added in each round.
constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// Copied into every new stream as its starting state.
constexpr std::uint32_t kInitialState[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// Every call here passes a count from 2 to 25, so neither shift reaches 32.
std::uint32_t RotateRight(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

void Compress(std::uint32_t state[8], const std::uint8_t block[kBlockBytes]) {
    std::uint32_t w[64];
    // The block's bytes are read as big-endian words: 61 62 63 80 gives 0x61626380.
    for (int i = 0; i < 16; ++i)
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    // Expands the 16 message words into the 64 words the rounds use, each from four earlier words.
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 =
            RotateRight(w[i - 15], 7) ^ RotateRight(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 =
            RotateRight(w[i - 2], 17) ^ RotateRight(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
    // Each round computes two temporaries and shifts the eight working words down by one place.
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = RotateRight(e, 6) ^ RotateRight(e, 11) ^ RotateRight(e, 25);
        const std::uint32_t choice = (e & f) ^ (~e & g);
        const std::uint32_t t1 = h + s1 + choice + kRoundConstants[i] + w[i];
        const std::uint32_t s0 = RotateRight(a, 2) ^ RotateRight(a, 13) ^ RotateRight(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        h = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    // The working words are added to the state rather than replacing it, so each block builds on
    // the blocks before it.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
    state[4] += e;
    state[5] += f;
    state[6] += g;
    state[7] += h;
}

// SHA-256 fed in pieces.
class Sha256Stream {
public:
    Sha256Stream() { std::memcpy(m_state, kInitialState, sizeof(m_state)); }

    // The length counts every byte given; the loop fills the partial block and compresses it each
    // time it reaches 64 bytes. Adding 100 bytes to an empty stream compresses one block and
    // leaves 36 bytes waiting.
    void Add(const std::uint8_t* data, std::size_t size) {
        m_length += size;
        while (size > 0) {
            const std::size_t take = std::min(size, kBlockBytes - m_filled);
            std::memcpy(m_block + m_filled, data, take);
            m_filled += take;
            data += take;
            size -= take;
            if (m_filled == kBlockBytes) {
                Compress(m_state, m_block);
                m_filled = 0;
            }
        }
    }

    // Padding is 0x80, zeros up to byte 56 of a block, then the bit length in 8 big-endian bytes,
    // which completes the final block. With 3 bytes: 0x80 at 3, zeros to 55, 24 in the last eight,
    // one block. With 56 bytes, 0x80 overflows that block, so zeros complete it and a second block
    // carries the length. Input added after Finish would follow the padding, so callers finish
    // copies.
    void Finish(std::uint8_t digest[kDigestBytes]) {
        // Taken before the padding is added, since Add counts padding bytes in m_length too.
        const std::uint64_t bits = static_cast<std::uint64_t>(m_length) * 8;
        const std::uint8_t one = 0x80;
        Add(&one, 1);
        const std::uint8_t zero = 0;
        while (m_filled != kBlockBytes - 8) Add(&zero, 1);
        std::uint8_t length[8];
        for (int i = 0; i < 8; ++i) length[i] = static_cast<std::uint8_t>(bits >> (56 - 8 * i));
        Add(length, sizeof(length));
        for (int i = 0; i < 8; ++i)
            for (int j = 0; j < 4; ++j)
                digest[4 * i + j] = static_cast<std::uint8_t>(m_state[i] >> (24 - 8 * j));
    }

private:
    // The chaining words, updated by every compressed block.
    std::uint32_t m_state[8];
    // Bytes waiting for a full block.
    std::uint8_t m_block[kBlockBytes] = {};
    // Between calls always from 0 to 63, since a full block is compressed at once.
    std::size_t m_filled = 0;
    // Total bytes added, padding included once Finish has run.
    std::uint64_t m_length = 0;
};

// HMAC-SHA256 with its key's inner and outer pads hashed once, as PBKDF2 runs it
// a great many times under one key.
class HmacSha256 {
public:
    // A key over 64 bytes is hashed to 32 and zero-filled to a block; a shorter one is
    // zero-filled; an empty key leaves an all-zero block. Each pad is exactly one block, so both
    // streams are left with one block compressed and none waiting.
    HmacSha256(const std::uint8_t* key, std::size_t size) {
        std::uint8_t block[kBlockBytes] = {};
        if (size > kBlockBytes) {
            Sha256Stream hashed;
            hashed.Add(key, size);
            hashed.Finish(block);
        } else if (size > 0) {
            std::memcpy(block, key, size);
        }
        std::uint8_t pad[kBlockBytes];
        for (std::size_t i = 0; i < kBlockBytes; ++i) pad[i] = block[i] ^ 0x36;
        m_inner.Add(pad, kBlockBytes);
        for (std::size_t i = 0; i < kBlockBytes; ++i) pad[i] = block[i] ^ 0x5c;
        m_outer.Add(pad, kBlockBytes);
    }

    // Works on copies of the stored streams, so one HmacSha256 serves any number of MACs. The
    // message comes in two parts so that salt and block index need no joined buffer. `mac` may be
    // the same buffer as `first`, since `first` is fully absorbed before `mac` is written.
    void Mac(const std::uint8_t* first, std::size_t firstSize, const std::uint8_t* second,
             std::size_t secondSize, std::uint8_t mac[kDigestBytes]) const {
        Sha256Stream inner = m_inner;
        inner.Add(first, firstSize);
        if (secondSize > 0) inner.Add(second, secondSize);
        std::uint8_t innerDigest[kDigestBytes];
        inner.Finish(innerDigest);
        Sha256Stream outer = m_outer;
        outer.Add(innerDigest, kDigestBytes);
        outer.Finish(mac);
    }

private:
    Sha256Stream m_inner;
    Sha256Stream m_outer;
};
} // namespace

// A size of 0 skips Add, so `data` may then be null.
std::array<std::uint8_t, 32> Sha256(const std::uint8_t* data, std::size_t size) {
    std::array<std::uint8_t, 32> digest{};
    Sha256Stream stream;
    if (size > 0) stream.Add(data, size);
    stream.Finish(digest.data());
    return digest;
}

bool PortablePbkdf2Sha256::Derive(const std::string& password, const std::uint8_t* salt,
                                  std::size_t saltSize, std::uint32_t iterations, std::uint8_t* out,
                                  std::size_t outSize) {
    if (iterations == 0 || !out || outSize == 0 || (saltSize > 0 && !salt)) return false;
    // The password's bytes are the HMAC key for every MAC of the derivation.
    const HmacSha256 hmac(reinterpret_cast<const std::uint8_t*>(password.data()), password.size());
    // One 32-byte block per pass, numbered from 1: 32 bytes take one pass, 40 take two.
    for (std::uint32_t blockIndex = 1; outSize > 0; ++blockIndex) {
        // The block number goes into the MAC as four big-endian bytes.
        const std::uint8_t index[4] = {static_cast<std::uint8_t>(blockIndex >> 24),
                                       static_cast<std::uint8_t>(blockIndex >> 16),
                                       static_cast<std::uint8_t>(blockIndex >> 8),
                                       static_cast<std::uint8_t>(blockIndex)};
        std::uint8_t u[kDigestBytes];
        std::uint8_t t[kDigestBytes];
        // U1 = HMAC(P, S || INT(i)); the salt may be empty.
        if (saltSize > 0)
            hmac.Mac(salt, saltSize, index, sizeof(index), u);
        else
            hmac.Mac(index, sizeof(index), nullptr, 0, u);
        // The block's result starts as U1, and every later U is XORed into it.
        std::memcpy(t, u, kDigestBytes);
        // `iterations` MACs in all: with a count of 1 the block is U1 alone.
        for (std::uint32_t round = 1; round < iterations; ++round) {
            // Each U is the MAC of the one before, written over it in place.
            hmac.Mac(u, kDigestBytes, nullptr, 0, u);
            for (std::size_t i = 0; i < kDigestBytes; ++i) t[i] ^= u[i];
        }
        // The last block is cut to what is still wanted: for 40 bytes, 8 bytes of the second.
        const std::size_t take = std::min(outSize, kDigestBytes);
        std::memcpy(out, t, take);
        out += take;
        outSize -= take;
    }
    return true;
}
