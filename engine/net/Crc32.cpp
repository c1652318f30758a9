// CRC-32 from zlib, which the engine links anyway.
#include "net/Crc32.h"

#include <zlib.h>

uint32_t computeCrc32(const void* data, size_t n) {
    return static_cast<uint32_t>(crc32_z(0L, static_cast<const Bytef*>(data), n));
}
