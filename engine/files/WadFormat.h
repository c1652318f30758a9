// The WAD archive's on-disk layout and its directory reader. An archive holds many game
// files under their names, each stored as it is or as a zlib stream:
//
//   offset 0       u32  wadVersion (always WAD_VERSION = 2)
//   offset 4       i32  count N of directory records (0 or less: no entries)
//   offset 8       N x 92-byte WadDiskEntry records, in the order of the data blocks
//   then           the data blocks, each at a multiple of 8, zero bytes before each block
//
//   WadDiskEntry:  80 bytes name (UTF-8, zero-terminated, filler after the zero, the whole
//                  field scrambled), u32 offset, u32 size (after inflation), u32 stored size
//                  (the block's length; different from size when the block is a zlib stream)
//
// All integers are little-endian. The name field is scrambled by XOR with WAD_NAME_SCRAMBLE,
// which sets bit 7 of a scrambled ASCII first byte; a field whose first byte has bit 7 clear
// is plain text, so archives with plain names load too.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/WString.h"

class FileStream;

inline constexpr uint32_t WAD_VERSION = 2;
inline constexpr uint32_t WADDISKENTRY_FILENAME_BYTESIZE = 80;
inline constexpr uint32_t WADDISKENTRY_BYTESIZE = 92;
inline constexpr uint32_t WAD_HEADER_BYTESIZE = 8;
inline constexpr uint8_t WAD_NAME_SCRAMBLE = 0xA7;
// No game file comes near this; a larger size in a directory means a damaged archive, and
// refusing it keeps a damaged record from asking for a huge allocation.
inline constexpr uint32_t WAD_MAX_ENTRY_SIZE = 256u * 1024u * 1024u;

// One directory record as read from an archive.
struct WadDirectoryRecord {
    WString filename;
    uint32_t offset = 0;
    uint32_t size = 0;
    uint32_t storedSize = 0;
};

// XORs the whole name field with the scramble byte (the same call unscrambles).
void scrambleWadName(uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE]);

// The name held by a field as read from disk: unscrambled when its first byte has bit 7 set,
// then the UTF-8 bytes up to the first zero (all 80 when there is none), widened.
WString wadNameFromField(const uint8_t field[WADDISKENTRY_FILENAME_BYTESIZE]);

// Reads the header and the directory of an archive of fileLength bytes from the stream's
// start. The archive belongs to the program's data, so damage is fatal: a version other than
// 2, a header or directory that does not fit in the file, or a record whose block lies outside
// the file or whose size is beyond WAD_MAX_ENTRY_SIZE, stops the program with a text saying
// that the archive is damaged, naming the archive and the entry. The
// fatal errors name `function`, the operation that mounts the archive.
std::vector<WadDirectoryRecord> readWadDirectory(FileStream& stream, uint32_t fileLength, const WString& archiveName,
                                                 const std::string& function);
