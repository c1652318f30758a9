// The declared range of a float member, or of a double that travels as one (PropertyRange.h).
#pragma once

#include "property/PropertyRange.h"

// The range as the floats such a member holds: its ends rounded to the nearest float, so that a
// value stored at an end (0.01 is 0.00999999978 as a float) lies inside.
PropertyRange asFloats(PropertyRange range);
