// A colour as one 32-bit word 0xAARRGGBB (alpha in the top byte), the byte order of the
// renderer's A8R8G8B8 pixels and vertex colours.
#pragma once

#include <cstdint>

struct UColor {
    uint32_t argb = 0;

    constexpr UColor() = default;
    constexpr UColor(uint32_t word) : argb(word) {}
};
