// CRC-32 through zlib, whose crc32 defines the checksum the peers agree on (and is several
// times faster than a byte-wise table: every datagram's data is checked on both sides).
#include "wire/Crc32.h"

#include <zlib.h>

uint32_t computeCrc32(const void* data, size_t n) {
    return static_cast<uint32_t>(crc32_z(0L, static_cast<const Bytef*>(data), n));
}
