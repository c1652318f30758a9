// How error texts and log lines name a result code of the platform's graphics and input
// backends.
#pragma once

#include <cstdint>

#include "base/WString.h"

// "S_OK" for any value >= 0; otherwise the code's name and the code, as
// "D3DERR_DEVICELOST (0x88760868)"; "Unknown" names a code outside the table.
WString resultCodeName(int32_t hr);
