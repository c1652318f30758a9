// Installs a fresh fake clock for one test's scope and restores the previous clock.
#pragma once

#include "plat/Clock.h"
#include "plat/headless/FakeClock.h"

class ScopedFakeClock {
public:
    ScopedFakeClock() { plat::setClock(&clock_); }
    ~ScopedFakeClock() { plat::setClock(nullptr); }
    ScopedFakeClock(const ScopedFakeClock&) = delete;
    ScopedFakeClock& operator=(const ScopedFakeClock&) = delete;

    plat::FakeClock* operator->() { return &clock_; }
    plat::FakeClock& get() { return clock_; }

private:
    plat::FakeClock clock_;
};
