// Waves by what they are rather than by their place in the wave table, so that a test follows a
// wave or a boss wherever the table puts it: a new wave takes a row of the table.
#pragma once

#include <cstdint>
#include <vector>

#include "controller/WaveTable.h"
#include "waves/WaveKinds.h"
#include "world/ClassIdsWaves.h" // the IDs its callers name the waves by

// The first index at which the table plays the class in that variant; -1 when it does not.
inline int32_t waveIndexOf(uint32_t classID, int32_t variant = 0) {
    for (int32_t i = 0; i < kWaveCount; ++i)
        if (kWaveTable[i].classID == classID && kWaveTable[i].variant == variant) return i;
    return -1;
}

// The first index of each boss wave class of the table, in table order.
inline std::vector<int32_t> bossWaveIndices() {
    std::vector<int32_t> out;
    for (int32_t i = 0; i < kWaveCount; ++i) {
        const WaveKind* kind = waveKindOf(kWaveTable[i].classID);
        if (kind && kind->boss && waveIndexOf(kWaveTable[i].classID, kWaveTable[i].variant) == i) out.push_back(i);
    }
    return out;
}
