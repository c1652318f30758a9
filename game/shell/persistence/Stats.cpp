// Merging statistics records.
#include "persistence/Stats.h"

#include <cmath>
#include <cstring>
#include <initializer_list>
#include <iterator>

#include "base/Counting.h"
#include "base/Format.h"
#include "wire/StateFields.h"

namespace {

constexpr int32_t BILLION = 1000000000;

// The plain summed counters, shotsFired to enemiesKilled.
constexpr int32_t Stats::*SUMMED[] = {
    &Stats::shotsFired,    &Stats::shotsImpacted,   &Stats::satelliteShotsFired, &Stats::missilesUsed,
    &Stats::livesLost,     &Stats::powerupsSpawned, &Stats::powerupsCollected,   &Stats::foodSpawned,
    &Stats::foodCollected, &Stats::coinsSpawned,    &Stats::coinsCollected,      &Stats::keysAvailable,
    &Stats::keysSpawned,   &Stats::keysCollected,   &Stats::enemiesSpawned,      &Stats::enemiesKilled,
};

// The counters outside SUMMED, in the order of the record.
constexpr int32_t Stats::*LEADING[] = {&Stats::score, &Stats::scoreBillions, &Stats::missionsFlown,
                                       &Stats::missionsCompleted, &Stats::wavesFlown};
constexpr int32_t Stats::*TRAILING[] = {&Stats::meterHealth, &Stats::meterDamage, &Stats::largestMultikill};

// The counters' names, in the order of the record (the log names a refused one).
constexpr const char16_t* LEADING_NAMES[] = {u"score", u"scoreBillions", u"missionsFlown", u"missionsCompleted",
                                             u"wavesFlown"};
constexpr const char16_t* SUMMED_NAMES[] = {
    u"shotsFired",    u"shotsImpacted",   u"satelliteShotsFired", u"missilesUsed",   u"livesLost",
    u"powerupsSpawned", u"powerupsCollected", u"foodSpawned",     u"foodCollected",  u"coinsSpawned",
    u"coinsCollected", u"keysAvailable",  u"keysSpawned",         u"keysCollected",  u"enemiesSpawned",
    u"enemiesKilled",
};
constexpr const char16_t* TRAILING_NAMES[] = {u"meterHealth", u"meterDamage", u"largestMultikill"};
static_assert(std::size(LEADING_NAMES) == std::size(LEADING) && std::size(SUMMED_NAMES) == std::size(SUMMED) &&
              std::size(TRAILING_NAMES) == std::size(TRAILING));

// The largest magnitude a total of seconds (or of frame rates and power levels) may have: any
// finite number, as sanitize leaves them.
constexpr double kMostTotal = 1.7976931348623157e308;

bool makeFinite(double& value) {
    if (std::isfinite(value)) return false;
    value = 0.0;
    return true;
}

} // namespace

void Stats::reset() { std::memset(this, 0, sizeof(Stats)); }

void Stats::add(const Stats& other) {
    // One carry per merge, only past a billion: a units part of exactly a billion stays as it
    // is (the profiles file keeps it so).
    int64_t units = int64_t(score) + other.score;
    int64_t billions = int64_t(scoreBillions) + other.scoreBillions;
    if (units > BILLION) {
        units -= BILLION;
        billions += 1;
    }
    score = clampedToCount(units);
    scoreBillions = clampedToCount(billions);
    countUp(missionsFlown, other.missionsFlown);
    countUp(missionsCompleted, other.missionsCompleted);
    countUp(wavesFlown, other.wavesFlown);
    playTime += other.playTime;
    for (int32_t Stats::*counter : SUMMED) countUp(this->*counter, other.*counter);
    countUp(meterHealth, other.meterHealth);
    countUp(meterDamage, other.meterDamage);
    // Halving both keeps their ratio, which is all the progress meter shows.
    if (meterHealth > BILLION) {
        meterHealth /= 2;
        meterDamage /= 2;
    }
    if (other.largestMultikill > largestMultikill) largestMultikill = other.largestMultikill;
    for (int32_t i = 0; i < EXTRA_COUNTERS; ++i) countUp(extraCounters[i], other.extraCounters[i]);
    extraTotal1 += other.extraTotal1;
    extraTotal2 += other.extraTotal2;
}

bool Stats::sanitize() {
    bool changed = padding20 != 0 || padding164 != 0;
    padding20 = 0;
    padding164 = 0;
    changed |= makeFinite(playTime);
    changed |= makeFinite(extraTotal1);
    changed |= makeFinite(extraTotal2);
    return changed;
}

bool Stats::hasNegativeCount() const {
    for (int32_t v : {score, scoreBillions, missionsFlown, missionsCompleted, wavesFlown, meterHealth, meterDamage,
                      largestMultikill})
        if (v < 0) return true;
    for (int32_t Stats::*counter : SUMMED)
        if (this->*counter < 0) return true;
    for (int32_t c : extraCounters)
        if (c < 0) return true;
    return false;
}

void Stats::listNumbers(StateFields& fields, const WString& record) {
    const WString prefix = record + u" ";
    for (size_t i = 0; i < std::size(LEADING); ++i) fields.count(prefix + LEADING_NAMES[i], this->*LEADING[i]);
    fields.wide(prefix + u"playTime", playTime, -kMostTotal, kMostTotal);
    for (size_t i = 0; i < std::size(SUMMED); ++i) fields.count(prefix + SUMMED_NAMES[i], this->*SUMMED[i]);
    for (size_t i = 0; i < std::size(TRAILING); ++i) fields.count(prefix + TRAILING_NAMES[i], this->*TRAILING[i]);
    for (int32_t i = 0; i < EXTRA_COUNTERS; ++i)
        fields.count(prefix + formatString(u"extraCounters[%d]", i), extraCounters[i]);
    fields.wide(prefix + u"extraTotal1", extraTotal1, -kMostTotal, kMostTotal);
    fields.wide(prefix + u"extraTotal2", extraTotal2, -kMostTotal, kMostTotal);
}
