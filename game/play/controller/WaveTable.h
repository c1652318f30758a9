// The 120 waves of a game: for each wave index the class (by its frozen class ID) and the
// variant that plays it. Planet p plays indices 10p to 10p + 9; index 9 of a planet is its boss.
#pragma once

#include <cstdint>

struct WaveTableRow {
    uint32_t classID;
    int32_t variant;
};

inline constexpr int32_t kWaveCount = 120;
extern const WaveTableRow kWaveTable[kWaveCount];
