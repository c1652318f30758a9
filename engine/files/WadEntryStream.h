// The stream of one inflated archive entry: the whole entry in memory, read in order.
#pragma once

#include <cstdint>
#include <memory>

#include "io/FileStream.h"

class WadEntryStream : public FileStream {
public:
    // Takes ownership of size bytes.
    WadEntryStream(std::unique_ptr<uint8_t[]> data, uint32_t size);

    // Copies what is left up to count; 0 once the position is at or beyond the end.
    int32_t read(void* buffer, int32_t count) override;
    // Stores the position as given; a position beyond the end leaves nothing to read.
    void seek(int32_t offset) override;

    uint32_t size;

private:
    std::unique_ptr<uint8_t[]> data_;
    uint32_t position_ = 0;
};
