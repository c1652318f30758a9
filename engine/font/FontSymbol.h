// One character's record in a bitmap font: its glyph, the accent of a composite character,
// the extra advance after it and where the accent sits. A zeroed record means no glyph.
#pragma once

#include <cstdint>

class Quad;

struct FontSymbol {
    Quad* pBaseQuad = nullptr;   // a skin of a glyph page, not owned
    Quad* pAccentQuad = nullptr; // not owned
    int32_t spacing = 0;         // font units after the glyph (may be negative)
    int32_t accentX = 0;         // top-left corner of the accent from the pen, font units, y up
    int32_t accentY = 0;
};
