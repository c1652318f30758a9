// Sleeping goes through the platform clock: a fake clock in tests advances instead of waiting.
#include "util/Sleep.h"

#include "plat/Clock.h"

void sleepMilliseconds(uint32_t milliseconds) { plat::clock().sleepMilliseconds(milliseconds); }
