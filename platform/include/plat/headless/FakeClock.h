// A clock that stands still until it is advanced: sleeping advances it by the requested
// time instead of waiting, and tests move it by hand to drive every timing branch.
#pragma once

#include <atomic>
#include <cstdint>

#include "plat/Clock.h"

namespace plat {

class FakeClock : public Clock {
public:
    // Counter ticks per second of the fake counter (nanoseconds, like the real one).
    static constexpr int64_t kFrequency = 1000000000;

    int64_t counter() override { return nanos_.load(); }
    int64_t counterFrequency() override { return kFrequency; }
    uint32_t milliseconds() override { return static_cast<uint32_t>(millisBase_ + nanos_.load() / 1000000); }
    int64_t utcSeconds() override { return utcBase_ + nanos_.load() / kFrequency; }
    void sleepMilliseconds(uint32_t ms) override { advanceMilliseconds(ms); }

    void advanceNanoseconds(int64_t ns) { nanos_ += ns; }
    void advanceMilliseconds(int64_t ms) { nanos_ += ms * 1000000; }
    void advanceSeconds(double s) { nanos_ += static_cast<int64_t>(s * kFrequency); }
    // Sets the millisecond clock's value at counter 0, e.g. just below 2^32 to test a wrap.
    void setMillisecondsBase(uint32_t base) { millisBase_ = base; }
    void setUtcSeconds(int64_t utc) { utcBase_ = utc - nanos_.load() / kFrequency; }

private:
    std::atomic<int64_t> nanos_{0};
    uint32_t millisBase_ = 0;
    int64_t utcBase_ = 1767225600; // 2026-01-01 00:00:00 UTC: a fixed, plausible date
};

} // namespace plat
