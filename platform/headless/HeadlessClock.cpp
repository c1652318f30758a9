// The clock of headless runs: a fake clock that only moves when the program sleeps or a
// test advances it, so a headless run never waits.
#include "plat/detail/BackendTable.h"
#include "plat/headless/FakeClock.h"

namespace plat {

Clock& detail::headlessClock() {
    static FakeClock clock;
    return clock;
}

} // namespace plat
