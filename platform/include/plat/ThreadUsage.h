// What the calling thread has used so far: its processor time and the page faults it took.
#pragma once

#include <cstdint>

namespace plat {

struct ThreadUsage {
    double cpuSeconds = 0.0; // on the processor, user and system time together
    int64_t pageFaults = 0;  // minor and major
};

// The calling thread's usage since it started. Any thread.
ThreadUsage callingThreadUsage();

} // namespace plat
