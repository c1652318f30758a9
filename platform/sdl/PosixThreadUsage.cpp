// The calling thread's processor time, page faults and involuntary switches, from the thread's
// own clock and usage.
#include <sys/resource.h>
#include <time.h>

#include "plat/ThreadUsage.h"

namespace plat {

ThreadUsage callingThreadUsage() {
    ThreadUsage usage;
    timespec cpu{};
    if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu) == 0)
        usage.cpuSeconds = double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9;
    rusage counts{};
    if (getrusage(RUSAGE_THREAD, &counts) == 0) {
        usage.pageFaults = int64_t(counts.ru_minflt) + int64_t(counts.ru_majflt);
        usage.involuntarySwitches = int64_t(counts.ru_nivcsw);
    }
    return usage;
}

} // namespace plat
