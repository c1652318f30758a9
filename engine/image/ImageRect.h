// Rectangles and points in image pixels, used by the image copy operations and the font
// cache. Right and bottom are exclusive; the field order (left, top, bottom, right) is the
// engine's own, not the Windows rectangle's.
#pragma once

#include <cstdint>

struct ImageRect {
    int32_t left = 0;
    int32_t top = 0;
    int32_t bottom = 0;
    int32_t right = 0;

    int32_t width() const { return right - left; }
    int32_t height() const { return bottom - top; }
};

struct ImagePoint {
    int32_t x = 0;
    int32_t y = 0;
};
