// Picks the process clock: an installed replacement, else the clock of the backend family
// (the fake clock for headless runs, the monotonic system clock otherwise).
#include <atomic>

#include "plat/Clock.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {
std::atomic<Clock*> installed{nullptr};
}

Clock& clock() {
    if (Clock* c = installed.load()) return *c;
    return detail::backendEntry(backend()).clock();
}

void setClock(Clock* replacement) { installed.store(replacement); }

} // namespace plat
