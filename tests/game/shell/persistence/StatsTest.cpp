// Merging statistics records.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <limits>
#include <vector>

#include "persistence/Stats.h"
#include "wire/Packet.h"
#include "wire/StateFields.h"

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

TEST(Stats, AddSumsEveryCounterAndStopsAtTheTop) {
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
    // Counts at their top stay there: the score's units past a billion carry once, and what
    // is left of them stops at the top as well.
    for (int32_t* top : {&a.score, &b.score, &a.scoreBillions, &a.meterHealth, &a.meterDamage, &a.extraCounters[0],
                         &b.extraCounters[0]})
        *top = INT32_MAX;
    b.meterDamage = 1;
    a.add(b);
    EXPECT_EQ(a.shotsFired, INT32_MAX);
    EXPECT_EQ(a.score, INT32_MAX);
    EXPECT_EQ(a.scoreBillions, INT32_MAX);
    EXPECT_EQ(a.meterHealth, INT32_MAX / 2);
    EXPECT_EQ(a.meterDamage, INT32_MAX / 2);
    EXPECT_EQ(a.extraCounters[0], INT32_MAX);
    EXPECT_FALSE(a.hasNegativeCount());
    EXPECT_EQ(a.enemiesKilled, 7);
    EXPECT_EQ(a.coinsCollected, 5);
    EXPECT_EQ(a.extraCounters[13], 13);
    EXPECT_EQ(a.playTime, 3.75);
    EXPECT_EQ(a.extraTotal2, 0.5);
    EXPECT_EQ(a.missionsFlown, 1);
    EXPECT_EQ(b.shotsFired, 1) << "the other record is not changed";
}

// A record whose every field holds a value of its own: the counts 1, 2, 3, ... in the order of
// the record, the seconds and totals with bits below single precision.
Stats distinctRecord() {
    Stats s;
    s.reset();
    int32_t next = 1;
    for (int32_t* field : {&s.score, &s.scoreBillions, &s.missionsFlown, &s.missionsCompleted, &s.wavesFlown,
                           &s.shotsFired, &s.shotsImpacted, &s.satelliteShotsFired, &s.missilesUsed, &s.livesLost,
                           &s.powerupsSpawned, &s.powerupsCollected, &s.foodSpawned, &s.foodCollected,
                           &s.coinsSpawned, &s.coinsCollected, &s.keysAvailable, &s.keysSpawned, &s.keysCollected,
                           &s.enemiesSpawned, &s.enemiesKilled, &s.meterHealth, &s.meterDamage,
                           &s.largestMultikill})
        *field = next++ * 1000003;
    for (int32_t& c : s.extraCounters) c = next++ * 1000003;
    s.playTime = 1234.000000123;
    s.extraTotal1 = 1.0 / 3.0;
    s.extraTotal2 = 2e9 + 0.25;
    return s;
}

// The record as a network state carries it (its listed numbers).
std::vector<uint8_t> writtenRecord(Stats record) {
    Packet packet;
    StateFields fields;
    record.listNumbers(fields, u"waveStats");
    fields.transfer(packet, u"Stats");
    return std::vector<uint8_t>(packet.data(), packet.data() + packet.size());
}

bool readRecordInto(Stats& record, const std::vector<uint8_t>& bytes) {
    Packet packet;
    packet.loadForReading(bytes.data(), static_cast<int32_t>(bytes.size()));
    StateFields fields;
    record.listNumbers(fields, u"waveStats");
    if (!fields.transfer(packet, u"Stats")) return false;
    fields.apply();
    return true;
}

// A peer takes every field as the sender holds it (the seconds to the last bit) and the padding
// as zero; play times that are not finite are refused.
TEST(Stats, TransferCarriesEveryFieldAndNoPadding) {
    Stats sent = distinctRecord();
    sent.padding20 = 77;
    sent.padding164 = 78;
    Stats got;
    got.reset();
    ASSERT_TRUE(readRecordInto(got, writtenRecord(sent)));
    Stats expected = sent;
    expected.padding20 = 0;
    expected.padding164 = 0;
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0);

    Stats refused = sent;
    refused.playTime = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(readRecordInto(got, writtenRecord(refused)));
    refused = sent;
    refused.extraTotal2 = -std::numeric_limits<double>::infinity();
    EXPECT_FALSE(readRecordInto(got, writtenRecord(refused)));
    EXPECT_EQ(std::memcmp(&got, &expected, sizeof got), 0) << "the record keeps what it held";
}

// A record with a negative count (a sender's counter wrapped, or a forged one) and a record cut
// short are refused: the reader's record keeps what it held.
TEST(Stats, TransferRefusesNegativeCountsAndShortRecords) {
    const Stats held = distinctRecord();
    struct Case {
        int32_t Stats::*field;
        int32_t value;
    };
    const Case negatives[] = {
        {&Stats::score, -1}, {&Stats::shotsFired, INT32_MIN}, {&Stats::enemiesKilled, -5}, {&Stats::largestMultikill, -1}};
    for (const Case& c : negatives) {
        Stats sent;
        sent.reset();
        sent.*c.field = c.value;
        Stats got = held;
        EXPECT_FALSE(readRecordInto(got, writtenRecord(sent))) << c.value;
        EXPECT_EQ(std::memcmp(&got, &held, sizeof got), 0);
    }
    Stats sent;
    sent.reset();
    sent.extraCounters[13] = -2;
    Stats got = held;
    EXPECT_FALSE(readRecordInto(got, writtenRecord(sent))) << "the last extra counter";
    const std::vector<uint8_t> whole = writtenRecord(distinctRecord());
    for (size_t n = 0; n < whole.size(); ++n) {
        Stats cut;
        cut.reset();
        EXPECT_FALSE(readRecordInto(cut, std::vector<uint8_t>(whole.begin(), whole.begin() + std::ptrdiff_t(n)))) << n;
        EXPECT_EQ(cut.score, 0) << n;
    }
}

} // namespace
