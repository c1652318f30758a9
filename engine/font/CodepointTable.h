// The code-point table file of the code pages whose glyph pages are not a Windows code page
// ("Korean", "Japanese"): glyph index -> code point. Little-endian: a 32-bit word that is not
// read, a 32-bit count N, then N 32-bit entries of which the low 16 bits are the code point.
#pragma once

#include <cstdint>
#include <vector>

#include "base/WString.h"

class CodepointTable {
public:
    // Reads the table from a file's bytes. The count must fit the bytes that follow it: a
    // count larger than the file (a damaged or truncated table) is refused with false and
    // nothing is read past the end.
    static bool parse(const uint8_t* data, uint32_t size, std::vector<uint16_t>& entries);
};
