// Angle helpers shared by the interpolated values: the single-precision pi and the wrap into
// one turn. Peers must agree on every wrapped bit, so all of it stays in float.
#pragma once

constexpr float kAnglePi = 3.1415927f;
constexpr float kAngleTwoPi = 6.2831855f;

// fmod(x, 2pi), plus 2pi when x is negative. The result lies in [0, 2pi]; it is 2pi itself only
// for a negative x within rounding of a whole number of turns (-2pi gives 2pi).
float wrapAngle(float x);

// Moves v by whole turns until it lies within half a turn of `reference` (strict comparisons).
// Within three half turns that is one turn added or taken; further away the whole turns go at
// once (the remainder of the difference, added to `reference`), so the cost is the same at any
// distance. A value too large for a turn to change it is left where it is.
float unwindAngleTowards(float v, float reference);
