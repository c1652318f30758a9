// Number texts of the property descriptors: the trimmed float form and scanf-like readers
// that say whether a number was there at all (so that text without one changes nothing).
#pragma once

#include <cstdint>

#include "base/WString.h"

// "%.9lf", then trailing zeros removed and a bare "." completed: 1.5, 2.0, 0.100000001.
WString formatTrimmedFloat(double value);

// Like scanf's "%d", "%x" and "%lf": leading white space skipped, the longest numeric prefix
// read, the rest ignored. False (value untouched) when the text holds no number, and for
// scanInt also when the number lies beyond a 32-bit integer's range (it would wrap).
bool scanInt(const WString& text, int32_t& value);
bool scanHex(const WString& text, uint32_t& value);
bool scanDouble(const WString& text, double& value);
// scanDouble for a member that is or travels as a float: false (value untouched) also when the
// number lies beyond a float's range (its magnitude above FLT_MAX, infinity); a number too
// small for a float is taken (it becomes 0 or a denormal there).
bool scanFloatRange(const WString& text, double& value);
