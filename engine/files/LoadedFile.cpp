// A whole file in memory, read through the engine's file manager.
#include "files/LoadedFile.h"

#include "base/Fatal.h"
#include "base/ResidentBytes.h"
#include "files/FileManager.h"

int32_t& loadedFileBytes = residentFileBytes;

LoadedFile::LoadedFile(uint32_t flags, const WString& filename) : filename(filename) {
    // Nothing to read (images made in memory): no file manager is needed.
    if (filename.empty()) return;
    FileManager& files = FileManager::installedOrFatal();
    if ((flags & 1) && files.engineState().bDeferLoading)
        files.verifyFile(filename);
    else
        load();
}

LoadedFile::~LoadedFile() { release(); }

void LoadedFile::load() {
    if (block.data) return;
    if (!filename.empty()) {
        uint32_t size = 0;
        std::unique_ptr<FileStream> stream = FileManager::installedOrFatal().open(filename, &size);
        block.allocate(size);
        int32_t got = size == 0 ? 0 : stream->read(block.data, static_cast<int32_t>(size));
        // A file that shrank while it was read keeps only the bytes that arrived, so no
        // uninitialised memory is ever handed to a parser.
        block.size = got > 0 ? static_cast<uint32_t>(got) : 0;
    }
    loadedFileBytes += static_cast<int32_t>(block.size);
}

void LoadedFile::release() {
    if (!block.data) return;
    loadedFileBytes -= static_cast<int32_t>(block.size);
    block.clear();
}
