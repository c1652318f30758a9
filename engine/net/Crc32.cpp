// CRC-32 through zlib, whose crc32 defines the checksum the peers agree on (and is several
// times faster than a byte-wise table: every datagram's data is checked on both sides).
#include "net/Crc32.h"

#include <zlib.h>

uint32_t computeCrc32(const void* data, size_t n) {
    const auto* p = static_cast<const Bytef*>(data);
    uLong c = ::crc32(0L, Z_NULL, 0);
    while (n > 0) {
        const uInt chunk = n > 0x40000000u ? 0x40000000u : static_cast<uInt>(n);
        c = ::crc32(c, p, chunk);
        p += chunk;
        n -= chunk;
    }
    return static_cast<uint32_t>(c);
}
