// Reading code-point table files.
#include "font/CodepointTable.h"

#include "base/LittleEndian.h"

bool CodepointTable::parse(const uint8_t* data, uint32_t size, std::vector<uint16_t>& entries) {
    entries.clear();
    if (!data || size < 8) return false;
    const uint32_t count = readLittleEndian32(data + 4);
    // Compared in 64 bits: a count near 2^32 must not wrap into a small byte length.
    if (uint64_t(count) * 4u > uint64_t(size) - 8u) return false;
    entries.reserve(count);
    for (uint32_t i = 0; i < count; ++i) entries.push_back(uint16_t(readLittleEndian32(data + 8 + size_t(i) * 4) & 0xFFFFu));
    return true;
}
