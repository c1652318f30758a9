// Builds one WAD archive from files given by name and content: the archive-building mode of
// the file manager writes through it, and so does the tool that generates the stand-in data.
// The layout is deterministic for a given order of files and state of the shared generator
// (the filler after each name is drawn from it).
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class WadWriter {
public:
    struct Entry {
        WString filename;
        uint32_t size = 0;       // the file's length
        uint32_t storedSize = 0; // the block's length (the compressed one when it was kept)
        uint32_t offset = 0;     // set by write
        uint32_t padding = 0;    // zero bytes before the block, set by write
        std::vector<uint8_t> block;
    };

    // With compress set, each file is deflated at the best level and the compressed form is
    // kept when it is smaller than 95 % of the file.
    explicit WadWriter(bool compress) : compress_(compress) {}

    // Appends a file; a zlib failure is fatal (the archive being built would be incomplete).
    void addFile(const WString& filename, const uint8_t* data, uint32_t size);

    // Lays the archive out and writes it to path, readable by everyone (an archive is the
    // program's data, whoever runs it). A name whose UTF-8 form does not fit in the
    // 80-byte field with its zero, or that does not start with an ASCII character (the
    // scrambled field could not be told from a plain one), is fatal. Returns false, with
    // nothing promised about the file, when it cannot be created or written.
    bool write(const WString& path);

    // The archive's bytes as write lays them out (same checks; no file involved).
    std::vector<uint8_t> build();

    const std::vector<Entry>& entries() const { return entries_; }

private:
    bool compress_;
    std::vector<Entry> entries_;
};
