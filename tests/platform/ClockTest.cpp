#include <gtest/gtest.h>

#include "ScopedFakeClock.h"
#include "plat/Clock.h"

TEST(Clock, FakeClockMovesOnlyWhenAdvancedOrSlept) {
    ScopedFakeClock fake;
    plat::Clock& c = plat::clock();
    EXPECT_EQ(&c, &fake.get());
    const int64_t start = c.counter();
    EXPECT_EQ(c.counter(), start);
    c.sleepMilliseconds(250);
    EXPECT_EQ(c.counter() - start, 250 * c.counterFrequency() / 1000);
    EXPECT_EQ(c.milliseconds(), 250u);
    fake->setMillisecondsBase(0xFFFFFFF0u);
    fake->advanceMilliseconds(0x20);
    EXPECT_EQ(c.milliseconds(), 0xFFFFFFF0u + 250u + 0x20u); // wraps modulo 2^32
}

TEST(Clock, FakeClockUtcFollowsTheCounter) {
    ScopedFakeClock fake;
    fake->setUtcSeconds(86399);
    fake->advanceSeconds(1.0);
    EXPECT_EQ(plat::clock().utcSeconds(), 86400);
}
