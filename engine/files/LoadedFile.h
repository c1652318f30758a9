// One file read whole into memory through the file manager: the raw bytes behind images,
// sounds, configuration texts and levels. Deferrable files only verify their file when they
// are made and are read when their owner calls load.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "files/MemoryBlock.h"
#include "object/QovBase.h"

// The sum of the sizes of all loaded LoadedFile blocks: another name of the resident file
// figure that the frame's statistics show as "memoryfiles".
extern int32_t& loadedFileBytes;

class LoadedFile : public QovBase {
public:
    // Bit 0 of flags: deferrable. While the engine defers loading such a file is only
    // verified (a missing file is fatal now); otherwise it is loaded at once.
    LoadedFile(uint32_t flags, const WString& filename);
    ~LoadedFile() override;

    // Reads the whole file into the block unless it already holds data; an empty name
    // loads nothing.
    void load();
    // Frees the block's data, if any, and lowers loadedFileBytes by its size.
    void release();

    MemoryBlock block;
    WString filename;
};
