// The 16-bit float of the wire (sign, 5-bit exponent biased by 112 below the float's, 10
// mantissa bits): every value replicated as a half goes through these two, bit-identical
// on every peer.
#pragma once

#include <cstdint>

// Magnitudes are clamped into [3.1e-5, 130000], ±0 gives 0x0000, the mantissa is cut (not
// rounded); NaN is encoded from its bits.
uint16_t floatToHalf(float value);
// 0x0000 gives 0; every other exponent is an ordinary one (no subnormals, infinities or NaNs).
float halfToFloat(uint16_t half);
