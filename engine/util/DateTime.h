// UTC date-time texts for log headers and screenshot file names.
#pragma once

#include <cstdint>

#include "base/WString.h"

// The wall clock: seconds since 1970-01-01 00:00:00 UTC.
int64_t utcSecondsNow();

// "YYYY-MM-DD HH.MM.SS" in UTC for seconds since 1970-01-01 00:00:00 UTC, e.g.
// "1970-01-01 00.00.00" for 0. Full stops instead of colons so the text can be part of a
// file name. A time whose year the calendar conversion cannot represent gives "".
WString formatUtcDateTime(int64_t seconds);
