// Little-endian numbers in byte buffers, as the archive, image and table formats store them.
#pragma once

#include <cstdint>

inline uint32_t readLittleEndian32(const uint8_t* p) {
    return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}

inline uint16_t readLittleEndian16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }
