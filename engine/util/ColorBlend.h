// Blending of 32-bit ARGB colours (alpha in bits 24-31, then red, green, blue).
#pragma once

#include <cstdint>

// Blends each channel on its own: a + (b - a) * t, rounded to single precision, truncated
// toward zero, low 8 bits kept. t is not clamped: outside 0..1 a channel extrapolates and
// wraps in its 8 bits, never spilling into its neighbour.
uint32_t interpolateColor(uint32_t from, uint32_t to, float t);
