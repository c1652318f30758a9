// A block of bytes held in memory: the whole content of a loaded file, handed to the
// parsers (configuration text, images, sounds, levels). The block owns its bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

class MemoryBlock {
public:
    MemoryBlock() = default;
    ~MemoryBlock() { clear(); }
    MemoryBlock(const MemoryBlock&) = delete;
    MemoryBlock& operator=(const MemoryBlock&) = delete;

    // Replaces the content by a fresh, uninitialised block of the given size.
    void allocate(uint32_t newSize) {
        clear();
        data = new uint8_t[newSize == 0 ? 1 : newSize];
        size = newSize;
    }
    // Grows the block by `count` bytes copied from `bytes` (a new buffer of the old size
    // plus the new bytes; the old one is freed).
    void append(const void* bytes, uint32_t count) {
        if (count == 0) return;
        uint8_t* grown = new uint8_t[static_cast<size_t>(size) + count];
        if (size > 0) std::memcpy(grown, data, size);
        std::memcpy(grown + size, bytes, count);
        delete[] data;
        data = grown;
        size += count;
    }
    void clear() {
        delete[] data;
        data = nullptr;
        size = 0;
    }

    uint8_t* data = nullptr;
    uint32_t size = 0;
};
