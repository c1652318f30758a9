// A block of bytes held in memory: the whole content of a loaded file, handed to the
// parsers (configuration text, images, sounds, levels). The block owns its bytes.
#pragma once

#include <cstdint>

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
    void clear() {
        delete[] data;
        data = nullptr;
        size = 0;
    }

    uint8_t* data = nullptr;
    uint32_t size = 0;
};
