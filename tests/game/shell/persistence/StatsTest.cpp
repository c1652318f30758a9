// Merging statistics records.
#include <gtest/gtest.h>

#include <climits>

#include "persistence/Stats.h"

namespace {

Stats make(int32_t score, int32_t billions, int32_t meterHealth, int32_t meterDamage, int32_t multikill) {
    Stats s;
    s.reset();
    s.score = score;
    s.scoreBillions = billions;
    s.meterHealth = meterHealth;
    s.meterDamage = meterDamage;
    s.largestMultikill = multikill;
    return s;
}

TEST(Stats, AddMergesScoreMeterAndMultikill) {
    struct Case {
        Stats a, b;
        int32_t score, billions, meterHealth, meterDamage, multikill;
    };
    const Case cases[] = {
        // One carry of the units into the billions, only once they pass a billion: a units
        // part of exactly a billion stays.
        {make(500000000, 2, 0, 0, 0), make(600000000, 1, 0, 0, 0), 100000000, 4, 0, 0, 0},
        {make(400000000, 2, 0, 0, 0), make(599999999, 0, 0, 0, 0), 999999999, 2, 0, 0, 0},
        {make(400000000, 2, 0, 0, 0), make(600000000, 0, 0, 0, 0), 1000000000, 2, 0, 0, 0},
        {make(400000000, 2, 0, 0, 0), make(600000001, 0, 0, 0, 0), 1, 3, 0, 0, 0},
        {make(1000000000, 0, 0, 0, 0), make(1000000000, 1, 0, 0, 0), 1000000000, 2, 0, 0, 0},
        // The meter pair is halved together once the health passes a billion.
        {make(0, 0, 500000000, 100000000, 0), make(0, 0, 600000000, 300000001, 0), 0, 0, 550000000, 200000000, 0},
        {make(0, 0, 400000000, 7, 0), make(0, 0, 600000000, 8, 0), 0, 0, 1000000000, 15, 0},
        // The larger multikill, either way round.
        {make(0, 0, 0, 0, 12), make(0, 0, 0, 0, 40), 0, 0, 0, 0, 40},
        {make(0, 0, 0, 0, 40), make(0, 0, 0, 0, 12), 0, 0, 0, 0, 40},
    };
    for (const Case& c : cases) {
        Stats merged = c.a;
        merged.add(c.b);
        EXPECT_EQ(merged.score, c.score);
        EXPECT_EQ(merged.scoreBillions, c.billions);
        EXPECT_EQ(merged.meterHealth, c.meterHealth);
        EXPECT_EQ(merged.meterDamage, c.meterDamage);
        EXPECT_EQ(merged.largestMultikill, c.multikill);
    }
}

TEST(Stats, AddSumsEveryCounterAndWrapsAt32Bits) {
    Stats a;
    a.reset();
    Stats b;
    b.reset();
    a.shotsFired = INT32_MAX;
    b.shotsFired = 1;
    a.enemiesKilled = 3;
    b.enemiesKilled = 4;
    b.coinsCollected = 5;
    a.extraCounters[13] = 6;
    b.extraCounters[13] = 7;
    a.playTime = 1.5;
    b.playTime = 2.25;
    b.extraTotal2 = 0.5;
    b.missionsFlown = 1;
    a.add(b);
    EXPECT_EQ(a.shotsFired, INT32_MIN);
    EXPECT_EQ(a.enemiesKilled, 7);
    EXPECT_EQ(a.coinsCollected, 5);
    EXPECT_EQ(a.extraCounters[13], 13);
    EXPECT_EQ(a.playTime, 3.75);
    EXPECT_EQ(a.extraTotal2, 0.5);
    EXPECT_EQ(a.missionsFlown, 1);
    EXPECT_EQ(b.shotsFired, 1) << "the other record is not changed";
}

} // namespace
