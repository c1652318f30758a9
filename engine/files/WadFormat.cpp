// Reading the WAD archive's header and directory, checked against the file's length so that
// a damaged archive is refused at mount time rather than read out of bounds later.
#include "files/WadFormat.h"

#include <cstring>

#include "base/Fatal.h"
#include "base/LittleEndian.h"
#include "base/Text.h"
#include "io/FileStream.h"

namespace {

// Damage is reported under the name of the operation that mounts the archive.
[[noreturn]] void damaged(const std::string& function, int line, const WString& text) {
    raiseFatal(FatalReport{text, WString(), function, qovFileName(__FILE__), line});
}

} // namespace

void scrambleWadName(uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE]) {
    for (uint32_t i = 0; i < WADDISKENTRY_FILENAME_BYTESIZE; ++i) field[i] ^= WAD_NAME_SCRAMBLE;
}

WString wadNameFromField(const uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE]) {
    uint8_t plain[WADDISKENTRY_FILENAME_BYTESIZE];
    std::memcpy(plain, field, sizeof plain);
    if (plain[0] & 0x80) scrambleWadName(plain);
    size_t length = 0;
    while (length < sizeof plain && plain[length] != 0) ++length;
    return utf8ToWString(std::string(reinterpret_cast<const char*>(plain), length));
}

std::vector<WadDirectoryRecord> readWadDirectory(FileStream& stream, uint32_t fileLength, const WString& archiveName,
                                                 const std::string& function) {
    uint8_t header[WAD_HEADER_BYTESIZE];
    stream.seek(0);
    if (fileLength < WAD_HEADER_BYTESIZE || stream.read(header, sizeof header) != static_cast<int32_t>(sizeof header))
        damaged(function, __LINE__,
                formatString(u"WAD archive '%s' is damaged (no header in %u bytes).", archiveName, fileLength));

    uint32_t wadVersion = readLittleEndian32(header);
    if (wadVersion != WAD_VERSION)
        damaged(function, __LINE__,
                formatString(u"WAD archive '%s' is damaged (version %u instead of %u).", archiveName, wadVersion,
                             WAD_VERSION));
    int32_t count = static_cast<int32_t>(readLittleEndian32(header + 4));

    std::vector<WadDirectoryRecord> records;
    if (count <= 0) return records;
    uint64_t directoryEnd = WAD_HEADER_BYTESIZE + static_cast<uint64_t>(WADDISKENTRY_BYTESIZE) * count;
    if (directoryEnd > fileLength)
        damaged(function, __LINE__,
                formatString(u"WAD archive '%s' is damaged (a directory of %d entries does not fit in %u bytes).",
                             archiveName, count, fileLength));

    std::vector<uint8_t> directory(static_cast<size_t>(directoryEnd - WAD_HEADER_BYTESIZE));
    if (stream.read(directory.data(), static_cast<int32_t>(directory.size())) != static_cast<int32_t>(directory.size()))
        damaged(function, __LINE__,
                formatString(u"WAD archive '%s' is damaged (the directory could not be read).", archiveName));

    records.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* raw = directory.data() + static_cast<size_t>(i) * WADDISKENTRY_BYTESIZE;
        WadDirectoryRecord record;
        record.filename = wadNameFromField(raw);
        record.offset = readLittleEndian32(raw + WADDISKENTRY_FILENAME_BYTESIZE);
        record.size = readLittleEndian32(raw + WADDISKENTRY_FILENAME_BYTESIZE + 4);
        record.storedSize = readLittleEndian32(raw + WADDISKENTRY_FILENAME_BYTESIZE + 8);
        bool inside = static_cast<uint64_t>(record.offset) + record.storedSize <= fileLength;
        if (!inside || record.size > WAD_MAX_ENTRY_SIZE)
            damaged(function, __LINE__,
                    formatString(u"WAD archive '%s' is damaged (entry '%s': offset %u, %u stored bytes, %u bytes).",
                                 archiveName, record.filename, record.offset, record.storedSize, record.size));
        records.push_back(std::move(record));
    }
    return records;
}
