// CRC-32 as zlib's crc32 defines it (the checksum the peers agree on). Every datagram's data
// is checked on both sides, and zlib's table-driven loop takes about a cycle a byte: on a
// processor with a carry-less multiply, whole 16-byte blocks are folded with it instead (the
// published folding method for CRCs, its constants worked out for the reflected polynomial
// 0xEDB88320) and the bytes after the last whole block go through a table. Both give the
// same value for every input (the unit tests compare them).
#include "wire/Crc32.h"

#include <zlib.h>

#include <array>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define QOV_CRC32_FOLDING 1
#endif

namespace {

uint32_t zlibCrc32(uint32_t crc, const uint8_t* data, size_t n) { return static_cast<uint32_t>(crc32_z(crc, data, n)); }

#ifdef QOV_CRC32_FOLDING

// Fewer bytes than this go to zlib alone: four blocks are folded in parallel.
constexpr size_t kCrc32FoldingMinimum = 64;

// The bytes after the last whole block (fewer than 16), a byte at a time: cheaper here than a
// call of zlib's loop, which prepares for long inputs.
constexpr std::array<uint32_t, 256> kCrc32ByteTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int bit = 0; bit < 8; ++bit) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}();

uint32_t crcRegisterOfBytes(uint32_t crc, const uint8_t* data, size_t n) {
    for (size_t i = 0; i < n; ++i) crc = kCrc32ByteTable[(crc ^ data[i]) & 0xFF] ^ (crc >> 8);
    return crc;
}

#define QOV_FOLDING_TARGET __attribute__((target("pclmul,sse4.1")))

QOV_FOLDING_TARGET inline __m128i loadBlock(const uint8_t* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// The block x folded over 128 bits (the constants k) onto the block `next`.
QOV_FOLDING_TARGET inline __m128i foldBlock(__m128i x, __m128i k, __m128i next) {
    const __m128i lowProduct = _mm_clmulepi64_si128(x, k, 0x00);
    const __m128i highProduct = _mm_clmulepi64_si128(x, k, 0x11);
    return _mm_xor_si128(_mm_xor_si128(lowProduct, highProduct), next);
}

// The register of the CRC (no pre- or post-complement) after `n` bytes, n a multiple of 16
// and at least 64.
QOV_FOLDING_TARGET uint32_t crcRegisterOfBlocks(uint32_t crc, const uint8_t* data, size_t n) {
    // Powers of x modulo the polynomial, bit-reflected: four blocks folded 64 bytes ahead.
    const __m128i fold4 = _mm_set_epi64x(0x1c6e41596, 0x154442bd4);
    // One block folded 16 bytes ahead.
    const __m128i fold1 = _mm_set_epi64x(0x0ccaa009e, 0x1751997d0);
    // The last 64 bits folded down to 32.
    const __m128i fold32 = _mm_set_epi64x(0, 0x163cd6124);
    // Barrett reduction: the quotient's constant (high) and the polynomial with x^32 (low).
    const __m128i barrett = _mm_set_epi64x(0x1f7011641, 0x1db710641);
    const __m128i low32 = _mm_set_epi32(0, 0, 0, -1);

    __m128i x1 = _mm_xor_si128(loadBlock(data), _mm_cvtsi32_si128(static_cast<int>(crc)));
    __m128i x2 = loadBlock(data + 16);
    __m128i x3 = loadBlock(data + 32);
    __m128i x4 = loadBlock(data + 48);
    data += 64;
    n -= 64;
    for (; n >= 64; n -= 64, data += 64) {
        x1 = foldBlock(x1, fold4, loadBlock(data));
        x2 = foldBlock(x2, fold4, loadBlock(data + 16));
        x3 = foldBlock(x3, fold4, loadBlock(data + 32));
        x4 = foldBlock(x4, fold4, loadBlock(data + 48));
    }
    x1 = foldBlock(x1, fold1, x2);
    x1 = foldBlock(x1, fold1, x3);
    x1 = foldBlock(x1, fold1, x4);
    for (; n >= 16; n -= 16, data += 16) x1 = foldBlock(x1, fold1, loadBlock(data));

    // 128 bits to 64 (with 32 zero bits appended), then to 32.
    x1 = _mm_xor_si128(_mm_srli_si128(x1, 8), _mm_clmulepi64_si128(fold1, x1, 0x01));
    const __m128i upper = _mm_srli_si128(x1, 4);
    x1 = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(x1, low32), fold32, 0x00), upper);
    // Barrett reduction of the 64 bits left to the 32-bit remainder.
    const __m128i kept = x1;
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x10);
    x1 = _mm_clmulepi64_si128(_mm_and_si128(x1, low32), barrett, 0x00);
    return static_cast<uint32_t>(_mm_extract_epi32(_mm_xor_si128(x1, kept), 1));
}

bool canFoldCrc32() {
    static const bool supported = __builtin_cpu_supports("pclmul") && __builtin_cpu_supports("sse4.1");
    return supported;
}

#endif

} // namespace

uint32_t computeCrc32(const void* data, size_t n) {
    const auto* bytes = static_cast<const uint8_t*>(data);
#ifdef QOV_CRC32_FOLDING
    if (n >= kCrc32FoldingMinimum && canFoldCrc32()) {
        const size_t blocks = n & ~size_t(15);
        // The register starts with every bit set and is complemented at the end, as zlib's.
        const uint32_t reg = crcRegisterOfBlocks(0xFFFFFFFFu, bytes, blocks);
        return ~crcRegisterOfBytes(reg, bytes + blocks, n - blocks);
    }
#endif
    return zlibCrc32(0, bytes, n);
}

#undef QOV_FOLDING_TARGET
#undef QOV_CRC32_FOLDING
