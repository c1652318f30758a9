// Suspending the calling thread, through the program's one clock so tests can fake it.
#pragma once

#include <cstdint>

// Suspends the calling thread for at least that many milliseconds.
void sleepMilliseconds(uint32_t milliseconds);
