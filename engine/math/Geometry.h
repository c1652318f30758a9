// Angle and rectangle geometry that enemies, bullets, the game screen and the world map share:
// a table-driven arc sine, a direction's longitude and latitude, the signed turn between two
// angles and where a ray leaves a rectangle. All of it in float, as peers must agree.
#pragma once

#include "math/V3.h"

// asin(|x|) from a 256-entry table with linear interpolation (never negative). The table is
// built once, on first use, so the result is the same float whoever calls it and whenever.
float fastAsin(float x);
// A direction's longitude (atan2(z, x) + pi/2, wrapped into [-pi, pi]) and latitude (asin y,
// with y limited to [-1, 1]).
void directionToAngles(float x, float y, float z, float* longitude, float* latitude);
// The signed turn from a to b, within [-pi, pi].
float wrapAngle(float a, float b);
// Where the ray from (x, y) at `angle` leaves the rectangle (left, top, right, bottom; y up);
// z is kept.
V3 rayToRectEdge(float x, float y, float z, float angle, const float rectangle[4]);
