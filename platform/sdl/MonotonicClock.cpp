// The real clock: CLOCK_MONOTONIC for the counter and the millisecond clock (counted from
// the clock's creation, so it does not wrap in practice), CLOCK_REALTIME for UTC.
#include <cerrno>
#include <ctime>

#include "plat/Clock.h"
#include "plat/detail/BackendTable.h"

namespace plat {

namespace {

int64_t monotonicNanos() {
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<int64_t>(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

class MonotonicClock : public Clock {
public:
    MonotonicClock() : start_(monotonicNanos()) {}
    int64_t counter() override { return monotonicNanos(); }
    int64_t counterFrequency() override { return 1000000000; }
    uint32_t milliseconds() override { return static_cast<uint32_t>((monotonicNanos() - start_) / 1000000); }
    int64_t utcSeconds() override {
        timespec ts{};
        clock_gettime(CLOCK_REALTIME, &ts);
        return ts.tv_sec;
    }
    void sleepMilliseconds(uint32_t ms) override {
        timespec req{static_cast<time_t>(ms / 1000), static_cast<long>(ms % 1000) * 1000000};
        while (nanosleep(&req, &req) != 0 && errno == EINTR) {}
    }

private:
    int64_t start_;
};

} // namespace

Clock& detail::monotonicClock() {
    static MonotonicClock instance;
    return instance;
}

} // namespace plat
