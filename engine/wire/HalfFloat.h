// The 16-bit float of the wire (sign, 5-bit exponent biased by 112 below the float's, 10
// mantissa bits): every value replicated as a half goes through these two, bit-identical
// on every peer. Bit layout and clamping must stay exactly as they are: peers recompute
// values from what they receive. Defined here so that every call's argument rounding and
// every packet's halves compile to a few instructions in place.
#pragma once

#include <cstdint>
#include <cstring>

namespace half_float_detail {
constexpr double HALF_MIN = 3.1e-5;
constexpr double HALF_MAX = 130000.0;
} // namespace half_float_detail

// Magnitudes are clamped into [3.1e-5, 130000], ±0 gives 0x0000, the mantissa is cut (not
// rounded); NaN is encoded from its bits.
inline uint16_t floatToHalf(float value) {
    using half_float_detail::HALF_MAX;
    using half_float_detail::HALF_MIN;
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

// 0x0000 gives 0; every other exponent is an ordinary one (no subnormals, infinities or NaNs).
inline float halfToFloat(uint16_t half) {
    if (half == 0) return 0.0f;
    const uint32_t sign = uint32_t(half & 0x8000u) << 16;
    const uint32_t exponent = (((half >> 10) & 31u) + 112u) << 23;
    const uint32_t mantissa = uint32_t(half & 0x3FFu) << 13;
    const uint32_t bits = sign | exponent | mantissa;
    float value;
    std::memcpy(&value, &bits, 4);
    return value;
}
