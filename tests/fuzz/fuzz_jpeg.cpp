// Fuzzes the JPEG reader: refusing a file is fine, reading outside it is not.
#include "FuzzSupport.h"
#include "image/MemoryImageFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 24)) return 0;
    for (bool headerOnly : {true, false}) {
        try {
            MemoryImageFile::DecodedImage image;
            MemoryImageFile::loadJPG(data, static_cast<uint32_t>(size), headerOnly, image);
        } catch (const FuzzFatal&) {}
    }
    return 0;
}
