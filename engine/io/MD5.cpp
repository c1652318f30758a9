// The MD5 algorithm exactly as RFC 1321 defines it: constants, padding, little-endian words.
#include "io/MD5.h"

#include <cstring>

namespace {

constexpr uint32_t rotateLeft(uint32_t x, int n) { return (x << n) | (x >> (32 - n)); }

// Per-step shift amounts and the sine-derived constants of the four rounds.
// clang-format off
constexpr int SHIFTS[64] = {7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
                            5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20, 5, 9,  14, 20,
                            4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
                            6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21};
// clang-format on

constexpr uint32_t SINES[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

} // namespace

MD5::MD5() { reset(); }

void MD5::reset() {
    bitCount = 0;
    state[0] = 0x67452301;
    state[1] = 0xefcdab89;
    state[2] = 0x98badcfe;
    state[3] = 0x10325476;
    std::memset(buffer, 0, sizeof buffer);
}

void MD5::transform(const uint8_t block[64]) {
    uint32_t words[16];
    for (int i = 0; i < 16; ++i)
        words[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
                   uint32_t(block[i * 4 + 3]) << 24;

    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (int i = 0; i < 64; ++i) {
        uint32_t f;
        int word;
        if (i < 16) {
            f = (b & c) | (~b & d);
            word = i;
        } else if (i < 32) {
            f = (b & d) | (c & ~d);
            word = (5 * i + 1) % 16;
        } else if (i < 48) {
            f = b ^ c ^ d;
            word = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            word = (7 * i) % 16;
        }
        uint32_t rotated = b + rotateLeft(a + f + SINES[i] + words[word], SHIFTS[i]);
        a = d;
        d = c;
        c = b;
        b = rotated;
    }
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

void MD5::update(const void* data, int32_t count) {
    if (count <= 0) return;
    const uint8_t* input = static_cast<const uint8_t*>(data);
    size_t remaining = static_cast<size_t>(count);
    size_t used = static_cast<size_t>((bitCount >> 3) & 63);
    bitCount += static_cast<uint64_t>(remaining) << 3;

    if (used > 0) {
        size_t take = 64 - used;
        if (remaining < take) {
            std::memcpy(buffer + used, input, remaining);
            return;
        }
        std::memcpy(buffer + used, input, take);
        transform(buffer);
        input += take;
        remaining -= take;
    }
    for (; remaining >= 64; input += 64, remaining -= 64) transform(input);
    if (remaining > 0) std::memcpy(buffer, input, remaining);
}

void MD5::final(uint8_t digest[16]) {
    uint8_t length[8];
    for (int i = 0; i < 8; ++i) length[i] = static_cast<uint8_t>(bitCount >> (8 * i));

    // Pad with 0x80 and zeros to 56 bytes modulo 64, then the bit count, low byte first.
    static const uint8_t padding[64] = {0x80};
    size_t used = static_cast<size_t>((bitCount >> 3) & 63);
    size_t padLength = used < 56 ? 56 - used : 120 - used;
    update(padding, static_cast<int32_t>(padLength));
    update(length, 8);

    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) digest[i * 4 + j] = static_cast<uint8_t>(state[i] >> (8 * j));
    reset();
}

Md5Digest md5OfBlock(const void* data, int32_t size) {
    MD5 context;
    context.update(data, size);
    Md5Digest digest;
    context.final(digest.data());
    return digest;
}

Md5Digest md5Digest(uint32_t value, const void* data, int32_t size) {
    const uint8_t prefix[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                               static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    MD5 context;
    context.update(prefix, 4);
    context.update(data, size);
    Md5Digest digest;
    context.final(digest.data());
    return digest;
}

bool md5Equals(const uint8_t* a, const uint8_t* b) {
    for (int i = 0; i < 16; ++i)
        if (a[i] != b[i]) return false;
    return true;
}
