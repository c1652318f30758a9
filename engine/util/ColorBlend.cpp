// The colour blend, with fixed rounding steps so that every machine gets the same channels.
#include "util/ColorBlend.h"

#include <cmath>

namespace {

uint32_t blendChannel(uint32_t a, uint32_t b, float t) {
    // Exact in double: a 9-bit difference times a 24-bit mantissa plus 8 bits.
    double exact = static_cast<double>(a) + (static_cast<double>(b) - static_cast<double>(a)) * static_cast<double>(t);
    float rounded = static_cast<float>(exact);
    // Values beyond the 32-bit range (or NaN) are multiples of 256 or have no value: a
    // 32-bit truncation gives them the "indefinite" 0x80000000, whose low byte is 0.
    if (!(std::fabs(rounded) < 2147483648.0f)) return 0;
    return static_cast<uint32_t>(static_cast<int32_t>(rounded)) & 0xFFu;
}

} // namespace

uint32_t interpolateColor(uint32_t from, uint32_t to, float t) {
    uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8)
        result |= blendChannel((from >> shift) & 0xFFu, (to >> shift) & 0xFFu, t) << shift;
    return result;
}
