// The wire's 16-bit float. Bit layout and clamping must stay exactly as they are: peers
// recompute values from what they receive.
#include "wire/HalfFloat.h"

#include <cstring>

namespace {
constexpr double HALF_MIN = 3.1e-5;
constexpr double HALF_MAX = 130000.0;
} // namespace

uint16_t floatToHalf(float value) {
    const double d = value;
    // Comparisons in double precision against the constants; NaN falls through unclamped.
    if (d > 0.0) {
        if (d < HALF_MIN)
            value = float(HALF_MIN);
        else if (d > HALF_MAX)
            value = float(HALF_MAX);
    } else if (d < 0.0) {
        if (d < -HALF_MAX)
            value = float(-HALF_MAX);
        else if (d > -HALF_MIN)
            value = float(-HALF_MIN);
    } else if (d == 0.0) {
        return 0;
    }
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    const uint32_t sign = (bits >> 16) & 0x8000u;
    const uint32_t exponent = ((((bits >> 23) & 0xFFu) - 112u) & 31u) << 10;
    const uint32_t mantissa = (bits >> 13) & 0x3FFu;
    return static_cast<uint16_t>(sign | exponent | mantissa);
}

float halfToFloat(uint16_t half) {
    if (half == 0) return 0.0f;
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (((half >> 10) & 31u) + 112u) << 23;
    const uint32_t mantissa = uint32_t(half & 0x3FFu) << 13;
    const uint32_t bits = sign | exponent | mantissa;
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}
