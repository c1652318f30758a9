// Waves by what they are rather than by their place in the wave table, so that a test follows a
// wave or a boss wherever the table puts it: a new wave takes a row of the table.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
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

// The one line a test says when the table no longer plays its wave: a new wave took its row, and
// the test goes with the wave it tested. The class is named by its ID (world/ClassIdsWaves.h
// names the IDs; a class registered by ID has no other name at run time).
inline std::string waveGoneLine(uint32_t classID, int32_t variant = 0) {
    std::ostringstream out;
    out << "the wave class 0x" << std::hex << classID << std::dec << " (variant " << variant
        << ") is no longer in the wave table: a new wave took its row; remove this test with the wave";
    return out.str();
}

// The index of the wave a test plays, found through the table; a test whose wave the table no
// longer plays ends there with that line (skipped).
#define QOV_WAVE_INDEX_OR_SKIP(index, classID, ...)                                                                    \
    const int32_t index = waveIndexOf(classID __VA_OPT__(, ) __VA_ARGS__);                                                      \
    if (index < 0) GTEST_SKIP() << waveGoneLine(classID __VA_OPT__(, ) __VA_ARGS__)
