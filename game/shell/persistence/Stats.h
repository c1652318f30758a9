// The counters of a stretch of play (score, shots, pickups, kills, damage, lives, play
// time): the running game keeps several, each profile keeps one overall record and one per
// difficulty and wave. Stored byte for byte inside the profiles file (184 bytes,
// little-endian, padding zero), so the layout below is fixed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/WString.h"

class StateFields;

class Stats {
public:
    static constexpr int32_t EXTRA_COUNTERS = 14;

    // Every field 0.
    void reset();
    // Merges other into this record: sums that stop at the ends of their 32 bits (a record at
    // its top stays there rather than turning negative, which a saved game is refused for), one
    // carry of the score's units into its billions, the meter pair halved together when the
    // health passes a billion, and the larger multikill.
    void add(const Stats& other);
    // Forces what a damaged or hand-made file could hold into what the screens can show:
    // padding zero and play times finite. Returns whether anything changed.
    bool sanitize();
    // Whether any count is below zero (never true of a record the game wrote).
    bool hasNegativeCount() const;
    // Lists the record's numbers for a network state (StateFields), named after `record`: each
    // count from 0 to INT32_MAX (as an unsigned number), the seconds and the two totals as their
    // 64 bits whole, any finite value; the padding not at all.
    void listNumbers(StateFields& fields, const WString& record);

    int32_t score;         // units part, kept at most 1,000,000,000 by add
    int32_t scoreBillions; // total points = scoreBillions * 1,000,000,000 + score
    int32_t missionsFlown;
    int32_t missionsCompleted;
    int32_t wavesFlown;
    int32_t padding20;
    double playTime; // seconds
    int32_t shotsFired;
    int32_t shotsImpacted;
    int32_t satelliteShotsFired;
    int32_t missilesUsed;
    int32_t livesLost;
    int32_t powerupsSpawned;
    int32_t powerupsCollected;
    int32_t foodSpawned;
    int32_t foodCollected;
    int32_t coinsSpawned;
    int32_t coinsCollected;
    int32_t keysAvailable;
    int32_t keysSpawned;
    int32_t keysCollected;
    int32_t enemiesSpawned;
    int32_t enemiesKilled;
    int32_t meterHealth; // health of the enemies that count towards the progress meter
    int32_t meterDamage; // damage dealt to them
    int32_t largestMultikill;
    int32_t extraCounters[EXTRA_COUNTERS];
    int32_t padding164;
    double extraTotal1;
    double extraTotal2;
};

static_assert(sizeof(Stats) == 184);
static_assert(offsetof(Stats, scoreBillions) == 4);
static_assert(offsetof(Stats, missionsFlown) == 8);
static_assert(offsetof(Stats, missionsCompleted) == 12);
static_assert(offsetof(Stats, wavesFlown) == 16);
static_assert(offsetof(Stats, playTime) == 24);
static_assert(offsetof(Stats, shotsFired) == 32);
static_assert(offsetof(Stats, shotsImpacted) == 36);
static_assert(offsetof(Stats, satelliteShotsFired) == 40);
static_assert(offsetof(Stats, missilesUsed) == 44);
static_assert(offsetof(Stats, livesLost) == 48);
static_assert(offsetof(Stats, powerupsSpawned) == 52);
static_assert(offsetof(Stats, powerupsCollected) == 56);
static_assert(offsetof(Stats, foodSpawned) == 60);
static_assert(offsetof(Stats, foodCollected) == 64);
static_assert(offsetof(Stats, coinsSpawned) == 68);
static_assert(offsetof(Stats, coinsCollected) == 72);
static_assert(offsetof(Stats, keysAvailable) == 76);
static_assert(offsetof(Stats, keysSpawned) == 80);
static_assert(offsetof(Stats, keysCollected) == 84);
static_assert(offsetof(Stats, enemiesSpawned) == 88);
static_assert(offsetof(Stats, enemiesKilled) == 92);
static_assert(offsetof(Stats, meterHealth) == 96);
static_assert(offsetof(Stats, meterDamage) == 100);
static_assert(offsetof(Stats, largestMultikill) == 104);
static_assert(offsetof(Stats, extraCounters) == 108);
static_assert(offsetof(Stats, extraTotal1) == 168);
static_assert(offsetof(Stats, extraTotal2) == 176);
