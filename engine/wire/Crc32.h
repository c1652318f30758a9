// CRC-32 as zlib and Ethernet compute it (reflected, polynomial 0xEDB88320, initial value
// 0xFFFFFFFF, final complement): the checksum of every datagram record.
#pragma once

#include <cstddef>
#include <cstdint>

uint32_t computeCrc32(const void* data, size_t n);
