// Picks the process clock: an installed replacement, else the fake clock for headless
// runs, else the monotonic system clock.
#include <atomic>

#include "plat/Backend.h"
#include "plat/Clock.h"
#include "plat/headless/FakeClock.h"

namespace plat {

Clock& monotonicClock(); // platform/sdl/MonotonicClock.cpp

namespace {
std::atomic<Clock*> installed{nullptr};
}

Clock& clock() {
    if (Clock* c = installed.load()) return *c;
    if (backend() == Backend::Headless) {
        static FakeClock headlessClock;
        return headlessClock;
    }
    return monotonicClock();
}

void setClock(Clock* replacement) { installed.store(replacement); }

} // namespace plat
