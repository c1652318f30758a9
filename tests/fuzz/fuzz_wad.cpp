// Fuzzes the WAD directory reader: whatever it accepts must describe blocks inside the file,
// which the target then reads (and inflates) the way opening an entry does.
#include <zlib.h>

#include <cstring>
#include <memory>
#include <vector>

#include "FuzzSupport.h"
#include "files/WadEntryStream.h"
#include "files/WadFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x7FFFFFFF) return 0;
    std::unique_ptr<uint8_t[]> copy(new uint8_t[size == 0 ? 1 : size]);
    std::memcpy(copy.get(), data, size);
    WadEntryStream stream(std::move(copy), static_cast<uint32_t>(size));
    try {
        std::vector<WadDirectoryRecord> records =
            readWadDirectory(stream, static_cast<uint32_t>(size), u"fuzz.dat", "fuzz");
        for (const WadDirectoryRecord& record : records) {
            std::vector<uint8_t> block(data + record.offset, data + record.offset + record.storedSize);
            if (record.storedSize != record.size && record.size <= (1u << 20)) {
                std::vector<uint8_t> inflated(record.size + 1);
                uLongf length = record.size;
                uncompress(inflated.data(), &length, block.data(), block.size());
            }
        }
    } catch (const FuzzFatal&) {}
    return 0;
}
