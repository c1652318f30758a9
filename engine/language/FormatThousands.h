// Integers written with a language's thousands separator (its THOUSANDSEPARATOR text):
// 1234567 reads "1,234,567" in English, "1 234 567" in French, "1.234.567" in German.
#pragma once

#include <cstdint>

#include "base/WString.h"

// Groups the digits by three from the right; a minus sign is not a digit and never
// starts a group ("-123" stays "-123").
WString formatThousands(int64_t value, const WString& separator);
