// The player's compressed data files (configuration record, profiles): a 64-byte header
// naming the product and format version with a digest, then the data's size and the data as
// one zlib stream:
//
//   offset  0  32 bytes  product tag, UTF-8, zero-terminated, zero-filled
//   offset 32  16 bytes  current version tag, UTF-8, zero-terminated, zero-filled
//   offset 48  16 bytes  MD5 of the 4-byte ownership value (low byte first) and bytes 64..end
//   offset 64   4 bytes  u32 size of the data before compression
//   offset 68            zlib stream (compress2, Z_DEFAULT_COMPRESSION); nothing after it
//
// The ownership value is computed from the file name and the version tag, so a file copied
// to another name, or read under another tag, fails its digest although it is intact. The
// files are outside input: decoding checks everything and never fails loudly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/WString.h"

inline constexpr size_t COMPRESSED_FILE_HEADER_BYTESIZE = 64;

// The 32-bit value mixed into the digest: depends on both the name and the tag.
uint32_t compressedFileOwnership(const WString& name, const WString& versionTag);

// The whole file for size bytes of data saved as `name` under `versionTag`; empty when zlib
// fails. The version field always holds the system's current tag.
std::vector<uint8_t> encodeCompressedFile(const void* data, uint32_t size, const WString& name,
                                          const WString& versionTag);

// Checks a whole file read from disk and, when it holds exactly `size` bytes of data saved as
// `name` under `versionTag`, copies them to destination and returns true. Anything else (too
// short, digest mismatch, broken stream, another size) returns false with the destination
// untouched.
bool decodeCompressedFile(const uint8_t* file, size_t length, const WString& name, const WString& versionTag,
                          void* destination, uint32_t size);

// The longest file that can hold `size` bytes: header, size word and zlib's bound.
size_t maxCompressedFileLength(uint32_t size);
