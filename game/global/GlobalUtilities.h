// Small operations the game object offers the whole game: the number format with the
// language's thousands separator, a random bright colour, a table-driven arc sine, and angle
// and rectangle geometry for enemies, bullets, the game screen and the world map.
#pragma once

#include <cstdint>

#include "base/WString.h"
#include "math/V3.h"

// The value with the current language's THOUSANDSEPARATOR between groups of three digits;
// a minus sign stays in front of the first group.
WString formatThousands(int32_t value);
// Red, green, yellow, blue, magenta or cyan at full strength mixed with dark levels (0, 32,
// 64, 96, 128) of the other channels; opaque. Draws from the shared generator.
uint32_t randomColor();
// asin(|x|) from the game object's table with linear interpolation (never negative).
float fastAsin(float x);
// A direction's longitude (atan2(z, x) + pi/2, wrapped into [-pi, pi]) and latitude (asin y,
// with y limited to [-1, 1]).
void directionToAngles(float x, float y, float z, float* longitude, float* latitude);
// The signed turn from a to b, within [-pi, pi].
float wrapAngle(float a, float b);
// Where the ray from (x, y) at `angle` leaves the rectangle (left, top, right, bottom; y up);
// z is kept.
V3 rayToRectEdge(float x, float y, float z, float angle, const float rectangle[4]);
