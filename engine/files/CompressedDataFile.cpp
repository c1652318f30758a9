// Encoding and checking the compressed data files of the user-data folder.
#include "files/CompressedDataFile.h"

#include <zlib.h>

#include <cstring>
#include <memory>

#include "base/LittleEndian.h"
#include "base/Text.h"
#include "io/MD5.h"
#include "util/Version.h"

namespace {

uLong zlibBound(uint32_t size) { return size + (size >> 12) + (size >> 14) + (size >> 25) + 13; }

} // namespace

uint32_t compressedFileOwnership(const WString& name, const WString& versionTag) {
    // FNV-1a over the name's units, a zero unit, and the tag's units: the separator keeps
    // ("ab", "c") and ("a", "bc") apart.
    uint32_t h = 2166136261u;
    auto mix = [&h](char16_t unit) {
        h = (h ^ (unit & 0xFFu)) * 16777619u;
        h = (h ^ (unit >> 8)) * 16777619u;
    };
    for (char16_t unit : name) mix(unit);
    mix(0);
    for (char16_t unit : versionTag) mix(unit);
    return h;
}

size_t maxCompressedFileLength(uint32_t size) { return COMPRESSED_FILE_HEADER_BYTESIZE + 4 + zlibBound(size); }

std::vector<uint8_t> encodeCompressedFile(const void* data, uint32_t size, const WString& name,
                                          const WString& versionTag) {
    // The stream goes first into a buffer of the largest size it can take, left uncleared: the
    // records are mostly zeros and compress to a small part of it, and only the memory the
    // stream is written to is touched (clearing the whole of it cost a page fault per 4 KiB,
    // in the frame that saves). The file then takes the stream's own size.
    uLongf streamLength = zlibBound(size);
    const std::unique_ptr<Bytef[]> stream(new Bytef[streamLength]);
    if (compress2(stream.get(), &streamLength, static_cast<const Bytef*>(data), size, Z_DEFAULT_COMPRESSION) != Z_OK)
        return {};
    std::vector<uint8_t> file(COMPRESSED_FILE_HEADER_BYTESIZE + 4 + streamLength, 0);
    uint8_t* block = file.data() + COMPRESSED_FILE_HEADER_BYTESIZE;
    std::memcpy(block + 4, stream.get(), streamLength);
    for (int i = 0; i < 4; ++i) block[i] = static_cast<uint8_t>(size >> (8 * i));

    storeUtf8Field(file.data(), 32, PRODUCT_TAG);
    storeUtf8Field(file.data() + 32, 16, VERSION_TAG);
    Md5Digest digest = md5Digest(compressedFileOwnership(name, versionTag), block,
                                 static_cast<int32_t>(file.size() - COMPRESSED_FILE_HEADER_BYTESIZE));
    std::memcpy(file.data() + 48, digest.data(), digest.size());
    return file;
}

bool decodeCompressedFile(const uint8_t* file, size_t length, const WString& name, const WString& versionTag,
                          void* destination, uint32_t size) {
    if (size == 0) return true;
    if (length <= COMPRESSED_FILE_HEADER_BYTESIZE || length > maxCompressedFileLength(size)) return false;
    const uint8_t* block = file + COMPRESSED_FILE_HEADER_BYTESIZE;
    size_t blockLength = length - COMPRESSED_FILE_HEADER_BYTESIZE;
    Md5Digest digest = md5Digest(compressedFileOwnership(name, versionTag), block, static_cast<int32_t>(blockLength));
    if (!md5Equals(digest.data(), file + 48)) return false;
    if (blockLength < 4) return false;
    // The size is compared before anything is allocated for it.
    if (readLittleEndian32(block) != size) return false;
    std::unique_ptr<uint8_t[]> inflated(new uint8_t[size]);
    uLongf inflatedLength = size;
    if (uncompress(inflated.get(), &inflatedLength, block + 4, blockLength - 4) != Z_OK || inflatedLength != size)
        return false;
    std::memcpy(destination, inflated.get(), size);
    return true;
}
