// The interface through which everything that loads data reads it, whether the bytes lie
// in a file on disk or in an archive entry.
#pragma once

#include <cstdint>

class FileStream {
public:
    FileStream() = default;
    virtual ~FileStream() = default;
    FileStream(const FileStream&) = delete;
    FileStream& operator=(const FileStream&) = delete;

    // Copies up to count bytes from the current position into buffer; returns how many
    // were copied (fewer at the end), or -1 when the stream has nothing open.
    virtual int32_t read(void* buffer, int32_t count) = 0;
    // Moves the current position to offset bytes from the start.
    virtual void seek(int32_t offset) = 0;
    // The whole content when the stream keeps it in memory and lends it out (the stream
    // keeps ownership); null when the caller has to read it.
    virtual const uint8_t* getData() { return nullptr; }
};
