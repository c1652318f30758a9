// What the calling thread has used so far: its processor time, the page faults it took and the
// times the system took the processor from it while it could have run on.
#pragma once

#include <cstdint>

namespace plat {

struct ThreadUsage {
    double cpuSeconds = 0.0; // on the processor, user and system time together
    int64_t pageFaults = 0;  // minor and major
    int64_t involuntarySwitches = 0; // taken off the processor while runnable (another task's turn)
};

// The calling thread's usage since it started. Any thread.
ThreadUsage callingThreadUsage();

} // namespace plat
