// Writing WAD archives: directory with scrambled names and filler, data blocks on 8-byte
// boundaries.
#include "files/WadWriter.h"

#include <zlib.h>

#include <cstdio>
#include <cstring>

#include "base/Fatal.h"
#include "base/SharedRandom.h"
#include "base/Text.h"
#include "files/WadFormat.h"
#include "io/File.h"

namespace {

void putU32(std::vector<uint8_t>& out, uint32_t value) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}

} // namespace

void WadWriter::addFile(const WString& filename, const uint8_t* data, uint32_t size) {
    Entry entry;
    entry.filename = filename;
    entry.size = size;
    entry.block.assign(data, data + size);
    if (compress_) {
        const uint8_t* uncompressedData = data;
        uLong uncompressedSize = size;
        // zlib's bound for one compress2 call.
        uLongf compressedSize = size + (size >> 12) + (size >> 14) + (size >> 25) + 13;
        std::vector<uint8_t> compressed(compressedSize);
        Bytef* pCompressed = compressed.data();
        QOV_ASSERT_TEXT(
            compress2(pCompressed, &compressedSize, uncompressedData, uncompressedSize, Z_BEST_COMPRESSION) == Z_OK,
            u"compress2(pCompressed, &compressedSize, uncompressedData, uncompressedSize, Z_BEST_COMPRESSION) == Z_OK");
        if (static_cast<float>(compressedSize) < static_cast<float>(size) * 0.95f) {
            compressed.resize(compressedSize);
            entry.block = std::move(compressed);
        }
    }
    entry.storedSize = static_cast<uint32_t>(entry.block.size());
    entries_.push_back(std::move(entry));
}

std::vector<uint8_t> WadWriter::build() {
    const uint32_t count = static_cast<uint32_t>(entries_.size());
    std::vector<uint8_t> out;
    putU32(out, WAD_VERSION);
    putU32(out, count);

    uint32_t totalOffset = WAD_HEADER_BYTESIZE + WADDISKENTRY_BYTESIZE * count;
    for (Entry& entry : entries_) {
        uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE];
        for (uint8_t& byte : field) byte = static_cast<uint8_t>((nextSharedRandom() >> 16) % 255);
        std::string name = wstringToUtf8(entry.filename);
        QOV_ASSERT_TEXT(name.size() < WADDISKENTRY_FILENAME_BYTESIZE,
                        u"i->second.filename.length()<WADDISKENTRY_FILENAME_BYTESIZE");
        // A first byte with bit 7 set would scramble to one with bit 7 clear, which readers
        // take as a plain name: such a name cannot be stored.
        if (!name.empty() && static_cast<uint8_t>(name[0]) >= 0x80)
            QOV_ERROR(formatString(u"WAD entry name '%s' does not start with an ASCII character.", entry.filename));
        std::memcpy(field, name.data(), name.size());
        field[name.size()] = 0;
        scrambleWadName(field);

        entry.padding = 0;
        if (totalOffset % 8 != 0) {
            entry.padding = 8 - totalOffset % 8;
            totalOffset += entry.padding;
        }
        QOV_ASSERT_TEXT(totalOffset % 8 == 0, u"totalOffset%8==0");
        entry.offset = totalOffset;
        out.insert(out.end(), field, field + sizeof field);
        putU32(out, entry.offset);
        putU32(out, entry.size);
        putU32(out, entry.storedSize);
        // Readers measure archives with signed 32-bit sizes.
        if (static_cast<uint64_t>(totalOffset) + entry.storedSize > 0x7FFFFFFFu)
            QOV_ERROR(formatString(u"WAD archive is too large at entry '%s'.", entry.filename));
        totalOffset += entry.storedSize;
    }
    out.reserve(totalOffset);
    for (const Entry& entry : entries_) {
        out.insert(out.end(), entry.padding, 0);
        out.insert(out.end(), entry.block.begin(), entry.block.end());
    }
    return out;
}

bool WadWriter::write(const WString& path) {
    std::vector<uint8_t> bytes = build();
    File file(path, File::MODE_WRITE | File::MODE_SHARED);
    if (!file.bOpen) return false;
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), file.fp) == bytes.size();
    return std::fflush(file.fp) == 0 && ok;
}
