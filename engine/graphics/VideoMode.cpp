// Aspect ratio recognition of a display size.
#include "graphics/VideoMode.h"

#include <cmath>

namespace {

struct KnownRatio {
    float reference;
    int32_t x;
    int32_t y;
};

// The first row within 0.01 wins; the references are the ratios cut to two decimals.
constexpr KnownRatio kKnownRatios[] = {
    {1.25f, 5, 4}, {1.33f, 4, 3}, {1.5f, 3, 2}, {1.6f, 16, 10}, {1.66f, 5, 3}, {1.77f, 16, 9},
};

} // namespace

VideoMode::VideoMode(int32_t width, int32_t height) : width(width), height(height), aspectX(width), aspectY(height) {
    if (height <= 0) return;
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    for (const KnownRatio& known : kKnownRatios) {
        if (std::fabs(known.reference - ratio) < 0.01f) {
            aspectX = known.x;
            aspectY = known.y;
            return;
        }
    }
    const int32_t whole = width / height;
    if (std::fabs(ratio - static_cast<float>(whole)) < 0.01f) {
        aspectX = whole;
        aspectY = 1;
    }
}
