// The one time source of the program: a monotonic counter, a millisecond clock, the UTC
// wall clock and sleeping. The real backend reads CLOCK_MONOTONIC; tests install a fake
// clock that only moves when told to, so every timing branch can be driven by hand.
#pragma once

#include <cstdint>

namespace plat {

class Clock {
public:
    virtual ~Clock() = default;

    // High-resolution monotonic counter in ticks; never goes backwards. Any thread.
    virtual int64_t counter() = 0;
    // Ticks of counter() per second; constant for the process. Any thread.
    virtual int64_t counterFrequency() = 0;
    // Milliseconds since the clock was created (process start for the real clock).
    // A 32-bit count as the engine's log stamps and seeds expect; it wraps only after
    // 49.7 days of running. Any thread.
    virtual uint32_t milliseconds() = 0;
    // Seconds since 1970-01-01 00:00:00 UTC. Any thread.
    virtual int64_t utcSeconds() = 0;
    // Suspends the calling thread for at least ms milliseconds (the fake clock advances
    // itself instead of waiting). Any thread.
    virtual void sleepMilliseconds(uint32_t ms) = 0;
};

// The clock in use. The real clock unless a test or the headless switch installed another.
Clock& clock();
// Installs a clock (not owned; null restores the real one). Main thread, before use.
void setClock(Clock* replacement);

} // namespace plat
