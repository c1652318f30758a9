// Fuzzes the loader of compressed data files. Input: a flag byte (bit 0: make the digest
// right, so the size and stream checks behind it are reached), the caller's size (16 bits,
// little-endian), then the file.
#include <cstring>
#include <vector>

#include "FuzzSupport.h"
#include "files/CompressedDataFile.h"
#include "io/MD5.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 3 || size > (1u << 20)) return 0;
    const bool fixDigest = data[0] & 1;
    const uint32_t callerSize = static_cast<uint32_t>(data[1] | data[2] << 8);
    std::vector<uint8_t> file(data + 3, data + size);
    if (fixDigest && file.size() > COMPRESSED_FILE_HEADER_BYTESIZE) {
        Md5Digest digest = md5Digest(compressedFileOwnership(u"RaxVesperil.pro", u"5.05zvd"),
                                     file.data() + COMPRESSED_FILE_HEADER_BYTESIZE,
                                     static_cast<int32_t>(file.size() - COMPRESSED_FILE_HEADER_BYTESIZE));
        std::memcpy(file.data() + 48, digest.data(), digest.size());
    }
    std::vector<uint8_t> destination(callerSize + 1, 0xA5);
    const std::vector<uint8_t> before = destination;
    bool loaded =
        decodeCompressedFile(file.data(), file.size(), u"RaxVesperil.pro", u"5.05zvd", destination.data(), callerSize);
    // A refused file leaves the destination as it was; nothing is ever written past size.
    if ((!loaded && destination != before) || destination.back() != 0xA5) __builtin_trap();
    return 0;
}
