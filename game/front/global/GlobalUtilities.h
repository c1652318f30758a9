// Small operations the game object offers the whole game: the number format with the
// language's thousands separator and a random bright colour. (The arc sine and the angle and
// rectangle geometry live in the engine's math/Geometry.h.)
#pragma once

#include <cstdint>

#include "base/WString.h"

// The value with the current language's THOUSANDSEPARATOR between groups of three digits;
// a minus sign stays in front of the first group.
WString formatThousands(int32_t value);
// Red, green, yellow, blue, magenta or cyan at full strength mixed with dark levels (0, 32,
// 64, 96, 128) of the other channels; opaque. Draws from the shared generator.
uint32_t randomColor();
