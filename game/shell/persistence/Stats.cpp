// Merging statistics records.
#include "persistence/Stats.h"

#include <cmath>
#include <cstring>
#include <initializer_list>

#include "wire/Packet.h"

namespace {

// Counters wrap at 32 bits like the stored int32 they are; the sum is taken unsigned so
// that the wrap is defined.
void wrapAdd(int32_t& a, int32_t b) { a = static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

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

// A count as an unsigned number: the writer never meets the one value doInt cannot write, and
// a reader finds what would be negative by the check after it.
void transferCount(Packet& packet, int32_t& count) {
    uint32_t bits = static_cast<uint32_t>(count);
    packet.doUInt(bits);
    count = static_cast<int32_t>(bits);
}

// A double's 64 bits, low word first: doDouble would round it to single precision.
void transferSeconds(Packet& packet, double& value) {
    uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    uint32_t low = static_cast<uint32_t>(bits), high = static_cast<uint32_t>(bits >> 32);
    packet.doRawU32(low);
    packet.doRawU32(high);
    bits = (static_cast<uint64_t>(high) << 32) | low;
    std::memcpy(&value, &bits, sizeof value);
}

bool makeFinite(double& value) {
    if (std::isfinite(value)) return false;
    value = 0.0;
    return true;
}

} // namespace

void Stats::reset() { std::memset(this, 0, sizeof(Stats)); }

void Stats::add(const Stats& other) {
    wrapAdd(score, other.score);
    wrapAdd(scoreBillions, other.scoreBillions);
    // One carry per merge, only past a billion: a units part of exactly a billion stays as it
    // is (the profiles file keeps it so), and the units never pass a billion after a merge.
    if (score > BILLION) {
        score -= BILLION;
        wrapAdd(scoreBillions, 1);
    }
    wrapAdd(missionsFlown, other.missionsFlown);
    wrapAdd(missionsCompleted, other.missionsCompleted);
    wrapAdd(wavesFlown, other.wavesFlown);
    playTime += other.playTime;
    for (int32_t Stats::*counter : SUMMED) wrapAdd(this->*counter, other.*counter);
    wrapAdd(meterHealth, other.meterHealth);
    wrapAdd(meterDamage, other.meterDamage);
    // Halving both keeps their ratio, which is all the progress meter shows.
    if (meterHealth > BILLION) {
        meterHealth /= 2;
        meterDamage /= 2;
    }
    if (other.largestMultikill > largestMultikill) largestMultikill = other.largestMultikill;
    for (int32_t i = 0; i < EXTRA_COUNTERS; ++i) wrapAdd(extraCounters[i], other.extraCounters[i]);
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

void Stats::transfer(Packet& packet) {
    Stats record = *this;
    for (int32_t Stats::*counter : LEADING) transferCount(packet, record.*counter);
    transferSeconds(packet, record.playTime);
    for (int32_t Stats::*counter : SUMMED) transferCount(packet, record.*counter);
    for (int32_t Stats::*counter : TRAILING) transferCount(packet, record.*counter);
    for (int32_t& counter : record.extraCounters) transferCount(packet, counter);
    transferSeconds(packet, record.extraTotal1);
    transferSeconds(packet, record.extraTotal2);
    if (packet.isWriting() || packet.hasError()) return;
    if (record.hasNegativeCount()) {
        packet.setError();
        return;
    }
    record.sanitize();
    *this = record;
}
