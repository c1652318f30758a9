// Number texts of the property descriptors: the trimmed float form and readers that take a
// text only when it is one number whole (so that text without one changes nothing).
#pragma once

#include <cstdint>

#include "base/WString.h"

// "%.9lf", then trailing zeros removed and a bare "." completed: 1.5, 2.0, 0.100000001.
WString formatTrimmedFloat(double value);

// Readers of the number a text holds, whole: white space around the number is allowed, anything
// else in the text ("12abc", "1,5", "0x10" where decimals are read, a second sign) makes it no
// number at all, so that a value is never taken from a part of what was typed or stored. False
// (value untouched) when the text is not one number of the reader's kind or the number lies
// beyond what the reader's type holds.
// scanInt: decimal digits with an optional sign, within a 32-bit integer's range.
bool scanInt(const WString& text, int32_t& value);
// scanHex: hexadecimal digits with an optional "0x", within 32 bits; no sign.
bool scanHex(const WString& text, uint32_t& value);
// scanDouble: a decimal number with an optional sign, fraction and exponent ("-1.5e3", ".5",
// "2."), finite as a double; no "inf", "nan" nor hexadecimal.
bool scanDouble(const WString& text, double& value);
// scanDouble for a member that is or travels as a float: false (value untouched) also when the
// number lies beyond a float's range (its magnitude above FLT_MAX); a number too small for a
// float is taken (it becomes 0 or a denormal there).
bool scanFloatRange(const WString& text, double& value);
