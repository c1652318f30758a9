// The tables that turn a glyph's position in a glyph page (a byte of a Windows code page)
// into the code point it draws. Bytes a code page leaves unassigned map to the code point of
// the same number, except for the private-use points some pages use for their extra glyphs.
#pragma once

#include <cstdint>

#include "base/WString.h"

// The 256-entry table of a code page text ("1250", "1251", "1252", "1253", "1255"), or null
// for any other text.
const uint16_t* codePageTable(const WString& codePage);
// Byte b -> U+00bb, for pages added raw.
const uint16_t* identityCodePageTable();
