// The stream of an archive entry stored as it is: a window of the archive file, so that a
// reader that asks for more than the entry gets the entry's end and never the bytes of the
// next entry. Positions count from the entry's first byte.
#pragma once

#include <cstddef>
#include <cstdint>

#include "io/File.h"

class WadSliceStream : public FileStream {
public:
    // The entry is size bytes at offset in the mounted archive, which stays open for as long
    // as the file manager lives; the stream reads it at its own position, so any number of
    // entry streams share the archive's one open file.
    WadSliceStream(const File& archive, uint32_t offset, uint32_t size);

    // Reads up to count bytes, never past the entry's end.
    int32_t read(void* buffer, int32_t count) override;
    // Moves to offset bytes from the entry's start; beyond the end nothing is left to read.
    void seek(int32_t offset) override;

    // Streams are opened and dropped by the thousand while data loads: freed ones are kept
    // (a few per thread) for the next open instead of going back to the heap.
    static void* operator new(size_t bytes);
    static void operator delete(void* memory, size_t bytes);

    uint32_t size;

private:
    const File& archive_;
    uint32_t offset_;
    uint32_t position_ = 0;
};
